#pragma once
// The goods list of the hall server: the request (an empty body on the hall command
// GoodsList) and its answers, whose handler exists while this manager does. A message
// manager of the hall world. Main thread only.
#include <cstdint>
#include <vector>

#include "core/world.h"

namespace Game::Hall {

class ShopMsgMgr : public IMsgBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  void SendGetGoodsList();
  // An answer that does not decode is logged and leaves the catalogue as it was.
  void OnGetGoodsListResponse(const std::vector<uint8_t>& body);
};

}  // namespace Game::Hall
