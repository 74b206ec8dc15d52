// The profile edit dialogs over the hall connection: typed text through the input fields, taps
// on save, and the frames the hall server received, decoded.
#include <gtest/gtest.h>

#include <functional>

#include "account/user_data_mgr.h"
#include "chat/emojipro/emoji_input_field.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "net/protocol/dictionary.pb.h"
#include "net/protocol/hall.pb.h"
#include "profile_fixture.h"
#include "shop/profile/profile_edit_windows.h"
#include "support/log_capture.h"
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
    moreSocketErrors = R"({"Key": 10103, "value": "Too long", "toastEnum": 0, "showErrorCode": false})";
    ProfileTest::SetUp();
    if (HasFatalFailure()) return;
    user()->SetNickName("Tester");
    user()->SetSignature("Old words");
    user()->SetGender(2);
    user()->SetCountry(62);
    user()->SetFaceUrl("https://faces.example/me.png");
  }
  // The hall server's answer to the save-all: refused as too long, or saved with these values.
  void AnswerSaveAll(bool ok, const std::string& name = "", const std::string& signature = "") {
    H::PlayerInfoSetAllRsp rsp;
    rsp.set_result(ok ? D::Success : D::Failed);
    if (!ok) rsp.set_code(D::ContentOverLength);
    auto* show = rsp.mutable_player()->mutable_playershowinfo();
    show->set_nickname(name);
    show->set_signature(signature);
    Push(halltest::kHallMsg, D::PlayerSetAll, rsp);
  }
  // The hall server's answer to a single-field edit: refused as too long, or saved. A saved one
  // echoes the stored face with a worn dynamic head, as the server does when the face stays,
  // which the controller raises as UserInfoChange.
  void AnswerEdit(H::PlayerInfoSetType op, bool ok, int32_t sex = 0) {
    H::PlayerInfoSetResponse rsp;
    rsp.set_command(D::PlayerSet);
    rsp.set_op(op);
    rsp.set_result(ok ? D::Success : D::Failed);
    if (!ok) rsp.set_code(D::ContentOverLength);
    auto* show = rsp.mutable_player()->mutable_playershowinfo();
    show->set_sex(sex != 0 ? sex : user()->gender());
    show->set_country(user()->country());
    show->set_level(user()->level());
    show->set_faceurl(user()->faceUrl());
    show->mutable_weargoods()->set_facedynamicid(7);
    Push(halltest::kHallMsg, D::PlayerSet, rsp);
  }
  static constexpr const char* kDropped = "is still on its way; this one is dropped";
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
  // Refused: the dialog stays open for another try.
  AnswerSaveAll(false);
  EXPECT_EQ(ToastText(), "Too long");
  EXPECT_TRUE(w->Visible);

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

// Save tapped again while the save-all is out: one frame goes and one log line tells of the
// dropped tap. The refusal frees saving, so the next try goes; the success is taken once. A
// dialog opened afresh saves even when an answer was lost.
TEST_F(ProfileEditTest, ASaveAllTappedTwiceGoesOutOnce) {
  testsupport::LogCapture log;
  auto* w = Open<ModifyUserinfoWindow>();
  ASSERT_NE(w, nullptr);
  auto* d = w->dataComponent();
  auto* name = d->NameTrelm_EmojiInputFiledPro.Get();
  Type(name, "Budi");
  Click(d->SureButton.Get());
  Click(d->SureButton.Get());
  EXPECT_EQ(log.Count(kDropped), 1u);
  AnswerSaveAll(false);
  EXPECT_TRUE(w->Visible);
  EXPECT_EQ(user()->nickName(), "Tester");
  Type(name, "Sari");
  Click(d->SureButton.Get());
  auto sent = Frames<H::PlayerInfoSetAllReq>(D::PlayerSetAll, 2);
  ASSERT_EQ(sent.size(), 2u) << "the second tap sent nothing";
  EXPECT_EQ(sent[0].nickname(), "Budi");
  EXPECT_EQ(sent[1].nickname(), "Sari");
  AnswerSaveAll(true, "Sari", "Old words");
  EXPECT_FALSE(w->Visible);
  EXPECT_EQ(ToastText(), "Saved");
  EXPECT_EQ(user()->nickName(), "Sari");

  // The answer to this save is lost: closed and opened again, the dialog saves.
  w = Open<ModifyUserinfoWindow>();
  Type(name, "Tono");
  Click(d->SureButton.Get());
  Click(d->CloseButton.Get());
  EXPECT_FALSE(w->Visible);
  w = Open<ModifyUserinfoWindow>();
  Type(name, "Tono");
  Click(d->SureButton.Get());
  sent = Frames<H::PlayerInfoSetAllReq>(D::PlayerSetAll, 4);
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[3].nickname(), "Tono");
}

// The single-field dialogs tapped again while their edit is out (the name's save also after its
// 0.5 s): one frame goes, each dropped tap is one log line; the refusal keeps the dialog open
// and frees saving for the next try; the success closes it once.
TEST_F(ProfileEditTest, ASingleFieldSaveTappedTwiceGoesOutOnce) {
  struct Case {
    const char* dialog;
    std::function<ProfileEditWindow*()> open;
    // Makes the first and the second try's edit.
    std::function<void(ProfileEditDataComponent*, int)> edit;
    H::PlayerInfoSetType op;
    std::function<std::string(const H::PlayerInfoSetRequest&)> value;
    std::string first, second;
    // The dropped taps: the name's button takes no tap in its first 0.5 s.
    size_t drops;
  };
  auto type = [](const char* a, const char* b) {
    return [a, b](ProfileEditDataComponent* d, int attempt) { Type(d->ContentTrelm_EmojiInputFiledPro.Get(), attempt == 0 ? a : b); };
  };
  const Case cases[] = {
      {"name", [this] { return Open<NameModifyWindow>(); }, type("Budi", "Sari"), H::SetNick,
       [](const H::PlayerInfoSetRequest& m) { return m.nickname(); }, "Budi", "Sari", 1},
      {"signature", [this] { return Open<SignatureModifyWindow>(); }, type("New words", "Other words"), H::SetSignature,
       [](const H::PlayerInfoSetRequest& m) { return m.signature(); }, "New words", "Other words", 2},
      {"gender",
       [this] { return Open<GenderModifyWindow>(); },
       [this](ProfileEditDataComponent* d, int attempt) { Click(attempt == 0 ? d->UnknowToggle.Get() : d->MaleToggle.Get()); },
       H::SetAll, [](const H::PlayerInfoSetRequest& m) { return std::to_string(m.sex()); }, "3", "1", 2},
  };
  size_t before = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    testsupport::LogCapture log;
    ProfileEditWindow* w = c.open();
    ASSERT_NE(w, nullptr);
    auto* d = w->dataComponent();
    c.edit(d, 0);
    Click(d->SureButton.Get());
    Click(d->SureButton.Get());
    Run(0.6f);
    Click(d->SureButton.Get());
    EXPECT_EQ(log.Count(kDropped), c.drops);
    AnswerEdit(c.op, false);
    EXPECT_TRUE(w->Visible);
    Run(0.6f);
    c.edit(d, 1);
    Click(d->SureButton.Get());
    const auto sent = Frames<H::PlayerInfoSetRequest>(D::PlayerSet, before + 2);
    ASSERT_EQ(sent.size(), before + 2) << "a tap while the edit was out sent it again";
    EXPECT_EQ(sent[before].op(), c.op);
    EXPECT_EQ(c.value(sent[before]), c.first);
    EXPECT_EQ(sent[before + 1].op(), c.op);
    EXPECT_EQ(c.value(sent[before + 1]), c.second);
    before = sent.size();
    AnswerEdit(c.op, true, c.op == H::SetAll ? 1 : 0);
    EXPECT_FALSE(w->Visible);
    if (c.op == H::SetNick) EXPECT_EQ(ToastText(), "Saved");
    if (c.op == H::SetSignature) EXPECT_EQ(user()->signature(), "Other words");
    if (c.op == H::SetAll) EXPECT_EQ(user()->gender(), 1);
  }
}

// An answer that does not decode still ends the wait: one log line, the dialog stays open with
// what was typed, and Save goes out again.
TEST_F(ProfileEditTest, ASaveAnsweredByAFrameThatDoesNotDecodeCanBeTriedAgain) {
  const std::string junk("\xFF\xFF\xFF\x0F\x01", 5);
  {
    SCOPED_TRACE("save-all");
    testsupport::LogCapture log;
    auto* w = Open<ModifyUserinfoWindow>();
    ASSERT_NE(w, nullptr);
    auto* d = w->dataComponent();
    Type(d->NameTrelm_EmojiInputFiledPro.Get(), "Budi");
    Click(d->SureButton.Get());
    Push(halltest::kHallMsg, D::PlayerSetAll, junk);
    EXPECT_EQ(log.Count("PlayerSetAll: the answer does not decode"), 1u);
    EXPECT_TRUE(w->Visible);
    EXPECT_EQ(Typed(d->NameTrelm_EmojiInputFiledPro.Get()), "Budi");
    Click(d->SureButton.Get());
    const auto sent = Frames<H::PlayerInfoSetAllReq>(D::PlayerSetAll, 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].nickname(), "Budi");
    EXPECT_EQ(log.Count(kDropped), 0u);
  }
  {
    SCOPED_TRACE("signature");
    testsupport::LogCapture log;
    auto* w = Open<SignatureModifyWindow>();
    ASSERT_NE(w, nullptr);
    auto* d = w->dataComponent();
    Type(d->ContentTrelm_EmojiInputFiledPro.Get(), "New words");
    Click(d->SureButton.Get());
    Push(halltest::kHallMsg, D::PlayerSet, junk);
    EXPECT_EQ(log.Count("PlayerSet: the answer does not decode"), 1u);
    EXPECT_TRUE(w->Visible);
    EXPECT_EQ(user()->signature(), "Old words");
    Click(d->SureButton.Get());
    const auto sent = Frames<H::PlayerInfoSetRequest>(D::PlayerSet, 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].signature(), "New words");
    EXPECT_EQ(log.Count(kDropped), 0u);
  }
}

}  // namespace
}  // namespace shoptest
