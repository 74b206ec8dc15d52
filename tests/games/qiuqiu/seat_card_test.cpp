// A seat's head at a real QiuQiu table opens the real player card: the shop layer installed as
// the client installs it, the card's template packed, the player's details fetched over the
// loopback HTTPS service and shown in the QiuQiu look, the card's mute buttons tapped through
// the event system reaching the table's mute list.
#include <gtest/gtest.h>

#include <string>

#include "account/user_msg_mgr.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "core/util/vant_helper.h"
#include "games/qiuqiu/qiuqiu_config.h"
#include "games/qiuqiu/table_window_fixture.h"
#include "hall/game_data.h"
#include "shop/install_shop.h"
#include "shop/profile/game_player_info_window.h"
#include "shop/screen_pixels.h"
#include "support/player_card.h"
#include "support/screenshot.h"

namespace qiuqiutest {
namespace {

using Game::Hall::GamePlayerInfoWindow;
using Game::Hall::PlayerInfoType;
using Game::QiuQiu::QiuQiuConfig;

class SeatCardTest : public testsupport::WithPlayerCard<TableWindowTest> {
 protected:
  static constexpr const char* kDetails = Game::Hall::UserMsgMgr::kProfileInfoPath;

  void TearDown() override {
    GameData::Instance().m_muteList.clear();
    WithPlayerCard::TearDown();
  }
  // The local seat a player sits at; -1 when not seated.
  int32_t LocalSeatOf(int32_t id) const {
    for (int32_t s = 0; s < Game::QiuQiu::UIQiuQiu::kSeatCount; ++s)
      if (const auto* p = data()->GetPlayerBySeat(s); p && p->userId == id) return s;
    return -1;
  }
  void Serve(int32_t id, const std::string& name) {
    testsupport::ServeCard(script->account(), id, name);
  }
  // Taps the player's head and waits for the card with the player's record.
  // `dt` 0 keeps game time standing while the details travel, for checks of the card's
  // one-second request gap that a loaded machine must not use up.
  bool TapHeadOf(int32_t id, float dt = 1.0f / 64.0f) {
    const int32_t seat = LocalSeatOf(id);
    if (seat < 0) return false;
    Tap(SeatView(seat).head);
    return Until([&] { return testsupport::CardShowsRecordOf(id); }, loopback::kAnswerCeiling, dt);
  }
};

// Each seated player's head, the own one too, brings that player's record onto the card with
// the QiuQiu board and win rate, placed at the seat's place; the mute buttons by who it is.
TEST_F(SeatCardTest, EachHeadOpensTheRealCardWithThatPlayersRecord) {
  Enter(Join({2, 4}, 3));
  GameData::Instance().m_muteList = {2002};
  struct Case {
    int32_t id;
    const char* name;
    bool muted, own;
  };
  const Case cases[] = {{2001, "Ayu", false, false}, {2002, "Bima", true, false}, {kSelf, "Tester", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GamePlayerInfoWindow::HideWindow();
    Frame();
    Serve(c.id, c.name);
    ASSERT_TRUE(TapHeadOf(c.id));
    EXPECT_EQ(testsupport::LastAskedId(Bodies(kDetails)), c.id);
    testsupport::CardLook look = testsupport::CardLook::Of(PlayerInfoType::GamePlayer, c.id, c.name);
    look.game = GameID::QiuQiu;
    look.muted = c.muted;
    if (c.own) look.Own();
    look.boardArt = true;
    EXPECT_TRUE(testsupport::CardMatches(look));
    EXPECT_EQ(testsupport::CardAnchored(), QiuQiuConfig::PlayerInfoPopupPos[static_cast<size_t>(LocalSeatOf(c.id))]);
    EXPECT_TRUE(testsupport::CardOnScreen());
  }
}

// The card's own mute and unmute buttons, tapped, keep the table's mute list; a second tap on
// the same head within a second asks the service nothing, a later one asks again.
TEST_F(SeatCardTest, TheCardsMuteButtonsKeepTheMuteListAndAQuickSecondTapAsksNothing) {
  Enter(Join({2, 4}, 3));
  Serve(2001, "Ayu");
  ASSERT_TRUE(TapHeadOf(2001, 0.0f));
  auto* d = testsupport::ShownCard()->dataComponent();
  Tap(d->MuteButton);
  EXPECT_TRUE(GameData::Instance().IsMuted(2001));
  EXPECT_TRUE(d->UnMuteButton.Get()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(d->MuteImageObj.Get()->activeInHierarchy());
  Tap(d->UnMuteButton);
  EXPECT_FALSE(GameData::Instance().IsMuted(2001));
  EXPECT_TRUE(d->MuteButton.Get()->gameObject()->activeInHierarchy());

  const size_t asked = Bodies(kDetails).size();
  Tap(d->CloseButton);
  EXPECT_EQ(testsupport::ShownCard(), nullptr);
  ASSERT_TRUE(TapHeadOf(2001));
  EXPECT_FALSE(Until([&] { return Bodies(kDetails).size() > asked; }, std::chrono::milliseconds(250), 0));
  GamePlayerInfoWindow::HideWindow();
  Frame(1.1f);
  ASSERT_TRUE(TapHeadOf(2001));
  EXPECT_TRUE(Until([&] { return Bodies(kDetails).size() > asked; }));
}

// The card over the table on screen: the QiuQiu board, the player's gold and this game's win rate.
TEST_F(SeatCardTest, TheCardOverTheTableOnScreen) {
  Enter(Join({2, 4}, 3));
  GameData::Instance().m_muteList = {2002};
  Serve(2002, "Bima");
  ASSERT_TRUE(TapHeadOf(2002));
  Run(0.2f);
  auto* d = testsupport::ShownCard()->dataComponent();
  auto shot = testsupport::Screenshot("player_card_qiuqiu_table");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shoptest::NearColour(shoptest::PixelOf(*shot, d->BaseMapImage.Get(), 0.5f, 0.9f),
                                   engine::Color32(246, 226, 196, 255)));
  EXPECT_TRUE(testsupport::DrawsText(d->GoldText.Get(), VantHelper::OptimizeMoney(4567890),
                                     testsupport::Ink::DarkerThan(160)));
  EXPECT_TRUE(testsupport::DrawsText(d->WinRateText.Get(), "75.0%", testsupport::Ink::DarkerThan(150)));
  EXPECT_TRUE(testsupport::DrawsText(d->NameTrelm_EmojiTextPro.Get(), "Bima", testsupport::Ink::DarkerThan(160)));
}

}  // namespace
}  // namespace qiuqiutest
