// Pictures of the championship at the table, checked by their pixels: the table with its
// display and the round banner at full alpha, the result window with five rows, the award with
// six rewards and the championship dialog. The PNGs land in ui_screenshots/.
#include <gtest/gtest.h>

#include <cstdlib>

#include "assets/config/config_conter.h"
#include "competition/championship/champ_award_window.h"
#include "competition/championship/champ_game_windows.h"
#include "competition/championship/champ_rule_windows.h"
#include "competition/championship/champ_settle_rows.h"
#include "competition/championship/championship_game.h"
#include "core/util/time_helper.h"
#include "engine/game_object.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "games/domino/domino_handle.h"
#include "games/domino/game_base.h"
#include "games/domino/table_window_fixture.h"
#include "hall/handle_manager.h"
#include "loopback/game_servers_championship.h"
#include "net/protocol/championship_domino_game.pb.h"
#include "net/protocol/championship_game.pb.h"
#include "support/drawn_text.h"
#include "support/screenshot.h"
#include "ui/framework/ui_manager.h"

namespace dominotest {
namespace {

namespace CG = KorvelDomino::ChampionshipGame;
namespace CD = KorvelDomino::ChampionshipDominoGame;
using Game::Domino::ChampionshipGameExtensions;
using Trelm::UIFramwork::UIManager;

// Compares red, green and blue but not alpha, and the limit itself still passes: with the default
// slack, 230 matches 250 and 229 does not.
bool Near(engine::Color32 a, engine::Color32 b, int slack = 20) {
  return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}
// Reads a single pixel of a picture already taken, at the place the component has now. The layout
// must not move between the screenshot and this call, or the pixel belongs to something else.
engine::Color32 CentreOf(const engine::Texture2D& shot, const engine::Component* c) {
  const engine::RectInt r = testsupport::ScreenRectOf(c);
  return shot.GetPixel32(r.x + r.width / 2, r.y + r.height / 2);
}
// A colour of the templates (0..1 channels) as the screen shows it opaque.
engine::Color32 Colour(float r, float g, float b) {
  // The cast cuts off the fraction, so the added half rounds to the nearest step: 0.45 gives
  // 114.75, then 115.25, and ends as 115.
  return {static_cast<uint8_t>(r * 255 + 0.5f), static_cast<uint8_t>(g * 255 + 0.5f), static_cast<uint8_t>(b * 255 + 0.5f), 255};
}

// Each test starts at a running championship table in round 2, with rank 5 and score 450. The
// expected texts below depend on those numbers.
class ChampionshipScreenshotTest : public TableWindowTest {
 protected:
  // Texts, pictures and the item table are put in place before the base SetUp runs, and the start
  // message goes out before the table is entered. Keep this order when adding content.
  void SetUp() override {
    moreTexts = R"({"Key": "cg_round", "value": "Round {0}"}, {"Key": "cg_settle_playAgain", "value": "Again"},
      {"Key": "cg_end_title", "value": "The end"}, {"Key": "cg_end_content", "value": "Over"},
      {"Key": "cg_end_rank", "value": "Ranking"}, {"Key": "cg_end_exit", "value": "Leave"})";
    for (const char* f : {"Assets/GameData/GameHall/Texture/Items/_Items.spriteatlas",
                          "Assets/GameData/GameHall/Texture/Items/1001.png"})
      CopyContent(f);
    // The reward test gives out this id, and its source has the same name as the picture copied
    // above. Without the entry the icon check at the end of that test has no picture to find.
    content.Write(ConfigConter::kItemsPath, R"({"1001": {"id": 1001, "englishName": "Gold frame", "source": "1001"}})");
    TableWindowTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the rest would go on with a table that was never built.
    if (HasFatalFailure()) return;
    ConfigConter::LoadAllConfig();
    Game::Domino::RegisterDominoHandle();
    Game::Hall::HandleManager::RegisterHandles();
    CG::ChampionshipGameStartPub start;
    start.set_championshipid("c1");
    start.set_currentgameindex(2);
    start.set_currentscore(450);
    start.set_currentrank(5);
    start.set_endtime(TimeHelper::GetServerTimeMs() + 3'600'000);
    // The display is loaded while the table is being built, from the start message held at that
    // moment. Pushed after EnterTable, the message would load no display and Item() would stay
    // null.
    Push(halltest::kGameMsg, Dic::ChampionshipGameStartPub, start);
    EnterTable(Dic::RoomChampionship);
  }
  // Null both when the table has no championship control and when the control has loaded no
  // display, so callers assert on it first.
  Game::Hall::ChampionshipGameItem* Item() const {
    auto* c = ChampionshipGameExtensions::CurrentCtrl();
    return c ? c->gameItem.Get() : nullptr;
  }
};

TEST_F(ChampionshipScreenshotTest, TheTableWithItsDisplayAndTheBanner) {
  Game::Hall::ChampionshipGameItem* item = Item();
  ASSERT_NE(item, nullptr);
  // The entrance starts half a second after the display loads, and the banner fades again after
  // about three seconds. At 1.5 s it stands at full alpha, so a much shorter or longer run would
  // picture it half faded or gone.
  Run(1.5f);
  ASSERT_FLOAT_EQ(item->roundInfo->alpha, 1.0f);
  engine::Canvas::ForceUpdateCanvases();
  auto shot = testsupport::Screenshot("championship_table");
  ASSERT_NE(shot, nullptr);
  // The bar and the banner in their colours (95% over the table).
  const engine::RectInt barRect = testsupport::ScreenRectOf(item->leftTopBar->GetComponent<engine::Image>());
  // (Its lower part lies under the banner.)
  const engine::Color32 bar = shot->GetPixel32(barRect.x + 6, barRect.y + barRect.height - 6);
  // At 95% opacity the table behind can shift a channel by at most 5% of 255, about 13 steps, so
  // the slack is wider than the default.
  EXPECT_TRUE(Near(bar, Colour(0.30f, 0.12f, 0.45f), 30)) << bar.r << "," << bar.g << "," << bar.b;
  const engine::RectInt banner = testsupport::ScreenRectOf(item->roundInfo->GetComponent<engine::Image>());
  const engine::Color32 inBanner = shot->GetPixel32(banner.x + 4, banner.y + banner.height / 2);
  EXPECT_TRUE(Near(inBanner, Colour(0.45f, 0.16f, 0.60f), 30)) << inBanner.r << "," << inBanner.g << "," << inBanner.b;
  EXPECT_TRUE(testsupport::DrawsText(item->rankTxt.Get(), "5", testsupport::Ink::LighterThan(200)));
  EXPECT_TRUE(testsupport::DrawsText(item->scoreTxt.Get(), "450", testsupport::Ink::LighterThan(200)));
  // The label holds the round without the space that the cg_round text has before its placeholder,
  // so the expected string has none either.
  EXPECT_TRUE(testsupport::DrawsText(item->roundTxt.Get(), "Round2", testsupport::Ink::LighterThan(150)));
}

// The own player loses here and 2002 wins, which decides the skin. The award then opens while the
// result window is still up, so each picture is checked before the next window appears.
TEST_F(ChampionshipScreenshotTest, TheResultWithFiveRowsAndTheAward) {
  CD::ChampionshipSettlementPanelPub pub;
  pub.set_command(D::ChampionshipSettlementPanelPub);
  pub.set_championshipid("c1");
  pub.set_winneridx(2002);
  pub.set_panelclosetime(TimeHelper::GetServerTimeMs() + 15'000);
  const char* names[] = {"Me", "Bima", "Citra", "Dewi", "Eka"};
  const int32_t ids[] = {kUserId, 2002, 2003, 2004, 2005};
  for (int i = 0; i < 5; ++i) {
    auto* r = pub.add_settlementplayerinfo();
    r->set_idx(ids[i]);
    r->set_nickname(names[i]);
    // The scores add up to zero: 2400 for the winner against four losses of 600.
    r->set_winscore(i == 1 ? 2400 : -600);
    // The rows are sorted with the own one first, then by score and wins, so equal losers appear
    // in reverse of this loop: Me, Bima, Eka, Dewi, Citra.
    r->set_winepochcount(i);
  }
  PushDomino(D::ChampionshipSettlementPanelPub, pub);
  auto* result = UIManager::Instance().GetWindw<Game::Hall::ChampionshipResultWindow>();
  ASSERT_NE(result, nullptr);
  Run(1.0f);
  engine::Canvas::ForceUpdateCanvases();
  auto shot = testsupport::Screenshot("championship_result");
  ASSERT_NE(shot, nullptr);
  auto* d = result->dataComponent();
  // The loser's skin band, the rows on their plates, the winner's score in the win colour.
  const engine::RectInt skin = testsupport::ScreenRectOf(d->LoseSkinObj->GetComponent<engine::Image>());
  EXPECT_TRUE(Near(shot->GetPixel32(skin.x + 6, skin.y + 6), Colour(0.25f, 0.35f, 0.55f)));
  // The panel closes 15 s after the push and one second has run, which leaves 14.
  EXPECT_TRUE(testsupport::DrawsText(d->CloseTextPro.Get(), "Again (14)", testsupport::Ink::LighterThan(200), 2));
  // Four rows fit the list and the fifth has to be scrolled to, so only the first four are looked
  // at.
  for (int i = 0; i < 4; ++i) {
    engine::LoopListViewItem2* item = d->LoopLoopListView2->GetShownItemByItemIndex(i);
    ASSERT_NE(item, nullptr) << i;
    const engine::RectInt r = testsupport::ScreenRectOf(item->gameObject()->GetComponent<engine::Image>());
    // Screen y grows upwards, so this point lies just above the plate's lower edge, right of its
    // middle.
    const engine::Color32 plate = shot->GetPixel32(r.x + r.width / 2 + 40, r.y + 4);
    // The own row has its own background.
    EXPECT_TRUE(Near(plate, i == 0 ? Colour(0.55f, 0.40f, 0.10f) : Colour(0.28f, 0.18f, 0.38f))) << i;
    auto* row = item->gameObject()->GetComponent<Game::Hall::ChampionshipDominoSettleItem>();
    if (i > 0) EXPECT_TRUE(testsupport::DrawsText(row->Num.Get(), row->Num->text(), testsupport::Ink::LighterThan(90), 2)) << i;
    // The expected name comes from the row itself, so this proves that the name is drawn, not that
    // the rows are in the right order.
    EXPECT_TRUE(testsupport::DrawsText(row->Name.Get(), row->nickName, testsupport::Ink::LighterThan(200), 2)) << i;
  }

  // The award with six rewards at the strip's design width.
  nlohmann::json rewards = nlohmann::json::array();
  for (int i = 0; i < 6; ++i) rewards.push_back({{"id", 1001}, {"count", 100 * (i + 1)}});
  // The scripted answer has to be set before ShowRankReward sends its request below.
  script->championship().SetData(loopback::ChampionshipServer::kRankRewardPath,
                                 {{"rank", "2"}, {"categoryId", 1}, {"rewards", rewards}});
  auto* award = UIManager::Instance().PopUpWindow<Game::Hall::ChampGameAwardWindow>();
  ASSERT_NE(award, nullptr);
  award->ShowRankReward("c1");
  ASSERT_TRUE(Answered(Game::Hall::ChampionshipGameMsgMgr::kRankRewardPath, 1));
  Run(1.0f);
  engine::Canvas::ForceUpdateCanvases();
  auto awardShot = testsupport::Screenshot("championship_award");
  ASSERT_NE(awardShot, nullptr);
  auto* a = award->dataComponent();
  const engine::RectInt top = testsupport::ScreenRectOf(a->TopObj->GetComponent<engine::Image>());
  EXPECT_TRUE(Near(awardShot->GetPixel32(top.x + 4, top.y + 4), Colour(0.96f, 0.78f, 0.18f)));
  EXPECT_TRUE(testsupport::DrawsText(a->RankTextPro.Get(), "2", testsupport::Ink::LighterThan(200)));
  int plates = 0;
  for (int i = 0; i < 6; ++i) {
    engine::LoopListViewItem2* item = a->RewardLoopListView2->GetShownItemByItemIndex(i);
    // The list returns null for an item it is not showing, which is no failure here.
    if (!item) continue;
    const engine::RectInt r = testsupport::ScreenRectOf(item->gameObject()->GetComponent<engine::Image>());
    // A plate may begin beyond the left or right screen edge, so the range is tested before the
    // pixel is read.
    if (r.x + 3 >= 0 && r.x + 3 < awardShot->width() &&
        Near(awardShot->GetPixel32(r.x + 3, r.y + 3), Colour(0.35f, 0.25f, 0.45f)))
      ++plates;
  }
  // One of the six plates may be missing or cut off at the edge without failing the test.
  EXPECT_GE(plates, 5) << "the strip shows its reward plates";
  // The first item's icon is the item table's picture, not the blank placeholder.
  auto* first = a->RewardLoopListView2->GetShownItemByItemIndex(0)->gameObject()->GetComponent<Game::Hall::ChampAwardGoodItem>();
  const engine::Color32 icon = CentreOf(*awardShot, first->img.Get());
  // This check wants a difference, so a smaller slack is the milder one: an icon pixel of 240 in
  // each channel passes with 10 but would count as white with 20.
  EXPECT_FALSE(Near(icon, {255, 255, 255, 255}, 10)) << icon.r << "," << icon.g << "," << icon.b;
}

TEST_F(ChampionshipScreenshotTest, TheChampionshipDialog) {
  // The strings are text keys, which SetUp maps to the words expected below: the ranking key
  // labels the sure button and the exit key the cancel button.
  UIManager::Instance().ShowUISelect(Trelm::UIFramwork::SelectType::NORMAL, "cg_end_content", nullptr, nullptr,
                                     "cg_end_rank", "cg_end_exit", true, "cg_end_title", engine::TextAnchor::MiddleCenter);
  auto* dialog = UIManager::Instance().GetWindw<Game::Hall::SelectChampWindow>();
  ASSERT_NE(dialog, nullptr);
  Run(1.0f);
  engine::Canvas::ForceUpdateCanvases();
  auto shot = testsupport::Screenshot("championship_dialog");
  ASSERT_NE(shot, nullptr);
  auto* d = dialog->dataComponent();
  EXPECT_TRUE(testsupport::DrawsText(d->TitleTextPro.Get(), "The end", testsupport::Ink::LighterThan(200)));
  EXPECT_TRUE(testsupport::DrawsText(d->SureTextPro.Get(), "Ranking", testsupport::Ink::LighterThan(200)));
  EXPECT_TRUE(testsupport::DrawsText(d->CancelTextPro.Get(), "Leave", testsupport::Ink::LighterThan(200)));
  const engine::RectInt sure = testsupport::ScreenRectOf(d->SureButton.Get());
  // Three pixels in from the corner keeps clear of the label, but it relies on the button's colour
  // filling its corners.
  EXPECT_TRUE(Near(shot->GetPixel32(sure.x + 3, sure.y + 3), Colour(0.20f, 0.62f, 0.28f)));
  const engine::RectInt cancel = testsupport::ScreenRectOf(d->CancelButton.Get());
  EXPECT_TRUE(Near(shot->GetPixel32(cancel.x + 3, cancel.y + 3), Colour(0.70f, 0.20f, 0.25f)));
}

}  // namespace
}  // namespace dominotest
