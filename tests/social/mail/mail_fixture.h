/*
 * Runs the client's mailbox against a scripted mail service inside one process, so a test can set
 * the server's state, act through box(), and then check both ends. Requests go out over HTTPS and
 * are counted per path by Asked, while Served waits for their answers; pushes come in through the
 * hall connection instead. Changes to the box reach the fixture as events, collected in
 * listChanges and changed. Tests usually call SetMails, then Fetch, and only then look at Ids,
 * Stored, Rewards or ToastText.
 */
#pragma once
// The signed-in hall with the mail managers against the loopback service's scripted mail
// paths (protected HTTPS, read with the service's key) and the hall server for the new-mail
// push (210, a real frame). The rewards-received window opens from its real template.
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/util/time_helper.h"
#include "engine/player_prefs.h"
#include "hall/hall_fixture.h"
#include "hall/items_get_window.h"
#include "loopback/game_servers_mail.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "social/install_social.h"
#include "social/mail/mail_data.h"
#include "social/mail/mail_msg.h"
#include "ui/framework/toast.h"
#include "ui/framework/ui_manager.h"

namespace mailtest {

using Game::Hall::MailDataMgr;
using Game::Hall::MailInfo;
using Game::Hall::MailMsgMgr;
using loopback::MailServer;
using loopback::ServerMail;
namespace D = KorvelDomino::Dictionary;

// One day in milliseconds, the unit of Now() and of the send and expiry times.
constexpr std::int64_t kDay = 86'400'000;

class MailTest : public halltest::HallTest {
 protected:
  void SetUp() override {
    // Rows a deriving test named first are kept.
    moreToasts = (moreToasts.empty() ? std::string() : moreToasts + ", ") +
                 R"({"key": "MailExpired", "value": "Mail expired", "toastEnum": 0, "showErrorCode": false})";
    // Code 5201 reads "Gone" here but "Mail expired" in the MailExpired row, so the toast text
    // shows which row was used; ReceiveOneTable expects "Mail expired".
    moreSocketErrors = R"({"Key": 5201, "value": "Gone", "toastEnum": 0, "showErrorCode": false},
      {"Key": 5202, "value": "Already received", "toastEnum": 0, "showErrorCode": false},
      {"Key": 5300, "value": "Mail refused", "toastEnum": 0, "showErrorCode": false})";
    moreTexts = (moreTexts.empty() ? std::string() : moreTexts + ", ") + R"({"Key": "NDays", "value": "{0} days"})";
    CopyContent("Assets/GameData/GameHall/Prefabs/Window/ItemsGetWindow.prefab");
    for (const char* f : {"ToastReward", "RewardsComp"})
      CopyContent(std::string("Assets/GameData/GameHall/Prefabs/DynamicItem/") + f + ".prefab");
    CopyContent("Assets/GameData/GameHall/Data/TxtData/Items.json");
    for (const char* f : {"_Items.spriteatlas", "coin.png", "coin.png.meta", "diamond.png"})
      CopyContent(std::string("Assets/GameData/GameHall/Texture/Items/") + f);
    halltest::HallTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so without this check the lines
    // below would go on with a peer that may not exist.
    if (HasFatalFailure()) return;
    Game::Hall::InstallSocial();
    // The mail paths are scripted before the login below, because the hall already asks for the
    // red dot at sign-in.
    mail = std::make_unique<MailServer>(peer->service);
    mail->SetServerTime(Now());
    CreateHall();
    ASSERT_TRUE(ConnectAndLogin());
    calls.clear();
    // Connected only after the login, so events raised during sign-in are not counted.
    listListener = engine::Delegate<void()>([this] { ++listChanges; });
    mailListener = engine::Delegate<void(int64_t)>([this](int64_t id) { changed.push_back(id); });
    EventManager::Instance().MailListChanged.AddListener(listListener);
    EventManager::Instance().MailChanged.AddListener(mailListener);
  }
  // Also runs when SetUp stopped early, so mail can still be null here. The listeners capture this
  // and must be removed before the fixture goes away.
  void TearDown() override {
    EventManager::Instance().MailListChanged.RemoveListener(listListener);
    EventManager::Instance().MailChanged.RemoveListener(mailListener);
    if (HasFailure() && mail)
      for (const auto& p : mail->Problems()) std::cerr << "mail service: " << p << "\n";
    halltest::HallTest::TearDown();
    mail.reset();
  }

  static std::int64_t Now() { return TimeHelper::GetUtcNowMs(); }
  MailDataMgr* box() const { return Game::Hall::FindMailData(); }

  // A mail on the server: sent `ageDays` ago, expiring in `leftDays`.
  static ServerMail Mail(std::int64_t id, double ageDays = 1, double leftDays = 10, bool read = false, bool got = false,
                         nlohmann::json attachments = nlohmann::json::array()) {
    ServerMail m;
    m.id = id;
    m.title = nlohmann::json::array({{{"languageId", 1}, {"content", "Mail " + std::to_string(id)}},
                                     {{"languageId", 2}, {"content", "Surat " + std::to_string(id)}}});
    m.isRead = read;
    m.attachmentReceived = got;
    // Fractions and negatives work: ageDays 0.5 is 43,200,000 ms ago, and leftDays -0.5 is a mail
    // that expired twelve hours ago. Each call reads the clock anew, so a test that needs two
    // equal send times copies one.
    m.sendTime = Now() - static_cast<std::int64_t>(ageDays * kDay);
    m.expTime = Now() + static_cast<std::int64_t>(leftDays * kDay);
    m.content = "Body of " + std::to_string(id);
    m.attachments = std::move(attachments);
    return m;
  }
  // The optional time is in minutes: 4320 shows up in the client as 3 days. Without it the key is
  // left out, and the client's day is then -1, as it is for 0.
  static nlohmann::json Award(std::int32_t item, std::int64_t count, std::optional<std::int64_t> minutes = {}) {
    nlohmann::json a{{"itemId", item}, {"count", count}};
    if (minutes) a["itemPossessInterval"] = *minutes;
    return a;
  }

  // Requests of a path answered and handled (counted from the start of the test).
  bool Served(const char* path, size_t count = 1) { return Answered(path, count); }
  // Counts requests as they arrive, so with a delay set it rises before Served is satisfied.
  size_t Asked(const char* path) const { return mail->Bodies(path).size(); }

  // A fetch of the server's box, answered.
  void Fetch() {
    // Counted before asking, so that an earlier answer can't satisfy the wait. A full box sends no
    // request, which makes this helper fail.
    const size_t n = Asked(MailServer::kFindMailListPath);
    box()->TryGetMails();
    ASSERT_TRUE(Served(MailServer::kFindMailListPath, n + 1));
  }
  // Keeps the box's own order, unread first and then newest first, not the order given to
  // SetMails.
  std::vector<std::int64_t> Ids() const {
    std::vector<std::int64_t> ids;
    for (const auto& m : box()->Infos()) ids.push_back(m->id);
    return ids;
  }
  std::string Stored() const { return engine::PlayerPrefs::GetString("MailsData" + std::to_string(kUserId)); }

  // The hall's new-mail push as a real frame.
  void PushMails(const std::vector<ServerMail>& mails) {
    // Only the brief is sent: content and attachments of the ServerMail are not copied.
    KorvelDomino::Hall::MailReceivedPub pub;
    pub.set_command(D::MailReceivedPub);
    for (const auto& m : mails) {
      auto* b = pub.add_mails();
      b->set_id(m.id);
      for (const auto& t : m.title) {
        auto* l = b->add_title();
        l->set_languageid(t["languageId"].get<std::int32_t>());
        l->set_content(t["content"].get<std::string>());
      }
      b->set_isread(m.isRead);
      b->set_attachmentreceived(m.attachmentReceived);
      b->set_sendtime(m.sendTime);
      b->set_exptime(m.expTime);
    }
    Push(halltest::kHallMsg, D::MailReceivedPub, pub);
  }

  // A window that exists but is hidden counts as none.
  Game::Hall::ItemsGetWindow* Rewards() const {
    auto* w = Trelm::UIFramwork::UIManager::Instance().GetWindw<Game::Hall::ItemsGetWindow>();
    return w && w->Visible ? w : nullptr;
  }
  // Empty when no toast is showing, which is how a test checks that none appeared.
  std::string ToastText() const {
    auto* t = Trelm::UIFramwork::ToastManager::Current();
    return t && t->IsShowing() ? t->CurrentText() : std::string();
  }
  void HideToast() {
    if (auto* t = Trelm::UIFramwork::ToastManager::Current()) t->HideToast();
  }

  std::unique_ptr<MailServer> mail;
  // Both records grow through the whole test; a test resets them just before the step it measures.
  int listChanges = 0;
  std::vector<std::int64_t> changed;
  engine::Delegate<void()> listListener;
  engine::Delegate<void(int64_t)> mailListener;
};

}  // namespace mailtest
