/*
 * Reads three service keys from the application's settings, checks them, and uses them to digest
 * data and encipher credentials. The keys are read on first use and then kept behind a mutex; each
 * user works on a copy taken under the lock, so the computation itself runs unlocked.
 * reloadServiceKeys replaces the kept set. serviceDigest does not check its keys, so callers learn
 * of a bad one through unusableServiceKey.
 */
#include "servicehelpers.h"

#include "checksums.h"
#include "credentialcipher.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

#include <utility>

namespace {

constexpr int serviceDigestKeyLength = 37;
constexpr int serviceDigestTrailerLength = 44;

const QString digestKeySetting = QStringLiteral("OnlineService/DigestKey");
const QString digestTrailerSetting = QStringLiteral("OnlineService/DigestTrailer");
const QString credentialKeySetting = QStringLiteral("OnlineService/CredentialKey");

struct ServiceKeys
{
    QByteArray digestKey;
    QByteArray digestTrailer;
    QByteArray credentialKey; // empty unless usable
    QString unusable;         // setting name of the first unusable key
};

// Base64 text of exactly length bytes.
bool isBase64Of(const QByteArray& text, int length)
{
    if (text.isEmpty())
        return false;
    // Decoding is strict here because the plain fromBase64 in readServiceKeys skips characters
    // that are not Base64, so its result says nothing about whether the text was well formed.
    QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    // The size is taken before the decoded bytes are wiped in the next step.
    const bool usable = decoded && decoded.decoded.size() == length;
    wipeByteArray(decoded.decoded);
    return usable;
}

// The 5 x 5 matrix has an odd determinant: it is invertible over the integers modulo 2, found by
// elimination on the rows' low bits.
bool hasOddDeterminant(const QByteArray& matrix)
{
    // A matrix can be inverted modulo 256 exactly when its determinant is odd, because 256 is a
    // power of two. The parity of each entry is therefore enough.
    unsigned rows[5];
    for (int r = 0; r < 5; ++r) {
        // Each row is packed into five bits, with bit c for column c. The bytes 3, 2, 5, 0, 1 have
        // the parities 1, 0, 1, 0, 1 and give 1 + 4 + 16 = 21.
        rows[r] = 0;
        for (int c = 0; c < 5; ++c)
            rows[r] |= unsigned(quint8(matrix[5 * r + c]) & 1) << c;
    }
    for (int c = 0; c < 5; ++c) {
        int pivot = c;
        while (pivot < 5 && !(rows[pivot] >> c & 1))
            ++pivot;
        // No remaining row has a bit in this column, so the rows are dependent modulo 2 and the
        // determinant is even.
        if (pivot == 5)
            return false;
        std::swap(rows[c], rows[pivot]);
        for (int r = 0; r < 5; ++r) {
            // XOR is addition modulo 2, so this clears the column's bit without changing the
            // parity of the determinant.
            if (r != c && (rows[r] >> c & 1))
                rows[r] ^= rows[c];
        }
    }
    return true;
}

// The credential key from its hex text; empty when the text is not 50 hex digits or the matrix
// cannot be inverted modulo 256.
QByteArray credentialKeyFromHex(const QString& text)
{
    if (text.size() != 2 * CredentialKeyLength)
        return QByteArray();
    // fromHex skips invalid characters, and the size check below would not catch a single one: 49
    // remaining digits still decode to 25 bytes.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!(u >= u'0' && u <= u'9') && !(u >= u'a' && u <= u'f') && !(u >= u'A' && u <= u'F'))
            return QByteArray();
    }
    QByteArray hex = text.toLatin1();
    QByteArray key = QByteArray::fromHex(hex);
    wipeByteArray(hex);
    if (key.size() != CredentialKeyLength || !hasOddDeterminant(key)) {
        wipeByteArray(key);
        return QByteArray();
    }
    return key;
}

ServiceKeys readServiceKeys()
{
    QSettings settings;
    QByteArray keyText = settings.value(digestKeySetting).toByteArray();
    QByteArray trailerText = settings.value(digestTrailerSetting).toByteArray();
    QString credentialText = settings.value(credentialKeySetting).toString();

    ServiceKeys keys;
    keys.digestKey = QByteArray::fromBase64(keyText);
    keys.digestTrailer = QByteArray::fromBase64(trailerText);
    keys.credentialKey = credentialKeyFromHex(credentialText);
    // Only the first failure is named, so a second unusable key comes to light once the first has
    // been put right.
    if (!isBase64Of(keyText, serviceDigestKeyLength))
        keys.unusable = digestKeySetting;
    else if (!isBase64Of(trailerText, serviceDigestTrailerLength))
        keys.unusable = digestTrailerSetting;
    else if (keys.credentialKey.isEmpty())
        keys.unusable = credentialKeySetting;
    wipeByteArray(keyText);
    wipeByteArray(trailerText);
    wipeString(credentialText);
    return keys;
}

// Guards the set returned by serviceKeys(); hold it for as long as that reference is used.
QMutex serviceKeysMutex;

ServiceKeys& serviceKeys()
{
    // Read once, on the first call, so the application's settings identity must be in place by
    // then. Later changes to the settings take effect only through reloadServiceKeys.
    static ServiceKeys keys = readServiceKeys();
    return keys;
}

// A copy (sharing the buffers) taken under the lock, so that a reload cannot pull them away.
ServiceKeys currentServiceKeys()
{
    QMutexLocker lock(&serviceKeysMutex);
    return serviceKeys();
}

} // namespace

QString toBase64Url(const QByteArray& data)
{
    return QString::fromLatin1(data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The key is taken by value because it is reshaped to the 64-byte block: a longer key is first
// reduced to its 32-byte digest, then zeros fill the rest. A 37-byte key gets 27 zeros.
QByteArray hmacSha256(QByteArray key, const QByteArray& message)
{
    constexpr int blockSize = 64;
    if (key.size() > blockSize)
        key = sha256Digest(key);
    key.append(QByteArray(blockSize - key.size(), '\0'));
    QByteArray inner(blockSize, '\0'), outer(blockSize, '\0');
    for (int i = 0; i < blockSize; ++i) {
        inner[i] = char(key[i] ^ 0x36);
        outer[i] = char(key[i] ^ 0x5c);
    }
    return sha256Digest(outer + sha256Digest(inner + message));
}

QByteArray serviceDigest(const QByteArray& data)
{
    const ServiceKeys keys = currentServiceKeys();
    return hmacSha256(keys.digestKey, data + keys.digestTrailer);
}

// An empty result means that all three keys passed their checks.
QString unusableServiceKey()
{
    return currentServiceKeys().unusable;
}

QString encipherCredential(const QString& text)
{
    const ServiceKeys keys = currentServiceKeys();
    // The key is empty unless it passed its checks, so without a usable one the result is an empty
    // string and nothing is enciphered.
    if (keys.credentialKey.size() != CredentialKeyLength)
        return QString();
    QByteArray plain = text.toUtf8();
    QByteArray cipher = encipherCredential(plain, keys.credentialKey);
    wipeByteArray(plain);
    QByteArray hex = cipher.toHex();
    const QString result = QString::fromLatin1(hex);
    wipeByteArray(cipher);
    wipeByteArray(hex);
    return result;
}

void reloadServiceKeys()
{
    // The settings are read before the lock is taken, so threads that need the present keys do not
    // wait for that read.
    ServiceKeys fresh = readServiceKeys();
    QMutexLocker lock(&serviceKeysMutex);
    ServiceKeys& keys = serviceKeys();
    // Wipe in place only the buffers nobody else still shares; a shared one goes with its last user.
    if (keys.digestKey.isDetached())
        wipeByteArray(keys.digestKey);
    if (keys.digestTrailer.isDetached())
        wipeByteArray(keys.digestTrailer);
    if (keys.credentialKey.isDetached())
        wipeByteArray(keys.credentialKey);
    keys = std::move(fresh);
}
