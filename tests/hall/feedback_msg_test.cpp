// The feedback data, requests and logic against the scripted feedback service: paging, merging,
// sending, the new-reply check behind the red dot, the upload address, and answers that do
// not read.
#include <gtest/gtest.h>

#include "account/account_context.h"
#include "assets/files/oss_manager.h"
#include "core/app_config.h"
#include "core/localization.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "hall/feedback_fixture.h"
#include "support/ui_builders.h"
#include "ui/reddot/red_dot_item.h"

namespace halltest {
namespace {

using namespace Game::Hall;
using nlohmann::json;

class FeedbackMsgTest : public FeedbackTest {
 protected:
  std::vector<int32_t> HeldIds() const {
    std::vector<int32_t> out;
    for (const auto& m : fbData()->mLoginFeedbackMsgList) out.push_back(m.id);
    return out;
  }
  // Adds the comparison's 0 or 1 per recorded request, so the result covers the whole test so far.
  size_t Requests(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : peer->service.HttpRequests()) n += r.path == path;
    return n;
  }
};

// LastMsgId is 77 in each row, so the cursor in the body tells which way the request went: three
// held messages send 0, four send 77, and six with onePage set send 0 again.
TEST_F(FeedbackMsgTest, ThePageCursorIsZeroBelowFourHeldMessagesOrForTheNewestPage) {
  struct Row {
    int held;
    bool onePage;
    int32_t cursor;
  } rows[] = {{0, false, 0}, {3, false, 0}, {4, false, 77}, {6, false, 77}, {6, true, 0}};
  size_t sent = 0;
  for (const auto& row : rows) {
    fbData()->mLoginFeedbackMsgList.clear();
    for (int i = 0; i < row.held; ++i) fbData()->mLoginFeedbackMsgList.push_back(Held(100 + i));
    // Set again for each row, because a list answer can move LastMsgId, as the paging test shows.
    fbData()->LastMsgId = 77;
    account::FeedBackContext::getLoginFeedBackMsgList(4, row.onePage);
    ASSERT_TRUE(Answered(FeedBackMsgMgr::kMessageListPath, ++sent));
    EXPECT_EQ(BodyTexts(FeedBackMsgMgr::kMessageListPath).back(),
              R"({"lastMessageId":)" + std::to_string(row.cursor) + R"(,"count":4})")
        << row.held << " " << row.onePage;
  }
}

TEST_F(FeedbackMsgTest, PagesMergeWithoutRepeatsSortedByIdAndWorldExitEmptiesTheData) {
  Listen(UIEventEnum::RefershFeedBackMsgList);
  feedback->SetMessages({Msg(5), Msg(6, true), Msg(7), Msg(8, true, "https://cdn.example/p.jpg"), Msg(9)});
  // Asks for the newest four of five messages, so id 5 stays behind for the next request and the
  // cursor becomes 6, the oldest id of this page.
  fbLogic()->GetLoginFeedBackMsgList(4, true);
  ASSERT_TRUE(Answered(FeedBackMsgMgr::kMessageListPath, 1));
  EXPECT_EQ(HeldIds(), (std::vector<int32_t>{6, 7, 8, 9}));
  EXPECT_EQ(fbData()->LastMsgId, 6);
  EXPECT_EQ(Heard(UIEventEnum::RefershFeedBackMsgList).size(), 1u);
  const auto& eight = fbData()->mLoginFeedbackMsgList[2];
  EXPECT_TRUE(eight.isReply);
  EXPECT_EQ(eight.imageUrl, "https://cdn.example/p.jpg");
  EXPECT_EQ(eight.feedbackTime, "1767000480000");

  // The older page, then a page repeating held ids out of order.
  fbLogic()->GetLoginFeedBackMsgList(4, false);
  ASSERT_TRUE(Answered(FeedBackMsgMgr::kMessageListPath, 2));
  EXPECT_EQ(BodyTexts(FeedBackMsgMgr::kMessageListPath).back(), R"({"lastMessageId":6,"count":4})");
  EXPECT_EQ(HeldIds(), (std::vector<int32_t>{5, 6, 7, 8, 9}));
  // Feeds the merge directly, without a request. Ids 9 and 7 are held already and 3 comes twice,
  // so a single 3 joins the five held ids and lands at the front.
  fbLogic()->GetLoginFeedBackMsgListCallBack({Held(9), Held(3), Held(7), Held(3)}, 3);
  EXPECT_EQ(HeldIds(), (std::vector<int32_t>{3, 5, 6, 7, 8, 9}));
  EXPECT_EQ(fbData()->mLoginFeedbackMsgList[5].content, "message 9");  // the held copy stays
  EXPECT_EQ(account::FeedBackContext::messages().size(), 6u);

  // Both fields get values other than their defaults first, so the checks after the clear cannot
  // pass on fields that were never touched.
  fbData()->HasNewMsg = true;
  fbData()->faqFileName = "faq.json";
  World::ClearDataCache();
  EXPECT_TRUE(fbData()->mLoginFeedbackMsgList.empty());
  EXPECT_EQ(fbData()->LastMsgId, 0);
  EXPECT_FALSE(fbData()->HasNewMsg);
  EXPECT_EQ(fbData()->faqFileName, "");
}

TEST_F(FeedbackMsgTest, ListAnswersThatDoNotReadLoseNothing) {
  fbData()->mLoginFeedbackMsgList = {Held(1), Held(2)};
  fbData()->LastMsgId = 1;
  // None of the three has a message array: the key is missing, a string stands in its place, or
  // the data is no object at all. Each logs one line, and the 3 offered as lastMessageId must not
  // replace the held cursor of 1.
  const json bad[] = {json{{"lastMessageId", 3}},
                      json{{"lastMessageId", 3}, {"messages", "none"}},
                      json("text")};
  size_t sent = 0;
  for (const auto& data : bad) {
    feedback->SetListData(data);
    fbLogic()->GetLoginFeedBackMsgList(4, true);
    ASSERT_TRUE(Answered(FeedBackMsgMgr::kMessageListPath, ++sent));
    EXPECT_EQ(HeldIds(), (std::vector<int32_t>{1, 2})) << data.dump();
    EXPECT_EQ(fbData()->LastMsgId, 1);
  }
  EXPECT_EQ(log.Count("holds no messages"), 3u);
  // Entries without an id are left out, the others kept; a time of the wrong kind reads as none.
  feedback->SetListData(json{{"lastMessageId", 2},
                             {"messages", json::array({json{{"content", "no id"}}, json{{"id", "4"}},
                                                       json{{"id", 5}, {"content", "five"}, {"feedbackTime", true}},
                                                       json{{"id", 6}, {"content", "six"}, {"feedbackTime", "soon"}},
                                                       json{{"id", 7}, {"feedbackTime", 1767000060000}}})}});
  fbLogic()->GetLoginFeedBackMsgList(4, true);
  ASSERT_TRUE(Answered(FeedBackMsgMgr::kMessageListPath, ++sent));
  // Five entries came in. The one with no id and the one whose id is the string "4" are dropped,
  // so 5, 6 and 7 join the held 1 and 2.
  EXPECT_EQ(HeldIds(), (std::vector<int32_t>{1, 2, 5, 6, 7}));
  // Index 2 is id 5, whose time was the boolean true; the entry survives with an empty time.
  EXPECT_EQ(fbData()->mLoginFeedbackMsgList[2].feedbackTime, "");
  EXPECT_EQ(fbData()->mLoginFeedbackMsgList[3].content, "six");
  // A time sent as a JSON number is kept as its decimal text, the same form as a time sent as a
  // string.
  EXPECT_EQ(fbData()->mLoginFeedbackMsgList[4].feedbackTime, "1767000060000");
  EXPECT_EQ(log.Count("2 message(s) without an id left out"), 1u);
  EXPECT_EQ(log.Count("2 message(s) with a time that is not a number"), 1u);
  // Another code changes nothing.
  feedback->SetListData(std::nullopt);
  // Message 9 is scripted so that a merge in spite of code 500 would show up as a sixth id.
  feedback->SetMessages({Msg(9)});
  feedback->SetListCode(500);
  fbLogic()->GetLoginFeedBackMsgList(4, true);
  ASSERT_TRUE(Answered(FeedBackMsgMgr::kMessageListPath, ++sent));
  EXPECT_EQ(HeldIds(), (std::vector<int32_t>{1, 2, 5, 6, 7}));
}

TEST_F(FeedbackMsgTest, SendingCarriesTheTextLanguageAndSystemInfoAndPassesTheCodeOn) {
  engine::SystemInfo::deviceModel = "Pixel 7";
  engine::SystemInfo::operatingSystem = "Android 14";
  AppConfig::Instance().AppRegion = AppRegion::Indonesia;
  Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(LanguageType::Indonesia);
  Listen(UIEventEnum::SendFDMsgCallBack);
  // Empty text is turned down with 1 even when an image comes with it, and nothing goes out: the
  // single save request counted below belongs to the next call.
  EXPECT_EQ(account::FeedBackContext::sendLoginFDMsg("", "https://cdn.example/x.jpg"), 1);
  EXPECT_EQ(account::FeedBackContext::sendLoginFDMsg("Hello & hi", ""), 0);
  ASSERT_TRUE(Answered(FeedBackMsgMgr::kSavePath, 1));
  EXPECT_EQ(Requests(FeedBackMsgMgr::kSavePath), 1u);
  // Compared byte for byte: the ampersand travels unescaped, and the system info has three blanks
  // after the model and two before the app version.
  EXPECT_EQ(BodyTexts(FeedBackMsgMgr::kSavePath)[0],
            R"({"content":"Hello & hi","imageUrl":"","languageId":2,"systemInfo":"Pixel 7   Android 14  )" +
                AppConfig::Instance().appVersion + R"("})");
  feedback->SetSaveCode(3502);
  // The return value 0 only says that the message was taken for sending. The service's own code,
  // 3502 here, arrives later through the SendFDMsgCallBack event.
  EXPECT_EQ(fbLogic()->SendLoginFDMsg("again", "https://cdn.example/y.jpg"), 0);
  ASSERT_TRUE(Answered(FeedBackMsgMgr::kSavePath, 2));
  EXPECT_EQ(feedback->Saves()[1].value("imageUrl", ""), "https://cdn.example/y.jpg");
  const auto heard = Heard(UIEventEnum::SendFDMsgCallBack);
  ASSERT_EQ(heard.size(), 2u);
  // The event must carry exactly an int32_t, since any_cast throws for any other type, even
  // another integer.
  EXPECT_EQ(std::any_cast<int32_t>(heard[0]), 200);
  EXPECT_EQ(std::any_cast<int32_t>(heard[1]), 3502);
  // The language lives in a singleton that outlasts this test, so it is put back for the tests
  // that follow.
  Trelm::UGUIPro::LocalizationManager::Instance().SetLanguage(LanguageType::English);
}

TEST_F(FeedbackMsgTest, TheNewReplyCheckIsASignedGetThatSetsTheFlagAndTheRedDot) {
  auto* go = testsupport::PlaceUI("Badge", uiRoot->transform(), {0, 0}, {60, 60});
  // Kept inactive until Go_RedDot and redDotTypes are filled in, so the badge does not start
  // working with either of them empty.
  go->SetActive(false);
  auto* dot = testsupport::PlaceUI("Dot", go->transform(), {0, 0}, {30, 30});
  dot->AddComponent<engine::Image>();
  auto* badge = go->AddComponent<RedDotItem>();
  badge->Go_RedDot = dot;
  badge->redDotTypes = {RedDotType::FeedBack_UnReadMsg};
  go->SetActive(true);
  Frame();
  EXPECT_FALSE(dot->activeSelf());

  feedback->SetHasNewReplay(true);
  account::AccountContext::sendHasNewReplayRequest();
  ASSERT_TRUE(Answered(FeedBackMsgMgr::kHasNewReplayPath, 1));
  EXPECT_TRUE(fbData()->HasNewMsg);
  EXPECT_TRUE(dot->activeSelf());
  // Opens the recorded request with the shared test key. Whatever is wrong with its protection
  // would be listed in problems, so an empty list is the pass.
  const auto opened = loopback::OpenProtectedRequest(peer->service.HttpRequests().back(), loopback::TestRsaKey::Shared());
  EXPECT_EQ(opened.method, "GET");
  EXPECT_TRUE(opened.problems.empty());

  // Another code, or data that is not true or false, changes nothing.
  const std::pair<json, int32_t> ignored[] = {{false, 500}, {"false", 200}, {0, 200}};
  size_t sent = 1;
  for (const auto& [data, code] : ignored) {
    feedback->SetHasNewReplay(data, code);
    fbMsg()->SendHasNewReplayRequest();
    ASSERT_TRUE(Answered(FeedBackMsgMgr::kHasNewReplayPath, ++sent));
    EXPECT_TRUE(fbData()->HasNewMsg) << data.dump();
  }
  EXPECT_EQ(log.Count("data is not true or false"), 2u);
  // A real boolean false with code 200 does clear the flag, and the dot goes out without a further
  // Frame call.
  feedback->SetHasNewReplay(false);
  fbMsg()->SendHasNewReplayRequest();
  ASSERT_TRUE(Answered(FeedBackMsgMgr::kHasNewReplayPath, ++sent));
  EXPECT_FALSE(fbData()->HasNewMsg);
  EXPECT_FALSE(dot->activeSelf());
}

TEST_F(FeedbackMsgTest, TheUploadAddressPathGoesOutWithItsBlanksEncodedAndAlwaysAnswers) {
  std::vector<std::pair<std::string, std::string>> got;
  auto ask = [&] {
    // The callback writes to got by reference, so each ask is followed by a wait for its answer
    // before the next one starts.
    OSSManager::signUrlRequest([&](const std::string& u, const std::string& f) { got.emplace_back(u, f); });
  };
  ask();
  ASSERT_TRUE(Until([&] { return got.size() == 1; }));
  EXPECT_EQ(got[0].first, peer->service.HttpUrl(loopback::FeedbackServer::kStoragePath) + "?sig=1");
  EXPECT_EQ(got[0].second, std::string(loopback::FeedbackServer::kPublicBase) + "1.jpg");
  // The path ends in two blanks, and each must arrive as %20 instead of being trimmed.
  EXPECT_EQ(peer->service.HttpRequests().back().target, "/account/common/uploadFileUrl%20%20");

  // A refusal, an error status and an unreachable service each answer with no addresses.
  feedback->SetUploadAddressCode(500);
  ask();
  ASSERT_TRUE(Until([&] { return got.size() == 2; }));
  // Here the code in the answer is 200 and the HTTP status 503 alone makes it fail.
  feedback->SetUploadAddressCode(200, 503);
  ask();
  ASSERT_TRUE(Until([&] { return got.size() == 3; }));
  // Comes last, because from here on the service can no longer be reached.
  peer->service.Refuse();
  ask();
  ASSERT_TRUE(Until([&] { return got.size() == 4; }));
  // Starts at 1, since entry 0 holds the addresses of the successful request.
  for (size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i], (std::pair<std::string, std::string>{"", ""})) << i;
}

}  // namespace
}  // namespace halltest
