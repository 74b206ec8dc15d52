#pragma once
// The request queue under HttpManager. Every HTTP call of the client becomes a
// VantWebRequestTask; requests start within a frame of being queued and any number run at
// once, while picture downloads (texture and sprite) go through a second queue that starts at
// most one per frame and keeps at most mMaxTextureLoading under way.
//
// Protected requests (SCRECTPOST, SCRECTGET) are encrypted per request: a fresh AES key
// encrypts the body, the device parameters and the account token, and travels RSA-encrypted
// with the service's public key in "BlowFishString".
//
// An engine component kept across scene loads (its routines run the requests). Main thread.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/mono_singleton.h"
#include "engine/coroutine.h"

namespace engine {
class Sprite;
class WebRequest;
}  // namespace engine

enum class DownLoadType : std::int32_t {
  NONE = 0,
  GET = 1,
  POST = 2,
  POSTMULTIPART = 3,
  TEXTURE = 4,
  SPRITE = 5,
  SCRECTPOST = 6,
  SCRECTGET = 7,
};

// Fields of a form POST, in order.
using WebForm = std::vector<std::pair<std::string, std::string>>;

// One section of a multipart POST; a file section carries a file name.
struct MultipartFormSection {
  std::string name;
  std::string data;
  std::string fileName;
  std::string contentType;
};

class VantWebRequestTask {
 public:
  std::string url;
  DownLoadType downLoadType = DownLoadType::NONE;
  // The body of a protected POST; its members travel in the order they were added.
  nlohmann::ordered_json jsonBody;
  WebForm form;
  std::vector<MultipartFormSection> formSections;
  // The sprite a SPRITE download made.
  std::shared_ptr<engine::Sprite> sprite;
  // Why the task failed: the transport's error text, or the local reason when the request
  // could not be built (no usable RSA key, for instance). Set before onError runs.
  std::string error;
  // Off for requests made on behalf of a web page: they stay at the address the page gave.
  bool followRedirects = true;

  std::function<void(engine::WebRequest& request)> onFinish;
  std::function<void(engine::WebRequest& request, VantWebRequestTask& task, std::shared_ptr<engine::Sprite> sprite)>
      onSpriteFinish;
  std::function<void(engine::WebRequest& request, VantWebRequestTask& task)> onError;
};

class VantWebRequestManager : public MonoSingleton<VantWebRequestManager> {
 public:
  void Init() override;

  void AddTask(std::shared_ptr<VantWebRequestTask> task);
  void AddTextureTask(std::shared_ptr<VantWebRequestTask> task);

  // "KorvelDomino " + the app version + " " + the operating-system text; the WebSocket
  // connections send the same text.
  static std::string GetUserAgent();

  // The request of a task, set up but not sent: a fresh key for protected requests, the body,
  // the headers. Null for a type without a request (NONE). Throws std::runtime_error when it
  // cannot be built (no usable RSA key, a multipart name that would break its header).
  static std::shared_ptr<engine::WebRequest> BuildRequest(VantWebRequestTask& task);

  // Requests of the request queue (pictures not counted) queued or on their way whose answers
  // have not been handed on yet.
  size_t InFlight() const { return mRequestQueue.size() + static_cast<size_t>(mRunning); }

  std::deque<std::shared_ptr<VantWebRequestTask>> mRequestQueue;
  std::deque<std::shared_ptr<VantWebRequestTask>> mTextureQueue;
  int mMaxTextureLoading = 10;
  int mTextureLoading = 0;
  int mRunning = 0;
  bool mTextureIdle = true;
  int m_HeadTextureMaxSize = 256;
  // Whole-request limit in seconds.
  int mTimeout = 30;

 private:
  engine::Coroutine DrainRequests();
  engine::Coroutine TextureLoop();
  // `queued`: a task of the request queue, counted by InFlight until its answer is handed on.
  engine::Coroutine Run(std::shared_ptr<VantWebRequestTask> task, bool queued);
};
