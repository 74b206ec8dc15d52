// The load-more tip of the segment list over a real recycled list, the looping horizontal
// scroll rect, both dragged by injected pointer moves, and the screen adaptation components
// on screens of several sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/localization.h"
#include "core/util/time_helper.h"
#include "engine/application.h"
#include "engine/resources/template.h"
#include "engine/render/frame_buffer.h"
#include "engine/ui/list_view.h"
#include "engine/ui/mask.h"
#include "engine/ui/selectable.h"
#include "support/log_capture.h"
#include "ui/framework/toast.h"
#include "ui/framework/window_templates.h"
#include "ui/text/text_pro.h"
#include "ui/widget_fixture.h"
#include "ui/widgets/loop_list_update_tip.h"
#include "ui/widgets/screen_adaptation.h"
#include "ui/widgets/ul_s_rect.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// ---- load-more tip ----

// The segment managers of a world: what the tip reads, and the pages it asks for.
class FakeSegments : public SegmentListSource {
 public:
  // The defaults describe a full page: 20 rows at a page size of 20, with another page to come.
  // Page 3 lets a test tell a plain load, which asks for page 3, from a restart, which asks for
  // page 1.
  int32_t page = 3, pageSize = 20, rows = 20;
  bool next = true, reset = false, settle = false;
  int64_t nextBegin = 0, settlement = 0;
  // Requests are recorded and nothing answers them. A test plays the arrival itself by changing
  // rows and calling OnLoadMoreFinished on the tip.
  std::vector<std::pair<int32_t, int32_t>> requests;

  int32_t Page() const override { return page; }
  void SetPage(int32_t p) override { page = p; }
  int32_t PageSize() const override { return pageSize; }
  int32_t RowCount() const override { return rows; }
  bool hasNext() const override { return next; }
  void SetHasNext(bool v) override { next = v; }
  bool isResetPage() const override { return reset; }
  void SetIsResetPage(bool v) override { reset = v; }
  bool isSettle() const override { return settle; }
  int64_t nextBeginTime() const override { return nextBegin; }
  int64_t settlementTime() const override { return settlement; }
  void SegmentListRequest(int32_t p, int32_t size) override { requests.emplace_back(p, size); }
  // The token expires when this object is destroyed, because life_ is the sole owner. A holder can
  // then tell that its SegmentListSource pointer is dead.
  std::weak_ptr<const void> LifeToken() const override { return life_; }

 private:
  // The char's value has no meaning; only its lifetime counts.
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

// Season bounds are set as offsets from this fixed server time, so whether they lie before or
// after now doesn't depend on the real clock.
constexpr int64_t kNow = 1'700'000'000'000;

class LoadMoreTipTest : public widgettest::WidgetTest {
 protected:
  // The second text of each pair is what the tests compare with the tip's label: WaitRelease shows
  // "Release to refresh", WaitLoad "Loading" and Loaded "Refreshed".
  void SetUp() override {
    extraTexts = R"({"Key": "ReleaseToRefresh", "value": "Release to refresh"},
                    {"Key": "LoadingwaitKey", "value": "Loading"},
                    {"Key": "Refreshed successfully", "value": "Refreshed"})";
    StartWidgets();
    TimeHelper::SetServerTime(kNow);
    LoopListUpdateTip::segmentFinder = [this]() -> SegmentListSource* { return &segments; };
  }
  // segmentFinder is static and its lambda holds this fixture. Left in place, it would hand the
  // next user a pointer into a destroyed object.
  void TearDown() override { LoopListUpdateTip::segmentFinder = nullptr; }

  // A list of 200 x 400 at (100, 100) with rows of 30 and the tip template "Update": pulled
  // 100 past its end it still shows ten rows.
  void Build(float height = 400) {
    auto* go = testsupport::PlaceUI("SegmentList", canvas->transform(), {100, 100}, {200, height});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::RectMask2D>();
    scroll = go->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* content = engine::GameObject::CreateUI("Content", go->transform())->rectTransform();
    scroll->content = content;
    auto* row = testsupport::PlaceUI("Row", content, {0, 0}, {200, 30});
    row->AddComponent<engine::Image>()->SetColor({0.2f, 0.4f, 0.8f, 1});
    row->AddComponent<engine::LoopListViewItem2>();
    auto* tipRow = testsupport::PlaceUI("Update", content, {0, 0}, {200, 100});
    tipRow->AddComponent<engine::LoopListViewItem2>();
    auto* tip = tipRow->AddComponent<LoopUpdateItem>();
    // Arrow, Loading and Text hang under Root, so switching Root off hides all three while their
    // own active flags keep the values last set. The tests read those flags through activeSelf.
    auto* root = testsupport::PlaceUI("Root", tipRow->transform(), {0, 0}, {200, 100});
    tip->Root = root;
    tip->Arrow = testsupport::PlaceUI("Arrow", root->transform(), {0, 0}, {20, 20});
    tip->Loading = testsupport::PlaceUI("Loading", root->transform(), {30, 0}, {20, 20});
    tip->Text = testsupport::PlaceUI("Text", root->transform(), {60, 0}, {140, 30})->AddComponent<Trelm::UGUIPro::TextPro>();
    // A bare tip row without the tip component, for the owner that forgets it.
    auto* bare = testsupport::PlaceUI("Bare", content, {0, 0}, {200, 100});
    bare->AddComponent<engine::LoopListViewItem2>();
    list = go->AddComponent<engine::LoopListView2>();
    // The list callback picks a template by the object names given above: "Row", "Update" or
    // "Bare".
    list->ItemPrefabDataList = {{row, 0, 0}, {tipRow, 0, 0}, {bare, 0, 0}};
    // The local variable tip is the row's LoopUpdateItem, hence the this->. The member has to be
    // set before InitListView, because the list callback calls through it.
    this->tip = go->AddComponent<LoopListUpdateTip>();
    engine::LoopListViewInitParam p;
    p.mDistanceForNew0 = 0;
    p.mDistanceForRecycle0 = 0;
    // The tip row is one extra item behind the data: 20 rows give 21 items, and index 20 is the
    // tip. The callback reads segments.rows on every call, so with 40 rows the tip moves to index
    // 40.
    list->InitListView(segments.rows + 1, [this](engine::LoopListView2* view, int32_t index) {
      if (index == segments.rows) {
        auto* item = view->NewListViewItem(tipTemplate);
        this->tip->UpdateLoadingTip(item, false);
        return item;
      }
      return view->NewListViewItem("Row");
    }, &p);
  }

  // Gives null while the tip row is not among the shown items. The rows value must match the
  // list's item count, or the index names another row.
  LoopUpdateItem* TipItem() {
    auto* row = list->GetShownItemByItemIndex(segments.rows);
    return row ? row->GetComponent<LoopUpdateItem>() : nullptr;
  }
  // Looks the row up without a null check, so call it only while the tip row is shown.
  float TipHeight() { return list->GetShownItemByItemIndex(segments.rows)->CachedRectTransform()->rect().height; }

  // To the end of the list, then a pull upwards by `pull` screen units in 20-unit steps.
  void PullFromEnd(float pull) {
    // The jump to the tip row gets one frame to take effect before the pointer goes down. The
    // pointer stays down on return, so a test ends the drag with Release. Keep pull a multiple of
    // 20: with 600 the last move goes to y 720 and pointerY is 720, but with 50 the last move
    // would stop at 160 while pointerY said 170.
    list->MovePanelToItemIndex(segments.rows);
    Run(1.0f / 64);
    es->InjectPointerDown({200, 120});
    for (float y = 20; y <= pull; y += 20) es->InjectPointerMove({200, 120 + y});
    pointerY = 120 + pull;
  }
  // dy counts from the press at y 120, not from the current position. After a pull of 600,
  // MoveTo(0) sends 30 moves from 720 back down to 120. It can only go down: a dy above the
  // current offset sends no move and still changes pointerY.
  void MoveTo(float dy) {
    for (float y = pointerY; y > 120 + dy; y -= 20) es->InjectPointerMove({200, y - 20});
    pointerY = 120 + dy;
  }
  // Lets go where the last move ended, so the release itself adds no movement.
  void Release() { es->InjectPointerUp({200, pointerY}); }

  FakeSegments segments;
  engine::ScrollRect* scroll = nullptr;
  engine::LoopListView2* list = nullptr;
  LoopListUpdateTip* tip = nullptr;
  // The list callback reads this when it makes the tip row, so a test that wants another template
  // sets it before Build.
  std::string tipTemplate = "Update";
  float pointerY = 120;
};

TEST_F(LoadMoreTipTest, AListShowingFiveItemsNeverChanges) {
  Build(140);  // five rows of 30 at the end, the tip row of no height
  list->MovePanelToItemIndex(segments.rows);
  Run(1.0f / 64);
  // Confirms the premise of the test. Six shown items is the boundary used here: below it a pull
  // of 600 leaves the status at None, while the taller list of the next test, with six or more,
  // reaches WaitRelease.
  ASSERT_LT(list->ShownItemCount(), 6);
  PullFromEnd(600);
  EXPECT_EQ(tip->mLoadingTipStatus, LoadingStatus::None);
  Release();
  EXPECT_EQ(tip->mLoadingTipStatus, LoadingStatus::None);
  EXPECT_TRUE(segments.requests.empty());
}

TEST_F(LoadMoreTipTest, PullingPastTheThresholdAndBackSendsNothing) {
  Build();
  PullFromEnd(600);
  ASSERT_GE(list->ShownItemCount(), 6);
  // Checked with the pointer still down: crossing the threshold only arms the load, and the
  // release decides whether it is sent.
  EXPECT_EQ(tip->mLoadingTipStatus, LoadingStatus::WaitRelease);
  auto* item = TipItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Text->text(), "Release to refresh");
  EXPECT_TRUE(item->Arrow->activeSelf());
  EXPECT_FALSE(item->Loading->activeSelf());
  EXPECT_FALSE(item->Root->activeSelf());  // shown = false: the row stays hidden
  EXPECT_EQ(TipHeight(), 0);
  // Going back to the press point before letting go disarms the tip, so the release that follows
  // finds None and sends no request.
  MoveTo(0);
  EXPECT_EQ(tip->mLoadingTipStatus, LoadingStatus::None);
  Release();
  EXPECT_EQ(tip->mLoadingTipStatus, LoadingStatus::None);
  EXPECT_TRUE(segments.requests.empty());
}

TEST_F(LoadMoreTipTest, AReleaseWithAnotherPageRequestsIt) {
  Build();
  PullFromEnd(600);
  Release();
  EXPECT_EQ(tip->mLoadingTipStatus, LoadingStatus::WaitLoad);
  ASSERT_EQ(segments.requests.size(), 1u);
  // The source's page is passed on as it stands, 3 and not 4; the tip does not advance it on this
  // path.
  EXPECT_EQ(segments.requests[0], (std::pair<int32_t, int32_t>{3, 20}));
  EXPECT_EQ(TipItem()->Text->text(), "Loading");
  EXPECT_TRUE(TipItem()->Loading->activeSelf());
  EXPECT_FALSE(TipItem()->Arrow->activeSelf());

  // The page arrives: 20 more rows, the list stays where it is.
  Run(1.0f);
  // The second of running time before this lets the movement left by the release come to rest. The
  // position is compared exactly below, so leftover motion would fail the test.
  const float before = scroll->content->anchoredPosition.y;
  segments.rows = 40;
  segments.reset = true;
  tip->OnLoadMoreFinished();
  EXPECT_EQ(tip->mLoadingTipStatus, LoadingStatus::None);
  EXPECT_FALSE(segments.reset);
  // 40 rows plus the tip row.
  EXPECT_EQ(list->ItemTotalCount(), 41);
  EXPECT_EQ(scroll->content->anchoredPosition.y, before);
}

TEST_F(LoadMoreTipTest, AReleaseWithoutAnotherPageEndsInNoneASecondLater) {
  Build();
  // With no further page, the two times decide what a release does. Now lies before the settlement
  // time here, so nothing is requested and the status goes straight to Loaded.
  segments.next = false;
  segments.settlement = kNow + 60'000;  // the season runs on
  segments.nextBegin = kNow + 120'000;
  PullFromEnd(600);
  Release();
  EXPECT_TRUE(segments.requests.empty());
  EXPECT_EQ(tip->mLoadingTipStatus, LoadingStatus::Loaded);
  EXPECT_EQ(TipItem()->Text->text(), "Refreshed");
  // The two runs bracket the one-second delay: Loaded still stands after 0.9 s and is gone after
  // 1.1 s.
  Run(0.9f);
  EXPECT_EQ(tip->mLoadingTipStatus, LoadingStatus::Loaded);
  Run(0.2f);
  EXPECT_EQ(tip->mLoadingTipStatus, LoadingStatus::None);
  EXPECT_EQ(list->ItemTotalCount(), 21);
}

TEST_F(LoadMoreTipTest, AReleaseInTheSettlementPeriodStartsAgainFromPageOne) {
  testsupport::LogCapture log;
  Build();
  segments.next = false;
  // Now lies after the settlement time and before the next begin. That alone makes the release
  // send a request although hasNext is false: page goes from 3 to 1 and the reset flag is raised.
  segments.settlement = kNow - 1;  // settled, the next season not begun
  segments.nextBegin = kNow + 60'000;
  PullFromEnd(600);
  Release();
  EXPECT_EQ(segments.page, 1);
  EXPECT_FALSE(segments.next);
  EXPECT_TRUE(segments.reset);
  ASSERT_EQ(segments.requests.size(), 1u);
  EXPECT_EQ(segments.requests[0].first, 1);
  EXPECT_EQ(tip->mLoadingTipStatus, LoadingStatus::WaitLoad);
  EXPECT_TRUE(log.Contains("isSettle:True"));
  EXPECT_TRUE(log.Contains("获取更多数据:True"));
  auto* toast = Trelm::UIFramwork::ToastManager::Current();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->IsShowing());

  // In the settlement period itself the flag follows the next season's start.
  segments.settle = true;
  segments.nextBegin = kNow + 60'000;
  // Called for its side effect: it works out the reset flag afresh and stores it in the source.
  // The flag is still true from the release above and drops to false because the next season
  // begins 60'000 after now.
  tip->isResetPage();
  EXPECT_FALSE(segments.reset);
  EXPECT_TRUE(log.Contains("nextStart:False"));
}

TEST_F(LoadMoreTipTest, FinishingOutsideALoadOnlyClearsTheResetFlag) {
  Build();
  list->MovePanelToItemIndex(segments.rows);
  Run(1.0f / 64);
  for (LoadingStatus s : {LoadingStatus::None, LoadingStatus::WaitRelease}) {
    tip->mLoadingTipStatus = s;
    segments.reset = true;
    // 25 rows would make 26 items if the list were resized. The count staying at 21 shows that a
    // finish outside WaitLoad leaves the list alone.
    segments.rows = 25;
    tip->OnLoadMoreFinished();
    EXPECT_FALSE(segments.reset);
    EXPECT_EQ(tip->mLoadingTipStatus, s);
    EXPECT_EQ(list->ItemTotalCount(), 21);
  }
}

TEST_F(LoadMoreTipTest, TheTipRowFollowsTheStatus) {
  Build();
  list->MovePanelToItemIndex(segments.rows);
  Run(1.0f / 64);
  auto* row = list->GetShownItemByItemIndex(segments.rows);
  auto* item = TipItem();
  ASSERT_NE(item, nullptr);
  struct Case {
    LoadingStatus status;
    bool show;
    const char* text;
    bool root, arrow, loading;
    float height;
  };
  // The cases run in order on one row and build on each other. None expects "Refreshed" only
  // because Loaded came just before it, so reordering them breaks the test. The last case shows
  // that show = false still updates the text and the parts, but switches Root off and gives the
  // row no height.
  const Case cases[] = {
      {LoadingStatus::WaitRelease, true, "Release to refresh", true, true, false, 100},
      {LoadingStatus::WaitLoad, true, "Loading", true, false, true, 100},
      {LoadingStatus::Loaded, true, "Refreshed", true, false, false, 100},
      {LoadingStatus::None, true, "Refreshed", false, false, false, 0},  // text and parts kept
      {LoadingStatus::WaitLoad, false, "Loading", false, false, true, 0},
  };
  for (const auto& c : cases) {
    item->SetChange(c.status, row, 100, c.show);
    EXPECT_EQ(item->Text->text(), c.text) << static_cast<int>(c.status);
    EXPECT_EQ(item->Root->activeSelf(), c.root) << static_cast<int>(c.status);
    EXPECT_EQ(item->Arrow->activeSelf(), c.arrow) << static_cast<int>(c.status);
    EXPECT_EQ(item->Loading->activeSelf(), c.loading) << static_cast<int>(c.status);
    EXPECT_EQ(row->CachedRectTransform()->rect().height, c.height) << static_cast<int>(c.status);
  }
}

TEST_F(LoadMoreTipTest, BadSetupsAreLoggedAndInert) {
  testsupport::LogCapture log;
  // A tip row without its component is skipped.
  tipTemplate = "Bare";
  Build();
  PullFromEnd(600);
  Release();
  EXPECT_TRUE(log.Contains("has no LoopUpdateItem"));
  // An empty list.
  segments.rows = 0;
  // With no data the list holds just the tip row, at index 0. The three calls after this have no
  // expectation of their own; they must simply get through.
  list->SetListItemCount(1, true);
  tip->OnLoadMoreFinished();
  tip->OnListDragging();
  tip->OnListEndDrag();
  // No segment feature installed: the tip stays inert.
  LoopListUpdateTip::segmentFinder = nullptr;
  // Created after the finder is cleared, because the message is expected right after AddComponent,
  // before any frame runs. This object has no list beside it either, and its calls must leave the
  // status at None.
  auto* other = engine::GameObject::CreateUI("Other", canvas->transform())->AddComponent<LoopListUpdateTip>();
  EXPECT_TRUE(log.Contains("no segment list is installed"));
  other->OnListDragging();
  other->OnListEndDrag();
  other->OnLoadMoreFinished();
  EXPECT_EQ(other->mLoadingTipStatus, LoadingStatus::None);
}

// ---- looping scroll rect ----

class LoopingRowTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override { StartWidgets(); }
  // A 300-wide strip at the screen's left edge over a content of four 100-wide children.
  void Build(int children = 4) {
    auto* go = testsupport::PlaceUI("Strip", canvas->transform(), {0, 200}, {300, 100});
    go->AddComponent<engine::Image>();
    rect = go->AddComponent<ULSRect>();
    rect->vertical = false;
    rect->movementType = engine::ScrollRect::MovementType::Unrestricted;
    content = testsupport::PlaceUI("Content", go->transform(), {0, 0}, {100.0f * children, 100})->rectTransform();
    // With the pivot on the left edge, the content's position tells how far that edge has
    // travelled. The position is set after the pivot, so every test starts from zero.
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    rect->content = content;
    for (int i = 0; i < children; ++i) {
      auto* c = testsupport::PlaceUI("Item" + std::to_string(i), content, {100.0f * i, 0}, {100, 100});
      c->AddComponent<engine::Image>();
      buttons.push_back(c->AddComponent<engine::Button>());
    }
    Run(1.0f / 64);  // Start
  }
  // First and Last need at least one child; don't use them after Build(0).
  std::string First() const { return content->GetChild(0)->gameObject()->name(); }
  std::string Last() const { return content->GetChild(content->childCount() - 1)->gameObject()->name(); }

  ULSRect* rect = nullptr;
  engine::RectTransform* content = nullptr;
  std::vector<engine::Button*> buttons;
};

TEST_F(LoopingRowTest, ADragPastTwoWidthsMovesTheFirstChildToTheEnd) {
  Build();
  std::vector<bool> moves;
  rect->DisMove = [&](bool m) { moves.push_back(m); };
  EXPECT_EQ(rect->itemWidth(), 100);
  const Vector3 start = content->localPosition();
  es->InjectPointerDown({250, 250});
  float x = 250;
  // The bound on x ends the loop after at most 45 steps, so a strip that doesn't recycle fails the
  // expectation below instead of hanging the test.
  while (First() == "Item0" && x > -200) {
    x -= 10;
    es->InjectPointerMove({x, 250});
  }
  // The step that took the content to 201 left of its start recycles once, and back.
  EXPECT_EQ(First(), "Item1");
  EXPECT_EQ(Last(), "Item0");
  EXPECT_EQ(content->localPosition(), start);
  // One recycle uses up the drag's allowance. Without that, a long drag would keep moving children
  // to the end.
  EXPECT_FALSE(rect->canRecycle());
  ASSERT_FALSE(moves.empty());
  // DisMove gets false while the finger drags and true while the strip glides, as the checks after
  // the release show.
  for (bool m : moves) EXPECT_FALSE(m);
  // Further drag steps no longer recycle.
  for (int i = 0; i < 30; ++i) es->InjectPointerMove({x -= 10, 250});
  EXPECT_EQ(First(), "Item1");

  // Letting go glides; gliding reports true and stops once the speed is down to 0.1.
  es->InjectPointerUp({x, 250});
  EXPECT_TRUE(rect->gliding());
  moves.clear();
  // Sets the glide speed outright, so the result doesn't hang on the speed the injected drag left
  // behind.
  rect->SetVelocity({-500, 0});
  Run(1.0f / 64);
  EXPECT_TRUE(rect->gliding());
  ASSERT_FALSE(moves.empty());
  EXPECT_TRUE(moves.back());
  // 0.05 lies under the stopping speed of 0.1, so the next frame ends the glide, and DisMove gets
  // no call after that.
  rect->SetVelocity({0.05f, 0});
  rect->decelerationRate = 0;
  Run(1.0f / 64);
  EXPECT_FALSE(rect->gliding());
  moves.clear();
  Run(0.1f);
  EXPECT_TRUE(moves.empty());
}

TEST_F(LoopingRowTest, GlidingLeftRecyclesAgain) {
  Build();
  es->InjectDrag({250, 250}, {200, 250});
  EXPECT_TRUE(rect->gliding());
  // The drag covered only 50 units, so it recycled nothing. Placing the content at -250 puts it
  // beyond two item widths, 200, and the leftward speed lets the glide do the recycling.
  content->SetPosition({-250, content->position().y, 0});
  rect->SetVelocity({-50, 0});
  rect->inertia = false;
  Run(1.0f / 64);
  EXPECT_EQ(Last(), "Item0");
}

TEST_F(LoopingRowTest, AChildButtonClickReportsOrLogsOnce) {
  testsupport::LogCapture log;
  Build();
  int clicks = 0;
  buttons[1]->onClick.AddListener([&] { ++clicks; });
  // x 150 falls on Item1, which spans 100 to 200. The button's own listener has to keep working
  // beside the strip's report.
  es->InjectClick({150, 250});
  es->InjectClick({150, 250});
  EXPECT_EQ(clicks, 2);
  // Two clicks without a DisMove leave one message, not two.
  EXPECT_EQ(log.Count("DisMove is not set"), 1u);
  std::vector<bool> moves;
  rect->DisMove = [&](bool m) { moves.push_back(m); };
  es->InjectClick({150, 250});
  EXPECT_EQ(moves, std::vector<bool>{false});
}

TEST_F(LoopingRowTest, WithoutChildrenNothingRecycles) {
  Build(0);
  es->InjectPointerDown({250, 250});
  // The last move is at x -280, 530 units left of the press and far past the distance at which a
  // filled strip recycles. canRecycle stays true because no recycle took place.
  for (float x = 240; x > -300; x -= 20) es->InjectPointerMove({x, 250});
  EXPECT_EQ(content->childCount(), 0);
  EXPECT_LT(content->localPosition().x, -300);  // never put back
  EXPECT_TRUE(rect->canRecycle());
  es->InjectPointerUp({-300, 250});
}

// ---- screen adaptation ----

class AdaptationTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    StartWidgets();
    savedBar_ = AdaptationBangs::statusBarHeight;
    savedModel_ = engine::SystemInfo::deviceModel;
  }
  // These values are static, so anything a test leaves in them would reach the tests that run
  // later.
  void TearDown() override {
    AdaptationBangs::statusBarHeight = savedBar_;
    engine::SystemInfo::deviceModel = savedModel_;
    CopperAdaptation::safeRectSource = nullptr;
    engine::Screen::ResetSafeArea();
  }
  void ScreenSize(int w, int h) {
    engine::Screen::width = w;
    engine::Screen::height = h;
  }
  // The element starts inactive so that a test can add components and fill in their fields first.
  // The adaptation begins once the test activates it, and finds its target rect already set.
  engine::RectTransform* Element(Vector2 anchorMin, Vector2 anchorMax) {
    auto* go = engine::GameObject::CreateUI("Element", canvas->transform());
    go->SetActive(false);
    go->rectTransform()->SetAnchorMin(anchorMin);
    go->rectTransform()->SetAnchorMax(anchorMax);
    return go->rectTransform();
  }

 private:
  float savedBar_ = 0;
  std::string savedModel_;
};

TEST_F(AdaptationTest, TheNotchInsetReplacesTheLeftAnchor) {
  struct Case {
    float bar;
    Vector2 min, max;
    Vector2 expectMin, expectMax;
  };
  // The inset is the bar height over the screen width: 96 / 1920 = 0.05. It replaces the left
  // anchor, so 0.2 becomes 0.05 and not 0.25, and it is taken off the right anchor, 0.8 to 0.75.
  // The y anchors stay. With no bar the left anchor still changes, from 0.2 to 0.
  const Case cases[] = {
      {0, {0, 0}, {1, 1}, {0, 0}, {1, 1}},
      {96, {0, 0}, {1, 1}, {0.05f, 0}, {0.95f, 1}},
      {96, {0.2f, 0.1f}, {0.8f, 0.9f}, {0.05f, 0.1f}, {0.75f, 0.9f}},
      {0, {0.2f, 0}, {0.8f, 1}, {0, 0}, {0.8f, 1}},
  };
  ScreenSize(1920, 1080);
  for (const auto& c : cases) {
    AdaptationBangs::statusBarHeight = c.bar;
    auto* rt = Element(c.min, c.max);
    rt->gameObject()->AddComponent<AdaptationBangs>();
    rt->gameObject()->SetActive(true);  // created: adapted once
    EXPECT_EQ(rt->anchorMin, c.expectMin) << c.bar << " " << c.min;
    EXPECT_EQ(rt->anchorMax, c.expectMax) << c.bar << " " << c.min;
  }
}

TEST_F(AdaptationTest, BackgroundsGrowToCoverTheScreen) {
  struct Case {
    int w, h;
    Vector2 size;
  };
  // A screen wider than 1920 : 1080 keeps the height of 1080 and gets the width 1080 * w / h, so
  // 2400 x 1080 gives 2400. A narrower one keeps the width of 1920 and gets the height 1920 * h /
  // w: 2048 x 1536 gives 1920 * 0.75 = 1440.
  const Case cases[] = {
      {2400, 1080, {2400, 1080}}, {2048, 1536, {1920, 1440}}, {1920, 1080, {1920, 1080}},
      {1080, 2340, {1920, 4160}},  // portrait, as input only
      {2340, 1080, {2340, 1080}},
  };
  for (const auto& c : cases) {
    ScreenSize(c.w, c.h);
    auto* bg = Element({0.5f, 0.5f}, {0.5f, 0.5f});
    bg->SetSizeDelta({1920, 1080});
    bg->gameObject()->AddComponent<BGAdaptation>()->bgRectTrans = bg;
    bg->gameObject()->SetActive(true);
    // BGAdaptation does its work when a frame runs, unlike AdaptationBangs, whose result is there
    // straight after activation.
    Run(1.0f / 64);
    EXPECT_EQ(bg->sizeDelta, c.size) << c.w << " x " << c.h;
  }
  // Only ever enlarged.
  ScreenSize(2400, 1080);
  auto* big = Element({0.5f, 0.5f}, {0.5f, 0.5f});
  // Larger than the 2400 x 1080 this screen needs in both directions, so neither side may shrink.
  big->SetSizeDelta({3000, 1200});
  big->gameObject()->AddComponent<BGAdaptation>()->bgRectTrans = big;
  big->gameObject()->SetActive(true);
  Run(1.0f / 64);
  EXPECT_EQ(big->sizeDelta, Vector2(3000, 1200));
}

TEST_F(AdaptationTest, SkeletalBackgroundsScaleUpOnLargeScreens) {
  struct Case {
    int w, h;
    float x, y;
  };
  // Scaling starts above 2536 in width and 1360 in height, and the height's excess counts for a
  // sixth. 2560 x 1440 exceeds them by 24 and 80, giving about 1.0095 and 1.0098. 1920 x 1080
  // stays under both and keeps scale 1; 1080 x 2340 exceeds only the height, by 980.
  for (const Case& c : {Case{2560, 1440, 1 + 24.0f / 2536, 1 + 80.0f / 1360 / 6}, Case{1920, 1080, 1, 1},
                        Case{1080, 2340, 1, 1 + 980.0f / 1360 / 6}}) {
    ScreenSize(c.w, c.h);
    auto* rt = Element({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->gameObject()->AddComponent<SpineBGAdaptation>();
    rt->gameObject()->SetActive(true);
    Run(1.0f / 64);
    EXPECT_FLOAT_EQ(rt->localScale().x, c.x) << c.w;
    EXPECT_FLOAT_EQ(rt->localScale().y, c.y) << c.w;
    EXPECT_EQ(rt->localScale().z, 1);
  }
  ScreenSize(2560, 1440);
  EXPECT_NEAR(1 + 24.0f / 2536 - 1, 0.0095, 0.0001);
  EXPECT_NEAR(80.0f / 1360 / 6, 0.0098, 0.0001);
}

TEST_F(AdaptationTest, TitlesMoveDownByTheSafeAreaTop) {
  testsupport::LogCapture log;
  ScreenSize(1920, 1080);
  struct Case {
    const char* model;
    std::function<engine::Rect()> source;
    float y;
  };
  // The title starts at y 200. The safe area's y of 44 is taken off it, giving 156, and the second
  // model loses a further 30: 170 without a safe area source, 126 with one. x stays at 10.
  const Case cases[] = {
      {"Pixel 7", nullptr, 200},
      {"iPhone12,1", nullptr, 170},
      {"Pixel 7", [] { return engine::Rect(0, 44, 1920, 1036); }, 156},
      {"iPhone12,1", [] { return engine::Rect(0, 44, 1920, 1036); }, 126},
  };
  for (const auto& c : cases) {
    engine::SystemInfo::deviceModel = c.model;
    CopperAdaptation::safeRectSource = c.source;
    auto* title = Element({0.5f, 1}, {0.5f, 1});
    title->SetAnchoredPosition({10, 200});
    title->gameObject()->AddComponent<CopperAdaptation>()->mTitleRect = title;
    title->gameObject()->SetActive(true);
    Run(1.0f / 64);
    EXPECT_EQ(title->anchoredPosition, Vector2(10, c.y)) << c.model;
  }
  EXPECT_TRUE(log.Contains("mTitleRect.anchoredPosition  Origin:(10.00, 200.00)"));
  EXPECT_TRUE(log.Contains("area:(x:0.00, y:44.00, width:1920.00, height:1036.00)"));
  EXPECT_TRUE(log.Contains("mTitleRect.anchoredPosition:(10.00, 126.00)"));
  // Without the device bridge the engine's safe area answers.
  engine::SystemInfo::deviceModel = "Pixel 7";
  CopperAdaptation::safeRectSource = nullptr;
  engine::Screen::SetSafeArea({0, 30, 1920, 1050});
  EXPECT_EQ(CopperAdaptation::SafeRect().y, 30);
}

TEST_F(AdaptationTest, AScreenOfNoSizeChangesNothing) {
  testsupport::LogCapture log;
  // The anchor inset and the background size divide by the screen width, so zero must be caught
  // before any value is written.
  ScreenSize(0, 1080);
  AdaptationBangs::statusBarHeight = 90;
  auto* rt = Element({0.2f, 0}, {1, 1});
  rt->SetSizeDelta({1920, 1080});
  rt->gameObject()->AddComponent<AdaptationBangs>();
  rt->gameObject()->AddComponent<BGAdaptation>()->bgRectTrans = rt;
  rt->gameObject()->AddComponent<SpineBGAdaptation>();
  rt->gameObject()->AddComponent<CopperAdaptation>()->mTitleRect = rt;
  rt->gameObject()->SetActive(true);
  Run(1.0f / 64);
  EXPECT_EQ(rt->anchorMin, Vector2(0.2f, 0));
  EXPECT_EQ(rt->sizeDelta, Vector2(1920, 1080));
  EXPECT_EQ(rt->localScale(), Vector3(1, 1, 1));
  // One message from each of the four components on this element.
  EXPECT_EQ(log.Count("nothing adapted"), 4u);
}

TEST_F(AdaptationTest, AWideScreenShowsNoEdgeOfTheBackground) {
  ScreenSize(2400, 1080);
  auto* bg = Element({0.5f, 0.5f}, {0.5f, 0.5f});
  bg->SetSizeDelta({1920, 1080});
  bg->gameObject()->AddComponent<engine::Image>()->SetColor({0.9f, 0.6f, 0.1f, 1});
  bg->gameObject()->AddComponent<BGAdaptation>()->bgRectTrans = bg;
  bg->gameObject()->SetActive(true);
  engine::FrameBuffer before;
  // Drawn before any frame has run, so the background still has its 1920 units and leaves (2400 -
  // 1920) / 2 = 240 pixels open on each side.
  engine::UIRenderer::RenderScreen(before);
  const engine::Color32 colour(engine::Color(0.9f, 0.6f, 0.1f, 1));
  EXPECT_NE(before.GetPixel(0, 540), colour);  // the unadapted background leaves the sides open
  Run(1.0f / 64);
  auto fb = Render();
  std::filesystem::create_directories("ui_screenshots");
  fb.WritePNG("ui_screenshots/wide_background.png");
  ASSERT_EQ(fb.width(), 2400);
  // Columns 239 and 2160 are the ones just outside the original background, which covered 240 to
  // 2159. The outermost two on each side would show a gap left by rounding.
  for (int x : {0, 1, 239, 1200, 2160, 2398, 2399})
    for (int y : {0, 540, 1079}) EXPECT_EQ(fb.GetPixel(x, y), colour) << x << "," << y;
}

}  // namespace

namespace {

// Runs one component's template reader on go: the reader turns the settings into a function, which
// is then applied to the object. The resolver finds no asset. A failed ASSERT here leaves only
// this helper, so the calling test carries on.
void ApplyTemplate(engine::GameObject* go, const std::string& type, const nlohmann::json& settings) {
  Trelm::UIFramwork::RegisterWindowTemplateReaders();
  const engine::AssetResolver none = [](const std::string&, engine::AssetKind) { return nullptr; };
  const std::string name = "TestTemplate";
  auto reader = engine::ComponentRegistry::Find(type);
  ASSERT_TRUE(reader) << type;
  reader(engine::ComponentSettings(type, settings, none, name))(*go);
}

// The fixture comes from the unnamed namespace above; both blocks are the same namespace within
// one source file.
TEST_F(AdaptationTest, TemplatesPointTheComponentsAtTheirParts) {
  testsupport::LogCapture log;
  auto* go = testsupport::PlaceUI("Panel", canvas->transform(), {0, 0}, {300, 100});
  auto* title = testsupport::PlaceUI("Title", go->transform(), {0, 0}, {100, 40});
  auto* root = testsupport::PlaceUI("Root", go->transform(), {0, 0}, {100, 40});
  testsupport::PlaceUI("Arrow", root->transform(), {0, 0}, {10, 10});
  testsupport::PlaceUI("Label", root->transform(), {0, 0}, {10, 10})->AddComponent<Trelm::UGUIPro::TextPro>();
  ApplyTemplate(go, "CopperAdaptation", {{"mTitleRect", "Title"}});
  EXPECT_EQ(go->GetComponent<CopperAdaptation>()->mTitleRect.Get(), title->rectTransform());
  // With no target named, the component falls back to the rect of the object it sits on.
  ApplyTemplate(go, "BGAdaptation", nlohmann::json::object());
  EXPECT_EQ(go->GetComponent<BGAdaptation>()->bgRectTrans.Get(), go->rectTransform());
  // Paths start at the object itself and may go down several levels. No Spinner was placed, so
  // Loading stays null and is logged, while the other three fields are still filled.
  ApplyTemplate(go, "LoopUpdateItem", {{"Root", "Root"}, {"Text", "Root/Label"}, {"Arrow", "Root/Arrow"}, {"Loading", "Root/Spinner"}});
  auto* item = go->GetComponent<LoopUpdateItem>();
  EXPECT_EQ(item->Root.Get(), root);
  EXPECT_NE(item->Text.Get(), nullptr);
  EXPECT_NE(item->Arrow.Get(), nullptr);
  EXPECT_EQ(item->Loading.Get(), nullptr);
  EXPECT_TRUE(log.Contains("no Loading at 'Root/Spinner'"));
  ApplyTemplate(go, "LoopListUpdateTip", {{"mLoadingTipItemHeight", 80}});
  EXPECT_EQ(go->GetComponent<LoopListUpdateTip>()->mLoadingTipItemHeight, 80);
  ApplyTemplate(title, "ULSRect", {{"content", ""}, {"decelerationRate", 0.5}});
  EXPECT_EQ(title->GetComponent<ULSRect>()->content.Get(), title->rectTransform());
  EXPECT_FLOAT_EQ(title->GetComponent<ULSRect>()->decelerationRate, 0.5f);
  for (const char* t : {"AdaptationBangs", "SpineBGAdaptation"}) ApplyTemplate(root, t, nlohmann::json::object());
  EXPECT_NE(root->GetComponent<AdaptationBangs>(), nullptr);
  EXPECT_NE(root->GetComponent<SpineBGAdaptation>(), nullptr);
}

}  // namespace
