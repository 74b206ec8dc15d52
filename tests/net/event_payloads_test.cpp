// The typed event bus declares the protocol types it carries (core/event_payloads.h) so that the
// core does not depend on the generated classes. This translation unit sees both: a declaration
// that drifts from its generated class (another namespace, another enum base, a message renamed)
// stops the build here.
#include "core/event_payloads.h"

#include <gtest/gtest.h>

#include <type_traits>

#include <google/protobuf/message.h>

#include "core/event_manager.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/ludo.pb.h"
#include "net/protocol/user.pb.h"

namespace {

template <class T>
constexpr bool kIsGeneratedMessage = std::is_base_of_v<google::protobuf::Message, T> && sizeof(T) > 0;

static_assert(kIsGeneratedMessage<KorvelDomino::Ludo::PlayerInfo>);
static_assert(kIsGeneratedMessage<KorvelDomino::Ludo::PlayerShowInfo>);
static_assert(kIsGeneratedMessage<KorvelDomino::Domino::PlayerInfo>);
static_assert(kIsGeneratedMessage<KorvelDomino::User::PlayerSimpleInfo>);
static_assert(std::is_same_v<std::underlying_type_t<KorvelDomino::Ludo::ChessMapArea>, int>);
static_assert(std::is_same_v<std::underlying_type_t<KorvelDomino::Ludo::GameStatus>, int>);

// The bus's aliases are the generated types themselves.
static_assert(std::is_same_v<EventManager::LudoPlayerInfo, KorvelDomino::Ludo::PlayerInfo>);
static_assert(std::is_same_v<EventManager::DominoPlayerInfo, KorvelDomino::Domino::PlayerInfo>);
static_assert(std::is_same_v<EventManager::UserPlayerSimpleInfo, KorvelDomino::User::PlayerSimpleInfo>);

TEST(EventPayloads, GeneratedMessagesTravelOnTheBus) {
  auto& em = EventManager::Instance();
  KorvelDomino::User::PlayerSimpleInfo friendInfo;
  const KorvelDomino::User::PlayerSimpleInfo* heard = nullptr;
  EventManager::Event01<const EventManager::UserPlayerSimpleInfo*>::Handler h(
      [&](const EventManager::UserPlayerSimpleInfo* info) { heard = info; });
  em.OpenFriendChatEvent.AddListener(h);
  em.FriendInfoChanged.Invoke(&friendInfo);
  em.FriendInfoChanged.RemoveListener(h);
  EXPECT_EQ(heard, &friendInfo);
}

}  // namespace
