// The account record as the hall world holds it: derived values, the bankruptcy rules, the
// currency refresh, win rates, the reset step, the login answer's JSON and what it tells the
// connection layer and the push-token report.
#include "account/user_data_mgr.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/account_context.h"
#include "assets/assets_fixture.h"
#include "assets/config/config_conter.h"
#include "core/log_to_engine.h"
#include "core/pref_keys.h"
#include "core/type_manager.h"
#include "core/util/helper_context.h"
#include "core/world_manager.h"
#include "engine/player_prefs.h"
#include "hall/hall_world.h"
#include "net/net_context.h"
#include "net/protocol/hall.pb.h"
#include "net/protocol/user.pb.h"

namespace {

using Game::Hall::HallWorld;
using Game::Hall::UserDataMgr;

// Most tests work on the plain `record` member and need no world; one test creates a hall world to
// check who owns the record and when it goes. The country table is packed and loaded for real,
// because area codes are looked up in it.
class UserDataMgrTest : public assetstest::AssetsTest {
 protected:
  void SetUp() override {
    coretest::LogToEngine();
    Country(R"([{"areaCode": 62, "id": 18, "name": "Indonesia", "shortName": "ID"},
                {"areaCode": 91, "id": 5, "name": "India", "shortName": "IN"}])");
  }
  void TearDown() override {
    // The config tables and the push-token hook are static and outlive a test. One test installs a
    // hook that refers to a local vector, so it has to be replaced before anything calls it again.
    ConfigConter::ResetState();
    account::AccountContext::savePushToken = [](const std::string&) {};
  }
  // Packs a country table and reads every table.
  void Country(const std::string& rows) {
    // The steps depend on each other: the table is written, laid out in a bundle, packed and
    // installed, then the bundle is loaded, and only then can the config be read from it.
    content.Write(ConfigConter::kCountryPath, rows);
    content.Layout("AllGame", R"({"bundles":[{"name":"config","assets":["Assets/GameData/GameHall/Data/"]}]})");
    PackAndInstall();
    LoadConfig(Trelm::AssetFramework::BundleModuleEnum::AllGame);
    ConfigConter::LoadAllConfig();
  }
  // The fixed values (700 rp, 40 VIP experience, VIP level 3, decoration 9) are the starting point
  // for the refresh test, which checks which of them survive. A country of 0 stands for a player
  // without one.
  static KorvelDomino::User::SelfPlayerInfo Player(int level, std::int64_t gold, int country = 0) {
    KorvelDomino::User::SelfPlayerInfo p;
    p.set_gold(gold);
    p.set_rp(700);
    p.set_vipexp(40);
    auto* show = p.mutable_playershowinfo();
    show->set_idx(1001);
    show->set_level(level);
    show->set_country(country);
    show->set_viplevel(3);
    show->mutable_weargoods()->set_ornamentid(9);
    return p;
  }
  static KorvelDomino::Hall::Restrict Limits(int qiuqiuMinLvl) {
    KorvelDomino::Hall::Restrict r;
    r.set_qiuqiuminlvl(qiuqiuMinLvl);
    return r;
  }

  UserDataMgr record;
};

TEST_F(UserDataMgrTest, CountryAndAreaCode) {
  struct Case {
    int country;
    int reported;
    int areaCode;
    bool logged;
  } cases[] = {{0, 18, 62, false}, {5, 5, 91, false}, {18, 18, 62, false}, {33, 33, 62, true}};
  // Country 0 is reported as the default 18 and gives 62. Country 33 is reported as it is, but it
  // has no row, so its area code falls back to the default country's 62 and the miss is logged.
  for (const auto& c : cases) {
    record.SetLoginHallUserData(Player(1, 0, c.country), {}, {});
    // Cleared after the record is filled, so a logged line can only come from the two lookups
    // below.
    log.Clear();
    EXPECT_EQ(record.country(), c.reported) << c.country;
    EXPECT_EQ(record.countryAreaCode(), c.areaCode) << c.country;
    EXPECT_EQ(log.Contains("countryAreaCode"), c.logged) << c.country;
  }
  // Without the default country's row the miss answers 0.
  record.defaulteCountry = 40;
  record.SetCountry(33);
  EXPECT_EQ(record.countryAreaCode(), 0);
}

TEST_F(UserDataMgrTest, QiuQiuUnlocksExactlyAtItsLevel) {
  for (auto [level, unlocked] : {std::pair{9, false}, {10, true}, {11, true}}) {
    record.SetLoginHallUserData(Player(level, 0), {}, Limits(10));
    EXPECT_EQ(record.QiuqiuUnLockLevel(), 10);
    EXPECT_EQ(record.QiuQiuIsUnLock(), unlocked) << level;
  }
}

TEST_F(UserDataMgrTest, BankruptcyTestsAtTheirBoundaries) {
  // Before any bankruptcy data has arrived both questions answer false, even for a balance of 0.
  EXPECT_FALSE(record.IsNeedBankruptProtect(0));
  EXPECT_FALSE(record.IsGetGift());
  record.SetLoginHallUserData(Player(1, 999), {}, {});
  struct Case {
    int recCnt, recMax;
    std::int64_t checked, own;
    // `need` looks at the amount passed in, `gift` at the record's own gold, and both compare
    // strictly below the trigger of 1000. Help requires that receipts are left (0 of 3), the gift
    // that they are used up (3 of 3, or even 4 of 3), so no row has both.
    bool need, gift;
  } cases[] = {
      {0, 3, 999, 999, true, false},    // help left, under the trigger
      {0, 3, 1000, 1000, false, false}, // at the trigger
      {3, 3, 0, 999, false, true},      // used up, far below: no help, the gift applies
      {3, 3, 0, 1000, false, false},    // used up at exactly the trigger
      {4, 3, 10, 10, false, true},
  };
  for (const auto& c : cases) {
    record.GetBankrupt(c.recCnt, c.recMax, 5000, 1000);
    record.SetGold(c.own);
    EXPECT_EQ(record.IsNeedBankruptProtect(c.checked), c.need) << c.recCnt << "/" << c.recMax << " " << c.checked;
    EXPECT_EQ(record.IsGetGift(), c.gift) << c.recCnt << "/" << c.recMax << " " << c.own;
  }
  // The push fills the same state in place.
  KorvelDomino::Hall::BankruptProtectInfoPub pub;
  pub.set_receivecount(1);
  pub.mutable_config()->set_receivemaxcount(2);
  pub.mutable_config()->set_rewardgold(300);
  pub.mutable_config()->set_protecttriggercoin(50);
  // The address is kept to show that the push writes into the existing state and does not create
  // another, so a reference taken earlier still sees the new values.
  const BankruptCache* before = &*record.bankrupt();
  BankruptCache& state = record.SetBankrupt(pub);
  EXPECT_EQ(&state, before);
  EXPECT_EQ(state.recCnt, 1);
  EXPECT_EQ(state.gold, 300);
  EXPECT_TRUE(log.Contains("低保次数：1/2"));
}

TEST_F(UserDataMgrTest, ACurrencyRefreshTakesBalancesButLeavesVipAndExchangeBalance) {
  record.SetLoginHallUserData(Player(4, 100), {}, {});
  KorvelDomino::Hall::FlushCurrencyResponse rsp;
  // The answer sets rp, VIP experience and VIP level to values that differ from the record's. The
  // checks below expect 700, 40 and 3 to remain, so taking any of the three over would show.
  rsp.set_gold(5000);
  rsp.set_diamond(20);
  rsp.set_rp(1);
  rsp.set_exp(77);
  rsp.set_level(6);
  rsp.set_vipexp(999);
  rsp.set_viplevel(9);
  rsp.set_faceurl("face2");
  rsp.set_blueshell(3);
  rsp.set_purpleshell(4);
  rsp.set_expdaily(11);
  rsp.set_explimit(50);
  rsp.mutable_weargoods()->set_ornamentid(12);
  record.RefershFlushCurrency(rsp);
  EXPECT_EQ(record.gold(), 5000);
  EXPECT_EQ(record.diamond(), 20);
  EXPECT_EQ(record.exp(), 77);
  EXPECT_EQ(record.level(), 6);
  EXPECT_EQ(record.blueShell(), 3);
  EXPECT_EQ(record.purpleShell(), 4);
  EXPECT_EQ(record.expDaily(), 11);
  EXPECT_EQ(record.expLimit(), 50);
  EXPECT_EQ(record.faceUrl(), "face2");
  EXPECT_EQ(record.frameid(), 12);
  EXPECT_EQ(record.vipLevel(), 3);
  EXPECT_EQ(record.vipexp(), 40);
  EXPECT_EQ(record.PlayerInfo().rp(), 700);
  // A refresh without a decoration set leaves none, and the decorations read 0.
  rsp.clear_weargoods();
  log.Clear();
  record.RefershFlushCurrency(rsp);
  EXPECT_TRUE(log.Contains("PlayerShowInfo wearGoods is Null Plase Check !"));
  EXPECT_EQ(record.frameid(), 0);
  EXPECT_EQ(record.bubbleID(), 0);
}

TEST_F(UserDataMgrTest, DecorationsReadZeroBeforeTheHallLogin) {
  EXPECT_EQ(record.faceDynamicID(), 0);
  EXPECT_EQ(record.frameid(), 0);
  EXPECT_EQ(record.themeID(), 0);
  EXPECT_EQ(record.pendantID(), 0);
  EXPECT_EQ(record.stickerLeftID(), 0);
  EXPECT_EQ(record.stickerRightID(), 0);
  EXPECT_EQ(record.bubbleID(), 0);
  ASSERT_NE(record.MatchInfo(), nullptr);  // a fresh record holds an empty match
}

TEST_F(UserDataMgrTest, WinRateOfAGameIsItsFirstEntry) {
  EXPECT_EQ(record.GetWinRateData(10021), nullptr);
  // Game 10021 appears twice, with 7 and 8 wins. The lookup stops at the first match and gives 7;
  // a game that is not in the list gives a null pointer.
  std::vector<KorvelDomino::User::GameWinRate> list(3);
  list[0].set_gameid(10019);
  list[1].set_gameid(10021);
  list[1].set_winnum(7);
  list[2].set_gameid(10021);
  list[2].set_winnum(8);
  record.CacheWinRateDatalist(list);
  ASSERT_NE(record.GetWinRateData(10021), nullptr);
  EXPECT_EQ(record.GetWinRateData(10021)->winnum(), 7);
  EXPECT_EQ(record.GetWinRateData(10023), nullptr);
}

TEST_F(UserDataMgrTest, TheHallWorldHoldsTheRecordAndItsResetKeepsTheAccount) {
  WorldManager::CreateWorld<HallWorld>();
  ASSERT_NE(HallWorld::UserData, nullptr);
  // The raw pointer is kept on purpose: destroying the world clears HallWorld::UserData at once,
  // but the object itself lives until ReleaseDestroyed, and the test inspects it in between.
  UserDataMgr* r = HallWorld::UserData;
  auto answer = LoginDataModel::Read(nlohmann::json::parse(R"({"id": 77, "token": "tok-1",
      "zkModel": {"host": "ws://10.0.0.1", "port": 9000, "alternateAddress": [{"host": "a", "port": 1}]}})"));
  ASSERT_TRUE(answer);
  r->SetAccountData(*answer);
  KorvelDomino::Hall::MatchInfo match;
  match.set_roomid(5);
  r->SetLoginHallUserData(Player(3, 10), match, Limits(2));
  // What the connection layer and the helpers read while the record lives.
  EXPECT_EQ(net::NetContext::userId(), 1001);
  // The two ids have different sources: 77 comes from the login answer, while the 1001 above is
  // the idx in the hall's player data. The connection layer needs both.
  EXPECT_EQ(net::NetContext::accountId(), 77);
  EXPECT_EQ(net::NetContext::token(), "tok-1");
  ASSERT_EQ(net::NetContext::alternateAddresses().size(), 1u);
  EXPECT_EQ(core::HelperContext::accountToken(), "tok-1");

  WorldManager::DestroyWorld<HallWorld>(World::mWorld(), false, true);
  EXPECT_EQ(HallWorld::UserData, nullptr);
  // The reset step ran before the record was let go.
  EXPECT_EQ(r->accountID(), 77);
  EXPECT_EQ(r->token(), "tok-1");
  // The reset drops what the hall login brought (match, player id, unlock level) and keeps the
  // account id and token that came from the login answer.
  EXPECT_EQ(r->MatchInfo(), nullptr);
  EXPECT_EQ(r->id(), 0);
  EXPECT_EQ(r->QiuqiuUnLockLevel(), 0);
  // From here on `r` must not be used. The remaining checks go through the two contexts, which
  // answer 0 and an empty string once the record is gone.
  WorldManager::ReleaseDestroyed();
  EXPECT_EQ(net::NetContext::accountId(), 0) << "a released record answers nothing";
  EXPECT_EQ(core::HelperContext::accountToken(), "");
}

TEST_F(UserDataMgrTest, SetAccountDataHandsTheSavedPushTokenToTheReport) {
  std::vector<std::string> reported;
  account::AccountContext::savePushToken = [&](const std::string& t) { reported.push_back(t); };
  // With no token saved the report is still called, with an empty string, so the expected list
  // starts with one.
  record.SetAccountData({});
  engine::PlayerPrefs::SetString(PlayerPrefsTAG::FireBaseToken, "fcm-123");
  record.SetAccountData({});
  EXPECT_EQ(reported, (std::vector<std::string>{"", "fcm-123"}));
}

TEST_F(UserDataMgrTest, ALoginAnswerWithABadMemberIsRefusedWithALineAndTheRecordStays) {
  auto good = LoginDataModel::Read(nlohmann::json::parse(
      R"({"id": 5, "token": "t", "showNumId": 12345678901, "nationalId": 4000000000, "isAddDiamond": true,
          "loginAward": {"awardType": 1, "awardNum": 20}, "zkModel": {"port": 9000}})"));
  ASSERT_TRUE(good);
  // The numbers are chosen around the type limits: 12345678901 needs 64 bits, and 4000000000 fits
  // an unsigned 32-bit field but not a signed one.
  EXPECT_EQ(good->showNumId, 12345678901);
  EXPECT_EQ(good->nationalId, 4000000000u);
  EXPECT_EQ(good->loginAward.awardNum, 20);
  record.SetAccountData(*good);
  const char* bad[] = {
      R"({"id": "5"})",                         // wrong kind
      R"({"id": 3000000000})",                  // out of a 32-bit id's range
      R"({"nationalId": -1})",                  // negative into an unsigned field
      R"({"isAddDiamond": 1})",                 // a number for a flag
      R"({"zkModel": {"port": 99999999999}})",  // deep inside
      R"({"zkModel": {"alternateAddress": [{"host": 5}]}})",
      R"([1, 2])",
  };
  for (const char* text : bad) {
    log.Clear();
    auto read = LoginDataModel::Read(nlohmann::json::parse(text));
    EXPECT_FALSE(read) << text;
    EXPECT_TRUE(log.Contains("LoginDataModel")) << text;
    // If a bad answer were accepted, it would be stored here and the id and token checks after the
    // loop would notice.
    if (read) record.SetAccountData(*read);
  }
  EXPECT_EQ(record.accountID(), 5);
  EXPECT_EQ(record.token(), "t");
  // The token never reaches the log, even in a refused answer.
  log.Clear();
  // The token has the wrong kind, a number, so the answer is refused with a log line; that line
  // must not quote the value it refused.
  EXPECT_FALSE(LoginDataModel::Read(nlohmann::json::parse(R"({"token": 123456789})")));
  EXPECT_FALSE(log.Contains("123456789"));
}

}  // namespace
