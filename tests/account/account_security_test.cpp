// Account security over the loopback service, signed in: the mobile, Facebook and Apple
// bindings with their answers (record, preferences, saved login record, hall frames, reward),
// the switch to the account that owns an identity, the ownership proofs, the account
// attributes and the deletion, which leaves nothing of the account on the device.
#include "security_fixture.h"

#include "account/login_store.h"
#include "hall/hall_hooks.h"
#include "net/net_context.h"
#include "net/protocol/hall.pb.h"
#include "platform/facebook_sdk.h"
#include "ui/reddot/red_dot_data.h"

namespace accounttest {
namespace {

using ::testing::ElementsAre;
using Game::Hall::AccountSecurityMsgMgr;
using Game::Hall::RewardDataHttpModel;
using nlohmann::json;
namespace D = KorvelDomino::Dictionary;

// The event argument has to hold exactly this optional type, or any_cast throws; "no reward" is an
// empty optional and not an empty argument. The event must exist, so tests wait for it first.
std::optional<RewardDataHttpModel> Reward(const RecordedEvent* e) {
  return std::any_cast<std::optional<RewardDataHttpModel>>(e->arg);
}

// Adds a saved login record and a completed Facebook sign-in to the signed-in account fixture.
class AccountSecurityTest : public SecurityTest {
 protected:
  // A saved login answer as the sign-in left it (a guest), with a member the client does not model.
  void SaveLoginRecord() {
    // The loginType of 1 is the starting value that an accepted binding has to change: to 2 for
    // mobile and to 3 for Facebook.
    account::LoginStore::Set(account::LoginStore::kLastLoginAccountData,
                             json{{"id", kAccountId}, {"token", kToken}, {"loginType", 1}, {"extra", "kept"},
                                  {"zkModel", {{"host", "ws://127.0.0.1"}, {"port", 1}}}}
                                 .dump());
  }
  // Parsing throws when nothing is stored, so SaveLoginRecord has to come first.
  static json SavedRecord() { return json::parse(account::LoginStore::Get(account::LoginStore::kLastLoginAccountData)); }
  // Answers a Facebook login that the code under test has already begun, so call it after
  // BindFaceBook or VerifyAccountIsBindFaceBook.
  void CompleteFacebook(const std::string& user = "fb-user-9", const std::string& token = "fb-token-9") {
    platform::FacebookLoginResult ok;
    ok.accessToken = std::make_shared<platform::FacebookAccessToken>(platform::FacebookAccessToken{token, user});
    platform::FacebookSdk::Instance().CompleteLogin(ok);
  }
};

// With 7 to 9 digits the first three stay and the next four become the stars: 812, 3456, 78 gives
// 812****78. With 5 or 6 digits two stay and three are replaced, still by four stars: 81, 234, 5
// gives 81****5. Four digits or none come back unchanged.
TEST(BoundNumberMask, OnlyTheRunAtItsPositionIsMasked) {
  struct Case {
    std::string number, shown;
  };
  // In 12312312 the masked run 1231 also stands at the very start, so replacing by value instead
  // of by position would hide the wrong digits.
  for (const Case& c : std::vector<Case>{{"812345678", "812****78"},
                                        {"81234", "81****"},
                                        {"812345", "81****5"},
                                        {"8123456", "812****"},
                                        {"12312312", "123****2"},
                                        {"1234", "1234"},
                                        {"", ""}}) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(Game::Hall::MaskPhone(c.number), c.shown);
  }
}

TEST_F(AccountSecurityTest, MobileBindingChecksItsInputAndSendsTheDigest) {
  SignIn();
  // Each of these three calls has one bad input, and the result names it: 1 for the password, 2
  // for the number, 3 for the missing SMS code.
  EXPECT_EQ(security->BindMobileAccount(kNumber, "abcdef", kSmsCode, false), 1);
  EXPECT_EQ(security->BindMobileAccount("8123", kPass, kSmsCode, false), 2);
  EXPECT_EQ(security->BindMobileAccount(kNumber, kPass, "", false), 3);
  // Gives a request sent by mistake time to reach the peer; without the wait the check for no
  // requests would pass too early.
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(LoginRequests(AccountSecurityMsgMgr::kBindMobilePath).empty());

  // The answer does not matter here, as the test looks at the request.
  Reply(AccountSecurityMsgMgr::kBindMobilePath, 401);
  // The number is given with a leading zero, which must be gone from the request body below.
  ASSERT_EQ(security->BindMobileAccount(std::string("0") + kNumber, kPass, kSmsCode, false), 0);
  const auto r = Sent(AccountSecurityMsgMgr::kBindMobilePath);
  // ElementsAre compares the whole list in order, so an added, missing or moved member fails.
  EXPECT_THAT(MemberOrder(r), ElementsAre("mobile", "password", "areaCode", "smsCode"));
  EXPECT_EQ(r.body["mobile"], kNumber);
  EXPECT_EQ(r.body["password"], kPassDigest);
  EXPECT_EQ(r.body["areaCode"], 62);
  EXPECT_EQ(r.body["smsCode"], kSmsCode);
  // The log line must carry the number in its masked form.
  EXPECT_TRUE(log.Contains("BindMobile areaCode:62 mobile:812****78"));
}

TEST_F(AccountSecurityTest, AnAcceptedMobileBindingUpdatesRecordPreferencesSavedLoginAndShowsTheReward) {
  SignIn();
  SaveLoginRecord();
  security->isAlreadShowBindRed = true;
  Reply(AccountSecurityMsgMgr::kBindMobilePath, 200, {{"awardNum", 3000}, {"awardType", 2}});
  // Counted before the call, because signing in may already have caused such frames; the end of
  // the test expects one more.
  const size_t currencyBefore = HallFrames(D::FlushCurrency);
  ASSERT_EQ(security->BindMobileAccount(kNumber, kPass, kSmsCode, false), 0);
  // The 0 above says just that the input was accepted and the request started. The state below is
  // filled in when the answer arrives, so the test waits for the event.
  ASSERT_TRUE(WaitEvent(UIEventEnum::BindMobileCallBack));

  EXPECT_EQ(user->phoneNumber(), kNumber);
  EXPECT_TRUE(user->hasBindMobile());
  EXPECT_EQ(user->BindAreaCode(), "62");
  EXPECT_EQ(user->loginType(), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetString("IsForeverHideGuestButton"), "Yes");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("isBindMobile", 0), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("lasetLoginType", 0), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetString("LastInputPhone"), kNumber);
  const json saved = SavedRecord();
  EXPECT_EQ(saved["loginType"], 2);
  EXPECT_EQ(saved["hasBindMobile"], true);
  // The saved record must be updated in place: rebuilding it from known fields would lose this
  // member.
  EXPECT_EQ(saved["extra"], "kept");
  const auto remembered = logic->GetLocalAccountList();
  ASSERT_EQ(remembered.size(), 1u);
  EXPECT_EQ(remembered[0].account, kNumber);
  EXPECT_EQ(remembered[0].pass, kPass);
  const auto reward = Reward(LastEvent(UIEventEnum::BindMobileCallBack));
  ASSERT_TRUE(reward.has_value());
  EXPECT_EQ(reward->awardType, 2);
  EXPECT_EQ(reward->awardNum, 3000);
  // The refresh goes over the hall connection and not with the HTTP answer, so it is polled for.
  EXPECT_TRUE(Pump([&] { return HallFrames(D::FlushCurrency) == currencyBefore + 1; })) << "a currency refresh";
}

TEST_F(AccountSecurityTest, ARefusedMobileBindingKeepsTheRememberedPasswordOfThatNumber) {
  SignIn();
  // Stored before the attempt with a different password, so that an overwrite by the refused
  // binding would show.
  logic->LocalAccountSave(kNumber, "old999pass");
  Reply(AccountSecurityMsgMgr::kBindMobilePath, 401);
  ASSERT_EQ(security->BindMobileAccount(kNumber, kPass, kSmsCode, false), 0);
  ASSERT_TRUE(WaitEvent(UIEventEnum::BindMobileCallBack));
  // The callback event is raised for a refusal too, with an empty reward.
  EXPECT_FALSE(Reward(LastEvent(UIEventEnum::BindMobileCallBack)).has_value());
  EXPECT_EQ(ToastText(), "Code 401");
  const auto remembered = logic->GetLocalAccountList();
  ASSERT_EQ(remembered.size(), 1u);
  EXPECT_EQ(remembered[0].pass, "old999pass");
  EXPECT_FALSE(user->hasBindMobile());
  EXPECT_TRUE(engine::PlayerPrefs::GetString("LastInputPhone").empty());
}

TEST_F(AccountSecurityTest, MobileBindingAnswersOfTheWrongShapeAndProofBindingsShowNoReward) {
  SignIn();
  struct Case {
    const char* what;
    loopback::HttpReply reply;
    bool proof;
    bool bound;
    std::optional<int> verified;
  };
  // Code 200 binds the number even if the reward cannot be read. An answer that is not JSON or has
  // no resultCode does not bind. In the proof case the reward is readable but withheld, and
  // VerifyAccountSuccess is raised with code 1.
  const std::vector<Case> cases = {
      {"data not a reward", loopback::HttpReply::Json(json{{"resultCode", 200}, {"data", {{"awardNum", "x"}}}}.dump()), false, true, {}},
      {"not JSON", loopback::HttpReply::Text("oops"), false, false, {}},
      {"no resultCode", loopback::HttpReply::Json(json{{"data", 1}}.dump()), false, false, {}},
      {"deletion proof", loopback::HttpReply::Json(json{{"resultCode", 200}, {"data", {{"awardNum", 5}, {"awardType", 2}}}}.dump()),
       true, true, 1},
  };
  // Counts requests over all the cases, since they share one path and the peer's record is not
  // emptied between them.
  size_t n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Events and the bound flag are reset so that no case can pass on what the one before it left
    // behind.
    events.clear();
    user->SetHasBindMobile(false);
    ReplyRaw(AccountSecurityMsgMgr::kBindMobilePath, c.reply);
    ASSERT_EQ(security->BindMobileAccount(kNumber, kPass, kSmsCode, c.proof), 0);
    Sent(AccountSecurityMsgMgr::kBindMobilePath, ++n);
    ASSERT_TRUE(WaitEvent(UIEventEnum::BindMobileCallBack));
    EXPECT_FALSE(Reward(LastEvent(UIEventEnum::BindMobileCallBack)).has_value());
    EXPECT_EQ(user->hasBindMobile(), c.bound);
    if (c.verified)
      EXPECT_EQ(EventCode(UIEventEnum::VerifyAccountSuccess), *c.verified);
    else
      EXPECT_EQ(LastEvent(UIEventEnum::VerifyAccountSuccess), nullptr);
  }
  // One each: the answer without resultCode is a JSON object and is not accepted, so it adds to
  // neither message.
  EXPECT_EQ(log.Count("/account/bindMobile: data is not a reward"), 1u);
  EXPECT_EQ(log.Count("/account/bindMobile: the answer is not a JSON object; handled as code 0"), 1u);
}

TEST_F(AccountSecurityTest, BindingsAndProofsLostInTransportHideTheOverlayAndShowCodeZero) {
  SignIn();
  ReplyRaw(AccountSecurityMsgMgr::kBindFacebookPath, Dropped());
  security->BindFaceBook(false);
  CompleteFacebook();
  // Checked before the wait, as an overlay that never appeared would also count as hidden.
  EXPECT_TRUE(OverlayShown());
  ASSERT_TRUE(Pump([&] { return !OverlayShown(); }));
  EXPECT_EQ(ToastText(), "Code 0");

  // Both halves expect the same toast text, so the second starts from a reset state.
  ui().ResetState();
  ReplyRaw(AccountSecurityMsgMgr::kVerifyPath, Dropped());
  // The request is sent directly, without the sign-in that leads to it, so the test puts up the
  // overlay itself.
  Game::Hall::ShowWaitingOverlay();
  World::GetExitsMsg<AccountSecurityMsgMgr>()->SendVerifyAccountIsBindRequest(2, "fb-user-9", "fb-token-9");
  ASSERT_TRUE(Pump([&] { return !OverlayShown(); }));
  EXPECT_EQ(ToastText(), "Code 0");
}

TEST_F(AccountSecurityTest, AnAcceptedFacebookBindingSetsTheHeadAndRaisesTheReward) {
  SignIn();
  SaveLoginRecord();
  // The Facebook reward lies one level deeper, under bindAward, while the mobile answer has
  // awardNum directly in its data.
  Reply(AccountSecurityMsgMgr::kBindFacebookPath, 200,
        {{"bindAward", {{"awardNum", 800}, {"awardType", 1}}}, {"facebookAvatar", "https://fb.example/p/9.jpg"}});
  security->BindFaceBook(false);
  CompleteFacebook();
  const auto r = Sent(AccountSecurityMsgMgr::kBindFacebookPath);
  EXPECT_THAT(MemberOrder(r), ElementsAre("thirdPartyToken", "thirdPartyUserId"));
  EXPECT_EQ(r.body["thirdPartyToken"], "fb-token-9");
  EXPECT_EQ(r.body["thirdPartyUserId"], "fb-user-9");
  ASSERT_TRUE(WaitEvent(UIEventEnum::BindFaceBookCallBack));
  const auto reward = Reward(LastEvent(UIEventEnum::BindFaceBookCallBack));
  ASSERT_TRUE(reward.has_value());
  EXPECT_EQ(reward->awardNum, 800);
  EXPECT_TRUE(user->hasBindFaceBook());
  EXPECT_EQ(user->FaceBookHeadUrl(), "https://fb.example/p/9.jpg");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("isBindFaceBook", 0), 1);
  EXPECT_EQ(SavedRecord()["loginType"], 3);
  EXPECT_EQ(SavedRecord()["hasBindFaceBook"], true);
  // The new head picture must also reach the hall, as a PlayerSet frame whose operation is
  // SetFace.
  ASSERT_TRUE(Pump([&] { return !Received<KorvelDomino::Hall::PlayerInfoSetRequest>(D::PlayerSet).empty(); }));
  const auto set = Received<KorvelDomino::Hall::PlayerInfoSetRequest>(D::PlayerSet).back();
  EXPECT_EQ(set.op(), KorvelDomino::Hall::SetFace);
  EXPECT_EQ(set.faceurl(), "https://fb.example/p/9.jpg");
}

// Three attempts in a row: Facebook outside a proof switches accounts, Facebook inside a proof
// just shows a toast, and Apple outside a proof switches again.
TEST_F(AccountSecurityTest, AnIdentityOwnedByAnotherAccountSwitchesToItOutsideAProofOnly) {
  SignIn();
  // 322 outside a proof: the login world and a Facebook sign-in.
  Reply(AccountSecurityMsgMgr::kBindFacebookPath, 322);
  // Set so that the switch can be seen to clear it.
  security->isAlreadShowBindRed = true;
  security->BindFaceBook(false);
  CompleteFacebook();
  ASSERT_TRUE(WaitEvent(UIEventEnum::BindFaceBookCallBack));
  EXPECT_FALSE(Reward(LastEvent(UIEventEnum::BindFaceBookCallBack)).has_value());
  EXPECT_TRUE(WorldManager::IsLoginWorld());
  EXPECT_TRUE(security->isChangeLogin);
  EXPECT_TRUE(account::AccountContext::isChangeLogin());
  EXPECT_FALSE(security->isAlreadShowBindRed);
  // The identity from the one completed sign-in is used again for the login, so the player is not
  // asked twice.
  EXPECT_EQ(Sent(Game::Hall::LoginMsgMgr::kFacebookLoginPath).body["thirdPartyUserId"], "fb-user-9");

  // Inside a proof: the toast, no switch.
  WorldManager::curWorldEnum = WorldEnum::HallWorld;
  // The 322 answer scripted at the top still applies to this second attempt. Old events are
  // cleared so the wait below cannot end on the first callback.
  events.clear();
  security->BindFaceBook(true);
  CompleteFacebook();
  ASSERT_TRUE(WaitEvent(UIEventEnum::BindFaceBookCallBack));
  EXPECT_EQ(ToastText(), "Bound to another account");
  EXPECT_TRUE(WorldManager::IsHallWorld());
  // Still the one request of the first attempt; the proof added none.
  EXPECT_EQ(LoginRequests(Game::Hall::LoginMsgMgr::kFacebookLoginPath).size(), 1u);

  // 324: an Apple sign-in with the identity just signed in.
  Reply(AccountSecurityMsgMgr::kBindApplePath, 324);
  // An empty callback is allowed.
  security->BindApple({}, false);
  platform::AppleSignIn::Complete({"apple-user-3", "apple-token-3", "Ann", "Authorized", ""});
  const auto apple = Sent(Game::Hall::LoginMsgMgr::kAppleLoginPath);
  EXPECT_EQ(apple.body["thirdPartyUserId"], "apple-user-3");
  EXPECT_EQ(apple.body["thirdPartyToken"], "apple-token-3");
  // The world was set back to the hall before the proof, so this shows a second switch.
  EXPECT_TRUE(WorldManager::IsLoginWorld());
}

TEST_F(AccountSecurityTest, AppleBindingAndProofsFollowTheSignIn) {
  SignIn();
  std::vector<bool> callbacks;
  security->BindApple([&](bool ok) { callbacks.push_back(ok); }, false);
  platform::AppleSignIn::Complete({"", "", "", "", "cancelled"});
  EXPECT_EQ(ToastText(), "Apple binding cancelled");
  EXPECT_THAT(callbacks, ElementsAre(false));

  SaveLoginRecord();
  Reply(AccountSecurityMsgMgr::kBindApplePath, 200);
  security->BindApple([&](bool ok) { callbacks.push_back(ok); }, true);
  platform::AppleSignIn::Complete({"apple-user-3", "apple-token-3", "Ann", "Authorized", ""});
  // Checked before the binding request is waited for: the callback reports that the Apple sign-in
  // succeeded, not that the service accepted the binding.
  EXPECT_THAT(callbacks, ElementsAre(false, true));
  const auto r = Sent(AccountSecurityMsgMgr::kBindApplePath);
  EXPECT_THAT(MemberOrder(r), ElementsAre("thirdPartyToken", "thirdPartyUserId"));
  ASSERT_TRUE(WaitEvent(UIEventEnum::VerifyAccountSuccess));
  // A binding made as a proof raises both events. The code tells the kind of proof: 7 here, 1 for
  // a mobile binding and 2 for the Facebook proof below.
  EXPECT_EQ(EventCode(UIEventEnum::VerifyAccountSuccess), 7);
  EXPECT_NE(LastEvent(UIEventEnum::BindAppleCallBack), nullptr);
  EXPECT_TRUE(user->hasBindApple());
  EXPECT_EQ(SavedRecord()["hasBindApple"], true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("isBindApple", 0), 1);

  // Proofs by signing in again.
  ClearToast();
  security->VerifyAccountIsBindApple();
  platform::AppleSignIn::Complete({"", "", "", "", "cancelled"});
  EXPECT_EQ(ToastText(), "Apple proof cancelled");
  Reply(AccountSecurityMsgMgr::kVerifyPath, 200);
  // The Apple binding above already raised VerifyAccountSuccess, so it has to be cleared before
  // the next wait.
  events.clear();
  security->VerifyAccountIsBindFaceBook();
  CompleteFacebook("fb-user-4", "fb-token-4");
  const auto v = Sent(AccountSecurityMsgMgr::kVerifyPath);
  // The type sent here comes back as the code of the VerifyAccountSuccess event.
  EXPECT_EQ(v.body["type"], 2);
  EXPECT_EQ(v.body["thirdPartyUserId"], "fb-user-4");
  EXPECT_EQ(v.body["bizType"], 4);
  ASSERT_TRUE(WaitEvent(UIEventEnum::VerifyAccountSuccess));
  EXPECT_EQ(EventCode(UIEventEnum::VerifyAccountSuccess), 2);
  EXPECT_EQ(ToastText(), "Verified");
  EXPECT_TRUE(log.Contains("第三方账号验证通过"));

  Reply(AccountSecurityMsgMgr::kVerifyPath, 401);
  events.clear();
  security->VerifyAccountIsBindApple();
  platform::AppleSignIn::Complete({"apple-user-3", "apple-token-3", "Ann", "Authorized", ""});
  // The second request on this path: the Facebook proof sent the first, and the cancelled Apple
  // sign-in sent none.
  Sent(AccountSecurityMsgMgr::kVerifyPath, 2);
  // Waiting for the toast makes sure the refusal has been handled before the missing event is
  // checked.
  ASSERT_TRUE(Pump([&] { return ToastText() == "Code 401"; }));
  EXPECT_EQ(LastEvent(UIEventEnum::VerifyAccountSuccess), nullptr);
}

TEST_F(AccountSecurityTest, AttributesFillTheRecordOnlyWhenTheyRead) {
  SignIn();
  auto* msg = World::GetExitsMsg<AccountSecurityMsgMgr>();
  Reply(AccountSecurityMsgMgr::kAttributePath, 200, {{"friendNum", 12}, {"decorationNum", 4}});
  msg->SendGetAccountAttributeRequest();
  ASSERT_TRUE(Pump([&] { return user->FirendNum() == 12; }));
  EXPECT_EQ(user->SkinCount(), 4);
  // Text where a number belongs makes the whole record unreadable, so the earlier count of 12 must
  // stay.
  Reply(AccountSecurityMsgMgr::kAttributePath, 200, {{"friendNum", "many"}});
  msg->SendGetAccountAttributeRequest();
  Sent(AccountSecurityMsgMgr::kAttributePath, 2);
  EXPECT_EQ(user->FirendNum(), 12);
  EXPECT_TRUE(log.Contains("data is not an attribute record"));
}

TEST_F(AccountSecurityTest, TheBindRedDotCountsAsSeenUntilAccountsSwitch) {
  SignIn();
  // Stops the test if the hook was never set, instead of calling an empty one.
  ASSERT_TRUE(RedDotData::alreadyShowBindRed);
  EXPECT_FALSE(RedDotData::alreadyShowBindRed());
  // Changed after the first call to show that the hook reads the current flag and not a copy from
  // sign-in.
  security->isAlreadShowBindRed = true;
  EXPECT_TRUE(RedDotData::alreadyShowBindRed());
  Game::Hall::HallHooks::clearBindRedDot();
  EXPECT_FALSE(security->isAlreadShowBindRed);
  user->SetHasBindMobile(true);
  EXPECT_TRUE(RedDotData::accountBinding().hasBindMobile);
}

TEST_F(AccountSecurityTest, AnAcceptedDeletionLeavesNothingOfTheAccountOnTheDevice) {
  SignIn();
  SaveLoginRecord();
  // The user record holds the number without a leading zero, while the remembered login and
  // LastInputPhone hold it with one. The deletion has to match both spellings.
  user->SetPhoneNumber(kNumber);
  logic->LocalAccountSave(std::string("0") + kNumber, kPass);
  // A second account on the same device, which must survive the deletion.
  logic->LocalAccountSave("8199999999", "other1pass");
  engine::PlayerPrefs::SetString("LastInputPhone", std::string("0") + kNumber);
  int backToLogin = 0;
  net::NetContext::backToLogin = [&] { ++backToLogin; };
  Reply(AccountSecurityMsgMgr::kCloseAccountPath, 200);
  World::GetExitsMsg<AccountSecurityMsgMgr>()->SendDeleteAccountRequest(1, "Too many ads");
  const auto r = Sent(AccountSecurityMsgMgr::kCloseAccountPath);
  EXPECT_THAT(MemberOrder(r), ElementsAre("reason", "verifyType"));
  EXPECT_EQ(r.body["reason"], "Too many ads");
  EXPECT_EQ(r.body["verifyType"], 1);
  // Going back to the login must happen once; the checks after it rely on the cleanup being done
  // by then.
  ASSERT_TRUE(Pump([&] { return backToLogin == 1; }));
  EXPECT_EQ(ToastText(), "Account deleted");
  EXPECT_TRUE(log.Contains("OnDeleteAccount Result Code:200"));
  EXPECT_TRUE(user->token().empty());
  EXPECT_TRUE(engine::PlayerPrefs::GetString("LastInputPhone").empty());
  const auto remembered = logic->GetLocalAccountList();
  ASSERT_EQ(remembered.size(), 1u);
  EXPECT_EQ(remembered[0].account, "8199999999");

  // The hook refers to the local counter, so it is removed before that goes out of scope.
  net::NetContext::backToLogin = nullptr;
  // After a restart the values come from what was stored, so a record cleared in memory alone
  // would show up again here.
  Reboot();
  EXPECT_TRUE(account::LoginStore::Get(account::LoginStore::kLastLoginAccountData).empty());
  EXPECT_EQ(logic->LoginWithAutoing(), 2) << "no automatic login after the restart";
  for (const auto& entry : logic->GetLocalAccountList()) EXPECT_NE(entry.account, std::string("0") + kNumber);
}

TEST_F(AccountSecurityTest, ARefusedDeletionKeepsThePlayerSignedIn) {
  SignIn();
  SaveLoginRecord();
  int backToLogin = 0;
  net::NetContext::backToLogin = [&] { ++backToLogin; };
  Reply(AccountSecurityMsgMgr::kCloseAccountPath, 401);
  World::GetExitsMsg<AccountSecurityMsgMgr>()->SendDeleteAccountRequest(0, "r");
  // The refusal has been handled once its toast shows; until then the checks that nothing changed
  // would prove nothing.
  ASSERT_TRUE(Pump([&] { return ToastText() == "Code 401"; }));
  EXPECT_EQ(backToLogin, 0);
  EXPECT_FALSE(account::LoginStore::Get(account::LoginStore::kLastLoginAccountData).empty());
  EXPECT_EQ(user->token(), kToken);
  // A refusal must leave the hall connection up as well as the token and the saved record.
  EXPECT_TRUE(net->IsConnected());
  net::NetContext::backToLogin = nullptr;
}

}  // namespace
}  // namespace accounttest
