/*
 * Shows a goods emoji from the object pool under a view's parent, or waits for its bundle and then
 * tries again. Load stores the parent and id before it tries, so DownLoadBundleFinish can match a
 * finished bundle and repeat the call. Release ends both states, the held object and the wait.
 */
#include "chat/quick/goods_emoji.h"

#include "assets/assets_manager.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "chat/quick/emoji_define.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace Trelm::Chat {

using Trelm::AssetFramework::DownLoadAssetBundle;
using Trelm::AssetFramework::HotPatchManager;

GoodsEmojiHolder::~GoodsEmojiHolder() { Listen(false); }

void GoodsEmojiHolder::Listen(bool on) {
  auto& ev = HotPatchManager::Instance().DownLoadAssetBundleFinish;
  engine::Delegate<void(DownLoadAssetBundle*)> h(this, &GoodsEmojiHolder::DownLoadBundleFinish);
  // Removing before adding leaves one subscription, however often Load asks to wait.
  if (listening_ || on) ev.Remove(h);
  listening_ = on && ev.Add(h);
}

bool GoodsEmojiHolder::Load(engine::Transform* parent, int32_t id, bool wait) {
  parent_ = parent;
  goodsEmojiId = id;
  const std::string path = kGoodsPath + std::to_string(id) + "/" + std::to_string(id);
  if (engine::GameObject* obj = AssetsManager::Instance().InstansObj(path, parent, true, true, false)) {
    Listen(false);
    goodsEmojiObj = obj;
    obj->SetActive(true);
    if (arrived) arrived(obj);
    return true;
  }
  // A failed retry comes with wait false and leaves the subscription as it is, so a later matching
  // bundle can trigger another try.
  if (wait) Listen(true);
  return false;
}

void GoodsEmojiHolder::DownLoadBundleFinish(DownLoadAssetBundle* bundle) {
  int32_t id = 0;
  if (!bundle || !EmojiDefine::ParseGoodsId(bundle->m_FileNameWithoutExt, id) || id != goodsEmojiId) return;
  if (goodsEmojiObj) return;  // already shown
  // The view whose parent went meanwhile shows nothing any more.
  if (engine::Transform* parent = parent_.Get()) Load(parent, id, false);
}

void GoodsEmojiHolder::Release(bool viewDying) {
  if (auto* obj = goodsEmojiObj.Get()) {
    if (viewDying) {
      AssetsManager::Instance().ReleaseObj(obj, false, 0, false);
    } else {
      if (leaving) leaving(obj);
      obj->SetActive(false);
      AssetsManager::Instance().ReleaseObj(obj, false, -1, true);
    }
  }
  goodsEmojiObj = nullptr;
  Listen(false);
}

}  // namespace Trelm::Chat
