#pragma once
// The friend-room panel over a game table: the controller the table templates carry, which
// builds the panel on the room's entry and hands it the room's window events, and the panel
// itself (rules with the copyable room number, rounds and cost at the top left, the invite,
// ready, start and rule buttons). Main thread only.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "hall/friendroom/room_config.h"
#include "net/protocol/friend_room.pb.h"
#include "ui/framework/binding_component.h"

namespace engine {
class Button;
class GameObject;
class HorizontalOrVerticalLayoutGroup;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace Game::Hall {

class BaseHandle;
class FriendRoomDataMgr;
class FriendRoomMsgMgr;
class FriendRoomLogicCtrl;

class FriendRoomItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr const char* kAtlas = "Assets/GameData/GameHall/Texture/FriendRoom/_friendroom";
  static constexpr const char* kStartSprite = "icn_haoyoufang_kaishiyouxi";
  static constexpr const char* kStartSpriteLudo = "icn_haoyoufang_kaishiyouxi_ludo";
  static constexpr float kPaidTopWidth = 307;
  static constexpr float kFreeTopWidth = 235;
  static constexpr float kReadyScale = 0.8450704f;
  static inline const engine::Vector2 kStripPosition{50, 487};
  static constexpr int32_t kInviteReport = 10153;

  engine::Weak<engine::GameObject> CenterBg;
  engine::Weak<engine::ScrollRect> Scroll;
  engine::Weak<engine::GameObject> Tag;
  engine::Weak<engine::Transform> Center;
  engine::Weak<engine::HorizontalOrVerticalLayoutGroup> Coast;
  engine::Weak<engine::GameObject> CoastIcon;
  engine::Weak<engine::Text> CoastValue;
  engine::Weak<engine::Button> Editor, EditorGrey, EditorBtn, Invite, Ready, Start, Cancel, StartGrey;
  engine::Weak<engine::GameObject> topItem;
  engine::Weak<engine::HorizontalOrVerticalLayoutGroup> ItemGroup;
  engine::Weak<engine::Transform> LeftTop;
  engine::Weak<engine::Transform> Bottom;
  engine::Weak<engine::GameObject> CanHide;
  engine::Weak<engine::Image> StartIcon, ReadyIcon;

  // Binds the references and keeps the layout the template has.
  void Awake() override;

  void InitSkin(const KorvelDomino::FriendRoom::FriendRoomInfo& roomInfo, int32_t gameId);
  void InitShowRule(const roomConfig& config);
  void LeftTopInfo(const roomConfig& config);
  void JuCountChange(const KorvelDomino::FriendRoom::FriendRoomInfo& roomInfo);
  void UpdateRoomRule(const KorvelDomino::FriendRoom::FriendRoomInfo& roomInfo, int32_t operatorIdx);
  void PlayerStateChange();
  void HandleGameStartBtn(bool allowed);
  void OnFriendRoomControlBtnsShow(bool show);
  void ShowWorldChat();
  void AddButtonListeners();

  void OnInviteClick();
  void OnReadyClick();
  void OnCancelClick();
  void OnStartClick();
  void OnEditorClick();
  void OnCopyClick();

  // The created rule and top-left entries, in order (reused across refreshes).
  const std::vector<engine::Weak<engine::GameObject>>& ruleEntries() const { return mRuleEntries; }
  const std::vector<engine::Weak<engine::GameObject>>& topEntries() const { return mTopEntries; }
  bool isOwner() const { return mIsOwner; }
  const std::string& roomNo() const { return mRoomNo; }
  BaseHandle* handle() const { return mHandle; }

 private:
  void Bind();
  bool mBound = false;
  std::vector<engine::Weak<engine::GameObject>> mRuleEntries;
  std::vector<engine::Weak<engine::GameObject>> mTopEntries;
  BaseHandle* mHandle = nullptr;
  float mCenterBgHeight = 0, mScrollHeight = 0, mItemSpacing = 0;
  engine::Vector3 mCenterBgPos{}, mScrollPos{}, mEditorPos{};
  bool mIsOwner = false;
  std::string mRoomNo;
  bool mLeftTopMoved = false;
};

class FriendRoomCtrl : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPanelFolder = "Assets/GameData/GameHall/Prefabs/FriendRoom/";
  static constexpr const char* kPanelName = "FriendRoom";
  static constexpr int32_t kShopEntryOwner = 12;
  static constexpr int32_t kShopEntryOther = 13;
  static constexpr int32_t kBankruptTime = 3;

  void Awake() override;
  void OnDestroy() override;

  void OnFriendRoomEnter(const std::any&);
  void OnPlayerStateChange(const std::any&);
  void OnControlBtnsShow(const std::any&);
  void OnStartBtnHandle(const std::any& allowed);
  void OnJuCountChange(const std::any&);
  void OnGameSelfUnderMoney(const std::any& kind);
  void OnBankruptGold(const std::any&);
  void OnUpdateRoomRule(const std::any&);
  void OnFriendRoomState(const std::any& pub);

  FriendRoomItem* panel() const { return mPanel.Get(); }
  const std::string& panelPath() const { return mPath; }

 private:
  // The panel, or null with an error line naming the event.
  FriendRoomItem* PanelFor(const char* what) const;
  void Listen(bool on);

  // The managers are looked up at each use: the hall world may end before the table does.
  std::string mPath;
  engine::Weak<FriendRoomItem> mPanel;
  bool mListening = false;
};

// The panel's template readers; before the table templates load.
void RegisterFriendRoomPanel();

}  // namespace Game::Hall
