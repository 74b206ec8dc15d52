// A seat's head on a real Domino table opens the real player card: the shop layer installed as
// the client installs it, the card's template packed, the player's details fetched over the
// loopback HTTPS service and shown in the Domino look.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/user_msg_mgr.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "engine/resources/sprite.h"
#include "engine/ui/image.h"
#include "games/domino/domino_head_fixture.h"
#include "shop/install_shop.h"
#include "shop/profile/game_player_info_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_pro.h"
#include "core/util/vant_helper.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "support/drawn_text.h"
#include "support/player_card.h"

namespace dominotest {
namespace {

using Game::Hall::GamePlayerInfoWindow;

class HeadCardTest : public DominoHeadTest {
 protected:
  void SetUp() override {
    CopyWindows({"GamePlayerInfoWindow"});
    Game::Hall::InstallShop();
    DominoHeadTest::SetUp();
    if (HasFatalFailure()) return;
    Game::Hall::InstallShop();
  }
};

TEST_F(HeadCardTest, ASeatsHeadOpensThePlayersCardInTheDominoLook) {
  EnterFull(D::Prepare);
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  SeatAll();
  script->account().SetPathReply(Game::Hall::UserMsgMgr::kProfileInfoPath,
                                 loopback::HttpReply::Json(nlohmann::json{
                                     {"resultCode", 200},
                                     {"data", {{"id", 2003}, {"name", "Cici"}, {"levelId", 9}, {"goldNum", 77}}}}
                                                               .dump()));
  heads[2]->headButton->onClick.Invoke();
  auto* w = Trelm::UIFramwork::UIManager::Instance().GetWindw<GamePlayerInfoWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Visible);
  EXPECT_EQ(w->playerId(), 2003);
  EXPECT_EQ(w->gameId(), GameID::DOMINO);
  ASSERT_TRUE(Until([&] { return w->detailsCache().count(2003) == 1; }));
  auto* d = w->dataComponent();
  EXPECT_EQ(d->NameTrelm_EmojiTextPro.Get()->text(), "Cici");
  EXPECT_EQ(d->LevelTextPro.Get()->text(), "9");
  ASSERT_NE(d->BaseMapImage.Get()->sprite(), nullptr);
  EXPECT_EQ(d->BaseMapImage.Get()->sprite()->name(), "bg_domino_tanchuan");
  // The card sits where the head placed it, by the card's own size.
  const engine::Vector3 at = d->InfoRootRectTrans.Get()->anchoredPosition3D();
  EXPECT_FLOAT_EQ(at.x, kSeatPos[2].x + GamePlayerInfoWindow::CardWidth / 2 - 120);
  EXPECT_FLOAT_EQ(at.y, kSeatPos[2].y - GamePlayerInfoWindow::CardHeight / 2 - 80);
}


// A tap through the event system on each other seat's head: the real card with that player's
// record and the seat's money, the Domino board and win rate, the mute offered.
TEST_F(HeadCardTest, AnInjectedTapOnEachHeadShowsThatPlayersRecordWithTheSeatsMoney) {
  EnterFull(D::Prepare);
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  SeatAll();
  heads[0]->transform()->parent()->parent()->gameObject()->AddComponent<engine::GraphicRaycaster>();
  auto* es = engine::EventSystem::current();
  if (!es) es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  const std::pair<int, const char*> seats[] = {{1, "Dara"}, {2, "Cici"}, {3, "Budi"}};
  for (const auto& [seat, name] : seats) {
    SCOPED_TRACE(name);
    GamePlayerInfoWindow::HideWindow();
    Frame();
    const int32_t id = heads[seat]->playerId;
    testsupport::ServeCard(script->account(), id, name);
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectInt r = testsupport::ScreenRectOf(heads[seat]->headButton.Get());
    es->InjectClick(engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f));
    Frame();
    ASSERT_TRUE(Until([&] { return testsupport::CardShowsRecordOf(id); }));
    EXPECT_EQ(testsupport::LastAskedId(Bodies(Game::Hall::UserMsgMgr::kProfileInfoPath)), id);
    testsupport::CardLook look = testsupport::CardLook::Of(Game::Hall::PlayerInfoType::GamePlayer, id, name);
    look.game = GameID::DOMINO;
    look.gold = VantHelper::OptimizeMoney(InfoOf(id)->money());
    look.boardArt = true;
    EXPECT_TRUE(testsupport::CardMatches(look));
  }
}

}  // namespace
}  // namespace dominotest
