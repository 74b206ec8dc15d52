// The client's --screenshot option: a file alone is the hall's picture; a list names each
// picture's moment; a list that cannot be meant as given is refused with the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_job.h"

namespace {

TEST(PicturesOption, ReadsAFileOrAListOfMomentsAndRefusesWhatCannotBeMeant) {
  struct Case {
    std::string text;
    std::vector<std::pair<std::string, std::string>> pictures;  // empty: refused
    std::string reason;
  } cases[] = {
      {"build/run/hall.png", {{"hall", "build/run/hall.png"}}, ""},
      {"hall=a.png,domino-deal=b.png,UIDomino=c.png",
       {{"hall", "a.png"}, {"domino-deal", "b.png"}, {"UIDomino", "c.png"}},
       ""},
      {"domino-mid=dir/with=sign.png", {{"domino-mid", "dir/with=sign.png"}}, ""},
      {"", {}, "no file"},
      {"hall=a.png,hall=b.png", {}, "the moment 'hall' is named twice"},
      {"=a.png", {}, "'=a.png' is not MOMENT=FILE"},
      {"hall=", {}, "'hall=' is not MOMENT=FILE"},
      {"hall=a.png,", {}, "'' is not MOMENT=FILE"},
      {"hall=a.png,b.png", {}, "'b.png' is not MOMENT=FILE"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto got = app::ParsePictures(c.text, &error);
    if (c.pictures.empty()) {
      EXPECT_FALSE(got) << c.text;
      EXPECT_EQ(error, c.reason) << c.text;
      continue;
    }
    ASSERT_TRUE(got) << c.text << ": " << error;
    ASSERT_EQ(got->size(), c.pictures.size()) << c.text;
    for (size_t i = 0; i < c.pictures.size(); ++i) {
      EXPECT_EQ((*got)[i].moment, c.pictures[i].first) << c.text;
      EXPECT_EQ((*got)[i].file, c.pictures[i].second) << c.text;
      EXPECT_FALSE((*got)[i].written);
    }
  }
}

}  // namespace
