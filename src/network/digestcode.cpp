/*
 * Turns bytes into a short printable code: SHA-256 padding and block processing with round
 * constants supplied by the caller, then a reduction of the digest to 16 characters of a
 * 31-character alphabet. Constants and alphabet come from the settings through
 * configuredDigestCodeTable, which yields a table only after both have passed their checks.
 * digestCode hands its text to digestCodeOfBytes, which hashes it block by block and puts "1-"
 * before the grouped characters.
 */
#include "digestcode.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include <cstring>

std::optional<Sha256RoundConstants> parseDigestRoundConstants(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    if (parts.size() != 64)
        return std::nullopt;
    Sha256RoundConstants constants{};
    for (int i = 0; i < 64; ++i) {
        QString part = parts.at(i);
        if (part.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            part = part.mid(2);
        // Eight hexadecimal digits fill 32 bits. A bare "0x" has nothing left by now and is
        // refused as well.
        if (part.isEmpty() || part.size() > 8)
            return std::nullopt;
        bool ok = false;
        const uint value = part.toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        constants[std::size_t(i)] = value;
    }
    return constants;
}

bool isDigestAlphabet(const QByteArray& alphabet)
{
    if (alphabet.size() != 31)
        return false;
    for (int i = 0; i < alphabet.size(); ++i) {
        const char c = alphabet.at(i);
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')))
            return false;
        // Looking only behind i is enough, since earlier pairs were compared already. A repeated
        // character would make two remainders print alike.
        if (alphabet.indexOf(c, i + 1) >= 0)
            return false;
    }
    return true;
}

std::optional<MDigestCodeTable> configuredDigestCodeTable(QString* why)
{
    QSettings settings;
    const QVariant constantsValue = settings.value(QLatin1String(digestRoundConstantsKey));
    // A hand-written list with commas reads back as a string list.
    const QString constantsText = constantsValue.typeId() == QMetaType::QStringList
        ? constantsValue.toStringList().join(QLatin1Char(' '))
        : constantsValue.toString();
    const QByteArray alphabet = settings.value(QLatin1String(digestAlphabetKey)).toString().toLatin1();
    auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return std::optional<MDigestCodeTable>();
    };
    if (constantsText.trimmed().isEmpty())
        return fail(QStringLiteral("The setting %1 is missing").arg(QLatin1String(digestRoundConstantsKey)));
    const std::optional<Sha256RoundConstants> constants = parseDigestRoundConstants(constantsText);
    if (!constants)
        return fail(QStringLiteral("The setting %1 does not hold 64 hexadecimal numbers")
                        .arg(QLatin1String(digestRoundConstantsKey)));
    if (alphabet.isEmpty())
        return fail(QStringLiteral("The setting %1 is missing").arg(QLatin1String(digestAlphabetKey)));
    if (!isDigestAlphabet(alphabet))
        return fail(QStringLiteral("The setting %1 does not hold 31 distinct digits and upper-case letters")
                        .arg(QLatin1String(digestAlphabetKey)));
    // Success wipes a reason left by an earlier call.
    if (why)
        why->clear();
    return MDigestCodeTable{*constants, alphabet};
}

// Builds one padded 64-byte block, and returns false past the last one, which ends the caller's
// loop. 55 bytes still fit one block, (55 + 8) / 64 + 1 = 1; 56 bytes need two.
bool prepareDigestBlock(const unsigned char* bytes, int length, qint64 blockIndex, unsigned char* block)
{
    if (length < 0 || blockIndex < 0)
        return false;
    const qint64 total = qint64(length);
    // One 0x80 byte and 8 length bytes follow the input, rounded up to whole blocks.
    const qint64 blockCount = (total + 8) / 64 + 1;
    if (blockIndex >= blockCount)
        return false;
    const qint64 start = blockIndex * 64;
    std::memset(block, 0, 64);
    // Negative when the block starts beyond the input, hence the clamp to 0: such a block holds
    // padding only.
    const qint64 copied = qBound(qint64(0), total - start, qint64(64));
    if (copied > 0)
        std::memcpy(block, bytes + start, std::size_t(copied));
    // The marker goes right behind the input, possibly into a block without input: for 64 bytes it
    // opens block 1.
    if (total >= start && total < start + 64)
        block[total - start] = 0x80;
    if (blockIndex == blockCount - 1) {
        // Widened before multiplying so that the bit count cannot overflow an int. It is stored
        // with the highest byte first: 3 bytes give 24 in block[63].
        const std::uint64_t bitLength = std::uint64_t(total) * 8;
        for (int i = 0; i < 8; ++i)
            block[63 - i] = static_cast<unsigned char>(bitLength >> (8 * i));
    }
    return true;
}

QByteArray digestOfBytes(const unsigned char* bytes, int length, const Sha256RoundConstants& roundConstants)
{
    std::array<std::uint32_t, 8> state = sha256InitialHash();
    unsigned char block[64];
    // Blocks must run in order because state carries over. Empty input still gets one block.
    for (qint64 index = 0; prepareDigestBlock(bytes, length, index, block); ++index)
        sha256Block(state, block, roundConstants);
    QByteArray digest(32, Qt::Uninitialized);
    for (int i = 0; i < 8; ++i) {
        digest[4 * i] = char(state[std::size_t(i)] >> 24);
        digest[4 * i + 1] = char(state[std::size_t(i)] >> 16);
        digest[4 * i + 2] = char(state[std::size_t(i)] >> 8);
        digest[4 * i + 3] = char(state[std::size_t(i)]);
    }
    return digest;
}

CString codeFromDigest(const unsigned char* digest, const QByteArray& alphabet)
{
    // Keeps the remainder below, 0 to 30, a valid index.
    if (alphabet.size() != 31)
        return CString();
    QByteArray code;
    code.reserve(19);
    for (int i = 0; i < 16; ++i) {
        if (i > 0 && i % 4 == 0)
            code.append('-');
        // Two digest bytes make one character, so all 32 are used: 200 and 100 give 300 % 31 = 21.
        const int value = (int(digest[2 * i]) + int(digest[2 * i + 1])) % 31;
        code.append(alphabet.at(value));
    }
    return CString(code.constData(), int(code.size()));
}

CString digestCodeOfBytes(const unsigned char* bytes, int length, const MDigestCodeTable& table)
{
    const QByteArray digest = digestOfBytes(bytes, length, table.roundConstants);
    // With an alphabet of the wrong size, this prefix is the whole result.
    CString code("1-");
    code += codeFromDigest(reinterpret_cast<const unsigned char*>(digest.constData()), table.alphabet);
    return code;
}

CString digestCode(const CString& text, const MDigestCodeTable& table)
{
    return digestCodeOfBytes(reinterpret_cast<const unsigned char*>(text.data()), text.length(), table);
}
