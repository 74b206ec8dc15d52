#pragma once
// The per-frame ticker of the championships: created under the "_Mgr" holder (kept across scene
// loads) by the first successful hall login, it asks for the championship list once and then runs
// the data manager's Update every frame. It holds the hall world's managers by their life
// tokens: once they are gone its ticks do nothing. Main thread only.
#include <memory>

#include "core/mono_singleton.h"

namespace Game::Hall {

class ChampionshipDataMgr;
class ChampionshipMsgMgr;

class ChampUpdater : public SF::Core::MonoSingleton<ChampUpdater> {
 public:
  // Whether the updater exists (without creating it).
  static bool Exists();
  // Takes the current world's managers again (a new hall world after a sign-out).
  void Bind();

  void Init() override;
  void Update() override;

  ChampionshipDataMgr* data() const { return dataLife_.expired() ? nullptr : data_; }
  ChampionshipMsgMgr* msg() const { return msgLife_.expired() ? nullptr : msg_; }

 private:
  ChampionshipDataMgr* data_ = nullptr;
  ChampionshipMsgMgr* msg_ = nullptr;
  std::weak_ptr<const void> dataLife_, msgLife_;
};

}  // namespace Game::Hall
