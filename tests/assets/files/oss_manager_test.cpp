// The object-storage upload against the loopback service: a test hook asks it for the two
// addresses as the feedback feature does (resultCode 200, data.uploadUrl, data.fileUrl), the
// PUT lands on it, and results come back one per frame on the main thread.
#include "assets/files/oss_manager.h"

#include <gtest/gtest.h>

#include <iostream>
#include <nlohmann/json.hpp>

#include "assets/files/file_path_name.h"
#include "core/log_to_engine.h"
#include "engine/application.h"
#include "engine/main_thread.h"
#include "engine/net/web_request.h"
#include "engine/time.h"
#include "loopback/loopback_service.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/protected_http_peer.h"
#include "support/solid_picture.h"

namespace {

using loopback::HttpReply;
using loopback::HttpRequestRecord;
using nlohmann::json;

// What one upload delivered, filled in by the callback from Record. The calls count stands beside
// the called flag so that a second delivery shows up, and frame stays -1 until a result arrives.
struct Result {
  bool called = false;
  int calls = 0;
  bool isSuccess = false;
  std::string url;
  bool onMainThread = false;
  int frame = -1;
};

// Replaces the static OSSManager::signUrlRequest with a hook that asks the loopback service, so a
// test steers an upload through SignWith and the handler of the PUT path. The hook and the
// reachability are static state that outlives a test, which is why the destructor puts both back.
class OSSManagerTest : public testsupport::EngineTest {
 protected:
  OSSManagerTest() {
    coretest::LogToEngine();
    FilePathName::ResetState();
    // The sign service: a JSON POST, as the feedback feature sends it.
    OSSManager::signUrlRequest = [this](OSSManager::AddressAction action) {
      // Counted before anything is sent, so a count of zero proves that the manager did not even
      // ask for addresses.
      ++signRequests;
      auto request = engine::WebRequest::Post(service.HttpUrl("/sign"), "{}", "application/json");
      // The action is captured by value because this handler runs after the hook has returned.
      request->OnCompleted([this, action](engine::AsyncOperation& op) {
        // Raised before the answer is judged, so a test can wait for a sign answer that brings no
        // addresses.
        ++signAnswers;
        auto& r = static_cast<engine::WebRequest&>(op);
        const json j = json::parse(r.text(), nullptr, false);
        // The parse above reports bad JSON as a discarded value instead of throwing, and
        // is_object() must come before value(), which throws on anything but an object. A rejected
        // answer returns without calling the action, so the upload is left to run into its
        // deadline.
        if (r.result() != engine::WebRequestResult::Success || !j.is_object() || j.value("resultCode", 0) != 200) return;
        const json data = j.value("data", json::object());
        // A missing address is passed on as an empty string, which leaves the refusal to the
        // manager.
        action(data.value("uploadUrl", ""), data.value("fileUrl", ""));
      });
      request->SendWebRequest();
    };
    SignWith(service.HttpUrl("/put/photo.png?Signature=s3cr3tSig"), kFileUrl);
    service.OnHttp("/put/photo.png", [](const HttpRequestRecord&) { return HttpReply::Text("", 200); });
  }
  ~OSSManagerTest() override {
    // The captured log is printed for a failed test only, while the log member is still alive.
    if (HasFailure())
      for (const auto& l : log.lines()) std::cerr << "log: " << l.message << "\n";
    // The installed hook captures this fixture, or locals of the test body, and would dangle if it
    // stayed in the static after the test.
    OSSManager::signUrlRequest = savedHook_;
    engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  }

  // An empty address is left out of the JSON altogether, so the hook sees a missing key. A
  // resultCode other than 200 makes the hook drop the answer: with 500 the service still replies,
  // but the action is not called.
  void SignWith(const std::string& uploadUrl, const std::string& fileUrl, int resultCode = 200) {
    json data = json::object();
    if (!uploadUrl.empty()) data["uploadUrl"] = uploadUrl;
    if (!fileUrl.empty()) data["fileUrl"] = fileUrl;
    service.SetJson("/sign", json{{"resultCode", resultCode}, {"data", data}}.dump());
  }
  // A photo file as the feedback window makes one.
  std::vector<uint8_t> Photo() {
    auto tex = testsupport::SolidTexture(6, 4, engine::Color32(20, 90, 240, 255));
    const std::string path = FilePathName::Instance().SaveTextureToPhotoFolder(*tex, SaveFormat::PNG);
    return *FilePathName::Instance().ReadBytes(path);
  }
  // The callback writes through a reference, so r has to live until the result has come or the
  // test is over.
  OSSManager::ResultAction Record(Result& r) {
    return [&r](bool ok, const std::string& url) {
      r.called = true;
      ++r.calls;
      r.isSuccess = ok;
      r.url = url;
      r.onMainThread = engine::MainThreadQueue::Instance().IsMainThread();
      r.frame = engine::Time::frameCount();
    };
  }
  bool Until(const std::function<bool()>& c) { return testsupport::FramesUntil([this] { Frame(); }, c); }
  // The sign POSTs reach the same service, so its record is filtered by method to leave the
  // storage requests.
  std::vector<HttpRequestRecord> Puts() {
    std::vector<HttpRequestRecord> out;
    for (auto& r : service.HttpRequests())
      if (r.method == "PUT") out.push_back(r);
    return out;
  }

  // The hook that was in place before the fixture installed its own.
  const OSSManager::SignUrlRequest& DefaultHook() const { return savedHook_; }

  // Differs from the loopback upload addresses, so a result carrying the wrong one of the two is
  // noticed.
  static constexpr const char* kFileUrl = "https://cdn.example.org/feedback/photo.png";
  loopback::LoopbackService service;
  testsupport::LogCapture log;
  OSSManager* oss = OSSManager::Instance();
  int signRequests = 0, signAnswers = 0;

 private:
  // Member initializers run before the constructor body, so this copy is taken before the body
  // overwrites the static.
  OSSManager::SignUrlRequest savedHook_ = OSSManager::signUrlRequest;
};

TEST_F(OSSManagerTest, TheBytesArePutAsSignedAndThePublicAddressComesBackOnTheMainThread) {
  const auto photo = Photo();
  Result r;
  oss->UploadFileWithBinaryAsync(photo, Record(r));
  // The upload call returns before its result exists; the callback needs later frames.
  EXPECT_FALSE(r.called);
  ASSERT_TRUE(Until([&] { return r.called; }));
  EXPECT_TRUE(r.isSuccess);
  EXPECT_EQ(r.url, kFileUrl);  // the public address, not the upload address
  EXPECT_TRUE(r.onMainThread);

  const auto puts = Puts();
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].target, "/put/photo.png?Signature=s3cr3tSig");
  EXPECT_EQ(puts[0].body, std::string(photo.begin(), photo.end()));
  EXPECT_EQ(puts[0].Header("Content-Type"), "image/png");
  EXPECT_TRUE(log.Contains("Application.internetReachability :ReachableViaLocalAreaNetwork"));
  EXPECT_TRUE(log.Contains("Application.internetReachability  Response :ReachableViaLocalAreaNetwork"));
  EXPECT_TRUE(log.Contains("startUpLoadTexture :"));
  EXPECT_TRUE(log.Contains("上传数据完成"));
  // The signed address is a credential: it never reaches the log.
  EXPECT_FALSE(log.Contains("s3cr3tSig"));
  EXPECT_EQ(r.calls, 1);
}

TEST_F(OSSManagerTest, RefusedDroppedAndErrorAnswersFail) {
  struct Row {
    const char* what;
    std::function<std::string()> address;  // set up the storage side, give the upload address
    const char* logged;
  };
  // A second service does the refusing, so the sign request to the first one still succeeds and
  // the failure belongs to the PUT alone.
  loopback::LoopbackService refusing;
  refusing.Refuse();
  const Row rows[] = {
      {"403",
       [&] {
         service.OnHttp("/put/x", [](const HttpRequestRecord&) { return HttpReply::Text("denied", 403); });
         return service.HttpUrl("/put/x");
       },
       "status 403"},
      {"a redirect is no success",
       [&] {
         service.OnHttp("/put/y", [](const HttpRequestRecord&) { return HttpReply{302, "text/plain", {}, ""}; });
         return service.HttpUrl("/put/y");
       },
       "status 302"},
      {"refused", [&] { return refusing.HttpUrl("/put/z"); }, "Unexpected exception: "},
      {"dropped mid-answer",
       [&] {
         service.OnHttp("/put/w", [](const HttpRequestRecord&) {
           HttpReply reply = HttpReply::Text(std::string(4000, 'x'), 200);
           // The status is 200 but the body breaks off, so a good status alone must not count as
           // success.
           reply.closeMidBody = true;
           return reply;
         });
         return service.HttpUrl("/put/w");
       },
       "Unexpected exception: "},
  };
  for (const auto& row : rows) {
    log.Clear();
    // Calling address() also installs the row's handler, so it has to run before the upload
    // starts.
    SignWith(row.address() + "?Signature=s3cr3tSig", kFileUrl);
    Result r;
    oss->UploadFileWithBinaryAsync(Photo(), Record(r));
    ASSERT_TRUE(Until([&] { return r.called; })) << row.what;
    EXPECT_FALSE(r.isSuccess) << row.what;
    EXPECT_EQ(r.url, "") << row.what;
    EXPECT_TRUE(r.onMainThread) << row.what;
    EXPECT_TRUE(log.Contains(row.logged)) << row.what;
    EXPECT_FALSE(log.Contains("s3cr3tSig")) << row.what;
  }
}

TEST_F(OSSManagerTest, AddressesThatAreMissingOrUnsafeFailWithoutAPut) {
  struct Row {
    const char* what;
    std::string uploadUrl, fileUrl;
    const char* logged;
  };
  // The second row has a working upload address, which shows that both addresses are checked
  // before the PUT. The last one names a loopback host, which does not excuse a scheme like ftp.
  const Row rows[] = {
      {"no upload address", "", kFileUrl, "lacks an address"},
      {"no file address", service.HttpUrl("/put/photo.png"), "", "lacks an address"},
      {"http to another host", "http://storage.example.com/put/photo.png?Signature=s3cr3tSig", kFileUrl, "not https"},
      {"not an address", "ftp://127.0.0.1/put", kFileUrl, "not https"},
  };
  for (const auto& row : rows) {
    log.Clear();
    SignWith(row.uploadUrl, row.fileUrl);
    Result r;
    oss->UploadFileWithBinaryAsync(Photo(), Record(r));
    ASSERT_TRUE(Until([&] { return r.called; })) << row.what;
    EXPECT_FALSE(r.isSuccess) << row.what;
    EXPECT_TRUE(log.Contains(row.logged)) << row.what;
  }
  // The service keeps its record across the rows, so one check at the end covers all four uploads.
  EXPECT_TRUE(Puts().empty());
  EXPECT_FALSE(log.Contains("s3cr3tSig"));
}

TEST_F(OSSManagerTest, ASignAnswerThatNeverBringsAddressesFailsOnceAtTheDeadline) {
  SignWith(service.HttpUrl("/put/photo.png"), kFileUrl, 500);
  Result r;
  // Taken before the upload starts, so the time left computed below can't be longer than what the
  // upload really has.
  const double start = engine::Time::realtimeSinceStartupAsDouble();
  oss->UploadFileWithBinaryAsync(Photo(), Record(r));
  // The service answers at once (real time) and the hook calls nothing.
  ASSERT_TRUE(Until([&] { return signAnswers == 1; }));
  const double left = OSSManager::kSignDeadlineSeconds - (engine::Time::realtimeSinceStartupAsDouble() - start);
  // Keeps the next step, left - 0.5, clearly positive even on a slow machine.
  ASSERT_GT(left, 1.0);
  // The two steps straddle the deadline. With 10 seconds left, the first moves the clock by 9.5
  // and nothing may have arrived; the second adds 0.6, which makes 10.1, and the failure must be
  // there.
  Frame(static_cast<float>(left - 0.5));
  EXPECT_FALSE(r.called);
  Frame(0.6f);
  EXPECT_TRUE(r.called);
  EXPECT_FALSE(r.isSuccess);
  EXPECT_EQ(r.url, "");
  EXPECT_EQ(oss->WaitingForAddresses(), 0u);

  // A hook that answers only after the deadline: ignored, nothing is PUT, no second result.
  OSSManager::AddressAction late;
  // Keeps the action instead of calling it, so the test decides when the addresses arrive.
  OSSManager::signUrlRequest = [&](OSSManager::AddressAction action) { late = std::move(action); };
  Result second;
  oss->UploadFileWithBinaryAsync(Photo(), Record(second));
  Frame(36.0f);
  Frame();
  ASSERT_TRUE(second.called);
  EXPECT_FALSE(second.isSuccess);
  late(service.HttpUrl("/put/photo.png"), kFileUrl);
  // A PUT or second result that should not happen can only be watched for, so some frames pass
  // before the counts are checked.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(Puts().empty());
  EXPECT_EQ(r.calls, 1);
}

TEST_F(OSSManagerTest, WithoutNetworkTheResultComesAtOnce) {
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  Result r;
  oss->UploadFileWithBinaryAsync(Photo(), Record(r));
  // No Frame() has run, so the failure is delivered inside the upload call itself, unlike the
  // results that wait for the hand-out.
  EXPECT_TRUE(r.called);
  EXPECT_FALSE(r.isSuccess);
  EXPECT_EQ(signRequests, 0);
  EXPECT_TRUE(log.Contains("Application.internetReachability :NotReachable"));

  // The network goes while the addresses are on their way: at once again, when they arrive.
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
  OSSManager::AddressAction pending;
  OSSManager::signUrlRequest = [&](OSSManager::AddressAction action) { pending = std::move(action); };
  Result later;
  oss->UploadFileWithBinaryAsync(Photo(), Record(later));
  Frame();
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  // Reachability is checked again when the addresses arrive, and the callback runs inside this
  // call, with no frame in between.
  pending(service.HttpUrl("/put/photo.png"), kFileUrl);
  EXPECT_TRUE(later.called);
  EXPECT_FALSE(later.isSuccess);
  EXPECT_TRUE(Puts().empty());
}

TEST_F(OSSManagerTest, TwoUploadsOfOneFrameDeliverInTwoFrames) {
  Result a, b;
  oss->UploadFileWithBinaryAsync(Photo(), Record(a));
  oss->UploadFileWithBinaryAsync(Photo(), Record(b));
  // Hold the per-frame hand-out until both PUTs have ended, so both results wait together.
  oss->SetEnabled(false);
  ASSERT_TRUE(Until([&] { return oss->QueuedResults() == 2; }));
  EXPECT_FALSE(a.called || b.called);
  oss->SetEnabled(true);
  // The two PUTs may end in either order; the hand-out keeps that order, one per frame.
  Frame();
  // The sum is compared because either upload may be the first to finish; 1 means that one result
  // went out and the other is still queued.
  EXPECT_EQ(a.calls + b.calls, 1);
  Frame();
  EXPECT_TRUE(a.called && b.called);
  EXPECT_EQ(a.calls + b.calls, 2);
  EXPECT_NE(a.frame, b.frame);
  EXPECT_TRUE(a.isSuccess && b.isSuccess);
  EXPECT_EQ(Puts().size(), 2u);
}

TEST_F(OSSManagerTest, WithoutAnInstalledRequestTheUploadFails) {
  // Covers an empty function and the hook present before the fixture's own. The list holds copies,
  // so assigning to the static inside the loop does not change the second entry.
  for (const OSSManager::SignUrlRequest& hook : {OSSManager::SignUrlRequest(), DefaultHook()}) {
    log.Clear();
    OSSManager::signUrlRequest = hook;
    Result r;
    oss->UploadFileWithBinaryAsync(Photo(), Record(r));
    EXPECT_FALSE(r.called);
    // One ordinary frame is enough: the failure is queued at once and does not wait for the
    // address deadline.
    Frame();
    EXPECT_TRUE(r.called);
    EXPECT_FALSE(r.isSuccess);
    EXPECT_TRUE(log.Contains("no upload-address request is installed"));
  }
}

}  // namespace
