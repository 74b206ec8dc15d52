#pragma once
// HTTP(S) and file:// requests. A request is set up on the main thread, sent, runs on the
// transfer thread, and finishes on the main thread as an AsyncOperation that routines can
// wait on. While it runs, the transfer keeps the request alive; Abort() ends it early.
//
// Outcome kinds: Success; ConnectionError (no answer: refused, unreachable, time-out, TLS
// failure, unreadable file); ProtocolError (an answer with status 400 or above, whose body
// is kept); DataProcessingError (the download processor refused the bytes, or the answer
// was larger than maxResponseBytes).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/async_operation.h"

namespace engine {

struct TransferOutcome;
class Asset;
class Texture2D;
class AudioClip;

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

const char* WebRequestResultName(WebRequestResult r);

class WebRequest : public AsyncOperation {
 public:
  using Header = std::pair<std::string, std::string>;
  // Runs on the transfer thread after a transfer that got a non-error answer, before the
  // request finishes; returns an error text to fail the request as a data-processing error,
  // or an empty text to accept it. It must not touch main-thread state: it keeps what it
  // decodes in what it captures (a texture decoder, for instance).
  using DownloadProcessor = std::function<std::string(const std::vector<uint8_t>& bytes)>;

  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Head(std::string url);
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
  static std::shared_ptr<WebRequest> Put(std::string url, std::string body, std::string contentType);
  // Any method (upper case on the wire as given).
  static std::shared_ptr<WebRequest> Create(std::string method, std::string url);
  // A GET whose answer is decoded on the transfer thread into a texture (PNG or JPG) or an
  // audio clip (kind told from the bytes); bytes that do not decode fail the request as a
  // data-processing error. The asset is read with texture() / audioClip(). A texture's bytes
  // come from outside: they go through engine::OutsidePicture, so a picture whose header
  // claims more than its limits fails (with the reason) before it is decoded.
  static std::shared_ptr<WebRequest> GetTexture(std::string url);
  static std::shared_ptr<WebRequest> GetAudioClip(std::string url);

  ~WebRequest() override;

  // --- set up before SendWebRequest ---
  const std::string& method() const { return method_; }
  const std::string& url() const { return url_; }
  // Whole-transfer limit in seconds; 0 means none (the limits below still hold).
  int timeout = 0;
  // Seconds to connect (with the TLS handshake); 0 means curl's own five minutes.
  int connectTimeoutSeconds = 15;
  // A transfer that moves fewer than one byte a second for this long fails as a connection
  // error, so a silent or stalled server cannot hold a request for good; 0 means never.
  int lowSpeedTimeoutSeconds = 30;
  // Largest answer body kept; a bigger one ends the transfer as a data-processing error.
  static constexpr uint64_t kDefaultMaxResponseBytes = 64ull * 1024 * 1024;
  uint64_t maxResponseBytes = kDefaultMaxResponseBytes;
  // Set: the answer body is written to this file as it arrives instead of being kept in
  // memory (data() stays empty and a download processor sees no bytes). The file is created
  // or emptied when the body starts; a request that does not succeed removes what it wrote,
  // and one whose file cannot be written fails as a data-processing error.
  std::string downloadFile;
  // Off: a redirect answer is the answer (its body, its status), and nothing else is asked for.
  bool followRedirects = true;
  // Replaces a header of the same name (names compare without letter case). A header whose
  // name or value could break the request line is refused and logged.
  bool SetRequestHeader(std::string name, std::string value);
  std::optional<std::string> GetRequestHeader(std::string_view name) const;
  void SetBody(const std::vector<uint8_t>& body) { body_.assign(body.begin(), body.end()); }
  // Taken over, not copied: a protected request's body is built for this request alone.
  void SetBody(std::string body) { body_ = std::move(body); }
  // Sent as the Content-Type header when the request has a body.
  void SetContentType(std::string type) { contentType_ = std::move(type); }
  void SetDownloadProcessor(DownloadProcessor p) { processor_ = std::move(p); }

  // Starts the transfer; returns this request (the operation to wait on). Sending twice is
  // refused and logged.
  std::shared_ptr<WebRequest> SendWebRequest();
  // Ends a running transfer; it finishes as a connection error with the text "Request aborted".
  void Abort();

  // --- results, main thread ---
  WebRequestResult result() const { return result_; }
  // Empty on success; otherwise the cause in words.
  const std::string& error() const { return error_; }
  // A connection error from a service whose earlier request already failed the same way: the
  // failure was logged then (once, with its address and cause), so callers that log their own
  // line for a failure may keep quiet. A service is known unreachable from its first
  // connection error until any request to it gets an answer.
  bool repeatsKnownFailure() const { return repeatsKnownFailure_; }
  // The service (scheme, host and port) of an http or https address is known unreachable.
  static bool IsKnownUnreachable(std::string_view url);
  // Forgets every service's state (a fresh process, for tests).
  static void ForgetUnreachable();
  // The last HTTP status; 0 when none came (connection errors, file:// addresses).
  long responseCode() const { return responseCode_; }
  // The answer's headers in arrival order; the first of a repeated name.
  std::optional<std::string> GetResponseHeader(std::string_view name) const;
  const std::vector<Header>& GetResponseHeaders() const { return responseHeaders_; }
  const std::vector<uint8_t>& data() const { return data_; }
  std::string text() const { return std::string(data_.begin(), data_.end()); }
  // The asset decoded by a GetTexture / GetAudioClip request once it succeeded; null otherwise.
  std::shared_ptr<Texture2D> texture() const;
  std::shared_ptr<AudioClip> audioClip() const;

  // Live while the transfer runs (any time on the main thread).
  uint64_t downloadedBytes() const;
  // Received / expected; 0 while the size is unknown; 1 once finished successfully.
  float downloadProgress() const;
  uint64_t uploadedBytes() const;
  float uploadProgress() const;
  bool isSent() const { return sent_; }

  struct Transfer;  // the transfer-thread side

 private:
  WebRequest(std::string method, std::string url);
  using AssetDecoder = std::function<std::shared_ptr<Asset>(std::span<const uint8_t>)>;
  static std::shared_ptr<WebRequest> DecodingGet(std::string url, AssetDecoder decode, const char* what);
  void Complete(TransferOutcome&& outcome);

  std::string method_;
  std::string url_;
  std::vector<Header> requestHeaders_;
  std::string body_;
  std::string contentType_;
  DownloadProcessor processor_;
  // Written by the decoding processor on the transfer thread before the completion is posted.
  std::shared_ptr<std::shared_ptr<Asset>> decoded_;

  bool sent_ = false;
  bool repeatsKnownFailure_ = false;
  WebRequestResult result_ = WebRequestResult::InProgress;
  std::string error_;
  long responseCode_ = 0;
  std::vector<Header> responseHeaders_;
  std::vector<uint8_t> data_;
  uint64_t finalDownloaded_ = 0, finalDownloadTotal_ = 0, finalUploaded_ = 0, finalUploadTotal_ = 0;
  std::shared_ptr<Transfer> transfer_;
};

}  // namespace engine
