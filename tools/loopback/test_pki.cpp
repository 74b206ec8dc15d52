/*
 * Builds two self-signed authorities and three server certificates with OpenSSL, all while the
 * first call to Shared() constructs its static object. Each leaf gets a fresh P-256 key, is signed
 * with the key of the authority passed in, and is kept as PEM text. Only the first authority is
 * written to disk; the second one's certificate lives on just inside its leaf's chain, and its key
 * is dropped.
 */
#include "loopback/test_pki.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace loopback {

namespace {

struct Freer {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
  void operator()(X509* x) const { X509_free(x); }
  void operator()(BIO* b) const { BIO_free(b); }
  void operator()(X509_EXTENSION* e) const { X509_EXTENSION_free(e); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer>;
using Cert = std::unique_ptr<X509, Freer>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

Key NewKey() {
  Key k(EVP_EC_gen("P-256"));
  Check(k != nullptr, "key generation");
  return k;
}

// Parses value as OpenSSL's extension text. The context names issuer and subject because "hash"
// and "keyid" are worked out from those certificates, so the public key must already be set.
// X509_add_ext stores a copy, which is why ext is still freed here.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  std::unique_ptr<X509_EXTENSION, Freer> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
  Check(ext != nullptr, "extension");
  Check(X509_add_ext(cert, ext.get(), -1) == 1, "adding extension");
}

// issuer == nullptr makes a self-signed authority.
Cert MakeCert(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey,
              const char* altNames) {
  Cert c(X509_new());
  // Versions count from zero: 2 means X.509 v3, which extensions require.
  X509_set_version(c.get(), 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  // With the top bit clear the serial fits in 16 DER bytes: a first byte of 0xff becomes 0x7f and
  // needs no zero byte before it.
  serial[0] &= 0x7f;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(c.get()));
  BN_free(bn);
  // Valid from an hour ago, so a peer whose clock lags a little still accepts it.
  X509_gmtime_adj(X509_getm_notBefore(c.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(c.get()), 7L * 24 * 3600);
  X509_set_pubkey(c.get(), key);
  X509_NAME* name = X509_get_subject_name(c.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Korvel tests"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                             -1, 0);
  // A self-signed certificate is its own issuer, so its subject name must be complete before it is
  // copied here.
  X509* signer = issuer ? issuer : c.get();
  X509_set_issuer_name(c.get(), X509_get_subject_name(signer));
  if (!issuer) {
    AddExtension(c.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(c.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(c.get(), signer, NID_subject_key_identifier, "hash");
  } else {
    AddExtension(c.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(c.get(), signer, NID_key_usage, "critical,digitalSignature");
    AddExtension(c.get(), signer, NID_ext_key_usage, "serverAuth");
    AddExtension(c.get(), signer, NID_subject_key_identifier, "hash");
    // Copies the issuer's subject key identifier and fails if there is none, so an authority must
    // carry its own.
    AddExtension(c.get(), signer, NID_authority_key_identifier, "keyid:always");
    AddExtension(c.get(), signer, NID_subject_alt_name, altNames);
  }
  // Signing comes last because the signature covers the fields and extensions set above. X509_sign
  // returns the signature's length, hence the test for more than zero.
  Check(X509_sign(c.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
  return c;
}

std::string ToPem(X509* cert) {
  std::unique_ptr<BIO, Freer> bio(BIO_new(BIO_s_mem()));
  PEM_write_bio_X509(bio.get(), cert);
  char* data = nullptr;
  // The bytes belong to the BIO, so they are copied into the string before it is freed.
  long n = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<size_t>(n));
}

std::string ToPem(EVP_PKEY* key) {
  std::unique_ptr<BIO, Freer> bio(BIO_new(BIO_s_mem()));
  PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
  char* data = nullptr;
  long n = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<size_t>(n));
}

PemIdentity Leaf(X509* ca, EVP_PKEY* caKey, const char* cn, const char* altNames) {
  Key key = NewKey();
  Cert cert = MakeCert(key.get(), cn, ca, caKey, altNames);
  return {ToPem(cert.get()) + ToPem(ca), ToPem(key.get())};
}

}  // namespace

const TestPki& TestPki::Shared() {
  static TestPki pki;
  return pki;
}

TestPki::TestPki() {
  Key caKey = NewKey();
  Cert ca = MakeCert(caKey.get(), "Korvel Test CA", nullptr, nullptr, nullptr);
  caPem_ = ToPem(ca.get());
  server_ = Leaf(ca.get(), caKey.get(), "localhost", "DNS:localhost,IP:127.0.0.1");
  wrongHost_ = Leaf(ca.get(), caKey.get(), "wrong-host.invalid", "DNS:wrong-host.invalid");

  Key otherKey = NewKey();
  Cert other = MakeCert(otherKey.get(), "Untrusted Test CA", nullptr, nullptr, nullptr);
  // Same names as server_, so a client that checks both can object only to the issuer.
  untrusted_ = Leaf(other.get(), otherKey.get(), "localhost", "DNS:localhost,IP:127.0.0.1");

  caFile_ = dir_.path() / "test-ca.pem";
  std::ofstream(caFile_) << caPem_;
}

}  // namespace loopback
