#pragma once
// The Domino free mode's hall side: before taking a seat the player picks one of three game
// tasks the server offers, plays free-mode tables until it is done and gets its rewards. The
// data, message and logic managers belong to the hall world; the task window stands in front
// of an empty Domino table. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/world.h"
#include "engine/component.h"
#include "engine/object.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace KorvelDomino::Task {
class GameTaskInfo;
class FindGameTaskRsp;
class ChooseGameTaskRsp;
}  // namespace KorvelDomino::Task

namespace Trelm::UGUIPro {
class TextPro;
}
namespace engine {
class Animation;
class Button;
class Text;
class Transform;
}  // namespace engine

namespace Game::Hall {

struct GameTaskFreeGradeStatus {
  int32_t gameId = 0;
  bool Opened = false;
};

class DominoFreeTaskDataMgr : public IDataBehaviour {
 public:
  void OnCreate() override {}
  void OnDestroy() override {}

  std::vector<std::shared_ptr<const KorvelDomino::Task::GameTaskInfo>> selectableTaskInfos;
  int32_t selectedTaskId = 0;
  std::vector<GameTaskFreeGradeStatus> FreeStatusList;
};

class DominoFreeTaskMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kFreeModePlayedKey = "DominoFreeModePlayed";

  void OnCreate() override;
  void OnDestroy() override;

  DominoFreeTaskDataMgr* dataMgr = nullptr;

  void FindGameTaskReq(bool checkSelected, bool forceRefresh, const std::vector<int32_t>& currentTaskIds,
                       int32_t gameId);
  void ChooseGameTaskReq(int32_t gameId, int32_t taskId);

  void FindGameTaskRsp(const std::vector<uint8_t>& body);
  void ChooseGameTaskRsp(const std::vector<uint8_t>& body);
  void GameTaskFreeGradeStatusPub(const std::vector<uint8_t>& body);
};

class DominoFreeTaskLogicCtrl : public ILogicBehaviour {
 public:
  static constexpr const char* kBarPlayedKey = "DominoFreeTaskBarPlayed";
  static constexpr int32_t kFreeGrade = 5;
  static constexpr int32_t kDominoGameId = 10021;

  void OnCreate() override;
  void OnDestroy() override;

  DominoFreeTaskDataMgr* dataMgr = nullptr;

  bool FreeModeIsOpen(int32_t gameId) const;
  void FindGameTaskRspSuccess(const KorvelDomino::Task::FindGameTaskRsp& rsp);
  void ChooseGameTaskRspSuccess(const KorvelDomino::Task::ChooseGameTaskRsp& rsp);
};

// One offered task, a component on its task button (the card). Its texts "mode", "des" and
// "gold" are found by child name when the card is created; "des" shows the description and
// "gold" the first reward in the money form, "mode" stays as the template gives it.
class FreeTaskItem : public engine::MonoBehaviour {
 public:
  std::shared_ptr<const KorvelDomino::Task::GameTaskInfo> gameTaskInfo;
  // The description in the current language.
  std::string lang_des;
  int64_t rewardCount = 0;
  engine::Weak<engine::Text> modeText;
  engine::Weak<engine::Text> desText;
  engine::Weak<engine::Text> goldText;
  void Awake() override { FindTexts(); }
  void DeclareReferences(engine::References& refs) override;
  void SetBasicInfo(const std::shared_ptr<const KorvelDomino::Task::GameTaskInfo>& info);

 private:
  void FindTexts();
};

class DominoFreeTaskWindow;

// The free-task window's elements; each task button carries its card.
class DominoFreeTaskWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::Button> task0Button;
  engine::Weak<engine::Button> task1Button;
  engine::Weak<engine::Button> task2Button;
  engine::Weak<engine::Button> ChangeRoomButton;
  engine::Weak<Trelm::UGUIPro::TextPro> ChangeRoomTextPro;
  // Binds the five buttons with the framework's click sound.
  void GeneratorListener(DominoFreeTaskWindow* window);
};

// The template readers of the data component and the cards (before the window's template loads).
void RegisterFreeTaskWindowReaders();

class DominoFreeTaskWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kEnterClip = "room_chuxian";
  static constexpr const char* kRefreshClip = "room_chuxian_1";
  static constexpr float kEnterDelay = 0.2f;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  void SetGameId(int32_t gameId);
  void PlayEnterAnimation();
  void RefreshTaskItems();
  void OnFreeTaskList(const std::any& arg);
  void ChooseTask0() { ChooseTask(0); }
  void ChooseTask1() { ChooseTask(1); }
  void ChooseTask2() { ChooseTask(2); }
  void RefreshTasks();
  void CloseAndLeave();

  // The cards on the three task buttons (the window puts one on a button without it).
  engine::Weak<FreeTaskItem> items[3];
  int32_t gameId = 0;

 private:
  void ChooseTask(int index);
  bool AnimationPlays() const;
  engine::Animation* ContentAnimation() const;
  DominoFreeTaskDataMgr* dataMgr_ = nullptr;
};

}  // namespace Game::Hall
