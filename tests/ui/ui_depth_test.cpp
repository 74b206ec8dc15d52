/*
 * Exercises the components that give UI objects and renderers their draw order. In UI mode the
 * order lands on a canvas, in renderer mode on the renderers of the object and its children. Most
 * tests set the fields first and then run a frame, because the start step applies them; the
 * setters take effect at once.
 */
#include "ui/framework/ui_depth.h"

#include <gtest/gtest.h>

#include "engine/anim/renderer.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "support/engine_fixture.h"

namespace {

using engine::Canvas;
using engine::GameObject;

class UIDepthTest : public testsupport::EngineTest {};

TEST_F(UIDepthTest, ObjectWithoutCanvasGetsOneWithARaycasterAtStart) {
  auto* go = GameObject::CreateUI("effect");
  auto* depth = go->AddComponent<UIDepth>();
  depth->order = 160;
  // Adding the component creates nothing by itself; the canvas appears when the frame runs its
  // start.
  EXPECT_EQ(go->GetComponent<Canvas>(), nullptr);
  Frame();
  auto* canvas = go->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingOrder, 160);
  EXPECT_NE(go->GetComponent<engine::GraphicRaycaster>(), nullptr);
  EXPECT_EQ(depth->mCanvas.Get(), canvas);
}

TEST_F(UIDepthTest, ExistingCanvasKeepsItsRaycastersAndOverrideFollowsTheSetting) {
  auto* go = GameObject::CreateUI("nested");
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = 3;
  auto* depth = go->AddComponent<UIDepth>();
  depth->order = 12;
  depth->m_isOverRiding = false;
  Frame();
  EXPECT_FALSE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingOrder, 12);
  EXPECT_EQ(go->GetComponent<engine::GraphicRaycaster>(), nullptr);

  // SetOrder turns overriding on although m_isOverRiding was false, while SetCanvasOverride(false)
  // leaves the order at 40 and records the choice in that field.
  depth->SetOrder(40);
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingOrder, 40);
  depth->SetCanvasOverride(false);
  EXPECT_FALSE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingOrder, 40);
  EXPECT_FALSE(depth->m_isOverRiding);
}

TEST_F(UIDepthTest, RendererModeSetsActiveRenderersBelowTheObject) {
  auto* go = GameObject::Create("fx");
  auto* own = go->AddComponent<engine::ParticleSystemRenderer>();
  auto* child = GameObject::Create("child", go->transform())->AddComponent<engine::ParticleSystemRenderer>();
  auto* hiddenObj = GameObject::Create("hidden", go->transform());
  auto* hidden = hiddenObj->AddComponent<engine::ParticleSystemRenderer>();
  // The inactive child is passed over and keeps 0, while the object itself and its active child
  // get 77.
  hiddenObj->SetActive(false);
  auto* depth = go->AddComponent<UIDepth>();
  depth->isUI = false;
  depth->order = 77;
  Frame();
  EXPECT_EQ(own->sortingOrder, 77);
  EXPECT_EQ(child->sortingOrder, 77);
  EXPECT_EQ(hidden->sortingOrder, 0);
  EXPECT_EQ(go->GetComponent<Canvas>(), nullptr);
}

TEST_F(UIDepthTest, ByRootDrawsJustBelowItsRootAndDoesNothingWithoutOne) {
  auto* rootObj = GameObject::CreateUI("window");
  auto* root = rootObj->AddComponent<Canvas>();
  root->sortingOrder = 150;
  auto* part = GameObject::CreateUI("part", rootObj->transform());
  auto* byRoot = part->AddComponent<UIDepthByRoot>();
  // The root has to be assigned before the first frame. The part then gets one less than its root,
  // 150 - 1 = 149; the lone object gets no canvas, even though its parent carries one.
  byRoot->root = root;
  auto* lone = GameObject::CreateUI("lone", rootObj->transform());
  lone->AddComponent<UIDepthByRoot>();
  Frame();
  ASSERT_NE(part->GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(part->GetComponent<Canvas>()->sortingOrder, 149);
  EXPECT_TRUE(part->GetComponent<Canvas>()->overrideSorting);
  EXPECT_EQ(lone->GetComponent<Canvas>(), nullptr);
}

TEST_F(UIDepthTest, SecondFormAndMeshRendererApplyByKind) {
  auto* go = GameObject::Create("model");
  auto* particles = go->AddComponent<engine::ParticleSystemRenderer>();
  auto* mesh = GameObject::Create("mesh", go->transform())->AddComponent<engine::MeshRenderer>();
  auto* second = go->AddComponent<VantUI::UIDepth2>();
  EXPECT_EQ(second->RenderType, VantUI::UIRenderType::Particle);
  EXPECT_EQ(second->Order, -1);
  // No frame runs here: SetOrder itself writes 8 to the particle and the mesh renderer alike, so
  // the Particle kind is not limited to particle systems.
  second->SetOrder(8);
  EXPECT_EQ(particles->sortingOrder, 8);
  EXPECT_EQ(mesh->sortingOrder, 8);

  auto* meshOnly = go->AddComponent<UIMeshRender>();
  meshOnly->order = 30;
  Frame();
  EXPECT_EQ(mesh->sortingOrder, 30);
  EXPECT_EQ(particles->sortingOrder, 8);

  auto* ui = GameObject::CreateUI("ui")->AddComponent<VantUI::UIDepth2>();
  // The kind is chosen before SetOrder, which then adds the missing canvas on the spot.
  ui->RenderType = VantUI::UIRenderType::UI;
  ui->SetOrder(5);
  auto* c = ui->GetComponent<Canvas>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->overrideSorting);
  EXPECT_EQ(c->sortingOrder, 5);
}

}  // namespace
