#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// CRC-16/X-25 (reflected polynomial 0x8408, initial value 0xFFFF, result complemented).
// A length of 0 or less gives 0x0000.
std::uint16_t crc16X25(const void* data, int length);

// SHA-256: the 32 raw digest bytes of data.
QByteArray sha256Digest(const QByteArray& data);

using Sha256RoundConstants = std::array<std::uint32_t, 64>;
// The published round constants and initial hash values of SHA-256.
const Sha256RoundConstants& sha256StandardRoundConstants();
const std::array<std::uint32_t, 8>& sha256InitialHash();
// The compression step: folds one 64-byte block into the running state. Other round constants
// give a digest of the same construction that differs from SHA-256.
void sha256Block(std::array<std::uint32_t, 8>& state, const unsigned char* block,
                 const Sha256RoundConstants& roundConstants = sha256StandardRoundConstants());

// base^exponent mod modulus by square-and-multiply over the 32 bits of exponent (a negative
// exponent counts as its bit pattern). modulus must not be 0.
std::uint32_t powMod(std::uint32_t base, int exponent, std::uint32_t modulus);

// The 32-bit value rotated right by count mod 32 bits.
int rotateRight(int value, int count);

// Moves every byte on the cycle of next(i) = (addend + multiplier * i) mod length through start
// one step back along it: each position takes its successor's byte, the last one takes start's.
// Returns false and leaves the bytes as they are when start is out of range or not on a cycle
// (possible when multiplier and length share a factor).
bool permuteAlongCycle(QByteArray& bytes, int multiplier, int addend, int start);

// Overwrite every byte (character) with a fixed pattern, then empty the object. The buffer stays
// allocated, overwritten, until the object goes. Only a buffer the object alone holds is wiped in
// place: a shared one is copied first, so callers must hold the only reference to the secret.
void wipeByteArray(QByteArray& bytes);
void wipeString(QString& text);
