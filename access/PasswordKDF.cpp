#include "access/PasswordKDF.h"

#include <openssl/evp.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace PasswordKDF {

namespace {

// The CommonCrypto statuses, so a failure reads the same on every platform.
constexpr qint32 paramError = -4300;
constexpr qint32 unspecifiedError = -4308;

AccessError kdfError(qint32 status)
{
    return AccessError{u"PasswordKDF"_s, status, {}};
}

} // namespace

AccessResult<QByteArray> derive(const QString &password, const QByteArray &salt, quint32 rounds)
{
    // No trimming and no normalisation: the bytes the user typed are the password.
    const QByteArray bytes = password.toUtf8();
    constexpr quint32 maxCount = quint32(std::numeric_limits<int>::max());
    if (rounds == 0 || rounds > maxCount || quint64(bytes.size()) > maxCount || quint64(salt.size()) > maxCount)
        return kdfError(paramError);

    QByteArray digest(digestLength, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(bytes.constData(), int(bytes.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                                     int(rounds), EVP_sha256(), int(digest.size()),
                                     reinterpret_cast<unsigned char *>(digest.data()));
    if (ok != 1)
        return kdfError(unspecifiedError);
    return digest;
}

bool matches(const QByteArray &a, const QByteArray &b)
{
    // The length is no secret: every digest we make is 32 bytes.
    if (a.size() != b.size())
        return false;
    quint8 difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= quint8(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace PasswordKDF
