#pragma once
// What the table games hear of the shop: a purchase has completed. Main thread.
#include "engine/delegate.h"

class PurchaseManager {
 public:
  static engine::Event<>& OnPurchaseCompleted() {
    static engine::Event<> event;
    return event;
  }
};
