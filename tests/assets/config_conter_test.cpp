// The configuration tables read through the assets facade out of packed bundles: each lookup
// with its fallback, the language-dependent tables across a language switch, rules, items,
// room tiers with the free mode, quick chat by world, and broken tables.
#include <gtest/gtest.h>

#include "assets/asset_bundle_manager.h"
#include "assets/config/config_conter.h"
#include "assets/config/configer_manager.h"
#include "assets_fixture.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/log_to_engine.h"
#include "core/world_manager.h"

namespace {

using Trelm::AssetFramework::BundleModuleEnum;
using Trelm::UGUIPro::LocalizationManager;

constexpr const char* kData = "Assets/GameData/GameHall/Data/";

class ConfigConterTest : public assetstest::AssetsTest {
 protected:
  // Writes small tables with duplicates, gaps and missing fields placed on purpose, since the
  // tests below count on them. A changed row here can shift expected counts in several tests.
  void SetUp() override {
    const std::string d = kData;
    // Game 10021 has one row with FreeType 2, one without the field and one with FreeType 1, the
    // three cases the free mode filter tells apart.
    Table("TxtData/ModelSelectDataConfig.txt", R"([
        {"GameID":10021,"UID":1,"Bets":100,"FreeType":2},
        {"GameID":10021,"UID":2,"Bets":1000},
        {"GameID":10021,"UID":9,"Bets":100,"FreeType":1},
        {"GameID":10023,"UID":1,"Bets":500}])");
    // Each serverAvatar name occurs twice, so the two avatar lookups can give different rows for
    // one name.
    Table("TxtData/defaultAvatar.txt", R"([
        {"id":52,"avatar":"guest_a","serverAvatar":"guest"},
        {"id":53,"avatar":"guest_b","serverAvatar":"guest"},
        {"id":99,"avatar":"robot_a","serverAvatar":"robot"},
        {"id":100,"avatar":"robot_b","serverAvatar":"robot"}])");
    Table("Toast/EnglishToast.txt", R"([{"key":"NoNet","value":"No network","toastEnum":1,"showErrorCode":true}])");
    Table("Toast/IndonesiaToast.txt", R"([{"key":"NoNet","value":"Tidak ada jaringan"}])");
    Table("TxtData/FrameConfig.txt", R"([{"path":"f/1001","id":1001,"isAnim":true},{"path":"f/1002","id":1002}])");
    Table("SocketError/EnglishSocketError.txt", R"([{"Key":1001,"value":"Room full"}])");
    Table("SocketError/IndonesiaSocketError.txt", R"([{"Key":1001,"value":"Ruangan penuh"}])");
    Table("TxtData/country.txt", R"([{"areaCode":62,"id":1,"name":"Indonesia","shortName":"ID"}])");
    Table("TxtData/LevelDataConfig.txt", R"([{"FID":1,"FMinExperience":0,"FMaxExperience":99},{"FID":2,"FMinExperience":100}])");
    // Each game gets the same two rows under the key "hi", with its own name in the English text
    // to show which file was read. The second row has no Indonesian or Chinese text.
    for (const char* g : {"Ludo", "Domino", "QiuQiu"})
      Table(std::string("TxtData/Chat/") + g + ".json",
            std::string(R"([{"key":"hi","English":"Hi from )") + g +
                R"(","Indonesia":"Halo","Chinese":""},{"key":"hi","English":"Later hi )" + g + R"("}])");
    // Id 5 is also in the skin item table below under another name, which shows which table a
    // lookup prefers.
    Table("TxtData/Items.json", R"({"1":{"id":1,"englishName":"Coin"},"5":{"id":5,"englishName":"Base five"}})");
    Table("TxtData/GoToTask.txt", R"([{"Key":1,"value":"HallWindow"}])");
    Table("TxtData/QiuQiuConfig.txt", R"({"QiuQiu":[{"showType":1,"name":"Bet","Choice":["500","1000"]}],"DOMINO":[],"LUDO":[]})");
    content.Write("Assets/GameData/HotAsset/RuleModule/Config/GameRuleConfig.txt", R"({"ruleDataList":[
        {"ruleid":1,"tabid":1},{"ruleid":3,"tabid":1,"englishTabName":"a"},{"ruleid":3,"tabid":2,"englishTabName":"b",
         "subTabIdArr":[21],"subRuleDataList":[{"tabid":21,"englishTabName":"sub"}]},{"ruleid":3,"tabid":3}]})");
    // Id 6 comes twice to provoke the duplicate message.
    content.Write("Assets/GameData/GameHall/SkinSystem/Config/GlobalItemConfig.txt", R"([
        {"id":5,"englishName":"Skin five","type":1},{"id":6,"englishName":"Skin six"},{"id":6,"englishName":"again"}])");
    content.Layout("AllGame", R"({"bundles":[{"name":"config","assets":["Assets/GameData/GameHall/Data/"]}]})");
    content.Layout("Skin", R"({"bundles":[{"name":"skincfg","assets":["Assets/GameData/GameHall/SkinSystem/Config/"]}]})");
    content.Layout("GameRule", R"({"bundles":[{"name":"rules","assets":["Assets/GameData/HotAsset/RuleModule/"]}]})");
    PackAndInstall();
    // Only AllGame is made readable here. Tests that need the Skin or GameRule tables load those
    // modules themselves, so they can also check the state before that.
    LoadConfig(BundleModuleEnum::AllGame);
    WorldManager::curWorldEnum = WorldEnum::HallWorld;
  }
  // The current world is static and would otherwise carry over into the next test.
  void TearDown() override { WorldManager::curWorldEnum = WorldEnum::LoginWorld; }

  void Table(const std::string& rel, const std::string& json) { content.Write(kData + rel, json); }
};

TEST_F(ConfigConterTest, LookupsAndTheirFallbacks) {
  ConfigConter::LoadAllConfig();
  EXPECT_EQ(ConfigConter::languageType(), LanguageType::English);
  // Four is the number of rows in the avatar table.
  EXPECT_EQ(log.Count("LoadHeadConfig Finish Count:4"), 1u);

  auto toast = ConfigConter::GetToastData("NoNet");
  EXPECT_EQ(toast->value, "No network");
  EXPECT_EQ(toast->toastEnum, ToastEnum::LongToast);
  EXPECT_TRUE(toast->showErrorCode);
  auto missingToast = ConfigConter::GetToastData("Nothing");
  // A missing toast is never null here: the caller gets a row with the key it asked for and a
  // placeholder text.
  EXPECT_EQ(missingToast->key, "Nothing");
  EXPECT_EQ(missingToast->value, "noConfig");
  EXPECT_EQ(missingToast->toastEnum, ToastEnum::NormalToast);

  EXPECT_EQ(ConfigConter::GetSocketErrorData(1001)->value, "Room full");
  auto unknownError = ConfigConter::GetSocketErrorData(7);
  EXPECT_EQ(unknownError->Key, 7);
  EXPECT_EQ(unknownError->value, "Unknown error");

  EXPECT_EQ(ConfigConter::GetGoToTaskValue(1), "HallWindow");
  // Key 2 is missing. Both accessors read the same table and differ only in what they return then,
  // "error" or "/".
  EXPECT_EQ(ConfigConter::GetGoToTaskValue(2), "error");
  EXPECT_EQ(ConfigConter::GetGoToTaskValueOrSlash(2), "/");
  // Key 1 exists in the go-to-task table but not among the socket errors, whose only key is 1001,
  // so this text comes from the former.
  EXPECT_EQ(ConfigConter::GetErrorText(1), "HallWindow");

  EXPECT_EQ(ConfigConter::GetLevelData(2)->FMinExperience, 100);
  auto noLevel = ConfigConter::GetLevelData(40);
  // A missing level gives a row with FID -1 and zero bounds, so callers have to test the FID and
  // not for null.
  EXPECT_EQ(noLevel->FID, -1);
  EXPECT_EQ(noLevel->FMaxExperience, 0);

  // Avatars: the first match whose id is not the skipped one.
  EXPECT_EQ(ConfigConter::FindHeadDataByAvatar("guest")->id, 53);
  EXPECT_EQ(ConfigConter::FindHeadDataByAvatar2("guest")->id, 52);
  // One lookup passes over id 52, so "guest" gives 53 while "robot" gives its first row, 99. The
  // other passes over 99, so "guest" gives 52 and "robot" gives 100.
  EXPECT_EQ(ConfigConter::FindHeadDataByAvatar("robot")->id, 99);
  EXPECT_EQ(ConfigConter::FindHeadDataByAvatar2("robot")->id, 100);
  // Unlike toasts and levels, an avatar, country or frame that is not found comes back as null.
  EXPECT_EQ(ConfigConter::FindHeadDataByAvatar("none"), nullptr);
  EXPECT_EQ(ConfigConter::GetHeadDataById(100)->avatar, "robot_b");
  EXPECT_EQ(ConfigConter::GetHeadList().size(), 4u);

  EXPECT_EQ(ConfigConter::GetCountryConfig(1)->shortName, "ID");
  EXPECT_EQ(ConfigConter::GetCountryConfig(2), nullptr);
  EXPECT_TRUE(ConfigConter::GetFrameConfig(1001)->isAnim);
  EXPECT_EQ(ConfigConter::GetFrameConfig(3), nullptr);
  EXPECT_EQ(ConfigConter::GetGameConfigs()->QiuQiu.at(0).Choice, (std::vector<std::string>{"500", "1000"}));
}

TEST_F(ConfigConterTest, TheToastMissGoesThroughTheAppLogger) {
  // Sends the app logger's lines to the engine log, which is what the capture reads.
  coretest::LogToEngine();
  ConfigConter::LoadAllConfig();
  ConfigConter::GetToastData("Nothing");
  EXPECT_EQ(log.Count(engine::LogType::Error, "Not find ToastConfig Config key:Nothing"), 1u);
  // Debuger keeps its settings statically, so the test ends by installing ones with saving
  // switched off.
  auto quiet = std::make_shared<LogConfig>();
  quiet->enableSave = false;
  Debuger::InitSettings(quiet);
}

TEST_F(ConfigConterTest, SwitchingTheLanguageReloadsToastsAndServerErrors) {
  ConfigConter::LoadAllConfig();
  // No second LoadAllConfig follows: the switch itself has to bring in the other language's
  // tables.
  LocalizationManager::Instance().SetLanguage(LanguageType::Indonesia);
  EXPECT_EQ(ConfigConter::languageType(), LanguageType::Indonesia);
  EXPECT_EQ(ConfigConter::GetToastData("NoNet")->value, "Tidak ada jaringan");
  EXPECT_EQ(ConfigConter::GetSocketErrorData(1001)->value, "Ruangan penuh");
  EXPECT_EQ(ConfigConter::GetSocketErrorData(8)->value, "Kesalahan tidak diketahui");
  // Chinese has no tables here: lookups fall back.
  LocalizationManager::Instance().SetLanguage(LanguageType::Chinese);
  EXPECT_EQ(ConfigConter::GetToastData("NoNet")->value, "noConfig");
  // Under Chinese the text for an unknown error is the Indonesian one.
  EXPECT_EQ(ConfigConter::GetSocketErrorData(1001)->value, "Kesalahan tidak diketahui");
  LocalizationManager::Instance().SetLanguage(LanguageType::English);
  EXPECT_EQ(ConfigConter::GetToastData("NoNet")->value, "No network");
}

TEST_F(ConfigConterTest, ItemsRulesAndTheModulesTheyComeWith) {
  ConfigConter::LoadAllConfig();
  std::shared_ptr<GlobalItemData> base;
  // Looks only in the base table, while GetGlobalItemData prefers the skin table once that is
  // filled. The same id 5 therefore gives two different names further down.
  EXPECT_TRUE(ConfigConter::TryGetGlobalItemData(5, base));
  EXPECT_EQ(base->englishName, "Base five");
  EXPECT_EQ(ConfigConter::GetGlobalItemData(5)->englishName, "Base five");
  auto missing = ConfigConter::GetGlobalItemData(77);
  // A missing item is an object with id 0, not null, and the miss is logged.
  EXPECT_EQ(missing->id, 0);
  EXPECT_EQ(log.Count("id:77 in ItemConfig Not find!"), 1u);

  // No Skin module yet: the skin item table stays empty and says so.
  ConfigConter::LoadGlobalItemConfig();
  EXPECT_EQ(log.Count("Global Item not find  load fialed!"), 1u);
  LoadConfig(BundleModuleEnum::Skin);
  // The same call as before, but now the module's configuration has been read and the file can be
  // found.
  ConfigConter::LoadGlobalItemConfig();
  EXPECT_EQ(ConfigConter::GetGlobalItemData(5)->englishName, "Skin five");
  EXPECT_EQ(ConfigConter::GetGlobalItemData(6)->englishName, "Skin six");
  EXPECT_TRUE(ConfigConter::TryGetGlobalItemData(5, base));
  EXPECT_EQ(base->englishName, "Base five");
  EXPECT_FALSE(ConfigConter::TryGetGlobalItemData(6, base));
  // A failed lookup also clears the output, so the item from the call before is not left in it.
  EXPECT_EQ(base, nullptr);
  // The first row with id 6 stays, as its name "Skin six" above shows; the second is only
  // reported.
  EXPECT_EQ(log.Count("Item id：6  Alread Exist GlobalItemDic ,Plase Check GlobalItemConfig  "), 1u);
  // The file has three rows, with the doubled id 6 among them.
  EXPECT_EQ(log.Count("GlobalItem load finish !  count:3"), 1u);

  EXPECT_TRUE(ConfigConter::GetRuleDataList(3).empty());
  LoadConfig(BundleModuleEnum::GameRule);
  // Rules were looked up before their module was there, so they have to be read again explicitly.
  ConfigConter::ReloadRuleConfig();
  auto rules = ConfigConter::GetRuleDataList(3);
  // The three rows with ruleid 3 follow each other in the file and come back in that order.
  ASSERT_EQ(rules.size(), 3u);
  EXPECT_EQ(rules[0]->englishTabName, "a");
  EXPECT_EQ(rules[1]->subRuleDataList.at(0).englishTabName, "sub");
  EXPECT_EQ(rules[2]->tabid, 3);
  EXPECT_EQ(ConfigConter::GetRuleDataList(1).size(), 1u);
  EXPECT_TRUE(ConfigConter::GetRuleDataList(2).empty());
  EXPECT_EQ(log.Count("sss"), 1u);
}

TEST_F(ConfigConterTest, RoomTiersFollowTheFreeMode) {
  ConfigConter::LoadAllConfig();
  auto uids = [](const std::vector<std::shared_ptr<ModeSelectData>>& list) {
    std::vector<int> out;
    for (const auto& r : list) out.push_back(r->UID);
    return out;
  };
  bool open = false;
  // Captures open by reference, so changing the variable switches the mode without reading the
  // table again.
  ConfigConter::FreeModeIsOpen = [&](int32_t game) { return open && game == 10021; };
  // Closed: the FreeType 2 row (UID 1) is left out, and the FreeType 1 row (UID 9) stays. Open, it
  // is the other way round, giving 1 and 2. UID 2 has no FreeType and stays in both.
  EXPECT_EQ(uids(ConfigConter::GetModeSelectDataList(10021, true)), (std::vector<int>{2, 9}));
  open = true;
  EXPECT_EQ(uids(ConfigConter::GetModeSelectDataList(10021, true)), (std::vector<int>{1, 2}));
  // With false the open mode is ignored and the list is the same as when closed.
  EXPECT_EQ(uids(ConfigConter::GetModeSelectDataList(10021, false)), (std::vector<int>{2, 9}));
  // Picks the FreeType 1 row regardless of the mode. Game 10023 has no such row, hence the null
  // below.
  EXPECT_EQ(ConfigConter::GetFreeModeSelectData(10021)->UID, 9);
  EXPECT_EQ(ConfigConter::GetFreeModeSelectData(10023), nullptr);

  EXPECT_EQ(ConfigConter::GetModeSelectData(10021, 1)->Bets, 100);
  // A miss logs what the game has, reads the file again and still finds nothing.
  EXPECT_EQ(ConfigConter::GetModeSelectData(10021, 9), nullptr);
  // UID 9 is in the file, but the open free mode filters it out, so it counts as a miss.
  EXPECT_EQ(log.Count("没有找到场次为 9 的游戏配置数据!"), 1u);
  EXPECT_EQ(log.Count("modeList.Count: 2!"), 1u);
  EXPECT_EQ(log.Count("GameID:10021  UDI: 1!"), 1u);
  EXPECT_EQ(log.Count("GameID:10021  UDI: 2!"), 1u);
  EXPECT_EQ(log.Count("重新加载本地模式选择配置数据..."), 1u);
  // After the second reading the list still has two entries, so rows were replaced and not
  // appended.
  EXPECT_EQ(uids(ConfigConter::GetModeSelectDataList(10021, true)), (std::vector<int>{1, 2}));
}

TEST_F(ConfigConterTest, QuickChatFollowsTheWorldAndTheLanguage) {
  ConfigConter::LoadAllConfig();
  // The hall has no quick chat, so the list is null and a text lookup gives back its key.
  EXPECT_EQ(ConfigConter::GetChatWordList(), nullptr);
  EXPECT_EQ(ConfigConter::GetChatWordText("hi"), "hi");
  WorldManager::curWorldEnum = WorldEnum::DominoWorld;
  // Of two rows with one key, the last counts.
  EXPECT_EQ(ConfigConter::GetChatWordText("hi"), "Later hi Domino");
  EXPECT_EQ(ConfigConter::GetChatWordText("bye"), "bye");
  WorldManager::curWorldEnum = WorldEnum::LudoWorld;
  EXPECT_EQ(ConfigConter::GetChatWordText("hi"), "Later hi Ludo");
  LocalizationManager::Instance().SetLanguage(LanguageType::Chinese);
  // The row that counts is the later one, which has no Chinese text, so the key is shown.
  EXPECT_EQ(ConfigConter::GetChatWordText("hi"), "hi");  // empty text
  WorldManager::curWorldEnum = WorldEnum::QiuQiuWorld;
  ASSERT_NE(ConfigConter::GetChatWordList(), nullptr);
  // The list keeps both rows with the key "hi"; only the text lookup settles on one.
  EXPECT_EQ(ConfigConter::GetChatWordList()->size(), 2u);
}

TEST_F(ConfigConterTest, BrokenTablesAreReportedAndLeaveTheRestUsable) {
  // Each table is broken in its own way: an object instead of a list, a repeated key, text in a
  // number field, and no JSON at all.
  Table("TxtData/country.txt", R"({"not":"a list"})");
  Table("TxtData/GoToTask.txt", R"([{"Key":1,"value":"first"},{"Key":1,"value":"second"}])");
  Table("TxtData/LevelDataConfig.txt", R"([{"FID":"one"}])");
  Table("TxtData/FrameConfig.txt", "not json");
  content.Write("Assets/GameData/HotAsset/RuleModule/Config/GameRuleConfig.txt",
                R"({"ruleDataList":[{"ruleid":3,"tabid":1},{"ruleid":4},{"ruleid":3,"tabid":2}]})");
  PackAndInstall();
  // SetUp has already read the first package, so the manager must forget it before the new
  // configuration is loaded.
  Trelm::AssetFramework::AssetBundleManager::Instance().ResetState();
  LoadConfig(BundleModuleEnum::AllGame);
  LoadConfig(BundleModuleEnum::GameRule);
  ConfigConter::LoadAllConfig();
  EXPECT_TRUE(ConfigConter::GetCountryList().empty());
  // Here the first of two equal keys wins, while in the quick chat the last one does.
  EXPECT_EQ(ConfigConter::GetGoToTaskValue(1), "first");
  EXPECT_EQ(log.Count("repeats the key 1; the first row is kept"), 1u);
  // The row with text as its FID does not load, so level 1 gives the fallback row.
  EXPECT_EQ(ConfigConter::GetLevelData(1)->FID, -1);
  EXPECT_EQ(ConfigConter::GetFrameConfig(1001), nullptr);
  EXPECT_EQ(ConfigConter::GetToastData("NoNet")->value, "No network");
  ConfigConter::LoadRuleConfig();
  ASSERT_EQ(ConfigConter::GetRuleDataList(3).size(), 1u);
  // Type 3 is interrupted by type 4. Only its first run is kept, so tab 1 is there, and tab 2 is
  // reported and left out.
  EXPECT_EQ(ConfigConter::GetRuleDataList(3)[0]->tabid, 1);
  EXPECT_EQ(log.Count("rule type 3 comes in two separate runs"), 1u);
}

TEST(ConfigerManagerTest, TablesAreBuiltOncePerPath) {
  // A table that counts its Init calls, so building it and initialising it can be checked
  // separately.
  struct Table : Trelm::AssetFramework::ExcelBase {
    int inits = 0;
    std::string path;
    void Init() override { ++inits; }
  };
  testsupport::LogCapture log;
  auto& m = Trelm::AssetFramework::ConfigerManager::Instance();
  int built = 0;
  // The loader is set per table type and is only asked for a path that has no table yet.
  m.SetLoader<Table>([&](const std::string& path) {
    ++built;
    auto t = std::make_shared<Table>();
    t->path = path;
    return t;
  });
  auto a = m.FindData<Table>("tables/a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->inits, 1);
  EXPECT_EQ(m.FindData<Table>("tables/a"), a);
  // Loading a path again returns the table already held and logs a line, without calling the
  // loader or Init.
  EXPECT_EQ(m.LoadData<Table>("tables/a"), a);
  EXPECT_EQ(log.Count("重复加载相同配置文件tables/a"), 1u);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(m.FindData<Table>(""), nullptr);
}

}  // namespace
