// Costs of the helpers on every encrypted request and chat message: AES-CBC of 1 KiB
// (target below 5 us) and the request signatures (target below 10 us).
#include <benchmark/benchmark.h>

#include "core/crypto/encryption_helper.h"
#include "core/crypto/primitives.h"
#include "core/util/helper_context.h"
#include "core/util/vant_helper.h"

namespace {

// Times AES-CBC in both directions over one random 1 KiB payload, then the two GetSign overloads.
// Inputs are prepared before each loop, and DoNotOptimize keeps the compiler from dropping unused
// results. The payload is drawn once at program start, so all AES runs share the same bytes.
const core::Bytes kPayload = core::crypto::RandomBytes(1024);

void BM_AesCbcEncrypt1KiB(benchmark::State& state) {
  // The argument is the key size in bits: 128 selects the 16-character key, and 256 the
  // 32-character one.
  const std::string key = state.range(0) == 128 ? "k3y0fsixteenchr5" : "0123456789abcdef0123456789abcdef";
  const std::string iv = "iv0fsixteenchr5x";
  auto& helper = EncryptionHelper::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(helper.AesEncryptBytes(kPayload, key, iv));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_AesCbcEncrypt1KiB)->Arg(128)->Arg(256);

void BM_AesCbcDecrypt1KiB(benchmark::State& state) {
  const std::string key = "k3y0fsixteenchr5", iv = "iv0fsixteenchr5x";
  auto& helper = EncryptionHelper::Instance();
  // Encrypted once outside the loop with the same key and IV, so only decryption is timed.
  const core::Bytes cipher = helper.AesEncryptBytes(kPayload, key, iv);
  for (auto _ : state) benchmark::DoNotOptimize(helper.AesDecryptBytes(cipher, key, iv));
  // Counts the 1,024 plaintext bytes, not the cipher's length, to stay comparable with encryption.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_AesCbcDecrypt1KiB);

void BM_HallRequestSignature(benchmark::State& state) {
  core::HelperContext::accountToken = [] { return std::string("b3f1c9a0e77d4c2f9a51d0c3e8b6a4f2"); };
  const std::vector<std::string> values = {"100234"};
  const std::string time = "1700000000123";
  for (auto _ : state) benchmark::DoNotOptimize(VantHelper::GetSign(values, time));
}
BENCHMARK(BM_HallRequestSignature);

void BM_BasicRequestSignature(benchmark::State& state) {
  // Installed here too, so this benchmark does not depend on the other having run when a filter
  // selects it alone.
  core::HelperContext::accountToken = [] { return std::string("b3f1c9a0e77d4c2f9a51d0c3e8b6a4f2"); };
  const std::string time = "1700000000123";
  for (auto _ : state) benchmark::DoNotOptimize(VantHelper::GetSign(time));
}
BENCHMARK(BM_BasicRequestSignature);

}  // namespace

BENCHMARK_MAIN();
