#pragma once
// The base of items of the recycled lists that want a place for their index and for the
// moments of their life in the list. The index is -1 until the item's owner gives it one; the
// hooks do nothing unless a derived item fills them in.
#include <cstdint>

#include "engine/component.h"

class LoopBaseItem : public engine::MonoBehaviour {
 public:
  int32_t ItemIndex() const { return itemIndex_; }

  // Once, when the item is first set up.
  virtual void Init() {}
  // The item is given the data of its index.
  virtual void OnItemRefresh() {}
  // The item comes into view, and leaves it.
  virtual void OnItemShow() {}
  virtual void OnItemHide() {}
  // The item goes back to its pool.
  virtual void OnItemRecycle() {}

 protected:
  void SetItemIndex(int32_t index) { itemIndex_ = index; }

 private:
  int32_t itemIndex_ = -1;
};
