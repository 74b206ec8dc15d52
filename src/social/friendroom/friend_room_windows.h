/*
 * Pairs each window with a binding component that holds weak references to its widgets, so a
 * destroyed widget reads as null instead of dangling. A window fills its component in OnAwake
 * through GeneratorListener, which also routes the button clicks back to the window's public
 * methods. InvitesItem is the exception: it is a binding component for a list row, holds its own
 * parts and reports to the InvitesWindow that filled it. Handles are plain pointers obtained from
 * the handle manager, and code checks them for null before use.
 */
#pragma once
// The friend-room windows over a game table: the owner's rule update (the create page's row
// layout over the running room's options), the accept window of a proposed change, the rules
// text of a rule type, and the invite window with its friend rows and shares. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/config/config_data.h"
#include "core/world_manager.h"
#include "engine/object.h"
#include "hall/create_room_window.h"
#include "hall/friendroom/room_config.h"
#include "hall/rule_windows.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class HorizontalOrVerticalLayoutGroup;
class Image;
class LoopListView2;
class LoopListViewItem2;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace Game::Hall {

class BaseHandle;
class FriendRoomDataMgr;
class FriendRoomMsgMgr;
class FriendRoomLogicCtrl;
struct MyFriends;

// ---- rule update ----

class UpdateRuleWindow;

// Holds the row templates, the parent for built rows and the buttons. CreateRoomButton and
// GreyCreateButton are alternatives: CompareRule shows exactly one of them.
class UpdateRuleWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Transform> ToggleTagTrans, ToggleTagTwoTrans, ToggleGroupTrans, TitleTagTrans, CntTagTrans,
      LineTagTrans, DiaTagTrans, CenterTrans;
  engine::Weak<engine::Button> CreateRoomButton, CloseBtnButton, GreyCreateButton;
  engine::Weak<engine::ScrollRect> scrollRect;
  void GeneratorListener(UpdateRuleWindow* window);
};

// Reuses the row layout of CreateRoomBase by supplying templates, parent and title width through
// the overrides below. The selection starts from the running room instead of from stored choices.
class UpdateRuleWindow : public CreateRoomBase {
 public:
  static constexpr float kTitleX = -430;
  static constexpr const char* kClickSound = "Assets/GameData/Sounds/click";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  void InitRule(GameID gameId);
  // The layout of the room's options; then the confirm button follows CompareRule.
  void UpdataSelectToggle();
  // Whether the selection describes the room's rules as they are (confirm grey).
  bool CompareRule();
  static bool IsShowRow(int32_t i, const std::vector<int32_t>& hidden);
  // The sum of the glyph advances of `content` in the font, size and style of `text`.
  static float GetTextWidth(engine::Text* text, const std::string& content);
  // The event argument is ignored; the room is read again from the data manager.
  void OnUpdateFriendRoomRule(const std::any&);
  void OnCreateRoomClick();

  UpdateRuleWindowDataComponent* dataComponent() const { return mData.Get(); }
  BaseHandle* handle() const { return mHandle; }

 protected:
  engine::Transform* TemplateOf(Element kind) const override;
  engine::Transform* RowParent() const override;
  float TitleTextWidth(engine::Text* label, const std::string& text) const override;
  // Also called for toggles set while the rows are being laid out, so the body tests mBuilt before
  // it plays a sound or compares.
  void OnOptionToggle(bool isOn, int32_t row, int32_t choice, int32_t choiceCount, bool single) override;

 private:
  engine::Weak<UpdateRuleWindowDataComponent> mData;
  // Null until InitRule finds a handle for the game. The window does not delete it.
  BaseHandle* mHandle = nullptr;
  // Set together with mHandle by InitRule. It takes part in the comparison with the room and in
  // the keys under which the choices are stored.
  GameID mGameId = GameID::DOMINO;
  std::vector<Row> mRows;
  // True exactly while the rule event listener is registered, so adding and removing stay paired
  // across OnShow, OnHide and OnDestroy.
  bool mListening = false;
};

// ---- accept ----

class UpdateAcceptWindow;

class UpdateAcceptWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::GameObject> ItemTrans;
  engine::Weak<engine::ScrollRect> ScrollViewScrollRect;
  engine::Weak<engine::Transform> CenterTrans;
  engine::Weak<engine::Button> AcceptButton, CancelButton;
  engine::Weak<engine::Text> CntTextPro;
  void GeneratorListener(UpdateAcceptWindow* window);
};

// Shows a proposed rule set and sends back yes or no. ShowRule has to be called after opening, as
// OnAwake only binds the parts and hides the entry template.
class UpdateAcceptWindow : public Trelm::UIFramwork::WindowBase {
 public:

  void OnAwake() override;
  void ShowRule(GameID gameId, const KorvelDomino::FriendRoom::FriendRoomInfo& roomInfo);
  void InitShowRule(const roomConfig& config);
  void OnAcceptClick();
  void OnCancelClick();

  UpdateAcceptWindowDataComponent* dataComponent() const { return mData.Get(); }
  const std::vector<engine::Weak<engine::GameObject>>& entries() const { return mEntries; }

 private:
  engine::Weak<UpdateAcceptWindowDataComponent> mData;
  // The entry objects laid out by InitShowRule, held weakly, so an entry destroyed along with the
  // window reads as null.
  std::vector<engine::Weak<engine::GameObject>> mEntries;
  BaseHandle* mHandle = nullptr;
};

// ---- rules ----

class FriendRoomRuleWindow;

class FriendRoomRuleWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Text> titleTextPro;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::ScrollRect> ContentScrollRect;
  engine::Weak<engine::Transform> ContentTrans;
  void GeneratorListener(FriendRoomRuleWindow* window);
};

// Opened through the rules hook, which calls ShowRules right after the pop-up. Content is released
// on hide, so a window shown again without ShowRules has none.
class FriendRoomRuleWindow : public Trelm::UIFramwork::WindowBase {
 public:
  void OnAwake() override;
  void OnHide() override;
  void ShowRules(int32_t ruleType);
  void ShowRuleContent(const RuleData& rule);
  void ReleaseContent();

  FriendRoomRuleWindowDataComponent* dataComponent() const { return mData.Get(); }
  engine::GameObject* content() const { return mContent.shown(); }

 private:
  engine::Weak<FriendRoomRuleWindowDataComponent> mData;
  // Shared ownership keeps the rules alive while one of them is being displayed.
  std::vector<std::shared_ptr<RuleData>> mRows;
  RuleContent mContent;
};

// ---- invitations ----

class InvitesWindow;

class InvitesWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::GameObject> NoMsgObj;
  engine::Weak<engine::LoopListView2> FriendsLoopListView2;
  engine::Weak<engine::Button> FbBtnButton, WsBtnButton, ShareBtnButton, ChatBtnButton, CloseBtnButton;
  void GeneratorListener(InvitesWindow* window);
};

// One friend in the invite list. The list reuses rows, so a row can stand for different friends
// over time and SetItemData must reset everything that depends on the friend. The friend's lasting
// state is kept in the candidate data, not here.
class InvitesItem : public Trelm::UIFramwork::BindingComponent {
 public:
  // Filled with kTextureRoot, which gives
  // "Assets/GameData/GameHall/Texture/SegmentIcon/SegmentIcons".
  static constexpr const char* kSegmentAtlasFormat = "{0}SegmentIcon/SegmentIcons";
  static constexpr const char* kTextureRoot = "Assets/GameData/GameHall/Texture/";
  static constexpr int32_t kInviteReport = 10154;

  engine::Weak<engine::GameObject> Head, HeadFrame;
  engine::Weak<engine::Text> Name;
  engine::Weak<engine::Image> SegmentIcon, SegmentName;
  engine::Weak<engine::Button> GreyBtn, inviteBtn;
  engine::Weak<engine::HorizontalOrVerticalLayoutGroup> HorGroup;

  // Binding happens here or on the first SetItemData, whichever comes first; repeating it has no
  // effect once the row holds its own parts.
  void Awake() override { Bind(); }
  void SetItemData(InvitesWindow* window, MyFriends& candidate);
  void TimeCountDown(MyFriends& candidate);
  void HandleTime();
  void Hide();
  void OnInviteClick();
  void OnGreyClick();

  int32_t userId() const { return mUserId; }

 private:
  void Bind();
  bool mBound = false;
  // Set by SetItemData and used by Hide to leave the window's callback maps. It is null for a row
  // that was never filled.
  InvitesWindow* mWindow = nullptr;
  // The key for finding the candidate again at each click or timer, so no pointer into the
  // candidate list has to be kept.
  int32_t mUserId = 0;
};

// Lists the friends who can be invited and offers the room through messaging apps, the system
// share and world chat. Only world chat has a cooldown in this window; the cooldown of a single
// friend belongs to that friend's row.
class InvitesWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kFbPackage = "com.facebook.orca";
  static constexpr const char* kFbActivity = "com.facebook.messenger.intents.ShareIntentHandler";
  static constexpr const char* kFbScheme = "fb-messenger-api://";
  static constexpr const char* kWsPackage = "com.whatsapp";
  static constexpr const char* kWsActivity = "com.whatsapp.contact.picker.ContactPicker";
  static constexpr const char* kWsScheme = "Whatsapp://";
  // Used both as the number of one-second timer ticks and as the first value of the countdown.
  static constexpr int32_t kChatCooldown = 3;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

  // The default argument lets the method serve as an event listener and also be called directly.
  void RefreshList(const std::any& = {});
  void SetListCount(int32_t n);
  // Returns null for an index outside the candidate list.
  engine::LoopListViewItem2* OnGetItemByIndex(engine::LoopListView2* list, int32_t index);
  void OnInvitePlayer(const std::any&);

  void OnFbBtnButtonClick();
  void OnWsBtnButtonClick();
  void OnShareBtnButtonClick();
  void OnChatBtnButtonClick();
  void OnCloseBtnButtonClick();
  void OnChatCountDown(int32_t n);

  // The rows' subscriptions, keyed by row (a row subscribes once).
  std::map<InvitesItem*, std::function<void()>> hideCallbacks;
  // Called for every subscribed row when an invitation is done, so that each one restarts its
  // countdown.
  std::map<InvitesItem*, std::function<void()>> inviteDoneCallbacks;

  InvitesWindowDataComponent* dataComponent() const { return mData.Get(); }
  const std::string& shareLink() const { return mShareLink; }
  const std::string& shareText() const { return mShareText; }
  int32_t countdown() const { return mCountdown; }
  bool canPost() const { return mCanPost; }

 private:
  void Share(const char* typeParam, const char* package, const char* activity, const char* scheme,
             const char* missingToast, int32_t report);
  void BuildShare();
  // Asks the friends manager for the friend list, whose answer rebuilds the candidates.
  void RequestFriendList();
  engine::Weak<InvitesWindowDataComponent> mData;
  // Built by OnShow and kept apart because Share puts the type parameter between them.
  std::string mShareLink, mShareText;
  int32_t mCountdown = kChatCooldown;
  // False from a world chat post until the countdown ends or the window hides.
  bool mCanPost = true;
  bool mListening = false;
};

// The windows, row components and the rules hook; before the table templates load.
void RegisterFriendRoomTableWindows();

}  // namespace Game::Hall
