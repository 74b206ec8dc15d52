// The feedback conversation window over the real feedback managers and the scripted feedback
// service: rows and their layout, times in a set zone, pictures and their sizes, the counter,
// sending with and without a picture (the upload to the signed address), pull-down paging by
// injected drags, picking a picture, copying; on screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "account/feedback_context.h"
#include "account/heads/head_ctrl.h"
#include "account/heads/head_manager.h"
#include "account/login_feedback_window.h"
#include "core/app_config.h"
#include "core/util/time_helper.h"
#include "device/mobile_native_api.h"
#include "device/permission_window.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/main_thread.h"
#include "engine/player_prefs.h"
#include "engine/resources/texture2d.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/list_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_renderer.h"
#include "hall/feedback_fixture.h"
#include "net/reconnect_window.h"
#include "platform/android_bridge.h"
#include "platform/clipboard.h"
#include "platform/media_gallery.h"
#include "support/drawn_text.h"
#include "support/solid_picture.h"
#include "ui/framework/select_window.h"
#include "ui/framework/toast.h"

namespace halltest {
namespace {

using namespace Game::Hall;
using Trelm::UIFramwork::ToastManager;
using Trelm::UIFramwork::UIManager;
using Row = UILoginFeedbackItem;

// Seven hours east of UTC, or 25200 s. With it, 1767000060000 ms, which is 09:21:00 UTC, is shown
// as 16:21:00, so the expected time texts do not depend on the zone of the machine.
constexpr int64_t kZoneSeconds = 7 * 3600;

class LoginFeedbackTest : public FeedbackTest {
 protected:
  void SetUp() override {
    CopyWindows({"LoginFeedBackWindow", "ReconnectWindow", "PermissionWindow"});
    CopyContent("Assets/GameData/GameHall/Texture/BG/icn_picture.png");
    // The values are the exact texts that the tests compare with ToastText(). The entries form a
    // fragment of a JSON list, separated by commas and without one at the end.
    moreToasts = R"({"key": "SendSuccess", "value": "Sent", "toastEnum": 0, "showErrorCode": false},
      {"key": "InputProblems", "value": "Write something", "toastEnum": 0, "showErrorCode": false},
      {"key": "UploadTextureFailed", "value": "Upload failed", "toastEnum": 0, "showErrorCode": false},
      {"key": "WaitingForUpload", "value": "Wait for the picture", "toastEnum": 0, "showErrorCode": false},
      {"key": "CopySuccess", "value": "Copied", "toastEnum": 0, "showErrorCode": false})";
    // "Uploading the picture" and "Photos" are compared literally in the tests below, so a changed
    // value here needs the same change there.
    moreTexts = R"({"Key": "TextureUploading", "value": "Uploading the picture"},
      {"Key": "OpenPhotoTips", "value": "Allow photos in the settings"},
      {"Key": "PhotoPermissionTitle", "value": "Photos"}, {"Key": "PhotoPermissionExplain", "value": "To attach"},
      {"Key": "ReleaseToRefresh", "value": "Release to refresh"}, {"Key": "LoadingKey", "value": "Loading"},
      {"Key": "RefreshSuccess", "value": "Refreshed successfully"})";
    // The app registers the device windows at start.
    device::RegisterDeviceWindows();
    // The default head of the own rows.
    for (const char* f : {"Common.spriteatlas", "defaultPhoto_1.png"})
      CopyContent(std::string("Assets/GameData/GameHall/Texture/Common/") + f);
    FeedbackTest::SetUp();
    // The current clock is copied and just its two zone functions are replaced, so whatever else
    // it provides stays as it was. Daylight saving is turned off to keep the offset at seven hours
    // on every date.
    TimeHelper::Clock clock = TimeHelper::CurrentClock();
    clock.utcOffsetSeconds = [](int64_t) { return kZoneSeconds; };
    clock.isDaylightSaving = [](int64_t) { return false; };
    TimeHelper::SetClock(clock);
    // Deliberately different from 2100, the frame expected in the login world, so the tests can
    // tell the player's own frame from the default one.
    user()->SetFrameid(3300);
    user()->SetNickName("Tester");
    es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    platform::MediaGallery::Reset();
    platform::Clipboard::Reset();
    MobileNativeAPI::Instance().ResetState();
    // The permission test writes this preference, and a value left there would change which window
    // a click on the photo button opens.
    engine::PlayerPrefs::DeleteKey(LoginFeedBackWindow::kPhotoForbidKey);
    // One test switches to the login world, which changes the frame of own rows, so the world is
    // set again for each test.
    WorldManager::RestSetWorld(WorldEnum::HallWorld);
    pictures = dataDir.path() / "pictures";
    std::filesystem::create_directories(pictures);
  }
  void TearDown() override {
    // The clock is global to the process, so the fixed zone must not outlast the test.
    TimeHelper::ResetClock();
    platform::MediaGallery::Reset();
    FeedbackTest::TearDown();
  }
  // A picture the service serves at `path`, optionally after a delay.
  std::string Serve(const std::string& path, int w, int h, engine::Color32 c, int delayMs = 0) {
    const std::string png = testsupport::SolidPng(w, h, c);
    // The handler captures the picture and the delay by value because it is called long after
    // Serve has returned.
    peer->service.OnHttp(path, [png, delayMs](const loopback::HttpRequestRecord&) {
      loopback::HttpReply r = loopback::HttpReply::Text(png);
      r.contentType = "image/png";
      r.delay = std::chrono::milliseconds(delayMs);
      return r;
    });
    return peer->service.HttpsUrl(path);
  }
  // Opens the window and waits for its list request to be answered, then runs 0.4 s more before
  // the caller looks at rows. Messages and the world must therefore be set before this call. Gives
  // null if the window does not open.
  LoginFeedBackWindow* Open() {
    auto* w = UIManager::Instance().PopUpWindow<LoginFeedBackWindow>();
    if (!w) return nullptr;
    const size_t lists = ListRequests();
    EXPECT_TRUE(Answered(FeedBackMsgMgr::kMessageListPath, lists));
    Run(0.4f);
    return w;
  }
  size_t ListRequests() const {
    size_t n = 0;
    // The comparison yields 0 or 1, so the sum is the number of list requests so far. Tests take
    // this count before an action and wait for one more, which keeps earlier requests from
    // satisfying the wait.
    for (const auto& r : peer->service.HttpRequests()) n += r.path == FeedBackMsgMgr::kMessageListPath;
    return n;
  }
  // Collects the rows the list shows at the moment, not one per message. Shown items without a Row
  // component are skipped, so positions in the result need not match list indexes.
  std::vector<Row*> Rows(LoginFeedBackWindow* w) const {
    std::vector<Row*> out;
    engine::LoopListView2* list = w->dataComponent()->MsgLoopList.Get();
    for (int i = 0; i < list->ShownItemCount(); ++i)
      if (auto* r = list->GetShownItemByIndex(i)->gameObject()->GetComponent<Row>()) out.push_back(r);
    return out;
  }
  // The frame a row's frame control shows; -2 without a control.
  static int32_t FrameIdOf(Row* r) {
    const auto* f = r && r->Frame ? r->Frame->GetComponent<Game::Hall::HeadFrameCtrl>() : nullptr;
    return f ? f->frameId() : -2;
  }
  // Finds a row by message id, and gives null when the message has no shown row at the moment,
  // even if the window holds it. Scroll to it first where that can happen. A row can be filled
  // again with another message, so look it up anew after scrolling.
  Row* RowOf(LoginFeedBackWindow* w, int32_t id) const {
    for (Row* r : Rows(w))
      if (r->message().id == id) return r;
    return nullptr;
  }
  // Gives an empty text when there is no current toast, so a comparison with an expected toast
  // fails cleanly instead of reading through null.
  std::string ToastText() const {
    auto* t = ToastManager::Current();
    return t ? t->CurrentText() : std::string();
  }
  // The window may exist while hidden, so finding it is not enough and Visible decides.
  bool OverlayShown() const {
    auto* o = UIManager::Instance().GetWindw<ReconnectWindow>();
    return o && o->Visible;
  }
  // Replaces the whole content rather than appending, so typing an empty text clears the field.
  void Type(LoginFeedBackWindow* w, const std::string& text) { w->dataComponent()->ContentInput->SetText(text); }
  // Invokes the handlers directly, without a pointer event, so it does not prove that the button
  // can be reached on screen.
  void Click(engine::Button* b) { b->onClick.Invoke(); }
  // A picture in the gallery, picked through the gallery stand-in and delivered after its delay.
  void Pick(LoginFeedBackWindow* w, int width, int height) {
    const auto file = pictures / ("pick_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    const std::string png = testsupport::SolidPng(width, height, {200, 40, 40, 255});
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // click makes the gallery read it.
    std::ofstream(file, std::ios::binary) << png;
    platform::MediaGallery::script.pickPath = file.string();
    Click(w->dataComponent()->PhotoButton.Get());
    Frame();
    Run(1.1f);
    ASSERT_NE(w->pickedTexture(), nullptr);
  }

  engine::EventSystem* es = nullptr;
  std::filesystem::path pictures;
};

TEST_F(LoginFeedbackTest, RowSizesFollowTheTextAndThePicture) {
  // The expected numbers follow a pattern. Text width stops at 600 and the bubble is 40 wider, but
  // a picture makes it 640 whatever the text. Bubble height is text height plus 25, plus 360 with
  // a picture, and the row adds 90. For 300 by 40 with a picture that gives 40 + 25 + 360 = 425
  // and a row of 515.
  struct Case {
    float w, h;
    bool picture;
    Row::Layout expect;
  } cases[] = {{300, 40, false, {300, 40, 230, 340, 65, 155}},
               {900, 120, false, {600, 120, 310, 640, 145, 235}},
               {300, 40, true, {300, 40, 230, 640, 425, 515}},
               {900, 120, true, {600, 120, 310, 640, 505, 595}}};
  for (const auto& c : cases) {
    const Row::Layout l = Row::ComputeLayout(c.w, c.h, c.picture);
    EXPECT_EQ(std::tie(l.textWidth, l.textHeight, l.pictureTop, l.bubbleWidth, l.bubbleHeight, l.rowHeight),
              std::tie(c.expect.textWidth, c.expect.textHeight, c.expect.pictureTop, c.expect.bubbleWidth,
                       c.expect.bubbleHeight, c.expect.rowHeight))
        << c.w << " " << c.h << " " << c.picture;
  }
  // The text is a count of milliseconds since 1970, shown in the zone set in SetUp. Text that is
  // not a number, or is empty, gives an empty time rather than some date.
  EXPECT_EQ(Row::TimeText_("1767000060000"), "29/12/2025 16:21:00");
  EXPECT_EQ(Row::TimeText_("soon"), "");
  EXPECT_EQ(Row::TimeText_(""), "");
}

TEST_F(LoginFeedbackTest, TheConversationOnScreenWithOwnReplyAndPictureRows) {
  const std::string wide = Serve("/pic/wide.png", 1200, 600, {40, 120, 220, 255});
  const std::string square = Serve("/pic/square.png", 400, 400, {230, 160, 30, 255});
  feedback->SetMessages({Msg(1), Msg(2, true), Msg(3, false, wide), Msg(4, true, square)});
  // Raised by hand so that the check after Open proves that opening the window clears it.
  fbData()->HasNewMsg = true;
  LoginFeedBackWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(fbData()->HasNewMsg);
  // The pictures arrive over HTTP after the rows exist. The rows are looked up on each pass
  // because either may be absent at first.
  ASSERT_TRUE(Until([&] {
    Row* a = RowOf(w, 3);
    Row* b = RowOf(w, 4);
    return a && b && a->pictureLoaded() && b->pictureLoaded();
  }));
  Run(0.3f);
  // Both sizes agree with a fit into 600 by 350 that keeps the proportions: 1200 x 600 is scaled
  // by 0.5 to 600 x 300, and 400 x 400 by 0.875 to 350 x 350, where the height is the limit.
  EXPECT_EQ(RowOf(w, 3)->Picture->rectTransform()->sizeDelta, engine::Vector2(600, 300));
  EXPECT_EQ(RowOf(w, 4)->Picture->rectTransform()->sizeDelta, engine::Vector2(350, 350));
  // Rows 1 and 2 are needed next, and RowOf finds shown rows only, so the list is moved towards
  // the older messages.
  w->dataComponent()->MsgLoopList->MovePanelToItemIndex(1);
  Run(0.3f);
  Row* own = RowOf(w, 1);
  Row* reply = RowOf(w, 2);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(own->TimeText->text(), "29/12/2025 16:21:00");
  EXPECT_EQ(reply->TimeText->text(), "29/12/2025 16:22:00");
  // Own rows mirror the bubble image with a negative x scale, while replies keep it as it is.
  EXPECT_EQ(own->BubbleImage->rectTransform()->localScale().x, -1.0f);
  EXPECT_EQ(reply->BubbleImage->rectTransform()->localScale().x, 1.0f);
  EXPECT_EQ(own->NameText->text(), "Tester");
  EXPECT_EQ(reply->NameText->text(), "Support");
  // The own row wears the player's frame; a reply row gets none.
  EXPECT_EQ(FrameIdOf(own), 3300);
  EXPECT_EQ(FrameIdOf(reply), -2);
  // The rows are sized by the formula from their text's preferred size.
  ASSERT_NE(RowOf(w, 3), nullptr);
  for (Row* r : {own, reply, RowOf(w, 3)}) {
    // The expected size is computed from the preferred size of the text as laid out, so these
    // checks hold with any font. The formula itself is checked with fixed numbers in the layout
    // test.
    const auto l = Row::ComputeLayout(r->ContentText->preferredWidth(), r->ContentText->preferredHeight(),
                                      !r->message().imageUrl.empty());
    EXPECT_FLOAT_EQ(r->gameObject()->rectTransform()->sizeDelta.y, l.rowHeight) << r->message().id;
    EXPECT_FLOAT_EQ(r->Bubble->sizeDelta.x, l.bubbleWidth);
    EXPECT_FLOAT_EQ(r->Bubble->sizeDelta.y, l.bubbleHeight);
  }

  // The path is relative to the working directory, and the folder is made first so that the
  // capture has somewhere to write.
  std::filesystem::create_directories("ui_screenshots");
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot("ui_screenshots/login_feedback_window.png"));
  using testsupport::DrawsText;
  using testsupport::Ink;
  EXPECT_TRUE(DrawsText(own->ContentText.Get(), "message 1", Ink::DarkerThan(100)));
  EXPECT_TRUE(DrawsText(w->dataComponent()->CountText.Get(), "(0 / 300)", Ink::DarkerThan(120)));
}

TEST_F(LoginFeedbackTest, InTheLoginWorldOwnRowsGetTheDefaultFrame) {
  feedback->SetMessages({Msg(1), Msg(2, true)});
  // Must come before Open, since the rows are filled while the window opens. The user still has
  // frame 3300 from SetUp, yet the own row is expected to show 2100.
  WorldManager::RestSetWorld(WorldEnum::LoginWorld);
  LoginFeedBackWindow* w = Open();
  ASSERT_NE(RowOf(w, 1), nullptr);
  EXPECT_EQ(FrameIdOf(RowOf(w, 1)), 2100);
  EXPECT_EQ(FrameIdOf(RowOf(w, 2)), -2);
  // The own head: the signed-in player's, here the default picture.
  auto* head = RowOf(w, 1)->Head->GetComponent<engine::Image>();
  ASSERT_NE(head, nullptr);
  ASSERT_NE(Game::Hall::HeadManager::Instance().GetDefaultHeadSprite(), nullptr);
  EXPECT_EQ(head->sprite(), Game::Hall::HeadManager::Instance().GetDefaultHeadSprite());
}

TEST_F(LoginFeedbackTest, TheCounterHintAndSendButtonFollowTheContent) {
  LoginFeedBackWindow* w = Open();
  auto* d = w->dataComponent();
  EXPECT_TRUE(d->HintObj->activeSelf());
  EXPECT_FALSE(d->SendButton->gameObject()->activeSelf());
  EXPECT_EQ(d->CountText->text(), "(0 / 300)");
  // Characters are counted, not bytes: the accented letter takes two bytes in UTF-8, but the text
  // counts as 5.
  Type(w, "héllo");
  EXPECT_EQ(d->CountText->text(), "(5 / 300)");
  EXPECT_FALSE(d->HintObj->activeSelf());
  EXPECT_TRUE(d->SendButton->gameObject()->activeSelf());
  Type(w, std::string(300, 'a'));
  EXPECT_EQ(d->CountText->text(), "(300 / 300)");
  // One character over the limit still shows 300. The last check calls CounterText with 301
  // directly, so the cap is proved in the text itself, apart from any limit in the input field.
  Type(w, std::string(301, 'a'));
  EXPECT_EQ(d->CountText->text(), "(300 / 300)");
  Type(w, "");
  EXPECT_TRUE(d->HintObj->activeSelf());
  EXPECT_EQ(LoginFeedBackWindow::CounterText(301), "(300 / 300)");
}

TEST_F(LoginFeedbackTest, SendingTextAloneSavesAndA200AsksForTheNewestPage) {
  // Set before anything is sent, because the success report is expected to carry these two values
  // in its "ext" part.
  engine::SystemInfo::deviceModel = "Pixel 7";
  engine::SystemInfo::operatingSystem = "Android 14";
  LoginFeedBackWindow* w = Open();
  const size_t lists = ListRequests();
  Type(w, "My coins are gone");
  Click(w->dataComponent()->SendButton.Get());
  ASSERT_TRUE(Answered(FeedBackMsgMgr::kSavePath, 1));
  // A successful save triggers one more list request. Its body has lastMessageId 0, which asks for
  // the newest page, while paging back sends the oldest shown id instead.
  ASSERT_TRUE(Answered(FeedBackMsgMgr::kMessageListPath, lists + 1));
  EXPECT_EQ(feedback->Saves()[0].value("content", ""), "My coins are gone");
  EXPECT_EQ(feedback->Saves()[0].value("imageUrl", "x"), "");
  EXPECT_EQ(w->dataComponent()->ContentInput->text(), "");
  EXPECT_EQ(ToastText(), "Sent");
  EXPECT_EQ(BodyTexts(FeedBackMsgMgr::kMessageListPath).back(), R"({"lastMessageId":0,"count":4})");
  // The report is waited for separately, as it need not have arrived when the list is answered.
  ASSERT_TRUE(Until([&] { return !Report(LoginFeedBackWindow::kSendSuccessReport).is_null(); }));
  EXPECT_EQ(Report(LoginFeedBackWindow::kSendSuccessReport)["ext"],
            (nlohmann::json{{"appVersion", AppConfig::Instance().appVersion}, {"model", "Pixel 7"},
                            {"sysVersion", "Android 14"}}));
  Run(0.3f);
  ASSERT_NE(RowOf(w, 1), nullptr);
  EXPECT_EQ(RowOf(w, 1)->ContentText->text(), "My coins are gone");

  // Another code: its toast. Empty: refused before anything goes out.
  feedback->SetSaveCode(500);
  Type(w, "again");
  Click(w->dataComponent()->SendButton.Get());
  ASSERT_TRUE(Answered(FeedBackMsgMgr::kSavePath, 2));
  EXPECT_EQ(ToastText(), "Server busy");
  Type(w, "");
  // Called directly because the send button is hidden while the content is empty. The refusal must
  // come from the handler itself, and the count of 2 saves afterwards shows that nothing was sent.
  w->OnSendClick();
  EXPECT_EQ(ToastText(), "Write something");
  Run(0.2f);
  EXPECT_EQ(feedback->Saves().size(), 2u);
}

TEST_F(LoginFeedbackTest, APictureIsUploadedToTheSignedAddressBeforeTheTextIsSaved) {
  LoginFeedBackWindow* w = Open();
  Pick(w, 320, 200);
  // The size is copied now because the window drops its texture once the sending succeeds. It is
  // taken from the window and not from the 320 x 200 file, so the check compares the upload with
  // what was actually picked.
  const int pickedW = w->pickedTexture()->width(), pickedH = w->pickedTexture()->height();
  auto* d = w->dataComponent();
  EXPECT_TRUE(d->PreviewRawImage->gameObject()->activeSelf());
  // The preview is 133 wide and keeps the proportions: 133 * 200 / 320 = 83.125 high.
  EXPECT_EQ(d->PreviewRawImage->rectTransform()->sizeDelta, engine::Vector2(133, 133.0f * 200 / 320));
  EXPECT_TRUE(d->DeletePictureButton->gameObject()->activeSelf());
  EXPECT_FALSE(d->LoadingObj->activeSelf());

  Type(w, "See the picture");
  Click(d->SendButton.Get());
  auto* overlay = UIManager::Instance().GetWindw<ReconnectWindow>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->Visible);
  EXPECT_EQ(overlay->ShownText(), "Uploading the picture");
  Run(0.4f);
  // The overlay is up at once, but 0.4 s after the click no upload has reached the storage yet.
  // The wait below covers the rest.
  EXPECT_TRUE(feedback->Uploads().empty());
  ASSERT_TRUE(Until([&] { return feedback->Saves().size() == 1; }));
  // A local copy, which also keeps the body bytes alive for the span that the decoder reads.
  const auto uploads = feedback->Uploads();
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].method, "PUT");
  const auto jpeg = engine::Texture2D::Decode(
      "upload", std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(uploads[0].body.data()), uploads[0].body.size()));
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(uploads[0].body.substr(0, 2), std::string("\xFF\xD8", 2));  // a JPEG
  EXPECT_EQ(jpeg->width(), pickedW);
  EXPECT_EQ(jpeg->height(), pickedH);
  // The saved text refers to the picture by its public address, so the save can go out only after
  // the upload has given it one.
  EXPECT_EQ(feedback->Saves()[0].value("imageUrl", ""), std::string(loopback::FeedbackServer::kPublicBase) + "1.jpg");
  EXPECT_EQ(feedback->Saves()[0].value("content", ""), "See the picture");
  EXPECT_TRUE(log.Contains("上传成功 ServerUrl:"));
  Frame();
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(w->pickedTexture(), nullptr);
  EXPECT_EQ(d->ContentInput->text(), "");
}

TEST_F(LoginFeedbackTest, AFailedUploadKeepsTheTextAndSavesNothing) {
  LoginFeedBackWindow* w = Open();
  auto* d = w->dataComponent();
  // A picture without pixels cannot be encoded; it goes no further than the window.
  const auto unencodable = [&] { w->OnPicturePicked(std::make_shared<engine::Texture2D>(0, 0), "broken.png"); };
  // The cases share one window and one service and run in order. Each `set` also puts right what
  // the case before it broke, so that one step fails at a time: storage, then the address, then
  // the encoding. Reordering them would mix the faults.
  struct Fault {
    const char* what;
    std::function<void()> set;
    std::function<void()> pick;
  } faults[] = {{"storage refuses", [&] { feedback->SetStorageStatus(403); }, [&] { Pick(w, 64, 64); }},
                {"address refused", [&] {
                   feedback->SetStorageStatus(200);
                   feedback->SetUploadAddressCode(500, 500);
                 }, [&] { Pick(w, 64, 64); }},
                {"not encodable", [&] { feedback->SetUploadAddressCode(200, 200); }, unencodable}};
  for (const auto& f : faults) {
    f.set();
    f.pick();
    ASSERT_NE(w->pickedTexture(), nullptr) << f.what;
    Type(w, "Keep me");
    Click(d->SendButton.Get());
    Run(0.6f);
    ASSERT_TRUE(Until([&] { return ToastText() == "Upload failed"; })) << f.what;
    // The text stays in the field after a failure, so the player can send again without retyping
    // it.
    EXPECT_EQ(d->ContentInput->text(), "Keep me") << f.what;
    EXPECT_FALSE(OverlayShown()) << f.what;
    // Replaces the toast, or the next case would find "Upload failed" left from this one and its
    // wait would end at once.
    ToastManager::ShowToast("-", ToastEnum::NormalToast, false);
  }
  EXPECT_TRUE(feedback->Saves().empty());
  // Of the three cases only the first gets as far as the storage, which records the request
  // although it answers 403. The other two stop before a PUT is made.
  EXPECT_EQ(feedback->Uploads().size(), 1u);  // only the refused PUT
  EXPECT_EQ(log.Count("The picture could not be encoded; nothing uploaded"), 1u);
}

TEST_F(LoginFeedbackTest, APictureWithoutTextOrWhileBeingPreparedSendsNothing) {
  LoginFeedBackWindow* w = Open();
  Pick(w, 64, 64);
  w->OnSendClick();
  EXPECT_EQ(ToastText(), "Write something");
  // The event alone puts the window into the preparing state, so the test needs no picture that is
  // really slow to load.
  UIEventControl::Dispatch(UIEventEnum::ShowPhotoLoading);
  EXPECT_TRUE(w->uploading());
  EXPECT_TRUE(w->dataComponent()->LoadingObj->activeSelf());
  Type(w, "text");
  w->OnSendClick();
  EXPECT_EQ(ToastText(), "Wait for the picture");
  // Long enough for a delayed upload to have begun, had the click started one.
  Run(0.7f);
  EXPECT_TRUE(feedback->Uploads().empty());
  EXPECT_TRUE(feedback->Saves().empty());
  // The delete button clears the picture and the loading mark.
  w->OnDeletePicture();
  EXPECT_EQ(w->pickedTexture(), nullptr);
  EXPECT_FALSE(w->dataComponent()->LoadingObj->activeSelf());
  EXPECT_FALSE(w->dataComponent()->DeletePictureButton->gameObject()->activeSelf());
}

TEST_F(LoginFeedbackTest, PullingDownLoadsTheOlderPage) {
  std::vector<loopback::FeedbackMessage> all;
  for (int i = 1; i <= 8; ++i) all.push_back(Msg(i, i % 2 == 0));
  feedback->SetMessages(all);
  LoginFeedBackWindow* w = Open();
  // Of eight messages the first page holds the newest four, ids 5 to 8, which is why the older
  // page is asked for with lastMessageId 5.
  EXPECT_EQ(w->shown().size(), 4u);
  engine::LoopListView2* list = w->dataComponent()->MsgLoopList.Get();
  list->MovePanelToItemIndex(0);
  Frame();
  // The press point. Each step lowers y by 20, so twelve steps end 240 below it, at y 60.
  const engine::Vector2 at(480, 300);
  // Down far enough: ready to release; back up: hidden again.
  es->InjectPointerDown(at);
  for (int i = 1; i <= 12; ++i) {
    es->InjectPointerMove(at - engine::Vector2(0, 20.0f * i));
    Frame();
  }
  EXPECT_EQ(w->header(), LoginFeedBackWindow::Header::Release);
  // Retraces the same points up to the press point without letting go, to show that the header
  // follows the finger and that nothing is requested until the release.
  for (int i = 11; i >= 0; --i) {
    es->InjectPointerMove(at - engine::Vector2(0, 20.0f * i));
    Frame();
  }
  EXPECT_EQ(w->header(), LoginFeedBackWindow::Header::Hidden);
  for (int i = 1; i <= 12; ++i) {
    es->InjectPointerMove(at - engine::Vector2(0, 20.0f * i));
    Frame();
  }
  EXPECT_EQ(w->header(), LoginFeedBackWindow::Header::Release);
  const size_t lists = ListRequests();
  // The release starts the loading, and the header and mode are checked without a frame in
  // between, so both must change within the event itself.
  es->InjectPointerUp(at - engine::Vector2(0, 240));
  EXPECT_EQ(w->header(), LoginFeedBackWindow::Header::Loading);
  EXPECT_EQ(w->mode(), LoginFeedBackWindow::Mode::Older);
  ASSERT_TRUE(Answered(FeedBackMsgMgr::kMessageListPath, lists + 1));
  EXPECT_EQ(BodyTexts(FeedBackMsgMgr::kMessageListPath).back(), R"({"lastMessageId":5,"count":4})");
  EXPECT_EQ(w->header(), LoginFeedBackWindow::Header::Refreshed);
  EXPECT_EQ(w->shown().size(), 8u);
  EXPECT_EQ(w->currentPage(), 2);
  // The "refreshed" header is still there after 0.5 s and gone after 0.8 s, which brackets how
  // long it stays.
  Run(0.5f);
  EXPECT_EQ(w->header(), LoginFeedBackWindow::Header::Refreshed);
  Run(0.3f);
  EXPECT_EQ(w->header(), LoginFeedBackWindow::Header::Hidden);

  // Without an answer the header stays loading.
  feedback->SetListSilent(true);
  list->MovePanelToItemIndex(0);
  Frame();
  es->InjectPointerDown(at);
  for (int i = 1; i <= 12; ++i) {
    es->InjectPointerMove(at - engine::Vector2(0, 20.0f * i));
    Frame();
  }
  es->InjectPointerUp(at - engine::Vector2(0, 240));
  Run(2.0f);
  EXPECT_EQ(w->header(), LoginFeedBackWindow::Header::Loading);
}

TEST_F(LoginFeedbackTest, ARowReusedBeforeItsPictureArrivesNeverShowsIt) {
  // The 300 ms delay keeps the picture on its way while the row is filled with another message.
  const std::string slow = Serve("/pic/slow.png", 300, 300, {10, 200, 10, 255}, 300);
  feedback->SetMessages({Msg(1, false, slow), Msg(2, true)});
  LoginFeedBackWindow* w = Open();
  Row* row = RowOf(w, 1);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->pictureLoaded());
  // The row is filled again before the picture comes.
  account::FeedbackMsgModel other;
  other.id = 7;
  other.content = "no picture";
  // Filling the same row object directly stands for the list reusing it. The new message has no
  // image address, so the late picture belongs to nothing the row now shows.
  row->SetItemData(other, w);
  // Sleeps past the 300 ms delay, and the frames run afterwards give the late result its chance to
  // reach the row. Without this the checks below would pass merely because nothing had arrived.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Run(0.5f);
  ASSERT_TRUE(Until([&] { return log.Contains("/pic/slow.png"); }));
  Run(0.3f);
  EXPECT_FALSE(row->pictureLoaded());
  EXPECT_FALSE(row->Picture->gameObject()->activeSelf());
  EXPECT_EQ(row->Picture->texture(), nullptr);
}

TEST_F(LoginFeedbackTest, PickingAsksForThePermissionTheWayTheDeviceAllows) {
  LoginFeedBackWindow* w = Open();
  // Permitted: the picker.
  platform::MediaGallery::script.pickPath = "";
  w->OnPhotoClick();
  EXPECT_THAT(platform::MediaGallery::calls, ::testing::Contains(::testing::HasSubstr("PickImage")));
  EXPECT_FALSE(MobileNativeAPI::Instance().cropRequested);
  // Refused for good: the dialog, whose confirm opens the settings.
  platform::MediaGallery::calls.clear();
  platform::MediaGallery::script.permission = platform::GalleryPermission::Denied;
  // With permission denied, this preference picks the path: 1 leads to the dialog that points to
  // the settings, 0 to the window that explains the request.
  engine::PlayerPrefs::SetInt(LoginFeedBackWindow::kPhotoForbidKey, 1);
  w->OnPhotoClick();
  auto* dialog = UIManager::Instance().GetWindw<Trelm::UIFramwork::SelectWindow>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->Visible);
  // Earlier bridge calls are dropped, so a "gotoSetView" found below can only come from the
  // confirm click.
  platform::AndroidBridge::ClearCalls();
  dialog->OnSureClick();
  bool opened = false;
  for (const auto& c : platform::AndroidBridge::Calls()) opened |= c.method == "gotoSetView";
  EXPECT_TRUE(opened);
  // Not yet refused: the explanation window with the two storage permissions.
  engine::PlayerPrefs::SetInt(LoginFeedBackWindow::kPhotoForbidKey, 0);
  w->OnPhotoClick();
  auto* permission = UIManager::Instance().GetWindw<PermissionWindow>();
  ASSERT_NE(permission, nullptr);
  ASSERT_NE(permission->dataComponent(), nullptr);
  EXPECT_TRUE(permission->Visible);
  EXPECT_TRUE(permission->dataComponent()->WriteObj->activeSelf());
  EXPECT_TRUE(permission->dataComponent()->ReadObj->activeSelf());
  EXPECT_EQ(permission->dataComponent()->nameTextPro->text(), "Photos");
  EXPECT_TRUE(platform::MediaGallery::calls.empty() ||
              std::none_of(platform::MediaGallery::calls.begin(), platform::MediaGallery::calls.end(),
                           [](const std::string& c) { return c.find("PickImage") != std::string::npos; }));
}

TEST_F(LoginFeedbackTest, CopyPutsTheMessageOnTheClipboard) {
  feedback->SetMessages({Msg(1), Msg(2, true)});
  LoginFeedBackWindow* w = Open();
  Row* reply = RowOf(w, 2);
  ASSERT_NE(reply, nullptr);
  // Shown by hand first, so that the last check proves that copying hides the button.
  w->dataComponent()->CopyButton->gameObject()->SetActive(true);
  reply->OnCopyClick();
  EXPECT_EQ(platform::Clipboard::GetText(), "message 2");
  EXPECT_EQ(ToastText(), "Copied");
  EXPECT_FALSE(w->dataComponent()->CopyButton->gameObject()->activeSelf());
}

}  // namespace
}  // namespace halltest
