#pragma once

// Short digest codes: "1-XXXX-XXXX-XXXX-XXXX", condensed from a SHA-256-style digest computed with
// a table of round constants of our own and written in an alphabet of 31 symbols. Anyone with a
// copy of the program can compute them, so they catch mistakes in an address, nothing more.

#include "checksums.h"
#include "cstring.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct MDigestCodeTable
{
    Sha256RoundConstants roundConstants{};
    // 31 distinct digits and upper-case letters; position 0 to 30.
    QByteArray alphabet;
};

// Settings that hold the table: 64 hexadecimal 32-bit numbers (blanks or commas between them,
// "0x" allowed) and the 31 symbols in their order.
inline constexpr char digestRoundConstantsKey[] = "Notifications/DigestRoundConstants";
inline constexpr char digestAlphabetKey[] = "Notifications/DigestAlphabet";

// The 64 constants of the text; none when it holds another count or anything but hex numbers.
std::optional<Sha256RoundConstants> parseDigestRoundConstants(const QString& text);
// 31 distinct characters, each a digit or an upper-case letter.
bool isDigestAlphabet(const QByteArray& alphabet);
// The table of the settings; none, with the reason in why, when a value is missing or malformed.
std::optional<MDigestCodeTable> configuredDigestCodeTable(QString* why = nullptr);

// Fills block (64 bytes) with message block blockIndex of the padded input: the input's bytes, one
// 0x80 byte, zeros, and the length in bits big-endian in the last 8 bytes of the final block.
// False, with block untouched, past the final block.
bool prepareDigestBlock(const unsigned char* bytes, int length, qint64 blockIndex, unsigned char* block);
// The 32 digest bytes of the input with these round constants (the standard ones give SHA-256).
QByteArray digestOfBytes(const unsigned char* bytes, int length, const Sha256RoundConstants& roundConstants);

// "XXXX-XXXX-XXXX-XXXX": symbol i is the alphabet's character at (digest[2i] + digest[2i + 1]) mod 31.
CString codeFromDigest(const unsigned char* digest, const QByteArray& alphabet);
// "1-" followed by the grouped symbols of the input's digest.
CString digestCodeOfBytes(const unsigned char* bytes, int length, const MDigestCodeTable& table);
CString digestCode(const CString& text, const MDigestCodeTable& table);
