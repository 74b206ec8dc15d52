#pragma once
// The invite-new records: the players who bound this player's code, one row each (head, frame,
// name as player text, pretty id, level, the local date they bound it). Every show asks the
// server again and shows the list held from before until the answer comes. Main thread only.
#include <any>
#include <cstdint>
#include <string>

#include "engine/object.h"
#include "events/invite/draw_new_records.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class LoopListView2;
class LoopListViewItem2;
class Text;
}  // namespace engine
namespace Trelm_EmojiFramework {
class Trelm_EmojiTextPro;
}

namespace Game::Hall {

class EventDrawNewDataMgr;
class EventDrawNewMsgMgr;
class HeadCtrl;
class HeadFrameCtrl;

class DrawNewRecordItem : public Trelm::UIFramwork::BindingComponent {
 public:
  DrawNewRecordItem() = default;
  // A copy (a row copied by a list view) binds its own parts.
  DrawNewRecordItem(const DrawNewRecordItem& o) : Trelm::UIFramwork::BindingComponent(o) {}

  engine::Weak<HeadCtrl> Head;
  engine::Weak<HeadFrameCtrl> HeadFrame;
  engine::Weak<Trelm_EmojiFramework::Trelm_EmojiTextPro> Name;
  engine::Weak<engine::Text> ID, Level, Time;

  void SetItemData(const DrawNewRecord& record);
  // The local date "dd/MM/yyyy" of a time in ms written as decimal text; empty (one log line)
  // when the text is not a number.
  static std::string BindDate(const std::string& assistTime);

 private:
  void Bind();
  bool bound_ = false;
};

class DrawNewRecordWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::GameObject> NoMsgObj, TitleObj;
  engine::Weak<engine::LoopListView2> RecordLoopListView2;
  void Bind();
};

class DrawNewRecordWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kItemTemplate = "Item";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void RefreshRecordList();
  void OnDrawNewRecord(const std::any&) { RefreshRecordList(); }

  DrawNewRecordWindowDataComponent* dataComponent() const { return data_.Get(); }

 private:
  engine::LoopListViewItem2* GetItem(engine::LoopListView2* list, std::int32_t index);

  engine::Weak<DrawNewRecordWindowDataComponent> data_;
  EventDrawNewDataMgr* dataMgr_ = nullptr;
  EventDrawNewMsgMgr* msgMgr_ = nullptr;
  bool listening_ = false;
};

void RegisterDrawNewRecordWindow();

}  // namespace Game::Hall
