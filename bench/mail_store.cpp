// MailDataMgr::Store of a full box: 99 mails, each with 2 KB of content, two titles and three
// attachments, written as the preference file's atomic write (temporary file flushed to the
// device, then renamed over the old one). Beside it, in the same run, nlohmann-json's dump of
// the same array alone. The budget for the store is below 2 ms a call.
//
// The store runs twice: with the data folder on the disk, where the real time includes waiting
// for the device to confirm the flush (on a shared machine that wait alone swings from one to
// hundreds of milliseconds), and with the data folder in memory (/dev/shm), where the flush
// returns at once and the real time is the client's own work: text, preference encoding, write
// and rename.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/player_prefs.h"
#include "social/mail/mail_data.h"
#include "support/bench_helpers.h"

namespace {

using namespace Game::Hall;

std::vector<std::shared_ptr<MailInfo>> FullBox() {
  std::vector<std::shared_ptr<MailInfo>> box;
  for (int i = 0; i < 99; ++i) {
    auto m = std::make_shared<MailInfo>();
    m->id = 900000 + i;
    m->title = {{1, "Weekly reward number " + std::to_string(i)}, {2, "Hadiah mingguan nomor " + std::to_string(i)}};
    std::string body;
    while (body.size() < 2048) body += "Thanks for playing \"Korvel\" \xF0\x9F\x8E\xB2 with your friends. ";
    body.resize(2048);
    m->msg = std::vector<MailLang>{{2, body}};
    m->sender = "Korvel team";
    m->isRead = i % 3 == 0;
    m->isGet = i % 5 == 0;
    m->sendTime = 1767000000000 + i * 60000;
    m->expTime = 1767600000000 + i * 60000;
    m->items = std::vector<LimitItem>{{1001, 5000, -1}, {2002, 3, 7}, {3003, 1, 30}};
    box.push_back(std::move(m));
  }
  return box;
}

// The data folder of one run: a fresh folder under `base`, removed afterwards.
struct Prefs {
  std::filesystem::path dir;
  std::string saved = engine::Application::persistentDataPath;
  explicit Prefs(const std::filesystem::path& base) {
    std::string pattern = (base / "korvel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no folder under " + base.string());
    dir = pattern;
    engine::PlayerPrefs::Unload(false);
    engine::Application::persistentDataPath = dir.string();
  }
  ~Prefs() {
    engine::PlayerPrefs::Unload(false);
    engine::Application::persistentDataPath = saved;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void StoreFullBox(benchmark::State& state, const std::filesystem::path& base) {
  testsupport::QuietClientLog();
  Prefs prefs(base);
  MailDataMgr box;
  box.infos = FullBox();
  // Each call stores a changed box, so every call writes the file.
  size_t turn = 0;
  for (auto _ : state) {
    auto& m = *box.infos[turn++ % box.infos.size()];
    m.isRead = !m.isRead;
    box.Store();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(engine::PlayerPrefs::GetString(box.StoreKey()).size()));
}
void BM_MailStoreFullBoxOnDisk(benchmark::State& state) {
  StoreFullBox(state, std::filesystem::temp_directory_path());
}
BENCHMARK(BM_MailStoreFullBoxOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MailStoreFullBoxInMemoryFolder(benchmark::State& state) {
  if (!std::filesystem::is_directory("/dev/shm")) {
    state.SkipWithError("no /dev/shm on this machine");
    return;
  }
  StoreFullBox(state, "/dev/shm");
}
BENCHMARK(BM_MailStoreFullBoxInMemoryFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MailJsonDumpOnly(benchmark::State& state) {
  const auto box = FullBox();
  nlohmann::json a = nlohmann::json::array();
  for (const auto& m : box) a.push_back(m->ToJson());
  size_t size = 0;
  for (auto _ : state) {
    std::string text = a.dump();
    size = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_MailJsonDumpOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MailStoreTextOnly(benchmark::State& state) {
  const auto box = FullBox();
  for (auto _ : state) benchmark::DoNotOptimize(MailStoreText(box));
}
BENCHMARK(BM_MailStoreTextOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
