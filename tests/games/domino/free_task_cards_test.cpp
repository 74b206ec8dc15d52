// The task cards of the Domino free-task window: the server's offer (a real FindGameTask answer
// on the hall connection) reaches the cards on the window's task buttons.
#include <gtest/gtest.h>

#include "core/localization.h"
#include "core/util/vant_helper.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/domino/domino_fixture.h"
#include "games/domino/free_task/domino_free_task.h"
#include "net/protocol/task.pb.h"

namespace dominotest {
namespace {

namespace T = KorvelDomino::Task;
using Game::Hall::DominoFreeTaskWindow;

class FreeTaskCardsTest : public DominoTest {
 protected:
  static T::FindGameTaskRsp Offer(bool rewards) {
    T::FindGameTaskRsp rsp;
    rsp.set_command(Dic::FindGameTask);
    rsp.set_result(Dic::Success);
    rsp.set_checkselected(true);
    for (int i = 0; i < 3; ++i) {
      T::GameTaskInfo* t = rsp.add_selectabletaskinfos();
      t->set_id(40 + i);
      t->set_type(i + 1);
      auto* name = t->add_displayname();
      name->set_languageid(static_cast<int32_t>(Trelm::UGUIPro::LocalizationManager::Instance().CurrentLanguage()));
      name->set_content("task " + std::to_string(40 + i));
      if (rewards) {
        auto* r = t->add_reward();
        r->set_goodsid(1);
        r->set_count(1500 * (i + 1));
      }
    }
    return rsp;
  }
  DominoFreeTaskWindow* Window() { return ui().GetWindw<DominoFreeTaskWindow>(); }
  // The card texts of a task button, as a template gives them.
  engine::Text* Label(engine::Button* card, const char* name, const std::string& start) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(card->transform(), false);
    auto* text = go->AddComponent<engine::Text>();
    text->SetText(start);
    return text;
  }
};

TEST_F(FreeTaskCardsTest, CardsShowTheDescriptionAndTheGoldOfTheOffer) {
  Push(kHallMsg, Dic::FindGameTask, Offer(true).SerializeAsString());
  DominoFreeTaskWindow* w = Window();
  ASSERT_NE(w, nullptr);
  struct Card {
    engine::Text *mode, *des, *gold;
  };
  std::vector<Card> cards;
  for (const char* button : {"task0Button", "task1Button", "task2Button"}) {
    engine::Button* b = w->FindButton(button);
    ASSERT_NE(b, nullptr);
    cards.push_back({Label(b, "mode", "Easy"), Label(b, "des", ""), Label(b, "gold", "")});
  }
  // A new offer while the window is open refreshes the cards.
  T::FindGameTaskRsp refresh = Offer(true);
  refresh.set_checkselected(false);
  refresh.set_forcerefresh(true);
  Push(kHallMsg, Dic::FindGameTask, refresh.SerializeAsString());
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cards[i].des->text(), "task " + std::to_string(40 + i));
    EXPECT_EQ(cards[i].gold->text(), VantHelper::OptimizeMoney(1500 * (i + 1)));
    EXPECT_EQ(cards[i].mode->text(), "Easy");
  }
  // An offer without rewards leaves the gold as it was.
  T::FindGameTaskRsp bare = Offer(false);
  bare.set_checkselected(false);
  bare.set_forcerefresh(true);
  Push(kHallMsg, Dic::FindGameTask, bare.SerializeAsString());
  EXPECT_EQ(cards[0].gold->text(), VantHelper::OptimizeMoney(1500));
  EXPECT_EQ(cards[0].des->text(), "task 40");
}

}  // namespace
}  // namespace dominotest
