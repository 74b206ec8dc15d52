/*
 * Builds chat lines from room broadcasts, hands out the domino table's list of them, and limits
 * bursts of sends with one static list of send times.
 */
#include "games/chat/gm_msg.h"

#include "core/world_manager.h"
#include "engine/time.h"
#include "games/domino/domino_manager.h"
#include "net/protocol/domino.pb.h"

GMMsg::GMMsg(const KorvelDomino::Domino::GameRoomPlayerChatToAllPub& pub, std::string n)
    : idx(pub.idx()), name(std::move(n)), text(pub.desensitivemsg().empty() ? pub.msg() : pub.desensitivemsg()) {}

std::vector<std::shared_ptr<GMMsg>>* GMMsgCtrl::GetRoomChats() {
  if (WorldManager::IsDominoWorld() && Game::Domino::DominoManager::Inst)
    return &Game::Domino::DominoManager::Inst->m_userChats;
  return nullptr;
}

bool GMMsgCtrl::TryPassSendInterval() {
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  // Checked before the gap rule: five quick sends ending at 0.4 s block a sixth at 1.0 s, although
  // 0.6 s has passed, until 3.4 s.
  if (static_cast<int>(sends_.size()) > kBurstLimit) {
    // Refused while the last allowed send of the burst is under the block time.
    if (now - sends_.back() < kBlockSeconds) return false;
    sends_.clear();
  }
  if (!sends_.empty() && now - sends_.back() >= kBurstGapSeconds) sends_.clear();
  sends_.push_back(now);
  return true;
}

void GMMsgCtrl::Reset() { sends_.clear(); }
