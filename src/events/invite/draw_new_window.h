#pragma once
// The invite-new page of the activity root: two sides behind two tabs. The invite side shows
// the player's own code (copied or shared), how many new players bound it, and the steps it
// earns; the accept side takes an inviter's code once, then shows its own steps. Each step is
// a DrawNewItem with DrawNewReward icons and a claim button; all data comes from
// EventDrawNewDataMgr and every request goes through EventDrawNewMsgMgr. Main thread only.
#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/delegate.h"
#include "engine/object.h"
#include "events/invite/draw_new_records.h"
#include "events/pass/pass_item_base.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class LoopListView2;
class LoopListViewItem2;
class Text;
}  // namespace engine

namespace Game::Hall {

class EventDrawNewDataMgr;
class EventDrawNewLogicCtrl;
class EventDrawNewMsgMgr;
class EventDrawNewWindow;
class HallMsgMgr;

// One reward of a step (or the accept side's reward before binding): the season pass's icon in
// a box of the caller's size, with its amount under it.
class DrawNewReward : public PassItemBase {
 public:
  DrawNewReward() = default;
  DrawNewReward(const DrawNewReward& o) : PassItemBase(o) {}

  engine::Weak<engine::Text> Num;
  EventDrawNewWindow* ownerWindow = nullptr;
  float showWidth = 0;
  float showHeight = 0;
  float showHeadOffset = 0;

  // Hooks the icon's release on the window's close action once, then shows the reward.
  void SetItemData(EventDrawNewWindow* window, const DrawNewItemInfo& reward, float width, float height,
                   float headOffset);
  void ItemShow() override;
  void Release() override;
  // The amount under the icon: the short money form, or "<days> <PassNDays>" for a reward
  // with a validity in minutes.
  static std::string NumText(const DrawNewItemInfo& reward);

 protected:
  void Bind() override;
};

// One step: its text with the progress, its rewards, and its claim button by status.
class DrawNewItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr std::size_t kRewardSlots = 3;
  static constexpr float kRewardBox = 70, kRewardHeadOffset = 20;

  DrawNewItem() = default;
  // A copy (a row copied by a list view) binds its own parts.
  DrawNewItem(const DrawNewItem& o) : Trelm::UIFramwork::BindingComponent(o) {}

  engine::Weak<engine::Text> cnt;
  std::array<engine::Weak<DrawNewReward>, kRewardSlots> rewards;
  engine::Weak<engine::Button> GetBtn;
  engine::Weak<engine::Button> GreyBtn;
  engine::Weak<engine::GameObject> Cover;

  // kind: 1 an invite-side step, 2 an accept-side step (the side its claim names).
  void SetItemData(EventDrawNewWindow* window, const TaskList& step, std::int32_t kind);
  // "{0}({1}/{2})" with the step's text in `languageId`, the progress capped at the target and
  // the target; none when the step has no text in that language.
  static std::optional<std::string> StepText(const TaskList& step, std::int32_t languageId);

 private:
  void Bind();
  bool bound_ = false;
};

class EventDrawNewWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> ExplainButton, InviteButton, AcceptButton, ConfirmButton, CopyButton, ShareButton,
      RecordButton;
  engine::Weak<engine::GameObject> CircleInviteObj, ChoiceInviteObj, InviteRedObj, CircleAcceptObj, ChoiceAcceptObj,
      AcceptRedObj, AcceptObj, InputObj, AcceptedObj, InviteObj;
  engine::Weak<DrawNewReward> DrawNewReward_;
  engine::Weak<engine::InputField> CodeInput;
  engine::Weak<engine::Text> BindedTextPro, NumTextPro, TargetTextPro;
  engine::Weak<engine::LoopListView2> AcceptedLoopListView2, InvitesLoopListView2;
  void Bind();
};

class EventDrawNewWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kLastViewKey = "DrawNewLastView";
  static constexpr const char* kRowTemplate = "Item";
  static constexpr const char* kCodeButtonPath = "Invite/MyCode/NumBg";
  static constexpr std::int32_t kPerRow = 2;
  static constexpr std::int32_t kReportInvite = 10209, kReportAccept = 10210, kReportCopy = 10211,
                                kReportShare = 10212;
  static constexpr float kAcceptRewardBox = 200, kAcceptRewardHeadOffset = 45;
  static constexpr std::int32_t kDrawNewRule = 40005;

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;

  void BindEventsAndOpenView();
  void OpenStartView();
  void SetView(bool accept);
  void ShowInviteView();
  // Takes the code by value: it is often the link code, which this clears.
  void ShowAcceptView(std::string code);
  void RefreshInviteView();
  void RefreshAcceptView();
  void InitInviteList(std::int32_t count);
  void InitAcceptedList(std::int32_t count);
  void OnUpdateDrawNewInfo(const std::any&);
  void OnDrawNewBindReward(const std::any& rewards);
  void OnDrawNewGetRewards(const std::any& answer);
  void OnConfirmButtonClick();
  void OnCopyButtonClick();
  void OnShareButtonClick();
  void OnRecordButtonClick();
  void OnExplainButtonClick();

  // The side the start view picks from the two red dots and the saved last side.
  static bool StartsOnAcceptSide(bool inviteRed, bool acceptRed, std::int32_t lastView);
  // The row a list starts at for the last claimable step `index`.
  static std::int32_t StartRow(std::int32_t index);

  // Invoked when the window hides: the reward icons hang their release on it.
  engine::Event<> closeAction;
  bool isAcceptView = false;
  std::int32_t inviteRows = 0;
  std::int32_t acceptRows = 0;
  std::vector<TaskList> curTaskList;
  const std::array<const char*, 3> copyTextKeys = {"CopyInviteCode_1", "CopyInviteCode_2", "CopyInviteCode_3"};
  engine::Weak<engine::Button> codeButton;

  EventDrawNewWindowDataComponent* dataComponent() const { return data_.Get(); }

 private:
  void InitList(engine::LoopListView2* list, std::int32_t count, bool accept);
  engine::LoopListViewItem2* GetRow(engine::LoopListView2* list, std::int32_t row, std::int32_t kind);
  void RefreshTexts();
  void Report(std::int32_t id);

  engine::Weak<EventDrawNewWindowDataComponent> data_;
  EventDrawNewMsgMgr* msgMgr_ = nullptr;
  EventDrawNewDataMgr* dataMgr_ = nullptr;
  EventDrawNewLogicCtrl* logic_ = nullptr;
  HallMsgMgr* hallMsg_ = nullptr;
  bool listening_ = false;
};

// Registers the window by its class name and the template readers of its parts.
void RegisterDrawNewWindow();

}  // namespace Game::Hall
