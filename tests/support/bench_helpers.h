#pragma once
// Steps the benchmarks share (Google Benchmark programs only).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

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

}  // namespace testsupport
