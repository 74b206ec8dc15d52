#pragma once
// The four command vocabularies (hall, Domino, Ludo, QiuQiu) with, for every value, the frame
// message type it travels as and the message classes its bodies hold. Light on purpose: the
// generated enums are only declared here, so callers need not pull in protobuf headers.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "net/protocol/socket_msg_type.h"

namespace KorvelDomino::Dictionary { enum Command : int; }
namespace KorvelDomino::Domino { enum DominoCommand : int; }
namespace KorvelDomino::Ludo { enum LudoCommand : int; }
namespace KorvelDomino::QiuQiu { enum QQMsgId : int; }

namespace protocol {

enum class CommandSet { Hall, Domino, Ludo, QiuQiu };

struct CommandInfo {
  std::int32_t value;
  // The name as the system spells it (the generated enum may carry a prefix where the name
  // clashes with a message of the same package).
  std::string_view name;
  // The type of the frames the client sends with this command or, for a command it only
  // receives, the type whose listener table takes it; empty for commands nobody uses.
  std::optional<SocketMsgType> frameType;
  // Full names of the message the client sends and of the message a received body holds;
  // empty when the client sends none, or reads none.
  std::string_view sends;
  std::string_view receives;
};

// In value order.
std::span<const CommandInfo> Commands(CommandSet set);
const CommandInfo* FindCommand(CommandSet set, std::int32_t value);

// The system's name of a command, or its number in decimal when the set has no such value.
std::string CommandName(CommandSet set, std::int32_t value);
std::string CommandName(KorvelDomino::Dictionary::Command command);
std::string CommandName(KorvelDomino::Domino::DominoCommand command);
std::string CommandName(KorvelDomino::Ludo::LudoCommand command);
std::string CommandName(KorvelDomino::QiuQiu::QQMsgId id);

// Frame type of a hall command (see CommandInfo::frameType). The game vocabularies each
// travel in one type: dominoMsg, ludoMsg and qiuqiuMsg.
std::optional<SocketMsgType> FrameTypeOf(KorvelDomino::Dictionary::Command command);

}  // namespace protocol
