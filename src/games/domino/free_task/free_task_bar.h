#pragma once
// The free-mode task bar of the Domino table: the chosen game task with its progress and
// reward, a refresh button that swaps the task (at once between games, as an announced intent
// while a game is played), a first-time bubble and two entrance animations. A component on the
// table's "FreeTaskBar" object (the table window adds it). Main thread only.
#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "net/protocol/task.pb.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Game::Domino {

class FreeTaskBar : public engine::MonoBehaviour {
 public:
  static constexpr const char* kBarPlayedKey = "DominoFreeTaskBarPlayed";
  static constexpr const char* kBubblePlayedKey = "DominoFreeTaskBubblePlayed";
  static constexpr const char* kAtlas = "Assets/GameData/Domino/Texture/plov/_domino";
  static constexpr const char* kRefreshOn = "btn_domino_reflesh_sel";
  static constexpr const char* kRefreshOff = "btn_domino_reflesh_nol";
  static constexpr const char* kGuideBool = "guideFreeBar";
  static constexpr int32_t kIntendNone = 0;
  static constexpr int32_t kIntendReselectGameTask = 4;
  static constexpr int32_t kRefreshReport = 10085;
  static constexpr float kEnterDelay = 0.6f;
  static constexpr float kBubbleSeconds = 3.0f;
  // Centre entrance: drop, settle, fly home; normal entrance: dip, back.
  static constexpr float kCenterDrop = 0.3f, kCenterSettle = 0.2f, kCenterFly = 0.8f;
  static constexpr float kEnterDip = 0.5f, kEnterBack = 0.1f;

  void SetBasicInfo(const KorvelDomino::Task::GameTaskInfo& info, int64_t progress, int64_t target);
  void UpdateTaskPromote(int64_t progress, int64_t target);
  void Show(bool center, int32_t taskId);
  void Hide();
  void InitSelectBtnStatus();
  void InitBubbleStatus(bool show);
  void PlayEnterAnimation();
  void PlayCenterAnimation();
  void ChangeMyAutoStatus(const std::any& arg);
  void OnBubbleClick();
  void OnRefreshClick();

  // What the bar shows (tests read them).
  std::optional<KorvelDomino::Task::GameTaskInfo> taskInfo;
  std::string langDes;
  engine::Weak<engine::Text> desText;
  engine::Weak<engine::Text> numText;
  engine::Weak<engine::Button> refreshButton;
  engine::Weak<engine::Image> refreshImage;
  engine::Weak<engine::CanvasGroup> refreshGroup;
  engine::Weak<engine::Button> bubbleButton;
  engine::Weak<engine::CanvasGroup> bodyGroup;
  engine::Weak<engine::RectTransform> body;
  engine::Weak<engine::Animator> animator;
  engine::Weak<engine::CanvasGroup> mask;
  engine::Vector2 home;
  engine::Sequence sequence;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Lookup();
  void WriteDescription(int64_t progress, int64_t target);
  void SetGuide(bool on);
  bool lookedUp_ = false;
  bool listening_ = false;
};

}  // namespace Game::Domino
