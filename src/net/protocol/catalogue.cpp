/*
 * Gathers the descriptors of the 17 generated protobuf files into one fixed list, which a caller
 * can walk to reach each message by reflection. Each entry is found through a single type declared
 * in its file.
 */
#include "net/protocol/catalogue.h"

#include <array>

#include "net/protocol/activity.pb.h"
#include "net/protocol/championship_domino_game.pb.h"
#include "net/protocol/championship_game.pb.h"
#include "net/protocol/chat.pb.h"
#include "net/protocol/config.pb.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/friend.pb.h"
#include "net/protocol/friend_room.pb.h"
#include "net/protocol/game_model.pb.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/im_agent.pb.h"
#include "net/protocol/jackpot.pb.h"
#include "net/protocol/ludo.pb.h"
#include "net/protocol/qiuqiu.pb.h"
#include "net/protocol/task.pb.h"
#include "net/protocol/user.pb.h"

namespace protocol {

// The span views a function-local static, so it stays valid after the call and callers own
// nothing.
std::span<const google::protobuf::FileDescriptor* const> CatalogueFiles() {
  // One type per file: naming it keeps that file's generated code in the link.
  namespace K = KorvelDomino;
  // The size is written out, so it must change together with the list: an extra entry would not
  // compile, while a missing one would leave a null pointer at the end. The dictionary file is
  // reached through its enum's descriptor, the others through a message's.
  static const std::array<const google::protobuf::FileDescriptor*, 17> files = {
      K::Dictionary::Command_descriptor()->file(),
      K::User::SelfPlayerInfo::descriptor()->file(),
      K::Hall::LoginRequest::descriptor()->file(),
      K::Config::Goods::descriptor()->file(),
      K::Activity::TicketRewardPub::descriptor()->file(),
      K::Task::GameTaskInfo::descriptor()->file(),
      K::GameModel::GlobalSeasonConf::descriptor()->file(),
      K::Domino::RoomInfo::descriptor()->file(),
      K::ChampionshipDominoGame::ChampionshipSettlementPanelPub::descriptor()->file(),
      K::ChampionshipGame::JoinChampionshipGameReq::descriptor()->file(),
      K::Jackpot::PurpleShellTaskPub::descriptor()->file(),
      K::Chat::ChatMsg::descriptor()->file(),
      K::IMAgent::IMTokenReq::descriptor()->file(),
      K::Friend::FriendListRequest::descriptor()->file(),
      K::Ludo::PlayerShowInfo::descriptor()->file(),
      K::QiuQiu::RoomPlayerInfo::descriptor()->file(),
      K::FriendRoom::FriendRoomInfo::descriptor()->file(),
  };
  return files;
}

}  // namespace protocol
