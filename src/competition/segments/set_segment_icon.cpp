/*
 * Keeps at most one emblem object under this transform and remembers which tier it belongs to.
 * InitDataShow drops the old emblem, stores the new tier and box, then loads; both kinds of load
 * end in Fit, which scales the box. The stored tier is what a late asynchronous result is checked
 * against, so it must be set before the load starts.
 */
#include "competition/segments/set_segment_icon.h"

#include <algorithm>
#include <any>

#include "assets/assets_manager.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"

namespace Game::Hall {

std::string SetSegmentIcon::TemplatePath(int32_t id) {
  if (id < 1 || id > 6) return {};
  return std::string(kTemplateDir) + "Segment_" + std::to_string(id);
}

float SetSegmentIcon::FitScale(float maxW, float maxH, float width, float height) {
  float scale = 1.0f;
  // For a 500 by 500 box, a 1000 by 800 emblem gives 0.5 and 0.625, so 0.5 is used; a 200 by 200
  // emblem stays at 1.
  if (width > 0 && maxW > 0) scale = std::min(scale, maxW / width);
  if (height > 0 && maxH > 0) scale = std::min(scale, maxH / height);
  return scale;
}

void SetSegmentIcon::InitDataShow(int32_t id, float width, float height, bool async) {
  if (id == segmentId) {
    if (id == 0) {
      RelaseObj();
      return;
    }
    // Shown already; a load still under way is started again.
    if (iconObject) return;
  } else if (id == 0) {
    RelaseObj();
    return;
  }
  // The emblem came from the assets manager and goes back to it, before the reference is dropped.
  if (engine::GameObject* old = iconObject.Get()) AssetsManager::Instance().ReleaseObj(old);
  iconObject = nullptr;
  segmentId = id;
  maxWidth = width;
  maxHeight = height;
  Load(async);
}

void SetSegmentIcon::Load(bool async) {
  const std::string path = TemplatePath(segmentId);
  if (path.empty()) {
    Debuger::Error("SetSegmentIcon: no emblem for tier {0}; left empty", segmentId);
    return;
  }
  Debuger::Log("SetSegmentIcon path:" + path);
  if (!async) {
    iconObject = AssetsManager::Instance().InstansObj(path, transform(), true, true, true);
    Fit();
    return;
  }
  // The box may be destroyed while the load runs, so the callback holds it weakly.
  engine::Weak<SetSegmentIcon> self(this);
  AssetsManager::Instance().InstansObjAsync(
      path,
      [self](engine::GameObject* obj, const std::any& param) {
        if (SetSegmentIcon* icon = self.Get()) {
          icon->OnAsyncLoaded(obj, param);
        } else if (obj) {
          // The emblem's box is gone: nothing holds the object but the pool.
          AssetsManager::Instance().ReleaseObj(obj);
        }
      },
      Trelm::AssetFramework::LoadResPriority::RES_HIGHT, std::any(segmentId), true);
}

void SetSegmentIcon::OnAsyncLoaded(engine::GameObject* obj, const std::any& param) {
  if (!obj) {
    Debuger::Error("Segment Icon Async LoadFialed, obj is Null  Segmentid:{0}", segmentId);
    return;
  }
  const int32_t* loaded = std::any_cast<int32_t>(&param);
  // The tier travels as the load's parameter. If tier 2 was asked for and then tier 3, the object
  // for 2 is given back; so is a second object for a tier whose emblem is already in place.
  if (!loaded || *loaded != segmentId || iconObject) {
    Debuger::Log("Segment Icon Async LoadFinish,  loadSegmentid id no Equals Segmentid Release Assets :" +
                 std::to_string(segmentId));
    AssetsManager::Instance().ReleaseObj(obj);
    return;
  }
  iconObject = obj;
  engine::Transform* t = obj->transform();
  t->SetParent(transform(), false);
  t->SetLocalPosition(engine::Vector3::zero());
  t->SetLocalScale(engine::Vector3::one());
  t->SetLocalRotation(engine::Quaternion::identity());
  Fit();
}

void SetSegmentIcon::Fit() {
  engine::GameObject* icon = iconObject.Get();
  if (!icon) return;
  // The emblem is kept at scale 1 and this transform takes the factor, so other children of the
  // box shrink along with it.
  icon->transform()->SetLocalScale(engine::Vector3::one());
  engine::RectTransform* rt = icon->rectTransform();
  const engine::Rect r = rt ? rt->rect() : engine::Rect{};
  const float s = FitScale(maxWidth, maxHeight, r.width, r.height);
  transform()->SetLocalScale(engine::Vector3(s, s, s));
}

void SetSegmentIcon::RelaseObj() {
  if (engine::GameObject* icon = iconObject.Get()) AssetsManager::Instance().ReleaseObj(icon);
  iconObject = nullptr;
  // No real tier equals 0, so a load still running is turned away when it arrives.
  segmentId = 0;
}

}  // namespace Game::Hall
