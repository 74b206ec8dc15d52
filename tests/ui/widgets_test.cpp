// Tab menus, list items and their template readers.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "core/util/vant_helper.h"
#include "core/localization.h"
#include <nlohmann/json.hpp>

#include "engine/resources/template.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/reddot/red_dot_item.h"
#include "ui/reddot/red_dot_manager.h"
#include "ui/widgets/list_items.h"
#include "ui/widgets/tab_menu.h"
#include "support/drawn_text.h"
#include "support/log_capture.h"
#include "ui/widget_fixture.h"

namespace {

// A skin preview that records what the cell asks of it; the test delivers the completion.
class TestSkin : public SkinComponentBase {
 public:
  // Does nothing, so only a request for the icon raises loads or fills done.
  void LoadSkinObject(int32_t, Callback) override {}
  void LoadSkinIcon(int32_t skinId, Callback callback, float width, float height) override {
    id = skinId;
    // Packs both sizes into one number so that a single check covers them: 100 x 100 becomes 100 *
    // 1000 + 100 = 100100.
    size = width * 1000 + height;
    done = std::move(callback);
    ++loads;
  }
  void Release() override { ++releases; }
  // Needs an earlier LoadSkinIcon, which is what fills done. Until a test calls this the load
  // stays pending, so the state before completion can be checked too.
  void Deliver() { done(this); }
  int32_t id = 0;
  float size = 0;
  Callback done;
  // Shared by all previews and not tied to one object, so a test can still read releases after the
  // cell and its preview are destroyed. SetUp puts both back to zero.
  static inline int loads = 0, releases = 0;
};

// Anchors and pivot all sit at the lower-left corner, so pos is the offset from the parent's
// lower-left corner to this one's, and size is the plain width and height.
std::string Rect(engine::Vector2 pos, engine::Vector2 size) {
  return R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
         std::to_string(pos.x) + "," + std::to_string(pos.y) + R"(], "sizeDelta": [)" + std::to_string(size.x) + "," +
         std::to_string(size.y) + "]}";
}

constexpr const char* kStrip = "Assets/GameData/GameHall/Prefabs/DynamicItem/TabStrip";
constexpr const char* kSkin = "Assets/GameData/GameHall/Prefabs/DynamicItem/Skin";

// A strip of tabs laid out in a row; each tab is green when selected, grey otherwise, with a
// badge whose kinds come from the template (one of them unknown).
std::string StripJson() {
  // The tab's root image is fully transparent but still takes the raycast for the button, while
  // the On and Off images opt out of it. The badge lists three kinds, 30, 99 and the string "x",
  // so that the reader meets a valid one, an unknown one and one of the wrong type.
  const std::string tab = R"({"name": "Template", "active": false, "components": [)" + Rect({0, 0}, {120, 60}) +
                          R"(, {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "Button", "transition": "None"},
      {"type": "TabItemBase", "onObj": "On", "offObj": "Off", "onText": "On/Label", "offText": "Off/Label",
       "redDotItem": "Badge", "clickButton": ""}],
    "children": [
      {"name": "On", "components": [)" + Rect({0, 0}, {120, 60}) + R"(, {"type": "Image", "color": [0.1, 0.8, 0.2, 1], "raycastTarget": false}],
       "children": [{"name": "Label", "components": [)" + Rect({0, 0}, {120, 60}) + R"(, {"type": "Text", "text": "on"}]}]},
      {"name": "Off", "components": [)" + Rect({0, 0}, {120, 60}) + R"(, {"type": "Image", "color": [0.5, 0.5, 0.5, 1], "raycastTarget": false}],
       "children": [{"name": "Label", "components": [)" + Rect({0, 0}, {120, 60}) + R"(, {"type": "Text", "text": "off"}]}]},
      {"name": "Badge", "components": [)" + Rect({90, 30}, {30, 30}) + R"(, {"type": "RedDotItem", "Go_RedDot": "Dot",
        "redDotTypes": [30, 99, "x"], "redDotStyle": "Number", "tag": "7"}],
       "children": [{"name": "Dot", "components": [)" + Rect({0, 0}, {20, 20}) + R"(, {"type": "Image", "raycastTarget": false}]}]}
    ]})";
  // Template sits beside Tabs and not inside it, so the layout group does not place it. With tabs
  // 120 wide and a spacing of 10, three of them start at 0, 130 and 260 and end at 380, well
  // within the row's 600.
  return R"({"name": "TabStrip", "components": [)" + Rect({100, 100}, {600, 60}) +
         R"(, {"type": "TabMenu", "tabItemParent": "Tabs", "tabItemPrefab": "Template"}],
    "children": [{"name": "Tabs", "components": [)" + Rect({0, 0}, {600, 60}) +
         R"(, {"type": "HorizontalLayoutGroup", "spacing": 10, "childControlWidth": false, "childControlHeight": false,
              "childForceExpandWidth": false, "childForceExpandHeight": false, "childAlignment": "UpperLeft"}]}, )" +
         tab + "]}";
}

class WidgetsTest : public widgettest::WidgetTest {
 protected:
  // Content files are written before StartWidgets starts the engine, and the config tables are
  // loaded last, when Items.json is in place.
  void SetUp() override {
    content.Write(std::string(kStrip) + ".prefab", StripJson());
    content.Write(std::string(kSkin) + ".prefab", R"({"name": "Skin", "components": [{"type": "RectTransform"}, {"type": "TestSkin"}]})");
    // The table has a single row, item 1, whose source names the coin sprite copied below. The ids
    // 2001 and 2002 that the skin tests use have no row here.
    content.Write("Assets/GameData/GameHall/Data/TxtData/Items.json",
                  R"({"1": {"id": 1, "name": "c", "englishName": "Coin", "indonesiaName": "Koin", "quality": 0, "type": 0,
                      "subType": 0, "englishDes": "", "indonesiaDes": "", "source": "coin"}})");
    for (const char* f : {"_Items.spriteatlas", "coin.png", "coin.png.meta"})
      CopyContent(std::string("Assets/GameData/GameHall/Texture/Items/") + f);
    // SetUp runs before every test, but the registration may still stand from an earlier one, so
    // the registry is asked first.
    if (!engine::ComponentRegistry::IsRegistered("TestSkin"))
      engine::ComponentRegistry::Register("TestSkin", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
        // Registration has two stages: the outer function receives the settings from the template
        // and returns the set-up that is run on an object. TestSkin takes no settings, so the
        // outer one ignores them.
        return [](engine::GameObject& go) { go.AddComponent<TestSkin>(); };
      });
    // The counters are static and would otherwise carry over from the previous test.
    TestSkin::loads = TestSkin::releases = 0;
    StartWidgets();
    ConfigConter::LoadAllConfig();
  }

  // Makes a new strip under the canvas on every call. Gives null when the prefab cannot be made or
  // has no TabMenu on its root, so callers assert on it before use.
  TabMenu* Strip() {
    auto* go = AssetsManager::Instance().InstansObj(kStrip, canvas->transform(), false);
    return go ? go->GetComponent<TabMenu>() : nullptr;
  }
  // Checks both looks, so a tab that shows On and Off together, or neither, does not count as on.
  static bool IsOn(TabItemBase* t) { return t->onObj->activeSelf() && !t->offObj->activeSelf(); }
};

// ---- tab menu ----

TEST_F(WidgetsTest, InitTabItemSelectsTheFirstAndRunsItsActionOnce) {
  TabMenu* menu = Strip();
  ASSERT_NE(menu, nullptr);
  std::vector<int32_t> setups, clicks;
  // The last argument asks for the first tab to be selected at once. The set-up action then has to
  // run for every tab in index order, but the click action for tab 0 alone.
  menu->InitTabItem(3, [&](TabItemBase* t) { setups.push_back(t->ItemIndex); },
                    [&](TabItemBase* t) { clicks.push_back(t->ItemIndex); }, true);
  auto tabs = menu->ItemList();
  ASSERT_EQ(tabs.size(), 3u);
  EXPECT_EQ(setups, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(clicks, (std::vector<int32_t>{0}));
  EXPECT_EQ(menu->TabIndex(), 0);
  EXPECT_TRUE(IsOn(tabs[0]));
  EXPECT_FALSE(IsOn(tabs[1]));
  EXPECT_FALSE(IsOn(tabs[2]));
  // The template's label reads "on", yet a new tab must come out blank, because the set-up action
  // here writes no text.
  EXPECT_EQ(tabs[0]->onText->text(), "");
  EXPECT_TRUE(log.Contains("tabItem Init Finish!"));
  // The selected tab clicked again runs its action again.
  menu->SwitchTab(0);
  EXPECT_EQ(clicks, (std::vector<int32_t>{0, 0}));
  EXPECT_TRUE(IsOn(tabs[0]));
  menu->SwitchTab(2);
  EXPECT_EQ(menu->TabIndex(), 2);
  EXPECT_FALSE(IsOn(tabs[0]));
  EXPECT_TRUE(IsOn(tabs[2]));
  // Out of range: nothing.
  menu->SwitchTab(3);
  menu->SwitchTab(-1);
  // The three entries are tab 0 at the start, tab 0 again and tab 2. The indexes 3 and -1 lie just
  // outside 0..2 and must add nothing.
  EXPECT_EQ(clicks.size(), 3u);
  menu->SetTabActive(1, false);
  // Hiding a tab keeps its place in the list, so the indexes of the other tabs do not shift.
  EXPECT_FALSE(tabs[1]->gameObject()->activeSelf());
  EXPECT_EQ(menu->ItemList().size(), 3u);
}

TEST_F(WidgetsTest, ARebuiltMenuReusesParkedTabsInOrderWithoutTheirOldActions) {
  TabMenu* menu = Strip();
  int oldClicks = 0, newClicks = 0;
  // With false as the last argument no tab is selected, so the first menu's action has not run
  // before the recycle and oldClicks must still be 0 at the end.
  menu->InitTabItem(3, nullptr, [&](TabItemBase*) { ++oldClicks; }, false);
  // The pointers stay usable after Recycle because the tabs are parked inactive rather than
  // destroyed. They serve below to prove that the same objects come back.
  auto parked = menu->ItemList();
  menu->Recycle();
  EXPECT_TRUE(menu->ItemList().empty());
  for (auto* t : parked) EXPECT_FALSE(t->gameObject()->activeSelf());
  // Drops the messages of the first build, so the count below covers the rebuild alone.
  log.Clear();
  menu->InitTabItem(2, nullptr, [&](TabItemBase*) { ++newClicks; }, false);
  auto reused = menu->ItemList();
  ASSERT_EQ(reused.size(), 2u);
  EXPECT_EQ(reused[0], parked[0]);
  EXPECT_EQ(reused[1], parked[1]);
  // One line for each tab taken from the pool: both tabs of the new menu were reused and none was
  // made anew.
  EXPECT_EQ(log.Count("Spawn Pool"), 2u);
  EXPECT_FALSE(parked[2]->gameObject()->activeSelf());
  // Three tabs were parked and the first two reused, which leaves exactly the third in the pool,
  // still inactive.
  ASSERT_EQ(menu->tabItemPool.size(), 1u);
  EXPECT_EQ(menu->tabItemPool[0].Get(), parked[2]->gameObject());
  // Had the reused tab kept its earlier listener, this click would raise oldClicks as well.
  menu->SwitchTab(1);
  EXPECT_EQ(newClicks, 1);
  EXPECT_EQ(oldClicks, 0);
  EXPECT_EQ(menu->TabIndex(), 1);
}

TEST_F(WidgetsTest, EmptyAndIncompleteMenus) {
  // A menu added by hand, with neither prefab nor parent set. Calls on a menu without tabs have to
  // pass without effect.
  auto* go = testsupport::PlaceUI("Menu", canvas->transform(), {0, 0}, {10, 10});
  auto* menu = go->AddComponent<TabMenu>();
  menu->SetTabActive(0, true);
  menu->SwitchTab(0);
  menu->InitTabItem(2, nullptr, nullptr, true);
  EXPECT_TRUE(log.Contains("tabItemPrefab is null, InitTabItem fialed!"));
  // Borrows the prefab of a complete strip to get past the first check. The prefab is tested
  // before the parent, so only now can the second message appear.
  menu->tabItemPrefab = Strip()->tabItemPrefab;
  menu->InitTabItem(2, nullptr, nullptr, true);
  EXPECT_TRUE(log.Contains("tabItemParent is null, InitTabItem fialed!"));
  EXPECT_TRUE(menu->ItemList().empty());
}

TEST_F(WidgetsTest, DestroyingTheMenuDestroysLiveAndParkedTabs) {
  TabMenu* menu = Strip();
  menu->InitTabItem(2, nullptr, nullptr, false);
  auto parked = menu->ItemList();
  menu->Recycle();
  // The rebuild takes one of the two parked tabs, so the menu now holds one live tab and one
  // parked tab when it is destroyed.
  menu->InitTabItem(1, nullptr, nullptr, false);
  // Weak handles turn false once their object is gone, which a raw pointer could not show.
  engine::Weak<engine::GameObject> a(parked[0]->gameObject()), b(parked[1]->gameObject());
  // Destroys the TabMenu component and not the strip object, so the tabs do not vanish along with
  // a destroyed parent: the menu has to destroy them itself. The frame after it lets the
  // destruction take place.
  engine::Object::Destroy(menu);
  Frame();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

TEST_F(WidgetsTest, TheTabTemplateGivesBadgesTheirKindsAndSetUpMayAddMore) {
  TabMenu* menu = Strip();
  // The set-up action can still change the badge's kinds: what it adds for tab 1 is found in the
  // manager's list below. Tab 0 keeps only what the template gave it.
  menu->InitTabItem(2, [](TabItemBase* t) {
    if (t->ItemIndex == 1) t->redDotItem->redDotTypes.push_back(RedDotType::WorldChatInvitation);
  }, nullptr, false);
  Frame();
  auto tabs = menu->ItemList();
  RedDotItem* badge0 = tabs[0]->redDotItem.Get();
  ASSERT_NE(badge0, nullptr);
  // Of the template's 30, 99 and "x" only 30 is left, as WorldChatMsg. The unknown number is
  // reported in the log and dropped.
  EXPECT_EQ(badge0->redDotTypes, (std::vector<RedDotType>{RedDotType::WorldChatMsg}));
  EXPECT_EQ(badge0->redDotStyle, RedDotStyle::Number);
  EXPECT_EQ(badge0->tag, "7");
  EXPECT_TRUE(log.Contains("unknown kind 99 ignored"));
  EXPECT_FALSE(badge0->Go_RedDot->activeSelf());
  const auto invited = RedDotManager::Instance().ItemsOf(RedDotType::WorldChatInvitation);
  EXPECT_NE(std::find(invited.begin(), invited.end(), tabs[1]->redDotItem.Get()), invited.end());
  // Only WorldChatInvitation is refreshed. Tab 0's badge does not listen to that kind and must
  // stay dark, while tab 1's lights up through the kind its set-up added.
  RedDotManager::Instance().RefreshRedDot(RedDotType::WorldChatInvitation, RedDotArgs{true});
  EXPECT_FALSE(badge0->Go_RedDot->activeSelf());
  EXPECT_TRUE(tabs[1]->redDotItem->Go_RedDot->activeSelf());
}

// Counts the pixels that show the On colour. Its 0.1, 0.8, 0.2 comes to about 26, 204, 51 out of
// 255 and passes all three limits, whereas the Off grey is about 128 in each channel and fails on
// green.
int Greens(const engine::FrameBuffer& fb, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const auto c = fb.GetPixel(x, y);
      if (c.g > 150 && c.r < 80 && c.b < 100) ++n;
    }
  return n;
}

TEST_F(WidgetsTest, AClickedTabShowsItsOnLookScreenshot) {
  TabMenu* menu = Strip();
  menu->InitTabItem(3, nullptr, nullptr, true);
  Frame();
  // Tabs of 120 units, 10 apart, from x = 100; the strip's row is y 100..160.
  auto tab = [](int i) { return 100 + i * 130; };
  auto before = Render();
  // The sample is 100 x 40 = 4000 pixels and lies wholly inside the tab, starting 5 in from its
  // left edge and 10 above its bottom. Asking for more than 3000 allows for something drawn on top
  // of the colour.
  EXPECT_GT(Greens(before, tab(0) + 5, 110, 100, 40), 3000);
  EXPECT_EQ(Greens(before, tab(1) + 5, 110, 100, 40), 0);
  // Lands at x = 230 + 30 = 260 and y = 130, inside the second tab and halfway up the row, so the
  // selection changes through a real raycast and not through SwitchTab.
  es->InjectClick({static_cast<float>(tab(1) + 30), 130});
  EXPECT_EQ(menu->TabIndex(), 1);
  // The folder has to exist before the capture writes into it. An existing one is no error.
  std::filesystem::create_directories("ui_screenshots");
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot("ui_screenshots/tab_menu.png"));
  auto after = Render();
  EXPECT_EQ(Greens(after, tab(0) + 5, 110, 100, 40), 0);
  EXPECT_GT(Greens(after, tab(1) + 5, 110, 100, 40), 3000);
  EXPECT_EQ(Greens(after, tab(2) + 5, 110, 100, 40), 0);
}

// ---- list items ----

TEST_F(WidgetsTest, SetVisibleTimeHidesOnlyAFullTimeAfterItWasLastShown) {
  auto* go = testsupport::PlaceUI("Hint", canvas->transform(), {0, 0}, {10, 10});
  // The time is 2 seconds. Each round stops at 1.9 and then at 2.1, leaving 0.1 on either side for
  // the length of a frame.
  go->AddComponent<SetVisibleTime>()->time = 2.0f;
  Run(1.9f);
  EXPECT_TRUE(go->activeSelf());
  Run(0.2f);
  EXPECT_FALSE(go->activeSelf());
  // Shown, then hidden by other code before the time is up: it never hides itself later.
  go->SetActive(true);
  Run(1.0f);
  go->SetActive(false);
  Run(0.5f);
  go->SetActive(true);
  // The hint had been visible for 1 second before it was hidden. If that second still counted, it
  // would disappear 1 second into this run instead of lasting the whole 1.9.
  Run(1.9f);
  EXPECT_TRUE(go->activeSelf());
  Run(0.2f);
  EXPECT_FALSE(go->activeSelf());
  // StartTime starts over.
  go->SetActive(true);
  Run(1.5f);
  go->GetComponent<SetVisibleTime>()->StartTime();
  // By the end of this run the hint has been visible for 1.5 + 1.9 = 3.4 seconds in one go, so it
  // can only still be there because StartTime reset the count.
  Run(1.9f);
  EXPECT_TRUE(go->activeSelf());
  Run(0.2f);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(WidgetsTest, RefreshLayoutGroupReenablesTheRowAfterAMoment) {
  auto* go = testsupport::PlaceUI("Row", canvas->transform(), {0, 0}, {10, 10});
  // The object is inactive while the components are added, so both are in place when
  // SetActive(true) first brings them to life together.
  go->SetActive(false);
  auto* group = go->AddComponent<engine::HorizontalLayoutGroup>();
  go->AddComponent<RefreshLayoutGroup>();
  go->SetActive(true);
  EXPECT_FALSE(group->enabled());
  Frame(0.01f);
  EXPECT_FALSE(group->enabled());
  // 0.01 seconds in, the group is still off, and after 0.025 in total it must be on again, so the
  // delay has to end between the two.
  Frame(0.015f);
  EXPECT_TRUE(group->enabled());
}

TEST_F(WidgetsTest, BaseItemBindsOneActionPerControl) {
  auto* b = On<engine::Button>("B", {0, 0}, {50, 50});
  auto* t = On<engine::Toggle>("T", {100, 0}, {50, 50});
  auto* item = b->gameObject()->AddComponent<BaseItem>();
  int first = 0, second = 0;
  std::vector<bool> values;
  // A listener added straight to the button. Binding through the item replaces it, which is why
  // first stays at 0.
  b->onClick.AddListener([&] { ++first; });
  item->AddButtonClickListener(b, [&] { ++second; });
  item->AddToggleClickListener(t, [&](bool v) { values.push_back(v); });
  // A null control is skipped: the call must not crash, and second must count only the real click.
  item->AddButtonClickListener(nullptr, [&] { ++second; });
  es->InjectClick({25, 25});
  es->InjectClick({125, 25});
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(values, (std::vector<bool>{true}));
}

class ItemCompTest : public WidgetsTest {
 protected:
  // Builds a cell from child objects known by name alone. The children have to exist before Init,
  // because no field of the cell is set here by hand and the tests use its icon, mark, number and
  // skin root right afterwards.
  ItemComp* Cell() {
    auto* go = testsupport::PlaceUI("Cell", canvas->transform(), {0, 0}, {120, 120});
    testsupport::PlaceUI("Icon", go->transform(), {0, 0}, {100, 100})->AddComponent<engine::Image>();
    testsupport::PlaceUI("Get", go->transform(), {0, 0}, {20, 20});
    testsupport::PlaceUI("Num", go->transform(), {0, 0}, {100, 20})->AddComponent<engine::Text>();
    testsupport::PlaceUI("Root", go->transform(), {0, 0}, {100, 100});
    auto* cell = go->AddComponent<ItemComp>();
    cell->Init();
    return cell;
  }
  // Searches inactive objects too, since the skin root stays hidden until a preview is delivered.
  // Takes the last match, so that after a change of attachment the newest preview is found even if
  // the old one is still there.
  TestSkin* Preview(ItemComp* cell) {
    auto skins = cell->skinRoot->gameObject()->GetComponentsInChildren<TestSkin>(true);
    return skins.empty() ? nullptr : skins.back();
  }
};

TEST_F(ItemCompTest, AmountsDaysAndTheClaimedMark) {
  ItemComp* cell = Cell();
  EXPECT_FALSE(cell->skinRoot->gameObject()->activeSelf());
  // The values are item id, amount and days. With -1 days the cell shows the amount, here 1500,
  // and with 3 it shows the days in its place.
  const std::vector<LimitItem> items{{1, 1500, -1}, {1, 1, 3}};
  cell->SetData(items, false, 0);
  EXPECT_EQ(cell->numText->text(), VantHelper::OptimizeMoney(1500));
  EXPECT_FALSE(cell->getMark->gameObject()->activeSelf());
  ASSERT_NE(cell->icon->sprite(), nullptr);
  EXPECT_EQ(cell->icon->sprite()->name(), "coin");
  EXPECT_TRUE(cell->icon->gameObject()->activeSelf());
  cell->SetData(items, true, 1);
  EXPECT_EQ(cell->numText->text(), "3 " + Trelm::UGUIPro::LocalizationManager::Instance().GetText("PassNDays"));
  EXPECT_TRUE(cell->getMark->gameObject()->activeSelf());
  EXPECT_EQ(cell->itemId, 1);
  // Out of range: nothing shown.
  cell->SetData(items, true, 2);
  EXPECT_FALSE(cell->icon->gameObject()->activeSelf());
  EXPECT_FALSE(cell->getMark->gameObject()->activeSelf());
  EXPECT_EQ(cell->numText->text(), "");
  EXPECT_TRUE(log.Contains("attachment 2 of 2 does not exist"));
}

TEST_F(ItemCompTest, ASkinAttachmentLoadsItsPreviewOnceAndReleasesReplacedOnes) {
  ItemComp* cell = Cell();
  const std::vector<LimitItem> items{{2001, 1, 7}, {2002, 1, 7}};
  cell->SetData(items, false, 0);
  // The same attachment again while the first load is still pending: the cell must recognise it
  // and not start a second one.
  cell->SetData(items, false, 0);
  EXPECT_EQ(TestSkin::loads, 1);
  TestSkin* first = Preview(cell);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, 2001);
  EXPECT_FLOAT_EQ(first->size, 100100.0f);
  // Completes the load. From here on the cell holds the skin, hides the icon and shows the skin
  // root.
  first->Deliver();
  EXPECT_EQ(cell->skin.Get(), first);
  EXPECT_FALSE(cell->icon->gameObject()->activeSelf());
  EXPECT_TRUE(cell->skinRoot->gameObject()->activeSelf());
  cell->SetData(items, false, 1);
  EXPECT_EQ(TestSkin::loads, 2);
  Preview(cell)->Deliver();
  // The replaced preview for 2001 has been given back once, and the new one is still held.
  EXPECT_EQ(TestSkin::releases, 1);
  // The dying cell gives back the skin it holds, so two loads end in two releases.
  engine::Object::DestroyImmediate(cell->gameObject());
  EXPECT_EQ(TestSkin::releases, 2);
}

// A cell that goes from a skin attachment to one with a table icon gives the skin back at once
// rather than keeping it hidden until the cell dies.
TEST_F(ItemCompTest, ATableIconAfterASkinGivesTheSkinBack) {
  ItemComp* cell = Cell();
  const std::vector<LimitItem> items{{2001, 1, 7}, {1, 20, -1}};
  cell->SetData(items, false, 0);
  Preview(cell)->Deliver();
  ASSERT_NE(cell->skin.Get(), nullptr);
  cell->SetData(items, false, 1);
  // No frame has run since SetData, so the release has to happen within that call.
  EXPECT_EQ(TestSkin::releases, 1);
  EXPECT_EQ(cell->skin.Get(), nullptr);
  EXPECT_FALSE(cell->skinRoot->gameObject()->activeSelf());
  EXPECT_TRUE(cell->icon->gameObject()->activeSelf());
  EXPECT_EQ(cell->icon->sprite()->name(), "coin");
  engine::Object::DestroyImmediate(cell->gameObject());
  // The cell no longer held a skin when it died, so the count must not rise to 2.
  EXPECT_EQ(TestSkin::releases, 1);
}

TEST_F(ItemCompTest, APreviewArrivingAfterItsCellDiedIsReleased) {
  ItemComp* cell = Cell();
  cell->SetData({{2001, 1, 7}}, false, 0);
  TestSkin* preview = Preview(cell);
  ASSERT_NE(preview, nullptr);
  // The preview outlives the cell (it was handed to another parent, as a pool would).
  preview->transform()->SetParent(canvas->transform());
  engine::Object::DestroyImmediate(cell->gameObject());
  // The load is still pending, so there is nothing to release yet. The late delivery has to notice
  // that its cell is gone and give the preview back instead of showing it.
  EXPECT_EQ(TestSkin::releases, 0);
  preview->Deliver();
  EXPECT_EQ(TestSkin::releases, 1);
}

}  // namespace

namespace {

// A slider read from a template is dragged by its track: the direction, whole numbers and the
// handle come from the template, so a vertical slider follows a vertical drag.
TEST_F(WidgetsTest, ATemplateSliderFollowsADragAlongItsDirection) {
  // SliderFill and SliderHandle mark the parts that become the slider's fillRect and handleRect.
  // Both sit two levels below the Slider, inside their area objects.
  auto t = engine::Template::Build("Raise", nlohmann::json::parse(R"({"name": "Raise", "components": [
      {"type": "RectTransform", "sizeDelta": [40, 200]}, {"type": "Image"},
      {"type": "Slider", "direction": "BottomToTop", "wholeNumbers": true, "minValue": 0, "maxValue": 10, "value": 0}],
    "children": [
      {"name": "Fill Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
       "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0]},
                                                    {"type": "Image"}, {"type": "SliderFill"}]}]},
      {"name": "Handle Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
       "children": [{"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [0, 20]},
                                                      {"type": "Image"}, {"type": "SliderHandle"}]}]}]})"),
                                   nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->skippedComponents(), 0);
  engine::GameObject* go = t->Instantiate(canvas->transform());
  ASSERT_NE(go, nullptr);
  auto* slider = go->GetComponent<engine::Slider>();
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->direction(), engine::UIDirection::BottomToTop);
  ASSERT_NE(slider->handleRect.Get(), nullptr);
  ASSERT_NE(slider->fillRect.Get(), nullptr);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // No frame has run since the slider was made, so the layout is brought up to date before its
  // screen rectangle is read.
  engine::Canvas::ForceUpdateCanvases();

  const engine::RectInt r = testsupport::ScreenRectOf(slider);
  const float x = r.x + r.width / 2.0f;
  // Up from the handle's rest at the bottom to 70% of the track's height.
  es->InjectDrag({x, static_cast<float>(r.y + 10)}, {x, r.y + r.height * 0.7f});
  Frame();
  // 70% of the range 0 to 10 gives 7.
  EXPECT_EQ(slider->value(), 7.0f) << "whole numbers along the vertical axis";
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 7.0f);
  EXPECT_GT(slider->handleRect.Get()->anchorMin.y, 0.6f) << "the handle follows";
  // A sideways drag past the track's top still reads only the vertical axis, clamped.
  es->InjectDrag({x, r.y + r.height * 0.7f}, {x + 300, static_cast<float>(r.y + r.height + 50)});
  Frame();
  // The drag ends 50 above the track, which is clamped to the maximum of 10. The 300 to the side
  // add nothing.
  EXPECT_EQ(slider->value(), 10.0f);
}

TEST_F(WidgetsTest, ASliderPartWithoutASliderAboveOrAnUnknownDirectionIsLeftOut) {
  // Hides the fixture's log within this test, so the messages checked below are those caught from
  // here on.
  testsupport::LogCapture log;
  auto loose = engine::Template::Build(
      "Loose", nlohmann::json::parse(R"({"name": "Loose", "components": [{"type": "RectTransform"}],
        "children": [{"name": "Handle", "components": [{"type": "RectTransform"}, {"type": "SliderHandle"}]}]})"),
      nullptr);
  ASSERT_NE(loose, nullptr);
  // The handle without a slider costs no more than a log line: the rest of the template is still
  // built and instantiated.
  EXPECT_NE(loose->Instantiate(canvas->transform()), nullptr);
  EXPECT_TRUE(log.Contains("SliderHandle has no Slider above it"));
  auto odd = engine::Template::Build(
      "Odd", nlohmann::json::parse(R"({"name": "Odd", "components": [{"type": "Slider", "direction": "Sideways"}]})"),
      nullptr);
  ASSERT_NE(odd, nullptr);
  // An unknown direction is found while building, as this template is never instantiated. The
  // Slider is skipped and counted, but the template itself is still returned.
  EXPECT_EQ(odd->skippedComponents(), 1);
  EXPECT_TRUE(log.Contains("unknown slider direction 'Sideways'"));
}

}  // namespace
