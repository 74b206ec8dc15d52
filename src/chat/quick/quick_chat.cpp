/*
 * Turns table messages into chat lines and passes typed chat to the port of the world being
 * played, looked up anew on each call. The ports sit in one map keyed by world, while the send
 * limit is a single pair of statics shared across worlds.
 */
#include "chat/quick/quick_chat.h"

#include "core/util/time_helper.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/ludo.pb.h"

// The filtered text wins; the raw text is used only when the filtered one is empty.
GMMsg::GMMsg(const KorvelDomino::Domino::GameRoomPlayerChatToAllPub& pub, std::string name)
    : senderId(pub.idx()),
      senderName(std::move(name)),
      text(pub.desensitivemsg().empty() ? pub.msg() : pub.desensitivemsg()) {}

GMMsg::GMMsg(const KorvelDomino::Ludo::GameRoomPlayerChatToAllRequestAndResponse& msg, std::string name)
    : senderId(msg.idx()), senderName(std::move(name)), text(msg.filteredmsg().empty() ? msg.msg() : msg.filteredmsg()) {}

GMMsg::GMMsg(int32_t id, std::string text_, std::string name) : senderId(id), senderName(std::move(name)), text(std::move(text_)) {}

namespace Trelm::Chat {

namespace {
std::map<WorldEnum, std::shared_ptr<TableChatPort>>& Ports() {
  // Built on first use, so a port can be installed however early the call comes.
  static std::map<WorldEnum, std::shared_ptr<TableChatPort>> ports;
  return ports;
}
}  // namespace

void GMMsgCtrl::InstallPort(WorldEnum world, std::shared_ptr<TableChatPort> port) { Ports()[world] = std::move(port); }
void GMMsgCtrl::RemovePort(WorldEnum world) { Ports().erase(world); }

// The map keeps ownership: use the pointer at once and don't store it, as replacing or removing
// the port can destroy it.
TableChatPort* GMMsgCtrl::CurrentPort() {
  if (!WorldManager::IsGameWorld()) return nullptr;
  auto it = Ports().find(WorldManager::curWorldEnum);
  return it == Ports().end() ? nullptr : it->second.get();
}

void GMMsgCtrl::Reset() {
  Ports().clear();
  lastSendTime = 0;
  sendCount = 0;
}

std::vector<GMMsg>* GMMsgCtrl::GetRoomChats() {
  if (!WorldManager::IsLudoWorld() && !WorldManager::IsDominoWorld()) return nullptr;
  auto* port = CurrentPort();
  return port && port->roomChats ? port->roomChats() : nullptr;
}

// With sends 100 ms apart from a count of 0, five pass and bring the count to 5; the sixth is
// refused until 3000 ms after the fifth, then passes and starts a run at 1. A refusal leaves
// lastSendTime alone, so repeated tries don't lengthen the wait.
bool GMMsgCtrl::TryPassSendInterval() {
  const int64_t now = TimeHelper::GetUtcNowMs();
  if (sendCount > 4) {
    if (now - lastSendTime < 3000) return false;
    sendCount = 1;
  } else if (now - lastSendTime >= 500 && sendCount != 0) {
    sendCount = 0;
  } else {
    ++sendCount;
  }
  lastSendTime = now;
  return true;
}

void GMMsgCtrl::SendRoomChat(const std::string& text) {
  if (!WorldManager::IsLudoWorld() && !WorldManager::IsDominoWorld()) return;
  auto* port = CurrentPort();
  if (port && port->send) port->send(text, static_cast<int32_t>(ChatType::Txt), false);
}

}  // namespace Trelm::Chat
