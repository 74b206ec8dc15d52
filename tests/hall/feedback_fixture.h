/*
 * Stands up a signed-in hall whose HTTP requests meet a scripted feedback server, for feedback
 * tests to derive from. SetUp attaches that server to the peer's service before the hall is
 * created and the login runs; TearDown turns the problems it noted into test failures. The manager
 * accessors ask World afresh on each call and keep no pointer.
 */
#pragma once
// The signed-in hall with the real feedback managers and the scripted feedback service
// (message pages, sends, the new-reply check, upload addresses and the storage).
#include <memory>

#include "hall/feed_back.h"
#include "hall/hall_fixture.h"
#include "loopback/game_servers_feedback.h"

namespace halltest {

class FeedbackTest : public HallTest {
 protected:
  void SetUp() override {
    HallTest::SetUp();
    recordFeedbackHooks = false;
    feedback = std::make_unique<loopback::FeedbackServer>(peer->service);
    CreateHall();
    ASSERT_TRUE(ConnectAndLogin());
    calls.clear();
  }
  void TearDown() override {
    if (feedback)
      for (const auto& p : feedback->Problems()) ADD_FAILURE() << "feedback service: " << p;
    HallTest::TearDown();
    feedback.reset();
  }

  Game::Hall::FeedBackDataMgr* fbData() const { return World::GetExitsDataCtrl<Game::Hall::FeedBackDataMgr>(); }
  Game::Hall::FeedBackMsgMgr* fbMsg() const { return World::GetExitsMsg<Game::Hall::FeedBackMsgMgr>(); }
  Game::Hall::FeedBackLogicCtrl* fbLogic() const { return World::GetExitsLogicCtrl<Game::Hall::FeedBackLogicCtrl>(); }

  // Time is a decimal string that grows by 60000 per id, so Msg(8) carries 1767000480000.
  static loopback::FeedbackMessage Msg(int id, bool reply = false, std::string image = {}) {
    return {id, "message " + std::to_string(id), std::to_string(1767000000000LL + id * 60000LL), std::move(image), reply};
  }
  static Game::Hall::FeedbackMsgModel Held(int id) {
    Game::Hall::FeedbackMsgModel m;
    m.id = id;
    m.content = "held " + std::to_string(id);
    return m;
  }

  std::unique_ptr<loopback::FeedbackServer> feedback;
};

}  // namespace halltest
