/*
 * Checks the command tables against the protobuf enums and messages they describe. Vocabularies()
 * pairs each CommandSet with an enum descriptor, and the first two tests walk that list, so a set
 * left out of it is not compared with any schema there. Rows are matched to the schema by number,
 * then by name once SystemName has cut the prefix. The last two tests hold fixed examples of frame
 * types and printed names.
 */
#include "net/protocol/commands.h"

#include <google/protobuf/descriptor.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "net/protocol/catalogue.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/domino.pb.h"
#include "net/protocol/ludo.pb.h"
#include "net/protocol/qiuqiu.pb.h"

namespace {

using google::protobuf::DescriptorPool;
using google::protobuf::EnumDescriptor;
using protocol::CommandSet;

struct Vocabulary {
  CommandSet set;
  const EnumDescriptor* descriptor;
};

std::vector<Vocabulary> Vocabularies() {
  return {{CommandSet::Hall, KorvelDomino::Dictionary::Command_descriptor()},
          {CommandSet::Domino, KorvelDomino::Domino::DominoCommand_descriptor()},
          {CommandSet::Ludo, KorvelDomino::Ludo::LudoCommand_descriptor()},
          {CommandSet::QiuQiu, KorvelDomino::QiuQiu::QQMsgId_descriptor()}};
}

// The generated name, less the enum-name prefix that the schema adds where a value's name is
// taken by a message or enum of the same package.
std::string SystemName(const EnumDescriptor* e, const std::string& generated) {
  // The search is held to position 0, so it is a starts-with test: DominoCommand_RoomDetailPub
  // gives RoomDetailPub, and a name without the prefix comes back unchanged.
  const std::string prefix = e->name() + "_";
  return generated.rfind(prefix, 0) == 0 ? generated.substr(prefix.size()) : generated;
}

TEST(CommandTables, AgreeWithTheSchemaValueForValueAndNameForName) {
  for (const auto& v : Vocabularies()) {
    SCOPED_TRACE(v.descriptor->full_name());
    auto table = protocol::Commands(v.set);
    // The loop below looks only from the table into the schema. Equal sizes plus strictly rising
    // values, which rule out duplicates, prove that no schema value is absent from the table.
    ASSERT_EQ(table.size(), static_cast<size_t>(v.descriptor->value_count()));
    for (size_t i = 0; i < table.size(); ++i) {
      if (i > 0) {
        EXPECT_LT(table[i - 1].value, table[i].value) << "tables are kept in value order";
      }
      const auto* value = v.descriptor->FindValueByNumber(table[i].value);
      ASSERT_NE(value, nullptr) << table[i].value;
      EXPECT_EQ(SystemName(v.descriptor, value->name()), table[i].name);
    }
  }
}

TEST(CommandTables, EveryNamedMessageExistsInTheCatalogue) {
  protocol::CatalogueFiles();  // links every generated file
  const auto* pool = DescriptorPool::generated_pool();
  for (const auto& v : Vocabularies()) {
    for (const auto& c : protocol::Commands(v.set)) {
      // The pool is searched by full name, so a row has to hold the package as well as the message
      // name. An empty text means no message and is skipped.
      for (std::string_view m : {c.sends, c.receives}) {
        if (!m.empty()) {
          EXPECT_NE(pool->FindMessageTypeByName(std::string(m)), nullptr) << c.name << ": " << m;
        }
      }
      // The rule runs one way: a row with a message needs a frame type, while a row without
      // messages is left free here.
      if (!c.sends.empty() || !c.receives.empty()) {
        EXPECT_TRUE(c.frameType.has_value()) << c.name;
      }
    }
  }
}

TEST(CommandTables, FrameTypesOfTheHallVocabulary) {
  namespace D = KorvelDomino::Dictionary;
  // An empty optional does not equal any frame type, so MailList passes only if the lookup returns
  // no type at all.
  struct Case { D::Command command; std::optional<SocketMsgType> type; };
  const Case cases[] = {
      {D::Login, SocketMsgType::login},       {D::MatchGame, SocketMsgType::hallMsg},
      {D::WorldChat, SocketMsgType::ChatMsg}, {D::WorldChatJoin, SocketMsgType::ChatJoin},
      {D::WorldChatPub, SocketMsgType::hallMsg}, {D::GameEnterRoom, SocketMsgType::gameMsg},
      {D::ReselectGameTask, SocketMsgType::dominoMsg}, {D::ChampionshipGameFinishPub, SocketMsgType::gameMsg},
      {D::ContinueMatchChampionshipGamePub, SocketMsgType::gameMsg}, {D::MailList, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(protocol::FrameTypeOf(c.command), c.type) << protocol::CommandName(c.command);
}

TEST(CommandTables, NamesDropTheSchemaPrefixAndUnknownValuesReadAsNumbers) {
  EXPECT_EQ(protocol::CommandName(KorvelDomino::Domino::DominoCommand_RoomDetailPub), "RoomDetailPub");
  EXPECT_EQ(protocol::CommandName(KorvelDomino::QiuQiu::QQMsgId_JoinRoomSelfNotify), "JoinRoomSelfNotify");
  EXPECT_EQ(protocol::CommandName(KorvelDomino::Dictionary::FriendRoomEnter), "FriendRoomEnter");
  EXPECT_EQ(protocol::CommandName(CommandSet::Hall, 9999), "9999");
  EXPECT_EQ(protocol::CommandName(CommandSet::Domino, 27), "27");  // unassigned between 26 and 28
  EXPECT_EQ(SocketMsgTypeName(61), "ChatJoin");
  EXPECT_EQ(SocketMsgTypeName(99), "99");
}

}  // namespace
