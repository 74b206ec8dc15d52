#pragma once
// The championship at the table: the game-side messages (the continue request, the continue and
// finish broadcasts, the rank-reward request) with their small data manager, both in the hall
// world, and the display the Domino table carries on its "UIContent/ChampionshipNode": the
// control that loads it and the display itself (the player's rank, the countdown to the
// championship's end and the round banner). While the display is shown the window manager's
// confirm dialogs open in the championship style (the control sets the data manager's popTheme,
// which the message manager hands to UIHooks::selectWindowTheme). Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/world.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "ui/framework/binding_component.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace KorvelDomino::ChampionshipGame {
class ChampionshipGameStartPub;
}

namespace Game::Hall {

class ChampionshipDataMgr;

class ChampionshipGameDataMgr : public IDataBehaviour {
 public:
  // Kept as the protocol declares it; the start message the table reads is the hall
  // championship data manager's.
  std::shared_ptr<const KorvelDomino::ChampionshipGame::ChampionshipGameStartPub> championshipGameStartPub;

  void OnCreate() override {}
  void OnDestroy() override {}

  // The "data" of the last accepted rank-reward answer (null until one came).
  const nlohmann::json& rankRewardInfo() const { return rankRewardInfo_; }
  void set_rankRewardInfo(nlohmann::json info) { rankRewardInfo_ = std::move(info); }

 private:
  nlohmann::json rankRewardInfo_;
};

class ChampionshipGameMsgMgr : public IMsgBehaviour {
 public:
  static constexpr const char* kRankRewardPath = "/championship/rankReward";

  ChampionshipGameDataMgr* dataMgr = nullptr;
  ChampionshipDataMgr* dataHallMgr = nullptr;

  void OnCreate() override;
  void OnDestroy() override;

  // A hall frame; the server answers with the continue broadcast.
  void ContinueMatchChampionshipGameReq(const std::string& championshipId);
  void OnContinueMatchChampionshipGamePub(const std::vector<uint8_t>& body);
  void OnChampionshipGameFinishPub(const std::vector<uint8_t>& body);
  void GetRankReward(const std::string& champId);
  void OnGetRankReward(const std::string& text);
};

class ChampionshipGameItem;

// On the table's championship node.
class ChampionshipGameCtrl : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTemplateFolder = "Assets/GameData/GameHall/Prefabs/Championship/";
  static constexpr const char* kTemplateName = "ChampionshipGame";

  engine::Weak<engine::GameObject> itemObject;
  std::string templatePath;
  bool itemShown = false;
  ChampionshipGameMsgMgr* msgMgr = nullptr;
  ChampionshipDataMgr* dataMgr = nullptr;
  engine::Weak<ChampionshipGameItem> gameItem;

  void Awake() override;
  void OnDestroy() override;

  void ShowChampionshipItem();
  bool IsChampionshipGame() const { return itemShown; }

 private:
  ChampionshipDataMgr* Data() const;
  std::weak_ptr<const void> dataLife_;
};

// The root component of the display template; its fields are child paths of the template.
class ChampionshipGameItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr float kBarTop = 200.0f;

  engine::Weak<engine::Button> gameInfoBtn;
  engine::Weak<engine::CanvasGroup> roundInfo;
  engine::Weak<engine::Text> startRank;
  engine::Weak<engine::Text> endTime;
  engine::Weak<engine::GameObject> leftTopBar;
  engine::Weak<engine::Text> roundTxt;
  engine::Weak<engine::Text> scoreTxt;
  engine::Weak<engine::Text> rankTxt;
  ChampionshipDataMgr* dataMgr = nullptr;
  engine::Sequence roundSequence;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetBasicInfo();
  void PlayEnterAnimation();
  void PlayRoundInfo();
  void RefreshEndTime();

 private:
  void Bind();
  ChampionshipDataMgr* Data() const;
  void StartEndTime();
  void OnStartRankInfo(const std::any&);
  void OnRankUpdate(const std::any&);
  std::weak_ptr<const void> dataLife_;
  // The object the fields were resolved on: a copy of a bound item resolves its own.
  engine::Weak<engine::GameObject> boundFor_;
  bool listening_ = false;
};

// The display's components by class name. Safe to call again.
void RegisterChampionshipGame();

}  // namespace Game::Hall
