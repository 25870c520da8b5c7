#include "tests/support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QtGlobal>

namespace {

struct KeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct CertificateFree
{
    void operator()(X509 *certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;

// Without certificates no test of the server client can run at all.
void check(bool ok, const char *what)
{
    // qFatal aborts the process, so no caller ever gets a half-made certificate.
    if (!ok)
        qFatal("Cannot make the test certificates: %s failed", what);
}

void addExtension(X509 *certificate, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The issuer goes into the context so that "keyid" values can read its subject key identifier.
    // For a self-signed certificate, the issuer and the subject are the same object.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, "certificate extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`, valid from an hour ago for a
// day; self-signed when no issuer is given.
Certificate makeCertificate(EVP_PKEY *key, const char *commonName, long serial, X509 *issuer, EVP_PKEY *issuerKey)
{
    Certificate certificate(X509_new());
    X509 *c = certificate.get();
    // The version field counts from zero: 2 means X.509 v3, which the extensions below need.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    // Both times are offsets from now in seconds, so the certificate covers 25 hours: one before
    // now and 24 after.
    X509_gmtime_adj(X509_getm_notAfter(c), 86400);
    X509_set_pubkey(c, key);
    X509_NAME *name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("Quillmere tests"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(commonName), -1, -1,
                               0);
    X509 *signer = issuer ? issuer : c;
    X509_set_issuer_name(c, X509_get_subject_name(signer));
    addExtension(c, signer, NID_subject_key_identifier, "hash");
    if (issuer) {
        addExtension(c, signer, NID_authority_key_identifier, "keyid:always");
        addExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(c, signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(c, signer, NID_ext_key_usage, "serverAuth");
        addExtension(c, signer, NID_subject_alt_name, "IP:127.0.0.1");
    } else {
        // CA:TRUE and keyCertSign let this certificate be the trust anchor that signs the server
        // certificate.
        addExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    check(X509_sign(c, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "certificate signature");
    return certificate;
}

QByteArray pem(X509 *certificate)
{
    BIO *bio = BIO_new(BIO_s_mem());
    // The PEM text stays in the BIO's own memory, and QByteArray copies it before BIO_free
    // releases that memory.
    PEM_write_bio_X509(bio, certificate);
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    QByteArray text(data, size);
    BIO_free(bio);
    return text;
}

} // namespace

struct TestCertificates::Keys
{
    Key authorityKey;
    Certificate authority;
    Key serverKey;
    Certificate server;
};

TestCertificates::TestCertificates() : d(std::make_unique<Keys>())
{
    d->authorityKey.reset(EVP_EC_gen("P-256"));
    d->serverKey.reset(EVP_EC_gen("P-256"));
    check(d->authorityKey && d->serverKey, "key generation");
    d->authority = makeCertificate(d->authorityKey.get(), "Quillmere Test Authority", 1, nullptr, nullptr);
    // Serial 2 keeps it distinct from the authority's serial 1. It is signed with the authority's
    // key, not its own.
    d->server = makeCertificate(d->serverKey.get(), "127.0.0.1", 2, d->authority.get(), d->authorityKey.get());
    m_authority = QSslCertificate(pem(d->authority.get()));
}

TestCertificates::~TestCertificates() = default;

X509 *TestCertificates::serverCertificate() const
{
    return d->server.get();
}

EVP_PKEY *TestCertificates::serverKey() const
{
    return d->serverKey.get();
}
