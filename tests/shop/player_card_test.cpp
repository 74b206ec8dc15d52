// The player card over the loopback service: the details fetched by HTTPS and shown, the
// game's look, gold by the opener's rule, the mute and add actions by injected taps, the
// one-second rule inside game worlds, the cache, the themes, and the card on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "account/heads/head_ctrl.h"
#include "core/util/vant_helper.h"
#include "engine/resources/sprite.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/hall_hooks.h"
#include "profile_fixture.h"
#include "screen_pixels.h"
#include "shop/goods/shop_activitys.h"
#include "shop/goods/shop_window.h"
#include "shop/profile/game_player_info_window.h"
#include "shop/skin/skin_data_mgr.h"
#include "support/log_capture.h"
#include "support/screenshot.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "chat/quick/quick_hooks.h"

namespace shoptest {
namespace {

using Game::Hall::GamePlayerInfoWindow;
using Game::Hall::PlayerInfoType;
using nlohmann::json;

class PlayerCardTest : public ProfileTest {
 protected:
  // Opens the card and waits until the service's details are shown on it.
  GamePlayerInfoWindow* Open(GameID game, int32_t id, PlayerInfoType type, int64_t gold = -1, bool muted = false,
                             std::function<void(bool)> onMute = nullptr, bool showActions = true) {
    const size_t before = DetailRequests();
    GamePlayerInfoWindow* w = GamePlayerInfoWindow::ShowPlayerInfo(game, id, {0, 0, 0}, muted, std::move(onMute),
                                                                   showActions, gold, type, 0);
    if (!w) return nullptr;
    if (!Answered(kDetailsPath, before + 1) || !w->detailsCache().count(id)) return nullptr;
    Frame();
    return w;
  }
  static std::string TextOf(const engine::Text* t) { return t ? t->text() : "<none>"; }
  static const engine::Sprite* SpriteOf(const engine::Image* i) { return i ? i->sprite().get() : nullptr; }
  static std::string SpriteName(const engine::Image* i) {
    const engine::Sprite* s = SpriteOf(i);
    return s ? s->name() : "";
  }
};

// Each game's card draws that game's board art and info colour; another id leaves the images bare.
TEST_F(PlayerCardTest, EachGamesCardWearsItsBoardArtAndColours) {
  struct Case {
    GameID game;
    const char* base;
    const char* coin;
    const char* line;
    engine::Color32 name;
  };
  const Case cases[] = {
      {GameID::QiuQiu, "persion_qq_board", "personal_qq_coin", "qiuqiu_img_line", engine::Color32(0x88, 0x4f, 0x29, 255)},
      {GameID::DOMINO, "bg_domino_tanchuan", "personal_domino_board2", "domino_img_line",
       engine::Color32(0x3e, 0x74, 0x80, 255)},
      {GameID::LUDO, "bg_ludo_tanchuan", "ludo_board_personal2", "ludo_img_line", engine::Color32(0x78, 0x6a, 0x40, 255)},
  };
  Serve(Details(2002, "Budi"));
  for (const Case& c : cases) {
    SCOPED_TRACE(GameIDName(c.game));
    GamePlayerInfoWindow* w = Open(c.game, 2002, PlayerInfoType::Rank);
    ASSERT_NE(w, nullptr);
    auto* d = w->dataComponent();
    EXPECT_EQ(SpriteName(d->BaseMapImage.Get()), c.base);
    EXPECT_EQ(SpriteName(d->GoldBaseMapImage.Get()), c.coin);
    EXPECT_EQ(SpriteName(d->DiamondBaseMapImage.Get()), c.coin);
    EXPECT_EQ(SpriteName(d->SplitlineImage.Get()), c.line);
    EXPECT_EQ(engine::Color32(d->NameTrelm_EmojiTextPro.Get()->color()), c.name);
    EXPECT_EQ(engine::Color32(d->GoldText.Get()->color()), c.name);
    EXPECT_EQ(engine::Color32(d->GameNumberText.Get()->color()), engine::Color32(0x2e, 0x97, 0x84, 255));
    EXPECT_EQ(engine::Color32(d->SignatureTrelm_EmojiTextPro.Get()->color()), engine::Color32(0xac, 0x9e, 0x75, 255));
    GamePlayerInfoWindow::HideWindow();
  }
}

// The details on the card: name and signature cut, gold by the opener's rule, the own card's
// diamonds and no mute, unmute or add; the add button's place by the type.
TEST_F(PlayerCardTest, TheDetailsFollowTheOpenersRules) {
  json other = Details(2002, "Bartholomew Long");
  other["signature"] = "First line\nsecond line that goes on and on and on and on and on and on and on and on and on";
  other["gameRatePercentList"] = json::array({{{"gameId", 10019}, {"gameCount", 14}, {"winCount", 7}},
                                              {{"gameId", 10021}, {"gameCount", 0}, {"winCount", 0}}});
  struct Case {
    const char* name;
    int32_t id;
    GameID game;
    PlayerInfoType type;
    int64_t gold;
    std::string goldText;
    bool diamonds, mute, add;
    std::string games, rate;
    engine::Vector3 addAt;
  };
  const Case cases[] = {
      {"hidden gold", 2002, GameID::LUDO, PlayerInfoType::Segment, -2, "******", false, false, true, "0", "0",
       {312.0f, 217.5f, 0}},
      {"details gold", 2002, GameID::LUDO, PlayerInfoType::Rank, -1, VantHelper::OptimizeMoney(1234567), false, false,
       true, "0", "0", {312.0f, 217.5f, 0}},
      {"seat money, Ludo games", 2002, GameID::LUDO, PlayerInfoType::GamePlayer, 5000, VantHelper::OptimizeMoney(5000),
       false, true, true, "14", "50.0%", {236.1f, 217.5f, 0}},
      {"no Domino games", 2002, GameID::DOMINO, PlayerInfoType::GamePlayer, -1, VantHelper::OptimizeMoney(1234567),
       false, true, true, "0", "0%", {236.1f, 217.5f, 0}},
      {"own card", kUserId, GameID::LUDO, PlayerInfoType::GamePlayer, -1, VantHelper::OptimizeMoney(1234567), true,
       false, false, "14", "50.0%", {236.1f, 217.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json served = other;
    served["id"] = c.id;
    Serve(served);
    GamePlayerInfoWindow* w = Open(c.game, c.id, c.type, c.gold);
    ASSERT_NE(w, nullptr);
    auto* d = w->dataComponent();
    EXPECT_EQ(TextOf(d->GoldText.Get()), c.goldText);
    EXPECT_EQ(Active(d->DiamondRootObj.Get()), c.diamonds);
    if (c.diamonds) EXPECT_EQ(TextOf(d->DiamondText.Get()), VantHelper::OptimizeMoney(4321));
    EXPECT_EQ(Active(d->MuteButton.Get()), c.mute);
    EXPECT_FALSE(Active(d->UnMuteButton.Get()));
    EXPECT_EQ(Active(d->AddFirendButton.Get()), c.add);
    EXPECT_EQ(d->AddFirendButton.Get()->transform()->localPosition(), c.addAt);
    EXPECT_EQ(d->AlreadAddFirendObj.Get()->transform()->localPosition(), c.addAt);
    EXPECT_EQ(TextOf(d->NameTrelm_EmojiTextPro.Get()), VantHelper::OptimizeName("Bartholomew Long", 10, 0, true));
    EXPECT_TRUE(d->NameTrelm_EmojiTextPro.Get()->playerText());
    EXPECT_EQ(TextOf(d->LevelTextPro.Get()), "12");
    const bool table = c.type == PlayerInfoType::GamePlayer;
    EXPECT_EQ(Active(d->WinRateRootObj.Get()), table);
    EXPECT_EQ(Active(d->SignatureTrelm_EmojiTextPro.Get()), !table);
    if (table) {
      EXPECT_EQ(TextOf(d->GameNumberText.Get()), c.games);
      EXPECT_EQ(TextOf(d->WinRateText.Get()), c.rate);
    } else {
      const std::string sig = TextOf(d->SignatureTrelm_EmojiTextPro.Get());
      EXPECT_EQ(sig.find('\n'), std::string::npos) << sig;
      std::string cut = VantHelper::OptimizeName(other["signature"].get<std::string>(), 85, 0, true);
      cut.erase(std::remove(cut.begin(), cut.end(), '\n'), cut.end());
      EXPECT_EQ(sig, cut);
    }
    EXPECT_EQ(SpriteName(d->GenderImage.Get()), "Female");
    GamePlayerInfoWindow::HideWindow();
  }
}

// A segment the atlas has no pictures for: one log line, and the card shows no segment rather
// than the pictures of the card before (segment 4 here).
TEST_F(PlayerCardTest, ASegmentWithoutPicturesShowsNoneOfTheCardBefore) {
  json p = Details(2004, "Sari");
  p["currentSegmentId"] = 4;
  Serve(p);
  GamePlayerInfoWindow* w = Open(GameID::LUDO, 2004, PlayerInfoType::Rank);
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  EXPECT_EQ(SpriteName(d->SegmentImage.Get()), "SegmentIcon4");
  EXPECT_EQ(SpriteName(d->SegmentNameImage.Get()), "SegmentName4");
  EXPECT_TRUE(Active(d->SegmentImage.Get()));
  GamePlayerInfoWindow::HideWindow();

  testsupport::LogCapture log;
  p["id"] = 2005;
  p["currentSegmentId"] = 77;
  Serve(p);
  w = Open(GameID::LUDO, 2005, PlayerInfoType::Rank);
  ASSERT_NE(w, nullptr);
  d = w->dataComponent();
  EXPECT_EQ(log.Count("segment 77"), 1u);
  EXPECT_FALSE(Active(d->SegmentImage.Get())) << SpriteName(d->SegmentImage.Get());
  EXPECT_FALSE(Active(d->SegmentNameImage.Get())) << SpriteName(d->SegmentNameImage.Get());
  EXPECT_EQ(TextOf(d->LevelTextPro.Get()), "12") << "the rest of the card is shown";
}

// Add tapped on the cached record while the fresh details are on their way (held back by the
// service): the answer, still "no friend", leaves the added mark and no add button, so the
// request cannot be tapped a second time.
TEST_F(PlayerCardTest, AnAddTappedBeforeTheAnswerStaysAdded) {
  Serve(Details(2002, "Budi"));
  ASSERT_NE(Open(GameID::LUDO, 2002, PlayerInfoType::Rank), nullptr);
  GamePlayerInfoWindow::HideWindow();
  auto late = loopback::HttpReply::Json(json{{"resultCode", 200}, {"data", Details(2002, "Budi")}}.dump());
  late.delay = std::chrono::milliseconds(1000);
  script->account().SetPathReply(kDetailsPath, late);
  std::vector<int32_t> adds;
  Game::Hall::HallHooks::sendAddFriendRequest = [&](int32_t, int32_t b, int32_t) { adds.push_back(b); };

  const size_t before = DetailRequests();
  GamePlayerInfoWindow* w =
      GamePlayerInfoWindow::ShowPlayerInfo(GameID::LUDO, 2002, {0, 0, 0}, false, nullptr, true, -1, PlayerInfoType::Rank, 0);
  ASSERT_NE(w, nullptr);
  Frame();
  auto* d = w->dataComponent();
  ASSERT_TRUE(Active(d->AddFirendButton.Get())) << "the cached record at once";
  Click(d->AddFirendButton.Get());
  ASSERT_EQ(adds, std::vector<int32_t>{2002});
  ASSERT_TRUE(Answered(kDetailsPath, before + 1));
  Frame();
  EXPECT_FALSE(Active(d->AddFirendButton.Get()));
  EXPECT_TRUE(Active(d->AlreadAddFirendObj.Get()));
}

// Quick chat's sender opens the card through its hook: the table's card of that player, muted
// as the room has them, with the mute callback.
TEST_F(PlayerCardTest, QuickChatOpensTheTablesCardThroughItsHook) {
  Serve(Details(2002, "Budi"));
  std::vector<bool> heard;
  Trelm::Chat::QuickChatHooks::openPlayerCard(2002, 10021, true, [&](bool m) { heard.push_back(m); }, 120, -40);
  const GamePlayerInfoWindow::Opening* o = GamePlayerInfoWindow::ShownOpening();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->game, GameID::DOMINO);
  EXPECT_EQ(o->type, PlayerInfoType::GamePlayer);
  EXPECT_EQ(o->position, engine::Vector3(120, -40, 0));
  auto* w = Trelm::UIFramwork::UIManager::Instance().GetWindw<GamePlayerInfoWindow>();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Answered(kDetailsPath, 1));
  Frame();
  auto* d = w->dataComponent();
  EXPECT_EQ(d->InfoRootRectTrans.Get()->anchoredPosition3D(), engine::Vector3(120, -40, 0));
  EXPECT_TRUE(Active(d->UnMuteButton.Get()));
  Click(d->UnMuteButton.Get());
  EXPECT_EQ(heard, std::vector<bool>{false});
}

// Mute and unmute by taps: the buttons swap, the mark follows and the callback hears true then
// false; add sends the friend request through the friends' hook and shows the added mark.
TEST_F(PlayerCardTest, MuteUnmuteAndAddByTaps) {
  Serve(Details(2002, "Budi"));
  std::vector<bool> heard;
  GamePlayerInfoWindow* w =
      Open(GameID::DOMINO, 2002, PlayerInfoType::GamePlayer, 100, false, [&](bool m) { heard.push_back(m); });
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  ASSERT_TRUE(Active(d->MuteButton.Get()));
  Click(d->MuteButton.Get());
  EXPECT_FALSE(Active(d->MuteButton.Get()));
  EXPECT_TRUE(Active(d->UnMuteButton.Get()));
  EXPECT_TRUE(Active(d->MuteImageObj.Get()));
  Click(d->UnMuteButton.Get());
  EXPECT_TRUE(Active(d->MuteButton.Get()));
  EXPECT_FALSE(Active(d->MuteImageObj.Get()));
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));

  std::vector<std::tuple<int32_t, int32_t, int32_t>> adds;
  Game::Hall::HallHooks::sendAddFriendRequest = [&](int32_t a, int32_t b, int32_t t) { adds.emplace_back(a, b, t); };
  Click(d->AddFirendButton.Get());
  EXPECT_EQ(adds, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{kUserId, 2002, 1}}));
  EXPECT_FALSE(Active(d->AddFirendButton.Get()));
  EXPECT_TRUE(Active(d->AlreadAddFirendObj.Get()));

  // A muted player's card opens on unmute with the mark.
  GamePlayerInfoWindow::HideWindow();
  w = Open(GameID::DOMINO, 2002, PlayerInfoType::GamePlayer, 100, true, [&](bool m) { heard.push_back(m); });
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Active(d->MuteButton.Get()));
  EXPECT_TRUE(Active(d->UnMuteButton.Get()));
  EXPECT_TRUE(Active(d->MuteImageObj.Get()));
  EXPECT_FALSE(Active(d->AlreadAddFirendObj.Get())) << "the hide took the added mark away";
}

// The player ids the service was asked for, in arrival order.
std::vector<int64_t> AskedIds(const std::vector<json>& bodies) {
  std::vector<int64_t> ids;
  for (const json& b : bodies) ids.push_back(b.value("accountId", int64_t{-1}));
  return ids;
}

// Inside a game world a second tap on the same head within a second reuses the cached record;
// in the hall every opening asks again.
TEST_F(PlayerCardTest, TheOneSecondRuleHoldsOnlyInGameWorlds) {
  struct Case {
    const char* name;
    WorldEnum world;
    int32_t id, next;
    std::vector<int64_t> asked;
  };
  const Case cases[] = {{"hall", WorldEnum::HallWorld, 2002, 3003, {2002, 2002, 2002, 3003}},
                        {"Ludo world", WorldEnum::LudoWorld, 2004, 3005, {2004, 2004, 3005}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t earlier = Bodies(kDetailsPath).size();
    WorldManager::curWorldEnum = c.world;
    Serve(Details(c.id, "Budi"));
    auto open = [](int32_t id) {
      return GamePlayerInfoWindow::ShowPlayerInfo(GameID::LUDO, id, {}, false, nullptr, true, -1,
                                                  PlayerInfoType::GamePlayer, 0);
    };
    GamePlayerInfoWindow* w = open(c.id);
    ASSERT_NE(w, nullptr);
    open(c.id);  // at once: within the second
    ASSERT_TRUE(Until([&] { return w->detailsCache().count(c.id) == 1; }));
    Frame(1.1f);  // past the second
    open(c.id);
    ASSERT_TRUE(Answered(kDetailsPath, earlier + c.asked.size() - 1));
    Serve(Details(c.next, "Cici"));
    open(c.next);
    ASSERT_TRUE(Until([&] { return w->detailsCache().count(c.next) == 1; }));
    auto all = Bodies(kDetailsPath);
    auto asked = AskedIds(std::vector<json>(all.begin() + static_cast<std::ptrdiff_t>(earlier), all.end()));
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, c.asked);
    GamePlayerInfoWindow::HideWindow();
    Frame();
  }
}

// A record of another player is ignored; a cached record shows at once on the next opening and
// ClearPlayerDic empties the cache.
TEST_F(PlayerCardTest, OnlyTheAskedPlayersRecordIsShownAndCached) {
  Serve(Details(9999, "Stranger"));
  GamePlayerInfoWindow* w =
      GamePlayerInfoWindow::ShowPlayerInfo(GameID::LUDO, 2002, {}, false, nullptr, true, -1, PlayerInfoType::Rank, 0);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Answered(kDetailsPath, 1));
  Frame();
  auto* d = w->dataComponent();
  EXPECT_EQ(TextOf(d->NameTrelm_EmojiTextPro.Get()), " ");
  EXPECT_EQ(TextOf(d->GoldText.Get()), "0");
  EXPECT_TRUE(w->detailsCache().empty());

  Serve(Details(2002, "Budi"));
  w = Open(GameID::LUDO, 2002, PlayerInfoType::Rank);
  ASSERT_NE(w, nullptr);
  GamePlayerInfoWindow::HideWindow();
  // The service now refuses: the cached record shows at once, and stays.
  ServeText(json{{"resultCode", 500}}.dump());
  w = GamePlayerInfoWindow::ShowPlayerInfo(GameID::LUDO, 2002, {}, false, nullptr, true, -1, PlayerInfoType::Rank, 0);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(TextOf(d->NameTrelm_EmojiTextPro.Get()), "Budi");
  ASSERT_TRUE(Answered(kDetailsPath, 3));
  EXPECT_EQ(TextOf(d->NameTrelm_EmojiTextPro.Get()), "Budi");

  UIEventControl::Dispatch(UIEventEnum::ClearPlayerDic);
  EXPECT_TRUE(w->detailsCache().empty());
}

// Themes: a configured theme colours the texts (read back from the name's pixels on screen),
// takes its background and coin boxes, and hides the plain body; 2301 and a theme without a
// row look like no theme. The hide releases everything.
TEST_F(PlayerCardTest, ThemesColourTheCardAndThePlainOnesLookLikeNone) {
  const engine::Color32 plainName(0x78, 0x6a, 0x40, 255);
  struct Case {
    int32_t theme;
    bool themed;
  };
  for (const Case& c : {Case{2302, true}, Case{2301, false}, Case{2399, false}, Case{0, false}}) {
    SCOPED_TRACE(c.theme);
    json p = Details(2002, "WWWWWWW");
    p["idCardTheme"] = c.theme;
    p["idCardPendant"] = 2502;
    p["idCardStickerLeft"] = 2601;
    p["idCardStickerRight"] = 2701;
    Serve(p);
    GamePlayerInfoWindow* w = Open(GameID::LUDO, 2002, PlayerInfoType::Rank);
    ASSERT_NE(w, nullptr);
    auto* d = w->dataComponent();
    EXPECT_EQ(w->themeObj() != nullptr, c.themed);
    EXPECT_EQ(Active(d->BaseRootTrans.Get()), !c.themed);
    EXPECT_NE(w->pendantObj(), nullptr);
    EXPECT_NE(w->stickerLeftObj(), nullptr);
    EXPECT_NE(w->stickerRightObj(), nullptr);
    const engine::Color32 name(d->NameTrelm_EmojiTextPro.Get()->color());
    if (c.themed) {
      EXPECT_EQ(name, engine::Color32(0x3a, 0xa0, 0xff, 255));
      EXPECT_EQ(SpriteName(d->GoldBaseMapImage.Get()), "2302_Box");
      EXPECT_EQ(SpriteName(d->SplitlineImage.Get()), "2302_Line");
      Run(0.2f);
      auto shot = testsupport::Screenshot("player_card_theme");
      ASSERT_NE(shot, nullptr);
      // The ink of the name, read back: the theme's name colour.
      const engine::RectInt r = testsupport::ScreenRectOf(d->NameTrelm_EmojiTextPro.Get());
      engine::Color32 brightest;
      int best = -1;
      for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
          const engine::Color32 px = shot->GetPixel32(x, y);
          const int lum = px.r * 3 + px.g * 6 + px.b;
          if (lum > best) best = lum, brightest = px;
        }
      EXPECT_TRUE(NearColour(brightest, engine::Color32(0x3a, 0xa0, 0xff, 255), 24))
          << int(brightest.r) << "," << int(brightest.g) << "," << int(brightest.b);
      EXPECT_TRUE(NearColour(PixelOf(*shot, d->InfoRootRectTrans.Get(), 0.005f, 0.5f), engine::Color32(250, 210, 60, 255)))
          << "the theme's border";
    } else {
      EXPECT_EQ(name, plainName);
      EXPECT_EQ(SpriteName(d->GoldBaseMapImage.Get()), "ludo_board_personal2");
    }
    GamePlayerInfoWindow::HideWindow();
    EXPECT_EQ(w->themeObj(), nullptr);
    EXPECT_EQ(w->pendantObj(), nullptr);
    EXPECT_EQ(d->SkinRootTrans.Get()->childCount() == 0 || !d->SkinRootTrans.Get()->GetChild(0)->gameObject()->activeSelf(),
              true);
    EXPECT_EQ(TextOf(d->NameTrelm_EmojiTextPro.Get()), " ");
    EXPECT_EQ(w->playerGold(), -1);
  }
}

// A theme row whose colours do not parse leaves those texts at the game's colours, with a log
// line each; the colours that parse are applied.
TEST_F(PlayerCardTest, ThemeColoursThatDoNotParseKeepTheDefaults) {
  Game::Hall::GameUserInfoSkinCfgData row;
  row.ID = 2398;
  row.NameColor = "#12ZZ45";
  row.GoldTextColor = "gold-ish";
  row.TotalNumberValueColor = "#102030";
  Game::Hall::SkinConfigConter::skinCfgList.push_back(row);
  json p = Details(2002, "Budi");
  p["idCardTheme"] = 2398;
  Serve(p);
  testsupport::LogCapture log;
  GamePlayerInfoWindow* w = Open(GameID::LUDO, 2002, PlayerInfoType::GamePlayer);
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  EXPECT_EQ(engine::Color32(d->NameTrelm_EmojiTextPro.Get()->color()), engine::Color32(0x78, 0x6a, 0x40, 255));
  EXPECT_EQ(engine::Color32(d->GoldText.Get()->color()), engine::Color32(0x78, 0x6a, 0x40, 255));
  EXPECT_EQ(engine::Color32(d->GameNumberText.Get()->color()), engine::Color32(0x10, 0x20, 0x30, 255));
  EXPECT_TRUE(log.Contains("the name colour \"#12ZZ45\" does not parse"));
  EXPECT_TRUE(log.Contains("the gold colour \"gold-ish\" does not parse"));
}

// The own card on screen in each game's world: the board art, the gold and the win rate.
TEST_F(PlayerCardTest, TheCardOnScreenInEachGame) {
  struct Case {
    WorldEnum world;
    GameID game;
    const char* shot;
    engine::Color32 base;
  };
  const Case cases[] = {{WorldEnum::DominoWorld, GameID::DOMINO, "player_card_domino", engine::Color32(206, 236, 240, 255)},
                        {WorldEnum::QiuQiuWorld, GameID::QiuQiu, "player_card_qiuqiu", engine::Color32(246, 226, 196, 255)},
                        {WorldEnum::LudoWorld, GameID::LUDO, "player_card_ludo", engine::Color32(250, 240, 200, 255)}};
  json p = Details(kUserId, "Tester");
  p["gameRatePercentList"] = json::array({{{"gameId", 10019}, {"gameCount", 8}, {"winCount", 1}},
                                          {{"gameId", 10021}, {"gameCount", 8}, {"winCount", 1}},
                                          {{"gameId", 10023}, {"gameCount", 8}, {"winCount", 1}}});
  Serve(p);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    WorldManager::curWorldEnum = c.world;
    GamePlayerInfoWindow* w = Open(c.game, kUserId, PlayerInfoType::GamePlayer, -1);
    ASSERT_NE(w, nullptr);
    auto* d = w->dataComponent();
    Run(0.2f);
    auto shot = testsupport::Screenshot(c.shot);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(NearColour(PixelOf(*shot, d->BaseMapImage.Get(), 0.5f, 0.9f), c.base)) << "board";
    EXPECT_TRUE(testsupport::DrawsText(d->GoldText.Get(), VantHelper::OptimizeMoney(1234567),
                                       testsupport::Ink::DarkerThan(160)));
    EXPECT_TRUE(testsupport::DrawsText(d->WinRateText.Get(), "12.5%", testsupport::Ink::DarkerThan(150)));
    GamePlayerInfoWindow::HideWindow();
    Frame(1.1f);  // the next world's card of the same player asks again
  }
}

// Before any hide the template's gold and diamond buttons are there: the own card opens the
// shop's coin tab and its jewel tab. Every hide takes them away.
TEST_F(PlayerCardTest, TheFirstCardsGoldAndDiamondButtonsOpenTheShop) {
  // The shop asks for its banners; an empty list stands in for the events layer here, so its
  // one-time "missing" line stays for the shop's own tests.
  const auto savedBanners = Game::Shop::ShopBannerHooks::operationsBanners;
  Game::Shop::ShopBannerHooks::operationsBanners = [] { return std::vector<Game::Shop::OperationsBanners>{}; };
  Serve(Details(kUserId, "Tester"));
  GamePlayerInfoWindow* w = Open(GameID::LUDO, kUserId, PlayerInfoType::Rank);
  ASSERT_NE(w, nullptr);
  Click(w->dataComponent()->GoldButton.Get());
  auto* shop = Trelm::UIFramwork::UIManager::Instance().GetWindw<Game::Shop::ShopWindow>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->curGoodsType, Game::Shop::GoodsType::Coin);
  shop->Hide();
  Frame();
  Click(w->dataComponent()->DiamondButton.Get());
  shop = Trelm::UIFramwork::UIManager::Instance().GetWindw<Game::Shop::ShopWindow>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->curGoodsType, Game::Shop::GoodsType::Jewel);
  shop->Hide();
  GamePlayerInfoWindow::HideWindow();
  EXPECT_FALSE(w->dataComponent()->GoldButton.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(w->dataComponent()->DiamondButton.Get()->gameObject()->activeSelf());
  Game::Shop::ShopBannerHooks::operationsBanners = savedBanners;
}

}  // namespace
}  // namespace shoptest
