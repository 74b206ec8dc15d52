/*
 * Checks the Utils helpers against outside references, and the Items collection and reward records
 * against hand-worked values. Protobuf bytes and gzip streams are compared with literal bytes and
 * with the protoc and gzip command-line tools, so a matching mistake in both directions of our own
 * code would still show. File tests work inside a ScratchDir, and tests that count error entries
 * open a LogCapture before the call that logs. Malformed input to the Utils decoders is expected
 * to throw std::runtime_error, while the record readers return an empty result.
 */
#include "core/util/utils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/log_to_engine.h"
#include "core/util/items.h"
#include "support/command_line.h"
#include "support/log_capture.h"
#include "proto/support_messages.pb.h"

using core::Bytes;
using testsupport::RunCommand;
using testsupport::ScratchDir;
using testsupport::ShellQuote;

namespace {
// Built from the source directory macro, so protoc finds the schema whatever the working directory
// of the test run.
std::string ProtoDir() { return std::string(KORVEL_SOURCE_DIR) + "/tests/support/proto"; }
}  // namespace

// A tag byte is the field number times eight plus the wire type: 0x08 is field 1 as a varint, 0x12
// is field 2 with a length. 150 does not fit in seven bits, so it goes out as 0x96 (low bits 0x16
// plus the continue bit 0x80) and then 0x01.
TEST(UtilsMessages, StandardWireBytesBothWays) {
  korvel::test::Sample sample;
  sample.set_id(150);
  sample.set_name("hi");
  EXPECT_EQ(Utils::Serialize(sample), (Bytes{0x08, 0x96, 0x01, 0x12, 0x02, 'h', 'i'}));
  // The same two fields in the opposite order: a reader has to accept fields in whatever order
  // they arrive.
  auto back = Utils::Deserialize<korvel::test::Sample>(Bytes{0x12, 0x02, 'h', 'i', 0x08, 0x96, 0x01});
  EXPECT_EQ(back.id(), 150);
  EXPECT_EQ(back.name(), "hi");

  korvel::test::Envelope e;
  e.set_user_id(-7'000'000'000);
  e.set_nickname("Budi 中文 😀");
  // The explicit length 3 is needed because the literal starts with a zero byte; without it the
  // string would come out empty.
  e.set_body(std::string("\0\x01\xff", 3));
  for (int i = 0; i < 3; ++i) {
    auto* r = e.add_rewards();
    r->set_item_id(i + 1);
    // Gives 1, 1048576 and 1099511627776 (shifts of 0, 20 and 40). Without int64_t the last shift
    // would be too wide for an int.
    r->set_count(int64_t{1} << (20 * i));
  }
  e.set_colour(korvel::test::COLOUR_BLUE);
  (*e.mutable_counters())["wins"] = 12;
  e.set_ratio(0.25);
  auto round = Utils::Deserialize<korvel::test::Envelope>(Utils::Serialize(e));
  // Comparing the serialized forms covers the whole message at once. The map holds a single entry,
  // so map order cannot make the two strings differ.
  EXPECT_EQ(round.SerializeAsString(), e.SerializeAsString());
  EXPECT_EQ(round.rewards(2).count(), int64_t{1} << 40);
  EXPECT_EQ(round.counters().at("wins"), 12);
  // With no field set there is nothing to write, so zero bytes are a valid message.
  EXPECT_EQ(Utils::Serialize(korvel::test::Envelope()), Bytes{});

  // The protoc tool reads our bytes.
  ScratchDir dir;
  dir.Write("e.bin", Utils::Serialize(e));
  auto decoded = RunCommand("protoc --proto_path=" + ShellQuote(ProtoDir()) +
                            " --decode=korvel.test.Envelope support_messages.proto < " + ShellQuote(dir.File("e.bin")));
  ASSERT_EQ(decoded.exitCode, 0);
  EXPECT_NE(decoded.output.find("user_id: -7000000000"), std::string::npos);
  EXPECT_NE(decoded.output.find("colour: COLOUR_BLUE"), std::string::npos);
  EXPECT_NE(decoded.output.find("count: 1099511627776"), std::string::npos);
}

TEST(UtilsMessages, BadBytesReachTheCaller) {
  const Bytes bad[] = {
      {0x12, 0x05, 'a'},        // length beyond the end
      {0x08},                   // varint cut short
      {0x0F},                   // field 1 with wire type 7
      {0x12, 0x02, 0xff, 0xfe}, // a string field that is not UTF-8
  };
  // One exception type for all four kinds of damage, so a caller needs a single catch.
  for (const auto& b : bad) EXPECT_THROW(Utils::Deserialize<korvel::test::Sample>(b), std::runtime_error);
}

TEST(UtilsFiles, ReadWriteListAndMissingFiles) {
  ScratchDir dir;
  const std::string root = dir.File("records") + "/";
  EXPECT_FALSE(Utils::ReadBytesFile(root, "a.bin"));
  EXPECT_FALSE(Utils::ReadTextFile(root + "a.txt"));
  EXPECT_FALSE(Utils::FileExists(root + "a.txt"));

  // Missing folder: created, and none (not an empty list) comes back.
  EXPECT_FALSE(Utils::ListTextFiles(root + "lists"));
  // The failed listing above has a side effect: the folder now exists, so the next listing returns
  // a list with nothing in it.
  EXPECT_TRUE(std::filesystem::is_directory(root + "lists"));
  ASSERT_TRUE(Utils::ListTextFiles(root + "lists"));
  EXPECT_TRUE(Utils::ListTextFiles(root + "lists")->empty());

  // Both missing folder levels are created by the write. The bytes 0 and 255 would expose
  // text-mode or zero-terminated handling.
  Utils::WriteBytesFile(root + "deep/er/", "a.bin", Bytes{0, 1, 2, 255});
  EXPECT_EQ(Utils::ReadBytesFile(root + "deep/er/", "a.bin"), (Bytes{0, 1, 2, 255}));
  Utils::WriteTextFile(root + "lists/", "b.txt", "second");
  Utils::WriteTextFile(root + "lists/", "a.txt", "first 中文");
  // A second write to the same name replaces the content rather than appending.
  Utils::WriteTextFile(root + "lists/", "a.txt", "replaced");
  Utils::WriteTextFile(root + "lists/", "c.json", "{}");
  Utils::WriteTextFile(root + "lists/", "empty.txt", "");
  EXPECT_EQ(Utils::ReadTextFile(root + "lists/a.txt"), "replaced");
  EXPECT_EQ(Utils::ReadTextFile(root + "lists/empty.txt"), "");  // empty, not none
  EXPECT_TRUE(Utils::FileExists(root + "lists/c.json"));
  // The result is sorted by name although b.txt was written first, leaves out c.json, and carries
  // the folder path with a single slash added.
  EXPECT_EQ(*Utils::ListTextFiles(root + "lists"),
            (std::vector<std::string>{root + "lists/a.txt", root + "lists/b.txt", root + "lists/empty.txt"}));
  // No temporary files are left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root + "lists"), {}), 4);

  // Failures other than a missing file reach the caller.
  EXPECT_THROW(Utils::ReadTextFile(root + "lists"), std::runtime_error);
  // A plain file stands where the write needs a folder, so the folder cannot be created.
  dir.Write("plain", "x");
  EXPECT_ANY_THROW(Utils::WriteTextFile(dir.File("plain") + "/", "x.txt", "y"));
}

TEST(UtilsGzip, InteroperatesWithTheGzipTool) {
  ScratchDir dir;
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + " 中文\n";
  // Ours -> gzip.
  dir.Write("ours.gz", Utils::Compress(core::ToBytes(text)));
  auto r = RunCommand("gzip -dc " + ShellQuote(dir.File("ours.gz")));
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, text);
  // gzip -> ours, one member and two concatenated members.
  dir.Write("plain.txt", text);
  auto one = RunCommand("gzip -9c " + ShellQuote(dir.File("plain.txt")));
  auto two = RunCommand("printf 'more' | gzip -c");
  ASSERT_EQ(one.exitCode, 0);
  EXPECT_EQ(core::ToText(Utils::Decompress(core::ToBytes(one.output))), text);
  // The gzip format allows several members in a row; a decoder that stops after the first would
  // lose "more".
  EXPECT_EQ(core::ToText(Utils::Decompress(core::ToBytes(one.output + two.output))), text + "more");
  EXPECT_EQ(Utils::Decompress({}), Bytes{});

  Bytes truncated = core::ToBytes(one.output.substr(0, one.output.size() / 2));
  Bytes corrupt = core::ToBytes(one.output);
  // The middle of the stream is compressed data, away from header and trailer, so the damage has
  // to be found by the decoder or by the checksum.
  corrupt[corrupt.size() / 2] ^= 0x55;
  corrupt[corrupt.size() / 2 + 1] ^= 0x55;
  // The last input is a complete member followed by stray text: trailing bytes that are not
  // another member count as an error and are not ignored.
  for (const Bytes& bad : {truncated, corrupt, core::ToBytes("not gzip at all"), core::ToBytes(one.output + "junk")})
    EXPECT_THROW(Utils::Decompress(bad), std::runtime_error);
}

// A gzip bomb from the network must not exhaust memory.
TEST(UtilsGzip, OutputIsCapped) {
  testsupport::LogCapture capture;
  const Bytes kib(1024, 'a');
  const Bytes packed = Utils::Compress(kib);
  // The cap is inclusive: 1024 bytes of output pass with a limit of 1024 and fail with 1023.
  EXPECT_EQ(Utils::Decompress(packed, 1024), kib);  // exactly at the cap
  EXPECT_THROW(Utils::Decompress(packed, 1023), std::runtime_error);
  EXPECT_EQ(capture.Count(engine::LogType::Error, "more than 1023 bytes"), 1u);

  // The default cap: 64 MiB of zeros plus one byte packs into about 64 KiB.
  const Bytes bomb = Utils::Compress(Bytes(Utils::kMaxDecompressedBytes + 1, 0));
  // Confirms that the input itself is small, so the refusal below comes from the output size.
  // 67108864 in the message is 64 * 1024 * 1024.
  ASSERT_LT(bomb.size(), 100u * 1024);
  EXPECT_THROW(Utils::Decompress(bomb), std::runtime_error);
  EXPECT_EQ(capture.Count(engine::LogType::Error, "more than 67108864 bytes"), 1u);
}

TEST(UtilsJson, UnicodeEscapesOfDecodedValues) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"no escapes", "no escapes"},
      {R"(\u4e2d\u6587)", "中文"},
      {R"(A\U0042\u0063)", "ABc"},
      {R"(\ud83d\ude00!)", "😀!"},         // a pair of escapes makes one character
      {R"(\u12)", R"(\u12)"},              // too short
      {R"(\uzzzz \x41)", R"(\uzzzz \x41)"},
      {R"(\\u0041)", R"(\A)"},             // only the backslash right before the u counts
      {R"(\ud83d)", "\xEF\xBF\xBD"},       // a lone surrogate cannot be UTF-8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Utils::ParseJsonData(c.in), c.out);
  }
}

namespace {
// A source type unrelated to Item, so the tests go through the converter argument of Items.
struct RewardValue {
  int id;
  long long count;
};
Item ToItem(const RewardValue& v) { return Item(v.id, v.count); }
}  // namespace

TEST(ItemsList, MergeIndexAndSort) {
  Items merged = Items::Create(RewardValue{5, 10}, ToItem);
  // With true, the count is added to the entry that already has id 5: 10 + 7 = 17, and no second
  // entry appears.
  merged.Add(RewardValue{5, 7}, ToItem, true);
  ASSERT_EQ(merged.Count(), 1u);
  EXPECT_EQ(merged[0]->num, 17);
  EXPECT_EQ(merged.IndexOf(5), 0);
  EXPECT_EQ(merged.getType, ItemGetType::Normal);

  Items separate = Items::Create(RewardValue{5, 10}, ToItem);
  separate.Add(RewardValue{5, 7}, ToItem, false);
  ASSERT_EQ(separate.Count(), 2u);
  EXPECT_EQ(separate.IndexOf(5), 1);  // the index points at the second
  // Merging later adds to the entry the index points at.
  separate.Add(RewardValue{5, 1}, ToItem, true);
  EXPECT_EQ(separate[0]->num, 10);
  EXPECT_EQ(separate[1]->num, 8);

  // Id 3 occurs twice and becomes one entry with 1 + 2 = 3. Entries keep the order of first
  // appearance (3, 1, 2) until they are sorted.
  Items list = Items::FromList(std::vector<RewardValue>{{3, 1}, {1, 4}, {3, 2}, {2, 9}}, ToItem, true);
  ASSERT_EQ(list.Count(), 3u);
  EXPECT_EQ(list[0]->id, 3);
  EXPECT_EQ(list[0]->num, 3);
  EXPECT_EQ(list[1]->id, 1);
  list.SortAndReindex();
  std::vector<int> ids;
  for (const auto& item : list) ids.push_back(item->id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
  // Sorting moves entries, so positions recorded before it would be stale; this checks that the
  // index was rebuilt with it.
  for (auto [id, pos] : list.Index()) EXPECT_EQ(list[static_cast<size_t>(pos)]->id, id);
  EXPECT_EQ(list.IndexOf(3), 2);
  EXPECT_EQ(list.IndexOf(42), -1);
}

TEST(ItemsList, LimitItemsAndReadyItemsKeepTheirKind) {
  auto limited = [](const RewardValue& v) { return LimitItem(v.id, v.count, 7); };
  Items items = Items::Create();
  items.AddRange(std::vector<RewardValue>{{8, 1}, {8, 2}}, limited, true);
  ASSERT_EQ(items.Count(), 1u);
  // The cast gives null if the entry was stored as a plain Item, which would have lost its day.
  auto* first = dynamic_cast<LimitItem*>(items[0].get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->day, 7);
  EXPECT_EQ(first->num, 3);
  // Id 8 merges, 3 + 5 = 8, and id 1 is appended, so the count becomes two.
  items.AddRange({std::make_shared<Item>(1, 1), std::make_shared<LimitItem>(8, 5, 30)}, true);
  EXPECT_EQ(items.Count(), 2u);
  EXPECT_EQ(items[0]->num, 8);
  EXPECT_EQ(dynamic_cast<LimitItem*>(items[0].get())->day, 7);  // the kept entry's days stay
}

// Reward records of the HTTP answers: defaults for what is missing, nothing (one line) for a
// member of the wrong kind or out of its field's range.
TEST(RewardRecords, ReadTheirMembersOrRefuseTheWholeRecord) {
  coretest::LogToEngine();
  EXPECT_EQ(PassItem().expireTime, -1);
  EXPECT_EQ(PassItem(7, 20).expireTime, -1);
  EXPECT_EQ(PassItem(7, 20, 2880).expireTime, 2880);

  auto award = RewardDataHttpModel::Read(nlohmann::json::parse(R"({"awardNum": 5000000000, "awardType": 2})"));
  ASSERT_TRUE(award);
  // Does not fit in 32 bits, unlike awardType, where 3000000000 is refused below.
  EXPECT_EQ(award->awardNum, 5000000000);
  EXPECT_EQ(award->awardType, 2);
  auto pass = PassItem::Read(nlohmann::json::parse(R"({"id": 2001, "count": 1})"));
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->id, 2001);
  EXPECT_EQ(pass->expireTime, -1);
  // A null hours reads as 0 here, whereas a null awardType makes RewardDataHttpModel refuse the
  // record. The rule differs by record.
  auto reward = Reward::Read(nlohmann::json::parse(R"({"goodsId": 3, "count": 9, "hours": null})"));
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->count, 9);
  EXPECT_EQ(reward->hours, 0);

  for (const char* bad : {R"({"awardNum": "many", "awardType": 2})", R"({"awardType": 3000000000})", "[1, 2]", "null",
                          R"({"awardType": 2})", R"({"awardNum": 5, "awardType": null})"}) {
    // A fresh capture per input, so the count of one belongs to this input alone.
    testsupport::LogCapture capture;
    EXPECT_FALSE(RewardDataHttpModel::Read(nlohmann::json::parse(bad))) << bad;
    EXPECT_EQ(capture.Count(engine::LogType::Error, "RewardDataHttpModel"), 1u) << bad;
  }
  // A missing expireTime falls back to -1, but one of the wrong kind refuses the record instead of
  // using that default.
  EXPECT_FALSE(PassItem::Read(nlohmann::json::parse(R"({"expireTime": "soon"})")));
  EXPECT_FALSE(Reward::Read(nlohmann::json::parse(R"({"goodsId": [3]})")));
}
