/*
 * Each upload waits in mWaiting under its own number while signUrlRequest fetches the two
 * addresses. OnAddresses then takes it out and starts the PUT, whose completion queues the
 * outcome. Update fails the entries that are past their deadline and hands out one queued result
 * per call. The result queue is guarded by a mutex, but mWaiting has no lock, so uploads must be
 * started, and address answers delivered, on the thread that runs Update.
 */
#include "assets/files/oss_manager.h"

#include "core/log/debuger.h"
#include "engine/application.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"
#include "engine/time.h"

OSSManager::SignUrlRequest OSSManager::signUrlRequest = [](AddressAction action) {
  Debuger::Error("OSSManager: no upload-address request is installed; the upload fails");
  if (action) action("", "");
};

namespace {

std::string Reachability() { return engine::ToString(engine::Application::internetReachability); }

bool Offline() { return engine::Application::internetReachability == engine::NetworkReachability::NotReachable; }

// Bytes and a signed address must not cross a network in the clear.
bool SafeUploadAddress(const std::string& url) {
  const auto parsed = engine::ParseUrl(url);
  if (!parsed) return false;
  return parsed->scheme == "https" || (parsed->scheme == "http" && engine::IsLoopbackHost(parsed->host));
}

}  // namespace

void OSSManager::Init() { engine::Object::DontDestroyOnLoad(gameObject()); }

// Static and handed the queue by reference, so a PUT that completes after the component is gone
// can still store its result.
void OSSManager::Push(Results& results, bool isSuccess, const std::string& url, ResultAction result) {
  std::lock_guard<std::mutex> hold(results.lock);
  results.mCallBackQueue.push_back(OSSCallBack{isSuccess, url, std::move(result)});
}

void OSSManager::TriggerCallBack(bool isSuccess, const std::string& url, ResultAction result) {
  Push(*results_, isSuccess, url, std::move(result));
}

size_t OSSManager::QueuedResults() const {
  std::lock_guard<std::mutex> hold(results_->lock);
  return results_->mCallBackQueue.size();
}

void OSSManager::UploadFileWithBinaryAsync(std::vector<std::uint8_t> bytes, ResultAction result) {
  Debuger::Log("Application.internetReachability :{0}", Reachability());
  if (Offline()) {
    if (result) result(false, "");
    return;
  }
  const std::uint64_t id = ++nextId_;
  // Stored before signUrlRequest is called: that function may answer at once, as the default does,
  // and OnAddresses must then already find the entry.
  mWaiting[id] = Waiting{std::move(bytes), std::move(result),
                         engine::Time::realtimeSinceStartupAsDouble() + kSignDeadlineSeconds};
  if (!signUrlRequest) {
    Debuger::Error("OSSManager: no upload-address request is installed; the upload fails");
    OnAddresses(id, "", "");
    return;
  }
  // The answer may come after the component is destroyed; the weak handle then gives null and the
  // answer is dropped.
  engine::Weak<OSSManager> self(this);
  signUrlRequest([self, id](const std::string& uploadUrl, const std::string& fileUrl) {
    if (OSSManager* manager = self.Get()) manager->OnAddresses(id, uploadUrl, fileUrl);
  });
}

void OSSManager::OnAddresses(std::uint64_t id, const std::string& uploadUrl, const std::string& fileUrl) {
  auto it = mWaiting.find(id);
  if (it == mWaiting.end()) {
    Debuger::Warn("OSSManager: upload addresses arrived after the deadline; ignored");
    return;
  }
  // Taken out of the map before any outcome is decided, so neither a second answer nor the
  // deadline check in Update can finish this upload again.
  Waiting waiting = std::move(it->second);
  mWaiting.erase(it);

  Debuger::Log("Application.internetReachability  Response :{0}", Reachability());
  if (Offline()) {
    if (waiting.result) waiting.result(false, "");
    return;
  }
  if (uploadUrl.empty() || fileUrl.empty()) {
    Debuger::Error("OSSManager: the upload-address answer lacks an address; the upload fails");
    TriggerCallBack(false, "", std::move(waiting.result));
    return;
  }
  if (!SafeUploadAddress(uploadUrl)) {
    Debuger::Error("OSSManager: the upload address is not https; refused");
    TriggerCallBack(false, "", std::move(waiting.result));
    return;
  }
  Debuger::Log("startUpLoadTexture :");
  StartPut(std::move(waiting.bytes), uploadUrl, fileUrl, std::move(waiting.result));
}

void OSSManager::StartPut(std::vector<std::uint8_t> bytes, const std::string& uploadUrl, const std::string& fileUrl,
                          ResultAction result) {
  // The type the address was signed for: kept for JPEG bytes too.
  auto request = engine::WebRequest::Create("PUT", uploadUrl);
  request->SetBody(std::move(bytes));
  request->SetContentType("image/png");
  // The completion holds its own share of the queue and does not capture the component, which may
  // be destroyed while the PUT runs.
  std::shared_ptr<Results> results = results_;
  request->OnCompleted([results, fileUrl, result](engine::AsyncOperation& op) {
    auto& r = static_cast<engine::WebRequest&>(op);
    const long status = r.responseCode();
    // Status 0 means that no HTTP answer came, so there is no code to judge and the transfer's own
    // error text is logged.
    if (r.result() == engine::WebRequestResult::ConnectionError || status == 0) {
      Debuger::Error("Unexpected exception: {0}", r.error());
      Push(*results, false, "", result);
      return;
    }
    Debuger::Error("上传数据完成");
    if (status < 200 || status > 299) {
      Debuger::Error("Unexpected exception: {0}", "the storage answered with status " + std::to_string(status));
      Push(*results, false, "", result);
      return;
    }
    Push(*results, true, fileUrl, result);
  });
  request->SendWebRequest();
}

void OSSManager::Update() {
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  for (auto it = mWaiting.begin(); it != mWaiting.end();) {
    // An upload started at 100.0 s is still kept at 134.9 s and fails in the first Update at or
    // after 135.0 s.
    if (now < it->second.deadline) {
      ++it;
      continue;
    }
    Debuger::Error("OSSManager: no upload addresses came within {0} s; the upload fails", static_cast<int>(kSignDeadlineSeconds));
    // Queued rather than called here, so no caller's code runs while the map is being walked.
    TriggerCallBack(false, "", std::move(it->second.result));
    it = mWaiting.erase(it);
  }

  OSSCallBack next;
  {
    // The lock covers only taking the entry out. The callback runs after it is released, because
    // it may queue a result itself and std::mutex cannot be locked twice by one thread.
    std::lock_guard<std::mutex> hold(results_->lock);
    if (results_->mCallBackQueue.empty()) return;
    next = std::move(results_->mCallBackQueue.front());
    results_->mCallBackQueue.pop_front();
  }
  if (next.callback) next.callback(next.isSuccess, next.url);
}
