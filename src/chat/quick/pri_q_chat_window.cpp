/*
 * Keeps a grid filled with the emoji names in use, and turns face objects into buttons that
 * announce a code taken from their own name. OnAwake binds the window's parts, builds the grid
 * over m_emojiNames and subscribes to the list-changed event. From then on both that event and
 * each showing of the window go through Reload, and OnDestroy ends the subscription.
 */
#include "chat/quick/pri_q_chat_window.h"

#include "chat/quick/emoji_define.h"
#include "chat/quick/ld_q_chat_window.h"
#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "ui/framework/ui_event_control.h"

namespace Trelm::Chat {

void PriQChatWindowDataComponent::GeneratorListener(PriQChatWindow* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  EmojisLoopGridView = Bound<engine::LoopGridView>("EmojisLoopGridView");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->OnClose(); });
}

void PriQChatWindow::OnAwake() {
  WindowBase::OnAwake();
  engine::GameObject* obj = WindowObject.Get();
  auto* data = obj ? obj->GetComponent<PriQChatWindowDataComponent>() : nullptr;
  // Without the data component nothing is bound and listening_ stays false, so OnDestroy has no
  // listener to remove.
  if (!data) return;
  mData = data;
  data->GeneratorListener(this);
  m_emojiNames = EmojiDefine::GetUsingEmojiNames();
  if (auto* grid = data->EmojisLoopGridView.Get())
    grid->InitGridView(static_cast<int32_t>(m_emojiNames.size()),
                       [this](engine::LoopGridView* g, int32_t index, int32_t, int32_t) { return EmojiGridItem(g, m_emojiNames, index); });
  UIEventControl::AddListener(UIEventEnum::RefershUseingEmojiList, this, &PriQChatWindow::OnUsingEmojisChanged);
  listening_ = true;
}

void PriQChatWindow::Reload() {
  m_emojiNames = EmojiDefine::GetUsingEmojiNames();
  PriQChatWindowDataComponent* data = mData.Get();
  if (auto* grid = data ? data->EmojisLoopGridView.Get() : nullptr) {
    // The new count covers a longer or shorter list; the refresh rebinds cells already on show,
    // since names can change while their number stays the same.
    grid->SetListItemCount(static_cast<int32_t>(m_emojiNames.size()), false);
    grid->RefreshAllShownItem();
  }
}

void PriQChatWindow::OnShow() {
  WindowBase::OnShow();
  Reload();
  PriQChatWindowDataComponent* data = mData.Get();
  if (auto* grid = data ? data->EmojisLoopGridView.Get() : nullptr) grid->gameObject()->SetActive(true);
}

void PriQChatWindow::OnClose() {
  Hide();
  PriQChatWindowDataComponent* data = mData.Get();
  // The grid object is switched off apart from the window, which is why OnShow has to switch it on
  // again.
  if (auto* grid = data ? data->EmojisLoopGridView.Get() : nullptr) grid->gameObject()->SetActive(false);
}

void PriQChatWindow::OnDestroy() {
  WindowBase::OnDestroy();
  if (listening_) UIEventControl::RemoveListener(UIEventEnum::RefershUseingEmojiList, this, &PriQChatWindow::OnUsingEmojisChanged);
  listening_ = false;
}

// ---------------------------------------------------------------------------------------------

void QFaceItem::Awake() {
  itemName = gameObject()->name();
  // "Image (" is seven characters long, so "Image (5)" becomes "A05)" here and "A05" once the
  // bracket is dropped below. A name without either part passes unchanged.
  for (size_t at; (at = itemName.find("Image (")) != std::string::npos;) itemName.replace(at, 7, "A0");
  for (size_t at; (at = itemName.find(')')) != std::string::npos;) itemName.erase(at, 1);
  picture = GetComponent<engine::Image>();
  if (auto* p = picture.Get()) p->SetSprite(EmojiHelper::GetSprite(itemName));
  // The touch area: an all but transparent 98 x 98 button over the face.
  auto* hit = engine::GameObject::CreateUI("Button", transform());
  auto* rect = hit->rectTransform();
  rect->SetSizeDelta({98, 98});
  rect->SetLocalScale(engine::Vector3::one());
  rect->SetLocalPosition(engine::Vector3::zero());
  // The image gives the button a surface to be hit; an alpha of 1/255 keeps it practically
  // invisible.
  hit->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 1.0f / 255.0f));
  button = hit->AddComponent<engine::Button>();
}

void QFaceItem::OnEnable() {
  if (auto* b = button.Get()) b->onClick.AddListener(engine::Delegate<void()>(this, &QFaceItem::OnClick));
}

void QFaceItem::OnDisable() {
  // Removal must name the same object and method as OnEnable did, or a re-enabled face would raise
  // its code twice per tap.
  if (auto* b = button.Get()) b->onClick.RemoveListener(engine::Delegate<void()>(this, &QFaceItem::OnClick));
}

void QFaceItem::OnClick() { EventManager::Instance().EmojiCodeChosen.Invoke("[" + itemName + "]"); }

}  // namespace Trelm::Chat
