// A seat's head on the real Ludo table window opens the real player card: the shop layer
// installed as the client installs it, the card's template packed, the player's details fetched
// over the loopback HTTPS service and shown in the Ludo look beside the avatar, the card's
// mute button tapped through the event system reaching the room and the saved mute list.
#include <gtest/gtest.h>

#include <string>

#include "account/user_msg_mgr.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "games/ludo/ld_game_manager.h"
#include "games/ludo/ludo_head.h"
#include "games/ludo/table_window_fixture.h"
#include "hall/game_data.h"
#include "shop/install_shop.h"
#include "shop/profile/game_player_info_window.h"
#include "support/drawn_text.h"
#include "support/player_card.h"
#include "support/screenshot.h"

namespace ludotabletest {
namespace {

using Game::Hall::GamePlayerInfoWindow;
using Game::Hall::PlayerInfoType;
using Game::Ludo::LudoHead;

class TableHeadCardTest : public testsupport::WithPlayerCard<LudoTableTest> {
 protected:
  static constexpr const char* kDetails = Game::Hall::UserMsgMgr::kProfileInfoPath;

  void SetUp() override {
    WithPlayerCard::SetUp();
    if (HasFatalFailure()) return;
    EnterByMatch();
  }
  void TearDown() override {
    GameData::Instance().m_muteList.clear();
    WithPlayerCard::TearDown();
  }
  LudoHead* HeadOf(int32_t id) const {
    for (int32_t s = 0; s < 4 && table(); ++s)
      if (LudoHead* h = table()->GetHead(s); h && h->m_playerId == id) return h;
    return nullptr;
  }
  void TapObject(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 c[4];
    go->rectTransform()->GetWorldCorners(c);
    const engine::Vector2 a = ScreenOfWorld(c[0]), b = ScreenOfWorld(c[2]);
    TapAt({(a.x + b.x) / 2, (a.y + b.y) / 2});
    Frame();
  }
  void Serve(int32_t id, const std::string& name) {
    testsupport::ServeCard(script->account(), id, name);
  }
  // Taps the player's avatar and waits for the card with the player's record.
  bool TapHeadOf(int32_t id) {
    LudoHead* h = HeadOf(id);
    if (!h || !h->headButton) return false;
    TapObject(h->headButton->gameObject());
    return Until([&] { return testsupport::CardShowsRecordOf(id); });
  }
};

// Every seat's avatar, the own one too, brings that player's record onto the card with the Ludo
// board and win rate, beside the avatar towards the middle of the table and wholly on the
// screen; the mute button on the card, tapped, mutes the player in the room and in the saved
// list, and the card's unmute button then offers the way back.
TEST_F(TableHeadCardTest, AnAvatarOpensTheRealCardAndItsMuteButtonMutesThePlayer) {
  Seat(L::Red, {{2002, L::Green}, {2003, L::Yellow}, {2004, L::Blue}});
  ASSERT_FALSE(HasFatalFailure());
  struct Case {
    int32_t id;
    const char* name;
    bool own;
  };
  const Case cases[] = {{2002, "Citra"}, {2003, "Dimas"}, {2004, "Eko"}, {kUserId, "Tester", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GamePlayerInfoWindow::HideWindow();
    Frame();
    Serve(c.id, c.name);
    ASSERT_TRUE(TapHeadOf(c.id));
    EXPECT_EQ(testsupport::LastAskedId(Bodies(kDetails)), c.id);
    testsupport::CardLook look = testsupport::CardLook::Of(PlayerInfoType::GamePlayer, c.id, c.name);
    if (c.own) look.Own();
    look.boardArt = true;
    EXPECT_TRUE(testsupport::CardMatches(look));
    LudoHead* h = HeadOf(c.id);
    const engine::Vector3 avatar = h->headGroup->transform()->localPosition() + h->transform()->localPosition();
    const float w = GamePlayerInfoWindow::CardWidth, ht = GamePlayerInfoWindow::CardHeight;
    const engine::Vector3 at = testsupport::CardAnchored();
    EXPECT_FLOAT_EQ(at.x, avatar.x + (avatar.x > 0 ? -1 : 1) * (w / 2 - 10)) << "seat " << h->seat;
    EXPECT_FLOAT_EQ(at.y, avatar.y + (avatar.y > 0 ? -(80 + ht / 2) : 30 + ht / 2)) << "seat " << h->seat;
    EXPECT_TRUE(testsupport::CardOnScreen()) << "seat " << h->seat;
  }

  GamePlayerInfoWindow::HideWindow();
  Frame();
  Serve(2002, "Citra");
  Frame(1.1f);
  ASSERT_TRUE(TapHeadOf(2002));
  auto* d = testsupport::ShownCard()->dataComponent();
  TapObject(d->MuteButton.Get()->gameObject());
  EXPECT_TRUE(GameData::Instance().IsMuted(2002));
  ASSERT_NE(gm(), nullptr);
  EXPECT_TRUE(gm()->m_playerSitted.at(2002).isMute);
  EXPECT_TRUE(d->UnMuteButton.Get()->gameObject()->activeInHierarchy());
  // Opened again, the card reads the muted state from the room.
  GamePlayerInfoWindow::HideWindow();
  Frame(1.1f);
  ASSERT_TRUE(TapHeadOf(2002));
  EXPECT_TRUE(d->UnMuteButton.Get()->gameObject()->activeInHierarchy());
  EXPECT_FALSE(d->MuteButton.Get()->gameObject()->activeInHierarchy());
  TapObject(d->UnMuteButton.Get()->gameObject());
  EXPECT_FALSE(GameData::Instance().IsMuted(2002));
  EXPECT_FALSE(gm()->m_playerSitted.at(2002).isMute);
}

// The card over the Ludo table on screen: the Ludo board, the gold, the name and this game's
// win rate drawn.
TEST_F(TableHeadCardTest, TheCardOverTheTableOnScreen) {
  Seat(L::Red, {{2002, L::Yellow}});
  ASSERT_FALSE(HasFatalFailure());
  Serve(2002, "Citra");
  ASSERT_TRUE(TapHeadOf(2002));
  Wait(0.2f);
  auto* d = testsupport::ShownCard()->dataComponent();
  auto shot = testsupport::Screenshot("player_card_ludo_table");
  ASSERT_NE(shot, nullptr);
  const engine::RectInt board = testsupport::ScreenRectOf(d->BaseMapImage.Get());
  const engine::Color32 px = shot->GetPixel32(board.x + board.width / 2, board.y + board.height * 9 / 10);
  EXPECT_TRUE(Near(px, engine::Color32(250, 240, 200, 255))) << int(px.r) << "," << int(px.g) << "," << int(px.b);
  EXPECT_TRUE(testsupport::DrawsText(d->GoldText.Get(), VantHelper::OptimizeMoney(4567890),
                                     testsupport::Ink::DarkerThan(160)));
  EXPECT_TRUE(testsupport::DrawsText(d->WinRateText.Get(), "50.0%", testsupport::Ink::DarkerThan(150)));
  EXPECT_TRUE(testsupport::DrawsText(d->NameTrelm_EmojiTextPro.Get(), "Citra", testsupport::Ink::DarkerThan(160)));
}

}  // namespace
}  // namespace ludotabletest
