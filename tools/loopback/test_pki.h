#pragma once
// Certificates made at run time for loopback TLS: one test authority and three server
// identities signed by it or not. Made once per process (key generation is the slow part)
// and kept in a temporary folder that is removed at exit.
#include <filesystem>
#include <string>

#include "loopback/temp_dir.h"

namespace loopback {

struct PemIdentity {
  std::string certificatePem;  // leaf first, then the issuer
  std::string privateKeyPem;
};

class TestPki {
 public:
  static const TestPki& Shared();

  // The authority's certificate as a file, for TlsSettings::SetCaBundle. Removed at exit.
  const std::filesystem::path& caFile() const { return caFile_; }
  const std::string& caPem() const { return caPem_; }
  // For "localhost" and 127.0.0.1, signed by the test authority.
  const PemIdentity& server() const { return server_; }
  // Signed by the test authority, for another host name only.
  const PemIdentity& wrongHost() const { return wrongHost_; }
  // For "localhost" and 127.0.0.1, signed by an authority nobody trusts.
  const PemIdentity& untrusted() const { return untrusted_; }


 private:
  TestPki();
  testsupport::TempDir dir_;
  std::filesystem::path caFile_;
  std::string caPem_;
  PemIdentity server_, wrongHost_, untrusted_;
};

}  // namespace loopback
