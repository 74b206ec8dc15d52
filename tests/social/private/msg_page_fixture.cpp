/*
 * Sets up a signed-in hall with private chat open, opens the social window on its message page and
 * drives it as a player would, by clicks injected at screen positions. SetUp puts the content
 * files and the toast and text rows in place before the base SetUp runs, then creates the event
 * system that both Tap overloads click through. OpenPage fills the social and page members; pushes
 * and pictures come from the loopback chat service. TearDown takes back the static hooks a test
 * may have replaced.
 */
#include "social/private/msg_page_fixture.h"

#include "assets/files/picture_manager.h"
#include "core/util/time_helper.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/selectable.h"
#include "hall/hall_window_hooks.h"
#include "loopback/loopback_service.h"
#include "net/http_manager.h"
#include "social/social_context.h"
#include "support/solid_picture.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"
#include "ui/framework/window_registry.h"

namespace chattest {

using namespace Game::Hall;

void MsgPageTest::SetUp() {
  CopyContent(kMsgPageTemplate);
  CopyWindows({"TemanWindow", "CusSerWindow", "CreateRoomWindow", "PriQChatWindow"});
  for (const char* f : {"Common.spriteatlas", "Male.png", "Female.png", "None.png", "Unknow.png"})
    CopyContent(std::string("Assets/GameData/GameHall/Texture/Common/") + f);
  for (const char* f : {"SegmentIcons.spriteatlas", "SegmentIcon3.png", "SegmentIcon6.png"})
    CopyContent(std::string("Assets/GameData/GameHall/Texture/SegmentIcon/") + f);
  // Rows a deriving test named first are kept.
  moreToasts = (moreToasts.empty() ? std::string() : moreToasts + ", ") +
               R"({"key": "DelSucc", "value": "Deleted", "toastEnum": 0, "showErrorCode": false},
    {"key": "AcitvityNoOpen", "value": "This event is not open", "toastEnum": 0, "showErrorCode": false})";
  moreTexts = R"({"Key": "DelPriChatHistory", "value": "Delete this chat history?"},
    {"Key": "Chat_Attention", "value": "Attention"}, {"Key": "DelSysMsgs", "value": "Delete all system messages?"})";
  PrivateChatTest::SetUp();
  // A fatal failure in the base SetUp ends only that function, so without this check the steps
  // below would run on a half-built hall.
  if (HasFatalFailure()) return;
  HttpManager::Instance();
  PictureManager::Instance().ResetState();
  es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  OpenChat();
}

void MsgPageTest::TearDown() {
  // These are static and may hold a lambda that refers to a finished test's locals, so they go
  // back to their missing-service defaults before the next test.
  social::SocialContext::operationsInfo =
      core::MissingService<std::optional<OperationsInfo>>("EventRootDataMgr (operations info)");
  social::SocialContext::loadOperationsPage =
      core::MissingAction<const std::string&, bool, int64_t>("EventOperationsWindow (load page)");
  PrivateChatTest::TearDown();
}

MsgComp* MsgPageTest::OpenPage() {
  // The hall's social button with the message page: the window opens and is handed its page.
  social = dynamic_cast<TemanWindow*>(HallWindowLinks::Open("TemanWindow", PageOpen{kMessagePage}));
  Frame();
  auto* d = social ? social->dataComponent() : nullptr;
  page = d ? d->MsgMsgComp.Get() : nullptr;
  // A window on another page counts as not opened: the result is null even though the page member
  // may be set.
  if (!page || social->currentPage != SocialPageName::message) return nullptr;
  return page;
}

engine::Vector2 MsgPageTest::ScreenCentre(engine::GameObject* obj) {
  // Pending layout is applied first; otherwise the corners could be those of an earlier layout.
  engine::Canvas::ForceUpdateCanvases();
  engine::Vector3 c[4];
  obj->rectTransform()->GetWorldCorners(c);
  // Overlay canvases are laid out in screen pixels already.
  engine::Canvas* canvas = obj->GetComponentInParent<engine::Canvas>(true);
  canvas = canvas ? canvas->rootCanvas() : nullptr;
  const bool overlay = canvas && canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay;
  engine::Camera* cam = overlay ? nullptr : ui().UICamera();
  // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre: (100, 40) and (300,
  // 100) give (200, 70).
  const auto a = engine::RectTransformUtility::WorldToScreenPoint(cam, c[0]);
  const auto b = engine::RectTransformUtility::WorldToScreenPoint(cam, c[2]);
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

void MsgPageTest::Tap(engine::GameObject* obj) {
  // An assert in a helper returns only from the helper; the calling test goes on after the
  // failure.
  ASSERT_NE(obj, nullptr);
  es->InjectClick(ScreenCentre(obj));
  Frame();
}

void MsgPageTest::Tap(engine::Component* c) {
  ASSERT_NE(c, nullptr);
  Tap(c->gameObject());
}

void MsgPageTest::Confirm() {
  auto* dialog = ui().GetWindw<Trelm::UIFramwork::SelectWindow>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->Visible);
  // Its pop-up animation ends first.
  Run(0.6f);
  Tap(dialog->dataComponent()->SureButton.Get());
}

std::string MsgPageTest::ToastText() const {
  auto* t = Trelm::UIFramwork::ToastManager::Current();
  return t && t->IsShowing() ? t->CurrentText() : std::string();
}

void MsgPageTest::PushPartners(int partners, std::int64_t reqid) {
  std::vector<Chat::Message> msgs;
  const std::int64_t now = TimeHelper::GetServerTimeMs();
  // Later ids get later times: three partners are dated 3000, 2000 and 1000 ms before now, so 5002
  // is the newest.
  for (int i = 0; i < partners; ++i)
    msgs.push_back(Private("pp-" + std::to_string(i), now - 1000 * (partners - i), 5000 + i, kSelf, 1,
                           "hi " + std::to_string(i)));
  PushChat(MakePush(std::move(msgs), partners, 0), reqid);
}

void MsgPageTest::ServePicture(const std::string& path, int w, int h) {
  chatService->OnHttp(path, [png = testsupport::SolidPng(w, h, engine::Color32(30, 160, 60, 255))](
                                const loopback::HttpRequestRecord&) { return loopback::HttpReply{200, "image/png", {}, png}; });
}

}  // namespace chattest
