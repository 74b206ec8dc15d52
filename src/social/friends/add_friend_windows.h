#pragma once
// The add-friend window (a pretty id typed in, a friend request sent) and the friend-request
// window (the requests waiting for the player, accept and refuse, the seen-request mark that
// drives the request red dot). Both open from the social window by class name. Main thread only.
#include <any>
#include <string>

#include "engine/object.h"
#include "social/friends/teman_window.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class LoopListView2;
class LoopListViewItem2;
}  // namespace engine

namespace Game::Hall {

class AddFriendWindow;
class FriendRequestWindow;

class AddFriendWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton, SendBtnButtonPro;
  engine::Weak<engine::InputField> InputInfoInput;
  engine::Weak<engine::GameObject> maskObj;
  void GeneratorListener(AddFriendWindow* window);
};

class AddFriendWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr size_t kMinLength = 6;
  static constexpr float kSendLockSeconds = 1.0f;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnInputChanged(const std::string& text);
  void OnSendClick();
  void OnAddFriendSent(const std::any&);
  AddFriendWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  engine::Weak<AddFriendWindowDataComponent> mData;
};

class FriendRequestListItem : public SocailItemListBase {
 public:
  static constexpr float kSexIconXWithSegment = -310.0f;
  static constexpr float kSexIconXPlain = -390.0f;
  static constexpr int32_t kAnswerClick = 10216;

  void SetItemData(const KorvelDomino::User::PlayerSimpleInfo* info) override;
  void Agree();
  void Reject();
  void OnHeadButtonClick();

  engine::Weak<engine::Button> agreeButton, rejectButton;
  float sexIconX = kSexIconXWithSegment;

 private:
  void BindRequest();
};

class FriendRequestWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::GameObject> BaseMaskImage, RequestTipObj;
  engine::Weak<engine::LoopListView2> RequestList;
  engine::Weak<engine::Button> CloseButton;
  void GeneratorListener(FriendRequestWindow* window);
};

class FriendRequestWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kItemTemplate = "ItemPrefab";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  // `arg` "1" (after an acceptance) redraws without rewriting the seen mark.
  void RefreshRequestList(const std::any& arg);
  FriendRequestWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  engine::LoopListViewItem2* GetRequestItem(engine::LoopListView2* list, int32_t index);
  engine::Weak<FriendRequestWindowDataComponent> mData;
  TemanDataMgr* data_ = nullptr;
};

void RegisterAddFriendWindows();

}  // namespace Game::Hall
