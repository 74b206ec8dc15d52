/*
 * Pins the byte layout of two socket frame formats by building frames, comparing them with literal
 * bytes and parsing them back. A game frame opens with two big-endian lengths, and its total
 * leaves out the four bytes of the total field itself. Its body starts at 8 plus the header
 * length, so a longer header moves the body. A short frame has a four-byte header with a
 * little-endian body length. The parsers answer an empty optional for input they refuse, the short
 * builder empty bytes.
 */
#include "net/socket_frames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using net::Bytes;
using ::testing::ElementsAreArray;

TEST(GameFrame, PingIsTwentyTwoBytesCarryingTheDelayAndNoBody) {
  // Ping delay 0; version 3, user 0x01020304.
  const Bytes ping = net::BuildGameFrame(0, 0, Bytes(8, 0), 3, 0x01020304);
  // Total 0x12 is 18, four less than the 22 bytes. The header length is 14 instead of 10 because
  // the four delay bytes count as header.
  EXPECT_THAT(ping, ElementsAreArray<std::uint8_t>({0, 0, 0, 0x12, 0, 0, 0, 0x0E, 3, 0, 0, 0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}));

  // 300 ms: the low four of the eight little-endian bytes, written big-endian at 18.
  const Bytes delay = {0x2c, 0x01, 0, 0, 0, 0, 0, 0};
  const Bytes ping300 = net::BuildGameFrame(0, 0, delay, 3, 7);
  ASSERT_EQ(ping300.size(), 22u);
  EXPECT_THAT(Bytes(ping300.begin() + 18, ping300.end()), ElementsAreArray<std::uint8_t>({0, 0, 0x01, 0x2c}));
}

TEST(GameFrame, HallFrameOfFiveBytesHasTotal19AndItsBodyAtOffset18) {
  const Bytes body = {'h', 'e', 'l', 'l', 'o'};
  // Version 0x105 keeps its low byte, 0x05, and user -2 travels in two's complement as ff ff ff
  // fe.
  const Bytes f = net::BuildGameFrame(10, 3, body, 0x105, -2);
  EXPECT_THAT(f, ElementsAreArray<std::uint8_t>({0, 0, 0, 19, 0, 0, 0, 10, 0x05, 10, 0, 0, 0xff, 0xff, 0xff, 0xfe, 0, 3,
                                                 'h', 'e', 'l', 'l', 'o'}));
  auto parsed = net::ParseGameFrame(f);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->type, 10);
  EXPECT_EQ(parsed->command, 3);
  EXPECT_EQ(parsed->totalLength, 19);
  EXPECT_EQ(parsed->headLength, 10);
  EXPECT_EQ(parsed->body, body);
}

TEST(GameFrame, CommandsAboveTheByteRangeTravelInSixteenBits) {
  const Bytes f = net::BuildGameFrame(50, 21508, {}, 1, 1);
  EXPECT_EQ(f[16], 0x54);
  EXPECT_EQ(f[17], 0x04);
  EXPECT_EQ(net::ParseGameFrame(f)->command, 21508);
}

TEST(GameFrame, ReceivedHeaderLengthFourteenPutsTheBodyAtOffset22) {
  // The total 21 less the header's 14 less 4 leaves three body bytes, and 8 + 14 puts them at
  // offset 22.
  Bytes f = {0, 0, 0, 21, 0, 0, 0, 14, 1, 12, 0, 0, 0, 0, 0, 9, 0, 51, 0xAA, 0xBB, 0xCC, 0xDD, 'x', 'y', 'z'};
  auto parsed = net::ParseGameFrame(f);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->type, 12);
  EXPECT_EQ(parsed->command, 51);
  EXPECT_EQ(parsed->body, (Bytes{'x', 'y', 'z'}));
}

TEST(GameFrame, LengthsThatDoNotFitTheBytesAreRefused) {
  struct Case { const char* what; Bytes frame; };
  // Three body bytes give a total of 17. The damaged copies below each change a single byte of
  // this frame, so a refusal can be traced to that byte.
  const Bytes ok = net::BuildGameFrame(10, 1, {1, 2, 3}, 1, 1);
  Bytes shortHeader = ok;
  shortHeader[7] = 9;
  Bytes bodyPastEnd = ok;
  bodyPastEnd[3] = 20;  // claims 6 body bytes, 3 arrived
  Bytes negativeBody = ok;
  negativeBody[3] = 10;  // total below header + 4
  Bytes hugeHeader = ok;
  hugeHeader[4] = 0x7f;
  Bytes negativeTotal = ok;
  negativeTotal[0] = 0x80;
  const Case cases[] = {
      {"17 bytes", Bytes(ok.begin(), ok.begin() + 17)},
      {"empty", {}},
      {"header length 9", shortHeader},
      {"body past the end", bodyPastEnd},
      {"negative body length", negativeBody},
      {"header length past the end", hugeHeader},
      {"negative total", negativeTotal},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(net::ParseGameFrame(c.frame, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  EXPECT_TRUE(net::ParseGameFrame(ok));
  // Bytes past the declared body are not part of it.
  Bytes trailing = ok;
  trailing.push_back(0xEE);
  EXPECT_EQ(net::ParseGameFrame(trailing)->body, (Bytes{1, 2, 3}));
}

TEST(ShortFrame, LittleEndianLengthThenTheCommandsLowByte) {
  Bytes body(300, 0x5a);
  const Bytes f = net::BuildShortFrame(0x1234, body);
  ASSERT_EQ(f.size(), 304u);
  // 300 is 0x012c, low byte first. Of command 0x1234 just 0x34 travels, so that is what the parser
  // gives back.
  EXPECT_THAT(Bytes(f.begin(), f.begin() + 4), ElementsAreArray<std::uint8_t>({0x2c, 0x01, 0, 0x34}));
  auto parsed = net::ParseShortFrame(f);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->command, 0x34);
  EXPECT_EQ(parsed->body, body);
  EXPECT_FALSE(net::ParseShortFrame({1, 0, 0}));
}

TEST(ShortFrame, TheLongestBodyFitsAndOneByteMoreIsRefusedRatherThanMislabelled) {
  const Bytes longest = net::BuildShortFrame(7, Bytes(0xFFFF, 1));
  ASSERT_EQ(longest.size(), 0xFFFFu + 4);
  EXPECT_THAT(Bytes(longest.begin(), longest.begin() + 4), ElementsAreArray<std::uint8_t>({0xff, 0xff, 0, 7}));
  // 65,536 would wrap the length field to 0 and the peer would misread every byte after it.
  EXPECT_TRUE(net::BuildShortFrame(7, Bytes(0x10000, 1)).empty());
  // An empty body still yields the bare header, which keeps it distinct from the empty result of a
  // refusal.
  EXPECT_EQ(net::BuildShortFrame(7, {}).size(), 4u);
}

}  // namespace
