/*
 * Fills a pop-up with the distinct step counts of a piece, places it beside that piece and hands
 * the picked count to a stored callback. SetBasicInfo is the way in: it keeps the callback, sets
 * pictures and position, then either answers a single count itself or labels the options. A tap on
 * an option reaches OnOption, which reads the count back from the label, so the label text carries
 * the value. A tap on the background only hides the pop-up and calls nothing back.
 */
#include "games/ludo/step_select_ctrl.h"

#include <algorithm>
#include <charconv>

#include "assets/resources_manager.h"
#include "core/log/debuger.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hall/game_data.h"

namespace Game::Ludo {

namespace {
std::shared_ptr<engine::Sprite> LudoPicture(const std::string& name) {
  return ResourcesManager::Instance().LoadByPath<engine::Sprite>("Imgs/Game/Ludo/" + name);
}
}  // namespace

void StepSelectCtrl::Awake() {
  Find();
  gameObject()->SetActive(false);
}

// Called from Awake, OnEnable, SetBasicInfo and CorrectPos, so whichever runs first finds the
// parts. The flag is set before the search: an absent path is logged once, its handle stays null,
// and later calls return at once.
void StepSelectCtrl::Find() {
  if (found_) return;
  found_ = true;
  engine::Transform* t = transform();
  auto obj = [&](const std::string& path) -> engine::GameObject* {
    engine::Transform* f = t->Find(path);
    if (!f) Debuger::Error("StepSelectCtrl: the template has no '{0}'; left out", path);
    return f ? f->gameObject() : nullptr;
  };
  background = gameObject()->GetComponent<engine::Button>();
  if (engine::GameObject* big = obj("Obj/Big")) {
    panel = big->rectTransform();
    panelImage = big->GetComponent<engine::Image>();
  }
  if (engine::GameObject* fix = obj("Obj/Fix")) pointer = fix->rectTransform();
  if (engine::GameObject* fixImage = obj("Obj/Fix/Image")) pointerImage = fixImage->GetComponent<engine::Image>();
  for (size_t i = 0; i < options.size(); ++i) {
    const std::string path = "Obj/Big/Opts/" + std::to_string(i);
    if (engine::GameObject* o = obj(path)) options[i] = o->GetComponent<engine::Button>();
    if (engine::GameObject* tx = obj(path + "/Text")) optionTexts[i] = tx->GetComponent<engine::Text>();
  }
}

void StepSelectCtrl::OnEnable() {
  Find();
  // The lambda copies i, so each button keeps its own index after the loop ends.
  for (size_t i = 0; i < options.size(); ++i)
    if (engine::Button* b = options[i].Get()) b->onClick.AddListener([this, i] { OnOption(static_cast<int32_t>(i)); });
  if (engine::Button* b = background.Get()) b->onClick.AddListener([this] { OnCloseDown(); });
}

// Undoes OnEnable. Without it, each hide and show would add another listener and one tap would
// call OnOption several times.
void StepSelectCtrl::OnDisable() {
  for (const auto& o : options)
    if (engine::Button* b = o.Get()) b->onClick.RemoveAllListeners();
  if (engine::Button* b = background.Get()) b->onClick.RemoveAllListeners();
}

void StepSelectCtrl::SetBasicInfo(int32_t colour, std::vector<int32_t> steps, const engine::Vector2& piecePos,
                                  const engine::Vector2& pointerOffset, std::function<void(int32_t)> callback) {
  Find();
  onSelect = std::move(callback);
  // The fallback to 0 serves the pictures alone; CorrectPos below gets the colour as passed and
  // compares it only with 1 and 2.
  const int32_t c = colour >= 0 && colour <= 3 ? colour : 0;
  if (c != colour) Debuger::Error("StepSelectCtrl: colour {0} is no colour 0-3; the pictures of 0 are used", colour);
  if (engine::Image* p = panelImage.Get()) p->SetSprite(LudoPicture("Bubble_" + std::to_string(c)));
  if (engine::Image* p = pointerImage.Get()) p->SetSprite(LudoPicture("Bubble_" + std::to_string(c) + "_0"));
  CorrectPos(piecePos, pointerOffset, colour);

  // Repeated counts once, the first of each kept.
  std::vector<int32_t> unique;
  // Steps {6, 6, 3} become {6, 3}, in the order given.
  for (int32_t s : steps)
    if (std::find(unique.begin(), unique.end(), s) == unique.end()) unique.push_back(s);
  // Tested after duplicates are dropped, so {4, 4} also ends here and the callback gets 4.
  if (unique.size() == 1) {
    gameObject()->SetActive(false);
    if (onSelect) onSelect(unique[0]);
    return;
  }
  if (!closed) gameObject()->SetActive(true);
  closed = false;
  for (size_t i = 0; i < options.size(); ++i) {
    engine::Button* b = options[i].Get();
    if (!b) continue;
    const bool shown = i < unique.size();
    // Set both ways because the buttons keep their state between calls: {6, 3} shows buttons 0 and
    // 1 and hides button 2, which an earlier call with three counts left active.
    b->gameObject()->SetActive(shown);
    if (shown)
      if (engine::Text* t = optionTexts[i].Get()) t->SetText(std::to_string(unique[i]));
    if (auto* img = b->gameObject()->GetComponent<engine::Image>()) img->SetSprite(LudoPicture("lable_" + std::to_string(c)));
  }
  if (engine::RectTransform* p = panel.Get())
    p->SetSizeDelta({unique.size() == 2 ? kNarrowWidth : kWideWidth, p->sizeDelta.y});
}

// For colours 1 and 2 of a local game f is -1: the pop-up sits 110 below the piece, and scaling
// the panel by -1 on both axes amounts to a half turn. The pointer is flipped vertically only.
// Otherwise f is 1 and nothing is turned.
void StepSelectCtrl::CorrectPos(const engine::Vector2& piecePos, const engine::Vector2& pointerOffset, int32_t colour) {
  Find();
  const bool local = GameData::Inst() && GameData::Inst()->m_ldRoomInfo.isLocal;
  const float f = local && (colour == 1 || colour == 2) ? -1.0f : 1.0f;
  const float x = std::clamp(piecePos.x, kMinX, kMaxX);
  const float y = piecePos.y + kOffsetY * f;
  if (engine::RectTransform* p = panel.Get()) {
    p->SetLocalPosition({x, y, 0});
    p->SetLocalScale({f, f, 1});
  }
  const bool offset = pointerOffset.x != 0.0f || pointerOffset.y != 0.0f;
  // The panel's x is clamped but the pointer stays with the piece: at x 400 the panel stops at 369
  // while the pointer stands at 400. The offset counts only where nothing was clamped, so x 100
  // with an offset of 20 puts the pointer at 120.
  const float px = piecePos.x + (offset && x == piecePos.x ? pointerOffset.x : 0.0f);
  if (engine::RectTransform* p = pointer.Get()) {
    p->SetLocalPosition({px, y, 0});
    p->SetLocalScale({1, f, 1});
  }
}

void StepSelectCtrl::OnCloseDown() {
  gameObject()->SetActive(false);
  closed = true;
}

void StepSelectCtrl::OnOption(int32_t index) {
  gameObject()->SetActive(false);
  int32_t value = 0;
  if (index >= 0 && index < static_cast<int32_t>(optionTexts.size()))
    if (engine::Text* t = optionTexts[static_cast<size_t>(index)].Get()) {
      const std::string& s = t->text();
      const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
      // The whole label has to be a number: an empty text fails on ec, and "6x" fails on end. The
      // pop-up is hidden by then, and the callback is not called.
      if (ec != std::errc() || end != s.data() + s.size()) {
        Debuger::Error("StepSelectCtrl: option {0} reads '{1}', no step count", index, s);
        return;
      }
    }
  if (onSelect) onSelect(value);
}

void RegisterStepSelectTemplateReader() {
  // The settings go unused because the component finds its parts by path in Find.
  engine::ComponentRegistry::RegisterIfAbsent("StepSelectCtrl", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<StepSelectCtrl>(); };
  });
}

}  // namespace Game::Ludo
