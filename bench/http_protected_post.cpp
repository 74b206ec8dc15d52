// Building one protected POST of a 2 KB body: a fresh key, AES-256-CBC of the body, the device
// parameters and the token, RSA-2048 of the key, Base64, and the headers. Target: below 0.5 ms,
// and within 1.3x of the same operations called on OpenSSL directly. Two yardsticks:
// BM_OpenSslDirect encrypts texts written beforehand; BM_OpenSslDirectWritingTheTexts also
// writes, per request as the client must, the body's JSON and the device parameters' JSON (with
// the JSON writer, the time and a fresh nonce), so that both sides do the same work.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app_config.h"
#include "core/crypto/encryption_helper.h"
#include "core/settings/settings.h"
#include "core/util/helper_context.h"
#include "engine/net/web_request.h"
#include "loopback/temp_dir.h"
#include "loopback/test_rsa_key.h"
#include "net/http_helper.h"
#include "net/vant_web_request_manager.h"

namespace {

// A 2 KB JSON body of the kind features send.
nlohmann::json Body() {
  nlohmann::json j;
  for (int i = 0; i < 40; ++i) j["field" + std::to_string(i)] = std::string(38, static_cast<char>('a' + i % 26));
  return j;
}

struct Setup {
  Setup() {
    loopback::TestRsaKey::Shared().WriteSettings(core::Settings::DefaultPath(), (dir.path() / "s.json").string());
    core::Settings::UseFile((dir.path() / "s.json").string());
    AppConfig::Instance();
    EncryptionHelper::Instance().Init(VersionType::TEST);
    core::HelperContext::accountToken = [] { return std::string("b3f1c9a0e77d4c2f9a51d0c3e8b6a4f2"); };
  }
  testsupport::TempDir dir;
};
Setup& Once() {
  static Setup s;
  return s;
}

void BM_BuildProtectedPost(benchmark::State& state) {
  Once();
  VantWebRequestTask task;
  task.url = "https://api.korvel-test.example/account/common/forceUpdate";
  task.downLoadType = DownLoadType::SCRECTPOST;
  task.jsonBody = Body();
  state.counters["body_bytes"] = static_cast<double>(task.jsonBody.dump().size());
  for (auto _ : state) benchmark::DoNotOptimize(VantWebRequestManager::BuildRequest(task));
}
BENCHMARK(BM_BuildProtectedPost)->Unit(benchmark::kMicrosecond);

// The same cryptography on OpenSSL directly: 24 random bytes as the Base64 key text, AES-256-CBC
// of the body, the device parameters and the token (each IV + cipher, Base64), RSA-2048
// PKCS #1 v1.5 of the key text (Base64).
std::string B64(const unsigned char* p, size_t n) {
  std::string out(4 * ((n + 2) / 3) + 1, '\0');
  out.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), p, static_cast<int>(n))));
  return out;
}
std::string Aes(const std::string& plain, const std::string& key) {
  std::vector<unsigned char> out(16 + plain.size() + 16);
  RAND_bytes(out.data(), 16);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), out.data());
  int n1 = 0, n2 = 0;
  EVP_EncryptUpdate(ctx, out.data() + 16, &n1, reinterpret_cast<const unsigned char*>(plain.data()),
                    static_cast<int>(plain.size()));
  EVP_EncryptFinal_ex(ctx, out.data() + 16 + n1, &n2);
  EVP_CIPHER_CTX_free(ctx);
  return B64(out.data(), static_cast<size_t>(16 + n1 + n2));
}

using PublicKeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// The test services' RSA public key.
PublicKeyPtr PublicKey() {
  const std::string der64 = loopback::TestRsaKey::Shared().publicKeyBase64();
  std::vector<unsigned char> der(der64.size());
  der.resize(static_cast<size_t>(EVP_DecodeBlock(der.data(), reinterpret_cast<const unsigned char*>(der64.data()),
                                                 static_cast<int>(der64.size()))));
  const unsigned char* p = der.data();
  return PublicKeyPtr(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())), EVP_PKEY_free);
}

// RSA-2048 PKCS #1 v1.5 of the key text, Base64.
std::string RsaB64(EVP_PKEY* pub, const std::string& key) {
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(pub, nullptr);
  EVP_PKEY_encrypt_init(ctx);
  EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
  unsigned char out[256];
  size_t outLen = sizeof out;
  EVP_PKEY_encrypt(ctx, out, &outLen, reinterpret_cast<const unsigned char*>(key.data()), key.size());
  EVP_PKEY_CTX_free(ctx);
  return B64(out, outLen);
}

void BM_OpenSslDirect(benchmark::State& state) {
  Once();
  const auto pub = PublicKey();
  const std::string body = Body().dump();
  const std::string params = HttpHelper::GetBaseParams();
  const std::string token = core::HelperContext::accountToken();
  for (auto _ : state) {
    unsigned char raw[24];
    RAND_bytes(raw, sizeof raw);
    const std::string key = B64(raw, sizeof raw);
    benchmark::DoNotOptimize(Aes(body, key));
    benchmark::DoNotOptimize(Aes(params, key));
    benchmark::DoNotOptimize(Aes(token, key));
    benchmark::DoNotOptimize(RsaB64(pub.get(), key));
  }
}
BENCHMARK(BM_OpenSslDirect)->Unit(benchmark::kMicrosecond);

void BM_OpenSslDirectWritingTheTexts(benchmark::State& state) {
  Once();
  const auto pub = PublicKey();
  const nlohmann::json body = Body();
  const std::string token = core::HelperContext::accountToken();
  AppConfig& cfg = AppConfig::Instance();
  int64_t now = 1700000000000LL;
  for (auto _ : state) {
    unsigned char raw[24];
    RAND_bytes(raw, sizeof raw);
    const std::string key = B64(raw, sizeof raw);
    nlohmann::json params;
    params["timespan"] = ++now;
    unsigned char nonce[15];
    RAND_bytes(nonce, sizeof nonce);
    params["nonce"] = cfg.DeviceId + "_" + B64(nonce, sizeof nonce).substr(0, 15);
    params["version"] = cfg.appVersion;
    params["deviceType"] = static_cast<int32_t>(cfg.DeviceType);
    params["deviceId"] = cfg.DeviceId;
    params["region"] = static_cast<int32_t>(cfg.AppRegion);
    benchmark::DoNotOptimize(Aes(body.dump(), key));
    benchmark::DoNotOptimize(Aes(params.dump(), key));
    benchmark::DoNotOptimize(Aes(token, key));
    benchmark::DoNotOptimize(RsaB64(pub.get(), key));
  }
}
BENCHMARK(BM_OpenSslDirectWritingTheTexts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
