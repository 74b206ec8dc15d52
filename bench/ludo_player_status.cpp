// One queued Ludo message from its frame to its finished step: the game-connection frame is
// parsed, the message component's gate queues the turn phase (command 50), the queue takes it
// at once (no step is open), the body is decoded and the game manager applies the phase for a
// seated player; the handler finishes its own step. Target: below 20 us. The bare
// protocol-buffers decode of the same body is measured beside it. Logging is off, as the
// measured work is the table's, not the log's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/log/debuger.h"
#include "core/world_manager.h"
#include "engine/runtime.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ludo_net.h"
#include "games/ludo/ludo_world.h"
#include "hall/game_worlds.h"
#include "net/protocol/ludo.pb.h"
#include "net/protocol/socket_msg_type.h"
#include "net/socket_frames.h"
#include "support/bench_helpers.h"
#include "support/fake_clock.h"
#include "support/log_capture.h"

namespace {

namespace L = KorvelDomino::Ludo;

constexpr int32_t kPlayer = 2002;

std::string StatusBody() {
  L::GamePlayerStatusResponse s;
  s.set_command(L::LudoGameplayerstatus);
  s.set_idx(kPlayer);
  s.set_status(L::ChessmoveEnd);
  s.set_costdiamond(0);
  s.set_msgindex(4411);
  return s.SerializeAsString();
}

void BM_DecodePlayerStatus(benchmark::State& state) { testsupport::DecodeLoop<L::GamePlayerStatusResponse>(state, StatusBody()); }
BENCHMARK(BM_DecodePlayerStatus);

void BM_QueuedPlayerStatusFromFrameToFinishedStep(benchmark::State& state) {
  testsupport::LogCapture quiet;
  testsupport::FakeClock clock;
  engine::Runtime runtime{engine::RuntimeOptions{&clock, &clock}};
  testsupport::QuietClientLog();
  Game::Ludo::LinkLudoWorld();
  Game::Ludo::InstallLudo();
  WorldManager::CreateWorld<Game::Ludo::LudoWorld>();
  Game::Ludo::LDGameManager* gm = Game::Ludo::LDGameManager::Inst;
  Game::Ludo::LudoNet* net = Game::Ludo::LudoNet::Existing();
  if (!gm || !net) {
    state.SkipWithError("no Ludo world");
    return;
  }
  auto info = std::make_shared<L::PlayerShowInfo>();
  info->mutable_fplayerinfo()->set_idx(kPlayer);
  info->set_sitnum(1);
  info->set_area(L::Yellow);
  Game::Ludo::LDPlayerInfo seated(info);
  seated.SetColorAndSit(L::Yellow, 2);
  gm->m_playerSitted[kPlayer] = seated;
  net->m_isRevert = false;

  const std::string text = StatusBody();
  const net::Bytes frame = net::BuildGameFrame(static_cast<int32_t>(SocketMsgType::ludoMsg), L::LudoGameplayerstatus,
                                               net::Bytes(text.begin(), text.end()), 0, 1001);
  const int64_t doneBefore = net->m_msgDoneCount;
  for (auto _ : state) {
    auto parsed = net::ParseGameFrame(frame);
    net->MsgHandleConter(parsed->command, parsed->body);
  }
  if (net->m_msgDoneCount - doneBefore != static_cast<int64_t>(state.iterations()) || net->StepOpen() ||
      !net->m_gameMsgs.empty() || gm->m_meTurnStatus != L::ChessmoveEnd)
    state.SkipWithError("the status did not finish its own step");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(frame.size()));
  WorldManager::DestroyGameWorld();
  WorldManager::ReleaseDestroyed();
  Game::Ludo::LudoWorld::steps = {};
  auto on = std::make_shared<LogConfig>();
  on->enableSave = false;
  Debuger::InitSettings(on);
}
BENCHMARK(BM_QueuedPlayerStatusFromFrameToFinishedStep);

}  // namespace

BENCHMARK_MAIN();
