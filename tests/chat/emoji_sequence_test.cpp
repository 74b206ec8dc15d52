// The device emoji table: picture names read as code points, and texts whose emoji characters
// become "{name}" tags. Expected UTF-16 is written out by hand from the emoji sequences.
#include <gtest/gtest.h>

#include "chat/emojipro/emoji_framework.h"
#include "core/log_to_engine.h"
#include "core/util/utf16.h"
#include "support/log_capture.h"

namespace {

using Trelm_EmojiFramework::Trelm_EmojiTextProUtility;

class EmojiSequenceTest : public ::testing::Test {
 protected:
  EmojiSequenceTest() {
    Trelm_EmojiTextProUtility::Reset();
    Trelm_EmojiTextProUtility::Init({"1f62c", "2708-fe0f", "D83DDE00", "0023-fe0f-20e3", "1f64b",
                                     "1f64b-1f3fb-200d-2640-fe0f", "01f62c", "zz-top", "Emoji/1f37f.png"},
                                    true);
  }
  ~EmojiSequenceTest() override { Trelm_EmojiTextProUtility::Reset(); }
  static std::u16string Parse(const std::u16string& s) { return Trelm_EmojiTextProUtility::ParseEmojiCharSequence(s); }
  static const std::string* NameOf(const std::u16string& seq) {
    const auto& t = Trelm_EmojiTextProUtility::v_lookupTableSequences;
    auto it = t.find(seq);
    return it == t.end() ? nullptr : &it->second;
  }
};

TEST_F(EmojiSequenceTest, NamesReadAsCodePoints) {
  // One number without "-": U+1F62C, a surrogate pair.
  ASSERT_NE(NameOf(u"\xD83D\xDE2C"), nullptr);
  EXPECT_EQ(*NameOf(u"\xD83D\xDE2C"), "1f62c");  // "01f62c" gives the same sequence and loses
  // U+FE0F is left out of the key.
  ASSERT_NE(NameOf(u"\x2708"), nullptr);
  EXPECT_EQ(*NameOf(u"\x2708"), "2708-fe0f");
  EXPECT_EQ(NameOf(u"\x2708\xFE0F"), nullptr);
  // An 8-digit chunk that is no code point is read as two 16-bit units.
  ASSERT_NE(NameOf(u"\xD83D\xDE00"), nullptr);
  EXPECT_EQ(*NameOf(u"\xD83D\xDE00"), "D83DDE00");
  ASSERT_NE(NameOf(u"#\x20E3"), nullptr);
  ASSERT_NE(NameOf(u"\xD83D\xDE4B\xD83C\xDFFB\x200D\x2640"), nullptr);
  // The folder and extension of a name play no part.
  ASSERT_NE(NameOf(u"\xD83C\xDF7F"), nullptr);
  EXPECT_EQ(*NameOf(u"\xD83C\xDF7F"), "Emoji/1f37f.png");
}

TEST_F(EmojiSequenceTest, TextsGetTagsForTheLongestKnownRun) {
  struct Case {
    std::u16string in, out;
  };
  const Case cases[] = {
      {u"\x2708\xFE0Fgo", u"{2708-fe0f}\xFE0Fgo"},
      {u"a\xD83D\xDE2C", u"a{1f62c}"},
      {u"\xD83D\xDE00!", u"{D83DDE00}!"},
      {u"\xD83D\xDE4B\xD83C\xDFFB\x200D\x2640\xFE0F", u"{1f64b-1f3fb-200d-2640-fe0f}\xFE0F"},
      {u"\xD83D\xDE4Bx", u"{1f64b}x"},
      {u"#\x20E3 #", u"{0023-fe0f-20e3} #"},
      {u"plain text", u"plain text"},
      {u"\xD83D", u"\xD83D"},  // a lone half is no emoji and stays
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.in), c.out) << std::string(c.in.begin(), c.in.end());
  // The UTF-8 form takes the same road.
  EXPECT_EQ(Trelm_EmojiTextProUtility::ParseEmojiCharSequence(std::string("hi \xE2\x9C\x88\xEF\xB8\x8F")),
            "hi {2708-fe0f}\xEF\xB8\x8F");
  // It walks the UTF-8 bytes itself, and must give what the UTF-16 form gives for every case,
  // runs next to each other, keys at both ends and bytes the conversion replaces.
  std::vector<std::string> texts;
  for (const auto& c : cases) texts.push_back(core::Utf16ToUtf8(c.in));
  texts.insert(texts.end(), {"\xF0\x9F\x98\xAC\xF0\x9F\x98\xAC", "x\xF0\x9F\x98\xAC#\xE2\x83\xA3y\xE2\x9C\x88",
                             "bad \xF0\x9F\x98 then \xF0\x9F\x98\xAC", "\xC0\xAF \xE2\x9C\x88", "#",
                             "\xF0\x9F\x99\x8B\xF0\x9F\x8F\xBB\xE2\x80\x8D", "\xF0\x9F\x98\x80!"});
  for (const auto& t : texts)
    EXPECT_EQ(Trelm_EmojiTextProUtility::ParseEmojiCharSequence(t),
              core::Utf16ToUtf8(Parse(core::Utf8ToUtf16(t))))
        << t;
}

TEST_F(EmojiSequenceTest, ANameThatIsNotHexadecimalIsLoggedAndNotMatched) {
  coretest::LogToEngine();
  testsupport::LogCapture log;
  Trelm_EmojiTextProUtility::Init({"zz-top", "1f62c"}, true);
  EXPECT_EQ(log.Count("zz-top"), 1u);
  EXPECT_EQ(Trelm_EmojiTextProUtility::v_lookupTableSequences.size(), 1u);
  // Fifteen for each unknown digit would have made "zz" a sequence of its own.
  EXPECT_EQ(Parse(u"\xFFFF\xFFFF"), u"\xFFFF\xFFFF");
}

TEST_F(EmojiSequenceTest, EmptyNameListsLeaveTheTableAlone) {
  Trelm_EmojiTextProUtility::mEmojiSpriteNameList.clear();
  EXPECT_FALSE(Trelm_EmojiTextProUtility::TryUpdateSequenceLookupTable());
  EXPECT_NE(NameOf(u"\xD83D\xDE2C"), nullptr);
}

TEST(EmojiSequenceHelpers, PaddingAndHexDigits) {
  EXPECT_EQ(Trelm_EmojiTextProUtility::BuildNameInEmojiSurrogateFormat("1F62C"), "1f62c");
  EXPECT_EQ(Trelm_EmojiTextProUtility::BuildNameInEmojiSurrogateFormat("2708-FE0F"), "000027080000fe0f");
  EXPECT_EQ(Trelm_EmojiTextProUtility::BuildNameInEmojiSurrogateFormat("a--b"), "0000000a0000000b");
  EXPECT_EQ(Trelm_EmojiTextProUtility::StringHexToInt("1f62c"), 0x1F62C);
  EXPECT_EQ(Trelm_EmojiTextProUtility::HexToInt('g'), 15);
  EXPECT_EQ(Trelm_EmojiTextProUtility::StringToUnicode("A\xE4\xBD\xA0"), "\\u0041\\u4F60");
}

}  // namespace
