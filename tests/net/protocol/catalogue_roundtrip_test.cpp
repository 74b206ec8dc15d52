// Every message of the catalogue, filled in every field by reflection, survives encoding and
// decoding; an empty one encodes to nothing; a field the schema does not list is kept.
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

#include "net/protocol/catalogue.h"
#include "net/protocol/game_model.pb.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::MessageFactory;
using google::protobuf::Reflection;

std::string Encode(const Message& m) { return m.SerializeAsString(); }
std::unique_ptr<Message> Decode(const Descriptor* d, const std::string& bytes) {
  std::unique_ptr<Message> m(MessageFactory::generated_factory()->GetPrototype(d)->New());
  EXPECT_TRUE(m->ParseFromString(bytes)) << d->full_name();
  return m;
}

std::vector<const Descriptor*> AllMessages() {
  std::vector<const Descriptor*> out;
  for (const auto* file : protocol::CatalogueFiles())
    for (int i = 0; i < file->message_type_count(); ++i) out.push_back(file->message_type(i));
  return out;
}

// Values that do not fit smaller types and are never a default, so a field that is dropped,
// narrowed or moved shows up.
void Fill(Message* m, int depth, int seed);

void SetOne(Message* m, const FieldDescriptor* f, int depth, int seed) {
  const Reflection* r = m->GetReflection();
  const bool rep = f->is_repeated();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      rep ? r->AddInt32(m, f, -seed) : r->SetInt32(m, f, -seed);
      break;
    case FieldDescriptor::CPPTYPE_INT64:
      rep ? r->AddInt64(m, f, 5000000000LL + seed) : r->SetInt64(m, f, 5000000000LL + seed);
      break;
    case FieldDescriptor::CPPTYPE_BOOL:
      rep ? r->AddBool(m, f, true) : r->SetBool(m, f, true);
      break;
    case FieldDescriptor::CPPTYPE_FLOAT:
      rep ? r->AddFloat(m, f, 0.25f + seed) : r->SetFloat(m, f, 0.25f + seed);
      break;
    case FieldDescriptor::CPPTYPE_STRING: {
      std::string v = f->type() == FieldDescriptor::TYPE_BYTES ? std::string("\0\xff", 2) + std::to_string(seed)
                                                                : "t\xc3\xa9xt " + std::to_string(seed);
      rep ? r->AddString(m, f, v) : r->SetString(m, f, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_ENUM: {
      const auto* e = f->enum_type();
      const auto* v = e->value(e->value_count() > 1 ? 1 + seed % (e->value_count() - 1) : 0);
      rep ? r->AddEnum(m, f, v) : r->SetEnum(m, f, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: {
      Message* sub = rep ? r->AddMessage(m, f) : r->MutableMessage(m, f);
      if (f->is_map()) {
        sub->GetReflection()->SetString(sub, sub->GetDescriptor()->map_key(), "key" + std::to_string(seed));
        sub->GetReflection()->SetString(sub, sub->GetDescriptor()->map_value(), "value" + std::to_string(seed));
      } else if (depth < 3) {
        Fill(sub, depth + 1, seed + 1);
      }
      break;
    }
    default:
      ADD_FAILURE() << "type outside the catalogue's conventions: " << f->full_name();
  }
}

void Fill(Message* m, int depth, int seed) {
  const Descriptor* d = m->GetDescriptor();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    // Two elements per list; one entry per map, whose order on the wire is unspecified.
    const int count = f->is_map() ? 1 : f->is_repeated() ? 2 : 1;
    for (int n = 0; n < count; ++n) SetOne(m, f, depth, seed + i + n * 7 + 1);
  }
}

TEST(CatalogueRoundTrip, CatalogueFilesAreEveryProtoFileOfTheSourceTree) {
  std::set<std::string> listed, onDisk;
  for (const auto* f : protocol::CatalogueFiles()) listed.insert(f->name());
  for (const auto& e : std::filesystem::directory_iterator(KORVEL_SOURCE_DIR "/src/net/protocol"))
    if (e.path().extension() == ".proto") onDisk.insert("net/protocol/" + e.path().filename().string());
  EXPECT_EQ(listed, onDisk);
}

TEST(CatalogueRoundTrip, EveryMessageFilledInEveryFieldDecodesToAnEqualMessage) {
  const auto messages = AllMessages();
  ASSERT_FALSE(messages.empty());
  for (const Descriptor* d : messages) {
    SCOPED_TRACE(d->full_name());
    std::unique_ptr<Message> m(MessageFactory::generated_factory()->GetPrototype(d)->New());
    Fill(m.get(), 0, 0);
    const std::string bytes = Encode(*m);
    if (d->field_count() > 0) {
      EXPECT_FALSE(bytes.empty());
    }
    auto back = Decode(d, bytes);
    std::string diff;
    google::protobuf::util::MessageDifferencer differ;
    differ.ReportDifferencesToString(&diff);
    EXPECT_TRUE(differ.Compare(*m, *back)) << diff;
    EXPECT_EQ(Encode(*back), bytes) << "re-encoding is stable";
  }
}

TEST(CatalogueRoundTrip, FreshMessagesEncodeToAnEmptyBodyAndDecodeFromOne) {
  for (const Descriptor* d : AllMessages()) {
    SCOPED_TRACE(d->full_name());
    const Message* fresh = MessageFactory::generated_factory()->GetPrototype(d);
    EXPECT_EQ(Encode(*fresh), "");
    auto back = Decode(d, "");
    const Reflection* r = back->GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
      const FieldDescriptor* f = d->field(i);
      if (f->is_repeated()) {
        EXPECT_EQ(r->FieldSize(*back, f), 0) << f->name();
      } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        EXPECT_FALSE(r->HasField(*back, f)) << f->name() << " stays absent";
      } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
        EXPECT_EQ(r->GetString(*back, f), "") << f->name();
      }
    }
  }
}

TEST(CatalogueRoundTrip, AFieldTheSchemaDoesNotListIsKeptByEveryMessage) {
  // Field 4000, a varint; no message of the catalogue numbers its fields that high.
  const std::string unknown("\x80\xfa\x01\x2a", 4);
  for (const Descriptor* d : AllMessages()) {
    SCOPED_TRACE(d->full_name());
    ASSERT_EQ(d->FindFieldByNumber(4000), nullptr);
    auto m = Decode(d, unknown);
    EXPECT_EQ(Encode(*m), unknown);
  }
}

TEST(CatalogueRoundTrip, ANumberListArrivingUnpackedDecodesToTheSameList) {
  KorvelDomino::GameModel::SegGroupNpcIds m;
  ASSERT_TRUE(m.ParseFromString(std::string("\x08\x02\x08\x03", 4)));
  ASSERT_EQ(m.npcid_size(), 2);
  EXPECT_EQ(m.npcid(0), 2);
  EXPECT_EQ(m.npcid(1), 3);
  EXPECT_EQ(Encode(m), std::string("\x0a\x02\x02\x03", 4)) << "written back packed";
}

}  // namespace
