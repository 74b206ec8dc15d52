#pragma once
// Steps the benchmarks share (Google Benchmark programs only).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/log/debuger.h"
#include "core/log/log_config.h"

namespace testsupport {

// Turns the client's own log off (neither written nor kept), as a benchmark's hot loop wants.
inline void QuietClientLog() {
  auto off = std::make_shared<LogConfig>();
  off->enableLog = false;
  off->enableSave = false;
  Debuger::InitSettings(off);
}

// The bare protocol-buffers decode of `body` as message M, the yardstick of an apply benchmark.
template <class M>
void DecodeLoop(benchmark::State& state, const std::string& body) {
  for (auto _ : state) {
    M m;
    benchmark::DoNotOptimize(m.ParseFromString(body));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
}

// The process's resident memory in MiB (from /proc/self/statm), 0 where it cannot be read.
inline double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace testsupport
