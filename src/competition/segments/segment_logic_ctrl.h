#pragma once
// The segment answers: a ranking page (paging state, the season clock, the "opened this
// season" mark) and the season history. An answer that is no JSON object, carries another code
// (its toast shows) or a "data" of the wrong kind changes nothing and raises no event. Main
// thread only.
#include <string>

#include "core/world.h"

namespace Game::Hall {

class SegmentDataMgr;

class SegmentLogicCtrl : public ILogicBehaviour {
 public:
  void OnCreate() override;
  void OnDestroy() override {}

  void HandleSegmentList(const std::string& text);
  void HandleSegmentHistory(const std::string& text);

 private:
  SegmentDataMgr* mData = nullptr;
};

// Joins the segment managers to the hall world; installs the tip's finder, the hall badge's
// hooks and the segment windows. Safe to call again.
void LinkSegments();
void InstallSegments();

}  // namespace Game::Hall
