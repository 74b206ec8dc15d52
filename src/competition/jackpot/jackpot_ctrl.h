#pragma once
// The jackpot panel of a Domino or QiuQiu table: a component on an element of the table window
// (the container, whose shown state is the panel's open state). It builds the game's panel from
// its template, slides it in and out as the jackpot opens and closes, hands each state to the
// panel and plays the reward flights, one queued message at a time: every message it is given
// ends in exactly one release of the queue. It lives and dies with the table window. Main
// thread only.
#include <any>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Game::Jackpot {
class JackPotBaseItem;
}

namespace Game::Hall {

class JackpotDataMgr;
class JackpotMsgMgr;

class JackpotCtrl : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPanelRoot = "Assets/GameData/GameHall/Prefabs/Jackpot/";
  static constexpr int kShellCount = 6;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kSlideDelay = 0.5f;

  // The path of the player's shell counter, from the table window (the nearest parent of the
  // container that holds it); the shells fly to it.
  std::string targetPath;
  engine::Weak<engine::Transform> TargetPos;
  std::string panelPath;

  JackpotDataMgr* dataMgr = nullptr;
  JackpotMsgMgr* msgMgr = nullptr;
  // The managers while the hall world still holds them (a table can outlive a sign-out).
  JackpotDataMgr* Data() const;
  JackpotMsgMgr* Msg() const;

  void Awake() override;
  void OnDestroy() override;

  void JackPotInitUpdate(const std::any& arg);
  void JackPotTaskReward(const std::any& arg);
  void JackpotReward(const std::any& arg);
  void OnKillJackPotTween(const std::any& arg);

  // The built panel's item, null until the first open state.
  Game::Jackpot::JackPotBaseItem* item() const { return item_.Get(); }
  engine::GameObject* panel() const { return panel_.Get(); }
  bool containerShown() const;
  const engine::Tween& slide() const { return slide_; }

 private:
  std::weak_ptr<const void> dataLife_, msgLife_;
  void Release();
  bool Build();
  void Slide(bool in, bool firstBuild);
  void Fly(int32_t taskId, int32_t goodsId, int64_t delta, int64_t total);

  engine::Weak<engine::GameObject> panel_;
  engine::Weak<Game::Jackpot::JackPotBaseItem> item_;
  float panelRestY_ = 0;
  engine::Tween slide_;
};

// The template reader "JackpotCtrl" (setting "TargetPos": the counter's path).
void RegisterJackpotCtrlReader();

}  // namespace Game::Hall
