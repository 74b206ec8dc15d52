// MD5Manager::BuildFileMd5 of a 50 MB bundle beside md5sum on the same file in the same run.
// Compare the bytes_per_second of the two; the target is at least 0.8 of md5sum's rate.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "assets/hotupdate/hot_patch_manager.h"
#include "loopback/temp_dir.h"
#include "support/packed_content.h"

namespace {

// A multiple of 8, so the fill loop's 6,250,000 eight-byte steps cover the file exactly; both
// benchmarks also count it as the bytes of one iteration.
constexpr size_t kSize = 50u * 1000 * 1000;

// Writes the file on the first call and returns the same path afterwards, so both benchmarks hash
// identical bytes. The folder is a static too, since the path must stay valid between them.
const std::string& BundleFile() {
  static testsupport::TempDir dir;
  static const std::string path = [] {
    std::string bytes(kSize, '\0');
    // The fixed seed repeats the same content in every run.
    std::mt19937_64 gen(42);
    for (size_t i = 0; i + 8 <= bytes.size(); i += 8) {
      const uint64_t v = gen();
      std::memcpy(&bytes[i], &v, 8);
    }
    const auto p = dir.path() / "bundle.ab";
    testsupport::WriteFileBytes(p, bytes);
    return p.string();
  }();
  return path;
}

void BM_BuildFileMd5(benchmark::State& state) {
  // Fetched before the loop, which keeps creating the file out of the timing.
  const std::string& path = BundleFile();
  for (auto _ : state) benchmark::DoNotOptimize(Trelm::AssetFramework::MD5Manager::Instance().BuildFileMd5(path));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kSize));
}
BENCHMARK(BM_BuildFileMd5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Md5sum(benchmark::State& state) {
  const std::string command = "md5sum '" + BundleFile() + "'";
  for (auto _ : state) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) {
      state.SkipWithError("md5sum did not start");
      return;
    }
    char line[256];
    while (std::fgets(line, sizeof line, p)) benchmark::DoNotOptimize(line);
    // Waits for the child to exit, so each iteration spans a whole md5sum run, process start
    // included.
    pclose(p);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kSize));
}
// Real time is needed here because the hashing happens in a child process, outside this process's
// own CPU time.
BENCHMARK(BM_Md5sum)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
