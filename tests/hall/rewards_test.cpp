// Reward lists and pop-ups on a signed-in hall world: the items-received window (rows of six,
// icons from the item atlas or an item skin, counts and days, its buttons by injected clicks,
// the skin-list hook and the currency refresh on the wire, skins given back on hide), the reward
// toast on the fake clock, and the championship reward strip; windows rendered and read by
// pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "account/account_context.h"
#include "assets/assets_manager.h"
#include "assets/crc32.h"
#include "assets/object_manager.h"
#include "core/localization.h"
#include "core/util/vant_helper.h"
#include "engine/resources/template.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "hall/hall_fixture.h"
#include "hall/hall_hooks.h"
#include "hall/items_get_window.h"
#include "hall/rewards_comp.h"
#include "hall/toast_reward.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "support/drawn_text.h"
#include "support/packed_content.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_pro.h"

namespace halltest {
namespace {

using namespace Game::Hall;
using testsupport::DrawsText;
using testsupport::Ink;
using testsupport::ScreenRectOf;
using Trelm::UIFramwork::UIManager;

constexpr std::int32_t kFlushCurrency = KorvelDomino::Dictionary::FlushCurrency;
// Goods the item table does not have and for which the skin system has no skin either.
constexpr std::int32_t kNoSkinId = 4040;
const engine::Color32 kCoin(255, 200, 0, 255);
// The bytes of the magenta that FixtureSkin paints, Color(1, 0, 1, 1).
const engine::Color32 kSkin(255, 0, 255, 255);

// The item skin of the tests: a magenta square of the asked size, there at once. It records
// every load and every skin given back.
class FixtureSkin : public SkinComponentBase {
 public:
  // Does nothing and never calls back; the windows tested here ask for icons only.
  void LoadSkinObject(int32_t, Callback) override {}
  // Calls back before returning, so a test can look at the skin right after ShowItems. The id is
  // recorded before the outcome is known, so refused loads count in the list too.
  void LoadSkinIcon(int32_t skinId, Callback callback, float width, float height) override {
    id = skinId;
    loads.push_back(skinId);
    if (skinId == kNoSkinId) {
      // The base version is called on purpose: the own Release would record a skin as given back
      // that was never handed out.
      SkinComponentBase::Release();
      callback(nullptr);
      return;
    }
    gameObject()->rectTransform()->SetSizeDelta({width, height});
    // An object that loads a second time keeps its image instead of getting another one.
    auto* image = GetComponent<engine::Image>();
    if (!image) image = gameObject()->AddComponent<engine::Image>();
    image->SetColor(engine::Color(1, 0, 1, 1));
    // The square must not take the pointer, or it could swallow injected clicks meant for what
    // lies under it.
    image->raycastTarget = false;
    callback(this);
  }
  void Release() override {
    released.push_back(id);
    SkinComponentBase::Release();
  }
  int32_t id = 0;
  // Shared by all instances, because the windows create the skins themselves. SetUp empties both
  // lists, or one test would see the loads of another.
  static inline std::vector<int32_t> loads, released;
};

Items MakeItems(const std::vector<std::shared_ptr<Item>>& list, ItemGetType type = ItemGetType::Normal) {
  Items items = Items::Create();
  items.AddRange(list, false);
  items.getType = type;
  return items;
}
// Every entry has goods id 1 and only the counts differ (100, 101, ...). Seven coins therefore
// give seven cells only as long as equal goods are not merged.
Items Coins(int n) {
  std::vector<std::shared_ptr<Item>> list;
  for (int i = 0; i < n; ++i) list.push_back(std::make_shared<Item>(1, 100 + i));
  return MakeItems(list);
}

// Compares each colour channel on its own and ignores alpha. With the default slack a channel of
// 200 matches 212 but not 213.
bool Near(engine::Color32 a, engine::Color32 b, int slack = 12) {
  return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}

// Brings the reward prefabs, a few atlas images and the fixture skin into a signed-in hall, and
// records the sounds and hook calls that the windows make.
class RewardsTest : public SignedInHallTest {
 protected:
  // Texts, prefabs and the skin template are written before the base SetUp, which starts the hall
  // on this content. The hooks follow after it.
  void SetUp() override {
    moreTexts = R"({"Key": "PassNDays", "value": "Days"}, {"Key": "GotTitle", "value": "Well played"},
      {"Key": "GoWear", "value": "Wear it"})";
    CopyContent("Assets/GameData/GameHall/Prefabs/Window/ItemsGetWindow.prefab");
    for (const char* f : {"ToastReward", "RewardsComp"})
      CopyContent(std::string("Assets/GameData/GameHall/Prefabs/DynamicItem/") + f + ".prefab");
    CopyContent("Assets/GameData/GameHall/Data/TxtData/Items.json");
    for (const char* f : {"_Items.spriteatlas", "coin.png", "coin.png.meta", "diamond.png"})
      CopyContent(std::string("Assets/GameData/GameHall/Texture/Items/") + f);
    // Takes the place of the game's skin template, so each item skin the windows create carries a
    // FixtureSkin.
    content.Write(std::string(AssetsManager::kSkinTemplatePath) + ".prefab",
                  R"({"name": "Skin", "components": [{"type": "RectTransform"}, {"type": "FixtureSkin"}]})");
    // The registry outlives a single test, so the type is registered only if an earlier SetUp in
    // this process has not done it yet.
    engine::ComponentRegistry::RegisterIfAbsent("FixtureSkin", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
      return [](engine::GameObject& go) { go.AddComponent<FixtureSkin>(); };
    });
    FixtureSkin::loads.clear();
    FixtureSkin::released.clear();
    SignedInHallTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function. Without this check the lines
    // below would run on a hall that did not come up.
    if (HasFatalFailure()) return;
    // The hook is global, so the previous one is kept for TearDown.
    savedSound_ = Trelm::UIFramwork::UIHooks::playSound;
    Trelm::UIFramwork::UIHooks::playSound = [this](const std::string& path, int32_t, float) { sounds.push_back(path); };
    HallHooks::refershSkinList = [this] { calls.push_back("refershSkinList"); };
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  void TearDown() override {
    // Put back first: the recording hook holds a pointer to this fixture and must not be called
    // once the fixture is gone.
    Trelm::UIFramwork::UIHooks::playSound = savedSound_;
    HallTest::TearDown();
  }

  ItemsGetWindow* Open() { return UIManager::Instance().PopUpWindow<ItemsGetWindow>(); }
  engine::LoopListView2* List(ItemsGetWindow* w) { return w->dataComponent()->ItemLoopList.Get(); }
  // The rows the list shows at the moment, from its first shown one. After scrolling, position 0
  // need not be row 0.
  std::vector<ItemsGetRow*> Rows(ItemsGetWindow* w) {
    std::vector<ItemsGetRow*> rows;
    engine::LoopListView2* list = List(w);
    for (int i = 0; i < list->ShownItemCount(); ++i)
      rows.push_back(list->GetShownItemByIndex(i)->gameObject()->GetComponent<ItemsGetRow>());
    return rows;
  }
  // A row keeps cells it does not need and switches them off, so its goods are counted by their
  // active state; empty handles are skipped.
  static std::vector<ItemsGetGood*> ActiveGoods(ItemsGetRow* row) {
    std::vector<ItemsGetGood*> out;
    for (const auto& g : row->goods())
      if (g && g->gameObject()->activeSelf()) out.push_back(g.Get());
    return out;
  }
  // Clicks through the event system at the centre of the component's screen rectangle, so the
  // button has to be where it is drawn and able to receive the pointer, unlike a direct
  // onClick.Invoke.
  void Click(engine::Component* c) {
    const engine::RectInt r = ScreenRectOf(c);
    es->InjectClick(engine::Vector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f));
  }
  size_t CurrencyFrames() const { return FramesOf(kHallMsg, kFlushCurrency); }
  // Accepts more than n, so a further refresh that slips in during the wait does not make it time
  // out.
  bool CurrencyFramesReach(size_t n) {
    return Until([&] { return CurrencyFrames() >= n; });
  }
  // The rendered screen, also written to ui_screenshots/<name>.png.
  std::shared_ptr<engine::Texture2D> Shot(const std::string& name) {
    // The picture is read back from the file just written, so the pixel checks and the saved file
    // cannot differ. A failed capture gives null, which the callers assert on.
    std::filesystem::create_directories("ui_screenshots");
    const std::string file = "ui_screenshots/" + name + ".png";
    if (!engine::ScreenCapture::CaptureScreenshot(file)) return nullptr;
    return engine::Texture2D::Decode("shot", testsupport::ReadFileBytes(file));
  }
  static engine::Color32 CentreOf(const std::shared_ptr<engine::Texture2D>& png, const engine::Component* c) {
    const engine::RectInt r = ScreenRectOf(c);
    return png->GetPixel32(r.x + r.width / 2, r.y + r.height / 2);
  }

  engine::EventSystem* es = nullptr;
  std::vector<std::string> sounds;

 private:
  std::function<void(const std::string&, int32_t, float)> savedSound_;
};

// ---- the items-received window ----

TEST_F(RewardsTest, RowsOfSixOneDoubleHeightCentredRowAndScrollingPastTwoRows) {
  ItemsGetWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // perRow holds the expected goods of each row from the top. Scrolling is on only from three
  // rows, so 7 goods in two rows stay fixed and 13 in three rows move.
  struct Case {
    int items;
    int rows;
    std::vector<size_t> perRow;
    bool scrolls;
  };
  // The row height of a list with several rows. A single row takes twice that, 440, and so fills
  // the place of two.
  const float saved = 220.0f;
  // The same window runs through all cases, and single and multiple rows alternate. A double
  // height or a centred alignment left over from the case before would show here.
  for (const Case& c : {Case{6, 1, {6}, false}, Case{7, 2, {6, 1}, false}, Case{3, 1, {3}, false},
                        Case{13, 3, {6, 6, 1}, true}, Case{0, 0, {}, false}}) {
    SCOPED_TRACE(c.items);
    w->ShowItems(Coins(c.items));
    Frame();
    EXPECT_EQ(w->rowCount(), c.rows);
    EXPECT_EQ(List(w)->ItemTotalCount(), c.rows);
    EXPECT_EQ(List(w)->scrollRect()->vertical, c.scrolls);
    auto rows = Rows(w);
    // Fatal, because the loop indexes perRow by the number of rows found.
    ASSERT_EQ(rows.size(), c.perRow.size());
    for (size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(ActiveGoods(rows[r]).size(), c.perRow[r]) << "row " << r;
      const float height = rows[r]->gameObject()->rectTransform()->rect().height;
      EXPECT_FLOAT_EQ(height, c.rows == 1 ? 2 * saved : saved);
      EXPECT_EQ(rows[r]->grid()->childAlignment(),
                c.rows == 1 ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
    }
  }
  // Three goods in one row stand centred in the list.
  w->ShowItems(Coins(3));
  Frame();
  auto goods = ActiveGoods(Rows(w)[0]);
  ASSERT_EQ(goods.size(), 3u);
  const engine::RectInt list = ScreenRectOf(List(w)), first = ScreenRectOf(goods[0]), last = ScreenRectOf(goods[2]);
  // The midpoint between the left edge of the first cell and the right edge of the last must meet
  // the middle of the list, give or take two pixels for rounding.
  EXPECT_NEAR((first.x + last.x + last.width) / 2.0, list.x + list.width / 2.0, 2.0);
  EXPECT_NEAR((first.y + first.height / 2.0), list.y + list.height / 2.0, 2.0);
}

TEST_F(RewardsTest, ABindingRewardOfTheAccountScreensPopsUpTheItemsWindow) {
  // Makes sure no window is open yet, so the one found later can only come from the hook call.
  ASSERT_EQ(UIManager::Instance().GetWindw<ItemsGetWindow>(), nullptr);
  // What the security screens call with an accepted binding's award (goods id, count).
  account::AccountContext::showRewardItem(2, 3000);
  Frame();
  auto* w = UIManager::Instance().GetWindw<ItemsGetWindow>();
  ASSERT_NE(w, nullptr);
  // Exactly one entry with the id and count passed in: 2 and 3000.
  ASSERT_EQ(w->items().Count(), 1u);
  EXPECT_EQ(w->items()[0]->id, 2);
  EXPECT_EQ(w->items()[0]->num, 3000);
  EXPECT_EQ(ActiveGoods(Rows(w)[0]).size(), 1u);
}

TEST_F(RewardsTest, TheWindowOnScreenWithAtlasIconsSkinsCountsAndDays) {
  ItemsGetWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // Six goods, so one full row. Ids 1 and 2 have table rows. 2001 with 3 days shows its days; 1999
  // lies just below the decoration ids and shows its count 7 despite the 3 days; 2002 has days -1
  // and shows its count 4.
  w->ShowItems(MakeItems({std::make_shared<Item>(1, 1500), std::make_shared<Item>(2, 30), std::make_shared<Item>(3001, 1),
                          std::make_shared<LimitItem>(2001, 1, 3), std::make_shared<LimitItem>(1999, 7, 3),
                          std::make_shared<LimitItem>(2002, 4, -1)}),
               nullptr, "GotTitle", "GoWear", nullptr, true);
  Run(0.6f);
  auto png = Shot("items_get_window");
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->width(), 960);
  auto goods = ActiveGoods(Rows(w)[0]);
  ASSERT_EQ(goods.size(), 6u);

  // Table goods: the atlas sprite named by the row's source; the coin is drawn in its colour.
  ASSERT_NE(goods[0]->icon->sprite(), nullptr);
  EXPECT_EQ(goods[0]->icon->sprite()->name(), "coin");
  EXPECT_EQ(goods[1]->icon->sprite()->name(), "diamond");
  EXPECT_TRUE(Near(CentreOf(png, goods[0]->icon.Get()), kCoin)) << "coin icon";
  // Icon and skin exclude each other: a cell with an atlas icon keeps its skin root off, and the
  // loop below checks the reverse.
  EXPECT_FALSE(goods[0]->skinRoot->gameObject()->activeSelf());
  // Goods without a table row: the item skin at 100 x 100 (50 pixels on this screen), icon hidden.
  for (size_t i : {size_t{2}, size_t{3}, size_t{4}, size_t{5}}) {
    SCOPED_TRACE(i);
    ASSERT_NE(goods[i]->skin.Get(), nullptr);
    EXPECT_FALSE(goods[i]->icon->gameObject()->activeSelf());
    EXPECT_TRUE(goods[i]->skinRoot->gameObject()->activeSelf());
    const engine::RectInt r = ScreenRectOf(goods[i]->skin.Get());
    EXPECT_NEAR(r.width, 50, 1);
    EXPECT_NEAR(r.height, 50, 1);
    EXPECT_TRUE(Near(CentreOf(png, goods[i]->skin.Get()), kSkin));
  }
  // The ids stand in the order of the goods, once each. The two goods with table rows are absent,
  // so no skin was asked for them.
  EXPECT_EQ(FixtureSkin::loads, (std::vector<int32_t>{3001, 2001, 1999, 2002}));
  // Counts: money form; days only for a time-limited decoration (id 2000 on, days 0 or more).
  const Ink white = Ink::LighterThan(200);
  EXPECT_TRUE(DrawsText(goods[0]->numText.Get(), VantHelper::OptimizeMoney(1500), white));
  // The number comes from the LimitItem and the word from the PassNDays text that SetUp added.
  EXPECT_TRUE(DrawsText(goods[3]->numText.Get(), "3 Days", white));
  EXPECT_TRUE(DrawsText(goods[4]->numText.Get(), "7", white));
  EXPECT_TRUE(DrawsText(goods[5]->numText.Get(), "4", white));
  for (auto* g : goods) EXPECT_FALSE(g->tag->gameObject()->activeSelf());
  auto* d = w->dataComponent();
  EXPECT_TRUE(DrawsText(d->TitleText.Get(), "Well played", white));
  EXPECT_TRUE(DrawsText(d->OntherText.Get(), "Wear it", white));
  EXPECT_TRUE(d->huodeTrans->gameObject()->activeInHierarchy());
  EXPECT_TRUE(d->NormalTrans->gameObject()->activeInHierarchy());
}

TEST_F(RewardsTest, ButtonsTitleAndBannerFollowTheCallAndClicksRunTheActions) {
  ItemsGetWindow* w = Open();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  std::vector<std::string> order;
  // The confirm action notes whether the window is still visible when it runs, which fixes the
  // order: action first, hiding second.
  w->ShowItems(Coins(2), [&] { order.push_back(w->Visible ? "sure while shown" : "sure after hide"); }, "GotTitle",
               "GoWear", [&] { order.push_back("other"); }, true);
  Run(0.6f);
  EXPECT_TRUE(d->TitleText->gameObject()->activeSelf());
  EXPECT_EQ(d->TitleText->text(), "Well played");
  EXPECT_TRUE(d->OntherButton->gameObject()->activeSelf());
  // The second button runs its action and leaves the window open; only the confirm button closes
  // it.
  Click(d->OntherButton.Get());
  EXPECT_EQ(order, (std::vector<std::string>{"other"}));
  EXPECT_TRUE(w->Visible);
  Click(d->SureButton.Get());
  EXPECT_EQ(order, (std::vector<std::string>{"other", "sure while shown"}));
  EXPECT_FALSE(w->Visible);

  // No title, no second button, no confirm button; a bankruptcy grant has no normal backdrop.
  ASSERT_EQ(Open(), w);
  // Empty texts hide their elements instead of leaving blank ones, and the last argument switches
  // the confirm button off.
  w->ShowItems(MakeItems({std::make_shared<Item>(1, 5)}, ItemGetType::Bankrupt), nullptr, "", "", nullptr, false);
  EXPECT_FALSE(d->TitleText->gameObject()->activeSelf());
  EXPECT_FALSE(d->OntherButton->gameObject()->activeSelf());
  EXPECT_FALSE(d->SureButton->gameObject()->activeSelf());
  EXPECT_FALSE(d->NormalTrans->gameObject()->activeSelf());

  // Opened over by another window: root and mask go, and come back.
  w->SetVisible(false);
  EXPECT_FALSE(w->WindowObject->activeSelf());
  EXPECT_FLOAT_EQ(w->mUIMask->alpha, 0.0f);
  w->SetVisible(true);
  EXPECT_TRUE(w->WindowObject->activeSelf());
  EXPECT_FLOAT_EQ(w->mUIMask->alpha, 1.0f);
}

TEST_F(RewardsTest, ShowingRefreshesSkinsAndCurrencyPlaysTheBonusAndHidingGivesEverySkinBack) {
  // Signing in may already have sent such requests, so the test counts from here.
  const size_t before = CurrencyFrames();
  ItemsGetWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // The sound belongs to opening: it has been played before any items are set.
  EXPECT_EQ(sounds, (std::vector<std::string>{ItemsGetWindow::kBonusSound}));
  w->ShowItems(MakeItems({std::make_shared<Item>(3001, 1), std::make_shared<Item>(1, 2), std::make_shared<Item>(3002, 1)}));
  EXPECT_TRUE(Called("refershSkinList"));
  ASSERT_TRUE(CurrencyFramesReach(before + 1));
  EXPECT_EQ(Sent<KorvelDomino::Hall::FlushCurrencyRequest>(kHallMsg, kFlushCurrency).size(), CurrencyFrames());
  auto* d = w->dataComponent();
  EXPECT_TRUE(w->Canvas->enabled());

  // The same goods shown again load nothing again.
  w->ShowItems(MakeItems({std::make_shared<Item>(3001, 1), std::make_shared<Item>(1, 2), std::make_shared<Item>(3002, 1)}));
  EXPECT_EQ(FixtureSkin::loads.size(), 2u);
  EXPECT_TRUE(FixtureSkin::released.empty());

  w->Hide();
  // Copied and sorted, because only the set of skins given back matters, not the order in which
  // the cells release them.
  std::vector<int32_t> released = FixtureSkin::released;
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (std::vector<int32_t>{3001, 3002}));
  EXPECT_FALSE(d->huodeTrans->gameObject()->activeSelf());
  EXPECT_FALSE(w->Canvas->enabled());
  // Inactive rows are searched as well, since a recycled row that still held a skin would keep it
  // from being given back.
  for (ItemsGetRow* row : List(w)->gameObject()->GetComponentsInChildren<ItemsGetRow>(true))
    for (const auto& g : row->goods())
      if (g) EXPECT_EQ(g->skin.Get(), nullptr);

  // Shown again: the skins load again, the banner and canvas are back, the bonus plays again.
  ASSERT_EQ(Open(), w);
  w->ShowItems(MakeItems({std::make_shared<Item>(3001, 1)}));
  // Two loads from the first showing and one for 3001 now. The hide emptied the cells, so nothing
  // was left to reuse.
  EXPECT_EQ(FixtureSkin::loads.size(), 3u);
  EXPECT_EQ(sounds.size(), 2u);
  EXPECT_TRUE(d->huodeTrans->gameObject()->activeSelf());
  EXPECT_TRUE(w->Canvas->enabled());
}

TEST_F(RewardsTest, GoodsWithoutRowOrSkinHideTheIconWithALineAndNoItemsShowNoRows) {
  ItemsGetWindow* w = Open();
  ASSERT_NE(w, nullptr);
  w->ShowItems(MakeItems({std::make_shared<Item>(kNoSkinId, 3)}));
  Frame();
  auto goods = ActiveGoods(Rows(w)[0]);
  ASSERT_EQ(goods.size(), 1u);
  EXPECT_FALSE(goods[0]->icon->gameObject()->activeSelf());
  EXPECT_FALSE(goods[0]->skinRoot->gameObject()->activeSelf());
  EXPECT_EQ(goods[0]->skin.Get(), nullptr);
  // One line per goods, although both lookups failed, the item table and the skin.
  EXPECT_EQ(log.Count("goods 4040 has no item table row and no item skin"), 1u);

  // An empty list after a filled one must clear the row that is still showing.
  w->ShowItems(Items::Create());
  Frame();
  EXPECT_EQ(w->rowCount(), 0);
  EXPECT_EQ(List(w)->ShownItemCount(), 0);
}

// ---- the reward toast ----

class ToastRewardTest : public RewardsTest {
 protected:
  // The pool is keyed by the CRC32 of the full template path, so the manager's short path has to
  // go through TemplatePath first.
  static std::uint32_t PoolKey() {
    return Trelm::AssetFramework::Crc32::GetCrc32(
        Trelm::AssetFramework::ObjectManager::TemplatePath(ToastRewardManager::kTemplatePath));
  }
  static size_t Pooled() { return Trelm::AssetFramework::ObjectManager::Instance().PooledCount(PoolKey()); }
  // A toast resting in the pool does not count: after the run below one is pooled and none is
  // found here.
  static size_t ToastsOnScreen() { return engine::Object::FindObjectsOfType<ToastReward>().size(); }
  // Ids from 3001 and counts from 10 upwards, without an expiry: Rewards(3) holds 3001 x 10, 3002
  // x 11 and 3003 x 12.
  static std::vector<PassItem> Rewards(int n) {
    std::vector<PassItem> out;
    for (int i = 0; i < n; ++i) out.emplace_back(3001 + i, 10 + i);
    return out;
  }
  static std::vector<ToastRewardItem*> Entries(ToastReward* t) {
    std::vector<ToastRewardItem*> out;
    engine::LoopListView2* list = t->ListView.Get();
    for (int i = 0; i < list->ShownItemCount(); ++i)
      out.push_back(list->GetShownItemByIndex(i)->gameObject()->GetComponent<ToastRewardItem>());
    return out;
  }
};

TEST_F(ToastRewardTest, ScalesAndFadesInThenDriftsUpFadingOutAndGoesBackToThePool) {
  const size_t before = CurrencyFrames();
  ToastRewardManager::ShowRewards(Rewards(3));
  ToastReward* t = ToastRewardManager::Current();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(Called("refershSkinList"));
  engine::Transform* content = t->ContentRootTrans.Get();
  engine::CanvasGroup* group = t->canvasGroup.Get();
  EXPECT_EQ(t->canvas->worldCamera, UIManager::Instance().UICamera());
  EXPECT_EQ(log.Count("ToastReward rewards count:3"), 1u);
  // The expiry of -1 is what a PassItem gets when no third value is passed.
  EXPECT_EQ(log.Count("ToastReward item id:3002 count:11 expireTime:-1"), 1u);

  const float dt = 1.0f / 100.0f;
  // Takes points on one time line, not durations: now is kept between the calls, so runTo(0.31f)
  // after runTo(0.15f) adds 16 frames of 0.01 s. The small margin stops the summed rounding error
  // from adding a frame. The parameter t hides the toast pointer of the same name.
  auto runTo = [&, now = 0.0f](float t) mutable {
    for (; now < t - 1e-4f; now += dt) Frame(dt);
  };
  // Frames are counted from the first after the call; a tween moves from the frame after it is made.
  Frame(0);
  EXPECT_NEAR(content->localScale().x, 0.8f, 1e-4f);
  EXPECT_NEAR(group->alpha, 0.0f, 1e-4f);
  runTo(0.15f);
  EXPECT_GT(content->localScale().x, 0.8f);
  // The fades take the default ease (out-quad): 30 % of the time is 51 % of the way.
  EXPECT_NEAR(group->alpha, 0.51f, 0.04f);
  // The scaling is complete by now while the fade-in is not; that one takes 0.5 s.
  runTo(0.31f);
  EXPECT_NEAR(content->localScale().x, 1.0f, 1e-3f);
  runTo(0.51f);
  EXPECT_NEAR(group->alpha, 1.0f, 1e-4f);
  // The fade-in ends at 0.5 s and the move starts 0.35 s later, at 0.85 s, so this is the last
  // moment at which nothing has moved yet.
  runTo(0.84f);  // the move waits 0.35 s
  EXPECT_NEAR(content->localPosition().y, 0.0f, 1e-3f);
  EXPECT_NEAR(group->alpha, 1.0f, 1e-4f);
  runTo(1.11f);  // about 0.25 s into the linear move and its out-quad fade-out
  // The expected height is 400 * 0.25 / 2 = 50. The slack of 6 covers about three frames at this
  // speed of 200 units a second.
  EXPECT_NEAR(content->localPosition().y, 400.0f * 0.25f / 2.0f, 6.0f);
  // Half of the 0.5 s fade-out has passed, and out-quad leaves (1 - 0.5) squared, 0.25, of the
  // alpha.
  EXPECT_NEAR(group->alpha, 0.25f, 0.06f);
  EXPECT_EQ(ToastRewardManager::Current(), t);
  EXPECT_EQ(Pooled(), 0u);
  // The fade-out ends at 0.85 + 0.5 = 1.35 s, so by now the toast has to be back in the pool.
  runTo(1.40f);
  EXPECT_EQ(ToastRewardManager::Current(), nullptr);
  EXPECT_EQ(Pooled(), 1u);
  EXPECT_EQ(ToastsOnScreen(), 0u);
  ASSERT_TRUE(CurrencyFramesReach(before + 1));

  // From the pool it starts over from the content's start.
  ToastRewardManager::ShowRewards(Rewards(1));
  // The pool hands out the same object, so position and alpha left at the end of the last run must
  // be reset.
  ASSERT_EQ(ToastRewardManager::Current(), t);
  EXPECT_NEAR(t->ContentRootTrans->gameObject()->rectTransform()->anchoredPosition.y, 0.0f, 1e-4f);
  EXPECT_NEAR(t->canvasGroup->alpha, 0.0f, 1e-4f);
  EXPECT_EQ(Pooled(), 0u);
}

TEST_F(ToastRewardTest, ASecondToastReplacesTheFirstAtOnce) {
  ToastRewardManager::ShowRewards(Rewards(2));
  // One second in, the first toast is already drifting up, so the zero height checked below proves
  // that the second one starts from the bottom again.
  Run(1.0f);
  ASSERT_NE(ToastRewardManager::Current(), nullptr);
  ToastRewardManager::ShowRewards(Rewards(4));
  // Checked without a frame in between: the first toast leaves within the call.
  EXPECT_EQ(ToastsOnScreen(), 1u);
  ToastReward* t = ToastRewardManager::Current();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->rewards().size(), 4u);
  EXPECT_NEAR(t->ContentRootTrans->localPosition().y, 0.0f, 1e-3f);
  Run(0.2f);
  // The first toast's steps are gone: the new one is still fading in.
  EXPECT_EQ(ToastRewardManager::Current(), t);
  EXPECT_EQ(ToastsOnScreen(), 1u);
  // Makes 1.5 s for the second toast, past its end at about 1.35 s.
  Run(1.3f);
  EXPECT_EQ(ToastRewardManager::Current(), nullptr);
  EXPECT_EQ(ToastsOnScreen(), 0u);
}

TEST_F(ToastRewardTest, FiveEntriesTakeTheirOwnWidthSixScrollInTheSavedOne) {
  // Three after six makes the list shrink again once it has used the saved width.
  for (int n : {5, 6, 3}) {
    SCOPED_TRACE(n);
    ToastRewardManager::ShowRewards(Rewards(n));
    ToastReward* t = ToastRewardManager::Current();
    ASSERT_NE(t, nullptr);
    engine::LoopListView2* list = t->ListView.Get();
    engine::RectTransform* rect = list->gameObject()->rectTransform();
    EXPECT_EQ(list->ItemTotalCount(), n);
    EXPECT_EQ(list->scrollRect()->horizontal, n > 5);
    // Stays 900 after the list was narrowed to 850 for five entries, so the saved size is not read
    // again from the changed rect.
    EXPECT_FLOAT_EQ(t->savedListSize().x, 900.0f);
    // Each entry takes 170: five need 850 and fit into the 900, six would need 1020 and scroll
    // instead.
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, n > 5 ? 900.0f : 170.0f * n);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0.0f);
    EXPECT_EQ(list->GetShownItemByIndex(0)->ItemIndex(), 0);
  }
}

TEST_F(ToastRewardTest, DaysOrMoneyAndAToastOnScreen) {
  // The expiry is counted in minutes, 1440 to a day, and rounded down: 2880 gives 2 days and 2879
  // only 1. A negative expiry, as below, shows the count in money form.
  EXPECT_EQ(ToastRewardItem::CountText(PassItem(2001, 1, 2880)), "2 Days");
  EXPECT_EQ(ToastRewardItem::CountText(PassItem(2001, 1, 2879)), "1 Days");
  EXPECT_EQ(ToastRewardItem::CountText(PassItem(1, 1500, -1)), VantHelper::OptimizeMoney(1500));

  ToastRewardManager::ShowRewards({PassItem(3001, 1500), PassItem(2001, 1, 2880), PassItem(3002, 25)});
  ToastReward* t = ToastRewardManager::Current();
  ASSERT_NE(t, nullptr);
  Run(0.6f);
  auto png = Shot("toast_reward");
  ASSERT_NE(png, nullptr);
  auto entries = Entries(t);
  ASSERT_EQ(entries.size(), 3u);
  const Ink white = Ink::LighterThan(200);
  EXPECT_TRUE(DrawsText(entries[0]->numText.Get(), VantHelper::OptimizeMoney(1500), white));
  EXPECT_TRUE(DrawsText(entries[1]->numText.Get(), "2 Days", white));
  EXPECT_TRUE(DrawsText(entries[2]->numText.Get(), "25", white));
  for (auto* e : entries) {
    ASSERT_NE(e->skin.Get(), nullptr);
    EXPECT_NEAR(ScreenRectOf(e->skin.Get()).width, 50, 1);
    EXPECT_TRUE(Near(CentreOf(png, e->skin.Get()), kSkin));
  }
  // Left to right, one after the other.
  EXPECT_LT(ScreenRectOf(entries[0]).x, ScreenRectOf(entries[1]).x);
  EXPECT_LT(ScreenRectOf(entries[1]).x, ScreenRectOf(entries[2]).x);
}

TEST_F(ToastRewardTest, AnEmptyListRunsTheToastWithoutEntries) {
  ToastRewardManager::ShowRewards({});
  ToastReward* t = ToastRewardManager::Current();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->ListView->ItemTotalCount(), 0);
  EXPECT_EQ(t->ListView->ShownItemCount(), 0);
  // The width rule holds for none as well: 170 * 0 is 0.
  EXPECT_FLOAT_EQ(t->ListView->gameObject()->rectTransform()->sizeDelta.x, 0.0f);
  // The toast runs its whole time line without entries and then leaves like any other.
  Run(1.5f);
  EXPECT_EQ(ToastRewardManager::Current(), nullptr);
}

// ---- the championship reward strip ----

TEST_F(RewardsTest, RewardsCompInitAgainGoesBackToTheStartAndRedraws) {
  auto* canvas = engine::GameObject::CreateUI("StripCanvas")->AddComponent<engine::Canvas>();
  engine::GameObject* obj = AssetsManager::Instance().InstansObj("Assets/GameData/GameHall/Prefabs/DynamicItem/RewardsComp",
                                                                 canvas->transform());
  ASSERT_NE(obj, nullptr);
  auto* comp = obj->GetComponent<RewardsComp>();
  ASSERT_NE(comp, nullptr);
  std::vector<ChampReward> many;
  // Odd places hold coins with an atlas icon, even places goods shown by a skin, and the counts
  // rise by 1000. The first cell therefore starts with a skin and 1000.
  for (int i = 0; i < 12; ++i) many.push_back({i % 2 ? 1 : 3001 + i, 1000 * (i + 1), "", false});
  comp->Init(many);
  Frame();
  engine::LoopListView2* list = comp->list();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ItemTotalCount(), 12);
  auto* firstCell = list->GetShownItemByIndex(0)->gameObject()->GetComponent<RewardsCompCell>();
  EXPECT_EQ(firstCell->numText->text(), VantHelper::OptimizeMoney(1000));
  EXPECT_TRUE(firstCell->skinRoot->gameObject()->activeSelf());
  // Scrolls away from the start, so that the next Init has a position to undo.
  list->MovePanelToItemIndex(7);
  Frame();
  EXPECT_GT(list->GetShownItemByIndex(0)->ItemIndex(), 0);

  // The first place changes from a skin to a coin, so a reused cell must bring its icon back and
  // hide its skin root, not just change the number.
  comp->Init(std::vector<ChampReward>{{1, 77, "", false}, {2, 5, "", false}});
  Frame();
  EXPECT_EQ(list->ItemTotalCount(), 2);
  ASSERT_EQ(list->ShownItemCount(), 2);
  auto* cell = list->GetShownItemByIndex(0)->gameObject()->GetComponent<RewardsCompCell>();
  EXPECT_EQ(list->GetShownItemByIndex(0)->ItemIndex(), 0);
  EXPECT_EQ(cell->numText->text(), "77");
  EXPECT_EQ(cell->icon->sprite()->name(), "coin");
  EXPECT_TRUE(cell->icon->gameObject()->activeSelf());
  EXPECT_FALSE(cell->skinRoot->gameObject()->activeSelf());
  EXPECT_EQ(list->GetShownItemByIndex(1)->gameObject()->GetComponent<RewardsCompCell>()->numText->text(), "5");

  // A null list is taken as an empty one and clears the cells still showing.
  comp->Init(nullptr);
  Frame();
  EXPECT_EQ(list->ItemTotalCount(), 0);
  EXPECT_EQ(list->ShownItemCount(), 0);
}

}  // namespace
}  // namespace halltest
