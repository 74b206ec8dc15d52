/*
 * Builds and destroys small worlds through WorldManager and checks the order in which their
 * managers are created, told to stop and released. The managers and worlds write each lifecycle
 * call into one shared list, and the tests compare that list whole, so an extra call fails as
 * surely as a missing or misplaced one. The class tables tie each manager class to its world.
 * Worlds, listeners and hooks are global state, so the fixture empties the records before a test
 * and resets the worlds after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/type_manager.h"
#include "core/world_manager.h"
#include "core/log_to_engine.h"
#include "support/log_capture.h"
#include "support/world_reset.h"

namespace coretest {
// Global because the managers are created by the world code and have no way to reach the fixture.
std::vector<std::string> calls;
// Counts destructor runs apart from OnDestroy, so a test can tell a manager that was told to stop
// from one whose memory is gone.
int destructed = 0;
}  // namespace coretest

using coretest::calls;

// Managers that write what happens to them into `calls`.
template <class Kind>
struct Recording : Kind {
  // typeid(*this) names the most derived class, so a HallDataMgr records "HallDataMgr.OnCreate".
  // In the destructor below it would name Recording itself, as the derived part is already gone
  // there.
  void OnCreate() override { calls.push_back(core::ShortTypeName(typeid(*this)) + ".OnCreate"); }
  void OnDestroy() override { calls.push_back(core::ShortTypeName(typeid(*this)) + ".OnDestroy"); }
  ~Recording() override { ++coretest::destructed; }
};

template <class Self>
struct RecordingWorld : World {
  void OnCreate() override { calls.push_back(ClassName() + ".OnCreate"); }
  void OnDestroy() override { calls.push_back(ClassName() + ".OnDestroy"); }
  void OnDestroyPostProcess(bool playAgain, bool backToHall) override {
    // std::to_string turns a bool into 0 or 1, so playAgain false with backToHall true ends in "
    // 01".
    calls.push_back(ClassName() + ".OnDestroyPostProcess " + std::to_string(playAgain) + std::to_string(backToHall));
  }
};

namespace CoreTest::Hall {
struct HallWorld : RecordingWorld<HallWorld> {};
struct HallDataMgr : Recording<IDataBehaviour> {};
struct HallMsgMgr : Recording<IMsgBehaviour> {};
// Every manager of its world exists when a logic controller starts.
struct HallLogicCtrl : Recording<ILogicBehaviour> {
  void OnCreate() override {
    Recording::OnCreate();
    // The last test needs the controller to be findable from inside its own OnCreate, so it has to
    // be registered before OnCreate is called.
    foundAll = World::GetExitsDataCtrl<HallDataMgr>() && World::GetExitsMsg<HallMsgMgr>() &&
               World::GetExitsLogicCtrl<HallLogicCtrl>() == this;
  }
  bool foundAll = false;
};
// A logic controller that also holds data counts as a logic controller.
struct HallStatsLogicCtrl : Recording<ILogicBehaviour>, IDataBehaviour {
  // One override covers both bases, so a call through either interface lands in Recording and is
  // written down.
  void OnCreate() override { Recording::OnCreate(); }
  void OnDestroy() override { Recording::OnDestroy(); }
};
// Cannot be instantiated, yet it stands in the hall's class table: building the world has to skip
// it.
struct AbstractDataMgr : IDataBehaviour {
  virtual void Describe() = 0;
};
}  // namespace CoreTest::Hall

namespace CoreTest::Domino {
struct DominoWorld : RecordingWorld<DominoWorld> {};
struct DominoDataMgr : Recording<IDataBehaviour> {};
struct DominoMsgMgr : Recording<IMsgBehaviour> {};
struct DominoLogicCtrl : Recording<ILogicBehaviour> {
  // Leaves the table from inside its own method and goes on using itself afterwards.
  void Leave() {
    WorldManager::DestroyGameWorld();
    // Reads the dynamic type of an object whose world was just destroyed. This works only because
    // destroyed managers stay allocated until WorldManager::Update.
    calls.push_back(core::ShortTypeName(typeid(*this)) + " still here");
  }
};
}  // namespace CoreTest::Domino

// A world without a class table.
namespace CoreTest::Bare {
struct QiuQiuWorld : RecordingWorld<QiuQiuWorld> {};
}  // namespace CoreTest::Bare

KORVEL_WORLD_CLASSES(CoreTest::Hall::HallWorld, CoreTest::Hall::HallDataMgr, CoreTest::Hall::AbstractDataMgr,
                     CoreTest::Hall::HallMsgMgr, CoreTest::Hall::HallLogicCtrl, CoreTest::Hall::HallStatsLogicCtrl);
// The data manager stands last here and the logic controller first, unlike in the hall's table;
// both are still found under their own kind.
KORVEL_WORLD_CLASSES(CoreTest::Domino::DominoWorld, CoreTest::Domino::DominoLogicCtrl, CoreTest::Domino::DominoMsgMgr,
                     CoreTest::Domino::DominoDataMgr);

namespace {

using namespace CoreTest;

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
    coretest::LogToEngine();
    // The records outlive a fixture, so whatever an earlier test or its teardown left in them is
    // dropped here.
    calls.clear();
    coretest::destructed = 0;
    WorldManager::OnCreateWorldSuccessListener().Add(listener);
  }
  ~WorldTest() override {
    testsupport::ResetWorlds();
    // Clears the whole listener list, which belongs to WorldManager and would otherwise carry this
    // listener into the next test.
    WorldManager::OnCreateWorldSuccessListener().Clear();
  }

  // Records the world's enum number: 1 for the hall, 2 for Domino and 4 for QiuQiu in the tests
  // below.
  engine::Event<WorldEnum>::Handler listener{
      [](WorldEnum w) { calls.push_back("listener " + std::to_string(static_cast<int>(w))); }};
  testsupport::LogCapture log;
};

TEST_F(WorldTest, CreatesDataThenMessageManagersThenLogicControllersThenTheWorld) {
  EXPECT_FALSE(WorldManager::Builder);
  // A one-shot hook: it runs after the data and message managers and before the first logic
  // controller, and is empty once the world stands.
  WorldManager::InitLogicBeforAction = [] { calls.push_back("InitLogicBeforAction"); };
  WorldManager::CreateWorld<Hall::HallWorld>();

  EXPECT_EQ(calls, (std::vector<std::string>{"HallDataMgr.OnCreate", "HallMsgMgr.OnCreate", "InitLogicBeforAction",
                                             "HallLogicCtrl.OnCreate", "HallStatsLogicCtrl.OnCreate",
                                             "HallWorld.OnCreate", "listener 1"}));
  EXPECT_FALSE(WorldManager::InitLogicBeforAction);
  EXPECT_TRUE(WorldManager::Builder);
  EXPECT_TRUE(WorldManager::IsHallWorld());
  EXPECT_FALSE(WorldManager::IsGameWorld());
  ASSERT_EQ(WorldManager::mWorldList.size(), 1u);
  EXPECT_EQ(World::mWorld(), WorldManager::mWorldList[0]);
  EXPECT_TRUE(log.Contains("DefaultWorld:HallWorld"));

  // Found by type and by short class name; the abstract class is never made, the
  // logic-and-data class is a logic controller only.
  auto* logic = World::GetExitsLogicCtrl<Hall::HallLogicCtrl>();
  ASSERT_TRUE(logic);
  EXPECT_TRUE(logic->foundAll);
  EXPECT_EQ(World::FindData("HallDataMgr"), World::GetExitsDataCtrl<Hall::HallDataMgr>());
  EXPECT_EQ(World::RegisteredData(), std::vector<std::string>{"HallDataMgr"});
  EXPECT_EQ(World::RegisteredLogic("CoreTest::Hall"),
            (std::vector<std::string>{"HallLogicCtrl", "HallStatsLogicCtrl"}));
  // Asking for a manager of a world that is not open gives null and a log entry, not a new
  // manager.
  EXPECT_EQ(World::GetExitsDataCtrl<Domino::DominoDataMgr>(), nullptr);
  EXPECT_TRUE(log.Contains("DominoDataMgrNot existent Plase Check Param is Error!"));

  // Only the hall is open: no game id, and no game world to destroy.
  EXPECT_EQ(static_cast<int>(WorldManager::GetCurGameId()), 0);
  EXPECT_TRUE(log.Contains("GameId 有误"));
  calls.clear();
  WorldManager::DestroyGameWorld();
  EXPECT_TRUE(calls.empty());
}

TEST_F(WorldTest, CreatingTheCurrentWorldAgainOnlyWarns) {
  WorldManager::CreateWorld<Hall::HallWorld>();
  calls.clear();
  // The repeated creation does not run the hook but still empties it, so it cannot fire later for
  // some other world.
  WorldManager::InitLogicBeforAction = [] { calls.push_back("InitLogicBeforAction"); };
  WorldManager::CreateWorld<Hall::HallWorld>();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(WorldManager::InitLogicBeforAction);
  EXPECT_EQ(WorldManager::mWorldList.size(), 1u);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "重复构建游戏世界，WroldName:HallWorld"), 1u);
}

TEST_F(WorldTest, DestroyingAGameWorldKeepsTheHallsManagers) {
  WorldManager::CreateWorld<Hall::HallWorld>();
  World* hall = WorldManager::DefaultGameWorld;
  WorldManager::CreateWorld<Domino::DominoWorld>();
  EXPECT_TRUE(WorldManager::IsDominoWorld());
  EXPECT_EQ(WorldManager::GetCurGameId(), GameID::DOMINO);
  EXPECT_EQ(WorldManager::mWorldList.size(), 2u);
  ASSERT_TRUE(World::GetExitsDataCtrl<Domino::DominoDataMgr>());
  // The token expires when the controller is destroyed, not when its memory is released: further
  // down it has expired while `destructed` is still 0.
  auto token = World::GetExitsLogicCtrl<Domino::DominoLogicCtrl>()->LifeToken();

  calls.clear();
  World::GetExitsLogicCtrl<Domino::DominoLogicCtrl>()->Leave();
  // Teardown goes against the creation order: logic, messages, data, then the world and its
  // post-processing with backToHall set. The listener hears of it with Domino's number 2, and only
  // then does Leave go on.
  EXPECT_EQ(calls, (std::vector<std::string>{"DominoLogicCtrl.OnDestroy", "DominoMsgMgr.OnDestroy",
                                             "DominoDataMgr.OnDestroy", "DominoWorld.OnDestroy",
                                             "DominoWorld.OnDestroyPostProcess 01", "listener 2",
                                             "DominoLogicCtrl still here"}));
  EXPECT_EQ(WorldManager::DefaultGameWorld, hall);
  EXPECT_EQ(WorldManager::mWorldList, std::vector<World*>{hall});
  EXPECT_TRUE(token.expired());
  EXPECT_TRUE(World::GetExitsDataCtrl<Hall::HallDataMgr>());
  EXPECT_TRUE(World::GetExitsLogicCtrl<Hall::HallLogicCtrl>());
  EXPECT_EQ(World::GetExitsDataCtrl<Domino::DominoDataMgr>(), nullptr);
  EXPECT_EQ(World::RegisteredMsg(), std::vector<std::string>{"HallMsgMgr"});

  // The destroyed managers are released at the next frame.
  EXPECT_EQ(coretest::destructed, 0);
  WorldManager::Update();
  // Domino's three managers. The hall's are still alive, and the worlds do not count because
  // RecordingWorld leaves `destructed` alone.
  EXPECT_EQ(coretest::destructed, 3);

  // Back in the hall the Domino world can be built again.
  WorldManager::RestSetWorld(WorldEnum::HallWorld);
  WorldManager::CreateWorld<Domino::DominoWorld>();
  EXPECT_TRUE(World::GetExitsDataCtrl<Domino::DominoDataMgr>());
}

TEST_F(WorldTest, ClearDataCacheTellsEveryDataManagerAndKeepsThem) {
  WorldManager::CreateWorld<Hall::HallWorld>();
  WorldManager::CreateWorld<Domino::DominoWorld>();
  calls.clear();
  World::ClearDataCache();
  // The cache is cleared by calling OnDestroy on the data managers, which stay registered. A data
  // manager's OnDestroy must therefore leave it usable, as it can run while the world is still
  // open.
  EXPECT_EQ(calls, (std::vector<std::string>{"HallDataMgr.OnDestroy", "DominoDataMgr.OnDestroy"}));
  EXPECT_TRUE(World::GetExitsDataCtrl<Hall::HallDataMgr>());
  EXPECT_TRUE(World::GetExitsDataCtrl<Domino::DominoDataMgr>());
}

TEST_F(WorldTest, AWorldWithoutAClassTableIsBuiltEmpty) {
  WorldManager::CreateWorld<Bare::QiuQiuWorld>();
  EXPECT_TRUE(log.Contains("worldAssembly is Nunn Check Have Create Assemblies"));
  EXPECT_TRUE(WorldManager::IsQiuQiuWorld());
  // Only the world itself and the listener report: with no table there are no managers to create,
  // but the world still becomes the current one.
  EXPECT_EQ(calls, (std::vector<std::string>{"QiuQiuWorld.OnCreate", "listener 4"}));
  EXPECT_EQ(WorldManager::GetCurGameId(), GameID::QiuQiu);
}

}  // namespace
