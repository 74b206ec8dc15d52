/*
 * Declares the friends window, the rows it lists and the component that holds the window's scene
 * parts. A row keeps its player record by value, so its click handlers can work from the row
 * alone. The window reaches its toggles, buttons and lists through a weak handle to the data
 * component, and supplies rows to the two lists by index. Both row types build on one shared base
 * and add their own parts, offsets and enable state.
 */
#pragma once
// The social window: friends, private messages (the chat's message page), recent fellow
// players and mail, chosen by a group of toggles, and the friend and recent rows. The window
// opens through the window manager and is switched to a page with SwitchPage (the hall's
// hand-over of PageOpen{page}). Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/delegate.h"
#include "engine/object.h"
#include "net/protocol/user.pb.h"
#include "social/friends/teman_data.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
// These types are only named here, through pointers and weak handles, so a source file that uses
// their members has to include their own headers.
class Button;
class GameObject;
class Image;
class LoopListView2;
class LoopListViewItem2;
class Toggle;
class ToggleGroup;
class Text;
}  // namespace engine
namespace Trelm::UGUIPro {
class TextPro;
}
namespace Trelm_EmojiFramework {
class Trelm_EmojiTextPro;
}

namespace Game::Hall {

class HeadCtrl;
class HeadFrameCtrl;
class MsgComp;
class TemanLogicCtrl;
class TemanWindow;

// The parts every player row of the friends feature shares, found below the row by name.
class SocailItemListBase : public engine::MonoBehaviour {
 public:
  static constexpr const char* kCommonAtlas = "Assets/GameData/GameHall/Texture/Common/Common";
  static constexpr const char* kSegmentAtlas = "Assets/GameData/GameHall/Texture/SegmentIcon/SegmentIcons";

  // Nothing happens for a missing record.
  virtual void SetItemData(const KorvelDomino::User::PlayerSimpleInfo* info);
  // Refers to the row's own copy, not to the pointer passed to SetItemData. A caller that keeps
  // the reference sees the next player's data once the row is filled again.
  const KorvelDomino::User::PlayerSimpleInfo& record() const { return info; }

  // Weak handles do not keep the parts alive, so each one has to be tested before use.
  engine::Weak<engine::Image> image_sex, image_segment;
  engine::Weak<Trelm_EmojiFramework::Trelm_EmojiTextPro> text_name;
  engine::Weak<Trelm::UGUIPro::TextPro> text_level, text_segment;
  engine::Weak<HeadCtrl> headCtrl;
  engine::Weak<HeadFrameCtrl> headFrame;
  KorvelDomino::User::PlayerSimpleInfo info;
  bool staticHead = false;

 protected:
  void Bind();
  bool bound_ = false;
};

class FriendListItem : public SocailItemListBase {
 public:
  static constexpr float kSexIconYOnline = 40.0f;
  // The two x offsets differ by 81.8 units: without a segment the icon sits at -508.0, further
  // left than the -426.2 used beside one.
  static constexpr float kSexIconXWithSegment = -426.2f;
  static constexpr float kSexIconXPlain = -508.0f;
  static constexpr float kViewLockSeconds = 1.0f;

  void SetItemData(const KorvelDomino::User::PlayerSimpleInfo* info) override;
  void OnHeadButtonClick();
  void OnViewButtonClick();
  void OnChatClick();
  void LockViewButton();

  engine::Weak<Trelm::UGUIPro::TextPro> text_coin;
  engine::Weak<engine::GameObject> object_mask, object_fb, object_viewBtn, object_levelBg, object_canHide;
  engine::Weak<engine::Button> btn_chat;
  // The working offsets start as the online height and the with-segment position. They are per-row
  // state, unlike the constants above.
  float sexIconY = kSexIconYOnline;
  float sexIconX = kSexIconXWithSegment;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BindFriend();
  // Starts false and belongs to one row, because a row can be enabled and disabled many times
  // during its life.
  bool listening_ = false;
};

// The second base lets code that knows only RecentItemView refresh the add mark without depending
// on this row class.
class RecentListItem : public SocailItemListBase, public RecentItemView {
 public:
  // These offsets are the recent row's own: -420.0 and -510.0 lie 90 units apart, against 81.8 in
  // the friend row, so the two sets are not interchangeable.
  static constexpr float kSexIconXWithSegment = -420.0f;
  static constexpr float kSexIconXPlain = -510.0f;
  static constexpr const char* kClickSound = "Assets/GameData/Sounds/click";

  void SetItemData(const KorvelDomino::User::PlayerSimpleInfo* info) override;
  void AddFriend();
  void OnHeadButtonClick();
  // The request callback and the RecentItemView refresh both end in RefreshJoinMask, so the mask
  // has one place that decides its state.
  void OnAddRequestCallBack() { RefreshJoinMask(); }
  void RefreshAddMark() override { RefreshJoinMask(); }
  void RefreshJoinMask();

  engine::Weak<engine::GameObject> joinMask;
  float sexIconX = kSexIconXWithSegment;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BindRecent();
  bool registered_ = false;
};

class TemanWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Toggle> FriendDToggle, MsgDToggle, RecentDToggle, MailDToggle;
  engine::Weak<engine::Button> CloseButton, AddButtonPro, InviteButtonPro, RequestButtonPro;
  engine::Weak<engine::GameObject> FriendFormObj, FriendTipObj, RecentFormObj, RecentTipObj, MailMailComp;
  engine::Weak<engine::LoopListView2> FriendList, RecentList;
  engine::Weak<Trelm::UGUIPro::TextPro> TextFriendCountText;
  engine::Weak<MsgComp> MsgMsgComp;
  void GeneratorListener(TemanWindow* window);
};

class TemanWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr float kClickSoundDelay = 0.3f;
  static constexpr const char* kItemTemplate = "ItemPrefab";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;
  void PlayClickSound(bool play) override;

  void SwitchPage(SocialPageName page);
  // The toggle handlers receive the new state, so a handler also has to cope with false, when its
  // page is being left.
  void OnFriendToggle(bool on);
  void OnMessageToggle(bool on);
  void OnRecentToggle(bool on);
  void OnMailToggle(bool on);
  void OnAddClick();
  void OnInviteClick();
  void OnRequestClick();
  void ShowFriendList();
  void ShowRecentList();
  // The page arrives as std::any, which gives its value back only when cast to exactly the type
  // that was stored.
  void OnInitFriendView(const std::any& page);
  void OnSelectChatFriend(const KorvelDomino::User::PlayerSimpleInfo* info);

  // Starts at none, so no real page counts as current before the first switch.
  SocialPageName currentPage = SocialPageName::none;
  bool clickSoundReady = false;
  // The result can be null, since mData is weak and empty until it is assigned.
  TemanWindowDataComponent* dataComponent() const { return mData.Get(); }

  // The window shown now, or null.
  static TemanWindow* Shown();

 private:
  engine::LoopListViewItem2* GetFriendItem(engine::LoopListView2* list, int32_t index);
  engine::LoopListViewItem2* GetRecentItem(engine::LoopListView2* list, int32_t index);
  void ShowList(engine::LoopListView2* list, int32_t count, bool friends);
  void ResetHeads(engine::LoopListView2* list);

  engine::Weak<TemanWindowDataComponent> mData;
  engine::Weak<engine::ToggleGroup> group_;
  // Plain pointers that own nothing. Unlike the weak handles above, they do not turn null when
  // their target is destroyed.
  TemanDataMgr* data_ = nullptr;
  TemanLogicCtrl* logic_ = nullptr;
  // Has the signature of OnInitFriendView. It is a member because std::function objects cannot be
  // compared with one another, only held and passed on.
  std::function<void(const std::any&)> initFriendView_;
  engine::Delegate<void(const KorvelDomino::User::PlayerSimpleInfo*)> selectChat_;
  engine::Delegate<void()> spectate_;
};

// The window, its rows and their template readers, and the hand-over of the hall.
void RegisterTemanWindow();

}  // namespace Game::Hall
