#pragma once
// Uploads one file (in practice a picture) to object storage and reports the public address
// of the stored file. The client holds no storage credentials: for each upload it asks the
// service for a pre-signed upload address and the file's public address (`signUrlRequest`,
// installed by the feedback feature, FeedBackMsgMgr::SendGetFileUploadSignURLRequest), PUTs
// the bytes there off the main thread, and hands the result back in its per-frame update,
// one result per frame.
//
// Result rules: success only for a 2xx answer to the PUT; a sign request that brings no
// addresses within kSignDeadlineSeconds (or reports an empty one) fails once, and a later
// answer is ignored. The upload address must be https (http only to this machine's loopback
// address); it is never logged. Without network the result comes at once, before
// UploadFileWithBinaryAsync returns; otherwise always on the main thread from Update.
//
// A scene component kept across scene loads once made.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/mono_singleton.h"

struct OSSCallBack {
  bool isSuccess = false;
  std::string url;
  std::function<void(bool isSuccess, const std::string& url)> callback;
};

// Records of the same feature the upload itself does not read.
struct OssCallParams {
  bool isSuccess = false;
  std::string downloadUrl;
  std::string fileName;
};

// The temporary-credential answer of the upload-signature request. Holds secrets: never
// logged or shown.
struct UploadSingModel {
  std::string accessKeyId;
  std::string accessKeySecret;
  std::string bucketName;
  std::string endPoint;
  std::string expiration;
  std::string securityToken;
  std::string statusCode;
  std::string dir;
};

class OSSManager : public MonoSingleton<OSSManager> {
 public:
  using ResultAction = std::function<void(bool isSuccess, const std::string& url)>;
  // (upload address, public file address); an empty one means the request failed.
  using AddressAction = std::function<void(const std::string& uploadUrl, const std::string& fileUrl)>;
  using SignUrlRequest = std::function<void(AddressAction action)>;

  // Asks the service for the two addresses. Installed by the feedback feature; the default
  // logs and reports failure at once. May never call back (a failed request): the deadline
  // ends the upload then.
  static SignUrlRequest signUrlRequest;
  // Longer than the HTTP client's own 30 s limit, so its answer always comes first.
  static constexpr double kSignDeadlineSeconds = 35.0;

  void Init() override;

  // Starts an upload; `result` is called once.
  void UploadFileWithBinaryAsync(std::vector<std::uint8_t> bytes, ResultAction result);
  // Queues a result for the main thread. Any thread.
  void TriggerCallBack(bool isSuccess, const std::string& url, ResultAction result);

  // Results queued and not yet delivered; uploads waiting for their addresses.
  size_t QueuedResults() const;
  size_t WaitingForAddresses() const { return mWaiting.size(); }

 protected:
  void Update() override;

 private:
  // What the transfer side and the main thread share; outlives the component while a PUT runs.
  struct Results {
    mutable std::mutex lock;
    std::deque<OSSCallBack> mCallBackQueue;
  };
  struct Waiting {
    std::vector<std::uint8_t> bytes;
    ResultAction result;
    double deadline = 0;
  };

  void OnAddresses(std::uint64_t id, const std::string& uploadUrl, const std::string& fileUrl);
  void StartPut(std::vector<std::uint8_t> bytes, const std::string& uploadUrl, const std::string& fileUrl,
                ResultAction result);
  static void Push(Results& results, bool isSuccess, const std::string& url, ResultAction result);

  std::shared_ptr<Results> results_ = std::make_shared<Results>();
  std::map<std::uint64_t, Waiting> mWaiting;
  std::uint64_t nextId_ = 0;
};
