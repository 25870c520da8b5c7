#pragma once

#include <QSslCertificate>

#include <memory>

using X509 = struct x509_st;
using EVP_PKEY = struct evp_pkey_st;

// A certificate authority made for one test run, and a server certificate it
// issued for 127.0.0.1. Clients trust the authority explicitly; nothing ever
// switches certificate checks off.
class TestCertificates
{
public:
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates &) = delete;
    TestCertificates &operator=(const TestCertificates &) = delete;

    const QSslCertificate &authority() const { return m_authority; }
    // Owned here; the server takes its own references.
    X509 *serverCertificate() const;
    EVP_PKEY *serverKey() const;

private:
    struct Keys;
    std::unique_ptr<Keys> d;
    QSslCertificate m_authority;
};
