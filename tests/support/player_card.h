#pragma once
// The real player card as its callers open it: the record the loopback account service answers
// the card's details request with, and the checks of the card on screen once that answer is
// shown. A caller's test packs the card's template (window "GamePlayerInfoWindow"), installs
// the shop layer, serves CardDetails with CardAnswer, taps the caller's element and then
//
//   ASSERT_TRUE(Until([&] { return testsupport::CardShowsRecordOf(id); }));
//   EXPECT_TRUE(testsupport::CardMatches(look));
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/world_manager.h"
#include "engine/math.h"
#include "loopback/game_servers_account.h"
#include "loopback/loopback_service.h"
#include "shop/install_shop.h"
#include "shop/profile/game_player_info_window.h"
#include "shop/profile/profile_types.h"

namespace testsupport {

inline constexpr const char* kPlayerCardWindow = "GamePlayerInfoWindow";

// A window fixture of the signed-in hall with the card's template packed and the shop layer
// installed as the client installs it (before the hall is made and again after its hooks are
// reset); no card is up when a test starts or after it ends.
template <class Base>
class WithPlayerCard : public Base {
 protected:
  void SetUp() override {
    this->CopyWindows({kPlayerCardWindow});
    Game::Hall::InstallShop();
    Base::SetUp();
    if (Base::HasFatalFailure()) return;
    Game::Hall::InstallShop();
    Game::Hall::GamePlayerInfoWindow::HideWindow();
  }
  void TearDown() override {
    Game::Hall::GamePlayerInfoWindow::HideWindow();
    Base::TearDown();
  }
};

// A player's record as the details path writes it: level 23, 4,567,890 gold, 321 diamonds, a
// signature, not a friend, and a different win rate in each of the three games (Ludo 7 of 14,
// Domino 1 of 8, QiuQiu 3 of 4), so a card shows which game it was opened for.
nlohmann::json CardDetails(int32_t id, const std::string& name);
// The details path's answer carrying that record.
loopback::HttpReply CardAnswer(const nlohmann::json& details);
// The account service answers the next details requests with CardDetails(id, name).
void ServeCard(loopback::AccountServer& account, int32_t id, const std::string& name);

// What the card must show after the answer.
struct CardLook {
  GameID game = GameID::LUDO;
  Game::Hall::PlayerInfoType type = Game::Hall::PlayerInfoType::Default;
  int32_t userId = 0;
  std::string name;
  // The gold text: "******" when the opener hid it.
  std::string gold;
  // At a table: the player is muted (unmute offered) or not (mute offered); nothing for the own card.
  bool muted = false;
  bool own = false;
  // The add-friend button is offered.
  bool add = true;
  // Also check the game's board art (when the fixture packs that game's atlas).
  bool boardArt = false;

  // Another player's card of that type in the Ludo world, showing CardDetails' gold.
  static CardLook Of(Game::Hall::PlayerInfoType type, int32_t userId, std::string name);
  // The same for the own card (diamonds, no add button).
  CardLook& Own() {
    own = true;
    add = false;
    return *this;
  }
};

// The card window while it is shown; null otherwise.
Game::Hall::GamePlayerInfoWindow* ShownCard();
// True once the card is shown, opened for `id`, with that player's record on it.
bool CardShowsRecordOf(int32_t id);
// The card on screen against the look, every difference named.
::testing::AssertionResult CardMatches(const CardLook& want);
// The account id of the last details request among the bodies the service received; -1 when none.
int64_t LastAskedId(const std::vector<nlohmann::json>& bodies);
// Where the card itself (its "InfoRootRectTrans") sits: anchored for a table card, else in the world.
engine::Vector3 CardAnchored();
engine::Vector3 CardWorld();
// The card lies wholly on the screen.
::testing::AssertionResult CardOnScreen();

}  // namespace testsupport
