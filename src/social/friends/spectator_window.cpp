/*
 * Keeps a room's watchers up to date from seat events and draws them as a grid whose heads open a
 * player card. The window stores a copy of each record by id and, beside it, the ids in order of
 * arrival; UpdateWatcher changes both together and then redraws. The grid asks GetWatcherItem for
 * its cells, which are wired once and refilled on every reuse. A tapped cell leaves its watcher's
 * id in the window, so the card can be closed when that watcher goes.
 */
#include "social/friends/spectator_window.h"

#include <algorithm>

#include "account/heads/head_ctrl.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "core/event_manager.h"
#include "core/log/debuger.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "hall/game_data.h"
#include "shop/profile/game_player_info_window.h"
#include "net/protocol/ludo.pb.h"
#include "social/social_context.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

namespace L = KorvelDomino::Ludo;

namespace {

constexpr int kNameChars = 9;

// Gives null when the root, the child or the component is missing, so one check at the caller
// covers all three.
template <class T>
T* Part(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- the item ----

void SpectatorItem::Init() {
  // Cells are reused, and a second run would add another click listener, so one tap would open the
  // card twice.
  if (inited_) return;
  inited_ = true;
  engine::Transform* t = transform();
  proName = Part<Trelm_EmojiFramework::Trelm_EmojiTextPro>(t, "proName");
  // Watchers' names are typed by players: never read as markup.
  if (auto* n = proName.Get()) n->SetPlayerText(true);
  engine::Transform* head = t ? t->Find("Head") : nullptr;
  headButton = Part<engine::Button>(t, "Head");
  headCtrl = HeadCtrl::Of(head ? head->gameObject() : nullptr);
  engine::Transform* frame = t ? t->Find("Frame") : nullptr;
  headFrame = HeadFrameCtrl::Of(frame ? frame->gameObject() : nullptr);
  if (auto* b = headButton.Get()) b->onClick.AddListener([this] { OnHeadDown(); });
}

int32_t SpectatorItem::userId() const { return info ? info->fplayerinfo().idx() : -1; }

// Either part may be missing from the template, so each is tested by itself.
void SpectatorItem::ReleaseHead() {
  if (auto* f = headFrame.Get()) f->Release();
  if (auto* h = headCtrl.Get()) h->Release();
}

void SpectatorItem::SetBasicInfos(const L::PlayerShowInfo* shown, SpectatorWindow* owner) {
  // Runs before anything else, so the previous watcher's head and frame are let go even when the
  // cell is only being emptied.
  ReleaseHead();
  window = owner;
  if (!shown) {
    // With no record, userId gives -1 and OnHeadDown ignores taps.
    info.reset();
    return;
  }
  // The cell keeps its own copy, so the record stays valid here after the window has dropped that
  // watcher.
  info = std::make_shared<const L::PlayerShowInfo>(*shown);
  const auto& p = info->fplayerinfo();
  if (auto* n = proName.Get()) n->SetText(VantHelper::OptimizeName(p.nikename(), kNameChars));
  if (auto* f = headFrame.Get()) f->PlaySpine(p.ornamentidnew(), DefaultHeadFrameType::Common, true, false);
  if (auto* h = headCtrl.Get()) h->LoadHead(p.faceurl(), p.facedynamicid(), true, false);
}

void SpectatorItem::OnHeadDown() {
  if (!info || !window) return;
  const int32_t id = info->fplayerinfo().idx();
  // Captures the id and not the cell, because the cell may be showing someone else, or be gone, by
  // the time mute is switched on the card.
  auto onMute = [id](bool mute) {
    // The room's member flag and its mute list, then the saved list.
    social::SocialContext::setLudoMuted(id, mute);
    GameData::Instance().ChangeAndSaveMutes(mute, id);
  };
  // UpdateWatcher compares a leaving watcher with this id to decide whether to close the card.
  window->openCardId = id;
  GamePlayerInfoWindow::ShowPlayerInfo(static_cast<GameID>(SpectatorWindow::kLudoGameId), id,
                                       window->CardPosition(winPos.Get()), social::SocialContext::ludoMuted(id),
                                       onMute, true, -1, PlayerInfoType::GamePlayer, 0);
}

void SpectatorItem::OnDestroy() {
  // The listener holds a raw pointer to this item, so it is removed before the item goes.
  if (auto* b = headButton.Get()) b->onClick.RemoveAllListeners();
  ReleaseHead();
  engine::MonoBehaviour::OnDestroy();
}

// ---- the window ----

void SpectatorWindowDataComponent::GeneratorListener(SpectatorWindow* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  BgTrans = BoundObject("BgTrans");
  NoneTrans = BoundObject("NoneTrans");
  WatcherGrid = Bound<engine::LoopGridView>("WatcherGrid");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
}

void SpectatorWindow::OnAwake() {
  mDisableAnim = true;
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<SpectatorWindowDataComponent>() : nullptr) {
    mData = data;
    data->GeneratorListener(this);
    // Starts with a count of 0; Refresh sets the real one. The last two callback arguments are
    // unused, as the index alone picks the watcher.
    if (auto* grid = data->WatcherGrid.Get())
      grid->InitGridView(0, [this](engine::LoopGridView* g, int32_t index, int32_t, int32_t) {
        return GetWatcherItem(g, index);
      });
  } else {
    Debuger::Error("SpectatorWindow: the template has no SpectatorWindowDataComponent");
  }
  EventManager::Instance().LudoSpectatorSeatChanged.AddListener(this, &SpectatorWindow::UpdateWatcher);
  listening_ = true;
  // Watchers may be added before the window awakes: they are stored, but Refresh returns early
  // without mData. This call draws them, and it must follow InitGridView because Refresh skips a
  // grid that is not initialised.
  Refresh();
  WindowBase::OnAwake();
}

void SpectatorWindow::OnDestroy() {
  WindowBase::OnDestroy();
  // The flag avoids removing a listener that OnAwake never added.
  if (listening_) EventManager::Instance().LudoSpectatorSeatChanged.RemoveListener(this, &SpectatorWindow::UpdateWatcher);
  listening_ = false;
}

void SpectatorWindow::AddWatchers(const std::vector<const L::PlayerShowInfo*>& players) {
  // Watchers already listed are skipped inside UpdateWatcher, so the same room list can be passed
  // again.
  for (const L::PlayerShowInfo* p : players)
    if (p && p->sitnum() == -1) UpdateWatcher(true, p->fplayerinfo().idx(), p);
}

// Keeps the rule that watchers_ and order_ hold the same ids. If 5 and 8 join and then 5 leaves,
// order_ goes from 5, 8 to 8. A repeated join keeps the first record and its place.
void SpectatorWindow::UpdateWatcher(bool joined, int32_t id, const L::PlayerShowInfo* info) {
  if (joined) {
    if (watchers_.count(id)) return;
    if (!info) {
      Debuger::Warn("SpectatorWindow: watcher {0} joined without show info; not listed", id);
      return;
    }
    watchers_[id] = std::make_shared<const L::PlayerShowInfo>(*info);
    order_.push_back(id);
  } else {
    // Erasing an unknown id removes nothing, so there is nothing to redraw.
    if (!watchers_.erase(id)) return;
    order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
    if (id == openCardId) {
      GamePlayerInfoWindow::HideWindow();
      openCardId = -1;
    }
  }
  Refresh();
}

void SpectatorWindow::Refresh() {
  auto* d = mData.Get();
  if (!d) return;
  if (auto* grid = d->WatcherGrid.Get(); grid && grid->GridViewInited()) {
    grid->SetListItemCount(static_cast<int32_t>(order_.size()), false);
    // The count alone does not show a change: one watcher leaving and another joining gives the
    // same number with different cells.
    grid->RefreshAllShownItem();
  }
  if (auto* none = d->NoneTrans.Get()) none->SetActive(order_.empty());
}

// The pointer is valid only until that watcher is removed; null for an unknown id.
const L::PlayerShowInfo* SpectatorWindow::Watcher(int32_t id) const {
  auto it = watchers_.find(id);
  return it != watchers_.end() ? it->second.get() : nullptr;
}

// An anchor at (10, 20) gives x = 10 + card width + 50 and y = 20 - 50 = -30. Without an anchor
// the origin is used.
engine::Vector3 SpectatorWindow::CardPosition(const engine::Transform* anchor) const {
  engine::Vector3 p = anchor ? anchor->localPosition() : engine::Vector3{};
  p.x += GamePlayerInfoWindow::CardWidth + kCardGap;
  p.y -= kCardGap;
  return p;
}

engine::LoopGridViewItem* SpectatorWindow::GetWatcherItem(engine::LoopGridView* grid, int32_t index) {
  if (!grid || index < 0 || index >= static_cast<int32_t>(order_.size())) return nullptr;
  auto* item = grid->NewListViewItem(kItemTemplate);
  auto* row = item ? item->GetComponent<SpectatorItem>() : nullptr;
  if (!row) return item;
  if (!row->inited()) {
    row->Init();
    // Each cell gets the same background transform as its anchor, so the card opens in one place
    // whichever head was tapped.
    if (auto* d = mData.Get(); d && d->BgTrans) row->winPos = d->BgTrans->transform();
  }
  row->SetBasicInfos(Watcher(order_[index]), this);
  return item;
}

// ---- registration ----

void RegisterSpectatorWindow() {
  Trelm::UIFramwork::WindowRegistry::Register<SpectatorWindow>();
  Trelm::UIFramwork::RegisterBindingReader<SpectatorWindowDataComponent>("SpectatorWindowDataComponent");
  // Checked first so that a repeated call does not register the item twice.
  if (!engine::ComponentRegistry::IsRegistered("SpectatorItem"))
    engine::ComponentRegistry::Register("SpectatorItem", [](const engine::ComponentSettings&) {
      return engine::ComponentSetup([](engine::GameObject& go) { go.AddComponent<SpectatorItem>(); });
    });
}

}  // namespace Game::Hall
