// The championship list window from its packed template: cells copied by the recycled list,
// their texts while the server clock runs, the category skins, the prize picture from loopback,
// the balances, the shortcuts, the cell count of a reused window, the tips carousel, and the
// window on screen.
#include <gtest/gtest.h>

#include <cmath>

#include "account/user_data_mgr.h"
#include "chat/quick/chat_skins.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "hall/rule_windows.h"
#include "shop/goods/shop_window.h"
#include "support/screenshot.h"
#include "support/solid_picture.h"
#include "competition/championship/champ_window_fixture.h"
#include "ui/text/text_skin.h"

namespace champtest {
namespace {

using Game::Hall::ChampCell;
using Game::Hall::ChampionshipWindow;
using Game::Hall::ChampTips;
using TipState = ChampTips::TipState;

class ChampListWindowTest : public ChampWindowTest {
 protected:
  // A one-colour PNG served at `path` on the loopback HTTPS service; its address.
  std::string ServePicture(const std::string& path, int w, int h, engine::Color32 colour) {
    const std::string png = testsupport::SolidPng(w, h, colour);
    peer->service.OnHttp(path, [png](const loopback::HttpRequestRecord&) {
      loopback::HttpReply r;
      r.contentType = "image/png";
      r.body = png;
      return r;
    });
    return peer->service.HttpsUrl(path);
  }
  ChampCell* CellOf(ChampionshipWindow* w, const std::string& id) {
    for (ChampCell* c : w->ShownCells())
      if (c->info() && c->info()->times.front().ID == id) return c;
    return nullptr;
  }
  // The tip (1-based) whose item lies centred in the carousel, 0 when none lies exactly there.
  int32_t ShownTip(ChampTips* tips) const {
    engine::LoopListView2* list = tips->list();
    engine::LoopListViewItem2* item = list->GetShownItemByItemIndex(list->CurSnapNearestItemIndex());
    if (!item) return 0;
    if (std::fabs(list->GetItemCornerPosInViewPort(item, engine::ItemCornerEnum::LeftTop).x) > 1.0f) return 0;
    auto* tip = item->gameObject()->GetComponent<ChampTips::ChampTip>();
    return tip ? tip->Index : 0;
  }
  void ListTips(std::vector<std::string> texts) {
    json tips = json::array();
    for (const auto& t : texts) tips.push_back(Tip(t));
    List(ListData(ThreeChamps(), json::array(), tips));
  }
};

// Each cell: title, short fee, state text and countdown while the window stays open, the "Reg"
// mark only while signed up and before the games, and the skin of its category.
TEST_F(ChampListWindowTest, CellsShowTheirChampionshipAndFollowTheClock) {
  ChampionshipWindow* w = OpenList();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->ShownCells().size(), 3u);
  struct Row {
    const char* id;
    const char* title;
    const char* cost;
    const char* tip;
    const char* time;
    const char* plate;
    engine::Color titleColour;
  };
  const Row rows[] = {
      // A frame has passed since the clock read kNow: a minute short of the hour.
      {"c1", "Daily Cup", "5000", "Sign up now", "59m", "champ_cell_daily", engine::Color(1, 1, 1, 1)},
      {"w1", "Week Cup", "20", "Not started", "1h 59m", "champ_cell_week", engine::Color(1, 0.9f, 1, 1)},
      {"r1", "Phone Cup", "1.5M", "Ends in", "59m", "champ_cell_real", engine::Color(0.25f, 0.15f, 0.0f, 1)},
  };
  for (const Row& r : rows) {
    ChampCell* c = CellOf(w, r.id);
    ASSERT_NE(c, nullptr) << r.id;
    EXPECT_EQ(TextOf(c->title()), r.title) << r.id;
    EXPECT_FALSE(c->title()->supportRichText()) << r.id;
    EXPECT_EQ(TextOf(c->cost()), r.cost) << r.id;
    EXPECT_EQ(TextOf(c->tip()), r.tip) << r.id;
    EXPECT_EQ(TextOf(c->time()), r.time) << r.id;
    EXPECT_FALSE(Active(c->reg())) << r.id;
    ASSERT_EQ(c->imgSkins().size(), 1u) << r.id;
    const auto& sprite = c->imgSkins()[0]->image()->sprite();
    ASSERT_NE(sprite, nullptr) << r.id;
    EXPECT_NE(sprite->name().find(r.plate), std::string::npos) << r.id << " " << sprite->name();
    ASSERT_EQ(c->textSkins().size(), 1u) << r.id;
    EXPECT_EQ(c->title()->color(), r.titleColour) << r.id;
  }

  // Signed up for "c1": the mark shows on the next frame.
  data()->applyIds = {"c1"};
  Info("c1")->CulApply();
  Frame();
  EXPECT_TRUE(Active(CellOf(w, "c1")->reg()));
  // Half an hour on the server clock: the countdowns move while the window stays open.
  TimeHelper::SetServerTime(kNow + 30 * kMinute);
  Frame();
  EXPECT_EQ(TextOf(CellOf(w, "c1")->time()), "29m");
  EXPECT_EQ(TextOf(CellOf(w, "w1")->time()), "1h 29m");
  // "c1" begins: the mark goes, the text turns to the running state; "w1" opens for sign-up.
  TimeHelper::SetServerTime(kNow + kHour + 1000);
  Frame();
  EXPECT_FALSE(Active(CellOf(w, "c1")->reg()));
  EXPECT_EQ(TextOf(CellOf(w, "c1")->tip()), "Ends in");
  EXPECT_EQ(TextOf(CellOf(w, "c1")->time()), "1h 59m");
  EXPECT_EQ(TextOf(CellOf(w, "w1")->tip()), "Sign up now");
}

// The prize picture comes from its loopback address at its native size; one that does not load
// leaves "Gift" empty.
TEST_F(ChampListWindowTest, PrizePictureAtItsNativeSize) {
  const std::string good = ServePicture("/prize/phone.png", 48, 30, engine::Color32(20, 200, 90, 255));
  const std::string bad = peer->service.HttpsUrl("/prize/missing.png");
  List(ListData(json::array({Champ(3, "Phone Cup", json::array({Window("p1", kNow, kNow + kHour, kNow + 2 * kHour)}),
                                   Fee(1, 100), nullptr, good),
                             Champ(1, "Broken", json::array({Window("p2", kNow, kNow + kHour, kNow + 2 * kHour)}),
                                   Fee(1, 100), nullptr, bad)})));
  ChampionshipWindow* w = OpenList();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Until([&] { return CellOf(w, "p1") && CellOf(w, "p1")->gift()->texture(); }));
  engine::RawImage* gift = CellOf(w, "p1")->gift();
  EXPECT_EQ(gift->texture()->width(), 48);
  EXPECT_EQ(gift->rectTransform()->sizeDelta.x, 48.0f);
  EXPECT_EQ(gift->rectTransform()->sizeDelta.y, 30.0f);
  EXPECT_EQ(gift->texture()->GetPixels32().front(), engine::Color32(20, 200, 90, 255));
  ASSERT_TRUE(Until([&] {
    for (const auto& r : peer->service.HttpRequests())
      if (r.path == "/prize/missing.png") return true;
    return false;
  }));
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(CellOf(w, "p2")->gift()->texture(), nullptr);
}

// A window first opened before the list answer is reused: it shows the list that came later,
// while shown and on the next show.
TEST_F(ChampListWindowTest, AReusedWindowShowsTheListThatCameLater) {
  List(ListData(json::array()));
  ChampionshipWindow* w = OpenList();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ShownCells().size(), 0u);
  List(ListData(ThreeChamps()));
  Frame();
  EXPECT_EQ(w->ShownCells().size(), 3u);
  w->Hide();
  Frame();
  List(ListData(json::array({Champ(1, "Only", json::array({Window("o1", kNow, kNow + kHour, kNow + 2 * kHour)}))})));
  ASSERT_EQ(OpenList(), w);
  ASSERT_EQ(w->ShownCells().size(), 1u);
  EXPECT_EQ(TextOf(w->ShownCells()[0]->title()), "Only");
}

// Balances on the currency event; the two shop shortcuts; gift and rule buttons.
TEST_F(ChampListWindowTest, BalancesAndShortcuts) {
  ChampionshipWindow* w = OpenList();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  user()->SetGold(1234567);
  user()->SetDiamond(88);
  UIEventControl::Dispatch(UIEventEnum::RefershFlushCurrency);
  EXPECT_EQ(TextOf(d->GoldText.Get()), "1.2M");
  EXPECT_EQ(TextOf(d->DiamondText.Get()), "88");

  Click(d->DiamondAddButton.Get());
  auto* shop = Shown<Game::Shop::ShopWindow>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->curGoodsType, Game::Shop::GoodsType::Jewel);
  // The shop reports its entry point: tab 2 from entry 14.
  auto entry = [&] {
    const json r = Report(Game::Shop::ShopWindow::kClick10161);
    return r.is_object() && r.contains("ext") ? r["ext"] : json();
  };
  ASSERT_TRUE(Until([&] { return entry() == json{{"tabType", "2"}, {"enterType", "14"}}; })) << entry().dump();
  shop->Hide();
  Frame();
  OpenList();
  Click(d->GoldAddButton.Get());
  shop = Shown<Game::Shop::ShopWindow>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->curGoodsType, Game::Shop::GoodsType::Coin);
  ASSERT_TRUE(Until([&] { return entry() == json{{"tabType", "1"}, {"enterType", "14"}}; })) << entry().dump();
  shop->Hide();
  Frame();
  OpenList();
  Click(d->GiftButton.Get());
  EXPECT_NE(Shown<Game::Hall::ChampExchangeWindow>(), nullptr);
}

TEST_F(ChampListWindowTest, ThreeTipsTurnEveryTenSecondsAndDragBothWays) {
  ChampionshipWindow* w = OpenList();
  ASSERT_NE(w, nullptr);
  ChampTips* tips = w->tips();
  ASSERT_NE(tips, nullptr);
  EXPECT_TRUE(tips->list()->scrollRect()->enabled());
  ASSERT_TRUE(Until([&] { return tips->state == TipState::Stay && ShownTip(tips) == 1; }, std::chrono::seconds(2)));
  engine::LoopListViewItem2* before = tips->list()->GetShownItemByItemIndex(-1);
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->gameObject()->GetComponent<ChampTips::ChampTip>()->Index, 3);
  EXPECT_EQ(TextOf(before->gameObject()->GetComponent<ChampTips::ChampTip>()->text()), "Tip three");

  const std::vector<int32_t> expected = {2, 3, 1};
  for (size_t step = 0; step < expected.size(); ++step) {
    const int32_t shown = ShownTip(tips);
    float waited = 0;
    while (waited < 15.0f && !(ShownTip(tips) == expected[step] && tips->state == TipState::Stay)) {
      Run(0.25f, 0.25f);
      waited += 0.25f;
      if (waited < 9.75f) {
        ASSERT_EQ(ShownTip(tips), shown) << "step " << step << " moved after " << waited << " s";
      }
    }
    EXPECT_EQ(ShownTip(tips), expected[step]) << "step " << step;
    EXPECT_GE(waited, 10.0f) << "step " << step;
    EXPECT_LE(waited, 11.0f) << "step " << step;
  }

  // Back on tip 1 (after 3): a drag to the right shows tip 3.
  ASSERT_EQ(ShownTip(tips), 1);
  engine::Canvas::ForceUpdateCanvases();
  const engine::RectInt r = testsupport::ScreenRectOf(tips->list());
  const engine::Vector2 from(r.x + r.width * 0.2f, r.y + r.height / 2.0f);
  es->InjectDrag(from, engine::Vector2(r.x + r.width * 0.8f, from.y), 8);
  ASSERT_TRUE(Until([&] { return ShownTip(tips) == 3 && tips->state == TipState::Stay; }, std::chrono::seconds(3)));
}

TEST_F(ChampListWindowTest, OneTipStaysAndNoTipShowsNothing) {
  ListTips({"Alone"});
  ChampionshipWindow* w = OpenList();
  ASSERT_NE(w, nullptr);
  ChampTips* tips = w->tips();
  Run(0.5f);
  EXPECT_EQ(ShownTip(tips), 1);
  EXPECT_FALSE(tips->list()->scrollRect()->enabled());
  const float x = tips->list()->ContainerTrans()->anchoredPosition.x;
  engine::Canvas::ForceUpdateCanvases();
  const engine::RectInt r = testsupport::ScreenRectOf(tips->list());
  const engine::Vector2 from(r.x + r.width * 0.8f, r.y + r.height / 2.0f);
  es->InjectDrag(from, engine::Vector2(r.x + r.width * 0.2f, from.y), 8);
  Run(25.0f, 0.25f);
  EXPECT_EQ(tips->list()->ContainerTrans()->anchoredPosition.x, x);
  EXPECT_EQ(ShownTip(tips), 1);

  w->Hide();
  Frame();
  ListTips({});
  w = OpenList();
  Run(1.0f);
  EXPECT_EQ(tips->state, TipState::Null);
  EXPECT_EQ(tips->list()->ShownItemCount(), 0);
  // With no tips the provider gives no item for any index.
  EXPECT_EQ(ChampTips::TipNumber(5, 0), 0);
}

TEST(ChampTipNumberTest, AnyIndexMapsOntoTheTips) {
  struct Case {
    int32_t index, count, tip;
  };
  const Case cases[] = {{0, 3, 1}, {2, 3, 3}, {3, 3, 1}, {7, 3, 2}, {-1, 3, 3}, {-3, 3, 1}, {-4, 3, 3}, {0, 1, 1}, {-5, 1, 1}};
  for (const Case& c : cases) EXPECT_EQ(ChampTips::TipNumber(c.index, c.count), c.tip) << c.index;
}

// On screen: three cells in their three plates and the carousel's first tip.
TEST_F(ChampListWindowTest, ScreenshotShowsThreeSkinsAndTheCarousel) {
  ChampionshipWindow* w = OpenList();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Until([&] { return w->tips()->state == TipState::Stay; }, std::chrono::seconds(2)));
  Run(0.5f);
  auto shot = testsupport::Screenshot("championship_list");
  ASSERT_NE(shot, nullptr);
  const auto pixels = shot->GetPixels32();
  const int width = shot->width();
  auto near = [](engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
  };
  const engine::Color32 plates[] = {engine::Color32(40, 110, 210, 255), engine::Color32(130, 60, 190, 255),
                                    engine::Color32(215, 160, 30, 255)};
  for (const char* id : {"c1", "w1", "r1"}) {
    ChampCell* c = CellOf(w, id);
    ASSERT_NE(c, nullptr);
    const engine::RectInt r = testsupport::ScreenRectOf(c);
    const int skin = c->info()->id - 1;
    // A point in the plate clear of the texts and the prize.
    const engine::Color32 px =
        pixels[static_cast<size_t>((r.y + r.height / 2 + 20) * width + r.x + r.width * 85 / 100)];
    EXPECT_TRUE(near(px, plates[skin])) << id << " " << int(px.r) << "," << int(px.g) << "," << int(px.b);
    EXPECT_TRUE(testsupport::ShowsText(*shot, testsupport::ScreenRectOf(c->title()), c->info()->Title(), 22,
                                       skin == 2 ? testsupport::Ink::DarkerThan(90) : testsupport::Ink::LighterThan(200)))
        << id;
  }
  engine::LoopListViewItem2* first = w->tips()->list()->GetShownItemByItemIndex(0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(testsupport::ShowsText(*shot, testsupport::ScreenRectOf(first), "Tip one", 20,
                                     testsupport::Ink::LighterThan(200)));
}

}  // namespace
}  // namespace champtest
