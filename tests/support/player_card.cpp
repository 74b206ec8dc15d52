/*
 * Builds the record that a player card is fed, then reads the card back from the live UI and
 * compares the two. Both sides draw on the constants and the rate table below, so the answer and
 * the expectation stay in step. Each look at the window goes through ShownCard. CardShowsRecordOf
 * is the condition to wait on first, since the other checks judge the card as it stands at the
 * moment of the call.
 */
#include "support/player_card.h"

#include <cmath>
#include <sstream>

#include "account/user_msg_mgr.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "core/util/vant_helper.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "support/drawn_text.h"
#include "engine/resources/sprite.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "shop/profile/game_player_info_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_pro.h"

namespace testsupport {

using Game::Hall::GamePlayerInfoWindow;
using Game::Hall::PlayerInfoType;

namespace {

constexpr int kLevel = 23;
constexpr int64_t kGold = 4567890;
constexpr const char* kSignature = "Loves a good six";

// One game's numbers as the record sends them, next to the texts and board sprite the card must
// show for them.
struct GameRate {
  GameID game;
  int games;
  int wins;
  const char* count;
  const char* rate;
  const char* board;
};
// The texts are written out by hand and have to follow the numbers: 1 win in 8 games is 12.5%,
// shown with one decimal. The three rates differ, so a card that picked the wrong game's entry
// fails.
constexpr GameRate kRates[] = {
    {GameID::LUDO, 14, 7, "14", "50.0%", "bg_ludo_tanchuan"},
    {GameID::DOMINO, 8, 1, "8", "12.5%", "bg_domino_tanchuan"},
    {GameID::QiuQiu, 4, 3, "4", "75.0%", "persion_qq_board"},
};

bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
template <class C>
bool Active(const engine::Weak<C>& c) {
  // A reference to an object is tested directly, one to a component through its game object. An
  // empty reference counts as inactive, so a part that isn't there passes wherever "hidden" is
  // expected.
  if constexpr (std::is_same_v<C, engine::GameObject>)
    return Active(c.Get());
  else
    return c.Get() && Active(c.Get()->gameObject());
}
template <class T>
std::string TextOf(const engine::Weak<T>& t) {
  // The placeholder makes a missing label show up as a text mismatch instead of a null
  // dereference.
  return t.Get() ? t.Get()->text() : std::string("<none>");
}

}  // namespace

nlohmann::json CardDetails(int32_t id, const std::string& name) {
  nlohmann::json rates = nlohmann::json::array();
  // Only the raw counts are sent, so the percentage on the card has to be worked out from them.
  for (const GameRate& r : kRates)
    rates.push_back({{"gameId", static_cast<int>(r.game)}, {"gameCount", r.games}, {"winCount", r.wins}});
  return {{"id", id},
          {"name", name},
          {"avatar", ""},
          {"levelId", kLevel},
          {"goldNum", kGold},
          {"diamondNum", 321},
          {"gender", 1},
          {"signature", kSignature},
          {"friend", false},
          {"showNumId", 880000 + id},
          {"currentSegmentId", 0},
          {"gameRatePercentList", rates}};
}

loopback::HttpReply CardAnswer(const nlohmann::json& details) {
  return loopback::HttpReply::Json(nlohmann::json{{"resultCode", 200}, {"data", details}}.dump());
}

void ServeCard(loopback::AccountServer& account, int32_t id, const std::string& name) {
  account.SetPathReply(Game::Hall::UserMsgMgr::kProfileInfoPath, CardAnswer(CardDetails(id, name)));
}

CardLook CardLook::Of(PlayerInfoType type, int32_t userId, std::string name) {
  CardLook look;
  look.type = type;
  look.userId = userId;
  look.name = std::move(name);
  // Formatted with the client's own helper, so the expected text follows its rules for shortening
  // large amounts. The game stays at the struct's default, Ludo.
  look.gold = VantHelper::OptimizeMoney(kGold);
  return look;
}

GamePlayerInfoWindow* ShownCard() {
  auto* w = Trelm::UIFramwork::UIManager::Instance().GetWindw<GamePlayerInfoWindow>();
  return w && w->Visible ? w : nullptr;
}

bool CardShowsRecordOf(int32_t id) {
  GamePlayerInfoWindow* w = ShownCard();
  // The cached record alone isn't enough: the level label must already read 23, so a wait on this
  // doesn't end while the record is in the cache but not yet on the card.
  return w && w->playerId() == id && w->detailsCache().count(id) == 1 && w->dataComponent() &&
         w->dataComponent()->LevelTextPro.Get() && w->dataComponent()->LevelTextPro.Get()->text() == std::to_string(kLevel);
}

::testing::AssertionResult CardMatches(const CardLook& want) {
  GamePlayerInfoWindow* w = ShownCard();
  if (!w) return ::testing::AssertionFailure() << "no player card is shown";
  auto* d = w->dataComponent();
  if (!d) return ::testing::AssertionFailure() << "the card has no data component";
  // Differences pile up here, so one failure lists them all. The message of each check is built
  // even when the check passes, which is why the text helpers have to cope with missing parts.
  std::ostringstream bad;
  auto expect = [&](bool ok, const std::string& what) {
    if (!ok) bad << "\n  " << what;
  };
  const bool table = want.type == PlayerInfoType::GamePlayer;
  expect(w->playerId() == want.userId, "opened for " + std::to_string(w->playerId()) + ", not " + std::to_string(want.userId));
  expect(w->gameId() == want.game, "game " + std::to_string(static_cast<int>(w->gameId())) + ", not " +
                                       std::to_string(static_cast<int>(want.game)));
  expect(w->infoType() == want.type, "type " + std::to_string(static_cast<int>(w->infoType())) + ", not " +
                                         std::to_string(static_cast<int>(want.type)));
  expect(TextOf(d->NameTrelm_EmojiTextPro) == want.name, "name \"" + TextOf(d->NameTrelm_EmojiTextPro) + "\"");
  expect(TextOf(d->LevelTextPro) == std::to_string(kLevel), "level \"" + TextOf(d->LevelTextPro) + "\"");
  expect(TextOf(d->GoldText) == want.gold, "gold \"" + TextOf(d->GoldText) + "\", not \"" + want.gold + "\"");
  expect(Active(d->DiamondRootObj) == want.own, std::string("diamonds ") + (want.own ? "hidden" : "shown"));

  // Stays null for a game outside the table, and then the rate texts and the board art go
  // unchecked.
  const GameRate* rate = nullptr;
  for (const GameRate& r : kRates)
    if (r.game == want.game) rate = &r;
  // The win rate and the signature exclude each other: a table card shows the first, any other
  // type shows the second.
  expect(Active(d->WinRateRootObj) == table, std::string("win rate ") + (table ? "hidden" : "shown"));
  expect(Active(d->SignatureTrelm_EmojiTextPro) == !table, std::string("signature ") + (table ? "shown" : "hidden"));
  if (table && rate) {
    expect(TextOf(d->GameNumberText) == rate->count, "games \"" + TextOf(d->GameNumberText) + "\"");
    expect(TextOf(d->WinRateText) == rate->rate, "win rate \"" + TextOf(d->WinRateText) + "\"");
  }
  if (!table) expect(TextOf(d->SignatureTrelm_EmojiTextPro) == kSignature, "signature \"" + TextOf(d->SignatureTrelm_EmojiTextPro) + "\"");

  // Muting is offered only at a table and only for someone else. With muted set there, the mute
  // button must be hidden while the unmute button and the mark are shown; for the own card all
  // three must be hidden.
  const bool offered = table && !want.own;
  expect(Active(d->MuteButton) == (offered && !want.muted), "mute button " + std::string(Active(d->MuteButton) ? "shown" : "hidden"));
  expect(Active(d->UnMuteButton) == (offered && want.muted),
         "unmute button " + std::string(Active(d->UnMuteButton) ? "shown" : "hidden"));
  expect(Active(d->MuteImageObj) == (offered && want.muted),
         "mute mark " + std::string(Active(d->MuteImageObj) ? "shown" : "hidden"));
  expect(Active(d->AddFirendButton) == want.add, "add button " + std::string(Active(d->AddFirendButton) ? "shown" : "hidden"));
  // The position is checked even while the button is hidden. Its x depends on the card type, 236.1
  // at a table and 312 elsewhere, and its y is 217.5 in both cases.
  if (engine::Button* add = d->AddFirendButton.Get()) {
    const engine::Vector3 at = add->transform()->localPosition();
    const float x = table ? 236.1f : 312.0f;
    expect(std::fabs(at.x - x) < 0.01f && std::fabs(at.y - 217.5f) < 0.01f,
           "add button at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
  }
  if (want.boardArt && rate) {
    const engine::Image* base = d->BaseMapImage.Get();
    const std::string sprite = base && base->sprite() ? base->sprite()->name() : std::string("<none>");
    expect(sprite == rate->board, "board \"" + sprite + "\", not \"" + rate->board + "\"");
  }
  if (bad.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the card differs:" << bad.str();
}

int64_t LastAskedId(const std::vector<nlohmann::json>& bodies) {
  if (bodies.empty()) return -1;
  // A last body without the field gives -1 as well; earlier bodies are not searched.
  return bodies.back().value("accountId", int64_t{-1});
}

engine::Vector3 CardAnchored() {
  GamePlayerInfoWindow* w = ShownCard();
  auto* card = w && w->dataComponent() ? w->dataComponent()->InfoRootRectTrans.Get() : nullptr;
  // NaN compares unequal to everything, so a position check fails when no card is shown instead of
  // matching some made-up point.
  return card ? card->anchoredPosition3D() : engine::Vector3(NAN, NAN, NAN);
}

engine::Vector3 CardWorld() {
  GamePlayerInfoWindow* w = ShownCard();
  auto* card = w && w->dataComponent() ? w->dataComponent()->InfoRootRectTrans.Get() : nullptr;
  return card ? card->position() : engine::Vector3(NAN, NAN, NAN);
}

::testing::AssertionResult CardOnScreen() {
  GamePlayerInfoWindow* w = ShownCard();
  auto* card = w && w->dataComponent() ? w->dataComponent()->InfoRootRectTrans.Get() : nullptr;
  if (!card) return ::testing::AssertionFailure() << "no player card is shown";
  // Brings pending layout up to date first, so the rectangle read next isn't left over from before
  // a change.
  engine::Canvas::ForceUpdateCanvases();
  const engine::RectInt r = ScreenRectOf(card);
  // Touching an edge is allowed: a card at x 0 that is exactly as wide as the screen still passes.
  if (r.x >= 0 && r.y >= 0 && r.x + r.width <= engine::Screen::width && r.y + r.height <= engine::Screen::height)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the card lies at " << r.x << "," << r.y << " (" << r.width << " x "
                                       << r.height << ") on a screen of " << engine::Screen::width << " x "
                                       << engine::Screen::height;
}

}  // namespace testsupport
