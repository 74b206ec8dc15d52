#include "engine/net/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>
#include <thread>

#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/net/tls_settings.h"
#include "engine/resources/audio_clip.h"
#include "engine/resources/texture2d.h"
#include "engine/resources/resource_test_util.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/packed_content.h"
#include "loopback/loopback_service.h"
#include "loopback/main_thread_wait.h"
#include "loopback/test_pki.h"
#include "loopback/temp_dir.h"

namespace {

using engine::WebRequest;
using engine::WebRequestResult;
using loopback::HttpReply;
using loopback::HttpRequestRecord;
using loopback::LoopbackService;
using loopback::TlsIdentity;
using namespace std::chrono_literals;

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::TlsSettings::SetCaBundle(loopback::TestPki::Shared().caFile().string());
    WebRequest::ForgetUnreachable();
  }
  void TearDown() override { engine::TlsSettings::SetCaBundle(""); }

  // Sends and waits (bounded) for the completion on this thread, as a frame loop would.
  static void Run(const std::shared_ptr<WebRequest>& r) {
    r->SendWebRequest();
    ASSERT_TRUE(loopback::DrainUntil([&] { return r->isDone(); })) << r->url();
  }

  LoopbackService service;
};

std::string Bytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(gen());
  return s;
}

TEST_F(WebRequestTest, HttpsGetIsTrustedThroughTheTestAuthorityForNameAndAddress) {
  service.OnHttp("/info", [](const HttpRequestRecord&) {
    auto r = HttpReply::Json(R"({"resultCode":200})");
    r.headers.emplace_back("X-Served-By", "loopback");
    return r;
  });
  for (const char* host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host);
    service.ClearRecord();
    auto r = WebRequest::Get(service.HttpsUrl("/info?d=ANDROID&v=1.2.3", host));
    r->timeout = 5;
    ASSERT_TRUE(r->SetRequestHeader("Canary", "7.8.9"));
    Run(r);
    EXPECT_EQ(r->result(), WebRequestResult::Success) << r->error();
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), R"({"resultCode":200})");
    EXPECT_EQ(r->GetResponseHeader("content-type"), "application/json");
    EXPECT_EQ(r->GetResponseHeader("X-SERVED-BY"), "loopback");
    EXPECT_TRUE(r->error().empty());

    auto seen = service.HttpRequests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].tls);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/info?d=ANDROID&v=1.2.3");
    EXPECT_EQ(seen[0].Header("Canary"), "7.8.9");
    // A name is sent as SNI; an address literal is not.
    EXPECT_EQ(seen[0].serverName, std::string(host) == "localhost" ? "localhost" : "");
  }
}

TEST_F(WebRequestTest, UntrustedOrMisnamedCertificatesAreRefusedBeforeAnyRequest) {
  struct Row {
    const char* name;
    TlsIdentity identity;
    bool trustTestCa;
  } rows[] = {
      {"certificate for another host name", TlsIdentity::WrongHost, true},
      {"certificate from an unknown authority", TlsIdentity::Untrusted, true},
      {"test authority not trusted by the system store", TlsIdentity::Good, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    service.SetTlsIdentity(row.identity);
    engine::TlsSettings::SetCaBundle(row.trustTestCa ? loopback::TestPki::Shared().caFile().string() : "");
    auto r = WebRequest::Get(service.HttpsUrl("/info"));
    r->timeout = 5;
    Run(r);
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(r->responseCode(), 0);
    EXPECT_FALSE(r->error().empty());
    EXPECT_TRUE(service.HttpRequests().empty()) << "the request went through";
  }
}

TEST_F(WebRequestTest, SilentServerTimesOut) {
  service.SetSilent(true);
  auto r = WebRequest::Get(service.HttpUrl("/slow"));
  r->timeout = 1;
  auto start = std::chrono::steady_clock::now();
  Run(r);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
  EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
  EXPECT_GE(took, 900ms);
  EXPECT_LT(took, 4s);
}

// Without a whole-transfer limit, a server that stalls or never stops still ends the request.
TEST_F(WebRequestTest, StalledAndEndlessAnswersEndWithinTheirLimits) {
  struct Row {
    const char* name;
    HttpReply reply;
    std::function<void(WebRequest&)> limit;
    WebRequestResult result;
    const char* errorHas;
  };
  // A few bytes, then nothing: the transfer's speed falls below one byte a second at once.
  auto stalled = HttpReply::Text("ssss");
  stalled.pauseMidBody = 60s;
  auto endless = HttpReply::Text("");
  endless.endless = true;
  auto tooLong = HttpReply::Text(std::string(300 * 1024, 'l'));  // with its length announced
  auto silent = HttpReply::Text("");
  silent.silent = true;
  const Row rows[] = {
      {"stalls mid-body", stalled, [](WebRequest& r) { r.lowSpeedTimeoutSeconds = 1; },
       WebRequestResult::ConnectionError, "too slow"},
      {"never answers", silent, [](WebRequest& r) { r.lowSpeedTimeoutSeconds = 1; },
       WebRequestResult::ConnectionError, "too slow"},
      {"never stops", endless, [](WebRequest& r) { r.maxResponseBytes = 1024 * 1024; },
       WebRequestResult::DataProcessingError, "larger than 1048576 bytes"},
      {"announces too much", tooLong, [](WebRequest& r) { r.maxResponseBytes = 100 * 1024; },
       WebRequestResult::DataProcessingError, "larger than 102400 bytes"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    service.OnHttp("/bounded", [reply = row.reply](const HttpRequestRecord&) { return reply; });
    auto r = WebRequest::Get(service.HttpUrl("/bounded"));
    EXPECT_EQ(r->timeout, 0) << "no whole-transfer limit by default";
    EXPECT_EQ(r->maxResponseBytes, 64u * 1024 * 1024);
    EXPECT_GT(r->lowSpeedTimeoutSeconds, 0);
    EXPECT_GT(r->connectTimeoutSeconds, 0);
    row.limit(*r);
    r->SendWebRequest();
    ASSERT_TRUE(loopback::DrainUntil([&] { return r->isDone(); }));
    EXPECT_EQ(r->result(), row.result) << r->error() << " status " << r->responseCode() << " bytes " << r->data().size();
    EXPECT_NE(r->error().find(row.errorHas), std::string::npos) << r->error();
    EXPECT_LE(r->data().size(), r->maxResponseBytes);
  }
  // Under the limit the whole body is kept.
  service.SetJson("/fits", std::string(100 * 1024, 'f'));
  auto fits = WebRequest::Get(service.HttpUrl("/fits"));
  fits->maxResponseBytes = 100 * 1024;
  Run(fits);
  EXPECT_EQ(fits->result(), WebRequestResult::Success);
  EXPECT_EQ(fits->data().size(), 100u * 1024);
}

TEST_F(WebRequestTest, FailureLinesNeverShowTheQueryString) {
  testsupport::LogCapture log;
  service.OnHttp("/deny", [](const HttpRequestRecord&) { return HttpReply::Text("no", 403); });
  auto r = WebRequest::Get(service.HttpUrl("/deny?token=s3cr3t-T0KEN&user=7"));
  Run(r);
  EXPECT_EQ(r->result(), WebRequestResult::ProtocolError);
  ASSERT_TRUE(log.Contains("/deny")) << "the failure is logged with its path";
  EXPECT_FALSE(log.Contains("s3cr3t-T0KEN"));
  r->SendWebRequest();  // sent twice: refused and logged
  EXPECT_TRUE(log.Contains("already sent"));
  EXPECT_FALSE(log.Contains("s3cr3t-T0KEN"));
}

TEST_F(WebRequestTest, StatusFourHundredAndAboveIsAProtocolErrorThatKeepsTheBody) {
  struct Row {
    int status;
    WebRequestResult expected;
  } rows[] = {{200, WebRequestResult::Success},
              {302, WebRequestResult::Success},  // no Location: nothing to follow, the answer stands
              {400, WebRequestResult::ProtocolError},
              {404, WebRequestResult::ProtocolError},
              {503, WebRequestResult::ProtocolError}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.status);
    std::string body = R"({"status":)" + std::to_string(row.status) + "}";
    service.SetJson("/s", body, row.status);
    auto r = WebRequest::Get(service.HttpUrl("/s"));
    Run(r);
    EXPECT_EQ(r->result(), row.expected) << r->error();
    EXPECT_EQ(r->responseCode(), row.status);
    EXPECT_EQ(r->text(), body);
    if (row.expected == WebRequestResult::ProtocolError) {
      EXPECT_NE(r->error().find(std::to_string(row.status)), std::string::npos) << r->error();
    }
  }
  // A path with no handler at all.
  auto r = WebRequest::Get(service.HttpUrl("/nothing-here"));
  Run(r);
  EXPECT_EQ(r->result(), WebRequestResult::ProtocolError);
  EXPECT_EQ(r->responseCode(), 404);
  EXPECT_EQ(r->text(), "no handler for /nothing-here");
}

TEST_F(WebRequestTest, FileAddressesReadLocalFiles) {
  testsupport::TempDir temp;
  const auto& dir = temp.path();
  auto file = dir / "AllGame" / "bundle.bin";
  std::filesystem::create_directories(file.parent_path());
  std::string content = Bytes(70000, 7);  // binary, with NUL bytes
  std::ofstream(file, std::ios::binary) << content;

  auto r = WebRequest::Get("file://" + file.string());
  Run(r);
  EXPECT_EQ(r->result(), WebRequestResult::Success) << r->error();
  EXPECT_EQ(std::string(r->data().begin(), r->data().end()), content);
  EXPECT_EQ(r->downloadProgress(), 1.0f);

  auto missing = WebRequest::Get("file://" + (dir / "absent.bin").string());
  Run(missing);
  EXPECT_EQ(missing->result(), WebRequestResult::ConnectionError);
  EXPECT_TRUE(missing->data().empty());
}

TEST_F(WebRequestTest, BodiesAndContentTypesReachTheServer) {
  service.OnHttp("/upload", [](const HttpRequestRecord& req) { return HttpReply::Text("stored " + req.method); });
  struct Row {
    const char* method;
    std::string body;
    const char* contentType;
  } rows[] = {
      {"PUT", Bytes(300000, 3), "image/png"},
      {"POST", R"({"paramJsonString":"abc"})", "application/json"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.method);
    service.ClearRecord();
    auto r = std::string(row.method) == "PUT" ? WebRequest::Put(service.HttpsUrl("/upload"), row.body, row.contentType)
                                              : WebRequest::Post(service.HttpsUrl("/upload"), row.body, row.contentType);
    Run(r);
    EXPECT_EQ(r->result(), WebRequestResult::Success) << r->error();
    EXPECT_EQ(r->text(), std::string("stored ") + row.method);
    EXPECT_EQ(r->uploadedBytes(), row.body.size());
    EXPECT_EQ(r->uploadProgress(), 1.0f);
    auto seen = service.HttpRequests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, row.method);
    EXPECT_EQ(seen[0].Header("Content-Type"), row.contentType);
    EXPECT_EQ(seen[0].Header("Content-Length"), std::to_string(row.body.size()));
    EXPECT_FALSE(seen[0].Header("Expect").has_value());
    EXPECT_TRUE(seen[0].body == row.body);
  }
}

TEST_F(WebRequestTest, HeadReadsHeadersWithoutABody) {
  service.SetJson("/h", std::string(1234, 'j'));
  auto r = WebRequest::Head(service.HttpUrl("/h"));
  Run(r);
  EXPECT_EQ(r->result(), WebRequestResult::Success) << r->error();
  EXPECT_EQ(r->GetResponseHeader("Content-Length"), "1234");
  EXPECT_TRUE(r->data().empty());
  ASSERT_EQ(service.HttpRequests().size(), 1u);
  EXPECT_EQ(service.HttpRequests()[0].method, "HEAD");
}

TEST_F(WebRequestTest, ProgressRisesDuringTheDownloadAndReachesOne) {
  const std::string body = Bytes(256 * 1024, 11);
  service.OnHttp("/big", [&](const HttpRequestRecord&) {
    auto r = HttpReply::Text(body);
    r.contentType = "application/octet-stream";
    r.pauseMidBody = 400ms;  // half now, half later: the middle can be seen
    return r;
  });
  auto r = WebRequest::Get(service.HttpUrl("/big"));
  int completions = 0;
  r->completed += [&](engine::AsyncOperation& op) {
    ++completions;
    EXPECT_EQ(&op, r.get());
  };
  r->SendWebRequest();
  ASSERT_TRUE(loopback::DrainUntil([&] { return r->progress() > 0.0f || r->isDone(); }));
  EXPECT_FALSE(r->isDone()) << "no progress was seen before the end";
  EXPECT_GT(r->downloadProgress(), 0.0f);
  EXPECT_LT(r->downloadProgress(), 1.0f);
  EXPECT_LT(r->downloadedBytes(), body.size());
  ASSERT_TRUE(loopback::DrainUntil([&] { return r->isDone(); }));
  EXPECT_EQ(r->result(), WebRequestResult::Success) << r->error();
  EXPECT_EQ(r->downloadProgress(), 1.0f);
  EXPECT_EQ(r->progress(), 1.0f);
  EXPECT_EQ(r->downloadedBytes(), body.size());
  EXPECT_TRUE(std::string(r->data().begin(), r->data().end()) == body);
  EXPECT_EQ(completions, 1);
}

TEST_F(WebRequestTest, BrokenTransfersAreConnectionErrors) {
  struct Row {
    const char* name;
    std::function<void(LoopbackService&)> fault;
  } rows[] = {
      {"connection refused", [](LoopbackService& s) { s.Refuse(); }},
      {"connection dropped at once", [](LoopbackService& s) { s.SetDropConnections(true); }},
      {"connection dropped mid-body",
       [](LoopbackService& s) {
         s.OnHttp("/r", [](const HttpRequestRecord&) {
           auto r = HttpReply::Text(std::string(10000, 'b'));
           r.closeMidBody = true;
           return r;
         });
       }},
      {"redirect to a local file",
       [](LoopbackService& s) {
         s.OnHttp("/r", [](const HttpRequestRecord&) {
           auto r = HttpReply::Text("", 302);
           r.headers.emplace_back("Location", "file:///etc/hostname");
           return r;
         });
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    LoopbackService fresh;
    row.fault(fresh);
    auto r = WebRequest::Get(fresh.HttpUrl("/r"));
    r->timeout = 5;
    Run(r);
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(r->error().empty());
  }
}

TEST_F(WebRequestTest, DownloadProcessorRefusalIsADataProcessingError) {
  service.SetJson("/tex", "not a picture");
  std::thread::id ranOn;
  auto r = WebRequest::Get(service.HttpUrl("/tex"));
  r->SetDownloadProcessor([&](const std::vector<uint8_t>& bytes) -> std::string {
    ranOn = std::this_thread::get_id();
    return bytes.size() > 8 && bytes[0] == 0x89 ? "" : "picture does not decode";
  });
  Run(r);
  EXPECT_EQ(r->result(), WebRequestResult::DataProcessingError);
  EXPECT_EQ(r->error(), "picture does not decode");
  EXPECT_NE(ranOn, std::this_thread::get_id()) << "decoding must not hold up the frame";

  // A protocol error is not handed to the processor.
  bool called = false;
  auto missing = WebRequest::Get(service.HttpUrl("/absent"));
  missing->SetDownloadProcessor([&](const std::vector<uint8_t>&) -> std::string {
    called = true;
    return "";
  });
  Run(missing);
  EXPECT_EQ(missing->result(), WebRequestResult::ProtocolError);
  EXPECT_FALSE(called);
}

TEST_F(WebRequestTest, TextureAndAudioDownloadsDecodeOrFail) {
  engine::Texture2D picture(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      picture.SetPixel32(x, y, engine::Color32(static_cast<uint8_t>(40 * x), static_cast<uint8_t>(100 * y), 7, 255));
  const auto png = picture.EncodeToPNG();
  const std::string pngBody(png.begin(), png.end());
  const std::string wav = restest::Wav(2, 8000, 16, 4000);
  auto serve = [&](std::string path, std::string body, int status) {
    service.OnHttp(std::move(path), [body, status](const HttpRequestRecord&) {
      HttpReply r;
      r.status = status;
      r.contentType = "application/octet-stream";
      r.body = body;
      return r;
    });
  };
  serve("/pic.png", pngBody, 200);
  serve("/sound.wav", wav, 200);
  serve("/junk", "not a picture", 200);
  serve("/gone.png", pngBody, 404);

  auto tex = WebRequest::GetTexture(service.HttpUrl("/pic.png"));
  Run(tex);
  ASSERT_EQ(tex->result(), WebRequestResult::Success) << tex->error();
  ASSERT_NE(tex->texture(), nullptr);
  EXPECT_EQ(tex->texture()->width(), 3);
  EXPECT_EQ(tex->texture()->height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const auto c = tex->texture()->GetPixel32(x, y);
      EXPECT_EQ(c.r, 40 * x);
      EXPECT_EQ(c.g, 100 * y);
    }
  EXPECT_EQ(tex->audioClip(), nullptr);
  EXPECT_EQ(tex->data().size(), png.size()) << "the raw bytes stay readable";

  auto clip = WebRequest::GetAudioClip(service.HttpUrl("/sound.wav"));
  Run(clip);
  ASSERT_EQ(clip->result(), WebRequestResult::Success) << clip->error();
  ASSERT_NE(clip->audioClip(), nullptr);
  EXPECT_EQ(clip->audioClip()->channels(), 2);
  EXPECT_FLOAT_EQ(clip->audioClip()->length(), 0.5f);
  EXPECT_EQ(clip->texture(), nullptr);

  // Bytes that are no picture or no sound fail as data processing; an error page is a
  // protocol error even when its body would decode; neither hands out an asset.
  for (const auto& [r, kind] : {std::pair{WebRequest::GetTexture(service.HttpUrl("/junk")), WebRequestResult::DataProcessingError},
                                std::pair{WebRequest::GetAudioClip(service.HttpUrl("/pic.png")), WebRequestResult::DataProcessingError},
                                std::pair{WebRequest::GetTexture(service.HttpUrl("/gone.png")), WebRequestResult::ProtocolError}}) {
    SCOPED_TRACE(r->url());
    Run(r);
    EXPECT_EQ(r->result(), kind);
    EXPECT_EQ(r->texture(), nullptr);
    EXPECT_EQ(r->audioClip(), nullptr);
  }

  // A downloaded picture is outside input: past 4096 a side it is refused by its header, before
  // decoding, with the reason; at the limit it decodes.
  const auto wide = engine::Texture2D(4097, 2).EncodeToPNG();
  const auto edge = engine::Texture2D(2, 4096).EncodeToPNG();
  auto claims = png;
  claims[16] = 0, claims[17] = 0, claims[18] = 0x40, claims[19] = 0;  // IHDR width 16384
  claims[20] = 0, claims[21] = 0, claims[22] = 0x40, claims[23] = 0;  // and height 16384
  serve("/wide.png", std::string(wide.begin(), wide.end()), 200);
  serve("/edge.png", std::string(edge.begin(), edge.end()), 200);
  serve("/claims.png", std::string(claims.begin(), claims.end()), 200);
  const std::pair<const char*, const char*> pictures[] = {
      {"/edge.png", ""},
      {"/wide.png", "picture refused: its header claims 4097 x 2, outside 1..4096 a side"},
      {"/claims.png", "picture refused: its header claims 16384 x 16384, outside 1..4096 a side"},
  };
  for (const auto& [path, error] : pictures) {
    SCOPED_TRACE(path);
    auto r = WebRequest::GetTexture(service.HttpUrl(path));
    Run(r);
    EXPECT_EQ(r->error(), error);
    EXPECT_EQ(r->texture() != nullptr, *error == '\0');
    EXPECT_EQ(r->result(), *error == '\0' ? WebRequestResult::Success : WebRequestResult::DataProcessingError);
  }
}

// A body streamed to a file: the file holds it whole on success and is gone after any failure,
// and the request keeps nothing in memory.
TEST_F(WebRequestTest, ABodyStreamedToAFileIsKeptOnlyWhenTheRequestSucceeds) {
  const std::string body = Bytes(300000, 7);
  service.OnHttp("/body", [body](const HttpRequestRecord&) { return HttpReply{200, "application/octet-stream", {}, body}; });
  service.OnHttp("/gone", [body](const HttpRequestRecord&) { return HttpReply{404, "text/plain", {}, body}; });
  service.OnHttp("/cut", [body](const HttpRequestRecord&) {
    HttpReply r{200, "application/octet-stream", {}, body};
    r.closeMidBody = true;
    return r;
  });
  testsupport::TempDir dir;
  struct Case {
    const char* path;
    uint64_t limit;
    const char* file;  // where the body goes, under the folder
    WebRequestResult result;
    const char* error;  // part of the error text
  };
  const Case cases[] = {
      {"/body", 1 << 20, "a.bin", WebRequestResult::Success, ""},
      {"/gone", 1 << 20, "b.bin", WebRequestResult::ProtocolError, "404"},
      {"/cut", 1 << 20, "c.bin", WebRequestResult::ConnectionError, ""},
      {"/body", 100000, "d.bin", WebRequestResult::DataProcessingError, "Response larger than 100000 bytes"},
      {"/body", 1 << 20, "no-folder/e.bin", WebRequestResult::DataProcessingError, "cannot create "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto file = dir.path() / c.file;
    auto r = WebRequest::Get(service.HttpUrl(c.path));
    r->maxResponseBytes = c.limit;
    r->downloadFile = file.string();
    Run(r);
    EXPECT_EQ(r->result(), c.result) << r->error();
    EXPECT_NE(r->error().find(c.error), std::string::npos) << r->error();
    EXPECT_TRUE(r->data().empty());
    if (c.result == WebRequestResult::Success) {
      const auto kept = testsupport::ReadFileBytes(file);
      EXPECT_EQ(std::string(kept.begin(), kept.end()), body);
      EXPECT_EQ(r->downloadedBytes(), body.size());
    } else {
      EXPECT_FALSE(std::filesystem::exists(file));
    }
  }
}

// A service with nothing listening is retried by many callers: its first connection error is
// one line with the address and the cause, later ones are quiet (and say so to their callers)
// until the service answers again.
TEST_F(WebRequestTest, AServiceThatCannotBeReachedIsLoggedOnceUntilItAnswers) {
  testsupport::LogCapture log;
  LoopbackService dead;
  const uint16_t port = dead.httpPort();
  dead.Refuse();
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  for (int i = 0; i < 3; ++i) {
    auto r = WebRequest::Get(base + "/query?try=" + std::to_string(i));
    Run(r);
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(r->repeatsKnownFailure(), i > 0) << i;
  }
  EXPECT_TRUE(WebRequest::IsKnownUnreachable(base + "/other"));
  EXPECT_FALSE(WebRequest::IsKnownUnreachable(service.HttpUrl("/other")));
  EXPECT_EQ(log.Count("cannot be reached"), 1u);
  EXPECT_TRUE(log.Contains("the service " + base + " cannot be reached (Failed to connect to 127.0.0.1 port " +
                           std::to_string(port)));
  EXPECT_TRUE(log.Contains("at GET " + base + "/query)"));
  EXPECT_EQ(log.Count(engine::LogType::Warning, "ConnectionError"), 0u);

  // The port comes alive: one answer (an error status counts) clears it, and a later failure
  // is news again.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  int on = 1;
  ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(port);
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof(at)), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  std::thread answer([listener] {
    const int c = ::accept(listener, nullptr, nullptr);
    if (c < 0) return;
    char buf[2048];
    (void)::recv(c, buf, sizeof(buf), 0);
    const char reply[] = "HTTP/1.1 503 Busy\r\nContent-Length: 4\r\nConnection: close\r\n\r\nbusy";
    (void)::send(c, reply, sizeof(reply) - 1, 0);
    ::close(c);
  });
  auto alive = WebRequest::Get(base + "/query");
  Run(alive);
  answer.join();
  ::close(listener);
  EXPECT_EQ(alive->result(), WebRequestResult::ProtocolError);
  EXPECT_FALSE(WebRequest::IsKnownUnreachable(base));
  EXPECT_TRUE(log.Contains("the service " + base + " answers again"));
  auto again = WebRequest::Get(base + "/query");
  Run(again);
  EXPECT_FALSE(again->repeatsKnownFailure());
  EXPECT_EQ(log.Count("cannot be reached"), 2u);
}

TEST_F(WebRequestTest, ARequestSentAndLetGoStillCompletes) {
  service.SetJson("/a", "{}");
  int calls = 0;
  WebRequestResult seen = WebRequestResult::InProgress;
  WebRequest::Get(service.HttpUrl("/a"))->SendWebRequest()->OnCompleted([&](engine::AsyncOperation& op) {
    ++calls;
    seen = static_cast<WebRequest&>(op).result();
  });
  ASSERT_TRUE(loopback::DrainUntil([&] { return calls > 0; }));
  EXPECT_EQ(seen, WebRequestResult::Success);
  loopback::DrainFor(50ms);
  EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestTest, AbortEndsARunningRequest) {
  service.SetSilent(true);
  auto r = WebRequest::Get(service.HttpUrl("/never"));
  r->SendWebRequest();
  loopback::DrainFor(50ms);
  r->Abort();
  ASSERT_TRUE(loopback::DrainUntil([&] { return r->isDone(); }));
  EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(r->error(), "Request aborted");
}

TEST_F(WebRequestTest, HeadersThatWouldSplitTheRequestAreRefused) {
  service.SetJson("/h", "{}");
  auto r = WebRequest::Get(service.HttpUrl("/h"));
  EXPECT_FALSE(r->SetRequestHeader("X-Token", "abc\r\nX-Injected: 1"));
  EXPECT_FALSE(r->SetRequestHeader("Bad Name", "v"));
  EXPECT_TRUE(r->SetRequestHeader("X-Token", "abc"));
  EXPECT_TRUE(r->SetRequestHeader("x-token", "def"));  // replaces, names ignore letter case
  Run(r);
  auto seen = service.HttpRequests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].Header("X-Injected").has_value());
  EXPECT_EQ(seen[0].Header("X-Token"), "def");
}

// A routine on a component waits for the request through ordinary frames. It starts in the
// component's Start, inside a frame and after that frame took in the other threads' work, as
// a game's own routine would.
class Fetcher : public engine::MonoBehaviour {
 public:
  void Start() override { StartCoroutine(Fetch(url)); }
  engine::Coroutine Fetch(std::string url) {
    auto r = WebRequest::Get(std::move(url));
    r->timeout = 5;
    co_await r->SendWebRequest();
    result = r->result();
    body = r->text();
    done = true;
  }
  std::string url;
  bool done = false;
  WebRequestResult result = WebRequestResult::InProgress;
  std::string body;
};

class WebRequestFrameTest : public testsupport::EngineTest {};

TEST_F(WebRequestFrameTest, ARoutineWaitsForTheRequestAcrossFrames) {
  LoopbackService service;
  service.SetJson("/config", R"({"data":[]})");
  auto* fetcher = engine::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
  fetcher->url = service.HttpUrl("/config");
  int frames = 0;
  auto deadline = std::chrono::steady_clock::now() + loopback::kAnswerCeiling;
  while (!fetcher->done && std::chrono::steady_clock::now() < deadline) {
    Frame();
    ++frames;
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(fetcher->done);
  EXPECT_GT(frames, 1) << "the answer cannot be there within the frame that sent it";
  EXPECT_EQ(fetcher->result, WebRequestResult::Success);
  EXPECT_EQ(fetcher->body, R"({"data":[]})");
}

}  // namespace
