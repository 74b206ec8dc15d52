/*
 * Runs HTTP requests as coroutines and reports results through the callbacks stored in each task.
 * General tasks are started by a drain that does not wait for earlier answers, while picture tasks
 * go through a loop that caps how many downloads are open. Both ways end in Run, which has
 * BuildRequest turn the task into a request, sends it and picks the callback from the result and
 * the task's type. The two protected types send their secrets under a fresh AES key, itself
 * RSA-encrypted in a header. The queues and counters are used without locking.
 */
#include "net/vant_web_request_manager.h"

#include <algorithm>
#include <exception>

#include "core/app_config.h"
#include "core/crypto/encryption_helper.h"
#include "core/crypto/primitives.h"
#include "core/util/helper_context.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/net/url.h"
#include "engine/outside_text.h"
#include "engine/net/web_request.h"
#include "engine/resources/sprite.h"
#include "engine/resources/texture2d.h"
#include "net/http_helper.h"
#include "net/net_context.h"

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

// application/x-www-form-urlencoded
std::string EncodeForm(const WebForm& form) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const auto& [name, value] : form) {
    // A finished pair leaves at least its '=' in the output, so this test adds '&' before every
    // pair but the first, even when a name and value are both empty.
    if (!out.empty()) out += '&';
    for (const std::string* part : {&name, &value}) {
      // Read as unsigned so that a byte above 127 gives a valid index into kHex. Each byte is
      // escaped on its own, and a space becomes %20, not '+'.
      for (unsigned char c : *part) {
        if (Unreserved(c)) {
          out += static_cast<char>(c);
        } else {
          out += '%';
          out += kHex[c >> 4];
          out += kHex[c & 15];
        }
      }
      if (part == &name) out += '=';
    }
  }
  return out;
}

// Names and types are written without escaping, so the sections must have passed SafeSection
// first. With no sections the body is just the closing boundary line.
std::string Multipart(const std::vector<MultipartFormSection>& sections, const std::string& boundary) {
  std::string body;
  for (const auto& s : sections) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + s.name + "\"";
    if (!s.fileName.empty()) body += "; filename=\"" + s.fileName + "\"";
    body += "\r\n";
    if (!s.contentType.empty()) body += "Content-Type: " + s.contentType + "\r\n";
    body += "\r\n" + s.data + "\r\n";
  }
  body += "--" + boundary + "--\r\n";
  return body;
}

// Quotes inside a section name or file name would end the header field early.
bool SafeSection(const MultipartFormSection& s) {
  // A line break would start a new header line. The data is not tested, as it comes after the
  // blank line that ends the headers.
  auto bad = [](const std::string& t) { return t.find_first_of("\"\r\n") != std::string::npos; };
  return !bad(s.name) && !bad(s.fileName) && !bad(s.contentType);
}

// The address without its query: a signed address carries its signature there.
void LogRequestError(const std::string& error, const std::string& url) {
  engine::Debug::LogError("webRequest Error : " + engine::LogText(error));
  engine::Debug::LogError("webRequest Error url : " + engine::LoggableUrl(url));
}

}  // namespace

void VantWebRequestManager::Init() { engine::Object::DontDestroyOnLoad(gameObject()); }

std::string VantWebRequestManager::GetUserAgent() {
  return "KorvelDomino " + AppConfig::Instance().appVersion + " " + engine::SystemInfo::operatingSystem;
}

// Every added task starts a drain of its own. The drains share one queue, and one that finds it
// empty simply ends.
void VantWebRequestManager::AddTask(std::shared_ptr<VantWebRequestTask> task) {
  if (!task) return;
  mRequestQueue.push_back(std::move(task));
  StartCoroutine(DrainRequests());
}

void VantWebRequestManager::AddTextureTask(std::shared_ptr<VantWebRequestTask> task) {
  if (!task) return;
  mTextureQueue.push_back(std::move(task));
  // A loop that is already running will find the new task itself; a second one would start
  // downloads at twice the pace.
  if (mTextureIdle) StartCoroutine(TextureLoop());
}

engine::Coroutine VantWebRequestManager::DrainRequests() {
  while (!mRequestQueue.empty()) {
    auto task = std::move(mRequestQueue.front());
    mRequestQueue.pop_front();
    // Not awaited, so a slow answer does not hold back the next task.
    StartCoroutine(Run(std::move(task), true));
    co_await engine::NextFrame{};
  }
}

// Starts at most one download per frame and idles a frame at a time while all places are taken. It
// ends as soon as the queue is empty, even with downloads still open; their count stays in
// mTextureLoading, so the next loop still respects the cap.
engine::Coroutine VantWebRequestManager::TextureLoop() {
  mTextureIdle = false;
  for (;;) {
    if (mTextureQueue.empty()) {
      mTextureIdle = true;
      co_return;
    }
    if (mTextureLoading < mMaxTextureLoading) {
      ++mTextureLoading;
      auto task = std::move(mTextureQueue.front());
      mTextureQueue.pop_front();
      // The place is given back once, by whichever way the download ends.
      auto freed = std::make_shared<bool>(false);
      engine::Weak<VantWebRequestManager> self(this);
      // The flag matters when a task is queued a second time: its new callbacks then wrap the old
      // ones, whose flag is already set, so only the new place is returned. Counting down twice
      // would let more than mMaxTextureLoading run.
      auto release = [self, freed] {
        if (*freed) return;
        *freed = true;
        if (VantWebRequestManager* m = self.Get()) --m->mTextureLoading;
      };
      auto finish = std::move(task->onSpriteFinish);
      task->onSpriteFinish = [release, finish](engine::WebRequest& r, VantWebRequestTask& t,
                                               std::shared_ptr<engine::Sprite> s) {
        // The place is freed before the caller's handler runs, so a handler that throws cannot
        // keep it.
        release();
        if (finish) finish(r, t, std::move(s));
      };
      auto error = std::move(task->onError);
      task->onError = [release, error](engine::WebRequest& r, VantWebRequestTask& t) {
        release();
        if (error) error(r, t);
      };
      StartCoroutine(Run(std::move(task), false));
    }
    co_await engine::NextFrame{};
  }
}

// Fails in two ways that Run treats differently: it throws when the request cannot be built from
// the task, and returns null for a type without a case.
std::shared_ptr<engine::WebRequest> VantWebRequestManager::BuildRequest(VantWebRequestTask& task) {
  const DownLoadType type = task.downLoadType;
  const bool protectedRequest = type == DownLoadType::SCRECTPOST || type == DownLoadType::SCRECTGET;
  const EncryptionHelper& crypto = EncryptionHelper::Instance();
  std::string key;
  if (protectedRequest) {
    if (!crypto.HasEncryptor()) throw std::runtime_error("no usable RSA public key (see the key settings)");
    key = crypto.GenerateAesKey();
  }
  std::shared_ptr<engine::WebRequest> request;
  switch (type) {
    case DownLoadType::GET:
    case DownLoadType::SCRECTGET: request = engine::WebRequest::Get(task.url); break;
    case DownLoadType::POST:
      request = engine::WebRequest::Post(task.url, EncodeForm(task.form), "application/x-www-form-urlencoded");
      break;
    case DownLoadType::POSTMULTIPART: {
      // Must come before Multipart, which copies these texts into the headers as they are.
      if (!std::all_of(task.formSections.begin(), task.formSections.end(), SafeSection))
        throw std::runtime_error("a multipart section name holds a quote or a line break");
      // Twelve random bytes make it very unlikely that a section's data contains the boundary,
      // which would end that section early.
      const std::string boundary =
          "----KorvelBoundary" + core::crypto::HexText(core::crypto::RandomBytes(12).data(), 12, false);
      request = engine::WebRequest::Post(task.url, Multipart(task.formSections, boundary),
                                         "multipart/form-data; boundary=" + boundary);
      break;
    }
    case DownLoadType::SCRECTPOST: {
      // A body that is not an object, or is an empty one, is replaced by a fixed placeholder
      // object, so there is always some JSON to encrypt.
      const bool members = task.jsonBody.is_object() && !task.jsonBody.empty();
      const std::string plain = members ? task.jsonBody.dump() : std::string(R"({"None":"none"})");
      // Base64 needs no JSON escaping: the wrapper is written as it is.
      request = engine::WebRequest::Post(task.url, "{\"paramJsonString\":\"" + crypto.AesEncrypt(plain, key) + "\"}",
                                         "application/json");
      break;
    }
    case DownLoadType::TEXTURE:
    case DownLoadType::SPRITE: request = engine::WebRequest::GetTexture(task.url); break;
    default: return nullptr;
  }
  request->followRedirects = task.followRedirects;
  if (protectedRequest) {
    const net::PreRelease pre = net::NetContext::preRelease();
    // The header's value opens the pre-release servers: an access value, so only its key is logged.
    if (pre.on && request->SetRequestHeader(pre.headerKey, pre.headerValue))
      engine::Debug::Log("Add Http HeadKey:" + pre.headerKey + " URL:" + task.url);
    request->SetRequestHeader("Content-Type", "application/json");
    request->SetRequestHeader("User-Agent", GetUserAgent());
    // Carries the AES key used for the body and for the two headers below; all of them must use
    // this same key or the receiver cannot read them.
    request->SetRequestHeader("BlowFishString", crypto.RsaEncrypt(key));
    request->SetRequestHeader("BaseParamString", crypto.AesEncrypt(HttpHelper::GetBaseParams(), key));
    request->SetRequestHeader("access-token", crypto.AesEncrypt(core::HelperContext::accountToken(), key));
  }
  return request;
}

engine::Coroutine VantWebRequestManager::Run(std::shared_ptr<VantWebRequestTask> task, bool queued) {
  // Counted from the start until the answer's handler has run, whichever way the routine ends.
  struct Running {
    engine::Weak<VantWebRequestManager> self;
    // An uncounted run keeps a null reference, so the destructor leaves mRunning alone. The weak
    // reference also covers a manager destroyed while the request is under way.
    Running(VantWebRequestManager* m, bool counted) : self(counted ? m : nullptr) {
      if (counted) ++m->mRunning;
    }
    ~Running() {
      if (VantWebRequestManager* m = self.Get()) --m->mRunning;
    }
  } running(this, queued);
  // Copied once, so the answer is handled under the type the request was built for even if the
  // task is changed during the wait.
  const DownLoadType type = task->downLoadType;
  std::shared_ptr<engine::WebRequest> request;
  try {
    request = BuildRequest(*task);
  } catch (const std::exception& e) {
    // The request could not be built: the error path, without sending anything.
    task->error = std::string("request not sent: ") + e.what();
    LogRequestError(task->error, task->url);
    // Exists only because onError takes a request by reference; it is never sent.
    auto unsent = engine::WebRequest::Get(task->url);
    if (task->onError) task->onError(*unsent, *task);
    co_return;
  }
  if (!request) {
    engine::Debug::LogError("VantWebRequestTask DownLoadType Not find ..." +
                            std::to_string(static_cast<std::int32_t>(type)) + " url:" + task->url);
    co_return;
  }

  request->timeout = mTimeout;
  co_await request->SendWebRequest();

  if (request->result() != engine::WebRequestResult::Success) {
    task->error = request->error();
    // A service known to be down was named once with its cause; its retries stay quiet.
    if (!request->repeatsKnownFailure()) LogRequestError(task->error, task->url);
    if (task->onError) task->onError(*request, *task);
    co_return;
  }
  switch (type) {
    case DownLoadType::TEXTURE:
      // The handler gets no sprite here and takes the picture from the request itself.
      if (task->onSpriteFinish) task->onSpriteFinish(*request, *task, nullptr);
      break;
    case DownLoadType::SPRITE: {
      std::shared_ptr<engine::Texture2D> texture = request->texture();
      const int w = texture ? texture->width() : 0, h = texture ? texture->height() : 0;
      // Besides a missing texture this stops a zero size, which would divide by zero in the
      // scaling below.
      if (w <= 0 || h <= 0) {
        task->error = "the picture has no pixels";
        LogRequestError(task->error, task->url);
        if (task->onError) task->onError(*request, *task);
        break;
      }
      const int longSide = m_HeadTextureMaxSize;
      // Keeps the proportions, with the product in 64 bits against overflow. With a long side of
      // 200, 800 x 600 becomes 200 x 150, and 1000 x 2 would round to 0 and is raised to 1.
      // Smaller pictures are enlarged.
      const int shortSide = std::max(1, static_cast<int>(static_cast<std::int64_t>(longSide) * std::min(w, h) / std::max(w, h)));
      auto scaled = w >= h ? texture->Scaled(longSide, shortSide) : texture->Scaled(shortSide, longSide);
      task->sprite = engine::Sprite::Create(scaled, engine::Rect(0, 0, static_cast<float>(scaled->width()),
                                                                 static_cast<float>(scaled->height())),
                                            engine::Vector2(0.5f, 0.5f));
      if (task->onSpriteFinish) task->onSpriteFinish(*request, *task, task->sprite);
      break;
    }
    // Protected types end here too: the answer is handed on as received, with no decryption.
    default:
      if (task->onFinish) task->onFinish(*request);
      break;
  }
}
