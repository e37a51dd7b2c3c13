// Short digest codes: the digest step against SHA-256 across the padding boundaries, the code's
// shape and reduction, and the code table read from the settings.

#include "notificationtesthelpers.h"
#include "testregistry.h"

#include <QCryptographicHash>

namespace {

// The bytes follow a fixed pattern, so a failing row can be repeated exactly. They start 11, 48,
// 85, and because 37 is odd no value comes twice within 256 bytes. A zero byte first appears at
// index 145, so the 200-byte row holds one while the 64-byte input does not.
QByteArray digestTestInput(int length)
{
    QByteArray bytes;
    for (int i = 0; i < length; ++i)
        bytes.append(char((i * 37 + 11) & 0xff));
    return bytes;
}

// The result points into the array's own storage, so it is valid as long as the array lives and is
// not changed. Pass a named array, not a temporary whose pointer is kept.
const unsigned char* digestTestBytes(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name with
// _data added, so the two must be renamed together. The class is declared in a .cpp file, which is
// why the .moc file is included at the end.
class TstDigestCode : public QObject
{
    Q_OBJECT

private slots:
    void digestStep_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("blocks");
        // SHA-256 padding adds one marker byte and eight length bytes, so the block count is
        // length + 9 rounded up to a multiple of 64. 55 + 9 = 64 fills one block exactly, 56 + 9 =
        // 65 needs two, and 200 + 9 = 209 needs four.
        QTest::newRow("empty") << 0 << 1;
        QTest::newRow("55 bytes, length fits") << 55 << 1;
        QTest::newRow("56 bytes, length in a second block") << 56 << 2;
        QTest::newRow("63 bytes") << 63 << 2;
        QTest::newRow("64 bytes, full block then padding") << 64 << 2;
        QTest::newRow("65 bytes") << 65 << 2;
        QTest::newRow("200 bytes") << 200 << 4;
    }

    // With the published constants the step is SHA-256; with others it is a different digest.
    void digestStep()
    {
        QFETCH(int, length);
        QFETCH(int, blocks);
        const QByteArray input = digestTestInput(length);
        QCOMPARE(digestOfBytes(digestTestBytes(input), length, sha256StandardRoundConstants()).toHex(),
                 QCryptographicHash::hash(input, QCryptographicHash::Sha256).toHex());
        // Guards against a step that ignores the constants it is given and falls back on the
        // standard ones.
        QVERIFY(digestOfBytes(digestTestBytes(input), length, notificationTestConstants())
                != QCryptographicHash::hash(input, QCryptographicHash::Sha256));

        unsigned char block[64];
        int count = 0;
        // Asks for blocks by rising index until the call returns false, so count ends as the
        // number of blocks the padded input fills.
        while (prepareDigestBlock(digestTestBytes(input), length, count, block))
            ++count;
        QCOMPARE(count, blocks);
        // The final block ends with the length in bits.
        QVERIFY(prepareDigestBlock(digestTestBytes(input), length, blocks - 1, block));
        // The last two bytes are the low 16 bits of the big-endian bit length. For 200 bytes that
        // is 1600, stored as 6 and 64, since 6 * 256 + 64 = 1600.
        QCOMPARE(int(block[62]) * 256 + int(block[63]), (length * 8) & 0xffff);
    }

    void codeShape_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("address") << QByteArray("https://www.velto.invalid/notifications/n12.png");
        QTest::newRow("64 bytes") << digestTestInput(64);
        QTest::newRow("non-ASCII") << QStringLiteral("Übung ½ → π").toUtf8();
    }

    void codeShape()
    {
        QFETCH(QByteArray, text);
        const MDigestCodeTable table = notificationTestTable();
        const QString code = digestCode(CString(text.constData(), int(text.size())), table).toQString();
        // 2 characters for the leading "1-", 16 symbols in four groups of four, and 3 dashes
        // between the groups make 21.
        QCOMPARE(code.size(), 21);
        QVERIFY(code.startsWith(QLatin1String("1-")));
        for (int i = 2; i < code.size(); ++i) {
            // The groups start at 2, 7, 12 and 17, which leaves 6, 11 and 16 for the dashes.
            if (i == 6 || i == 11 || i == 16)
                QCOMPARE(code.at(i), QLatin1Char('-'));
            else
                QVERIFY2(notificationTestAlphabet.contains(code.at(i).toLatin1()), qPrintable(code));
        }
        // The entry point for raw bytes and the one for text must agree, whatever the text holds,
        // including no bytes at all.
        QCOMPARE(digestCodeOfBytes(digestTestBytes(text), int(text.size()), table).toQString(), code);
        // One changed byte changes the digest.
        QByteArray changed = text + 'x';
        // The appended x gives the empty row a byte to flip, 0x78 to 0x79. In the other rows both
        // the first byte and the length differ from the original.
        changed[0] = char(changed[0] ^ 1);
        QVERIFY(digestOfBytes(digestTestBytes(changed), int(changed.size()), table.roundConstants)
                != digestOfBytes(digestTestBytes(text), int(text.size()), table.roundConstants));
    }

    // Each symbol is the alphabet's character at the byte pair's sum mod 31.
    void reduction()
    {
        // Two digest bytes make one symbol, so 32 bytes give the 16 symbols of a code. Every pair
        // is given a sum that is a multiple of 31, which must reduce to position 0.
        unsigned char digest[32];
        for (int i = 0; i < 16; ++i) {
            const int sum = 31 * (i + 1); // 31 ... 496
            // A sum above 255 does not fit one byte, so the rest goes into the second: 279 becomes
            // 255 and 24, and 496 becomes 255 and 241.
            digest[2 * i] = static_cast<unsigned char>(qMin(sum, 255));
            digest[2 * i + 1] = static_cast<unsigned char>(sum - qMin(sum, 255));
        }
        const char first = notificationTestAlphabet.at(0);
        const QString firsts = QString(4, QLatin1Char(first));
        // codeFromDigest is expected to return the four groups without the leading "1-", unlike
        // digestCode.
        const QString allFirst = QStringList{firsts, firsts, firsts, firsts}.join(QLatin1Char('-'));
        QCOMPARE(codeFromDigest(digest, notificationTestAlphabet).toQString(), allFirst);
        digest[0] = digest[1] = 0;      // 0 -> position 0
        digest[2] = 30, digest[3] = 0;  // 30 -> position 30
        digest[4] = 255, digest[5] = 255; // 510 = 16 * 31 + 14 -> position 14
        const QString code = codeFromDigest(digest, notificationTestAlphabet).toQString();
        // Indexes 0 to 2 lie inside the first group, so symbol number and string index are still
        // the same here.
        QCOMPARE(code.at(0), QLatin1Char(first));
        QCOMPARE(code.at(1), QLatin1Char(notificationTestAlphabet.at(30)));
        QCOMPARE(code.at(2), QLatin1Char(notificationTestAlphabet.at(14)));
    }

    void configuredTable_data()
    {
        QTest::addColumn<QVariant>("constants");
        QTest::addColumn<QString>("alphabet");
        QTest::addColumn<bool>("usable");
        const QString constants = notificationTestConstantsText();
        const QString alphabet = QString::fromLatin1(notificationTestAlphabet);
        QTest::newRow("blank-separated") << QVariant(constants) << alphabet << true;
        // QSettings reads an unquoted comma-separated value from an INI file as a string list, so
        // the constants must be accepted in that form as well as in one string.
        QTest::newRow("comma list as read from a file")
            << QVariant(notificationTestConstantsText(QLatin1Char(',')).split(QLatin1Char(','))) << alphabet << true;
        QTest::newRow("constants missing") << QVariant() << alphabet << false;
        QTest::newRow("alphabet missing") << QVariant(constants) << QString() << false;
        // section from field 1 on drops the first constant, leaving 63 well-formed ones, so the
        // count alone must cause the refusal.
        QTest::newRow("63 constants") << QVariant(constants.section(QLatin1Char(' '), 1)) << alphabet << false;
        QTest::newRow("not hex") << QVariant(constants + QStringLiteral(" 0xzz")) << alphabet << false;
        // 0x123456789 needs 33 bits. It replaces the first constant, so the count stays at 64 and
        // the size of the value is what gets refused.
        QTest::newRow("constant over 32 bits")
            << QVariant(QStringLiteral("123456789 ") + constants.section(QLatin1Char(' '), 1)) << alphabet << false;
        QTest::newRow("30 symbols") << QVariant(constants) << alphabet.left(30) << false;
        // The length is the right 31, but the first symbol comes again at the end, so two
        // positions would give the same character.
        QTest::newRow("repeated symbol") << QVariant(constants) << alphabet.left(30) + alphabet.at(0) << false;
        QTest::newRow("lower-case symbol") << QVariant(constants) << alphabet.left(30) + QLatin1Char('c') << false;
    }

    void configuredTable()
    {
        QFETCH(QVariant, constants);
        QFETCH(QString, alphabet);
        QFETCH(bool, usable);
        QSettings settings;
        settings.remove(QLatin1String(digestRoundConstantsKey));
        settings.remove(QLatin1String(digestAlphabetKey));
        // An invalid variant or an empty alphabet stands for a missing key, so nothing is written
        // for it and the key stays removed.
        if (constants.isValid())
            settings.setValue(QLatin1String(digestRoundConstantsKey), constants);
        if (!alphabet.isEmpty())
            settings.setValue(QLatin1String(digestAlphabetKey), alphabet);
        QString why;
        const std::optional<MDigestCodeTable> table = configuredDigestCodeTable(&why);
        // The keys go before the first comparison, because a failing QCOMPARE returns from the
        // slot at once and would leave them for later tests.
        settings.remove(QLatin1String(digestRoundConstantsKey));
        settings.remove(QLatin1String(digestAlphabetKey));
        QCOMPARE(table.has_value(), usable);
        // The reason must be filled in exactly when the table is refused, and stay empty for a
        // usable one.
        QCOMPARE(why.isEmpty(), usable);
        if (usable) {
            QVERIFY(table->roundConstants == notificationTestConstants());
            QCOMPARE(table->alphabet, notificationTestAlphabet);
        }
    }
};

VELTO_TEST_CLASS(TstDigestCode)
#include "tst_digestcode.moc"
