#pragma once
// The base of a game's entry in the table's jackpot panel: the jackpot control drives every
// entry through these virtual operations with the server's purple-shell push. This is the
// least form the entries need until the jackpot panel itself arrives: the shell-task rows are
// not drawn yet, so `TaskShow` only remembers the push it was given.
#include <functional>

#include "engine/component.h"
#include "net/protocol/jackpot.pb.h"

namespace Game::Jackpot {

namespace pb = KorvelDomino::Jackpot;

class JackPotBaseItem : public engine::MonoBehaviour {
 public:
  virtual void InitSkin(const pb::PurpleShellTaskPub& pub) { (void)pub; }
  virtual void UpdateData(const pb::PurpleShellTaskPub& pub, std::function<void()> callback, bool immediate) {
    (void)immediate;
    TaskShow(pub);
    if (callback) callback();
  }
  virtual void ResetExplain() {}
  virtual void JackpotReward(int64_t amount, int64_t limit) {
    (void)amount;
    (void)limit;
  }

  // The shell tasks of the push.
  void TaskShow(const pb::PurpleShellTaskPub& pub) { shownTasks = pub.taskinfos_size(); }
  int shownTasks = 0;
};

}  // namespace Game::Jackpot
