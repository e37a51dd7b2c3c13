/*
 * Computes a 16-bit CRC, SHA-256 digests, modular powers, bit rotations, a byte permutation and a
 * small string hash, and overwrites buffers before emptying them. The functions share no mutable
 * state, only the constant SHA-256 tables. For a digest, sha256Digest copies the initial hash,
 * runs sha256Block over each whole block in order, then over the padded tail, and writes the state
 * out big-endian. The permutation and the two wipes change the caller's buffer in place.
 */
#include "checksums.h"

#include "cstring.h"

#include <bit>
#include <cstring>

std::uint16_t crc16X25(const void* data, int length)
{
    // The formula below gives the same for no bytes: 0xFFFF complemented is 0x0000.
    if (length <= 0)
        return 0x0000;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint16_t crc = 0xFFFF;
    for (int i = 0; i < length; ++i) {
        crc ^= bytes[i];
        // The CRC is bit-reflected, so the low bit leaves first and the register shifts right. The
        // nine ASCII digits "123456789" give 0x906E.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? std::uint16_t((crc >> 1) ^ 0x8408) : std::uint16_t(crc >> 1);
    }
    return std::uint16_t(crc ^ 0xFFFF);
}

namespace {

constexpr Sha256RoundConstants standardRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::array<std::uint32_t, 8> initialHash = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

} // namespace

const Sha256RoundConstants& sha256StandardRoundConstants()
{
    return standardRoundConstants;
}

const std::array<std::uint32_t, 8>& sha256InitialHash()
{
    return initialHash;
}

// Reads exactly 64 bytes from block and updates state in place, so the blocks of a message must be
// passed in order, each call continuing from the last.
void sha256Block(std::array<std::uint32_t, 8>& state, const unsigned char* block,
                 const Sha256RoundConstants& roundConstants)
{
    std::uint32_t w[64];
    for (int t = 0; t < 16; ++t) {
        // Message words are big-endian whatever the host's byte order; the casts come before the
        // shifts so that a high byte never lands in the sign bit of an int.
        w[t] = (std::uint32_t(block[4 * t]) << 24) | (std::uint32_t(block[4 * t + 1]) << 16)
            | (std::uint32_t(block[4 * t + 2]) << 8) | std::uint32_t(block[4 * t + 3]);
    }
    for (int t = 16; t < 64; ++t) {
        const std::uint32_t s0 = std::rotr(w[t - 15], 7) ^ std::rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const std::uint32_t s1 = std::rotr(w[t - 2], 17) ^ std::rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }

    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int t = 0; t < 64; ++t) {
        const std::uint32_t sum1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        const std::uint32_t choice = (e & f) ^ (~e & g);
        // These sums are meant to wrap modulo 2^32, which unsigned arithmetic guarantees.
        const std::uint32_t t1 = h + sum1 + choice + roundConstants[t] + w[t];
        const std::uint32_t sum0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = sum0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Adding the old state to the rounds' result keeps the step from being simply run backwards.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

QByteArray sha256Digest(const QByteArray& data)
{
    std::array<std::uint32_t, 8> state = initialHash;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const std::uint64_t length = std::uint64_t(data.size());

    std::uint64_t done = 0;
    for (; done + 64 <= length; done += 64)
        sha256Block(state, bytes + done);

    // Padding: 0x80, zeros, and the bit length big-endian in the last 8 bytes; one or two blocks.
    unsigned char tail[128] = {};
    // rest is 0 to 63, as the loop has taken every whole block; a message of exact block length
    // still gets a tail block of padding alone.
    const std::size_t rest = std::size_t(length - done);
    if (rest > 0)
        std::memcpy(tail, bytes + done, rest);
    tail[rest] = 0x80;
    // The 0x80 byte and the length need 9 bytes: with rest 55 they just fill 64, with rest 56 a
    // second block is needed.
    const std::size_t tailLength = rest < 56 ? 64 : 128;
    const std::uint64_t bitLength = length * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailLength - 1 - i] = static_cast<unsigned char>(bitLength >> (8 * i));
    for (std::size_t offset = 0; offset < tailLength; offset += 64)
        sha256Block(state, tail + offset);

    QByteArray digest(32, Qt::Uninitialized);
    for (int i = 0; i < 8; ++i) {
        digest[4 * i] = char(state[i] >> 24);
        digest[4 * i + 1] = char(state[i] >> 16);
        digest[4 * i + 2] = char(state[i] >> 8);
        digest[4 * i + 3] = char(state[i]);
    }
    return digest;
}

std::uint32_t powMod(std::uint32_t base, int exponent, std::uint32_t modulus)
{
    Q_ASSERT(modulus != 0);
    const std::uint64_t reduced = base % modulus;
    if (reduced <= 1)
        return std::uint32_t(reduced);

    // Both factors stay below modulus, thus below 2^32, so no product overflows 64 bits. For
    // powMod(3, 5, 7) the exponent bits are 101: result becomes 3, square goes 2 then 4, and 3 * 4
    // % 7 gives 5.
    std::uint64_t result = 1 % modulus;
    std::uint64_t square = reduced;
    for (std::uint32_t bits = std::uint32_t(exponent); bits != 0; bits >>= 1) {
        if (bits & 1)
            result = result * square % modulus;
        square = square * square % modulus;
    }
    return std::uint32_t(result);
}

int rotateRight(int value, int count)
{
    // The mask also maps negative counts into 0 to 31: -1 becomes 31, which is a rotation left by
    // one.
    return int(std::rotr(std::uint32_t(value), count & 31));
}

bool permuteAlongCycle(QByteArray& bytes, int multiplier, int addend, int start)
{
    const qsizetype n = bytes.size();
    if (start < 0 || start >= n)
        return false;
    const auto next = [&](qsizetype i) {
        // The remainder takes the sign of the dividend, so a negative multiplier or addend can
        // give a negative r, which is lifted back into 0 to n - 1.
        const qsizetype r = (qsizetype(addend) + qsizetype(multiplier) * i) % n;
        return r < 0 ? r + n : r;
    };

    // A start that is not on a cycle would never be reached again.
    qsizetype i = next(start);
    // With only n positions, a start not met again within n steps never will be. For length 4,
    // multiplier 2, addend 0 and start 1 the walk goes 2, 0, 0 and fails before any byte has
    // changed.
    for (qsizetype steps = 1; i != start; ++steps) {
        if (steps >= n)
            return false;
        i = next(i);
    }

    char* data = bytes.data();
    const char saved = data[start];
    // For "abcde", multiplier 2, addend 1 and start 0 the cycle is 0, 1, 3, 2, and the result is
    // "bdace"; position 4 maps to itself and is not touched.
    for (i = start;;) {
        const qsizetype successor = next(i);
        if (successor == start)
            break;
        data[i] = data[successor];
        i = successor;
    }
    // The byte at start was overwritten first, so the last position takes the saved copy. On a
    // cycle of length one this writes the same byte back.
    data[i] = saved;
    return true;
}

void wipeByteArray(QByteArray& bytes)
{
    static constexpr unsigned char pattern[3] = {0x5A, 0xA5, 0xC3};
    if (bytes.isEmpty()) {
        bytes.clear();
        return;
    }
    // data() detaches a shared buffer, so the writes land in memory this object alone holds.
    // The volatile stores cannot be dropped as dead writes.
    volatile unsigned char* p = reinterpret_cast<unsigned char*>(bytes.data());
    for (qsizetype k = 0, n = bytes.size(); k < n; ++k)
        p[k] = pattern[k % 3];
    bytes.resize(0);
}

void wipeString(QString& text)
{
    static constexpr char16_t pattern[3] = {u'#', u'*', u'~'};
    if (text.isEmpty()) {
        text.clear();
        return;
    }
    // As in wipeByteArray, the non-const data() detaches first and the volatile stores must stay;
    // here the unit is a UTF-16 code unit.
    volatile char16_t* p = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype k = 0, n = text.size(); k < n; ++k)
        p[k] = pattern[k % 3];
    text.resize(0);
}

std::uint32_t CString::simpleHash() const
{
    std::uint32_t h = 0;
    for (int i = 0; i < length(); ++i) {
        // Characters are sign-extended on every platform, so byte 0xFF counts as -1 even where
        // plain char is unsigned.
        const auto c = std::uint32_t(std::int32_t(static_cast<signed char>(data()[i])));
        // Only even positions multiply by 3. "abc" gives 97, then 97 + 98 = 195, then 3 * 195 + 99
        // = 684.
        h = (i % 2 == 0) ? 3u * h + c : h + c;
    }
    return h;
}
