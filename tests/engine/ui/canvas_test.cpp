#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using namespace engine;
using uitest::UITest;

class CanvasTest : public UITest {
 protected:
  CanvasTest() : UITest(1920, 1080) {}
};

TEST_F(CanvasTest, ScalerMatchesWidthOrHeightOnALogScale) {
  struct Case {
    int w, h;
    float match;
    float scale;
  } cases[] = {
      {2400, 1080, 0.0f, 1.25f},  {2400, 1080, 1.0f, 1.0f}, {2400, 1080, 0.5f, 1.118034f},
      {1920, 1080, 0.3f, 1.0f},   {960, 540, 0.0f, 0.5f},   {2048, 1536, 1.0f, 1.4222222f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
    Screen::width = c.w;
    Screen::height = c.h;
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = c.match;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->scaleFactor, c.scale, 1e-4);
    // The root rectangle covers the screen in canvas units.
    Rect r = canvas->gameObject()->rectTransform()->rect();
    EXPECT_NEAR(r.width, c.w / c.scale, 0.05);
    EXPECT_NEAR(r.height, c.h / c.scale, 0.05);
    Vector3 corners[4];
    canvas->gameObject()->rectTransform()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, c.w, 0.05);
    EXPECT_NEAR(corners[2].y, c.h, 0.05);
    Object::DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(CanvasTest, CameraCanvasMapsCanvasUnitsThroughTheUICamera) {
  auto* camGo = GameObject::Create("UICamera");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5.4f;
  // World and screen: the centre of the view is the screen centre; 100 pixels per unit.
  EXPECT_EQ(cam->WorldToScreenPoint({1, 0.5f, 0}), Vector3(1060, 590, 10));
  Vector3 back = cam->ScreenToWorldPoint({1060, 590, 10});
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, 0.5f, 1e-4);
  EXPECT_NEAR(back.z, 0, 1e-4);

  Canvas* canvas = MakeCanvas("Window");
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  canvas->planeDistance = 100;
  canvas->gameObject()->AddComponent<GraphicRaycaster>();
  Canvas::ForceUpdateCanvases();
  auto* rt = canvas->gameObject()->rectTransform();
  EXPECT_NEAR(rt->lossyScale().x, 0.01f, 1e-6);
  EXPECT_EQ(rt->position(), Vector3(0, 0, 90));
  // A 200 x 100 button 100 units right of the canvas's lower-left corner.
  auto* img = Add<Image>("Button", rt, {100, 50}, {200, 100});
  Canvas::ForceUpdateCanvases();
  Vector3 c[4];
  img->gameObject()->rectTransform()->GetWorldCorners(c);
  Vector2 s0 = RectTransformUtility::WorldToScreenPoint(cam, c[0]), s2 = RectTransformUtility::WorldToScreenPoint(cam, c[2]);
  EXPECT_NEAR(s0.x, 100, 0.01);
  EXPECT_NEAR(s0.y, 50, 0.01);
  EXPECT_NEAR(s2.x, 300, 0.01);
  EXPECT_NEAR(s2.y, 150, 0.01);
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(img->gameObject()->rectTransform(), {200, 100}, cam,
                                                                       local));
  EXPECT_NEAR(local.x, 100, 0.01);  // the pivot is the lower-left corner
  EXPECT_NEAR(local.y, 50, 0.01);
  // Hits come through the camera too.
  auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  PointerEventData data(es);
  std::vector<RaycastResult> hits;
  data.position = {150, 60};
  es->RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject.Get(), img->gameObject());
  EXPECT_NEAR(hits[0].distance, 100 - cam->nearClipPlane, 0.01);  // from the near plane
  data.position = {350, 60};
  es->RaycastAll(data, hits);
  EXPECT_TRUE(hits.empty());
}

// Appends one vertex at x = tag, to see the order the modifiers ran in.
class Marker : public BaseMeshEffect {
 public:
  float tag = 0;
  void ModifyMesh(VertexHelper& vh) override {
    if (!IsActive()) return;
    vh.AddVert(Vector3(tag, 0), Color32(0, 0, 0, 255), Vector2());
  }
};

TEST_F(CanvasTest, GraphicRebuildRunsItsModifiersInComponentOrder) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* img = Add<Image>("Img", canvas->transform(), {0, 0}, {10, 10});
  auto* second = img->gameObject()->AddComponent<Marker>();
  second->tag = 2;
  auto* third = img->gameObject()->AddComponent<Marker>();
  third->tag = 3;
  Canvas::ForceUpdateCanvases();
  const auto& v = img->mesh().vertices;
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[4].position.x, 2);
  EXPECT_EQ(v[5].position.x, 3);
  // A disabled modifier is still called and decides itself; this one then adds nothing.
  second->SetEnabled(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(img->mesh().vertices.size(), 5u);
  // Built-in shadow and outline: copies under the original.
  second->SetEnabled(true);
  Object::DestroyImmediate(second);
  Object::DestroyImmediate(third);
  auto* outline = img->gameObject()->AddComponent<Outline>();
  outline->SetEffectDistance({2, -2});
  Canvas::ForceUpdateCanvases();
  ASSERT_EQ(img->mesh().vertices.size(), 30u);  // a quad is a 6-vertex stream; 4 copies + itself
  EXPECT_EQ(img->mesh().vertices[0].position, Vector3(2, -2));
  EXPECT_EQ(img->mesh().vertices[24].position, Vector3(0, 0));
  EXPECT_EQ(img->mesh().vertices[0].color, Color32(0, 0, 0, 128));
}

TEST_F(CanvasTest, TextMeshIsOneQuadPerGlyphAndStaysInCanvasUnitsOnScaledCanvases) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* text = Add<Text>("Label", canvas->transform(), {0, 0}, {300, 60});
  text->SetFontSize(20);
  text->SetText("ab c");
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(text->mesh().vertices.size(), 12u);
  EXPECT_EQ(text->mesh().indices.size(), 18u);
  text->SetText("<color=#00FF00>a</color><b>b</b>");
  Canvas::ForceUpdateCanvases();
  ASSERT_EQ(text->mesh().vertices.size(), 8u);
  EXPECT_EQ(text->mesh().vertices[0].color, Color32(0, 255, 0, 255));
  float width1 = text->mesh().vertices[5].position.x - text->mesh().vertices[4].position.x;
  // At scale factor 2 the glyphs are made twice as large and drawn at the same canvas size.
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->scaleFactor = 2;
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(text->pixelsPerUnit(), 2);
  float width2 = text->mesh().vertices[5].position.x - text->mesh().vertices[4].position.x;
  EXPECT_NEAR(width2, width1, 1.0f);
  EXPECT_EQ(text->AdvanceSum("ab"), Font::GetDefault()->AdvanceSum("ab", 20));
}

}  // namespace

namespace {

// The frame's layout pass leaves hidden subtrees alone; showing one lays it out at once, so
// what was written to its fields while it was hidden holds before the next canvas update.
TEST_F(CanvasTest, AHiddenSubtreeIsLaidOutWhenShownAgain) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* window = Place("Window", canvas->transform(), {0, 0}, {1920, 1080});
  RectTransform* panel = Place("Panel", window->transform(), {100, 100}, {400, 300})->rectTransform();
  RectTransform* badge = Place("Badge", panel, {0, 0}, {20, 20})->rectTransform();
  badge->SetAnchorMin({1, 1});
  badge->SetAnchorMax({1, 1});
  badge->SetPivot({1, 1});
  badge->SetAnchoredPosition({-10, -10});
  GameObject* group = GameObject::Create("Group");  // a plain transform between rectangles
  group->transform()->SetParent(panel, false);
  RectTransform* deep = GameObject::CreateUI("Deep", group->transform())->rectTransform();
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Vector2(badge->localPosition()), Vector2(390, 290));

  window->SetActive(false);
  panel->sizeDelta = {600, 200};  // direct writes, applied by a layout pass
  deep->anchoredPosition = {7, 8};
  Canvas::ForceUpdateCanvases();
  window->SetActive(true);
  EXPECT_EQ(Vector2(badge->localPosition()), Vector2(590, 190));
  EXPECT_EQ(badge->position(), Vector3(100 + 590, 100 + 190, 0));  // the overlay canvas starts at the screen corner
  EXPECT_EQ(Vector2(deep->localPosition()), Vector2(7, 8));

  // Shown objects are laid out by the frame's pass itself.
  panel->sizeDelta = {300, 100};
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Vector2(badge->localPosition()), Vector2(290, 90));
}

}  // namespace
