/*
 * Builds one chat line from a room broadcast and a separately given name.
 */
#include "chat/gm_msg.h"

#include "net/protocol/domino.pb.h"

GMMsg::GMMsg(const KorvelDomino::Domino::GameRoomPlayerChatToAllPub& pub, std::string n)
    : idx(pub.idx()), name(std::move(n)), text(pub.desensitivemsg().empty() ? pub.msg() : pub.desensitivemsg()) {}
