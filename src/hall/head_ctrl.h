#pragma once
// The head and head-frame controls of a player picture, as far as the hall needs them: each
// remembers what it was last asked to show; the profile feature draws the pictures.
#include <cstdint>
#include <string>

#include "engine/component.h"

namespace Game::Hall {

class HeadCtrl : public engine::MonoBehaviour {
 public:
  void LoadHead(const std::string& url, int32_t dynamicId) {
    faceUrl = url;
    faceDynamicId = dynamicId;
    ++loads;
  }
  void ClearHeadData() {
    faceUrl.clear();
    faceDynamicId = 0;
    ++clears;
  }
  std::string faceUrl;
  int32_t faceDynamicId = 0;
  int32_t loads = 0;
  int32_t clears = 0;
};

class HeadFrameCtrl : public engine::MonoBehaviour {
 public:
  void PlaySpine(int32_t id) {
    frameId = id;
    ++plays;
  }
  int32_t frameId = 0;
  int32_t plays = 0;
};

}  // namespace Game::Hall
