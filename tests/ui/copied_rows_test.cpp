// Rows and widgets as the player meets them: built from a real packed template, then copied by
// a recycled list or a pool. The template's child paths are found once the tree exists, and
// every copy works on its own parts, never on the template's.
#include <gtest/gtest.h>

#include <string>

#include "assets/assets_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "support/log_capture.h"
#include "ui/image/hollow_out_mask.h"
#include "ui/image/image_pro.h"
#include "ui/text/text_components.h"
#include "ui/text/text_effect.h"
#include "ui/text/text_pro.h"
#include "ui/text/text_pro_outline.h"
#include "ui/widget_fixture.h"
#include "ui/widgets/loop_base_item.h"
#include "ui/widgets/loop_list_update_tip.h"
#include "ui/widgets/screen_adaptation.h"
#include "ui/widgets/ul_s_rect.h"

namespace {

using engine::GameObject;
using engine::Transform;
using Trelm::UGUIPro::ImagePro;
using Trelm::UGUIPro::TextEffect;
using Trelm::UGUIPro::TextPro;
using Trelm::UGUIPro::TextProOutLine;

// The asset path without its extension: the file is written with ".prefab" added, while the
// instance is requested by the bare path.
constexpr const char* kRows = "Assets/GameData/GameHall/Prefabs/DynamicItem/CopiedRows";

// The JSON of a RectTransform pinned to its parent's lower-left corner. Rect(200, 40) yields a
// sizeDelta of [200.000000,40.000000], since to_string prints six decimals, which JSON accepts.
std::string Rect(float w, float h) {
  return R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [)" +
         std::to_string(w) + "," + std::to_string(h) + "]}";
}

// A list holding the load-more tip row, a label with its shader-outline effect, a banner with
// its adaptations and a line-breaking label, a looping strip, a masked picture and a hollow
// mask. Every reference is named by a child path.
std::string RowsJson() {
  // Shared by nearly all nodes; only the outer object and the list have sizes of their own, and
  // the list's 300 units of height leave room for several 40-unit rows.
  const std::string r = Rect(200, 40);
  return R"({"name": "CopiedRows", "components": [)" + Rect(600, 400) + R"(],
    "children": [
      {"name": "List", "components": [)" + Rect(200, 300) + R"(, {"type": "Image"}, {"type": "RectMask2D"},
          {"type": "ScrollRect", "horizontal": false}, {"type": "LoopListView2"}],
       "children": [{"name": "Content", "components": [)" + r + R"(, {"type": "ScrollRectContent"}],
         "children": [{"name": "Tip", "components": [)" + r + R"(, {"type": "LoopListViewItem2"},
             {"type": "LoopUpdateItem", "Root": "Root", "Text": "Root/Label", "Arrow": "Root/Arrow",
              "Loading": "Root/Spinner"}],
           "children": [{"name": "Root", "components": [)" + r + R"(], "children": [
             {"name": "Label", "components": [)" + r + R"(, {"type": "TextPro", "text": "tip"}]},
             {"name": "Arrow", "components": [)" + r + R"(]},
             {"name": "Spinner", "components": [)" + r + R"(]}]}]}]}]},
      {"name": "Label", "components": [)" + r + R"(,
          {"type": "TextPro", "text": "Hi", "m_TextEffectExtend": {"m_UseTextEffect": true, "m_GradientType": "TwoColor"}},
          {"type": "TextEffect", "m_UseTextEffect": true, "m_GradientType": 1, "m_OpenShaderOutLine": true,
           "m_EnableOutLine": true, "m_OutLineWidth": 2},
          {"type": "TextProOutLine", "OutlineWidth": 2},
          {"type": "LabelTools", "turnCount": 4}]},
      {"name": "Banner", "components": [)" + r + R"(, {"type": "BGAdaptation", "bgRectTrans": "Bg"},
          {"type": "CopperAdaptation", "mTitleRect": "Title"}, {"type": "LabelTools", "m_text": "Title/Caption", "turnCount": 3}],
       "children": [{"name": "Bg", "components": [)" + r + R"(]},
                    {"name": "Title", "components": [)" + r + R"(], "children": [
                      {"name": "Caption", "components": [)" + r + R"(, {"type": "Text", "text": ""}]}]}]},
      {"name": "Strip", "components": [)" + r + R"(, {"type": "ULSRect", "content": "Content"}],
       "children": [{"name": "Content", "components": [)" + r + R"(]}]},
      {"name": "Picture", "components": [)" + r + R"(, {"type": "ImagePro", "m_IsUseMaskImage": true, "m_FillPercent": 0.5}]},
      {"name": "Hollow", "components": [)" + r + R"(, {"type": "HollowOutMask"}],
       "children": [{"name": "Hole", "components": [)" + r + R"(]}]}
    ]})";
}

// A list item built on the item base: it takes its index when the list fills it and sets itself
// up once.
class NumberedRow : public LoopBaseItem {
 public:
  // Stands in for what a list's fill callback does with a row. The order matters: a negative index
  // marks a row that has never been filled, so the test for it must come before the index is set,
  // or Init would never run.
  void Fill(int32_t index) {
    if (ItemIndex() < 0) Init();
    SetItemIndex(index);
    OnItemRefresh();
  }
  void Init() override { ++inits; }
  void OnItemRefresh() override { ++refreshes; }
  // Counted per instance, so a test can tell work done on a copy from work done on the template.
  int inits = 0, refreshes = 0;
};

class CopiedRowsTest : public widgettest::WidgetTest {
 protected:
  // The template and the extra text are put in place before StartWidgets, and the tree is
  // instantiated after it. The text under "ReleaseToRefresh" is the one the tip row test expects
  // to read later.
  void SetUp() override {
    content.Write(std::string(kRows) + ".prefab", RowsJson());
    extraTexts = R"({"Key": "ReleaseToRefresh", "value": "Release to refresh"})";
    StartWidgets();
    rows = AssetsManager::Instance().InstansObj(kRows, canvas->transform(), false);
  }
  Transform* At(GameObject* root, const char* path) {
    Transform* t = root ? root->transform()->Find(path) : nullptr;
    // An EXPECT, because a function that returns a value can't use ASSERT. A wrong path is named
    // in the failure and the caller gets null.
    EXPECT_NE(t, nullptr) << path;
    return t;
  }
  template <class T>
  T* On(GameObject* root, const char* path) {
    Transform* t = At(root, path);
    // Null also when the object exists but lacks the component. That case isn't reported here, so
    // callers that go on to use the result assert on it themselves.
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }
  // Whether `t` lies in the tree of `root`.
  static bool Within(const Transform* t, const GameObject* root) {
    // The walk starts at the transform itself, so the root counts as lying within its own tree; a
    // null transform doesn't.
    for (; t; t = t->parent())
      if (t == root->transform()) return true;
    return false;
  }

  // A member of the fixture, so it is constructed before SetUp runs and also holds what is logged
  // while the template is instantiated.
  testsupport::LogCapture logs;
  GameObject* rows = nullptr;
};

// Compares each reference by address with the object found at the same path. A link to another
// object of the right type would get past a null check but not past this.
TEST_F(CopiedRowsTest, APackedTemplatesChildPathsAreFoundOnceItsTreeExists) {
  ASSERT_NE(rows, nullptr);
  auto* tip = On<LoopUpdateItem>(rows, "List/Content/Tip");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->Root.Get(), At(rows, "List/Content/Tip/Root")->gameObject());
  EXPECT_EQ(tip->Text.Get(), On<TextPro>(rows, "List/Content/Tip/Root/Label"));
  EXPECT_EQ(tip->Arrow.Get(), At(rows, "List/Content/Tip/Root/Arrow")->gameObject());
  EXPECT_EQ(tip->Loading.Get(), At(rows, "List/Content/Tip/Root/Spinner")->gameObject());
  auto* banner = At(rows, "Banner");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->gameObject()->GetComponent<BGAdaptation>()->bgRectTrans.Get(), At(rows, "Banner/Bg")->AsRect());
  EXPECT_EQ(banner->gameObject()->GetComponent<CopperAdaptation>()->mTitleRect.Get(), At(rows, "Banner/Title")->AsRect());
  EXPECT_EQ(banner->gameObject()->GetComponent<LabelTools>()->m_text.Get(), On<engine::Text>(rows, "Banner/Title/Caption"));
  // The template gives this line breaker no text path, so it has to settle on the label on its own
  // object, unlike the banner's, which names a caption further down.
  EXPECT_EQ(On<LabelTools>(rows, "Label")->m_text.Get(), On<TextPro>(rows, "Label"));
  EXPECT_EQ(On<ULSRect>(rows, "Strip")->content.Get(), At(rows, "Strip/Content")->AsRect());
  // These lines would be logged while the tree is built, which the capture covers from before
  // SetUp.
  EXPECT_FALSE(logs.Contains("no Root at"));
  EXPECT_FALSE(logs.Contains("finds no text"));
  // The banner's line breaker writes into the caption it found.
  banner->gameObject()->GetComponent<LabelTools>()->SetLabelEnter("abcdef");
  // The banner's turnCount is 3, so the six letters break once, after the third.
  EXPECT_EQ(On<engine::Text>(rows, "Banner/Title/Caption")->text(), "abc\ndef");
}

// Hiding the tip must act on the row in the list. If the copy still held the template's
// references, the list would go on showing the tip while the template lost its root.
TEST_F(CopiedRowsTest, TheTipRowAListShowsIsACopyThatHidesItsOwnRoot) {
  ASSERT_NE(rows, nullptr);
  auto* list = On<engine::LoopListView2>(rows, "List");
  GameObject* tipTemplate = At(rows, "List/Content/Tip")->gameObject();
  ASSERT_NE(list, nullptr);
  // The list finds its template by object name, so the "Tip" asked for in the callback must match
  // the name in the JSON.
  list->ItemPrefabDataList = {{tipTemplate, 0, 0}};
  list->InitListView(1, [](engine::LoopListView2* view, int32_t) { return view->NewListViewItem("Tip"); });
  Frame();
  engine::LoopListViewItem2* shown = list->GetShownItemByItemIndex(0);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->gameObject(), tipTemplate) << "a list shows copies of its templates";
  auto* tip = shown->GetComponent<LoopUpdateItem>();
  ASSERT_NE(tip, nullptr);
  // All four references are followed up to the shown row. One that had kept pointing into the
  // template would end at the template's row instead and fail here.
  for (const Transform* part : {tip->Root->transform(), tip->Arrow->transform(), tip->Loading->transform(),
                                tip->Text->transform()})
    EXPECT_TRUE(Within(part, shown->gameObject())) << part->name();
  // Fetched while everything is still active and kept for the last check, which needs the
  // template's own root and not the copy's.
  GameObject* templateRoot = At(rows, "List/Content/Tip/Root")->gameObject();
  // The waiting state writes the localized text into the copy's label, while the template's label
  // must keep the "tip" from the JSON.
  tip->SetChange(LoadingStatus::WaitRelease, shown, 100, true);
  EXPECT_EQ(tip->Text->text(), "Release to refresh");
  EXPECT_EQ(On<TextPro>(rows, "List/Content/Tip/Root/Label")->text(), "tip");
  // The idle state hides the root, which is the step that would reach the template if the
  // reference were shared.
  tip->SetChange(LoadingStatus::None, shown, 100, true);
  EXPECT_FALSE(tip->Root->activeSelf());
  EXPECT_TRUE(templateRoot->activeSelf()) << "the template's row is not the one hidden";
}

// Copies the whole tree and then goes through the widgets, checking that links which pointed
// inside the original now point to the matching parts of the copy.
TEST_F(CopiedRowsTest, EveryCopiedWidgetWorksOnItsOwnParts) {
  ASSERT_NE(rows, nullptr);
  // A hollow mask is pointed at its hole by code, as its owner does.
  auto* hollow = On<SF::HollowOutMask>(rows, "Hollow");
  ASSERT_NE(hollow, nullptr);
  // The JSON names no target for the mask, so it is set here, before the copy is made. The copy's
  // target, checked near the end, must then be the copied hole and not this one.
  hollow->SetTarget(At(rows, "Hollow/Hole")->AsRect());
  Frame();
  // Drops what was logged up to here, so the check for "cannot be copied" speaks only of the copy
  // below.
  logs.Clear();
  GameObject* copy = engine::Object::Instantiate(rows, canvas->transform());
  ASSERT_NE(copy, nullptr);
  Frame();
  EXPECT_FALSE(logs.Contains("cannot be copied")) << "every widget of the rows copies";

  // The label's effect settings, its effect and its outline are the copy's.
  auto* label = On<TextPro>(copy, "Label");
  auto* original = On<TextPro>(rows, "Label");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(original, nullptr);
  auto* effect = label->gameObject()->GetComponent<TextEffect>();
  auto* outline = label->gameObject()->GetComponent<TextProOutLine>();
  ASSERT_NE(effect, nullptr);
  ASSERT_NE(outline, nullptr);
  // The label, its effect and its outline refer to one another in both directions. The checks go
  // round the whole ring, since a single link left on the original would let one label drive the
  // other's effect.
  EXPECT_EQ(label->textEffectExtend().m_TextEffect.Get(), effect);
  EXPECT_EQ(label->textEffectExtend().m_OutlineEx.Get(), outline);
  EXPECT_EQ(effect->m_OutlineEx.Get(), outline);
  EXPECT_EQ(effect->TextGraphic(), label);
  EXPECT_EQ(outline->graphic.Get(), label);
  label->SetTextAlpha(0.5f);
  EXPECT_FLOAT_EQ(effect->m_Alpha, 0.5f);
  // Shows that the effects are separate objects in use as well as by address: fading the copy to
  // 0.5 leaves the original at 1.
  EXPECT_FLOAT_EQ(original->gameObject()->GetComponent<TextEffect>()->m_Alpha, 1.0f);
  EXPECT_EQ(On<LabelTools>(copy, "Label")->m_text.Get(), label);

  // Adaptations, line breaker and looping strip.
  EXPECT_EQ(On<BGAdaptation>(copy, "Banner")->bgRectTrans.Get(), At(copy, "Banner/Bg")->AsRect());
  EXPECT_EQ(On<CopperAdaptation>(copy, "Banner")->mTitleRect.Get(), At(copy, "Banner/Title")->AsRect());
  EXPECT_EQ(On<LabelTools>(copy, "Banner")->m_text.Get(), On<engine::Text>(copy, "Banner/Title/Caption"));
  EXPECT_EQ(On<ULSRect>(copy, "Strip")->content.Get(), At(copy, "Strip/Content")->AsRect());
  // The template sets no content field on this scroll rect; its Content child carries a
  // ScrollRectContent component instead. The copy has to end up with the copied child all the
  // same.
  EXPECT_EQ(On<engine::ScrollRect>(copy, "List")->content.Get(), At(copy, "List/Content")->AsRect());
  EXPECT_EQ(On<SF::HollowOutMask>(copy, "Hollow")->target(), At(copy, "Hollow/Hole")->AsRect());

  // The masked picture keeps its mask and draws its own rectangle.
  auto* picture = On<ImagePro>(copy, "Picture");
  ASSERT_NE(picture, nullptr);
  // Plain settings carry over by value, but the image and rectangle in the same structure refer
  // back to their owner and must be those of the copy.
  EXPECT_TRUE(picture->MaskExtend().m_IsUseMaskImage);
  EXPECT_FLOAT_EQ(picture->MaskExtend().m_FillPercent, 0.5f);
  EXPECT_EQ(picture->MaskExtend().m_Image, picture);
  EXPECT_EQ(picture->MaskExtend().rectTransform, picture->rectTransform());
}

// Rows are told apart by their index, so a copy must not start with one taken from its template,
// and initialising a row must leave the template alone.
TEST_F(CopiedRowsTest, ListRowsOnTheItemBaseStartWithoutAnIndexAndTakeTheirOwn) {
  ASSERT_NE(rows, nullptr);
  auto* list = On<engine::LoopListView2>(rows, "List");
  ASSERT_NE(list, nullptr);
  GameObject* rowTemplate = At(rows, "List/Content/Tip")->gameObject();
  // Added to the template before the list is set up, so the rows copied from it carry the
  // component too.
  auto* base = rowTemplate->AddComponent<NumberedRow>();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->ItemIndex(), -1);
  list->ItemPrefabDataList = {{rowTemplate, 0, 0}};
  list->InitListView(3, [](engine::LoopListView2* view, int32_t index) {
    engine::LoopListViewItem2* item = view->NewListViewItem("Tip");
    if (auto* n = item ? item->GetComponent<NumberedRow>() : nullptr) {
      // Holds because no row needs recycling: three rows of 40 units take 120 of the list's 300. A
      // recycled row would still carry its old index.
      EXPECT_EQ(n->ItemIndex(), -1) << "a fresh copy has no index yet";
      n->Fill(index);
    }
    return item;
  });
  Frame();
  for (int32_t i = 0; i < 3; ++i) {
    engine::LoopListViewItem2* shown = list->GetShownItemByItemIndex(i);
    ASSERT_NE(shown, nullptr) << i;
    auto* n = shown->GetComponent<NumberedRow>();
    ASSERT_NE(n, nullptr) << i;
    EXPECT_NE(n, base);
    EXPECT_EQ(n->ItemIndex(), i);
    // However often a row is refreshed, it is set up once; the number of refreshes is left open,
    // as only the first one is certain.
    EXPECT_EQ(n->inits, 1);
    EXPECT_GE(n->refreshes, 1);
  }
  // The template itself was never filled: it still has no index and no Init call, so the work
  // above was done on the copies.
  EXPECT_EQ(base->ItemIndex(), -1);
  EXPECT_EQ(base->inits, 0);
}

}  // namespace
