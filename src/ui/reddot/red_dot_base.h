#pragma once
// A red-dot source: answers, from the current data of a feature's managers and the saved
// preferences, whether a badge of its kind shows and with which count. Sources read afresh at
// every evaluation; nothing is cached.
#include <cstdint>

#include "ui/reddot/red_dot_types.h"

class RedDotItem;

class RedDotBase {
 public:
  virtual ~RedDotBase() = default;
  virtual bool IsShowRedDot(const RedDotArgs& args) {
    (void)args;
    return false;
  }
  virtual int32_t GetRedDotCount(const RedDotArgs& args) {
    (void)args;
    return 0;
  }

 protected:
  // The badge item the args start with; null when the first value is missing or no item.
  static RedDotItem* ItemOf(const RedDotArgs& args);
};
