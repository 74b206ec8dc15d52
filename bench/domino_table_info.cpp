// Decoding and applying the game-info event of a running Domino game on the table: four hands
// (4 x 4 tiles) and 12 tiles on the line. Applying is what the room does with it: the table is
// cleared (hands and line back to the pool), the pile is built and dealt at once (the line has
// tiles), and the 12 line tiles are placed; every tile object comes from the warm pool. The real
// tile template and atlas are packed and loaded. Target: below 0.5 ms. The bare
// protocol-buffers decode of the same bytes is measured beside it. Logging is off, as the
// measured work is the table's, not the log's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "assets/asset_bundle_manager.h"
#include "assets/asset_bundle_setting.h"
#include "assets/assets_manager.h"
#include "assets/object_manager.h"
#include "assets/resource_manager.h"
#include "core/log/debuger.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "games/domino/card_item.h"
#include "games/domino/do_card_manager.h"
#include "games/domino/do_object_pol.h"
#include "games/domino/domino_manager.h"
#include "games/domino/fill_card_area.h"
#include "net/protocol/domino.pb.h"
#include "support/bench_helpers.h"
#include "support/fake_clock.h"
#include "support/log_capture.h"
#include "support/packed_content.h"

namespace {

namespace fs = std::filesystem;
namespace D = KorvelDomino::Domino;
using namespace Game::Domino;
using namespace Trelm::AssetFramework;

class Host : public engine::MonoBehaviour {};

constexpr int32_t kPlayers[4] = {1001, 2002, 2003, 2004};

// 12 tiles played along both arms, 16 left in four hands.
std::string InfoBody() {
  D::GameEventPub ev;
  ev.set_command(D::DominoCommand_GameEvent);
  ev.set_roomid(880001);
  ev.set_event(D::DominoInfo);
  ev.set_status(D::Gaming);
  ev.set_dealeridx(2003);
  ev.set_epochid(77);
  // The line: 6-6 first, then a left run and a right run chained by pips.
  struct P {
    int32_t head, tail, desk, side;
  };
  const P line[12] = {{6, 6, 3, 1}, {6, 5, 3, 4}, {5, 4, 3, 4}, {4, 3, 3, 4}, {3, 2, 3, 4}, {2, 1, 3, 4},
                      {6, 4, 4, 3}, {4, 4, 4, 1}, {4, 2, 4, 3}, {2, 2, 4, 1}, {2, 0, 4, 3}, {0, 0, 4, 1}};
  int32_t leftEnd = 1, rightEnd = 1, id = 0;
  bool used[7][7] = {};
  for (const P& p : line) {
    D::Domino* d = ev.add_deskdominoes();
    d->set_id(++id);
    d->set_headnum(p.head);
    d->set_tailnum(p.tail);
    d->set_desksort(p.desk);
    d->set_side(p.side);
    if (id > 1) {
      int32_t& end = p.desk == 3 ? leftEnd : rightEnd;
      p.desk == 3 ? d->set_rightdominoid(end) : d->set_leftdominoid(end);
      end = id;
    }
    used[std::min(p.head, p.tail)][std::max(p.head, p.tail)] = true;
  }
  int32_t n = 0;
  for (int32_t a = 0; a <= 6; ++a)
    for (int32_t b = a; b <= 6; ++b) {
      if (used[a][b]) continue;
      D::PlayerAndDominoes* hand =
          n % 4 == 0 && ev.playerdominoes_size() < 4 ? ev.add_playerdominoes() : ev.mutable_playerdominoes(n / 4);
      hand->set_playerid(kPlayers[n / 4]);
      D::Domino* d = hand->add_dominoes();
      d->set_id(100 + n);
      d->set_headnum(b);
      d->set_tailnum(a);
      ++n;
    }
  return ev.SerializeAsString();
}

std::string ReadContent(const std::string& rel) {
  std::ifstream in(fs::path(KORVEL_CONTENT_DIR) / rel, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_DecodeDominoInfo(benchmark::State& state) {
  testsupport::DecodeLoop<D::GameEventPub>(state, InfoBody());
}
BENCHMARK(BM_DecodeDominoInfo);

void BM_DecodeAndApplyDominoInfo(benchmark::State& state) {
  testsupport::LogCapture quiet;
  testsupport::FakeClock clock;
  engine::Runtime runtime{engine::RuntimeOptions{&clock, &clock}};
  testsupport::QuietClientLog();

  // The real tile template and atlas, packed and installed as the game's first start does.
  testsupport::PackedContent content;
  for (const char* f : {"Assets/GameData/Domino/Prefabs/DominoItem1.prefab",
                        "Assets/GameData/Common/Texture/Battle/_BattleCommon.spriteatlas",
                        "Assets/GameData/Common/Texture/Battle/img_domino_white.png",
                        "Assets/GameData/Common/Texture/Battle/img_domino_card_heng.png"})
    content.Write(f, ReadContent(f));
  for (int p = 1; p <= 6; ++p) {
    const std::string f = "Assets/GameData/Common/Texture/Battle/dianshu_" + std::to_string(p) + ".png";
    content.Write(f, ReadContent(f));
  }
  content.Layout("AllGame", R"({"bundles":[{"name":"dominotiles","assets":["Assets/GameData/Domino/Prefabs/"]},
    {"name":"battle","assets":["Assets/GameData/Common/Texture/"]}]})");
  std::string error;
  if (!content.Pack(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto saved = engine::Application::persistentDataPath;
  engine::Application::persistentDataPath = (content.out() / "data").string();
  fs::create_directories(content.out() / "data");
  fs::copy(content.out() / "StreamingAssets" / "Bundle", content.out() / "data" / "Origin", fs::copy_options::recursive);
  AssetBundleSetting::SetDefine(std::make_shared<AssetBundleSetting>());
  AssetsManager::Instance().SetResourceInterface(std::make_shared<AssetsLoader>());
  auto* main = engine::GameObject::Create("Main");
  ResourceManager::Instance().Init(main->AddComponent<Host>());
  auto* recycle = engine::GameObject::Create("Recycle");
  recycle->SetActive(false);
  auto* scene = engine::GameObject::Create("Scene");
  ObjectManager::Instance().Init(recycle->transform(), scene->transform(), scene->transform());
  if (!AssetBundleManager::Instance().LoadAssetBundleConfig(BundleModuleEnum::AllGame)) {
    state.SkipWithError("the tile bundles do not load");
    return;
  }

  // The table: the line's container, four seat rows with their points, the pile, the pool.
  auto* canvas = engine::GameObject::CreateUI("Table");
  canvas->AddComponent<engine::Canvas>();
  auto* scaleArea = engine::GameObject::CreateUI("ScaleArea", canvas->transform());
  auto* handsRoot = engine::GameObject::CreateUI("Hands", canvas->transform());
  for (int s = 0; s < 4; ++s) {
    auto* row = engine::GameObject::CreateUI(std::to_string(s), handsRoot->transform());
    engine::GameObject::CreateUI("point", row->transform());
  }
  engine::GameObject::CreateUI("temp", handsRoot->transform());
  auto* idle = engine::GameObject::CreateUI("Pool", canvas->transform());
  idle->SetActive(false);
  auto* world = engine::GameObject::Create("DominoWorld");
  auto* mgr = world->AddComponent<DominoManager>();
  mgr->m_mePlayerId = kPlayers[0];
  for (int s = 0; s < 4; ++s) mgr->m_playerInfo[kPlayers[s]].localSeat = s;
  mgr->curTurnPlayerId = kPlayers[1];
  FillCardArea board;
  board.Bind(scaleArea->transform());
  DoCardManager cards;
  cards.Bind(handsRoot->transform());
  DoObjectPol pool(idle->transform());
  FillCardArea::Inst = &board;
  DoCardManager::Inst = &cards;
  DoObjectPol::Inst = &pool;

  const std::string body = InfoBody();
  auto apply = [&] {
    D::GameEventPub ev;
    ev.ParseFromString(body);
    // What the room's reset of the table does, then the game manager's rebuild.
    cards.ClearListAndDicData(false);
    board.ClearData();
    cards.GetAllCardInfo(ev);
    for (const auto& tile : ev.deskdominoes()) board.AddObj(tile, false);
  };
  apply();  // warms the pool: every later object is an idle one
  for (auto _ : state) apply();
  const bool applied = board.m_myCardList.size() == 12 && cards.GetCardNumBySitId(0) == 4 &&
                       cards.GetCardNumBySitId(3) == 4 && board.m_myCardList.back().item &&
                       cards.startCardObj.empty() && !mgr->isSendCard;
  if (!applied) state.SkipWithError("the game info was not applied");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));

  cards.ClearListAndDicData(true);
  FillCardArea::Inst = nullptr;
  DoCardManager::Inst = nullptr;
  DoObjectPol::Inst = nullptr;
  ResourceManager::Instance().ResetState();
  AssetBundleManager::Instance().ResetState();
  engine::Application::persistentDataPath = saved;
  auto on = std::make_shared<LogConfig>();
  on->enableSave = false;
  Debuger::InitSettings(on);
}
BENCHMARK(BM_DecodeAndApplyDominoInfo);

}  // namespace

BENCHMARK_MAIN();
