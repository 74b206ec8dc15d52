/*
 * Implements the tappable phrase and emoji items, from finding their child objects to sending
 * their key. Wake looks up the parts once, SetBasicInfo may then run again and again as a list
 * reuses the item, and a tap reads the key and kind stored last. The tap goes either to the
 * private chat or to the current table's port, and is then reported and logged. Emoji pictures are
 * held still by narrowing the animation's range, which is widened again before a bought emoji's
 * object is given back.
 */
#include "chat/quick/quick_items.h"

#include <algorithm>
#include <cctype>

#include "assets/assets_manager.h"
#include "assets/config/config_conter.h"
#include "assets/hotupdate/hot_patch_manager.h"
#include "chat/quick/emoji_define.h"
#include "chat/quick/quick_hooks.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_manager.h"

namespace Trelm::Chat {

using Trelm::AssetFramework::DownLoadAssetBundle;
using Trelm::AssetFramework::HotPatchManager;
using UIFramwork::ReportEventID;
using UIFramwork::ReportEventType;
using UIFramwork::UIHooks;

namespace {
constexpr const char* kLogPrefix = "umengMsg________________";

void Report(int32_t id, const std::map<std::string, std::string>& params) {
  if (UIHooks::reportEvent) UIHooks::reportEvent(static_cast<ReportEventID>(id), ReportEventType::CLICK, &params);
}

// Lower-cases the key and drops white space, so "Good Luck" is logged as "goodluck". The casts to
// unsigned char matter because the character functions are undefined for negative values, which
// bytes of non-ASCII text can be.
std::string LogKey(const std::string& key) {
  std::string out;
  for (char c : key)
    if (!std::isspace(static_cast<unsigned char>(c))) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}
}  // namespace

engine::GameObject* ChildObject(engine::GameObject* go, const std::string& path) {
  if (!go) return nullptr;
  engine::Transform* t = go->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// Start and end are set to the same time, so the track has no length left to play: a 2 s animation
// gets 1.0 for both and holds that pose. Does nothing until the skeleton has an animation on track
// 0.
void FreezeAtMiddle(engine::SkeletonGraphic* graphic) {
  if (!graphic || !graphic->animationState()) return;
  auto entry = graphic->animationState()->GetCurrent(0);
  if (!entry || !entry->animation) return;
  const float half = entry->animation->duration * 0.5f;
  entry->animationStart = half;
  entry->animationEnd = half;
}

// Undoes FreezeAtMiddle, which alters the object's track entries and would otherwise leave the
// next user of a pooled object with a still picture. Inactive children are included, as a part may
// be hidden when the object goes back.
void FullTrackRange(engine::GameObject* object) {
  if (!object) return;
  for (auto* g : object->GetComponentsInChildren<engine::SkeletonGraphic>(true)) {
    if (!g->animationState()) continue;
    for (const auto& entry : g->animationState()->Tracks())
      if (entry && entry->animation) {
        entry->animationStart = 0;
        entry->animationEnd = entry->animation->duration;
      }
  }
}

// ---------------------------------------------------------------------------------------------
// FastItemBase

void FastItemBase::Wake() {
  // Both Awake and a list calling Wake directly can get here; the flag makes the lookup run once,
  // whichever comes first.
  if (woken_) return;
  woken_ = true;
  OnCreate();
}

void FastItemBase::OnCreate() { button = GetComponent<engine::Button>(); }

void FastItemBase::OnEnable() {
  if (!button) button = GetComponent<engine::Button>();
  // The flag keeps one listener per item; a second one would send the key twice for a single tap.
  if (auto* b = button.Get(); b && !listening_) {
    b->onClick.AddListener(engine::Delegate<void()>(this, &FastItemBase::OnBtnDown));
    listening_ = true;
  }
}

void FastItemBase::OnDisable() {
  if (auto* b = button.Get(); b && listening_) b->onClick.RemoveListener(engine::Delegate<void()>(this, &FastItemBase::OnBtnDown));
  listening_ = false;
}

void FastItemBase::SetBasicInfo(const std::string& k, ChatType type) {
  key = k;
  chatType = type;
}

// Chooses the route at the moment of the tap, so the same item serves both chats. The window
// holding the items is hidden before anything is sent, even when the table turns out to have no
// port.
void FastItemBase::OnBtnDown() {
  if (UIHooks::playSound) UIHooks::playSound("Sounds/emoji_send", 5, 1.0f);
  auto& ui = UIFramwork::UIManager::Instance();
  std::string prefix;
  if (QuickChatHooks::socialWindowOpen && QuickChatHooks::socialWindowOpen()) {
    ui.HideWindow("PriQChatWindow");
    // Always an emoji message, whatever the item's kind.
    if (QuickChatHooks::sendPrivateMessage) QuickChatHooks::sendPrivateMessage(key, 2);
    EventManager::Instance().ChatRefresh.Invoke(true);
    Report(10166, {{"id", EmojiDefine::GetEmojiId(key)}});
  } else {
    ui.HideWindow("LDQChatWindow");
    TableChatPort* port = GMMsgCtrl::CurrentPort();
    // With no port there is nothing to send to, so the tap ends here without a report.
    if (!port) {
      Debuger::Log("{0}", kLogPrefix);
      return;
    }
    bool emoji = false;
    if (WorldManager::IsLudoWorld() || WorldManager::IsDominoWorld()) {
      emoji = chatType == ChatType::Emoji;
      prefix = WorldManager::IsLudoWorld() ? "message_ludo_" : "message_domino_";
      if (port->send) port->send(key, static_cast<int32_t>(chatType), true);
    } else {
      // At this table the key decides, not chatType: rfind from position 0 is a starts-with test,
      // so "common_phiz1" counts as an emoji and is sent as 2.
      emoji = key.rfind("common_phiz", 0) == 0;
      prefix = "message_qiuqiu_";
      // The QiuQiu sender keeps its own chat ban.
      if (port->send) port->send(key, emoji ? 2 : 1, false);
    }
    auto params = port->reportParameters ? port->reportParameters() : std::map<std::string, std::string>();
    // Set after the table's own parameters, so it replaces an "id" they may already hold.
    params["id"] = emoji ? EmojiDefine::GetEmojiId(key) : key;
    Report(emoji ? 10116 : 10115, params);
  }
  Debuger::Log("{0}{1}{2}", kLogPrefix, prefix, LogKey(key));
}

// ---------------------------------------------------------------------------------------------
// EmojiItem

void EmojiItem::OnCreate() {
  FastItemBase::OnCreate();
  if (auto* img = ChildObject(gameObject(), "Img")) emojiSkeleton = img->GetComponent<engine::SkeletonGraphic>();
  goodsRoot = ChildObject(gameObject(), "Root");
  lineObj = ChildObject(gameObject(), "Line");
  noneObj = ChildObject(gameObject(), "None");
  // A list shows the bought emoji still; the pool gets it back whole.
  goods.arrived = [](engine::GameObject* obj) {
    for (auto* g : obj->GetComponentsInChildren<engine::SkeletonGraphic>(true)) {
      // Must come before the freeze, which gives up on a skeleton without an animation state.
      if (!g->IsValid()) g->Initialize();
      FreezeAtMiddle(g);
    }
  };
  goods.leaving = [](engine::GameObject* obj) { FullTrackRange(obj); };
}

void EmojiItem::OnDestroy() {
  // The bought emoji's object is let go with the item, not only on the next set.
  goods.Release(true);
  FastItemBase::OnDestroy();
}

void EmojiItem::SetBasicInfo(const std::string& name, ChatType type) {
  // A reused item may still hold the bought emoji of its previous name, so that goes back before
  // the new name is looked at.
  ReleaseGoodsEmoji();
  FastItemBase::SetBasicInfo(name, type);
  auto show = [](const engine::Weak<engine::GameObject>& w, bool on) {
    if (auto* g = w.Get()) g->SetActive(on);
  };
  engine::GameObject* img = emojiSkeleton ? emojiSkeleton->gameObject() : nullptr;
  // Three outcomes follow: a name that is no emoji shows the "None" object and blocks taps, an id
  // still at -1 means a built-in animation, and any other value is the bought emoji to load.
  int32_t goodsId = -1;
  if (!EmojiDefine::IsEmojiName(name, goodsId)) {
    show(goodsRoot, false);
    if (img) img->SetActive(false);
    show(noneObj, true);
    if (auto* b = button.Get()) b->SetInteractable(false);
    return;
  }
  show(noneObj, false);
  if (goodsId == -1) {
    if (img) img->SetActive(true);
    show(goodsRoot, false);
    if (auto* g = emojiSkeleton.Get()) {
      if (!g->IsValid()) g->Initialize();
      if (auto* state = g->animationState()) {
        state->ClearTracks();
        const auto& anims = EmojiDefine::animationsByName();
        // A newly set animation has its full range, so the freeze has to be repeated after each
        // SetAnimation.
        if (state->SetAnimation(0, anims.at(name), true)) FreezeAtMiddle(g);
      }
    }
  } else {
    show(goodsRoot, true);
    if (img) img->SetActive(false);
    goods.Load(goodsRoot ? goodsRoot->transform() : transform(), goodsId, true);
  }
  // Needed because the item may last have shown an empty place, which turned the button off.
  if (auto* b = button.Get()) b->SetInteractable(true);
}

void EmojiItem::SetLine(bool show) {
  if (auto* l = lineObj.Get()) l->SetActive(show);
}

// ---------------------------------------------------------------------------------------------
// ChatItem

void ChatItem::OnCreate() {
  FastItemBase::OnCreate();
  if (auto* t = ChildObject(gameObject(), "Text")) text = t->GetComponent<engine::Text>();
  line = ChildObject(gameObject(), "Line");
}

void ChatItem::SetBasicInfo(const std::string& k, ChatType type) {
  FastItemBase::SetBasicInfo(k, type);
  // An empty key clears the label without a lookup, so a reused item doesn't keep its old phrase.
  if (auto* t = text.Get()) t->SetText(k.empty() ? std::string() : ConfigConter::GetChatWordText(k));
}

void ChatItem::SetLine(bool show) {
  if (auto* l = line.Get()) l->SetActive(show);
}

}  // namespace Trelm::Chat
