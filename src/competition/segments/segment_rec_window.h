#pragma once
// The record window of the segment window: the player's finished seasons (tier emblem, place,
// dates, legend stars), the held history at once and the answer when it arrives; an empty notice
// without seasons. Each shown row releases its emblem when the window hides. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <map>

#include "competition/segments/segment_data.h"
#include "ui/framework/binding_component.h"
#include "ui/framework/window_base.h"

namespace engine {
class Button;
class GameObject;
class LoopListView2;
class LoopListViewItem2;
}  // namespace engine

namespace Game::Hall {

class SegmentDataMgr;
class SegmentMsgMgr;
class SegmentRecWindow;

class SegmentRecItem : public Trelm::UIFramwork::BindingComponent {
 public:
  static constexpr float kIconSize = 100;
  void SetItemData(SegmentRecWindow* window, const SegmentHistroy& season);
  void Relase();

 private:
  SegmentRecWindow* mWindow = nullptr;
};

class SegmentRecWindowDataComponent : public Trelm::UIFramwork::BindingComponent {
 public:
  engine::Weak<engine::LoopListView2> RecordLoopListView2;
  engine::Weak<engine::Button> CloseButton;
  engine::Weak<engine::GameObject> NoMsgObj;
};

class SegmentRecWindow : public Trelm::UIFramwork::WindowBase {
 public:
  static constexpr const char* kItemTemplate = "Item";

  void OnAwake() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;
  void Fill(const std::any& arg = {});

  // What hiding runs: every shown row's release, each row once.
  void AddRelease(SegmentRecItem* item);
  void RemoveRelease(SegmentRecItem* item);
  size_t releaseCount() const { return mRelease.size(); }
  SegmentRecWindowDataComponent* dataComponent() const { return mData.Get(); }

 private:
  engine::LoopListViewItem2* OnGetItemByIndex(engine::LoopListView2* list, int32_t index);
  void StopListening();

  engine::Weak<SegmentRecWindowDataComponent> mData;
  SegmentDataMgr* dataMgr = nullptr;
  SegmentMsgMgr* msgMgr = nullptr;
  std::map<SegmentRecItem*, engine::Weak<SegmentRecItem>> mRelease;
  bool mListening = false;
};

void RegisterSegmentRecWindow();

}  // namespace Game::Hall
