#pragma once
// Helpers for the resource tests: a bounded pump of the task pool and the
// main-thread queue (no sleeping: it waits for the pool to go idle, then drains).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async_operation.h"
#include "engine/main_thread.h"

namespace restest {

// Runs pool work and main-thread work until the operation is done; false if it never finishes.
inline bool Pump(const std::shared_ptr<engine::AsyncOperation>& op, int rounds = 50) {
  for (int i = 0; i < rounds && !op->isDone(); ++i) {
    engine::TaskPool::Shared().WaitIdle();
    engine::MainThreadQueue::Instance().Drain();
  }
  return op->isDone();
}

class ResourceTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::MainThreadQueue::Instance().BindToCurrentThread(); }
};

}  // namespace restest

namespace restest {

// A PCM WAV file: `frames` sample frames of silence.
inline std::string Wav(int channels, int rate, int bitsPerSample, int frames) {
  auto le = [](std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const int block = channels * bitsPerSample / 8;
  const uint32_t data = static_cast<uint32_t>(frames * block);
  std::string w = "RIFF";
  le(w, 36 + data, 4);
  w += "WAVEfmt ";
  le(w, 16, 4);
  le(w, 1, 2);
  le(w, static_cast<uint32_t>(channels), 2);
  le(w, static_cast<uint32_t>(rate), 4);
  le(w, static_cast<uint32_t>(rate * block), 4);
  le(w, static_cast<uint32_t>(block), 2);
  le(w, static_cast<uint32_t>(bitsPerSample), 2);
  w += "data";
  le(w, data, 4);
  w.append(data, '\0');
  return w;
}

}  // namespace restest
