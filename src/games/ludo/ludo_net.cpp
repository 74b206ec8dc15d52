#include "games/ludo/ludo_net.h"

#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "net/network_manager.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/ludo.pb.h"
#include "net/protocol/socket_msg_type.h"

namespace Game::Ludo {

namespace L = KorvelDomino::Ludo;

LudoNet* LudoNet::Inst() {
  if (LudoNet* live = instance_.Get()) return live;
  engine::GameObject* go = engine::GameObject::Create("LudoNet");
  engine::Object::DontDestroyOnLoad(go);
  LudoNet* net = go->AddComponent<LudoNet>();
  instance_ = net;
  return net;
}

LudoNet* LudoNet::Existing() { return instance_.Get(); }

void LudoNet::DestroyInstance() {
  if (LudoNet* live = instance_.Get()) engine::Object::Destroy(live->gameObject());
  instance_.Reset();
}

void LudoNet::Awake() {}
void LudoNet::OnDestroy() { ResetMsgList(); }

bool LudoNet::SendMsg(int32_t command, const std::vector<uint8_t>& body) {
  NetWorkManager* net = NetWorkManager::Existing();
  if (!net) {
    Debuger::Log("LudoNet: no game connection, cmd:{0} not sent", command);
    return false;
  }
  return net->SendMsg(SocketMsgType::ludoMsg, command, body);
}

void LudoNet::SendLogin(int64_t) {}
void LudoNet::SendQuitRoom() {}
L::GameOperateRequest LudoNet::GetBasicOperateStruct() const { return {}; }
void LudoNet::SendGameOperate(const L::GameOperateRequest&) {}
void LudoNet::SendThrow(bool, std::function<void()> onDone) { m_refreshSucc = std::move(onDone); }
void LudoNet::SendChooseChess(int32_t, const L::ChessMoveItem&, int32_t, bool) {}
void LudoNet::SendCancelSystemTrust() {}
void LudoNet::SendChatOff(bool) {}
void LudoNet::SendGameRoomPlayerChatAll(const std::string&, int32_t, bool) {}
void LudoNet::SendFlushGameInfo() {}
void LudoNet::SendGetAgoraToken() {}
void LudoNet::SendFlushCurrency() {}
void LudoNet::SendAgoraOperate(int64_t, int32_t) {}

void LudoNet::MsgHandleConter(int32_t, const std::vector<uint8_t>&) {}
void LudoNet::HandleMsg(int32_t, const std::vector<uint8_t>&) {}
void LudoNet::EnqueueGameMsg(GameMsg) {}
void LudoNet::HandleGameMsg() {}
void LudoNet::NextMsg() {
  ++m_msgDoneCount;
  HandleGameMsg();
}
void LudoNet::CurHandleMsg() { ++m_msgDoneCount; }
void LudoNet::ResetMsgList() {
  m_isRevert = true;
  m_msgStartCount = 0;
  m_msgDoneCount = 0;
  m_gameMsgs.clear();
}
void LudoNet::SetLoginPlayer(const L::PlayerInfo&, const std::string&, int32_t) {}
void LudoNet::ShowGameEnd1() {}
void LudoNet::ShowGameEnd2() {}
void LudoNet::LeaveLudoRoom() {}
void LudoNet::OnReconnectLogin(const KorvelDomino::Hall::MatchInfo*) {}
void LudoNet::OnNetworkLost() {}
void LudoNet::HandleGameResult(const L::GameResultResponse&) {}
int32_t LudoNet::HallDisconnectReason(int32_t r) { return r; }
std::string LudoNet::ResultFilePath() { return {}; }

}  // namespace Game::Ludo
