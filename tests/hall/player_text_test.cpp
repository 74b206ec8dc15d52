// Text that players wrote, in the hall's windows: names and signatures are emoji texts in their
// player form, so markup a player typed ("<b>", "<size=90>") is drawn as written; the other
// labels of the windows are extended texts. Checked on the real window templates from the
// packed bundles and on the service window with the accounts a real frame brings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/assets_manager.h"
#include "chat/emojipro/emoji_text_pro.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "hall/cus_ser_window.h"
#include "hall/feedback_fixture.h"
#include "net/protocol/hall.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_pro.h"

namespace halltest {
namespace {

using Trelm_EmojiFramework::Trelm_EmojiTextPro;

constexpr const char* kWindows = "Assets/GameData/GameHall/Prefabs/Window/";

class PlayerTextTest : public FeedbackTest {
 protected:
  void SetUp() override {
    CopyWindows({"CusSerWindow", "GameSettleWindow", "SettleShareWindow", "PermissionWindow"});
    FeedbackTest::SetUp();
  }
  // The window's template, instantiated as the window manager does, under the UI root.
  engine::GameObject* Open(const std::string& window) {
    return AssetsManager::Instance().InstansObj(std::string(kWindows) + window, uiRoot->transform(), false);
  }
  // How many characters the label draws once its mesh is built.
  int Drawn(engine::Text* label) {
    Frame();
    return label->cachedTextGenerator().characterCountVisible();
  }
};

struct PlayerLabel {
  const char* window;
  const char* path;
};

TEST_F(PlayerTextTest, NamesAndSignaturesInTheWindowsAreDrawnAsThePlayerWroteThem) {
  const PlayerLabel labels[] = {
      {"MatchingWindow", "UIContent/Panel/PlayerRootTrans/Self/name"},
      {"MatchingWindow", "UIContent/Panel/PlayerRootTrans/Slot0/name"},
      {"MatchingWindow", "UIContent/Panel/PlayerRootTrans/Slot2/name"},
      {"HallWindow", "UIContent/Panel/TopBar/NameZM_EmojiTextPro"},
      {"CusSerWindow", "UIContent/Panel/Bg/Entry0/Cont2/Name"},
      {"CusSerWindow", "UIContent/Panel/Bg/Entry2/Rect/Sign"},
      {"GameSettleWindow", "UIContent/Panel/AreaImage/LoopLoopListView2/Content/Domino_Win/group/Name"},
      {"GameSettleWindow", "UIContent/Panel/AreaImage/LoopLoopListView2/Content/Domino_Lose/group/Name"},
      {"SettleShareWindow", "UIContent/Panel/AreaImage/NameTextPro"},
  };
  for (const PlayerLabel& l : labels) {
    SCOPED_TRACE(std::string(l.window) + " " + l.path);
    engine::GameObject* w = Open(l.window);
    ASSERT_NE(w, nullptr);
    engine::Transform* t = w->transform()->Find(l.path);
    ASSERT_NE(t, nullptr);
    t->gameObject()->SetActive(true);
    for (engine::Transform* p = t->parent(); p; p = p->parent()) p->gameObject()->SetActive(true);
    auto* label = t->gameObject()->GetComponent<Trelm_EmojiTextPro>();
    ASSERT_NE(label, nullptr) << "an emoji text";
    EXPECT_TRUE(label->playerText());
    label->SetText("<b>WW");
    EXPECT_EQ(Drawn(label), 5) << "the markup is drawn as written, not read";
    label->SetText("<i>x</i>");
    EXPECT_EQ(Drawn(label), 8);
    engine::Object::DestroyImmediate(w);
  }
}

TEST_F(PlayerTextTest, EveryOtherLabelOfTheWindowsIsAnExtendedText) {
  for (const char* window : {"MatchingWindow", "PermissionWindow", "ModeSelectWindow", "MoreGameWindow",
                             "HallWindow", "CusSerWindow", "GameSettleWindow", "SettleShareWindow"}) {
    SCOPED_TRACE(window);
    engine::GameObject* w = Open(window);
    ASSERT_NE(w, nullptr);
    const auto texts = w->GetComponentsInChildren<engine::Text>(true);
    EXPECT_FALSE(texts.empty());
    for (engine::Text* t : texts) {
      const bool extended = dynamic_cast<Trelm::UGUIPro::TextPro*>(t) != nullptr;
      const bool player = dynamic_cast<Trelm_EmojiTextPro*>(t) != nullptr;
      EXPECT_TRUE(extended || player) << t->gameObject()->name() << " is a plain text";
    }
    engine::Object::DestroyImmediate(w);
  }
}

TEST_F(PlayerTextTest, AServiceAccountNamedWithMarkupShowsItsNameAsWritten) {
  auto* w = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<Game::Hall::CusSerWindow>();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Until([&] { return FramesOf(kHallMsg, KorvelDomino::Dictionary::FindCustomerService) == 1; }));
  KorvelDomino::Hall::FindCustomerServiceRsp rsp;
  auto* p = rsp.add_playerinfos();
  p->set_idx(9000);
  p->set_prettyid(880000);
  p->set_nickname("<b>WW");
  p->set_signature("<size=90>big</size>");
  p->set_sex(1);
  Push(kHallMsg, KorvelDomino::Dictionary::FindCustomerService, rsp);
  Game::Hall::CusSerItem* a = w->Entry(0);
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->gameObject()->activeSelf());
  ASSERT_NE(a->Name.Get(), nullptr);
  ASSERT_NE(a->Sign.Get(), nullptr);
  EXPECT_EQ(Drawn(a->Name.Get()), 5);
  EXPECT_EQ(Drawn(a->Sign.Get()), 19);
  // The signature's size tag does not enlarge it: every line stays at the label's own size.
  for (const auto& line : a->Sign->cachedTextGenerator().lines()) EXPECT_LE(line.height, a->Sign->fontSize() * 2);
}

}  // namespace
}  // namespace halltest
