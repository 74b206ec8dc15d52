// The mailbox over the loopback HTTPS mail paths and the hall's push: the request bodies, the
// store across a restart, expiry, the push, the per-mail answers (with the mends: an answer
// acts on the mail its request named, receive-all and delete-all on the ids they carried), the
// red-dot counts and answers that count as none.
#include <gtest/gtest.h>

#include "hall/hall_window_hooks.h"
#include "mail_fixture.h"
#include "ui/reddot/red_dot_data.h"
#include "ui/reddot/red_dot_manager.h"

namespace mailtest {
namespace {

using nlohmann::json;

TEST_F(MailTest, RequestBodiesTable) {
  // An empty box: only the free places.
  box()->TryGetMails();
  ASSERT_TRUE(Served(MailServer::kFindMailListPath));
  EXPECT_EQ(mail->BodyTexts(MailServer::kFindMailListPath).at(0), R"({"fetchSize":99})");

  // Two mails share the newest send time: both ids page the next fetch.
  auto a = Mail(11, 1), b = Mail(12, 1), c = Mail(13, 3);
  b.sendTime = a.sendTime;
  mail->SetMails({a, b, c});
  Fetch();
  ASSERT_EQ(Ids().size(), 3u);
  mail->SetCapacity(40);
  Fetch();
  const json paged = mail->Bodies(MailServer::kFindMailListPath).back();
  EXPECT_EQ(paged["fetchSize"], 96);
  EXPECT_EQ(paged["lastFindTime"], a.sendTime);
  std::vector<std::int64_t> tied = paged["lastFindIds"].get<std::vector<std::int64_t>>();
  std::sort(tied.begin(), tied.end());
  EXPECT_EQ(tied, (std::vector<std::int64_t>{11, 12}));
  EXPECT_EQ(box()->MaxCnt, 40);
  // The red-dot check pages the same way (the hall window's show at sign-in asked once, with
  // the box empty).
  const size_t dots = Asked(MailServer::kRedDotPath);
  EXPECT_EQ(mail->BodyTexts(MailServer::kRedDotPath).at(0), R"({"fetchSize":99})");
  Game::Hall::HallWindowHooks::checkMailRedDot();
  ASSERT_TRUE(Served(MailServer::kRedDotPath, dots + 1));
  EXPECT_EQ(mail->Bodies(MailServer::kRedDotPath).back()["fetchSize"], 96) << "a load from the store counts 99 again";
  EXPECT_TRUE(mail->Bodies(MailServer::kRedDotPath).back().contains("lastFindIds"));

  // Details carry the language; read is asked for an unread mail.
  box()->TryGetMailInfo(13);
  ASSERT_TRUE(Served(MailServer::kReadMailPath));
  ASSERT_TRUE(Served(MailServer::kGetMailInfoPath));
  EXPECT_EQ(mail->Bodies(MailServer::kGetMailInfoPath).at(0),
            (json{{"mailId", 13}, {"languageId", static_cast<int>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage())}}));
  EXPECT_EQ(mail->Bodies(MailServer::kReadMailPath).at(0), (json{{"mailId", 13}}));

  // Receive-all with nothing left to receive still sends an empty list.
  for (const auto& m : box()->Infos()) m->isGet = true;
  box()->TryGetAllRewards();
  ASSERT_TRUE(Served(MailServer::kReceiveAllPath));
  EXPECT_EQ(mail->BodyTexts(MailServer::kReceiveAllPath).at(0), R"({"mailIds":[]})");
}

TEST_F(MailTest, StoreSurvivesARestartAndAFullBoxAsksNothing) {
  std::vector<ServerMail> many;
  for (int i = 1; i <= 99; ++i) many.push_back(Mail(i, i * 0.01, 5, i % 2 == 0));
  mail->SetMails(many);
  Fetch();
  ASSERT_EQ(box()->Infos().size(), 99u);
  // Unread first, then newer first.
  EXPECT_EQ(box()->Infos().front()->id, 1);
  EXPECT_EQ(box()->Infos().back()->id, 98);
  EXPECT_EQ(box()->Infos()[49]->id, 99);
  EXPECT_EQ(box()->Infos()[50]->id, 2);

  // The client restarts: the preference file is read again.
  engine::PlayerPrefs::Unload(true);
  box()->OnDestroy();
  EXPECT_TRUE(box()->Infos().empty());
  box()->GetLocalMails();
  ASSERT_EQ(box()->Infos().size(), 99u);
  EXPECT_EQ(box()->Find(42)->Title(), box()->Find(42)->title[static_cast<int>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage()) == 2 ? 1 : 0].content);
  EXPECT_EQ(Ids().front(), 1);

  // A full box only re-sorts.
  const size_t asked = Asked(MailServer::kFindMailListPath);
  listChanges = 0;
  box()->TryGetMails();
  EXPECT_EQ(listChanges, 1);
  Until([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(Asked(MailServer::kFindMailListPath), asked);
  // Nor does the hall's check ask the red dot.
  const size_t dots = Asked(MailServer::kRedDotPath);
  Game::Hall::HallWindowHooks::checkMailRedDot();
  Until([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(Asked(MailServer::kRedDotPath), dots);
  // A full box ignores a push.
  PushMails({Mail(500)});
  EXPECT_EQ(box()->Find(500), nullptr);
}

TEST_F(MailTest, AMailExpiredHalfADayAgoIsLoadedThenDroppedByTheNextServerTime) {
  auto old = Mail(7, 20, -0.5);
  auto fresh = Mail(8, 1, 3);
  mail->SetMails({old, fresh});
  mail->SetServerTime(old.expTime - 1000);
  Fetch();
  ASSERT_EQ(Ids().size(), 2u);
  box()->GetLocalMails();
  ASSERT_NE(box()->Find(7), nullptr) << "remain 0: still loaded";
  EXPECT_EQ(box()->Find(7)->Remain(), 0);
  EXPECT_EQ(box()->Find(8)->Remain(), 2);
  EXPECT_EQ(box()->Find(8)->RemainDays(), "2 days");
  // A stored mail a day and a half gone is not loaded.
  auto gone = Mail(9, 30, -1.5);
  mail->SetMails({old, fresh, gone});
  mail->SetServerTime(old.expTime - 1000);
  Fetch();
  box()->GetLocalMails();
  EXPECT_EQ(box()->Find(9), nullptr);
  // The next answer carrying the server's time drops it.
  mail->SetServerTime(Now());
  Fetch();
  EXPECT_EQ(box()->Find(7), nullptr);
  EXPECT_NE(box()->Find(8), nullptr);
  EXPECT_EQ(Stored().find("\"id\":7"), std::string::npos);
}

TEST_F(MailTest, PushIsTakenDirectlyOrByAFetch) {
  mail->SetMails({Mail(1)});
  Fetch();
  const size_t fetches = Asked(MailServer::kFindMailListPath);
  PushMails({Mail(2, 0.1), Mail(1)});
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{2, 1}));
  EXPECT_EQ(box()->Find(2)->Title().substr(0, 4).empty(), false);
  EXPECT_EQ(Asked(MailServer::kFindMailListPath), fetches);
  EXPECT_NE(Stored().find("\"id\":2"), std::string::npos);

  // After the server reported new mails (and before the fetch it started has come back), a
  // push becomes a fetch and adds none of its briefs.
  mail->SetRedDotCount(2);
  mail->SetMails({Mail(1), Mail(2, 0.1), Mail(3, 0.05)});
  mail->SetDelay(MailServer::kFindMailListPath, std::chrono::milliseconds(1500));
  const size_t dots = Asked(MailServer::kRedDotPath);
  box()->msgMgr->MailRedDot(1, std::nullopt, {});
  ASSERT_TRUE(Until([&] { return Asked(MailServer::kFindMailListPath) == fetches + 1; }));
  EXPECT_EQ(box()->addNum, 2);
  EXPECT_EQ(Asked(MailServer::kRedDotPath), dots + 1);
  PushMails({Mail(4, 0.01)});
  EXPECT_EQ(box()->Find(4), nullptr);
  EXPECT_TRUE(Until([&] { return Asked(MailServer::kFindMailListPath) == fetches + 2; }));
  ASSERT_TRUE(Served(MailServer::kFindMailListPath, fetches + 2));
  EXPECT_NE(box()->Find(3), nullptr);
  EXPECT_EQ(box()->Find(4), nullptr) << "the server's list did not hold it";
  mail->SetDelay(MailServer::kFindMailListPath, std::chrono::milliseconds(0));
  // A push that does not parse changes nothing.
  Push(halltest::kHallMsg, D::MailReceivedPub, std::string("\x0a\xff", 2));
  EXPECT_EQ(Ids().size(), 3u);
}

TEST_F(MailTest, ReceiveOneTable) {
  struct Case {
    const char* name;
    std::int32_t code;
    bool kept;
    bool got;
    const char* toast;
    bool window;
  };
  const std::vector<Case> cases{
      {"received", 200, true, true, "", true},
      {"already received", 5202, true, true, "Already received", false},
      {"expired", 5201, false, false, "Mail expired", false},
      {"other code", 5300, false, false, "Mail refused", false},
  };
  std::int64_t id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++id;
    HideToast();
    if (auto* w = Rewards()) w->OnSureButtonClick();
    ASSERT_EQ(Rewards(), nullptr);
    mail->SetMails({Mail(id, 1, 5, false, false, json::array({Award(1001, 50), Award(1002, 3, 4320), Award(1001, 25)}))});
    mail->SetCode(MailServer::kReceivePath, 200);
    Fetch();
    box()->TryGetMailInfo(id);
    ASSERT_TRUE(Until([&] { return box()->Find(id) && box()->Find(id)->items.has_value(); }));
    mail->SetCode(MailServer::kReceivePath, c.code);
    changed.clear();
    const size_t n = Asked(MailServer::kReceivePath);
    box()->SendGetRewards(id);
    ASSERT_TRUE(Served(MailServer::kReceivePath, n + 1));
    EXPECT_EQ(box()->Find(id) != nullptr, c.kept);
    if (c.kept) EXPECT_EQ(box()->Find(id)->isGet, c.got);
    EXPECT_EQ(ToastText(), c.toast);
    auto* w = Rewards();
    ASSERT_EQ(w != nullptr, c.window);
    if (w) {
      // Equal ids merged, sorted by id, the timed item in days.
      ASSERT_EQ(w->items().Count(), 2u);
      EXPECT_EQ(w->items()[0]->id, 1001);
      EXPECT_EQ(w->items()[0]->num, 75);
      EXPECT_EQ(w->items()[1]->id, 1002);
      auto* timed = dynamic_cast<LimitItem*>(w->items()[1].get());
      ASSERT_NE(timed, nullptr);
      EXPECT_EQ(timed->day, 3);
    }
  }
}

TEST_F(MailTest, RewardsWindowIsNotOpenedAgainWhileItIsOpen) {
  mail->SetMails({Mail(1, 1, 5, false, false, json::array({Award(2001, 1)})),
                  Mail(2, 2, 5, false, false, json::array({Award(2002, 9, 1440)}))});
  Fetch();
  for (std::int64_t id : {1, 2}) {
    box()->TryGetMailInfo(id);
    ASSERT_TRUE(Until([&] { return box()->Find(id)->items.has_value(); }));
  }
  box()->SendGetRewards(1);
  ASSERT_TRUE(Served(MailServer::kReceivePath));
  ASSERT_NE(Rewards(), nullptr);
  ASSERT_EQ(Rewards()->items().Count(), 1u);
  box()->SendGetRewards(2);
  ASSERT_TRUE(Served(MailServer::kReceivePath, 2));
  EXPECT_TRUE(box()->Find(2)->isGet);
  EXPECT_EQ(Rewards()->items()[0]->id, 2001) << "the open window keeps its items";
}

TEST_F(MailTest, PerMailAnswersActOnTheMailTheRequestNamed) {
  mail->SetMails({Mail(1), Mail(2), Mail(3)});
  Fetch();
  // The answer names another mail: the mail asked about is the one read, with a line.
  mail->SetNamedId(MailServer::kReadMailPath, 2);
  box()->TryGetMailInfo(1);
  ASSERT_TRUE(Served(MailServer::kReadMailPath));
  ASSERT_TRUE(Served(MailServer::kGetMailInfoPath));
  EXPECT_TRUE(box()->Find(1)->isRead);
  EXPECT_FALSE(box()->Find(2)->isRead);
  EXPECT_GE(LogIndex("the answer names mail 2, the request was for mail 1"), 0);
  // An error answer without data removes the mail it was sent for, and only that one.
  mail->SetCode(MailServer::kReceivePath, 5300, false);
  box()->SendGetRewards(3);
  ASSERT_TRUE(Served(MailServer::kReceivePath));
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{2, 1}));
  // A delete answer naming another mail deletes the one asked about.
  mail->SetNamedId(MailServer::kDeletePath, 1);
  box()->SendDelete(2);
  ASSERT_TRUE(Served(MailServer::kDeletePath));
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{1}));
}

TEST_F(MailTest, ReceiveAllAndDeleteAllTouchOnlyTheIdsTheyCarried) {
  mail->SetMails({Mail(1, 3, 5, false, false, json::array({Award(3001, 2)})),
                  Mail(2, 2, 5, true, true), Mail(3, 1, 5, false, false, json::array({Award(3001, 5), Award(3002, 1, 0)}))});
  Fetch();
  // A mail pushed after the request went out, before its answer.
  mail->SetDelay(MailServer::kReceiveAllPath, std::chrono::milliseconds(1500));
  box()->TryGetAllRewards();
  ASSERT_TRUE(Until([&] { return Asked(MailServer::kReceiveAllPath) == 1; }));
  PushMails({Mail(9, 0.01)});
  ASSERT_NE(box()->Find(9), nullptr);
  ASSERT_FALSE(box()->Find(1)->isGet) << "the answer came before the push";
  ASSERT_TRUE(Served(MailServer::kReceiveAllPath));
  std::vector<std::int64_t> sent = mail->Bodies(MailServer::kReceiveAllPath).at(0)["mailIds"].get<std::vector<std::int64_t>>();
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ(sent, (std::vector<std::int64_t>{1, 3}));
  EXPECT_TRUE(box()->Find(1)->isGet);
  EXPECT_TRUE(box()->Find(3)->isGet);
  EXPECT_TRUE(box()->Find(3)->isRead);
  EXPECT_FALSE(box()->Find(9)->isGet) << "its attachments were never claimed";
  EXPECT_FALSE(box()->Find(9)->isRead);
  ASSERT_NE(Rewards(), nullptr);
  ASSERT_EQ(Rewards()->items().Count(), 2u);
  EXPECT_EQ(Rewards()->items()[0]->num, 7);
  EXPECT_EQ(dynamic_cast<LimitItem*>(Rewards()->items()[1].get())->day, -1);
  Rewards()->OnSureButtonClick();

  // Delete-all removes what it sent; the mail pushed meanwhile stays.
  mail->SetDelay(MailServer::kDeleteAllPath, std::chrono::milliseconds(1500));
  box()->TryDeleteAll();
  ASSERT_TRUE(Until([&] { return Asked(MailServer::kDeleteAllPath) == 1; }));
  PushMails({Mail(10, 0.001)});
  ASSERT_TRUE(Served(MailServer::kDeleteAllPath));
  EXPECT_EQ(Ids(), (std::vector<std::int64_t>{10}));
  EXPECT_NE(Stored().find("\"id\":10"), std::string::npos);
}

TEST_F(MailTest, RedDotCountsAndTheHallsDotAtShow) {
  mail->SetMails({Mail(1, 1, 5, true, true), Mail(2, 1, 5, true, false), Mail(3, 1, 5, false, true)});
  Fetch();
  EXPECT_EQ(box()->RedNum, 2);
  EXPECT_EQ(RedDotData::mailRedNum(), 2);
  // The server counts one more: a fetch, and the count adds it.
  mail->SetRedDotCount(1);
  mail->SetMails({Mail(1, 1, 5, true, true), Mail(2, 1, 5, true, false), Mail(3, 1, 5, false, true), Mail(4, 0.5)});
  const size_t dots = Asked(MailServer::kRedDotPath);
  Game::Hall::HallWindowHooks::checkMailRedDot();
  ASSERT_TRUE(Served(MailServer::kRedDotPath, dots + 1));
  ASSERT_TRUE(Until([&] { return box()->Find(4) != nullptr; }));
  EXPECT_EQ(RedDotManager::Instance().GetRedDotCount(RedDotType::Mail, RedDotArgs{}), 3);
  EXPECT_TRUE(RedDotManager::Instance().IsShowRedDot(RedDotType::Mail, RedDotArgs{}));
  // Reading and receiving everything clears it.
  for (const auto& m : box()->Infos()) m->isRead = m->isGet = true;
  EXPECT_EQ(RedDotManager::Instance().GetRedDotCount(RedDotType::Mail, RedDotArgs{}), 0);
}

TEST_F(MailTest, AnswersThatAreNotAnswersChangeNothing) {
  mail->SetMails({Mail(1), Mail(2)});
  Fetch();
  struct Case {
    const char* name;
    std::string raw;
  };
  for (const Case& c : {Case{"not JSON", "<html>busy</html>"}, Case{"no resultCode", R"({"data":{"mailId":1}})"},
                        Case{"a code of the wrong kind", R"({"resultCode":"5x"})"}}) {
    SCOPED_TRACE(c.name);
    for (const char* path : {MailServer::kReceivePath, MailServer::kGetMailInfoPath, MailServer::kDeletePath})
      mail->SetRawAnswer(path, c.raw);
    const size_t r = Asked(MailServer::kReceivePath), d = Asked(MailServer::kDeletePath);
    box()->SendGetRewards(1);
    box()->SendDelete(2);
    ASSERT_TRUE(Served(MailServer::kReceivePath, r + 1));
    ASSERT_TRUE(Served(MailServer::kDeletePath, d + 1));
    EXPECT_EQ(Ids().size(), 2u);
    EXPECT_FALSE(box()->Find(1)->isGet);
  }
  // A code written as text is a real code.
  mail->SetRawAnswer(MailServer::kReceivePath, std::string(R"({"resultCode":"5300"})"));
  box()->SendGetRewards(1);
  ASSERT_TRUE(Until([&] { return box()->Find(1) == nullptr; }));
  // A capacity missing or below 1 keeps the one there is.
  for (json cap : {json(nullptr), json(0), json(-4)}) {
    mail->SetCapacity(cap);
    Fetch();
    EXPECT_EQ(box()->MaxCnt, 99);
  }
}

TEST_F(MailTest, StoredDataOfTheWrongFormIsIgnored) {
  const std::string key = "MailsData" + std::to_string(kUserId);
  for (const char* text : {"{\"id\":1}", "not json", "[1,2]"}) {
    SCOPED_TRACE(text);
    engine::PlayerPrefs::SetString(key, text);
    box()->GetLocalMails();
    EXPECT_TRUE(box()->Infos().empty());
  }
  // One mail of the wrong form goes with a line; the others load.
  auto good = Mail(5);
  mail->SetMails({good, Mail(6)});
  Fetch();
  json stored = json::parse(Stored());
  ASSERT_EQ(stored.size(), 2u);
  stored[0]["isRead"] = "yes";
  engine::PlayerPrefs::SetString(key, stored.dump());
  box()->GetLocalMails();
  EXPECT_EQ(Ids().size(), 1u);
  EXPECT_GE(LogIndex("a stored mail of the wrong form is dropped"), 0);
}

TEST_F(MailTest, TheStoreKeepsEveryFieldAndReplacesBytesThatAreNotText) {
  auto m = Mail(21, 1, 5, false, false, json::array({Award(4001, 12, 2880), Award(4002, 1)}));
  m.content = std::string("a\"b\\c\nd\t\x01 \xF0\x9F\x98\x80 end");
  m.sender = "Tim \"K\"";
  mail->SetMails({m});
  Fetch();
  box()->TryGetMailInfo(21);
  ASSERT_TRUE(Until([&] { return box()->Find(21)->items.has_value(); }));
  // A byte that is not text (a broken sequence from outside) on top.
  box()->Find(21)->msg->front().content += "\xff!";
  box()->Store();
  const MailInfo before = *box()->Find(21);
  box()->GetLocalMails();
  ASSERT_NE(box()->Find(21), nullptr);
  const MailInfo& after = *box()->Find(21);
  EXPECT_EQ(after.Content(), std::string("a\"b\\c\nd\t\x01 \xF0\x9F\x98\x80 end\xEF\xBF\xBD!"));
  EXPECT_EQ(after.sender, before.sender);
  EXPECT_EQ(after.title.size(), 2u);
  EXPECT_EQ(after.title[1].content, "Surat 21");
  EXPECT_EQ(after.sendTime, before.sendTime);
  EXPECT_EQ(after.expTime, before.expTime);
  ASSERT_TRUE(after.items.has_value());
  ASSERT_EQ(after.items->size(), 2u);
  EXPECT_EQ((*after.items)[0].id, 4001);
  EXPECT_EQ((*after.items)[0].num, 12);
  EXPECT_EQ((*after.items)[0].day, 2);
  EXPECT_EQ((*after.items)[1].day, -1);
  // The text the store holds is JSON that the standard reader takes.
  EXPECT_NO_THROW((void)json::parse(Stored()));
}

}  // namespace
}  // namespace mailtest
