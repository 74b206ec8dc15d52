// Every message of the catalogue, filled in every field by reflection, survives Utils::Serialize
// and Utils::Deserialize; an empty one encodes to nothing; a field the schema does not list is
// kept and written back.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "core/util/utils.h"
#include "net/protocol/activity.pb.h"
#include "net/protocol/catalogue.h"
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

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

using core::Bytes;

// Fills messages through protobuf reflection and sends them through Utils::Serialize and
// Utils::Deserialize, so the checks need not name any field. Fill walks the fields of a message
// and SetOne writes one value, the two calling each other for sub-messages down to a fixed depth.
// The template checks run on the concrete classes: a test defines X, includes the type list, which
// expands X once per type, and undefines it again. The descriptors gathered here from the
// catalogue's files are the measure for that list, so a top-level message left out of it fails a
// test.
std::vector<const Descriptor*> AllMessages() {
  std::vector<const Descriptor*> out;
  for (const auto* file : protocol::CatalogueFiles())
    for (int i = 0; i < file->message_type_count(); ++i) out.push_back(file->message_type(i));
  return out;
}

// Values that do not fit smaller types and are never a default, so a field that is dropped,
// narrowed or moved shows up.
void Fill(Message* m, int depth, int seed);

// Reflection treats the wrong accessor as a fatal error, so each kind picks Add for a repeated
// field and Set for a single one. The seed is at least 1 when called from Fill, which keeps
// numbers away from the default 0.
void SetOne(Message* m, const FieldDescriptor* f, int depth, int seed) {
  const Reflection* r = m->GetReflection();
  const bool rep = f->is_repeated();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      rep ? r->AddInt32(m, f, -seed) : r->SetInt32(m, f, -seed);
      break;
    case FieldDescriptor::CPPTYPE_INT64:
      // Five billion is above 2^32 (4294967296), so a value cut to 32 bits would not compare
      // equal.
      rep ? r->AddInt64(m, f, 5000000000LL + seed) : r->SetInt64(m, f, 5000000000LL + seed);
      break;
    case FieldDescriptor::CPPTYPE_BOOL:
      rep ? r->AddBool(m, f, true) : r->SetBool(m, f, true);
      break;
    case FieldDescriptor::CPPTYPE_FLOAT:
      // A quarter plus a small whole number is exact in binary, so the comparison needs no
      // tolerance.
      rep ? r->AddFloat(m, f, 0.25f + seed) : r->SetFloat(m, f, 0.25f + seed);
      break;
    case FieldDescriptor::CPPTYPE_STRING: {
      // Bytes fields get a zero byte and 0xff, which is not valid UTF-8; text fields must be valid
      // UTF-8 and get a two-byte letter instead.
      std::string v = f->type() == FieldDescriptor::TYPE_BYTES ? std::string("\0\xff", 2) + std::to_string(seed)
                                                                : "t\xc3\xa9xt " + std::to_string(seed);
      rep ? r->AddString(m, f, v) : r->SetString(m, f, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_ENUM: {
      const auto* e = f->enum_type();
      // Skips index 0, the default. With three values, seed 4 gives 1 + 4 % 2 = 1 and seed 5 gives
      // 2. An enum with a single value can only use index 0.
      const auto* v = e->value(e->value_count() > 1 ? 1 + seed % (e->value_count() - 1) : 0);
      rep ? r->AddEnum(m, f, v) : r->SetEnum(m, f, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: {
      // Creating the sub-message already marks it present, even if nothing is filled in below.
      Message* sub = rep ? r->AddMessage(m, f) : r->MutableMessage(m, f);
      if (f->is_map()) {
        // Reflection shows a map entry as a message with a key and a value. Both are written as
        // strings, so a map with another key or value type would need its own case here.
        sub->GetReflection()->SetString(sub, sub->GetDescriptor()->map_key(), "key" + std::to_string(seed));
        sub->GetReflection()->SetString(sub, sub->GetDescriptor()->map_value(), "value" + std::to_string(seed));
      } else if (depth < 3) {
        // Fill runs at depths 0 to 3; a sub-message below that stays present but empty. Without
        // the limit, a message that contains its own type would recurse for ever.
        Fill(sub, depth + 1, seed + 1);
      }
      break;
    }
    default:
      // Reached by unsigned and double fields, so a new field of such a type fails here and does
      // not go untested.
      ADD_FAILURE() << "type outside the catalogue's conventions: " << f->full_name();
  }
}

void Fill(Message* m, int depth, int seed) {
  const Descriptor* d = m->GetDescriptor();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    // Two elements per list; one entry per map, whose order on the wire is unspecified.
    const int count = f->is_map() ? 1 : f->is_repeated() ? 2 : 1;
    // Neighbouring fields and the elements of one list get different seeds: from seed 0, the field
    // at index 2 gets 3 and then 10, so swapped values show.
    for (int n = 0; n < count; ++n) SetOne(m, f, depth, seed + i + n * 7 + 1);
  }
}

TEST(CatalogueRoundTrip, CatalogueFilesAreEveryProtoFileOfTheSourceTree) {
  std::set<std::string> listed, onDisk;
  for (const auto* f : protocol::CatalogueFiles()) listed.insert(f->name());
  // Descriptor names start at the source root, so the same prefix is put before the bare file
  // names. Comparing sets catches both an unlisted file and a listed one that is gone.
  for (const auto& e : std::filesystem::directory_iterator(KORVEL_SOURCE_DIR "/src/net/protocol"))
    if (e.path().extension() == ".proto") onDisk.insert("net/protocol/" + e.path().filename().string());
  EXPECT_EQ(listed, onDisk);
}

// Through the concrete class, as a listener decodes its command's body.
template <class T>
void RoundTrip() {
  SCOPED_TRACE(T::descriptor()->full_name());
  T m;
  Fill(&m, 0, 0);
  const Bytes bytes = Utils::Serialize(m);
  // A message without fields rightly encodes to nothing.
  if (T::descriptor()->field_count() > 0) {
    EXPECT_FALSE(bytes.empty());
  }
  const T back = Utils::Deserialize<T>(bytes);
  std::string diff;
  google::protobuf::util::MessageDifferencer differ;
  // Has to be set before Compare, which writes the differences into the string as it finds them.
  differ.ReportDifferencesToString(&diff);
  EXPECT_TRUE(differ.Compare(m, back)) << diff;
  // Comparing bytes is sound because Fill puts one entry in each map; with several, the order
  // could differ between two encodings.
  EXPECT_EQ(Utils::Serialize(back), bytes) << "re-encoding is stable";
}

// A fresh message encodes to nothing, and nothing decodes to the fresh state: empty lists and
// texts, absent sub-messages.
template <class T>
void FreshAndEmpty() {
  SCOPED_TRACE(T::descriptor()->full_name());
  EXPECT_TRUE(Utils::Serialize(T()).empty());
  const T back = Utils::Deserialize<T>(Bytes());
  const Descriptor* d = T::descriptor();
  const Reflection* r = back.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    // Repeated fields are sorted out first, since HasField may not be called on them.
    if (f->is_repeated()) {
      EXPECT_EQ(r->FieldSize(back, f), 0) << f->name();
    } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      EXPECT_FALSE(r->HasField(back, f)) << f->name() << " stays absent";
    } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
      EXPECT_EQ(r->GetString(back, f), "") << f->name();
    }
  }
}

// Field 4000, a varint; no message of the catalogue numbers its fields that high.
template <class T>
void KeepsUnknownField() {
  SCOPED_TRACE(T::descriptor()->full_name());
  // The tag is 4000 * 8 + 0 = 32000, which as a varint is 80 fa 01; the value 2a is 42.
  const Bytes unknown = {0x80, 0xfa, 0x01, 0x2a};
  // If a message ever gained this number, the bytes would be parsed as a known field and the test
  // would prove nothing.
  ASSERT_EQ(T::descriptor()->FindFieldByNumber(4000), nullptr);
  EXPECT_EQ(Utils::Serialize(Utils::Deserialize<T>(unknown)), unknown);
}

TEST(CatalogueRoundTrip, EveryMessageFilledInEveryFieldDecodesToAnEqualMessage) {
  std::set<std::string> tried;
#define X(T)                                 \
  RoundTrip<T>();                            \
  tried.insert(T::descriptor()->full_name());
#include "net/protocol/catalogue_types.inc"
#undef X
  std::set<std::string> all;
  for (const Descriptor* d : AllMessages()) all.insert(d->full_name());
  // Fails when a message of the catalogue is missing from the type list, which the other tests
  // using that list would pass over in silence.
  EXPECT_EQ(tried, all);
}

TEST(CatalogueRoundTrip, FreshMessagesEncodeToAnEmptyBodyAndDecodeFromOne) {
#define X(T) FreshAndEmpty<T>();
#include "net/protocol/catalogue_types.inc"
#undef X
}

TEST(CatalogueRoundTrip, AFieldTheSchemaDoesNotListIsKeptByEveryMessage) {
#define X(T) KeepsUnknownField<T>();
#include "net/protocol/catalogue_types.inc"
#undef X
}

TEST(CatalogueRoundTrip, ANumberListArrivingUnpackedDecodesToTheSameList) {
  // 08 is field 1 as a single varint, given twice: 2, then 3.
  const auto m = Utils::Deserialize<KorvelDomino::GameModel::SegGroupNpcIds>(Bytes{0x08, 0x02, 0x08, 0x03});
  ASSERT_EQ(m.npcid_size(), 2);
  EXPECT_EQ(m.npcid(0), 2);
  EXPECT_EQ(m.npcid(1), 3);
  // 0a is field 1 as a length-delimited block, here 2 bytes long, holding both numbers.
  EXPECT_EQ(Utils::Serialize(m), (Bytes{0x0a, 0x02, 0x02, 0x03})) << "written back packed";
}

TEST(CatalogueRoundTrip, ABodyThatDoesNotDecodeRaisesAnError) {
  // token (field 3) announced as 5 bytes of text, 2 present.
  EXPECT_THROW(Utils::Deserialize<KorvelDomino::Hall::LoginRequest>(Bytes{0x1a, 0x05, 'a', 'b'}), std::runtime_error);
}

}  // namespace
