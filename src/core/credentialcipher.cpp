#include "credentialcipher.h"

#include "randomfunctions.h"

namespace {

unsigned char randomByte()
{
    return static_cast<unsigned char>(threadRand() & 0xFF);
}

} // namespace

QByteArray encipherCredential(const QByteArray& plain, const QByteArray& key)
{
    if (key.size() != CredentialKeyLength)
        return QByteArray();

    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* p = reinterpret_cast<const unsigned char*>(plain.constData());
    const qsizetype length = plain.size();
    const qsizetype groups = length / 4 + 1;
    const unsigned char marker = static_cast<unsigned char>(15 - length % 4);

    QByteArray cipher(5 * groups, Qt::Uninitialized);
    for (qsizetype g = 0; g < groups; ++g) {
        // The group's row vector: the marker and the plain bytes in sequence, random filler
        // after the end of the plain bytes, and one random byte at the end.
        unsigned char s[5];
        for (int position = 0; position < 4; ++position) {
            const qsizetype index = 4 * g + position; // index into marker + plain bytes
            if (index == 0)
                s[position] = marker;
            else if (index <= length)
                s[position] = p[index - 1];
            else
                s[position] = randomByte();
        }
        s[4] = randomByte();

        for (int column = 0; column < 5; ++column) {
            unsigned sum = 0;
            for (int row = 0; row < 5; ++row)
                sum += unsigned(s[row]) * k[5 * row + column];
            cipher[5 * g + column] = static_cast<char>(sum & 0xFF);
        }
    }
    return cipher;
}
