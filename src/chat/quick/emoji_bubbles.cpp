/*
 * Shows a named emoji in a timed bubble or inside a chat message. EmojiDefine::IsEmojiName chooses
 * the way: id -1 is a built-in emoji played on a skeleton, and another id is a bought one that the
 * goods holder loads under goodsRoot. Both views switch the other kind's object off when they show
 * one. Init finds the parts and must come before a show, so ShowEmoji and SetEmoji call it
 * themselves.
 */
#include "chat/quick/emoji_bubbles.h"

#include "chat/quick/emoji_define.h"
#include "chat/quick/quick_items.h"
#include "chat/quick/spine_ctrl.h"
#include "device/effects/timed_effects.h"
#include "engine/anim/legacy_animation.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace Trelm::Chat {

namespace {
// The starting animation looping again, a little advanced, with its full range.
void RestartLooping(engine::GameObject* obj) {
  FullTrackRange(obj);
  for (auto* g : obj->GetComponentsInChildren<engine::SkeletonGraphic>(true)) {
    // Inactive graphics are visited too, and one that is not valid yet has to be initialised
    // before its animation state is used.
    if (!g->IsValid()) g->Initialize();
    if (auto* state = g->animationState(); state && !g->startingAnimation.empty()) {
      state->SetAnimation(0, g->startingAnimation, true);
      g->Advance(1.3f);
    }
  }
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// EmojiBubble

void EmojiBubble::Init() {
  if (init_) return;
  init_ = true;
  if (auto* bg = ChildObject(gameObject(), "BG")) spine = bg->GetComponentInChildren<SpineCtrl>(true);
  goodsRoot = ChildObject(gameObject(), "BG/Root");
  goods.arrived = [](engine::GameObject* obj) { RestartLooping(obj); };
}

void EmojiBubble::ShowEmoji(const std::string& name, int seconds) {
  Init();
  int32_t id = -1;
  if (EmojiDefine::IsEmojiName(name, id)) {
    if (id == -1) {
      if (auto* s = spine.Get()) {
        s->ShowEmoji(name);
        s->gameObject()->SetActive(true);
      }
      if (auto* r = goodsRoot.Get()) r->SetActive(false);
    } else {
      goods.Release();
      if (auto* r = goodsRoot.Get()) r->SetActive(true);
      if (auto* s = spine.Get()) s->gameObject()->SetActive(false);
      // A template without a Root child gets the emoji directly under the bubble.
      goods.Load(goodsRoot ? goodsRoot->transform() : transform(), id, true);
    }
  }
  // Activated before the animation is started, because an animation does not play on an inactive
  // object.
  gameObject()->SetActive(true);
  Hider()->SetHideTimer(static_cast<float>(seconds));
  if (auto* anim = GetComponent<engine::Animation>()) anim->Play("qipao");
}

void EmojiBubble::Close() {
  // Hider() may add a component, so it is not asked for when the bubble is already hidden. The
  // bought emoji is released in both cases.
  if (gameObject()->activeSelf()) Hider()->CloseObj();
  Hide();
}

AutoDestory* EmojiBubble::Hider() {
  // A template may carry its own hider (with its hide animation); a bare bubble gets a plain one.
  AutoDestory* hider = GetComponent<AutoDestory>();
  return hider ? hider : gameObject()->AddComponent<AutoDestory>();
}

// ---------------------------------------------------------------------------------------------
// EmojiChat

void EmojiChat::Init() {
  if (init_) return;
  init_ = true;
  if (auto* img = ChildObject(gameObject(), "Img")) emojiSkeleton = img->GetComponent<engine::SkeletonGraphic>();
  goodsRoot = ChildObject(gameObject(), "Root");
  goods.arrived = [](engine::GameObject* obj) { FullTrackRange(obj); };
}

void EmojiChat::SetEmoji(const std::string& name) {
  Init();
  // Done before the name is checked, so a reused message item does not keep its former bought
  // emoji when the new name is no emoji.
  Hide();
  int32_t id = -1;
  if (!EmojiDefine::IsEmojiName(name, id)) return;
  engine::GameObject* img = emojiSkeleton ? emojiSkeleton->gameObject() : nullptr;
  if (id == -1) {
    if (img) img->SetActive(true);
    if (auto* r = goodsRoot.Get()) r->SetActive(false);
    if (auto* g = emojiSkeleton.Get()) {
      if (!g->IsValid()) g->Initialize();
      if (auto* state = g->animationState()) {
        state->ClearTracks();
        // The lookup finds its entry, since the id stays -1 for names of this very table while
        // bought emojis carry their item id.
        state->SetAnimation(0, EmojiDefine::animationsByName().at(name), true);
      }
    }
  } else {
    if (auto* r = goodsRoot.Get()) r->SetActive(true);
    if (img) img->SetActive(false);
    goods.Load(goodsRoot ? goodsRoot->transform() : transform(), id, true);
  }
}

}  // namespace Trelm::Chat
