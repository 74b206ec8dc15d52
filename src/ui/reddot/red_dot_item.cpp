/*
 * Runs a badge from creation to destruction: Awake finds the badge object with its text and image,
 * Start registers the item and applies the first evaluation, and OnDestroy takes it out of the
 * manager again. Go_RedDot gates the start, so an item without a badge object is not registered.
 * The width Awake measures as baseSize is what SetWideBadge later sizes from.
 */
#include "ui/reddot/red_dot_item.h"

#include <string>

#include "assets/assets_manager.h"
#include "core/log/debuger.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/reddot/red_dot_manager.h"

// registered_ is left out and starts false: the manager was given the original's pointer, and the
// copy registers itself in its own Start.
RedDotItem::RedDotItem(const RedDotItem& o)
    : engine::MonoBehaviour(o),
      Go_RedDot(o.Go_RedDot),
      redDotTypes(o.redDotTypes),
      redDotStyle(o.redDotStyle),
      isShow(o.isShow),
      countText(o.countText),
      redDotImage(o.redDotImage),
      baseSize(o.baseSize),
      tag(o.tag),
      goRedDotPath(o.goRedDotPath),
      hasGoRedDotPath(o.hasGoRedDotPath) {}

void RedDotItem::DeclareReferences(engine::References& refs) {
  engine::MonoBehaviour::DeclareReferences(refs);
  refs(Go_RedDot, countText, redDotImage);
}

void RedDotItem::Awake() {
  // A badge object that is already set wins over the template path.
  if (!Go_RedDot && hasGoRedDotPath) {
    engine::Transform* t = goRedDotPath.empty() ? transform() : transform()->Find(goRedDotPath);
    if (t) Go_RedDot = t->gameObject();
  }
  engine::GameObject* badge = Go_RedDot.Get();
  if (!badge) {
    Debuger::Warn("RedDotItem {0} has no badge object; it stays inert", gameObject()->name());
    return;
  }
  if (engine::Transform* t = badge->transform()->Find("Text")) countText = t->gameObject()->GetComponent<engine::Text>();
  redDotImage = badge->GetComponent<engine::Image>();
  if (engine::Image* img = redDotImage.Get()) {
    auto sprite = AssetsManager::Instance().LoadAtlasSprite(kAtlasPath, kSpriteName);
    if (engine::Alive(sprite)) img->SetSprite(sprite);
    if (auto* rt = img->rectTransform()) baseSize = rt->rect().width;
  }
}

void RedDotItem::Start() {
  if (!Go_RedDot) return;
  RedDotManager& manager = RedDotManager::Instance();
  manager.RegisterRedDotItem(redDotTypes, this);
  registered_ = true;
  const RedDotArgs self{this};
  // Forced, because isShow may already equal the answer while the badge object's active state does
  // not.
  SetData(manager.IsShowRedDot(redDotTypes, self), true);
  if (redDotStyle == RedDotStyle::Number) SetCount(manager.GetRedDotCount(redDotTypes, self));
}

void RedDotItem::OnDestroy() {
  if (registered_) RedDotManager::Instance().RemoveRedDotItem(this);
  registered_ = false;
}

void RedDotItem::SetData(bool show, bool force) {
  if (!force && show == isShow) return;
  if (engine::GameObject* badge = Go_RedDot.Get()) badge->SetActive(show);
  isShow = show;
}

void RedDotItem::SetCount(int32_t count) {
  engine::Text* text = countText.Get();
  // 100 gives "99+" in the wide shape, 1 to 99 are written as they are, and 0 or less empties the
  // text. The badge stays visible in that case, as only SetData switches it on or off.
  if (count > 99) {
    if (text) text->SetText("99+");
    SetWideBadge(true);
  } else {
    if (text) text->SetText(count < 1 ? std::string() : std::to_string(count));
    SetWideBadge(false);
  }
}

void RedDotItem::SetWideBadge(bool wide) {
  // With a baseSize of 30 the wide badge is 50 by 30 and the normal one 30 by 30.
  const engine::Vector2 size(wide ? baseSize + kWideExtra : baseSize, baseSize);
  // Every refresh sets the shape; a rectangle already of that size is left alone, as a new
  // size re-lays out its subtree.
  auto resize = [&size](engine::RectTransform* rt) {
    if (rt && !(rt->sizeDelta.x == size.x && rt->sizeDelta.y == size.y)) rt->SetSizeDelta(size);
  };
  if (engine::Image* img = redDotImage.Get()) {
    const auto type = wide ? engine::ImageType::Sliced : engine::ImageType::Simple;
    if (img->type() != type) img->SetType(type);
    resize(img->rectTransform());
  }
  if (engine::Text* text = countText.Get()) resize(text->rectTransform());
}
