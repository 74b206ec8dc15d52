/*
 * Fills the quick-chat pop-up and switches it between the emoji grid and the phrase list. OnAwake
 * binds the data component, collects the phrases and emoji names, and then starts the two views,
 * whose callbacks read those vectors by index. Both item functions take an item from the view,
 * wake it on first use and fill it for the index. The two switches end in handlers that set both
 * panels.
 */
#include "chat/quick/ld_q_chat_window.h"

#include "assets/config/config_conter.h"
#include "chat/quick/emoji_define.h"
#include "chat/quick/pri_q_chat_window.h"
#include "chat/quick/quick_items.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "ui/framework/window_registry.h"

namespace Trelm::Chat {

namespace {
void Show(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void LDQChatWindowDataComponent::GeneratorListener(LDQChatWindow* window) {
  CloseButton = Bound<engine::Button>("CloseButton");
  if (auto* t = BoundTransform("EmojisTrans")) EmojisTrans = t->gameObject();
  EmojisLoopGridView = Bound<engine::LoopGridView>("EmojisLoopGridView");
  WordsLoopListView2 = Bound<engine::LoopListView2>("WordsLoopListView2");
  EmojisToggle = Bound<engine::Toggle>("EmojisToggle");
  WordsToggle = Bound<engine::Toggle>("WordsToggle");
  window->AddButtonClickListener(CloseButton.Get(), [window] { window->Hide(); });
  window->AddToggleClickListener(EmojisToggle.Get(), [window](bool on, engine::Toggle*) { window->OnEmojisToggle(on); });
  window->AddToggleClickListener(WordsToggle.Get(), [window](bool on, engine::Toggle*) { window->OnWordsToggle(on); });
}

void LDQChatWindow::OnAwake() {
  mDisableAnim = true;  // opens and closes without the pop-up tweens
  WindowBase::OnAwake();
  engine::GameObject* obj = WindowObject.Get();
  auto* data = obj ? obj->GetComponent<LDQChatWindowDataComponent>() : nullptr;
  if (!data) return;
  // Set before the listeners are attached, because the switch handlers do nothing while mData is
  // empty.
  mData = data;
  data->GeneratorListener(this);
  // Cleared first so that a second run would not double the phrases. Null entries are left out
  // below, which lets GetPhraseItem dereference its entry without a check.
  m_phrases.clear();
  if (const auto* list = ConfigConter::GetChatWordList())
    for (const auto& w : *list)
      if (w) m_phrases.push_back(w);
  m_emojiNames = EmojiDefine::GetUsingEmojiNames();
  if (auto* grid = data->EmojisLoopGridView.Get())
    grid->InitGridView(static_cast<int32_t>(m_emojiNames.size()),
                       [this](engine::LoopGridView* g, int32_t index, int32_t, int32_t) { return EmojiGridItem(g, m_emojiNames, index); });
  if (auto* list = data->WordsLoopListView2.Get())
    list->InitListView(static_cast<int32_t>(m_phrases.size()),
                       [this](engine::LoopListView2* l, int32_t index) { return GetPhraseItem(l, index); });
}

engine::LoopGridViewItem* EmojiGridItem(engine::LoopGridView* grid, const std::vector<std::string>& names, int index) {
  const int count = static_cast<int>(names.size());
  if (!grid || index < 0 || index >= count) return nullptr;
  engine::LoopGridViewItem* item = grid->NewListViewItem(LDQChatWindow::kItemTemplate);
  auto* emoji = item ? item->gameObject()->GetComponent<EmojiItem>() : nullptr;
  // An item whose object has no EmojiItem goes back to the grid unfilled.
  if (!emoji) return item;
  // The flag stays with the item, so a reused one is not woken twice. The filling below still runs
  // on each call, since the item may now stand for another index.
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    emoji->Wake();
  }
  emoji->SetBasicInfo(names[static_cast<size_t>(index)], ChatType::Emoji);
  // With 5 names the line shows at 0 and 2: 4 is even but last, 1 and 3 are odd.
  emoji->SetLine(index % 2 == 0 && index != count - 1);
  return item;
}

engine::LoopListViewItem2* LDQChatWindow::GetPhraseItem(engine::LoopListView2* list, int index) {
  const int count = static_cast<int>(m_phrases.size());
  if (index < 0 || index >= count) return nullptr;
  engine::LoopListViewItem2* item = list->NewListViewItem(kItemTemplate);
  auto* phrase = item ? item->gameObject()->GetComponent<ChatItem>() : nullptr;
  if (!phrase) return item;
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    phrase->Wake();
  }
  phrase->SetBasicInfo(m_phrases[static_cast<size_t>(index)]->key, ChatType::Phrase);
  // The list has one column, so only the last phrase goes without a line: with 3 phrases it shows
  // at 0 and 1.
  phrase->SetLine(index != count - 1);
  return item;
}

// Each handler sets both panels, so the order in which the two switches report does not matter:
// emojis on and words off both show the grid and hide the list. EmojisTrans follows the grid.
void LDQChatWindow::OnEmojisToggle(bool on) {
  LDQChatWindowDataComponent* data = mData.Get();
  if (!data) return;
  Show(data->EmojisLoopGridView.Get(), on);
  if (auto* t = data->EmojisTrans.Get()) t->SetActive(on);
  Show(data->WordsLoopListView2.Get(), !on);
}

void LDQChatWindow::OnWordsToggle(bool on) {
  LDQChatWindowDataComponent* data = mData.Get();
  if (!data) return;
  Show(data->WordsLoopListView2.Get(), on);
  Show(data->EmojisLoopGridView.Get(), !on);
  if (auto* t = data->EmojisTrans.Get()) t->SetActive(!on);
}

void RegisterQuickChatWindows() {
  UIFramwork::WindowRegistry::Register<LDQChatWindow>();
  UIFramwork::RegisterBindingReader<LDQChatWindowDataComponent>("LDQChatWindowDataComponent");
  UIFramwork::WindowRegistry::Register<PriQChatWindow>();
  UIFramwork::RegisterBindingReader<PriQChatWindowDataComponent>("PriQChatWindowDataComponent");
  engine::ComponentRegistry::RegisterIfAbsent("QFaceItem", [](const engine::ComponentSettings&) -> engine::ComponentSetup {
    return [](engine::GameObject& go) { go.AddComponent<QFaceItem>(); };
  });
}

}  // namespace Trelm::Chat
