#include "main_job.h"

#include <map>

#include "core/world_manager.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "games/domino/domino_head.h"
#include "games/domino/ui_domino.h"
#include "hall/hall_window.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace app {

bool StandingInHall() {
  if (!WorldManager::IsHallWorld()) return false;
  auto& ui = Trelm::UIFramwork::UIManager::Instance();
  if (!ui.GetWindw<Game::Hall::HallWindow>()) return false;
  const auto* loading = ui.GetWindw(Trelm::UIFramwork::UIManager::kLoadingWindow);
  return !loading || !loading->Visible;
}

std::optional<std::vector<Picture>> ParsePictures(const std::string& text, std::string* error) {
  std::vector<Picture> out;
  if (text.find('=') == std::string::npos) {
    if (text.empty()) {
      *error = "no file";
      return std::nullopt;
    }
    out.push_back({"hall", text});
    return out;
  }
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const size_t eq = item.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == item.size()) {
      *error = "'" + item + "' is not MOMENT=FILE";
      return std::nullopt;
    }
    Picture p{item.substr(0, eq), item.substr(eq + 1)};
    for (const auto& q : out)
      if (q.moment == p.moment) {
        *error = "the moment '" + p.moment + "' is named twice";
        return std::nullopt;
      }
    out.push_back(std::move(p));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

namespace {

// Seconds a state must hold before its picture: the deal's last tile and the line's newest
// tile settle in well under these; the settlement's numbers rise for 1.2 s.
constexpr float kDealSettle = 0.3f;
constexpr float kLineSettle = 0.4f;
// Early in the numbers' 1.2-s rise: a stalled frame on a loaded machine must not carry the
// picture into their fade.
constexpr float kNumbersSettle = 0.25f;
constexpr float kWindowSettle = 0.5f;
constexpr size_t kMidHandTiles = 4;

// Whether a payer's number floats on its head; *fading when one has begun to fade out.
bool SettlementNumbersShown(const Game::Domino::UIDomino& table, bool* fading) {
  bool shown = false;
  for (const auto& h : table.heads) {
    const Game::Domino::DominoHead* head = h.Get();
    if (!head) continue;
    const engine::GameObject* num = head->loseNumObj.Get();
    if (!num || !num->activeInHierarchy()) continue;
    shown = true;
    if (const engine::CanvasGroup* group = head->loseNumGroup.Get(); group && group->alpha < 0.99f) *fading = true;
  }
  return shown;
}

}  // namespace

struct MomentWatch::State {
  // Seconds each moment's state has held; reached moments stay reached.
  std::map<std::string, float> held;
  std::map<std::string, bool> reached;
  bool dealEnded = false;
  UIEventControl::EventHandler onDeal;
};

MomentWatch::MomentWatch() : state_(new State) {
  State* st = state_;
  st->onDeal = UIEventControl::EventHandler([st](const std::any&) { st->dealEnded = true; });
  UIEventControl::AddListener(UIEventEnum::DominoStartPlay, st->onDeal);
}

MomentWatch::~MomentWatch() {
  UIEventControl::RemoveListener(UIEventEnum::DominoStartPlay, state_->onDeal);
  delete state_;
}

void MomentWatch::Frame(float dt) {
  State& st = *state_;
  using Game::Domino::UIDomino;
  const UIDomino* table = UIDomino::Inst;
  if (!table) st.dealEnded = false;
  auto track = [&](const std::string& moment, bool holds, float settle) {
    if (st.reached[moment]) return;
    float& held = st.held[moment];
    held = holds ? held + dt : 0.0f;
    if (holds && held >= settle) st.reached[moment] = true;
  };
  track("hall", StandingInHall(), 0.0f);
  track("domino-deal", table && st.dealEnded && !table->ownHands.m_cardList[0].m_cardList.empty(), kDealSettle);
  track("domino-mid", table && table->ownLine.m_allObj.size() >= kMidHandTiles, kLineSettle);
  // A slow frame (a picture written just before) may carry the numbers past their rise: once
  // they begin to fade the picture is taken at once.
  bool fading = false;
  const bool numbers = table && SettlementNumbersShown(*table, &fading);
  track("domino-settlement", numbers, fading ? 0.0f : kNumbersSettle);
  auto& ui = Trelm::UIFramwork::UIManager::Instance();
  for (auto& [moment, reached] : st.reached) {
    if (reached || moment == "hall" || moment.rfind("domino-", 0) == 0) continue;
    const auto* window = ui.GetWindw(moment);
    track(moment, window && window->Visible, kWindowSettle);
  }
}

bool MomentWatch::Reached(const std::string& moment) const {
  auto it = state_->reached.find(moment);
  if (it == state_->reached.end()) {
    // A window name is watched from the first time it is asked about.
    state_->reached[moment] = false;
    return false;
  }
  return it->second;
}

}  // namespace app
