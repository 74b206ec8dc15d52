/*
 * Runs the dialogs in which players edit their profile: one for name, signature and gender
 * together, and one for each of these alone. The shared base finds the template's parts, fills the
 * inputs and switches between the save button and its idle twin. OnShow loads the stored values, a
 * change of text runs a check that picks the button, and the save button hands the input to
 * UserLogicCtrl. The single-value dialogs then wait for a UserInfoChange event and close when it
 * carries no argument. Listeners on that shared event system are held only from show to hide,
 * tracked by listening_.
 */
#include "shop/profile/profile_edit_windows.h"

#include "account/user_data_mgr.h"
#include "account/user_logic_ctrl.h"
#include "chat/emojipro/emoji_input_field.h"
#include "core/base_t.h"
#include "core/log/debuger.h"
#include "core/util/utf16.h"
#include "core/world.h"
#include "engine/game_object.h"
#include "engine/resources/template.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_event_control.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_registry.h"

namespace Game::Hall {

using Trelm_EmojiFramework::Trelm_EmojiInputFiledPro;

// Counts UTF-16 units, so a character outside the basic plane, as many emoji are, counts as two.
// The count is capped: 25 units with a limit of 20 read "20 / 20", so the counter alone doesn't
// show that a text is too long.
std::string UnitCounter(const std::string& text, size_t limit) {
  const size_t n = std::min(core::Utf16Length(text), limit);
  return std::to_string(n) + " / " + std::to_string(limit);
}

// The list joins the parts of all the dialogs, and each dialog uses just some of them, so a handle
// has to be checked before use.
void ProfileEditDataComponent::Bind() {
  CloseButton = Bound<engine::Button>("CloseButton");
  SureButton = Bound<engine::Button>("SureButton");
  NoSureButton = Bound<engine::Button>("NoSureButton");
  SureTextPro = Bound<engine::Text>("SureTextPro");
  MaleToggle = Bound<engine::Toggle>("MaleToggle");
  FemaleToggle = Bound<engine::Toggle>("FemaleToggle");
  UnknowToggle = Bound<engine::Toggle>("UnknowToggle");
  NameTrelm_EmojiInputFiledPro = Bound<Trelm_EmojiInputFiledPro>("NameTrelm_EmojiInputFiledPro");
  SigntureTrelm_EmojiInputFiledPro = Bound<Trelm_EmojiInputFiledPro>("SigntureTrelm_EmojiInputFiledPro");
  ContentTrelm_EmojiInputFiledPro = Bound<Trelm_EmojiInputFiledPro>("ContentTrelm_EmojiInputFiledPro");
  NameCharCountText = Bound<engine::Text>("NameCharCountText");
  SigntureCharCountText = Bound<engine::Text>("SigntureCharCountText");
  CharCountText = Bound<engine::Text>("CharCountText");
}

// ---- shared ----

template <class Data>
void ProfileEditWindow::BindData() {
  // Has to come first in a dialog's OnAwake, because the wiring after it reads dataComponent_.
  engine::GameObject* obj = WindowObject.Get();
  if (auto* data = obj ? obj->GetComponent<Data>() : nullptr) {
    dataComponent_ = data;
    data->Bind();
  } else {
    Debuger::Error("{0}: the template has no data component", Name);
  }
  // Both controllers are fetched once here and kept. Either may be null, so the methods that use
  // them check first.
  userData_ = World::GetExitsDataCtrl<UserDataMgr>();
  userLogic_ = World::GetExitsLogicCtrl<UserLogicCtrl>();
  if (ProfileEditDataComponent* d = dataComponent_.Get()) AddButtonClickListener(d->CloseButton.Get(), [this] { Hide(); });
}

void ProfileEditWindow::ForgetSavesOnTheirWay() {
  // Each OnShow calls this before it adds its own listener, so edits sent from an earlier opening
  // are given up before a new one starts.
  if (userLogic_) userLogic_->ForgetEditsOnTheirWay();
}

std::string ProfileEditWindow::TextOf(Trelm_EmojiInputFiledPro* input) {
  // A missing input or inner field reads as empty text, which the name checks treat as nothing to
  // save.
  engine::InputField* f = input ? input->mInputField.Get() : nullptr;
  return f ? f->text() : std::string();
}

void ProfileEditWindow::SetInput(Trelm_EmojiInputFiledPro* input, const std::string& text) {
  if (engine::InputField* f = input ? input->mInputField.Get() : nullptr) f->SetText(text);
}

void ProfileEditWindow::ShowSave(bool save) {
  ProfileEditDataComponent* d = dataComponent_.Get();
  if (!d) return;
  // The two buttons swap places, so one call keeps them opposite and the player sees one at a
  // time.
  if (auto* b = d->SureButton.Get()) b->gameObject()->SetActive(save);
  if (auto* b = d->NoSureButton.Get()) b->gameObject()->SetActive(!save);
}

bool ProfileEditWindow::SaveShown() const {
  ProfileEditDataComponent* d = dataComponent_.Get();
  // The button's own active flag is the only record of this state. Without a button the answer is
  // false.
  return d && d->SureButton.Get() && d->SureButton.Get()->gameObject()->activeSelf();
}

bool ProfileEditWindow::SelectGender(int32_t gender) {
  ProfileEditDataComponent* d = dataComponent_.Get();
  if (!d) return false;
  // 1, 2 and 3 pick a toggle. Another number, or a toggle missing from the template, returns false
  // and leaves selectedGender_ as it was.
  engine::Toggle* t = gender == 1 ? d->MaleToggle.Get() : gender == 2 ? d->FemaleToggle.Get()
                                                        : gender == 3 ? d->UnknowToggle.Get()
                                                                      : nullptr;
  if (!t) return false;
  t->SetIsOn(true);
  // Stored here as well as in the toggle's listener, so the value doesn't depend on the toggle
  // reporting a change. The cast needs the numbers of Gender to agree with the choice above.
  selectedGender_ = static_cast<Gender>(gender);
  return true;
}

void ProfileEditWindow::BindGenderToggles(void (ProfileEditWindow::*after)()) {
  ProfileEditDataComponent* d = dataComponent_.Get();
  if (!d) return;
  const std::pair<engine::Toggle*, Gender> toggles[] = {
      {d->MaleToggle.Get(), Gender::Man}, {d->FemaleToggle.Get(), Gender::Woman}, {d->UnknowToggle.Get(), Gender::Secret}};
  for (const auto& [toggle, gender] : toggles) {
    // A plain copy, because before C++20 a lambda can't capture a structured binding.
    const Gender g = gender;
    AddToggleClickListener(toggle, [this, g, after](bool on, engine::Toggle*) {
      // A choice can also make the toggle being left report, with on false; acting on that would
      // put the old gender back.
      if (!on) return;
      selectedGender_ = g;
      (this->*after)();
    });
  }
}

// ---- save all ----

void ModifyUserinfoWindow::OnAwake() {
  BindData<ModifyUserinfoWindowDataComponent>();
  WindowBase::OnAwake();
  ProfileEditDataComponent* d = dataComponent_.Get();
  if (!d) return;
  // The window is captured raw, so OnDestroy has to take this listener off again. The data
  // component is fetched anew on each change, as it may be gone by then.
  if (auto* in = d->NameTrelm_EmojiInputFiledPro.Get(); in && in->mInputField.Get())
    in->mInputField.Get()->onValueChanged.AddListener([this](const std::string& v) {
      if (auto* dc = dataComponent_.Get())
        if (auto* c = dc->NameCharCountText.Get()) c->SetText(UnitCounter(v, kNameUnits));
      RefreshSave();
    });
  if (auto* in = d->SigntureTrelm_EmojiInputFiledPro.Get(); in && in->mInputField.Get())
    in->mInputField.Get()->onValueChanged.AddListener([this](const std::string& v) {
      if (auto* dc = dataComponent_.Get())
        if (auto* c = dc->SigntureCharCountText.Get()) c->SetText(UnitCounter(v, kSignatureUnits));
      RefreshSave();
    });
  AddButtonClickListener(d->SureButton.Get(), [this] { OnSure(); });
  // This button stands in for save while there is nothing to save; a tap on it is taken and
  // dropped.
  AddButtonClickListener(d->NoSureButton.Get(), [] {});
  // The base stores the callback as a pointer to its own kind of member, hence the cast. Calling
  // it is valid because the object behind it is a ModifyUserinfoWindow.
  BindGenderToggles(static_cast<void (ProfileEditWindow::*)()>(&ModifyUserinfoWindow::RefreshSave));
}

void ModifyUserinfoWindow::OnShow() {
  WindowBase::OnShow();
  ForgetSavesOnTheirWay();
  if (!listening_) UIEventControl::AddListener(UIEventEnum::ModifyUserAllInfoSuccess, this, &ModifyUserinfoWindow::OnSaved);
  listening_ = true;
  ProfileEditDataComponent* d = dataComponent_.Get();
  if (!d || !userData_) return;
  // Filling the inputs and choosing the gender can run the change listeners and bring up the save
  // button, so the ShowSave(false) at the end has to stay last.
  SetInput(d->NameTrelm_EmojiInputFiledPro.Get(), userData_->nickName());
  SetInput(d->SigntureTrelm_EmojiInputFiledPro.Get(), userData_->signature());
  if (SelectGender(userData_->gender())) RefreshSave();
  // A freshly opened dialog offers no save until something changes.
  ShowSave(false);
}

void ModifyUserinfoWindow::RefreshSave() {
  ProfileEditDataComponent* d = dataComponent_.Get();
  if (!d) return;
  // Only an empty name takes save away. The stored values aren't compared, so a change that is
  // typed and then undone still leaves save on offer.
  if (TextOf(d->NameTrelm_EmojiInputFiledPro.Get()).empty()) {
    ShowSave(false);
  } else if (!SaveShown()) {
    ShowSave(true);
  }
}

void ModifyUserinfoWindow::OnSure() {
  ProfileEditDataComponent* d = dataComponent_.Get();
  if (!d || !userLogic_) return;
  // Sends all three values together, whether or not each of them was changed.
  userLogic_->ModifyUserInfo(TextOf(d->NameTrelm_EmojiInputFiledPro.Get()), TextOf(d->SigntureTrelm_EmojiInputFiledPro.Get()),
                             static_cast<int>(selectedGender_));
}

void ModifyUserinfoWindow::OnHide() {
  WindowBase::OnHide();
  if (listening_) UIEventControl::RemoveListener(UIEventEnum::ModifyUserAllInfoSuccess, this, &ModifyUserinfoWindow::OnSaved);
  listening_ = false;
  // Leaving "1" in the field makes an empty signature count as a change at the next opening, so
  // the counter is redrawn as 0. A stored signature of "1" is no change then, but the counter
  // already reads 1.
  if (ProfileEditDataComponent* d = dataComponent_.Get()) SetInput(d->SigntureTrelm_EmojiInputFiledPro.Get(), "1");
}

void ModifyUserinfoWindow::OnDestroy() {
  if (listening_) UIEventControl::RemoveListener(UIEventEnum::ModifyUserAllInfoSuccess, this, &ModifyUserinfoWindow::OnSaved);
  listening_ = false;
  if (ProfileEditDataComponent* d = dataComponent_.Get()) {
    // The listeners on these fields captured this, so they are cleared before the window goes
    // away.
    for (auto* in : {d->NameTrelm_EmojiInputFiledPro.Get(), d->SigntureTrelm_EmojiInputFiledPro.Get()})
      if (in && in->mInputField.Get()) in->mInputField.Get()->onValueChanged.RemoveAllListeners();
  }
  WindowBase::OnDestroy();
}

// ---- signature ----

void SignatureModifyWindow::OnAwake() {
  BindData<SignatureModifyWindowDataComponent>();
  WindowBase::OnAwake();
  ProfileEditDataComponent* d = dataComponent_.Get();
  if (!d) return;
  if (auto* in = d->ContentTrelm_EmojiInputFiledPro.Get(); in && in->mInputField.Get())
    in->mInputField.Get()->onValueChanged.AddListener([this](const std::string&) { Check(); });
  AddButtonClickListener(d->SureButton.Get(), [this] {
    // The text is read at the moment of the tap, and nothing is sent if the data component or the
    // logic controller is absent.
    if (auto* dc = dataComponent_.Get(); dc && userLogic_) userLogic_->ModifySignature(TextOf(dc->ContentTrelm_EmojiInputFiledPro.Get()));
  });
  AddButtonClickListener(d->NoSureButton.Get(), [] {});
}

void SignatureModifyWindow::OnShow() {
  WindowBase::OnShow();
  ForgetSavesOnTheirWay();
  if (!listening_) UIEventControl::AddListener(UIEventEnum::UserInfoChange, this, &SignatureModifyWindow::OnUserInfoChange);
  listening_ = true;
  ProfileEditDataComponent* d = dataComponent_.Get();
  if (!d || !userData_) return;
  SetInput(d->ContentTrelm_EmojiInputFiledPro.Get(), userData_->signature());
  // An empty signature raises no change: check at once.
  if (userData_->signature().empty()) Check();
}

void SignatureModifyWindow::Check() {
  ProfileEditDataComponent* d = dataComponent_.Get();
  if (!d || !userData_) return;
  const std::string text = TextOf(d->ContentTrelm_EmojiInputFiledPro.Get());
  if (auto* c = d->CharCountText.Get()) c->SetText(UnitCounter(text, kSignatureUnits));
  // Save needs a text that differs from the stored one and fits the limit. An empty text passes if
  // the stored signature isn't empty, which is how a signature can be removed. One unit over the
  // limit hides save, while the capped counter still reads full.
  ShowSave(text != userData_->signature() && core::Utf16Length(text) <= kSignatureUnits);
}

void SignatureModifyWindow::OnUserInfoChange(const std::any& arg) {
  // Only an event without an argument counts as a finished save; one that carries a value is left
  // to other listeners.
  if (arg.has_value()) return;
  ProfileEditDataComponent* d = dataComponent_.Get();
  Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast("SaveSuccess");
  // The text must be read before Hide, because OnHide empties the input. Storing it keeps the
  // local copy in step with what was saved, and the next opening compares against it.
  if (d && userData_) userData_->SetSignature(TextOf(d->ContentTrelm_EmojiInputFiledPro.Get()));
  Hide();
}

void SignatureModifyWindow::OnHide() {
  WindowBase::OnHide();
  if (listening_) UIEventControl::RemoveListener(UIEventEnum::UserInfoChange, this, &SignatureModifyWindow::OnUserInfoChange);
  listening_ = false;
  // With the field emptied, a stored signature is a change at the next opening and runs Check
  // through the listener. The empty one is the case OnShow checks by itself.
  if (ProfileEditDataComponent* d = dataComponent_.Get()) SetInput(d->ContentTrelm_EmojiInputFiledPro.Get(), "");
}

void SignatureModifyWindow::OnDestroy() {
  // Needed when the window is destroyed while still shown; otherwise OnHide has lowered the flag
  // already.
  if (listening_) UIEventControl::RemoveListener(UIEventEnum::UserInfoChange, this, &SignatureModifyWindow::OnUserInfoChange);
  listening_ = false;
  if (ProfileEditDataComponent* d = dataComponent_.Get())
    if (auto* in = d->ContentTrelm_EmojiInputFiledPro.Get(); in && in->mInputField.Get())
      in->mInputField.Get()->onValueChanged.RemoveAllListeners();
  WindowBase::OnDestroy();
}

// ---- name ----

void NameModifyWindow::OnAwake() {
  BindData<NameModifyWindowDataComponent>();
  WindowBase::OnAwake();
  ProfileEditDataComponent* d = dataComponent_.Get();
  if (!d) return;
  if (auto* in = d->ContentTrelm_EmojiInputFiledPro.Get(); in && in->mInputField.Get())
    in->mInputField.Get()->onValueChanged.AddListener([this](const std::string&) { Check(); });
  AddButtonClickListener(d->SureButton.Get(), [this] { OnSure(); });
  AddButtonClickListener(d->NoSureButton.Get(), [] {});
}

void NameModifyWindow::OnShow() {
  WindowBase::OnShow();
  ForgetSavesOnTheirWay();
  if (!listening_) UIEventControl::AddListener(UIEventEnum::UserInfoChange, this, &NameModifyWindow::OnUserInfoChange);
  listening_ = true;
  ProfileEditDataComponent* d = dataComponent_.Get();
  // No direct call to Check follows: the input was emptied by OnHide, so putting the name in is a
  // change, and the listener sets the counter and the buttons.
  if (d && userData_) SetInput(d->ContentTrelm_EmojiInputFiledPro.Get(), userData_->nickName());
}

void NameModifyWindow::Check() {
  ProfileEditDataComponent* d = dataComponent_.Get();
  if (!d || !userData_) return;
  const std::string text = TextOf(d->ContentTrelm_EmojiInputFiledPro.Get());
  if (auto* c = d->CharCountText.Get()) c->SetText(UnitCounter(text, kNameUnits));
  // An empty name can't be saved, unlike an empty signature, and the name already in use offers
  // nothing to save.
  if (text.empty() || text == userData_->nickName()) {
    ShowSave(false);
  } else if (core::Utf16Length(text) <= kNameUnits && !SaveShown()) {
    ShowSave(true);
  }
  // Longer than the limit and changed: the buttons keep their state.
}

void NameModifyWindow::OnSure() {
  ProfileEditDataComponent* d = dataComponent_.Get();
  if (!d) return;
  // Blocks the button for a short while so that a double tap doesn't send the name twice.
  BaseT::DisableButtonFor(d->SureButton.Get(), 0.5f);
  if (userLogic_) userLogic_->ModifyNickName(TextOf(d->ContentTrelm_EmojiInputFiledPro.Get()));
}

void NameModifyWindow::OnUserInfoChange(const std::any& arg) {
  // Same rule as for the signature, but here the new name isn't written to userData_.
  if (arg.has_value()) return;
  Trelm::UIFramwork::UIManager::Instance().MakeSpecifyToast("SaveSuccess");
  Hide();
}

void NameModifyWindow::OnHide() {
  WindowBase::OnHide();
  if (listening_) UIEventControl::RemoveListener(UIEventEnum::UserInfoChange, this, &NameModifyWindow::OnUserInfoChange);
  listening_ = false;
  if (ProfileEditDataComponent* d = dataComponent_.Get()) SetInput(d->ContentTrelm_EmojiInputFiledPro.Get(), "");
}

void NameModifyWindow::OnDestroy() {
  if (listening_) UIEventControl::RemoveListener(UIEventEnum::UserInfoChange, this, &NameModifyWindow::OnUserInfoChange);
  listening_ = false;
  // The input's listener captured this, so it must not outlast the window.
  if (ProfileEditDataComponent* d = dataComponent_.Get())
    if (auto* in = d->ContentTrelm_EmojiInputFiledPro.Get(); in && in->mInputField.Get())
      in->mInputField.Get()->onValueChanged.RemoveAllListeners();
  WindowBase::OnDestroy();
}

// ---- gender ----

void GenderModifyWindow::OnAwake() {
  BindData<GenderModifyWindowDataComponent>();
  WindowBase::OnAwake();
  ProfileEditDataComponent* d = dataComponent_.Get();
  if (!d) return;
  AddButtonClickListener(d->SureButton.Get(), [this] { OnSure(); });
  // Nothing has to be checked after a choice here; the shared listener has already stored the
  // gender that OnSure will send.
  BindGenderToggles(&ProfileEditWindow::Nothing);
}

void GenderModifyWindow::OnShow() {
  WindowBase::OnShow();
  ForgetSavesOnTheirWay();
  if (!listening_) UIEventControl::AddListener(UIEventEnum::UserInfoChange, this, &GenderModifyWindow::OnUserInfoChange);
  listening_ = true;
  // Marks the current gender and stores it, so pressing save without a choice sends the same value
  // again.
  if (userData_) SelectGender(userData_->gender());
}

void GenderModifyWindow::OnSure() {
  if (!userLogic_) return;
  // A result of 1 closes the dialog at once. With another result it stays open until
  // OnUserInfoChange hides it or the player closes it.
  if (userLogic_->ModifyGender(static_cast<int>(selectedGender_)) == 1) Hide();
}

void GenderModifyWindow::OnUserInfoChange(const std::any& arg) {
  if (!arg.has_value()) Hide();
}

void GenderModifyWindow::OnHide() {
  WindowBase::OnHide();
  // Removed only if OnShow added it, so a hide without a show before it touches nothing.
  if (listening_) UIEventControl::RemoveListener(UIEventEnum::UserInfoChange, this, &GenderModifyWindow::OnUserInfoChange);
  listening_ = false;
}

void RegisterProfileEditWindows() {
  using Trelm::UIFramwork::RegisterBindingReader;
  using Trelm::UIFramwork::WindowRegistry;
  // Each window is paired with the reader of its data component below. BindData looks for exactly
  // that type and logs an error if the template lacks it.
  WindowRegistry::Register<ModifyUserinfoWindow>();
  WindowRegistry::Register<SignatureModifyWindow>();
  WindowRegistry::Register<NameModifyWindow>();
  WindowRegistry::Register<GenderModifyWindow>();
  RegisterBindingReader<ModifyUserinfoWindowDataComponent>("ModifyUserinfoWindowDataComponent");
  RegisterBindingReader<SignatureModifyWindowDataComponent>("SignatureModifyWindowDataComponent");
  RegisterBindingReader<NameModifyWindowDataComponent>("NameModifyWindowDataComponent");
  RegisterBindingReader<GenderModifyWindowDataComponent>("GenderModifyWindowDataComponent");
  // The emoji input of the dialogs' templates (the chat layer has no template readers of its own).
  if (!engine::ComponentRegistry::IsRegistered("Trelm_EmojiInputFiledPro"))
    engine::ComponentRegistry::Register("Trelm_EmojiInputFiledPro", [](const engine::ComponentSettings&) {
      // The template's settings are ignored and a bare component is added. The check above keeps a
      // reader registered earlier, so this can run more than once.
      return engine::ComponentSetup([](engine::GameObject& go) { go.AddComponent<Trelm_EmojiInputFiledPro>(); });
    });
}

}  // namespace Game::Hall
