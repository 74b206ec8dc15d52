/*
 * Fits single elements to the screen by changing their anchors, size, scale or position from the
 * current screen figures. The adaptations leave an element alone when its rectangle or the screen
 * size is missing. Most of them start from the element's present values, so they are meant to run
 * once per element.
 */
#include "ui/widgets/screen_adaptation.h"

#include <cstdio>
#include <string>

#include "core/log/debuger.h"
#include "engine/application.h"

namespace UIWidgets {

namespace {
// The engine's text forms: two decimals per component.
std::string Text(engine::Vector2 v) {
  char b[96];
  std::snprintf(b, sizeof b, "(%.2f, %.2f)", v.x, v.y);
  return b;
}
std::string Text(const engine::Rect& r) {
  char b[160];
  std::snprintf(b, sizeof b, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width, r.height);
  return b;
}
}  // namespace

// The adaptations call this first; several of them divide by the width or height, which may not be
// zero.
bool ScreenUsable(const char* who) {
  if (engine::Screen::width > 0 && engine::Screen::height > 0) return true;
  Debuger::Warn("{0}: the screen is {1} x {2}; nothing adapted", who, engine::Screen::width, engine::Screen::height);
  return false;
}

}  // namespace UIWidgets

void AdaptationBangs::GeneratorAdaptation() {
  engine::RectTransform* rt = gameObject()->rectTransform();
  if (!rt || !UIWidgets::ScreenUsable("AdaptationBangs")) return;
  // Anchors are fractions of the parent, so the pixels are divided by the screen width: 88 on 2200
  // gives 0.04, and anchors 0 and 1 become 0.04 and 0.96. The left anchor is set but the right one
  // is reduced, so a second call would move the right side again.
  const float inset = statusBarHeight / static_cast<float>(engine::Screen::width);
  engine::Vector2 mn = rt->anchorMin, mx = rt->anchorMax;
  mn.x = inset;
  mx.x -= inset;
  rt->SetAnchorMin(mn);
  rt->SetAnchorMax(mx);
}

void BGAdaptation::AutomaticAdaptation() {
  engine::RectTransform* bg = bgRectTrans.Get();
  if (!bg || !UIWidgets::ScreenUsable("BGAdaptation")) return;
  const engine::Vector2 size = bg->sizeDelta;
  const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
  const float ratio = h / w;
  // 0.5625 is 1080 / 1920. A 2048 x 1536 screen (0.75) needs a height of 1920 / 2048 * 1536 =
  // 1440; a 2400 x 1080 one (0.45) needs a width of 2400. The background only grows: a size that
  // already suffices stays.
  if (ratio > 0.5625f) {
    const float need = 1920.0f / w * h;
    if (size.y < need) bg->SetSizeDelta({size.x, need});
  } else if (ratio < 0.5625f) {
    const float need = 1080.0f / h * w;
    if (size.x < need) bg->SetSizeDelta({need, size.y});
  }
}

void SpineBGAdaptation::Adapt() {
  engine::Transform* t = transform();
  if (!t || !UIWidgets::ScreenUsable("SpineBGAdaptation")) return;
  const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
  if (w > kReferenceWidth) {
    // The excess share is added to the present scale: a width of 3804 is half over 2536, so x goes
    // from 1 to 1.5.
    engine::Vector3 s = t->localScale();
    t->SetLocalScale({s.x + (w - kReferenceWidth) / kReferenceWidth, s.y, 1});
  }
  if (h > kReferenceHeight) {
    // Read again so that the x just set is kept. Height counts for a sixth: 2040 is half over 1360
    // and adds about 0.083 to y.
    engine::Vector3 s = t->localScale();
    t->SetLocalScale({s.x, s.y + (h - kReferenceHeight) / kReferenceHeight / 6.0f, 1});
  }
}

engine::Rect CopperAdaptation::SafeRect() { return safeRectSource ? safeRectSource() : engine::Screen::safeArea(); }

void CopperAdaptation::Adapt() {
  engine::RectTransform* title = mTitleRect.Get();
  if (!title) {
    Debuger::Warn("{0}", "CopperAdaptation: no title rectangle; nothing moved");
    return;
  }
  if (!UIWidgets::ScreenUsable("CopperAdaptation")) return;
  Debuger::Error("mTitleRect.anchoredPosition  Origin:{0}", UIWidgets::Text(title->anchoredPosition));
  const engine::Rect area = SafeRect();
  Debuger::Error("area:{0}", UIWidgets::Text(area));
  engine::Vector2 pos = title->anchoredPosition;
  // The shift is relative to where the title stands: from -20 with area.y = 44 it goes to -64, and
  // the device model named below takes another 30, to -94.
  pos.y -= area.y;
  if (engine::SystemInfo::deviceModel == "iPhone12,1") pos.y -= 30;
  title->SetAnchoredPosition(pos);
  Debuger::Error("mTitleRect.anchoredPosition:{0}", UIWidgets::Text(title->anchoredPosition));
}
