#pragma once
// The chat window of a game table, shared by the Domino and the Ludo tables: the current
// table's chat lines in a recycled list, newest at the bottom, and an input line that sends a
// text line to the table. The lines belong to the table's game manager and are read through
// the chat layer's table port (GMMsgCtrl); the manager hands every new line to the open window
// (OnReceiveMsg). The window exists once: `Inst` from its wake until it is destroyed.
//
//   UIManager::Instance().VisibleWindow("UILDMsg");   // the table's talk button
//   UILDMsg::OnReceiveMsg(line);                      // the game manager, per new line
#include <cstdint>
#include <string>

#include "engine/object.h"
#include "ui/framework/window_base.h"

class GMMsg;
namespace engine {
class Button;
class GameObject;
class InputField;
class LoopListView2;
class LoopListViewItem2;
}  // namespace engine

namespace Game::Hall {

class UILDMsg : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kOwnItem = "msgTextItem_me";
  static constexpr const char* kOtherItem = "msgTextItem";
  static constexpr int32_t kReportSend = 10113;

  // The window while it exists (set at wake, cleared when destroyed).
  static inline UILDMsg* Inst = nullptr;

  // A new line of the current table: redrawn and moved to when the list is on screen;
  // otherwise the next show does it.
  static void OnReceiveMsg(const GMMsg& msg);

  // A window dropped without its destroy steps (the manager's state reset) must not stay
  // reachable through Inst.
  ~UILDMsg() override;

  void OnAwake() override;
  void OnShow() override;
  void OnDestroy() override;

  // Takes the table's list again; with moveToNewest every shown item is redrawn and the view
  // goes to the last line.
  void RefreshList(bool moveToNewest);
  void SendChat();
  void CloseChat();

  engine::Weak<engine::GameObject> base, upper, mask;
  engine::Weak<engine::Button> sendButton, closeButton;
  engine::Weak<engine::InputField> input;
  engine::Weak<engine::LoopListView2> list;
  bool listReady = false;

 private:
  engine::LoopListViewItem2* ItemAt(engine::LoopListView2* view, int32_t index);
  void OnInputChanged(const std::string& text);
  bool ListShown() const;
};

// The window class and the template readers of its items.
void RegisterRoomChatWindow();

}  // namespace Game::Hall
