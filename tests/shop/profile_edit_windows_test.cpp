// The profile edit dialogs over the hall connection: typed text through the input fields, taps
// on save, and the frames the hall server received, decoded.
#include <gtest/gtest.h>

#include "account/user_data_mgr.h"
#include "chat/emojipro/emoji_input_field.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "profile_fixture.h"
#include "shop/profile/profile_edit_windows.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"

namespace shoptest {
namespace {

using namespace Game::Hall;
namespace D = KorvelDomino::Dictionary;
namespace H = KorvelDomino::Hall;

class ProfileEditTest : public ProfileTest {
 protected:
  void SetUp() override {
    CopyWindows({"ModifyUserinfoWindow", "SignatureModifyWindow", "NameModifyWindow", "GenderModifyWindow"});
    ProfileTest::SetUp();
    if (HasFatalFailure()) return;
    user()->SetNickName("Tester");
    user()->SetSignature("Old words");
    user()->SetGender(2);
    user()->SetCountry(62);
  }
  template <class W>
  W* Open() {
    auto* w = Trelm::UIFramwork::UIManager::Instance().PopUpWindow<W>();
    Frame();
    return w;
  }
  static void Type(Trelm_EmojiFramework::Trelm_EmojiInputFiledPro* in, const std::string& text) {
    ASSERT_NE(in, nullptr);
    in->mInputField.Get()->SetText(text);
  }
  static std::string Typed(Trelm_EmojiFramework::Trelm_EmojiInputFiledPro* in) { return in->mInputField.Get()->text(); }
  static bool Saving(ProfileEditWindow* w) {
    auto* d = w->dataComponent();
    const bool sure = d->SureButton.Get()->gameObject()->activeSelf();
    EXPECT_NE(sure, d->NoSureButton.Get()->gameObject()->activeSelf()) << "exactly one save button shows";
    return sure;
  }
  // The frames of a command the hall server received, once there are n (the sign-in's language
  // settings left out).
  template <class M>
  std::vector<M> Frames(D::Command c, size_t n) {
    auto edits = [&] {
      std::vector<M> out;
      for (const M& m : Sent<M>(halltest::kHallMsg, c)) {
        if constexpr (std::is_same_v<M, H::PlayerInfoSetRequest>)
          if (m.op() == H::SetLanguage) continue;
        out.push_back(m);
      }
      return out;
    };
    Until([&] { return edits().size() >= n; });
    return edits();
  }
};

// The save-all dialog opens with the current values and no save; editing enables it unless the
// name is empty; an unchanged name goes as "" and the unchanged sex as 0; event 107 hides it.
TEST_F(ProfileEditTest, TheSaveAllDialogSendsOnlyWhatChanged) {
  auto* w = Open<ModifyUserinfoWindow>();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  EXPECT_EQ(Typed(d->NameTrelm_EmojiInputFiledPro.Get()), "Tester");
  EXPECT_EQ(Typed(d->SigntureTrelm_EmojiInputFiledPro.Get()), "Old words");
  EXPECT_EQ(d->NameCharCountText.Get()->text(), "6 / 16");
  EXPECT_TRUE(d->FemaleToggle.Get()->isOn());
  EXPECT_FALSE(Saving(w));
  Type(d->NameTrelm_EmojiInputFiledPro.Get(), "");
  EXPECT_FALSE(Saving(w));
  Type(d->NameTrelm_EmojiInputFiledPro.Get(), "Tester");
  EXPECT_TRUE(Saving(w));
  Type(d->SigntureTrelm_EmojiInputFiledPro.Get(), "New words");
  EXPECT_EQ(d->SigntureCharCountText.Get()->text(), "9 / 160");
  Click(d->SureButton.Get());
  auto sent = Frames<H::PlayerInfoSetAllReq>(D::PlayerSetAll, 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].nickname(), "");
  EXPECT_EQ(sent[0].signature(), "New words");
  EXPECT_EQ(sent[0].sex(), 0);

  Click(d->MaleToggle.Get());
  EXPECT_EQ(w->selectedGender(), Gender::Man);
  Type(d->NameTrelm_EmojiInputFiledPro.Get(), "Budi");
  Click(d->SureButton.Get());
  sent = Frames<H::PlayerInfoSetAllReq>(D::PlayerSetAll, 2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].nickname(), "Budi");
  EXPECT_EQ(sent[1].sex(), 1);

  UIEventControl::Dispatch(UIEventEnum::ModifyUserAllInfoSuccess);
  EXPECT_FALSE(w->Visible);
}

// The signature: 160 units can be saved, 161 hide saving with the counter at "160 / 160" (an
// emoji counts 2); clearing a non-empty signature sends ""; the change event toasts, stores the
// text and hides.
TEST_F(ProfileEditTest, TheSignatureDialogCountsUnitsAndSavesWithinTheLimit) {
  auto* w = Open<SignatureModifyWindow>();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  auto* in = d->ContentTrelm_EmojiInputFiledPro.Get();
  EXPECT_EQ(Typed(in), "Old words");
  EXPECT_FALSE(Saving(w)) << "unchanged";
  struct Case {
    std::string text;
    bool save;
    std::string counter;
  };
  std::string emoji160;
  for (int i = 0; i < 80; ++i) emoji160 += "\xF0\x9F\x98\x80";
  const Case cases[] = {{std::string(160, 'a'), true, "160 / 160"},
                        {std::string(161, 'a'), false, "160 / 160"},
                        {emoji160, true, "160 / 160"},
                        {emoji160 + "a", false, "160 / 160"},
                        {"Old words", false, "9 / 160"},
                        {"", true, "0 / 160"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter + (c.save ? " saves" : " no save"));
    Type(in, c.text);
    EXPECT_EQ(Saving(w), c.save);
    EXPECT_EQ(d->CharCountText.Get()->text(), c.counter);
  }
  Click(d->SureButton.Get());
  const auto sent = Frames<H::PlayerInfoSetRequest>(D::PlayerSet, 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].op(), H::SetSignature);
  EXPECT_EQ(sent[0].signature(), "");
  UIEventControl::Dispatch(UIEventEnum::UserInfoChange);
  EXPECT_EQ(ToastText(), "Saved");
  EXPECT_EQ(user()->signature(), "");
  EXPECT_FALSE(w->Visible);
}

// The name: "16 / 16" from 17 on, a 17-unit name keeps the save state and is not sent, saving
// disables the button for 0.5 s.
TEST_F(ProfileEditTest, TheNameDialogKeepsItsStateBeyondTheLimitAndSendsNothingTooLong) {
  auto* w = Open<NameModifyWindow>();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  auto* in = d->ContentTrelm_EmojiInputFiledPro.Get();
  EXPECT_FALSE(Saving(w));
  Type(in, std::string(16, 'n'));
  EXPECT_TRUE(Saving(w));
  EXPECT_EQ(d->CharCountText.Get()->text(), "16 / 16");
  Type(in, std::string(17, 'n'));
  EXPECT_TRUE(Saving(w)) << "beyond the limit the buttons keep their state";
  EXPECT_EQ(d->CharCountText.Get()->text(), "16 / 16");
  Click(d->SureButton.Get());
  EXPECT_FALSE(d->SureButton.Get()->interactable());
  Run(0.6f);
  EXPECT_TRUE(d->SureButton.Get()->interactable());
  Type(in, "Budi");
  Click(d->SureButton.Get());
  const auto sent = Frames<H::PlayerInfoSetRequest>(D::PlayerSet, 1);
  ASSERT_EQ(sent.size(), 1u) << "the 17-unit name was not sent";
  EXPECT_EQ(sent[0].op(), H::SetNick);
  EXPECT_EQ(sent[0].nickname(), "Budi");
  UIEventControl::Dispatch(UIEventEnum::UserInfoChange);
  EXPECT_FALSE(w->Visible);
  // Typed empty: no save.
  w = Open<NameModifyWindow>();
  Type(in, "");
  EXPECT_FALSE(Saving(w));
}

// The gender: the current one closes without a frame; another sends SetAll with the country.
TEST_F(ProfileEditTest, TheGenderDialogSendsOnlyAChange) {
  auto* w = Open<GenderModifyWindow>();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  EXPECT_EQ(w->selectedGender(), Gender::Woman);
  Click(d->SureButton.Get());
  EXPECT_FALSE(w->Visible);
  w = Open<GenderModifyWindow>();
  Click(d->UnknowToggle.Get());
  Click(d->SureButton.Get());
  const auto sent = Frames<H::PlayerInfoSetRequest>(D::PlayerSet, 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].op(), H::SetAll);
  EXPECT_EQ(sent[0].sex(), 3);
  EXPECT_EQ(sent[0].countryid(), 62);
  EXPECT_TRUE(w->Visible) << "it waits for the answer";
  UIEventControl::Dispatch(UIEventEnum::UserInfoChange);
  EXPECT_FALSE(w->Visible);
}

}  // namespace
}  // namespace shoptest
