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

}  // namespace
}  // namespace dominotest
