/*
 * Drives the championship data from the frame loop: Init registers the instance, takes the
 * managers and requests the list, then Update ticks the data manager.
 */
#include "competition/championship/champ_updater.h"

#include "competition/championship/championship_data_mgr.h"
#include "competition/championship/championship_msg_mgr.h"
#include "core/log/debuger.h"
#include "core/world.h"

namespace Game::Hall {

namespace {
engine::Weak<ChampUpdater>& Current() {
  static engine::Weak<ChampUpdater> current;
  return current;
}
}  // namespace

bool ChampUpdater::Exists() { return Current().Get() != nullptr; }

void ChampUpdater::Bind() {
  data_ = World::GetExitsDataCtrl<ChampionshipDataMgr>();
  msg_ = World::GetExitsMsg<ChampionshipMsgMgr>();
  // An absent manager leaves an empty token, which counts as expired, so data() and msg() return
  // null for it.
  dataLife_ = data_ ? data_->LifeToken() : std::weak_ptr<const void>();
  msgLife_ = msg_ ? msg_->LifeToken() : std::weak_ptr<const void>();
}

void ChampUpdater::Init() {
  Current() = this;
  Bind();
  if (ChampionshipMsgMgr* m = msg()) m->ChampionshipList();
  Debuger::Log("ChampUpdater: created; the championship list is asked for");
}

void ChampUpdater::Update() {
  if (ChampionshipDataMgr* d = data()) d->Update();
}

}  // namespace Game::Hall
