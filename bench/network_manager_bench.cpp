// One received 1 KB hall frame (a login answer with the player's profile) taken from the game
// connection's receive queue, split, routed by its message type and handed to its registered
// listener, which decodes it as the hall does; beside the bare protocol-buffers decode of the
// same answer (the yardstick) and the frame's header split alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/log/debuger.h"
#include "core/log_engine_link.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "net/net_event_ctrl.h"
#include "net/network_manager.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/socket_frames.h"
#include "support/fake_clock.h"

namespace {

namespace pb = KorvelDomino::Hall;

// A login answer of about 1 KB: the player's profile, ban reasons in both languages and the
// activity icons.
std::string LoginAnswer() {
  pb::LoginResponse m;
  m.set_command(KorvelDomino::Dictionary::Login);
  auto* info = m.mutable_info();
  info->set_exp(12345);
  info->set_gold(987654321);
  info->set_diamond(4321);
  info->set_rp(77);
  info->set_mobile("+62 812 3456 7890");
  info->set_mobilearea("ID");
  info->set_fbnick("Player of the table");
  info->set_fbfaceurl("https://cdn.korvel-test.example/faces/000000000000000000000000000001.png");
  m.set_newguide(1);
  m.set_bannedtime(1700000000000LL);
  m.set_banreasonenglish(std::string(360, 'e'));
  m.set_banreasonindonesian(std::string(360, 'i'));
  for (int i = 0; i < 60; ++i) m.add_activityicon(100 + i * 37);
  m.mutable_restrict()->set_qiuqiuminlvl(5);
  return m.SerializeAsString();
}

std::vector<std::uint8_t> HallFrame(const std::string& body) {
  return net::BuildGameFrame(static_cast<std::int32_t>(SocketMsgType::hallMsg), KorvelDomino::Dictionary::Login,
                             std::vector<std::uint8_t>(body.begin(), body.end()), 1, 1001);
}

void BM_ParseGameFrame(benchmark::State& state) {
  const auto frame = HallFrame(LoginAnswer());
  for (auto _ : state) {
    auto parsed = net::ParseGameFrame(frame);
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK(BM_ParseGameFrame);

void BM_DecodeLoginAnswer(benchmark::State& state) {
  const std::string body = LoginAnswer();
  for (auto _ : state) {
    pb::LoginResponse m;
    benchmark::DoNotOptimize(m.ParseFromArray(body.data(), static_cast<int>(body.size())));
  }
  state.counters["body_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_DecodeLoginAnswer);

void BM_ReceivedHallFrameToItsListener(benchmark::State& state) {
  testsupport::FakeClock clock;
  engine::Runtime runtime{engine::RuntimeOptions{&clock, &clock}};
  engine::Debug::SetPrintEnabled(state.range(0) == 2);
  core::LinkDebugerToEngine();  // as the client's entry object does
  auto front = std::make_shared<LogConfig>();
  front->enableLog = state.range(0) != 0;
  front->enableSave = false;
  front->loggerEnum = LoggerType::Vant;  // the game's lines go to the engine's log
  Debuger::InitSettings(front);
  auto* net = engine::GameObject::Create("NetWorkManager")->AddComponent<NetWorkManager>();
  std::size_t icons = 0;
  HallNetEvnentCtrl::AddListener(KorvelDomino::Dictionary::Login, [&](const std::vector<std::uint8_t>& body) {
    pb::LoginResponse m;
    if (m.ParseFromArray(body.data(), static_cast<int>(body.size()))) icons += static_cast<std::size_t>(m.activityicon_size());
  });
  const std::string body = LoginAnswer();
  const auto frame = HallFrame(body);
  for (auto _ : state) {
    net->AddMsg(frame);
    net->FixedUpdate();
  }
  HallNetEvnentCtrl::RemoveListener(KorvelDomino::Dictionary::Login);
  engine::Debug::SetPrintEnabled(true);
  auto restored = std::make_shared<LogConfig>();
  restored->enableSave = false;
  Debuger::InitSettings(restored);
  state.counters["body_bytes"] = static_cast<double>(body.size());
  if (icons != 60 * static_cast<std::size_t>(state.iterations())) state.SkipWithError("a frame missed its listener");
}
// logs 2: the traffic lines printed; 1: the game's and the engine's lines handed to the engine's
// log, which prints nothing and has no listener (nobody takes them); 0: besides, the game's log
// front switched off (as a release build runs).
BENCHMARK(BM_ReceivedHallFrameToItsListener)->Arg(2)->ArgName("logs");
BENCHMARK(BM_ReceivedHallFrameToItsListener)->Arg(1)->ArgName("logs");
BENCHMARK(BM_ReceivedHallFrameToItsListener)->Arg(0)->ArgName("logs");

}  // namespace

BENCHMARK_MAIN();
