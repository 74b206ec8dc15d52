#pragma once
// The drop-down room menu of the Domino table: exit, change room, stand up, rules, sound and
// music. During a game the first three do not act at once but announce the user's intention,
// which the server carries out when the game ends; the same entry tapped again withdraws it.
// Friend rooms and championship tables show a shorter menu with their own exit rules. The
// menu is a child object of the table window; it wakes the first time it is shown, fixes its
// layout then, and binds its buttons while it is shown. Main thread only.
#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Game::Domino {

class DominoDataMgr;
class DominoMsgMgr;

// The championship test of the table (the room type the Domino manager applied); the friend-room
// test is FriendRoomGameExtensions::IsFriendRoomGame.
bool IsChampionshipGame();

class UIDominoMenu : public engine::MonoBehaviour {
 public:
  static constexpr const char* kAtlas = "Assets/GameData/Domino/Texture/plov/_domino";
  static constexpr float rowHeight = 120;
  // The announced intentions (IntendManipulationType).
  static constexpr int32_t kIntendNone = 0;
  static constexpr int32_t kIntendQuit = 1;
  static constexpr int32_t kIntendChangeRoom = 2;
  static constexpr int32_t kIntendStandUp = 3;
  static constexpr int32_t kIntendReselectTask = 4;
  // Click statistics.
  static constexpr int32_t kReportMenuOpen = 10105;
  static constexpr int32_t kReportExit = 10106;
  static constexpr int32_t kReportChangeRoom = 10107;
  static constexpr int32_t kReportStandUp = 10108;
  static constexpr int32_t kReportRule = 10109;
  static constexpr int32_t kReportSound = 10110;
  static constexpr int32_t kReportMusic = 10111;
  // The championship rules group and the Domino page of the rules window.
  static constexpr int32_t kChampionshipRuleGroup = 40003;
  static constexpr int32_t kDominoGameId = 10021;

  DominoDataMgr* dataMgr = nullptr;
  // The size of "menuList" when the menu woke.
  engine::Vector2 listSize;

  // ---- elements ----
  engine::Weak<engine::RectTransform> menuList;
  engine::Weak<engine::GameObject> exitMenu, changeMenu, standMenu, ruleMenu, soundMenu, musicMenu;
  engine::Weak<engine::Button> exitButton, changeButton, standButton, ruleButton, soundButton, musicButton, closeButton;
  engine::Weak<engine::Image> exitIcon, changeIcon, standIcon, soundIcon;
  engine::Weak<engine::GameObject> exitHighlight, changeHighlight, standHighlight;
  engine::Weak<engine::Text> soundText;

  void initView();
  void UpdateBtnStatus();
  void SetExitView(bool isAuto);
  void SetChangeRoomView(bool isAuto);
  void SetStandView(bool isAuto);
  void SetSoundView(bool on);

  void OnExitClick();
  void OnChangeRoomClick();
  void OnStandClick();
  void OnRuleClick();
  void OnSoundClick();
  void OnMusicClick();
  void OnCloseClick();

  void ToggleIntendQuit();
  void ToggleIntendChangeRoom();
  void ToggleIntendStandUp();
  void QuitRoomNow();

  // The table window's menu button: without room information the menu hides; otherwise it
  // toggles, and when it opens it reports the opening and hides the player card and the two
  // chat windows.
  void OnMenuButton();
  void Hide();
  bool IsShown() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FindElements();
  // The element at `path` below the menu; a missing one is logged once.
  engine::GameObject* Element(const std::string& path);
  void SetEntryView(const engine::Weak<engine::Image>& icon, const engine::Weak<engine::GameObject>& highlight,
                    const char* picture, bool isAuto);
  void SetIcon(const engine::Weak<engine::Image>& icon, const std::string& picture);
  void OnFriendRoomExit();
  void OnChampionshipExit();
  // The shared form of the three intention toggles.
  void ToggleIntend(int32_t kind, const char* cancelToast, const char* announceToast, int32_t reportId);
  // Sends the withdrawal of an announced intention of the kind.
  void SendWithdrawal(DominoMsgMgr& msg, int32_t kind);
  static void SendIntend(DominoMsgMgr& msg, int32_t kind, bool revoked);
  void Report(int32_t eventId, const std::string& open = "");
  DominoDataMgr* Data();
  int32_t AnnouncedIntent();
  void SetAnnouncedIntent(int32_t kind);
  void BindButtons(bool bind);

  std::set<std::string> missing_;
  bool woke_ = false;
};

// Puts the menu's template reader ("UIDominoMenu") in place. Start-up wiring calls it.
void RegisterDominoMenu();

}  // namespace Game::Domino
