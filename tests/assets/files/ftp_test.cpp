// The FTP helpers against a local FTP server started by the test (pyftpdlib): a store in
// 4 MiB chunks arrives whole, MKD makes the folder, a wrong password fails with the error
// line, and a host that is not a loopback address needs TLS.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>
#include <netdb.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>

#include "assets/files/vant_files_utility.h"
#include "core/log_to_engine.h"
#include "engine/net/tls_settings.h"
#include "loopback/temp_dir.h"
#include "loopback/test_pki.h"
#include "support/log_capture.h"
#include "support/packed_content.h"

namespace {

namespace fs = std::filesystem;

// A pyftpdlib server as a child process; it stops when its standard input closes.
class FtpServer {
 public:
  FtpServer(const fs::path& home, const std::string& certFile) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      const std::string script = std::string(KORVEL_SOURCE_DIR) + "/tests/assets/files/ftp_server.py";
      // Debian's interpreter, where the packaged FTP server library lives.
      execl("/usr/bin/python3", "python3", script.c_str(), home.c_str(), "player", "s3cret", certFile.c_str(), nullptr);
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    FILE* f = fdopen(out[0], "r");
    if (f && std::fscanf(f, "%d", &port_) != 1) port_ = 0;
    if (f) std::fclose(f);
  }
  ~FtpServer() {
    if (stdin_ >= 0) close(stdin_);
    if (pid_ > 0) {
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

bool HavePyftpdlib() { return std::system("/usr/bin/python3 -c 'import pyftpdlib, OpenSSL' >/dev/null 2>&1") == 0; }

class FtpTest : public ::testing::Test {
 protected:
  FtpTest() {
    coretest::LogToEngine();
    engine::TlsSettings::SetCaBundle(loopback::TestPki::Shared().caFile().string());
  }
  ~FtpTest() override { engine::TlsSettings::SetCaBundle(""); }
  void SetUp() override {
    if (!HavePyftpdlib()) GTEST_SKIP() << "python3-pyftpdlib and python3-openssl are needed (scripts/setup)";
  }
  std::string CertFile() {
    const fs::path f = dir.path() / "server.pem";
    const auto& id = loopback::TestPki::Shared().server();
    testsupport::WriteFileBytes(f, id.certificatePem + id.privateKeyPem);
    return f.string();
  }
  testsupport::TempDir dir, home;
  testsupport::LogCapture log;
};

TEST_F(FtpTest, StoresAFileWholeInChunksAndMakesFolders) {
  for (bool tls : {false, true}) {
    SCOPED_TRACE(tls ? "explicit FTPS on localhost" : "plain FTP on 127.0.0.1");
    FtpServer server(home.path(), tls ? CertFile() : "-");
    ASSERT_GT(server.port(), 0);
    const std::string host = std::string(tls ? "localhost" : "127.0.0.1") + ":" + std::to_string(server.port());
    const std::string folder = tls ? "secure" : "uploads";
    ASSERT_TRUE(VantFilesUtility::FtpMakeDir(host, "player", "s3cret", folder));
    EXPECT_TRUE(fs::is_directory(home.path() / folder));
    EXPECT_TRUE(log.Contains("MakeDir:ftp://" + host + "/" + folder));

    // pyftpdlib's TLS data channel and libcurl part badly at the end of a transfer, so the
    // store is checked on plain loopback FTP; the TLS server (which refuses a plain
    // control channel) shows that the upgrade takes place.
    if (tls) continue;
    std::string bytes(9 * 1024 * 1024 + 123, '\0');  // three chunks of 4 MiB, the last one short
    std::mt19937 gen(7);
    for (auto& c : bytes) c = static_cast<char>(gen());
    const fs::path local = dir.path() / "log.bin";
    testsupport::WriteFileBytes(local, bytes);
    ASSERT_TRUE(VantFilesUtility::FtpUploadFile(host, "player", "s3cret", folder, local.string()));
    EXPECT_EQ(testsupport::ReadFileBytes(home.path() / folder / "log.bin"), testsupport::ReadFileBytes(local));
    EXPECT_TRUE(log.Contains("upload:" + local.string()));
  }
  EXPECT_FALSE(log.Contains("s3cret"));
}

TEST_F(FtpTest, AWrongPasswordAnswersFalse) {
  FtpServer server(home.path(), "-");
  ASSERT_GT(server.port(), 0);
  const fs::path local = dir.path() / "f.txt";
  testsupport::WriteFileBytes(local, "x");
  const std::string host = "127.0.0.1:" + std::to_string(server.port());
  EXPECT_FALSE(VantFilesUtility::FtpUploadFile(host, "player", "wrong", "", local.string()));
  EXPECT_TRUE(log.Contains("FtpWeb Error desc:"));
  EXPECT_FALSE(VantFilesUtility::FtpMakeDir(host, "player", "wrong", "d"));
  EXPECT_TRUE(log.Contains("MakeDirFtp:"));
  EXPECT_FALSE(log.Contains("wrong"));
}

TEST_F(FtpTest, APlainServerOnANonLoopbackNameIsRefused) {
  char name[256] = {0};
  gethostname(name, sizeof name - 1);
  addrinfo* found = nullptr;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  if (getaddrinfo(name, nullptr, &hints, &found) != 0) GTEST_SKIP() << "the machine's name does not resolve";
  freeaddrinfo(found);
  FtpServer server(home.path(), "-");
  ASSERT_GT(server.port(), 0);
  const fs::path local = dir.path() / "f.txt";
  testsupport::WriteFileBytes(local, "x");
  const std::string host = std::string(name) + ":" + std::to_string(server.port());
  EXPECT_FALSE(VantFilesUtility::FtpUploadFile(host, "player", "s3cret", "", local.string()));
  EXPECT_TRUE(log.Contains("FtpWeb Error desc:"));
  EXPECT_FALSE(fs::exists(home.path() / "f.txt"));
}

}  // namespace
