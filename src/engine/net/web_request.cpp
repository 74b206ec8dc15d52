/*
 * Runs HTTP, HTTPS and file transfers with libcurl on one background thread and reports their
 * results on the main thread. SendWebRequest copies the request's settings into a Transfer and
 * queues it. From then on the curl callbacks and the loop work on the Transfer, and the main
 * thread touches just its atomics. Finish turns the end of a transfer into a TransferOutcome,
 * Deliver posts it, and Complete stores it in the request. Request and Transfer hold each other
 * while running, and delivery followed by completion undoes both links.
 */
#include "engine/net/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/net/tls_settings.h"
#include "engine/net/url.h"
#include "engine/resources/audio_clip.h"
#include "engine/resources/outside_picture.h"
#include "engine/resources/texture2d.h"

namespace engine {

namespace {

// Services whose last request got no answer, by "scheme://host:port", with the cause logged
// for them. Main thread only (requests complete there).
std::map<std::string, std::string>& UnreachableServices() {
  static std::map<std::string, std::string> services;
  return services;
}

std::string ServiceOf(std::string_view url) {
  auto parsed = ParseUrl(url);
  if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https")) return "";
  const bool v6 = parsed->host.find(':') != std::string::npos;
  return parsed->scheme + "://" + (v6 ? "[" + parsed->host + "]" : parsed->host) + ":" + std::to_string(parsed->port);
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace

const char* WebRequestResultName(WebRequestResult r) {
  switch (r) {
    case WebRequestResult::InProgress: return "InProgress";
    case WebRequestResult::Success: return "Success";
    case WebRequestResult::ConnectionError: return "ConnectionError";
    case WebRequestResult::ProtocolError: return "ProtocolError";
    case WebRequestResult::DataProcessingError: return "DataProcessingError";
  }
  // Reached just for a value outside the enum. The switch has no default, so compilers can warn
  // when a new result kind lacks its name.
  return "InProgress";
}

// A snapshot that is moved from the transfer thread to the main thread, so neither side needs a
// lock to read it.
struct TransferOutcome {
  WebRequestResult result = WebRequestResult::ConnectionError;
  std::string error;
  long responseCode = 0;
  std::vector<WebRequest::Header> headers;
  std::vector<uint8_t> data;
  uint64_t downloaded = 0, downloadTotal = 0, uploaded = 0, uploadTotal = 0;
};

// Lives from SendWebRequest until the transfer thread has handed the outcome over. Fields
// without atomics belong to the transfer thread once the transfer is queued.
struct WebRequest::Transfer {
  // Forms a cycle with the request's transfer_, which Deliver breaks by moving this pointer out.
  std::shared_ptr<WebRequest> owner;  // keeps the request alive while it runs
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  // curl reads the body from here without copying it, so it must stay unchanged until the transfer
  // ends.
  std::string body;
  DownloadProcessor processor;
  char errorText[CURL_ERROR_SIZE] = {};
  std::string statusLine;
  std::vector<Header> responseHeaders;
  std::vector<uint8_t> data;
  uint64_t maxBytes = 0;
  uint64_t received = 0;
  bool tooLarge = false;
  // Streaming to a file: its path, the open file while the body arrives, and whether a write
  // failed.
  std::string filePath;
  std::FILE* file = nullptr;
  bool fileFailed = false;

  // Written by the curl callbacks while the main thread reads them for the progress accessors.
  std::atomic<uint64_t> downloaded{0}, downloadTotal{0}, uploaded{0}, uploadTotal{0};
  // Set by the main thread, then noticed by OnProgress or by the sweep in the loop, whichever
  // comes first.
  std::atomic<bool> aborted{false};
  std::atomic<bool> progressPosted{false};

  // Transfer thread: hands the outcome to the main thread and lets go of the request.
  void Deliver(TransferOutcome&& out);
  // Transfer thread: asks the main thread to refresh the operation's progress.
  void NotifyProgress();

  // Transfer thread: closes the body file; false when it could not be written whole.
  bool CloseFile() {
    if (!file) return !fileFailed;
    // fclose writes out what is still buffered, so a full disk may show up here although every
    // fwrite succeeded.
    const bool closed = std::fclose(file) == 0;
    // Cleared so that the destructor does not close the file a second time.
    file = nullptr;
    if (!closed) fileFailed = true;
    return !fileFailed;
  }
  void RemoveFile() {
    std::error_code ec;
    if (!filePath.empty() && std::filesystem::is_regular_file(filePath, ec)) std::filesystem::remove(filePath, ec);
  }

  ~Transfer() {
    if (file) std::fclose(file);
    // The handle goes before the header list, because curl keeps a pointer to the list and does
    // not copy it.
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

namespace {

// One thread runs every transfer through a curl multi handle; new transfers and aborts wake
// it through curl_multi_wakeup. It is separate from the WebSocket I/O thread because curl
// drives its own sockets; each only hands results to the main thread.
class TransferThread {
 public:
  // The first use starts the thread, and the static's destructor stops and joins it at exit.
  static TransferThread& Instance() {
    static TransferThread t;
    return t;
  }

  void Add(std::shared_ptr<WebRequest::Transfer> t) {
    {
      std::lock_guard lock(mu_);
      incoming_.push_back(std::move(t));
    }
    // Without the wake-up a new transfer could wait up to a second for the poll in Loop to return.
    curl_multi_wakeup(multi_);
  }

  void Wake() { curl_multi_wakeup(multi_); }

 private:
  TransferThread() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    // Started last, since Loop uses the multi handle at once.
    thread_ = std::thread([this] { Loop(); });
  }

  ~TransferThread() {
    {
      std::lock_guard lock(mu_);
      stop_ = true;
    }
    curl_multi_wakeup(multi_);
    // active_ belongs to the loop and has no lock, so it may be touched here only after the join.
    thread_.join();
    // curl wants easy handles taken out of the multi handle before either is cleaned up, and
    // clearing the map may destroy transfers.
    for (auto& [easy, t] : active_) curl_multi_remove_handle(multi_, easy);
    active_.clear();
    incoming_.clear();
    curl_multi_cleanup(multi_);
  }

  void Loop() {
    for (;;) {
      std::deque<std::shared_ptr<WebRequest::Transfer>> fresh;
      {
        std::lock_guard lock(mu_);
        if (stop_) return;
        // Swapping the whole queue out keeps the lock short, so a main-thread Add does not wait
        // while curl works.
        fresh.swap(incoming_);
      }
      for (auto& t : fresh) {
        if (curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
          // A transfer that curl will not take still gets an outcome, otherwise its request would
          // stay in progress for good.
          Finish(t, CURLE_FAILED_INIT);
          continue;
        }
        active_.emplace(t->easy, std::move(t));
      }
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = active_.find(msg->easy_handle);
        if (it == active_.end()) continue;
        // Copied out now, because curl invalidates the message once its handle is removed.
        CURLcode code = msg->data.result;
        // Moved out before the erase, so the Transfer lives on through the removal and Finish.
        auto t = std::move(it->second);
        active_.erase(it);
        curl_multi_remove_handle(multi_, t->easy);
        Finish(t, code);
      }
      // Catches aborts of transfers for which curl has not called OnProgress, such as idle ones.
      // Handles that finished in this round have already left the map, so none is finished twice.
      for (auto it = active_.begin(); it != active_.end();) {
        if (it->second->aborted.load()) {
          auto t = std::move(it->second);
          it = active_.erase(it);
          curl_multi_remove_handle(multi_, t->easy);
          Finish(t, CURLE_ABORTED_BY_CALLBACK);
        } else {
          ++it;
        }
      }
      // Returns on socket activity, a curl timer, a wake-up or after one second. A wake-up sent
      // before the poll starts is kept by curl and ends it at once, so none is lost between the
      // queue check and here.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  // Decides the outcome in a fixed order: abort, size, file, curl error, HTTP status, then the
  // processor. The order matters, since OnBody stops an oversized or unwritable body with the same
  // curl write error, and just the flags tell the two apart.
  static void Finish(const std::shared_ptr<WebRequest::Transfer>& t, CURLcode code) {
    TransferOutcome out;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &out.responseCode);
    bool fileWritten = true;
    if (!t->filePath.empty()) {
      // An empty body still leaves its (empty) file, as a kept body would be empty.
      if (!t->file && !t->fileFailed && code == CURLE_OK) t->file = std::fopen(t->filePath.c_str(), "wb");
      if (!t->file && code == CURLE_OK) t->fileFailed = true;
      // Closed before the result is chosen, so that a failed last write can still turn a success
      // into a failure.
      fileWritten = t->CloseFile();
    }
    // Comes first: a transfer that ended normally but was aborted before this point still reports
    // the abort.
    if (t->aborted.load()) {
      out.result = WebRequestResult::ConnectionError;
      out.error = "Request aborted";
    } else if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      out.result = WebRequestResult::DataProcessingError;
      out.error = "Response larger than " + std::to_string(t->maxBytes) + " bytes";
      t->data.clear();
    } else if (!fileWritten) {
      out.result = WebRequestResult::DataProcessingError;
      out.error = "cannot create " + t->filePath;
    } else if (code != CURLE_OK) {
      out.result = WebRequestResult::ConnectionError;
      // The buffer holds the more precise text, but curl may leave it empty, and then the general
      // text for the code is used.
      out.error = t->errorText[0] ? std::string(t->errorText) : std::string(curl_easy_strerror(code));
    } else if (out.responseCode >= 400) {
      // The body stays in data, so a caller can read the server's explanation. The processor is
      // skipped.
      out.result = WebRequestResult::ProtocolError;
      out.error = t->statusLine.empty() ? "HTTP error " + std::to_string(out.responseCode) : t->statusLine;
    } else {
      out.result = WebRequestResult::Success;
      if (t->processor) {
        try {
          // Runs on this thread, so a slow processor holds up the other transfers too.
          std::string err = t->processor(t->data);
          if (!err.empty()) {
            out.result = WebRequestResult::DataProcessingError;
            out.error = std::move(err);
          }
        } catch (const std::exception& e) {
          out.result = WebRequestResult::DataProcessingError;
          out.error = e.what();
        }
      }
    }
    if (out.result != WebRequestResult::Success) t->RemoveFile();
    out.headers = std::move(t->responseHeaders);
    out.data = std::move(t->data);
    out.downloaded = t->downloaded.load();
    out.downloadTotal = t->downloadTotal.load();
    out.uploaded = t->uploaded.load();
    out.uploadTotal = t->uploadTotal.load();
    // The last step, after which the outcome belongs to the main thread.
    t->Deliver(std::move(out));
  }

  CURLM* multi_ = nullptr;
  // Guards incoming_ and stop_. The loop uses active_ without it.
  std::mutex mu_;
  std::deque<std::shared_ptr<WebRequest::Transfer>> incoming_;
  // Keyed by curl handle, because that is what curl's completion messages carry.
  std::unordered_map<CURL*, std::shared_ptr<WebRequest::Transfer>> active_;
  bool stop_ = false;
  std::thread thread_;
};

size_t OnBody(char* ptr, size_t size, size_t n, void* user) {
  auto* t = static_cast<WebRequest::Transfer*>(user);
  const size_t bytes = size * n;
  // Checked before storing: with a limit of 10 and 8 bytes received, a chunk of 2 fits, while a
  // chunk of 3 ends the transfer and none of it is kept.
  if (t->received + bytes > t->maxBytes) {
    t->tooLarge = true;
    return CURL_WRITEFUNC_ERROR;  // ends the transfer
  }
  t->received += bytes;
  if (t->filePath.empty()) {
    t->data.insert(t->data.end(), ptr, ptr + bytes);
    return bytes;
  }
  // Opened with the first chunk. An answer without a body gets its file in Finish instead.
  if (!t->file && !t->fileFailed) {
    t->file = std::fopen(t->filePath.c_str(), "wb");
    if (!t->file) t->fileFailed = true;
  }
  if (t->fileFailed || std::fwrite(ptr, 1, bytes, t->file) != bytes) {
    t->fileFailed = true;
    return CURL_WRITEFUNC_ERROR;
  }
  return bytes;
}

size_t OnHeader(char* ptr, size_t size, size_t n, void* user) {
  auto* t = static_cast<WebRequest::Transfer*>(user);
  std::string_view line(ptr, size * n);
  // curl passes one header line per call without a terminating NUL, hence the view with an
  // explicit length.
  if (line.substr(0, 5) == "HTTP/") {
    // A new answer (after a redirect or an interim 1xx) replaces the headers seen so far.
    t->responseHeaders.clear();
    // Kept as the error text for status 400 and above, such as "HTTP/1.1 404 Not Found" without
    // its line break.
    t->statusLine = Trim(line);
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    t->responseHeaders.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  // Any other count would make curl end the transfer.
  return size * n;
}

int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
  auto* t = static_cast<WebRequest::Transfer*>(user);
  bool changed = t->downloaded.exchange(static_cast<uint64_t>(dlNow)) != static_cast<uint64_t>(dlNow);
  // "|=" rather than "||", so that the second exchange runs even when the first already found a
  // change.
  changed |= t->downloadTotal.exchange(static_cast<uint64_t>(dlTotal)) != static_cast<uint64_t>(dlTotal);
  t->uploaded = static_cast<uint64_t>(ulNow);
  t->uploadTotal = static_cast<uint64_t>(ulTotal);
  // Upload counts are stored but do not post an update themselves. curl calls this repeatedly even
  // when nothing moves, hence the check.
  if (changed) t->NotifyProgress();
  // A non-zero value makes curl stop with CURLE_ABORTED_BY_CALLBACK.
  return t->aborted.load() ? 1 : 0;
}

}  // namespace

void WebRequest::Transfer::Deliver(TransferOutcome&& out) {
  // Moving the owner out breaks the cycle and makes a second call do nothing. The posted task then
  // keeps the request alive until Complete has run.
  auto request = std::move(owner);
  if (!request) return;
  MainThreadQueue::Instance().Post(
      [request = std::move(request), out = std::move(out)]() mutable { request->Complete(std::move(out)); });
}

void WebRequest::Transfer::NotifyProgress() {
  // One pending update at a time, so a fast transfer does not flood the main thread.
  if (!owner || progressPosted.exchange(true)) return;
  // Weak, so a waiting progress update does not prolong the request's life.
  std::weak_ptr<WebRequest> weak = owner;
  MainThreadQueue::Instance().Post([weak] {
    auto r = weak.lock();
    // Complete may have run in the meantime and dropped the transfer.
    if (!r || !r->transfer_) return;
    // Cleared before the counters are read, so a change that arrives later posts a new update and
    // is not missed.
    r->transfer_->progressPosted = false;
    r->SetProgress(r->downloadProgress());
  });
}

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

WebRequest::~WebRequest() {
  // Only reached with a transfer under way when the transfer has let go of the request (at
  // shutdown); the wake-up makes the transfer thread drop it at once.
  if (transfer_ && !transfer_->aborted.exchange(true)) TransferThread::Instance().Wake();
}

std::shared_ptr<WebRequest> WebRequest::Create(std::string method, std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(method), std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return Create("GET", std::move(url)); }
std::shared_ptr<WebRequest> WebRequest::DecodingGet(std::string url, AssetDecoder decode, const char* what) {
  auto r = Get(std::move(url));
  // A slot shared by request and processor. Capturing the request itself would make it own itself
  // through processor_.
  auto out = std::make_shared<std::shared_ptr<Asset>>();
  r->decoded_ = out;
  // The text is captured as a bare pointer, so it must outlive the request, as a string literal
  // does.
  r->SetDownloadProcessor([out, decode = std::move(decode), what](const std::vector<uint8_t>& bytes) -> std::string {
    std::shared_ptr<Asset> asset = decode(std::span<const uint8_t>(bytes.data(), bytes.size()));
    if (!asset) return std::string("downloaded bytes are no ") + what;
    *out = std::move(asset);
    return "";
  });
  return r;
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
  auto r = Get(std::move(url));
  auto out = std::make_shared<std::shared_ptr<Asset>>();
  r->decoded_ = out;
  // Does not go through DecodingGet, because the reason for a refusal belongs in the error text.
  r->SetDownloadProcessor([out](const std::vector<uint8_t>& bytes) -> std::string {
    std::string reason;
    auto texture = OutsidePicture::Decode(std::span<const uint8_t>(bytes.data(), bytes.size()), &reason);
    if (!texture) return "picture refused: " + reason;
    *out = std::move(texture);
    return "";
  });
  return r;
}

std::shared_ptr<WebRequest> WebRequest::GetAudioClip(std::string url) {
  return DecodingGet(std::move(url), [](std::span<const uint8_t> b) { return AudioClip::Decode("", b); },
                     "audio file");
}

std::shared_ptr<Texture2D> WebRequest::texture() const {
  // The result turns to Success on the main thread after the decoder has finished, so this check
  // also keeps the slot from being read while it is written. The cast gives null when the asset is
  // of the other kind.
  if (result_ != WebRequestResult::Success || !decoded_) return nullptr;
  return std::dynamic_pointer_cast<Texture2D>(*decoded_);
}

std::shared_ptr<AudioClip> WebRequest::audioClip() const {
  if (result_ != WebRequestResult::Success || !decoded_) return nullptr;
  return std::dynamic_pointer_cast<AudioClip>(*decoded_);
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) { return Create("HEAD", std::move(url)); }

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
  auto r = Create("POST", std::move(url));
  r->SetBody(std::move(body));
  r->SetContentType(std::move(contentType));
  return r;
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string body, std::string contentType) {
  auto r = Create("PUT", std::move(url));
  r->SetBody(std::move(body));
  r->SetContentType(std::move(contentType));
  return r;
}

bool WebRequest::SetRequestHeader(std::string name, std::string value) {
  if (!IsSafeHeader(name, value)) {
    // Names the header but leaves its value out of the log.
    Debug::LogError("WebRequest: refused unsafe header \"" + name + "\"");
    return false;
  }
  for (auto& h : requestHeaders_) {
    if (HeaderNameEquals(h.first, name)) {
      // The stored name keeps its first spelling and its place in the order.
      h.second = std::move(value);
      return true;
    }
  }
  requestHeaders_.emplace_back(std::move(name), std::move(value));
  return true;
}

std::optional<std::string> WebRequest::GetRequestHeader(std::string_view name) const {
  for (const auto& h : requestHeaders_)
    if (HeaderNameEquals(h.first, name)) return h.second;
  return std::nullopt;
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
  for (const auto& h : responseHeaders_)
    if (HeaderNameEquals(h.first, name)) return h.second;
  return std::nullopt;
}

// Fills the Transfer completely before queueing it, because its plain fields belong to the
// transfer thread afterwards. Changes made to the request's settings later have no effect on the
// running transfer.
std::shared_ptr<WebRequest> WebRequest::SendWebRequest() {
  // Needs a shared_ptr owner, which the private constructor and Create provide.
  auto self = std::static_pointer_cast<WebRequest>(shared_from_this());
  if (sent_) {
    Debug::LogError("WebRequest: " + LoggableUrl(url_) + " was already sent");
    return self;
  }
  sent_ = true;

  auto t = std::make_shared<Transfer>();
  t->owner = self;
  t->processor = processor_;
  t->easy = curl_easy_init();
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
  // Keeps curl from using signals for its time-outs, which does not work well in a process with
  // several threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  // The buffer must last as long as the handle, so it is a member of the Transfer.
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  // Without this curl would not call OnProgress, and aborts would wait for the sweep in the loop.
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
  if (timeout > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(timeout));
  if (connectTimeoutSeconds > 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeoutSeconds));
  if (lowSpeedTimeoutSeconds > 0) {
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(lowSpeedTimeoutSeconds));
  }
  t->maxBytes = maxResponseBytes;
  t->filePath = downloadFile;
  // Lets curl refuse an announced length early, while OnBody counts the bytes that really arrive.
  // curl's offset type is signed, hence the cap at INT64_MAX.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<uint64_t>(
                                                     maxResponseBytes, static_cast<uint64_t>(INT64_MAX))));
  // Local files are read only when asked for directly; a redirect never leads to one.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (std::string ca = TlsSettings::CaBundle(); !ca.empty()) {
    curl_easy_setopt(e, CURLOPT_CAINFO, ca.c_str());  // curl copies the text
    // Without this curl's default certificate directory could still add authorities beside the
    // bundle.
    curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
  }

  // Uses the header-name check on the method: "PATCH" passes, while an empty text or one with a
  // space is refused.
  bool methodOk = IsSafeHeader(method_, "");
  // Every method but GET and HEAD sends a body, even an empty one.
  bool withBody = method_ != "GET" && method_ != "HEAD";
  if (method_ == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else if (method_ == "POST") {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
  } else if (method_ != "GET" && methodOk) {
    // Changes just the method word, while the body options below make curl send the body as for a
    // POST.
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method_.c_str());
  }
  if (withBody) {
    t->body = body_;
    // The size is given explicitly, so a body with NUL bytes is sent whole.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
  }

  bool hasContentType = false;
  for (const auto& [name, value] : requestHeaders_) {
    if (HeaderNameEquals(name, "Content-Type")) hasContentType = true;
    // A header the caller set wins over contentType_, because the flag above stops a second
    // Content-Type from being added.
    t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  }
  if (withBody && !hasContentType) {
    if (!contentType_.empty() && IsSafeHeader("Content-Type", contentType_)) {
      t->headers = curl_slist_append(t->headers, ("Content-Type: " + contentType_).c_str());
    } else {
      // A name with nothing after the colon tells curl to leave out a header it would otherwise
      // add.
      t->headers = curl_slist_append(t->headers, "Content-Type:");  // no made-up form type
    }
  }
  t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  // Set before queueing, so Abort and the live counters work at once and Complete finds the link
  // to drop.
  transfer_ = t;
  if (!methodOk) {
    Debug::LogError("WebRequest: refused method \"" + method_ + "\"");
    t->aborted = true;  // finishes at once as a connection error
  }
  TransferThread::Instance().Add(std::move(t));
  return self;
}

void WebRequest::Abort() {
  // Null before sending and after completion, so Abort does nothing then.
  if (!transfer_) return;
  // Just a request to stop: the result still arrives later through Complete. If the outcome was
  // already built, it stands.
  transfer_->aborted = true;
  TransferThread::Instance().Wake();
}

void WebRequest::Complete(TransferOutcome&& out) {
  result_ = out.result;
  error_ = std::move(out.error);
  responseCode_ = out.responseCode;
  responseHeaders_ = std::move(out.headers);
  data_ = std::move(out.data);
  finalDownloaded_ = out.downloaded;
  finalDownloadTotal_ = out.downloadTotal;
  finalUploaded_ = out.uploaded;
  finalUploadTotal_ = out.uploadTotal;
  // From here on the byte and progress accessors read the final values stored above.
  transfer_.reset();
  // Empty for file addresses, whose failures are therefore all logged below.
  const std::string service = ServiceOf(url_);
  auto& down = UnreachableServices();
  // No answer at all: a body cut after its status line still came from a live service.
  if (result_ == WebRequestResult::ConnectionError && responseCode_ == 0 && !service.empty() &&
      error_ != "Request aborted") {
    // A dead service is retried by many callers every few seconds: said once, with its cause.
    if (!down.count(service)) {
      down[service] = error_;
      Debug::LogWarning("WebRequest: the service " + service + " cannot be reached (" + error_ + ", at " + method_ +
                        " " + LoggableUrl(url_) + "); further failures to reach it are not logged until it answers");
    } else {
      repeatsKnownFailure_ = true;
    }
  } else {
    // Any status counts as an answer, even 500, so such a reply clears the entry and is then
    // logged as a failure itself. erase returns the number removed, so the message appears just
    // for a service that was listed.
    if (!service.empty() && responseCode_ > 0 && down.erase(service))
      Debug::Log("WebRequest: the service " + service + " answers again");
    if (result_ != WebRequestResult::Success)
      Debug::LogWarning("WebRequest " + method_ + " " + LoggableUrl(url_) + ": " + WebRequestResultName(result_) +
                        ": " + error_);
  }
  // Last, so that whatever waits on the operation finds every result in place.
  Finish();
}

bool WebRequest::IsKnownUnreachable(std::string_view url) {
  const std::string service = ServiceOf(url);
  return !service.empty() && UnreachableServices().count(service) > 0;
}

void WebRequest::ForgetUnreachable() { UnreachableServices().clear(); }

namespace {
float Fraction(uint64_t now, uint64_t total) {
  // A total of 0 means the size is unknown and also avoids a division by zero.
  if (total == 0) return 0.0f;
  // Divided as double, since a float cannot hold large byte counts exactly. 3 of 4 bytes give
  // 0.75, and the cap holds when more arrives than was announced.
  return std::min(1.0f, static_cast<float>(static_cast<double>(now) / static_cast<double>(total)));
}
}  // namespace

uint64_t WebRequest::downloadedBytes() const {
  return transfer_ ? transfer_->downloaded.load() : finalDownloaded_;
}

float WebRequest::downloadProgress() const {
  // Covers answers that gave no length, whose fraction would otherwise stay at 0 after success.
  if (result_ == WebRequestResult::Success) return 1.0f;
  if (transfer_) return Fraction(transfer_->downloaded.load(), transfer_->downloadTotal.load());
  return Fraction(finalDownloaded_, finalDownloadTotal_);
}

uint64_t WebRequest::uploadedBytes() const { return transfer_ ? transfer_->uploaded.load() : finalUploaded_; }

float WebRequest::uploadProgress() const {
  // A request without a body has an upload total of 0, so this is what takes it to 1 at the end.
  if (result_ == WebRequestResult::Success) return 1.0f;
  if (transfer_) return Fraction(transfer_->uploaded.load(), transfer_->uploadTotal.load());
  return Fraction(finalUploaded_, finalUploadTotal_);
}

}  // namespace engine
