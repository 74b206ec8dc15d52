/*
 * Picks colours and sprites by the current world, registers the readers that add quick chat
 * components to template objects, and puts a sender's skin over a chat bubble's default look.
 * LoadBubble shows the default look and requests the skin; OnLoaded takes the object only if its
 * id is still bubbleId, then fits, mirrors and shows it. When the item row or the skin object is
 * absent, the bubble listens for finished downloads, and OnBundle requests again once a bundle
 * named after the id arrives. Skin objects come from AssetsManager and are given back to it.
 */
#include "chat/quick/chat_skins.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "chat/quick/emoji_define.h"
#include "chat/emojipro/emoji_panels.h"
#include "chat/quick/emoji_bubbles.h"
#include "chat/quick/ld_q_chat_window.h"
#include "chat/quick/msg_item.h"
#include "chat/quick/spine_ctrl.h"
#include "chat/quick/emoji_text.h"
#include "chat/quick/quick_items.h"
#include "core/log/debuger.h"
#include "core/util/scene_extensions.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/ui/layout.h"

void ImgSkin::Awake() {
  m_Image = GetComponent<engine::Image>();
  // The image must be looked up first: a derived skin calls SetIndex from here, and SetIndex does
  // nothing without an image.
  ApplySkinC();
}

void ImgSkin::SetIndex(const std::string& atlasPath, int index) {
  if (index < 0 || index >= static_cast<int>(Nameds.size())) return;
  auto* img = m_Image.Get();
  if (!img) return;
  img->SetSprite(AssetsManager::Instance().LoadAtlasSprite(atlasPath, Nameds[static_cast<size_t>(index)]));
}

namespace Trelm::Chat {

using Trelm::AssetFramework::DownLoadAssetBundle;
using Trelm::AssetFramework::HotPatchManager;

void ChatFontSkin::OnInit() {
  if (WorldManager::IsQiuQiuWorld()) SetIndex(0);
  else if (WorldManager::IsLudoWorld()) SetIndex(1);
  else SetIndex(2);
}

// The index picks from Nameds, so that list must run Ludo, Domino, QiuQiu. This is not the order
// of the colours in ChatFontSkin.
void ChatUISkin::ApplySkinC() {
  if (WorldManager::IsLudoWorld()) SetIndex("Assets/GameData/Ludo/Texture/LudoChat/_Chat", 0);
  else if (WorldManager::IsDominoWorld()) SetIndex("Assets/GameData/Domino/Texture/DominoChat/_Chat", 1);
  else if (WorldManager::IsQiuQiuWorld()) SetIndex("Assets/GameData/QiuQiu/Texture/Load/_load", 2);
}

namespace {
// Accepts a null transform and gives null for a path that is not found, so callers can chain
// lookups and test once.
engine::GameObject* Child(engine::Transform* t, const char* path) {
  engine::Transform* c = t ? t->Find(path) : nullptr;
  return c ? c->gameObject() : nullptr;
}
// Gives null for a null object and also for one whose transform is not a RectTransform.
engine::RectTransform* RectOf(engine::GameObject* go) {
  return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}
}  // namespace

void RegisterQuickChatTemplateReaders() {
  EmojiHelper::RegisterTemplateReaders();
  Trelm_EmojiFramework::RegisterEmojiTemplateReaders();  // the chat lines' emoji texts
  RegisterEmojiTextTemplateReaders();  // the first emoji text and its input field
  RegisterQuickChatWindows();
  // The items find their parts by child name when they wake.
  engine::ComponentRegistry::RegisterIfAbsent("EmojiItem", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<EmojiItem>(); };
  });
  engine::ComponentRegistry::RegisterIfAbsent("ChatItem", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<ChatItem>(); };
  });
  // For components without settings: the record is ignored and the setup only adds the component.
  // Both lambdas capture by copy because they outlive this call.
  auto plain = [](const char* type, auto add) {
    engine::ComponentRegistry::RegisterIfAbsent(type, [add](const engine::ComponentSettings&) -> engine::ComponentSetup {
      return [add](engine::GameObject& go) { add(go); };
    });
  };
  plain("MsgItem", [](engine::GameObject& go) { go.AddComponent<MsgItem>(); });
  plain("HistoryChatItem", [](engine::GameObject& go) { go.AddComponent<HistoryChatItem>(); });
  plain("EmojiChat", [](engine::GameObject& go) { go.AddComponent<EmojiChat>(); });
  plain("EmojiBubble", [](engine::GameObject& go) { go.AddComponent<EmojiBubble>(); });
  plain("BubbleCtrl", [](engine::GameObject& go) { go.AddComponent<BubbleCtrl>(); });
  // {"type": "SpineCtrl", "isHide": false, "isParHide": false}
  engine::ComponentRegistry::RegisterIfAbsent("SpineCtrl", [](const engine::ComponentSettings& s) -> engine::ComponentSetup {
    // The settings are read once and captured by value for the objects built later. Without the
    // members, isHide is true and isParHide is false.
    const bool hide = s.json().value("isHide", true), parHide = s.json().value("isParHide", false);
    return [hide, parHide](engine::GameObject& go) {
      if (auto* c = go.AddComponent<SpineCtrl>()) {
        c->isHide = hide;
        c->isParHide = parHide;
      }
    };
  });
  engine::ComponentRegistry::RegisterIfAbsent("BubbleSkinItem", [](const engine::ComponentSettings& s) -> engine::ComponentSetup {
    const int32_t id = s.json().value("m_skinId", 0);
    return [id](engine::GameObject& go) {
      if (auto* b = go.AddComponent<BubbleSkinItem>()) b->SetBasicInfos(id);
    };
  });
}

void BubbleCtrl::Awake() {
  // LoadBubble runs Setup itself when it is called before the bubble wakes, so it may already be
  // done.
  if (!isInit) Setup();
}

void BubbleCtrl::OnDestroy() {
  // Unsubscribed first, so a download that finishes later no longer reaches this bubble.
  if (listening_) HotPatchManager::Instance().DownLoadAssetBundleFinish.Remove(
      engine::Delegate<void(DownLoadAssetBundle*)>(this, &BubbleCtrl::OnBundle));
  listening_ = false;
  // The skin goes down with the bubble's subtree: only its record and reference are let go,
  // so the pool never hands out a destroyed skin.
  if (auto* obj = skinObj.Get()) AssetsManager::Instance().ReleaseObj(obj, false, 0, false);
  skinObj = nullptr;
}

// Finds the child nodes by name and gives the Skin node the placement of the default Image node,
// so that a skin parented there lands where the default bubble is. A missing child leaves its
// reference empty, and the other methods test for that.
void BubbleCtrl::Setup() {
  defaultSkinNode = Child(transform(), "Image");
  skinNode = Child(transform(), "Skin");
  defaultRect = RectOf(defaultSkinNode.Get());
  skinRect = RectOf(skinNode.Get());
  if (auto* d = defaultRect.Get())
    if (auto* s = skinRect.Get()) {
      s->SetPivot(d->pivot);
      s->SetAnchorMax(d->anchorMax);
      s->SetAnchorMin(d->anchorMin);
      s->SetAnchoredPosition(d->anchoredPosition);
      s->SetSizeDelta(d->sizeDelta);
      s->SetLocalScale(d->localScale());
    }
  if (auto* d = defaultSkinNode.Get()) defaultImage = d->GetComponent<engine::Image>();
  if (auto* a = Child(transform(), "Arrow")) originalArrow = a->GetComponent<engine::Image>();
  isInit = true;
}

void BubbleCtrl::ShowSkin(bool show) {
  if (auto* a = originalArrow.Get()) a->gameObject()->SetActive(!show);
  // Only the image component is disabled. Its object stays active because its rect is still the
  // measure for the skin's size.
  if (auto* d = defaultImage.Get()) d->SetEnabled(!show);
  if (auto* s = skinNode.Get()) s->SetActive(show);
}

void BubbleCtrl::UseSkin(bool use) {
  // Remembered as well as applied, because a skin that arrives later is shown or hidden by this
  // value at the end of OnLoaded.
  useSkin = use;
  ShowSkin(use);
}

void BubbleCtrl::Listen() {
  auto& ev = HotPatchManager::Instance().DownLoadAssetBundleFinish;
  engine::Delegate<void(DownLoadAssetBundle*)> h(this, &BubbleCtrl::OnBundle);
  // Removing before adding keeps a single subscription when loads fail more than once.
  ev.Remove(h);
  listening_ = ev.Add(h);
}

void BubbleCtrl::LoadBubble(int32_t id) {
  if (!isInit) Setup();
  if (id == bubbleId && skinObj) return;
  // Set before anything is requested: OnLoaded and OnBundle compare what arrives with this id.
  bubbleId = id;
  auto row = ConfigConter::GetGlobalItemData(id);
  // Without an item row the default look stays, and the bubble waits for a bundle that carries the
  // id as its name.
  if (!row || row->id == 0) {
    ShowSkin(false);
    Listen();
    return;
  }
  if (auto* old = skinObj.Get()) AssetsManager::Instance().ReleaseObj(old, false, -1, true);
  skinObj = nullptr;
  // The default look fills the time until the skin arrives. For the default items it is final, as
  // they make no request.
  ShowSkin(false);
  if (IsDefaultItem(id)) return;
  Request(id);
}

void BubbleCtrl::Request(int32_t id) {
  Debuger::ColorLog(LogColor::Cyan, "加载游戏聊天气泡 id:{0}", id);
  ++requests_;
  // The folder and the object in it are both named by the id: 2302 gives kSkinPath followed by
  // "2302/2302".
  const std::string path = kSkinPath + std::to_string(id) + "/" + std::to_string(id);
  engine::Weak<BubbleCtrl> self = this;
  // The id travels with the request as an int32_t, so that OnLoaded can tell the answer to an
  // earlier request from the current one.
  AssetsManager::Instance().InstansObjAsync(
      path,
      InstansObjCallback([self](engine::GameObject* obj, const Trelm::AssetFramework::AssetParam& param) {
        if (auto* me = self.Get()) {
          me->OnLoaded(obj, param);
        } else if (obj) {
          // The bubble went while its skin was loading: the object goes back to the pool.
          AssetsManager::Instance().ReleaseObj(obj, false, -1, true);
        }
      }),
      Trelm::AssetFramework::LoadResPriority::RES_HIGHT, std::any(id), true);
}

// Right positions mirror x and top positions mirror y. A scale of (1, 1) becomes (-1, -1) for
// Right_Top, (-1, 1) for Right_Bottom and stays as it is for Left_Bottom.
engine::Vector3 BubbleCtrl::TailScale(ArrowPosition p, engine::Vector3 s) {
  if (p == ArrowPosition::Right_Top || p == ArrowPosition::Right_Bottom) s.x = -s.x;
  if (p == ArrowPosition::Left_Top || p == ArrowPosition::Right_Top) s.y = -s.y;
  return s;
}

void BubbleCtrl::OnLoaded(engine::GameObject* obj, const std::any& param) {
  // The pointer form of any_cast gives null instead of throwing when the value is not exactly an
  // int32_t.
  const int32_t* asked = std::any_cast<int32_t>(&param);
  // The bubble may have changed its id while loading. If 2302 was requested and then 2303, the
  // object for 2302 is given back here and the bubble is left untouched.
  if (!asked || *asked != bubbleId) {
    if (obj) AssetsManager::Instance().ReleaseObj(obj, false, -1, true);
    return;
  }
  engine::GameObject* node = skinNode.Get();
  if (!node) {
    // Nowhere to place it: it goes back to the pool rather than staying made and unused.
    if (obj) AssetsManager::Instance().ReleaseObj(obj, false, -1, true);
    return;
  }
  Debuger::Log("u游戏聊天气泡加载完成 id:{0}", *asked);
  if (!obj) {
    Debuger::Log("气泡对象为空，加载失败！ id:{0}", *asked);
    // The skin could not be made, so the end of its bundle's download is awaited to request it
    // again.
    Listen();
    return;
  }
  // LoadBubble and OnBundle can both request the same id, so a skin may already be in place. It is
  // released unless it is the very object that just arrived.
  if (auto* old = skinObj.Get(); old && old != obj) AssetsManager::Instance().ReleaseObj(old, false, -1, true);
  Debuger::Log("气泡对象加成功！ id:{0}", *asked);
  skinObj = obj;
  TransformAgent::SetParentReset(obj, node->transform());
  engine::GameObject* arrow = Child(obj->transform(), "Arrow");
  engine::GameObject* v = arrow ? Child(arrow->transform(), "v") : nullptr;
  engine::GameObject* h = arrow ? Child(arrow->transform(), "h") : nullptr;
  // A skin carries one tail for each direction, and only the one matching arrowDirection stays
  // active. The offset then slides that tail along x when it is vertical and along y when it is
  // horizontal.
  if (v) v->SetActive(arrowDirection == ArrowDirection::Vertical);
  if (h) h->SetActive(arrowDirection == ArrowDirection::Horizontal);
  if (arrowDirection == ArrowDirection::Vertical) {
    if (auto* r = RectOf(v)) r->SetAnchoredPosition(r->anchoredPosition + engine::Vector2(arrowOffset, 0));
  } else if (auto* r = RectOf(h)) {
    r->SetAnchoredPosition(r->anchoredPosition + engine::Vector2(0, arrowOffset));
  }
  const engine::Vector3 objScale = obj->transform()->localScale();
  engine::Vector3 tail = arrow ? TailScale(arrowPosition, arrow->transform()->localScale()) : engine::Vector3::one();
  auto* rect = RectOf(obj);
  auto* def = defaultRect.Get();
  if (rect && def) rect->SetSizeDelta(def->rect().size());
  if (auto* bg = Child(obj->transform(), "Bg")) {
    engine::Vector3 s = bg->transform()->localScale();
    bg->transform()->SetLocalScale({flipX ? -s.x : s.x, flipY ? -s.y : s.y, objScale.z});
  }
  // Both anchors go to one point, the default's pivot. The size delta set above is then the full
  // size and not a margin around the parent: a default bubble of 180 by 60 gives a skin of 180 by
  // 60.
  if (rect && def) {
    rect->SetPivot(def->pivot);
    rect->SetAnchorMin(def->pivot);
    rect->SetAnchorMax(def->pivot);
    rect->SetAnchoredPosition(engine::Vector2::zero());
  }
  if (arrow) arrow->transform()->SetLocalScale({tail.x, tail.y, objScale.z});
  // Switched on last, when size and mirroring are done. With useSkin false the default look stays.
  ShowSkin(useSkin);
}

void BubbleCtrl::OnBundle(DownLoadAssetBundle* bundle) {
  if (!bundle) return;
  Debuger::ColorLog(LogColor::Cyan, " downlaod bundle Name:{0}      mSkinData.id:{1}", bundle->m_FileNameWithoutExt, bubbleId);
  // A bundle named "2302" serves the bubble with id 2302, and other names are ignored. Requesting
  // does not end the subscription; Release and OnDestroy do.
  if (bundle->m_FileNameWithoutExt == std::to_string(bubbleId)) Request(bubbleId);
}

void BubbleCtrl::ChangeBubbleSize(bool rebuild) {
  auto* obj = skinObj.Get();
  if (!obj) return;
  auto* def = defaultRect.Get();
  if (!def) return;
  // A text set just before has not changed the default rect yet, as layout normally runs later.
  // Rebuilding now keeps the skin from taking the old size.
  if (rebuild) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(def);
  if (auto* r = RectOf(obj)) r->SetSizeDelta(def->rect().size());
}

void BubbleCtrl::Release(bool destroy) {
  if (listening_) HotPatchManager::Instance().DownLoadAssetBundleFinish.Remove(
      engine::Delegate<void(DownLoadAssetBundle*)>(this, &BubbleCtrl::OnBundle));
  listening_ = false;
  if (auto* obj = skinObj.Get()) AssetsManager::Instance().ReleaseObj(obj, destroy, -1, true);
  // bubbleId is kept, but with skinObj empty LoadBubble loads again even for the same id.
  skinObj = nullptr;
}

}  // namespace Trelm::Chat
