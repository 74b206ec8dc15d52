#pragma once
// The jump from a task's "go" button to the place where the task is done. A task carries a
// condition id; the configuration's goto table ("GoToTask.txt") turns it into a form name, and
// GotoWindowForm knows what each form opens. Stateless; main thread only.
#include <cstdint>
#include <string>

#include "core/mono_singleton.h"
#include "core/type_name.h"

namespace Game::Hall {

class TaskGotoManager : public MonoSingleton<TaskGotoManager> {
 public:
  // Form names of the goto table, compared exactly.
  static constexpr const char* kHallWindowForm = "HallWindowForm";
  static constexpr const char* kDominoSelectForm = "DominoSelectForm";
  static constexpr const char* kQiuQiuSelectForm = "QiuQiuSelectForm";
  static constexpr const char* kLudoSelectForm = "LudoSelectForm";
  static constexpr const char* kCreateFriendRoomDomino = "CreateFriendRoomDomino";
  static constexpr const char* kCreateFriendRoomLudo = "CreateFriendRoomLudo";
  static constexpr const char* kJoinFriendRoom = "JoinFriendRoom";
  static constexpr const char* kTemanWindowForm = "TemanWindowForm";
  static constexpr const char* kShopGoldForm = "ShopGoldForm";
  static constexpr const char* kShopDiamondsForm = "ShopDiamondsForm";
  static constexpr const char* kShellShopForm = "ShellShopForm";
  static constexpr const char* kPassWindowForm = "PassWindowForm";
  static constexpr const char* kDailyTaskWindowForm = "DailyTaskWindowForm";
  static constexpr const char* kDailySignWindowForm = "DailySignWindowForm";
  static constexpr const char* kQuickStartGame = "QucikStartGame";
  static constexpr const char* kError = "error";
  // The toast keys of a jump the client cannot make.
  static constexpr const char* kUpdateLatestVersion = "UpdateLatestVersion";
  static constexpr const char* kPassActivityClose = "PassActivityClose";

  // Hides the caller's window (or windows) and jumps to the id's form; an id the table lacks
  // shows "UpdateLatestVersion" and hides nothing.
  template <class T>
  void GotoTask(int32_t taskId) {
    GotoTask(taskId, core::ShortName<T>(), std::string());
  }
  template <class T1, class T2>
  void GotoTask(int32_t taskId) {
    GotoTask(taskId, core::ShortName<T1>(), core::ShortName<T2>());
  }
  // The same with the windows by class name (an empty name hides nothing).
  void GotoTask(int32_t taskId, const std::string& window1, const std::string& window2 = std::string());

  // Looks the form up again and opens it.
  void JumpByTaskId(int32_t taskId);
  // Opens what the form names; an empty or unknown name does nothing.
  void GotoWindowForm(const std::string& form);
  // Opens the hall window when it is not open.
  void EnsureHallWindow();
};

}  // namespace Game::Hall
