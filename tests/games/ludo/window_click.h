#pragma once
// A click injected at the middle of a control of a window drawn by the UI camera.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui/framework/ui_manager.h"

namespace ludotestsupport {

inline void ClickWindowControl(const engine::Component* c) {
  ASSERT_NE(c, nullptr);
  engine::Canvas::ForceUpdateCanvases();
  engine::Vector3 corners[4];
  c->gameObject()->rectTransform()->GetWorldCorners(corners);
  auto* cam = Trelm::UIFramwork::UIManager::Instance().UICamera();
  const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
  const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
  engine::EventSystem* es = engine::EventSystem::current();
  ASSERT_NE(es, nullptr);
  es->InjectClick({(a.x + b.x) / 2, (a.y + b.y) / 2});
}

}  // namespace ludotestsupport
