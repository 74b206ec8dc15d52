/*
 * Shows the chat lines of the current game table in a recycled list and sends typed text to that
 * table. OnAwake binds the template's controls and publishes the window in Inst, and the first
 * RefreshList sets up the list with ItemAt as its source of items. The lines are not kept here:
 * RefreshList and ItemAt both ask GMMsgCtrl for them, so a new line only triggers a redraw.
 * SendChat hands the text to GMMsgCtrl, then closes the window and empties the input.
 */
#include "social/chat/room/ui_ld_msg.h"

#include <map>
#include <string_view>
#include <vector>

#include "account/user_data_mgr.h"
#include "chat/quick/chat_skins.h"
#include "chat/quick/msg_item.h"
#include "chat/quick/quick_chat.h"
#include "chat/quick/quick_items.h"
#include "core/log/debuger.h"
#include "core/type_name.h"
#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "hall/game_data.h"
#include "hall/hall_world.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

using Trelm::Chat::GMMsgCtrl;
using Trelm::Chat::MsgItem;
using Trelm::Chat::TableChatPort;

namespace {

// Blank in the sense of a trimmed input: ASCII white space, the no-break space and the
// ideographic space.
bool IsBlank(std::string_view s) {
  size_t i = 0;
  // Steps over 1, 2 or 3 UTF-8 bytes per blank and stops at the first other byte. Empty text
  // counts as blank; a sequence cut off at the end matches nothing and counts as text.
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) {
      ++i;
    } else if (s.substr(i, 2) == "\xC2\xA0") {
      i += 2;
    } else if (s.substr(i, 3) == "\xE3\x80\x80") {
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

engine::GameObject* Child(engine::GameObject* root, const char* path) { return Trelm::Chat::ChildObject(root, path); }

// A control of the template, logged when the template lacks it.
template <class T>
T* ChildComponent(engine::GameObject* root, const char* path) {
  engine::GameObject* go = Child(root, path);
  T* c = go ? go->GetComponent<T>() : nullptr;
  if (!c) Debuger::Error("UILDMsg: the template has no {0} at '{1}'", core::ShortName<T>(), path);
  return c;
}

int64_t OwnId() {
  // 0 stands for an unknown user, and ItemAt then treats no line as the user's own.
  const UserDataMgr* user = HallWorld::UserData;
  return user ? static_cast<int64_t>(user->id()) : 0;
}

}  // namespace

// The argument is not used: the redraw reads the table's list, so the line must already be in it
// when this is called.
void UILDMsg::OnReceiveMsg(const GMMsg&) {
  UILDMsg* window = Inst;
  if (!window || !window->ListShown()) return;
  window->RefreshList(true);
}

UILDMsg::~UILDMsg() {
  if (Inst == this) Inst = nullptr;
}

void UILDMsg::OnAwake() {
  WindowBase::OnAwake();
  engine::GameObject* root = WindowObject.Get();
  engine::GameObject* content = root ? Child(root, "UIContent") : nullptr;
  if (!content) {
    Debuger::Error("UILDMsg: the template has no 'UIContent'");
    // Inst is still unset at this point, so OnReceiveMsg does not reach a window without its
    // controls.
    return;
  }
  base = Child(content, "Base");
  upper = Child(content, "Upper");
  mask = Child(content, "Base/Mask");
  sendButton = ChildComponent<engine::Button>(content, "Base/Send");
  input = ChildComponent<engine::InputField>(content, "Base/ProInput");
  closeButton = ChildComponent<engine::Button>(content, "Close");
  list = ChildComponent<engine::LoopListView2>(content, "Upper/Rect");
  Inst = this;
  // The mask is up while the input is blank, which is its state before the first key;
  // OnInputChanged keeps it in step afterwards.
  if (auto* m = mask.Get()) m->SetActive(true);
  AddInputFieldListener(input.Get(), [this](const std::string& text) { OnInputChanged(text); }, nullptr);
  AddButtonClickListener(sendButton.Get(), [this] { SendChat(); });
  AddButtonClickListener(closeButton.Get(), [this] { CloseChat(); });
}

void UILDMsg::OnShow() {
  WindowBase::OnShow();
  if (auto* u = upper.Get()) u->SetActive(true);
  RefreshList(true);
}

void UILDMsg::OnDestroy() {
  // The items are released while the list view can still be reached, so the base class's destroy
  // step has to stay last.
  if (auto* view = list.Get()) {
    if (auto* scroll = view->scrollRect()) scroll->onValueChanged.RemoveAllListeners();
    if (engine::RectTransform* container = view->ContainerTrans())
      for (auto* item : container->gameObject()->GetComponentsInChildren<MsgItem>(true)) item->Release();
  }
  if (Inst == this) Inst = nullptr;
  WindowBase::OnDestroy();
}

bool UILDMsg::ListShown() const {
  if (!Visible) return false;
  engine::LoopListView2* view = list.Get();
  return view && view->gameObject()->activeInHierarchy();
}

void UILDMsg::RefreshList(bool moveToNewest) {
  engine::LoopListView2* view = list.Get();
  if (!view) return;
  std::vector<GMMsg>* lines = GMMsgCtrl::GetRoomChats();
  const int32_t count = lines ? static_cast<int32_t>(lines->size()) : 0;
  // The item callback is handed over once; later calls only change the count.
  if (!listReady) {
    view->InitListView(count, [this](engine::LoopListView2* v, int32_t index) { return ItemAt(v, index); });
    listReady = true;
  }
  view->SetListItemCount(count, false);
  if (moveToNewest) {
    view->RefreshAllShownItem();
    // With 40 lines this goes to index 39; an empty list has no last index to go to.
    if (count > 0) view->MovePanelToItemIndex(count - 1, 0);
  }
}

engine::LoopListViewItem2* UILDMsg::ItemAt(engine::LoopListView2* view, int32_t index) {
  std::vector<GMMsg>* lines = GMMsgCtrl::GetRoomChats();
  // The lines are fetched anew for each item and may be fewer than the count the view was last
  // given.
  if (index < 0 || !lines || index >= static_cast<int32_t>(lines->size())) return nullptr;
  const GMMsg& line = (*lines)[static_cast<size_t>(index)];
  const bool own = OwnId() != 0 && line.senderId == OwnId();
  engine::LoopListViewItem2* item = view->NewListViewItem(own ? kOwnItem : kOtherItem);
  MsgItem* msg = item ? item->gameObject()->GetComponent<MsgItem>() : nullptr;
  if (!msg) {
    Debuger::Error("UILDMsg: the item '{0}' carries no chat line", own ? kOwnItem : kOtherItem);
    return item;
  }
  // The view reuses items, so the one-time setup is guarded by a flag on the item, while the
  // line's content is set on every call.
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    if (auto* u = upper.Get()) msg->winPos = u->transform()->position();
    msg->Init();
  }
  if (WorldManager::IsLudoWorld())
    msg->SetBasicInfo(line, index, true);
  else
    msg->SetDoBasicInfo(line, index);
  // The line still shows its name and text; head, frame, marks and skin need the record.
  if (!msg->m_Sender.known)
    Debuger::Log("UILDMsg: line {0} from {1}, whom the table does not know", index, line.senderId);
  return item;
}

void UILDMsg::OnInputChanged(const std::string& text) {
  if (auto* m = mask.Get()) m->SetActive(IsBlank(text));
}

void UILDMsg::SendChat() {
  TableChatPort* port = GMMsgCtrl::CurrentPort();
  std::map<std::string, std::string> params =
      port && port->reportParameters ? port->reportParameters() : std::map<std::string, std::string>();
  // Reported before the checks, so banned and blank attempts are counted too.
  ReportEvent(static_cast<Trelm::UIFramwork::ReportEventID>(kReportSend), Trelm::UIFramwork::ReportEventType::CLICK,
              &params);
  // A banned user gets no toast; the window stays open and the text stays in the input.
  if (GameData* data = GameData::Inst(); data && data->isBanTalk) return;
  engine::InputField* field = input.Get();
  const std::string text = field ? field->text() : std::string();
  if (IsBlank(text)) {
    Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast("emptyInput");
    return;
  }
  GMMsgCtrl::SendRoomChat(text);
  CloseChat();
  if (field) field->SetText("");
}

void UILDMsg::CloseChat() {
  // The port hears of the closing before the window hides; without a port the window still hides.
  if (TableChatPort* port = GMMsgCtrl::CurrentPort(); port && port->chatWindowClosed) port->chatWindowClosed();
  Hide();
}

void RegisterRoomChatWindow() {
  Trelm::Chat::RegisterQuickChatTemplateReaders();  // the lines' items, bubbles and emoji texts
  Trelm::UIFramwork::WindowRegistry::Register<UILDMsg>();
}

}  // namespace Game::Hall
