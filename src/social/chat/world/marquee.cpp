/*
 * Shows server notices as texts sliding left through a band. MarqueeFacade finds or makes the one
 * marquee object and passes the server's list to Marquee, which filters the notices and converts
 * their times to the local clock. MarqueeCtl holds them by id in messages_ and in rotation order
 * in order_, and Step moves it from Hide through Show to Run and back, or to End when no notice is
 * left. In Run a whole row of texts moves as one, while pending_ tells when the newest has made
 * room for a follower. Marquee::Init has to run before notices are added, because it finds the
 * control.
 */
#include "social/chat/world/marquee.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "account/user_data_mgr.h"
#include "assets/assets_manager.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "core/event_manager.h"
#include "core/localization.h"
#include "core/log/debuger.h"
#include "core/util/json_fields.h"
#include "engine/game_object.h"
#include "engine/outside_text.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "hall/hall_world.h"
#include "ui/framework/ui_event_control.h"

namespace Game::Hall {

using Trelm_EmojiFramework::Trelm_EmojiTextPro;

namespace {

engine::Weak<engine::GameObject>& TheMarquee() {
  static engine::Weak<engine::GameObject> marquee;
  return marquee;
}

// The clock, in seconds, against which a notice's start, end and lastRun are compared.
float Now() { return engine::Time::realtimeSinceStartup(); }

bool LiftedWorld(WorldEnum w) {
  return w == WorldEnum::DominoWorld || w == WorldEnum::LudoWorld || w == WorldEnum::QiuQiuWorld;
}

}  // namespace

// Accepts a non-empty array made up of objects. One element of another kind refuses the whole
// notice, so [{"content":"Hi"}, 5] gives nullopt, while an object without content or languageId is
// kept with an empty text or id 0.
std::optional<std::vector<LanStr>> ReadMarqueeTexts(const std::string& displayContent) {
  const nlohmann::json j = engine::ParseOutsideJson(displayContent, "marquee display content");
  std::vector<LanStr> out;
  if (j.is_array()) {
    for (const auto& e : j) {
      if (!e.is_object()) {
        out.clear();
        break;
      }
      LanStr s;
      if (auto it = e.find("content"); it != e.end() && it->is_string()) s.content = it->get<std::string>();
      s.languageId = core::ReadNumber<int32_t>(e, "languageId").value_or(0);
      if (auto it = e.find("languageName"); it != e.end() && it->is_string()) s.languageName = it->get<std::string>();
      out.push_back(std::move(s));
    }
  }
  if (out.empty()) {
    Debuger::Warn("marquee notice refused: its display content is not a list of language entries: {0}",
                  engine::LogText(displayContent, 256));
    return std::nullopt;
  }
  return out;
}

std::string MarqueeMsg::Text() const {
  const int32_t lang = static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage());
  for (const auto& t : texts)
    if (t.languageId == lang && !t.content.empty()) return t.content;
  // Without a filled text in the current language the first entry is used, whatever its language,
  // even if it is empty.
  return texts.empty() ? std::string() : texts.front().content;
}

// ---- the control ----

engine::RectTransform* MarqueeCtl::moveTag() const {
  engine::Transform* t = BoundTransform("MoveTag");
  return t ? t->gameObject()->rectTransform() : nullptr;
}

engine::GameObject* MarqueeCtl::bg() const {
  // An object given through SetBg wins over the control's own "Bg" binding.
  if (engine::GameObject* b = bg_.Get()) return b;
  return BoundObject("Bg");
}

// Before user data exists the level counts as 0: notices with a minimum level wait, and no maximum
// level excludes the player.
int32_t MarqueeCtl::PlayerLevel() { return HallWorld::UserData ? HallWorld::UserData->level() : 0; }

void MarqueeCtl::ShowBand(bool show) {
  if (engine::GameObject* b = bg()) b->SetActive(show);
  if (engine::RectTransform* m = moveTag()) m->gameObject()->SetActive(show);
}

void MarqueeCtl::Reset() {
  // TakeNext adds one before it reads, so -1 makes the rotation start at the first notice.
  currentIndex_ = -1;
  pending_.reset();
  timer_ = 0;
  // The texts are switched off, not destroyed; they stay in pool_ for StartText to use again.
  for (auto& s : moving_) {
    if (s.text) s.text->gameObject()->SetActive(false);
    if (s.layout) s.layout->SetEnabled(false);
  }
  moving_.clear();
}

void MarqueeCtl::Init() {
  Reset();
  ShowBand(false);
  engine::RectTransform* row = moveTag();
  if (row) row->SetAnchoredPosition({0, 0});
  if (engine::GameObject* cell = BoundObject("cell")) {
    // The cell serves as the pattern StartText clones and is itself kept hidden.
    template_ = cell->GetComponent<Trelm_EmojiTextPro>();
    cell->SetActive(false);
  }
  if (engine::RectTransform* own = gameObject()->rectTransform()) bandWidth_ = own->rect().width;
  if (row)
    if (auto* group = row->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) spacing_ = group->spacing();
}

MarqueeCtl* MarqueeCtl::AddMsg(const MarqueeMsg& m) {
  if (auto it = messages_.find(m.id); it != messages_.end()) {
    // A notice sent again replaces the old one but keeps its place in the rotation and its last
    // run, so resending does not cut its interval short.
    const float lastRun = it->second.lastRun;
    it->second = m;
    it->second.lastRun = lastRun;
    return this;
  }
  messages_[m.id] = m;
  order_.push_back(m.id);
  // Run goes to End when the rotation is empty, and Step does nothing there; a new notice has to
  // wake it.
  if (state_ == State::End) state_ = State::Hide;
  return this;
}

void MarqueeCtl::AddRangeMsg(const std::vector<MarqueeMsg>& list) {
  for (const auto& m : list) AddMsg(m);
}

void MarqueeCtl::RemoveMsg(int64_t id) {
  auto it = std::find(order_.begin(), order_.end(), id);
  if (it == order_.end()) return;
  const int32_t k = static_cast<int32_t>(it - order_.begin());
  // Keeps the rotation from skipping a notice. With order 10, 20, 30 and index 1, removing 10
  // gives index 0, still on 20; removing 20 also gives 0, and the next step lands on 30. A text
  // already moving is not stopped.
  if (currentIndex_ >= k) --currentIndex_;
  order_.erase(it);
  messages_.erase(id);
}

bool MarqueeCtl::MayRun(int64_t id) {
  auto it = messages_.find(id);
  if (it == messages_.end()) return false;
  const MarqueeMsg& m = it->second;
  const float now = Now();
  const int32_t level = PlayerLevel();
  // An ended notice, or one whose top level the player has passed, is removed for good; the later
  // tests just skip it for now, as time or a level gain can make it fit. An End() below 0 means no
  // end and a maxLevel below 1 no upper limit. m refers into messages_, so nothing may use it
  // after RemoveMsg.
  if (m.End() >= 0 && now >= m.End()) {
    RemoveMsg(id);
    return false;
  }
  if (m.maxLevel >= 1 && level > m.maxLevel) {
    RemoveMsg(id);
    return false;
  }
  if (now < m.start) return false;
  if (level < m.minLevel) return false;
  if (m.lastRun > 0 && now - m.lastRun < m.interval) return false;
  return true;
}

// Tries one notice per call. An empty result may just mean that this one can't run now; the index
// has moved on, so the next call tries the one after it.
std::optional<MarqueeShow> MarqueeCtl::TakeNext() {
  if (order_.empty()) return std::nullopt;
  ++currentIndex_;
  if (currentIndex_ >= static_cast<int32_t>(order_.size())) currentIndex_ = 0;
  const int64_t id = order_[static_cast<size_t>(currentIndex_)];
  if (!MayRun(id)) return std::nullopt;
  MarqueeShow p;
  p.msgId = id;
  return p;
}

void MarqueeCtl::Update() { Step(engine::Time::deltaTime()); }

void MarqueeCtl::Step(float t) {
  switch (state_) {
    case State::Hide:
      timer_ += t;
      if (timer_ > 1.0f) {
        // The notice found here is dropped: this only asks whether one can run. Show resets the
        // index, and Run picks again from the start. lastRun is set in StartText, so asking does
        // not use up the notice's interval.
        if (TakeNext()) state_ = State::Show;
        timer_ = 0;
      }
      break;
    case State::Show:
      Reset();
      ShowBand(true);
      state_ = State::Run;
      break;
    case State::Run: Run(t); break;
    case State::End: break;
  }
}

void MarqueeCtl::Run(float t) {
  float step = t;
  engine::RectTransform* row = moveTag();
  const bool wasEmpty = moving_.empty();
  if (!moving_.empty()) {
    MarqueeShow& f = moving_.front();
    // How far this frame goes past the moment the front text has left the band. If it does, step
    // is cut to the time the text still had, and the clocks below advance by that same step.
    const float over = f.elapsed - f.travel + t;
    float m = t;
    if (over >= 0) {
      step = t - over;
      if (row) row->SetAnchoredPosition({-f.distance, 0});
      if (f.text) {
        // Moved to the end of the row so that it stands behind the texts still showing when it is
        // used again.
        f.text->transform()->SetAsLastSibling();
        f.text->gameObject()->SetActive(false);
      }
      // Hiding the front text lets the rest close up to the left, so the row jumps right by the
      // same length. With speed 100, band 400, spacing 50 and a text 200 wide, the row is at -600
      // and nextStart is 2.5 s; it moves to -350, just where the second text already stood. A
      // follower's blank space counts through gap.
      m = -(f.nextStart + f.gap);
      moving_.erase(moving_.begin());
    }
    for (auto& s : moving_) s.elapsed += step;
    timer_ += step;
    // The last text has left and none follows: the band is hidden, and control goes back to
    // waiting if notices remain, else to End.
    if (m < 0 && moving_.empty()) {
      pending_.reset();
      ShowBand(false);
      if (row) row->SetAnchoredPosition({0, 0});
      state_ = order_.empty() ? State::End : State::Hide;
      return;
    }
    if (row) row->SetAnchoredPosition({row->anchoredPosition.x - m * speed, row->anchoredPosition.y});
  }
  if (pending_) {
    // The newest text must first clear the right edge by the spacing. Once it has, timer_ restarts
    // and measures how late the follower is, and later frames look for one.
    pending_->elapsed += wasEmpty ? t : step;
    if (pending_->elapsed >= pending_->nextStart) {
      pending_.reset();
      timer_ = 0;
    }
  } else if (auto next = TakeNext()) {
    StartText(*next);
    pending_ = *next;
  }
}

void MarqueeCtl::StartText(MarqueeShow& p) {
  if (!moving_.empty() && timer_ > 0) {
    // The timer counts the time since the newest text's follower was due: blank space of that
    // length behind it brings the follower in at the band's right edge.
    MarqueeShow& n = moving_.back();
    if (n.layout && n.text) {
      n.layout->SetPreferredWidth(n.text->preferredWidth() + timer_ * speed);
      n.layout->SetEnabled(true);
    }
    // Run needs this blank again when the text leaves, to shift the row by the full length.
    n.gap = timer_;
  }
  engine::RectTransform* row = moveTag();
  Trelm_EmojiTextPro* text = nullptr;
  // Texts are used in turn and switched off in the order they started, so an active front means
  // that none is free and another is cloned.
  if (pool_.empty() || pool_.front()->gameObject()->activeSelf()) {
    if (template_ && row) {
      engine::GameObject* made = engine::Object::Instantiate(template_->gameObject(), row, false);
      text = made ? made->GetComponent<Trelm_EmojiTextPro>() : nullptr;
    }
    if (!text) return;
  } else {
    text = pool_.front();
    pool_.erase(pool_.begin());
  }
  pool_.push_back(text);
  text->gameObject()->SetActive(true);
  // Operator texts keep their markup.
  text->SetPlayerText(false);
  MarqueeShow show;
  show.text = text;
  show.layout = text->gameObject()->GetComponent<engine::LayoutElement>();
  if (!show.layout) show.layout = text->gameObject()->AddComponent<engine::LayoutElement>();
  show.msgId = p.msgId;
  auto it = messages_.find(p.msgId);
  text->SetText(it != messages_.end() ? it->second.Text() : std::string());
  // A reused text may still carry the wider width set for an earlier follower.
  if (show.layout) show.layout->SetEnabled(false);
  // Stamped at the start, so the interval runs from one start to the next.
  if (it != messages_.end()) it->second.lastRun = Now();
  const float w = text->preferredWidth();
  // The text enters at the right edge and is gone after its own width plus the band's. At speed
  // 100, a width of 200 and a band of 400 take 6 s.
  show.distance = w + bandWidth_;
  show.nextStart = (w + spacing_) / speed;
  show.travel = (w + bandWidth_) / speed;
  moving_.push_back(show);
  // The caller stores p as pending_, so it needs these times; the text and its layout stay with
  // the entry in moving_.
  p.elapsed = show.elapsed;
  p.nextStart = show.nextStart;
  p.travel = show.travel;
}

// ---- the component ----

void Marquee::Init() {
  group_ = gameObject()->GetComponent<engine::CanvasGroup>();
  data_ = gameObject()->GetComponent<MarqueeDataComponent>();
  ctl_ = data_ ? data_->Bound<MarqueeCtl>("ContMarqueeCtl") : nullptr;
  if (ctl_ && !ctl_->bg() && data_) ctl_->SetBg(data_->BoundObject("BGTrans"));
  if (ctl_) {
    ctl_->Init();
    ctlRect_ = ctl_->gameObject()->rectTransform();
  }
  if (engine::Transform* bg = data_ ? data_->BoundTransform("BGTrans") : nullptr) bgRect_ = bg->gameObject()->rectTransform();
  // Read before Place, which sets positions relative to these.
  if (ctlRect_) ctlStart_ = ctlRect_->anchoredPosition;
  if (bgRect_) bgStart_ = bgRect_->anchoredPosition;
  Place(LiftedWorld(WorldManager::curWorldEnum));
  // Guards against adding the listeners twice; OnDestroy removes the same three and clears the
  // flag.
  if (!registered_) {
    UIEventControl::AddListener(UIEventEnum::CloseMarquee, this, &Marquee::CloseMarquee);
    WorldManager::OnCreateWorldSuccessListener() += engine::Delegate<void(WorldEnum)>(this, &Marquee::OnWorldCreated);
    EventManager::Instance().MatchingWindowShown.AddListener(this, &Marquee::OnMatchingShown);
    registered_ = true;
  }
}

void Marquee::OnDestroy() {
  if (!registered_) return;
  UIEventControl::RemoveListener(UIEventEnum::CloseMarquee, this, &Marquee::CloseMarquee);
  WorldManager::OnCreateWorldSuccessListener() -= engine::Delegate<void(WorldEnum)>(this, &Marquee::OnWorldCreated);
  EventManager::Instance().MatchingWindowShown.RemoveListener(this, &Marquee::OnMatchingShown);
  registered_ = false;
}

void Marquee::Place(bool lifted) {
  // Measured from the start positions, so repeated calls don't add up.
  const float lift = lifted ? kGameLift : 0;
  if (ctlRect_) ctlRect_->SetAnchoredPosition({ctlStart_.x, ctlStart_.y + lift});
  if (bgRect_) bgRect_->SetAnchoredPosition({bgStart_.x, bgStart_.y + lift});
}

void Marquee::OnWorldCreated(WorldEnum) { Place(LiftedWorld(WorldManager::curWorldEnum)); }

void Marquee::OnMatchingShown(bool shown) { Place(shown); }

void Marquee::CloseMarquee(const std::any& hidden) {
  // A payload that is not a bool is ignored. True makes the band transparent, but nothing here
  // stops the control, so its texts keep moving unseen.
  const bool* b = std::any_cast<bool>(&hidden);
  if (!b || !group_) return;
  group_->alpha = *b ? 0.0f : 1.0f;
}

void Marquee::AddMsg(const google::protobuf::RepeatedPtrField<KorvelDomino::Hall::MarqueeMessageInfo>& list,
                     int64_t serverTS) {
  if (!ctl_) return;
  const int32_t level = HallWorld::UserData ? HallWorld::UserData->level() : 0;
  for (const auto& info : list) {
    // Handled before the filters, so a removal works whatever times or levels it carries.
    if (info.opertype() == 2) {
      ctl_->RemoveMsg(info.id());
      continue;
    }
    if (info.endtime() > 0 && serverTS >= info.endtime()) {
      Debuger::Log("marquee notice {0} refused: it ended before it arrived", info.id());
      continue;
    }
    if (info.maxlevel() >= 1 && info.maxlevel() < level) {
      Debuger::Log("marquee notice {0} refused: the player is above its levels", info.id());
      continue;
    }
    auto texts = ReadMarqueeTexts(info.displaycontent());
    if (!texts) continue;
    MarqueeMsg m;
    m.id = info.id();
    m.texts = std::move(*texts);
    // The interval is taken as seconds, while the start and end times are in milliseconds and
    // divided by 1000.
    m.interval = static_cast<float>(info.interval());
    // Only differences between server times are used, so the device's own date does not matter.
    // With serverTS 10000, start 15000 and end 45000 the notice begins 5 s from now and lasts 30
    // s; had it started at 4000, it would begin now and last 35 s.
    m.start = Now() + static_cast<float>(std::max<int64_t>(info.starttime() - serverTS, 0)) / 1000.0f;
    // An end of 0 or less means no end, whatever the server stamp.
    m.duration = info.endtime() > 0 ? static_cast<float>(info.endtime() - std::max(serverTS, info.starttime())) / 1000.0f
                                    : -std::numeric_limits<float>::infinity();
    m.minLevel = info.minlevel();
    m.maxLevel = info.maxlevel();
    ctl_->AddMsg(m);
  }
}

// ---- the entry point ----

Marquee* MarqueeFacade::Current() {
  engine::GameObject* go = TheMarquee().Get();
  return go ? go->GetComponent<Marquee>() : nullptr;
}

void MarqueeFacade::AddMessages(const google::protobuf::RepeatedPtrField<KorvelDomino::Hall::MarqueeMessageInfo>* list,
                                int64_t serverTS) {
  if (!list) return;
  Marquee* marquee = Current();
  if (!marquee) {
    engine::GameObject* go = AssetsManager::Instance().InstansObj(kTemplatePath, nullptr, true, true, true);
    if (!go) {
      Debuger::Error("no marquee could be made from {0}", kTemplatePath);
      return;
    }
    marquee = go->GetComponent<Marquee>();
    if (!marquee) marquee = go->AddComponent<Marquee>();
    // Comes before AddMsg, which drops the whole list while ctl_ is null.
    marquee->Init();
    engine::Object::DontDestroyOnLoad(go);
    TheMarquee() = go;
  }
  marquee->AddMsg(*list, serverTS);
}

void MarqueeFacade::DestroyMarquee() {
  if (engine::GameObject* go = TheMarquee().Get()) engine::Object::Destroy(go);
  // Cleared at once, so the next AddMessages makes a new marquee instead of finding the one being
  // destroyed.
  TheMarquee() = nullptr;
}

void RegisterMarqueeReaders() {
  Trelm::UIFramwork::RegisterBindingReader<MarqueeCtl>("MarqueeCtl");
  Trelm::UIFramwork::RegisterBindingReader<MarqueeDataComponent>("MarqueeDataComponent");
}

}  // namespace Game::Hall
