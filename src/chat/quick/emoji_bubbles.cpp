#include "chat/quick/emoji_bubbles.h"

#include "assets/assets_manager.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "chat/quick/emoji_define.h"
#include "chat/quick/quick_hooks.h"
#include "chat/quick/quick_items.h"
#include "chat/quick/spine_ctrl.h"
#include "engine/anim/legacy_animation.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace Trelm::Chat {

using Trelm::AssetFramework::DownLoadAssetBundle;
using Trelm::AssetFramework::HotPatchManager;

// ---------------------------------------------------------------------------------------------

GoodsEmojiHolder::~GoodsEmojiHolder() {
  if (listening_)
    HotPatchManager::Instance().DownLoadAssetBundleFinish.Remove(
        engine::Delegate<void(DownLoadAssetBundle*)>(this, &GoodsEmojiHolder::OnBundle));
}

bool GoodsEmojiHolder::Load(engine::Transform* parent, int32_t id, bool wait) {
  parent_ = parent;
  goodsEmojiId = id;
  const std::string path = EmojiItem::kGoodsPath + std::to_string(id) + "/" + std::to_string(id);
  if (engine::GameObject* obj = AssetsManager::Instance().InstansObj(path, parent, true, true, false)) {
    goodsEmojiObj = obj;
    obj->SetActive(true);
    if (arrived) arrived(obj);
    return true;
  }
  if (wait) {
    auto& ev = HotPatchManager::Instance().DownLoadAssetBundleFinish;
    engine::Delegate<void(DownLoadAssetBundle*)> h(this, &GoodsEmojiHolder::OnBundle);
    ev.Remove(h);
    listening_ = ev.Add(h);
  }
  return false;
}

void GoodsEmojiHolder::OnBundle(DownLoadAssetBundle* bundle) {
  int32_t id = 0;
  if (!bundle || !EmojiDefine::ParseGoodsId(bundle->m_FileNameWithoutExt, id)) return;  // not a goods bundle
  if (id == goodsEmojiId) Load(parent_.Get(), id, false);
}

void GoodsEmojiHolder::Release() {
  if (auto* obj = goodsEmojiObj.Get()) {
    obj->SetActive(false);
    AssetsManager::Instance().ReleaseObj(obj, false, -1, true);
  }
  goodsEmojiObj = nullptr;
  if (listening_)
    HotPatchManager::Instance().DownLoadAssetBundleFinish.Remove(
        engine::Delegate<void(DownLoadAssetBundle*)>(this, &GoodsEmojiHolder::OnBundle));
  listening_ = false;
}

namespace {
// The starting animation looping again, a little advanced, with its full range.
void RestartLooping(engine::GameObject* obj) {
  FullTrackRange(obj);
  for (auto* g : obj->GetComponentsInChildren<engine::SkeletonGraphic>(true)) {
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
      goods.Load(goodsRoot ? goodsRoot->transform() : transform(), id, true);
    }
  }
  gameObject()->SetActive(true);
  if (QuickChatHooks::hideAfter) QuickChatHooks::hideAfter(gameObject(), static_cast<float>(seconds));
  if (auto* anim = GetComponent<engine::Animation>()) anim->Play("qipao");
}

void EmojiBubble::Close() {
  if (gameObject()->activeSelf() && QuickChatHooks::hideNow) QuickChatHooks::hideNow(gameObject());
  Hide();
}

void EmojiBubble::Hide() { goods.Release(); }

void EmojiBubble::DownLoadBundleFinish(DownLoadAssetBundle* bundle) {
  int32_t id = 0;
  if (bundle && EmojiDefine::ParseGoodsId(bundle->m_FileNameWithoutExt, id) && id == goods.goodsEmojiId)
    goods.Load(goodsRoot ? goodsRoot->transform() : transform(), id, false);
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
        state->SetAnimation(0, EmojiDefine::animationsByName().at(name), true);
      }
    }
  } else {
    if (auto* r = goodsRoot.Get()) r->SetActive(true);
    if (img) img->SetActive(false);
    goods.Load(goodsRoot ? goodsRoot->transform() : transform(), id, true);
  }
}

void EmojiChat::Hide() { goods.Release(); }

}  // namespace Trelm::Chat
