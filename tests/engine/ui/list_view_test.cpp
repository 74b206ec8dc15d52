#include <gtest/gtest.h>

#include <set>

#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/mask.h"
#include "ui_fixture.h"

namespace {

using namespace engine;
using uitest::UITest;

class ListViewTest : public UITest {
 protected:
  // A 200 x 100 list filling the screen whose content holds one 20-unit-high template "Row"
  // (and, for grids, a 50 x 50 "Cell").
  void Build(ListItemArrangeType arrange = ListItemArrangeType::TopToBottom) {
    es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->gameObject()->AddComponent<GraphicRaycaster>();
    listObject = Place("List", canvas->transform(), {0, 0}, {200, 100});
    listObject->AddComponent<Image>();
    listObject->AddComponent<RectMask2D>();
    scroll = listObject->AddComponent<ScrollRect>();
    auto* content = GameObject::CreateUI("Content", listObject->transform())->rectTransform();
    scroll->content = content;
    auto* row = Place("Row", content, {0, 0}, {200, 20});
    row->AddComponent<Image>();
    row->AddComponent<LoopListViewItem2>();
    auto* cell = Place("Cell", content, {0, 0}, {50, 50});
    cell->AddComponent<Image>();
    cell->AddComponent<LoopGridViewItem>();
    list = listObject->AddComponent<LoopListView2>();
    list->ArrangeType = arrange;
    list->ItemPrefabDataList.push_back({row, 0, 0});
  }

  void Init(int32_t count) {
    LoopListViewInitParam p;
    p.mDistanceForNew0 = 0;
    p.mDistanceForRecycle0 = 0;
    list->InitListView(count, [this](LoopListView2* view, int32_t index) -> LoopListViewItem2* {
      if (maxIndex >= 0 && index > maxIndex) return nullptr;
      auto* item = view->NewListViewItem("Row");
      if (!item->IsInitHandlerCalled) {
        item->IsInitHandlerCalled = true;
        ++inits;
      }
      item->UserIntData1 = index;
      provided.push_back(index);
      auto it = heights.find(index);
      item->CachedRectTransform()->SetSizeDelta({200, it == heights.end() ? 20.0f : it->second});
      return item;
    }, &p);
  }

  std::set<int32_t> ShownIndexes() const {
    std::set<int32_t> out;
    for (int i = 0; i < list->ShownItemCount(); ++i) {
      auto* item = list->GetShownItemByIndex(i);
      EXPECT_EQ(item->UserIntData1, item->ItemIndex());  // filled for the index it shows
      out.insert(item->ItemIndex());
    }
    return out;
  }
  // Top of an item in the list's rectangle (0 at the top edge, negative below).
  float TopOf(int32_t index) const {
    auto* item = list->GetShownItemByItemIndex(index);
    Vector3 c[4];
    item->CachedRectTransform()->GetWorldCorners(c);
    return c[1].y - 100;
  }

  EventSystem* es = nullptr;
  GameObject* listObject = nullptr;
  ScrollRect* scroll = nullptr;
  LoopListView2* list = nullptr;
  std::vector<int32_t> provided;
  std::map<int32_t, float> heights;
  int inits = 0;
  int32_t maxIndex = -1;
};

TEST_F(ListViewTest, MakesOnlyTheItemsInViewAndReusesThemWhileScrolling) {
  Build();
  Init(100);
  // 100 units of view, 20 per row: rows 0 to 4.
  EXPECT_EQ(ShownIndexes(), (std::set<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(list->CreatedItemCount(), 5);
  EXPECT_EQ(TopOf(0), 0);
  EXPECT_EQ(TopOf(3), -60);
  EXPECT_EQ(scroll->content->rect().height, 2000);
  // Through the whole list a row at a time: never more copies than fit in view at once.
  for (int32_t i = 0; i < 95; ++i) {
    list->MovePanelToItemIndex(i, 10);
    EXPECT_LE(list->ShownItemCount(), 6);
  }
  EXPECT_LE(list->CreatedItemCount(), 6);
  EXPECT_LE(inits, 6);
  // Row 94 starts 10 below the top edge: row 93 shows above it.
  EXPECT_EQ(ShownIndexes(), (std::set<int32_t>{93, 94, 95, 96, 97, 98}));
  EXPECT_EQ(TopOf(94), -10);
  // The end of the list clamps: the last row ends at the bottom edge.
  list->MovePanelToItemIndex(99);
  EXPECT_EQ(TopOf(99), -80);
  EXPECT_EQ(list->GetShownItemByItemIndex(10), nullptr);
}

TEST_F(ListViewTest, DraggingScrollsAndRecyclesRows) {
  Build();
  Init(100);
  // A swipe upwards, one step per frame: later rows come in.
  es->InjectPointerDown({100, 10});
  for (int y = 20; y <= 80; y += 10) {
    es->InjectPointerMove({100, static_cast<float>(y)});
    Frame();
  }
  es->InjectPointerUp({100, 80});
  // The first 10 units only start the drag.
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 60);
  EXPECT_EQ(*ShownIndexes().begin(), 3);
  EXPECT_LE(list->CreatedItemCount(), 6);
  // Inertia carries on after release, within the list's end.
  Frames(60);
  float offset = scroll->content->anchoredPosition.y;
  EXPECT_GT(offset, 100);
  EXPECT_LE(offset, 1900);
  for (int32_t i : ShownIndexes()) {
    float top = TopOf(i);
    EXPECT_LE(top, 20.5f);
    EXPECT_GE(top, -120.5f);
  }
}

TEST_F(ListViewTest, ItemCountRefreshAndSizeChanges) {
  Build();
  Init(10);
  list->MovePanelToItemIndex(3);
  // Without resetting, the list stays where it is and refreshes what it shows.
  provided.clear();
  list->SetListItemCount(11, false);
  list->RefreshAllShownItem();
  EXPECT_EQ(*ShownIndexes().begin(), 3);
  EXPECT_FALSE(provided.empty());
  // A shorter list drops the rows past its end; resetting goes back to the start.
  list->SetListItemCount(5, true);
  EXPECT_EQ(ShownIndexes(), (std::set<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(scroll->content->rect().height, 100);
  // Row 1 grows to 60: the rows after it move down by 40.
  heights[1] = 60;
  list->GetShownItemByItemIndex(1)->CachedRectTransform()->SetSizeDelta({200, 60});
  list->OnItemSizeChanged(1);
  EXPECT_EQ(TopOf(2), -80);
  EXPECT_EQ(scroll->content->rect().height, 140);
  EXPECT_EQ(ShownIndexes(), (std::set<int32_t>{0, 1, 2}));
  // The last row's bottom-left corner in the viewport, from the top-left corner.
  list->SetListItemCount(5, true);
  list->MovePanelToItemIndex(4);
  Vector3 corner = list->GetItemCornerPosInViewPort(list->GetShownItemByItemIndex(4));
  EXPECT_FLOAT_EQ(corner.y + list->ViewPortSize(), 0.0f);
}

TEST_F(ListViewTest, EndlessListsShowNegativeIndexesUntilTheProviderStops) {
  Build();
  maxIndex = 20;
  Init(-1);
  EXPECT_TRUE(list->IsEndless());
  list->MovePanelToItemIndex(-10);
  EXPECT_EQ(ShownIndexes(), (std::set<int32_t>{-10, -9, -8, -7, -6}));
  EXPECT_EQ(TopOf(-10), 0);
  list->MovePanelToItemIndex(18);
  EXPECT_EQ(ShownIndexes(), (std::set<int32_t>{18, 19, 20}));  // nothing past the provider's end
}

TEST_F(ListViewTest, SnappingBringsAnItemToTheViewportCentre) {
  Build(ListItemArrangeType::LeftToRight);
  // Rows as 50-wide columns.
  auto* row = list->ItemPrefabDataList[0].mItemPrefab.Get();
  row->rectTransform()->SetSizeDelta({50, 100});
  list->ItemSnapEnable = true;
  std::vector<int32_t> finished;
  list->mOnSnapItemFinished = [&](LoopListView2*, LoopListViewItem2* item) { finished.push_back(item ? item->ItemIndex() : -1); };
  LoopListViewInitParam p;
  list->InitListView(20, [](LoopListView2* view, int32_t index) {
    auto* item = view->NewListViewItem("Row");
    item->UserIntData1 = index;
    item->CachedRectTransform()->SetSizeDelta({50, 100});
    return item;
  }, &p);
  list->SetSnapTargetItemIndex(6);
  Frames(120);
  ASSERT_EQ(finished, (std::vector<int32_t>{6}));
  // Item 6 spans 300..350; its centre sits at the viewport's centre (100).
  EXPECT_FLOAT_EQ(-scroll->content->anchoredPosition.x, 225);
  EXPECT_EQ(list->CurSnapNearestItemIndex(), 6);
  // After a drag the nearest item snaps on its own.
  finished.clear();
  es->InjectDrag({150, 50}, {90, 50}, 4);
  Frames(240);
  ASSERT_EQ(finished.size(), 1u);
  float offset = -scroll->content->anchoredPosition.x;
  EXPECT_FLOAT_EQ(std::fmod(offset + 75, 50.0f), 0.0f);
}

TEST_F(ListViewTest, GridShowsOnlyVisibleCells) {
  Build();
  auto* gridObject = listObject;
  gridObject->RemoveComponent(list);
  auto* grid = gridObject->AddComponent<LoopGridView>();
  grid->FixedRowOrColumnCount = 4;
  grid->ItemPrefabDataList.push_back({scroll->content->Find("Cell")->gameObject(), 0, 0});
  std::vector<std::pair<int32_t, int32_t>> cells;
  grid->InitGridView(30, [&](LoopGridView* view, int32_t index, int32_t row, int32_t column) {
    cells.emplace_back(row, column);
    auto* item = view->NewListViewItem("Cell");
    item->UserIntData1 = index;
    return item;
  });
  EXPECT_EQ(grid->RowCount(), 8);
  EXPECT_EQ(grid->ShownItemCount(), 8);  // rows 0 and 1
  EXPECT_EQ(scroll->content->rect().height, 400);
  grid->MovePanelToItemByIndex(29);
  for (int32_t i = 0; i < 30; ++i) {
    auto* item = grid->GetShownItemByItemIndex(i);
    if (i < 20) {
      EXPECT_EQ(item, nullptr) << i;
    }
  }
  auto* last = grid->GetShownItemByItemIndex(29);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Row(), 7);
  EXPECT_EQ(last->Column(), 1);
  EXPECT_LE(grid->CreatedItemCount(), 16);
}

}  // namespace
