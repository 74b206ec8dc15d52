// Decoding and applying a rejoin JoinRoomSelfNotify in the QiuQiu logic manager: seven players,
// recData with 20 chip stacks, seven player records and four tiles (the hand evaluation runs).
// Target: below 100 us. The bare protocol-buffers decode of the same bytes is measured beside
// it. Logging is off, as the measured work is the table's, not the log's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/log/debuger.h"
#include "core/world_manager.h"
#include "engine/runtime.h"
#include "games/qiuqiu/qiuqiu_data_mgr.h"
#include "games/qiuqiu/qiuqiu_msg_mgr.h"
#include "games/qiuqiu/qiuqiu_world.h"
#include "net/protocol/qiuqiu.pb.h"
#include "support/bench_helpers.h"
#include "support/fake_clock.h"
#include "support/log_capture.h"

namespace {

namespace pb = KorvelDomino::QiuQiu;

// Without a signed-in player the local id is 0, so the player of id 0 is the user.
std::string RejoinBody() {
  pb::JoinRoomSelfNotify j;
  j.set_roomid(777);
  j.set_roomname("Pearl");
  j.set_basebet(100);
  j.set_minrange(1000);
  j.set_maxrange(100000);
  j.set_defaultbets(5000);
  for (int seat = 1; seat <= 7; ++seat) {
    auto* p = j.add_roomplayers();
    p->set_userid(seat == 3 ? 0 : 2000 + seat);
    p->set_nickname("player " + std::to_string(seat));
    p->set_iconurl("https://img.example/head/" + std::to_string(seat) + ".png");
    p->set_carrybets(5000 + seat);
    p->set_playerseat(seat);
    p->set_totalcoins(90000);
    p->set_headframe(2100);
  }
  j.set_countdown(8);
  j.set_roomstate(pb::Comparing);
  j.set_timestamp(1700000000123);
  j.set_totaltime(10);
  j.set_juindex(41);
  for (int e = 0; e < 12; ++e) j.add_emojes(500 + e);
  auto* rec = j.mutable_recdata();
  rec->set_totalbets(123400);
  for (int i = 0; i < 20; ++i) {
    auto* chips = rec->add_totalbetsinfo();
    chips->set_count(1 + i % 4);
    chips->set_betvalue(100 << (i % 6));
  }
  const int pips[4][2] = {{1, 0}, {6, 5}, {4, 4}, {2, 1}};
  for (int t = 0; t < 4; ++t) {
    auto* c = rec->add_cards();
    c->set_cardflag(11 + t);
    c->set_topnum(pips[t][0]);
    c->set_bottomnum(pips[t][1]);
  }
  rec->mutable_operatetip()->set_userid(2001);
  rec->mutable_operatetip()->set_countdown(6);
  for (int seat = 1; seat <= 7; ++seat) {
    auto* d = rec->add_playerdata();
    d->set_userid(seat == 3 ? 0 : 2000 + seat);
    d->set_actioncode(seat % 5 + 1);
    d->set_addtotalbets(200 * seat);
    rec->add_userid(seat == 3 ? 0 : 2000 + seat);
  }
  rec->set_bankerid(4);
  rec->set_lastcode(3);
  rec->set_lastmaxbets(400);
  rec->set_countdown(7);
  return j.SerializeAsString();
}

void BM_DecodeRejoinNotify(benchmark::State& state) {
  testsupport::DecodeLoop<pb::JoinRoomSelfNotify>(state, RejoinBody());
}
BENCHMARK(BM_DecodeRejoinNotify);

void BM_DecodeAndApplyRejoinNotify(benchmark::State& state) {
  testsupport::LogCapture quiet;
  testsupport::FakeClock clock;
  engine::Runtime runtime{engine::RuntimeOptions{&clock, &clock}};
  testsupport::QuietClientLog();
  Game::QiuQiu::LinkQiuQiuWorld();
  WorldManager::CreateWorld("QiuQiuWorld");
  Game::QiuQiu::QiuQiuMsgMgr* msg = Game::QiuQiu::QiuQiuWorld::MsgMgr;
  if (!msg) {
    state.SkipWithError("no QiuQiu world");
    return;
  }
  const std::string text = RejoinBody();
  const std::vector<uint8_t> body(text.begin(), text.end());
  for (auto _ : state) msg->OnJoinRoomSelfNotify(body);
  const Game::QiuQiu::QiuQiuDataMgr* data = Game::QiuQiu::QiuQiuWorld::DataMgr;
  if (!data || data->seatPlayers.size() != 7 || data->combinations.empty() || !data->reconnectSnapshot ||
      data->reconnectSnapshot->chips.size() != 20)
    state.SkipWithError("the rejoin was not applied");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
  WorldManager::DestroyGameWorld();
  WorldManager::ReleaseDestroyed();
  auto on = std::make_shared<LogConfig>();
  on->enableSave = false;
  Debuger::InitSettings(on);
}
BENCHMARK(BM_DecodeAndApplyRejoinNotify);

}  // namespace

BENCHMARK_MAIN();
