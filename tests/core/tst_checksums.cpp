/*
 * Pins checksum, digest, modular power, rotation, permutation and wiping functions to fixed
 * results. The table tests come in pairs: a slot ending in _data fills rows, and QTest runs the
 * slot of the same name without that ending once per row. Columns are fetched by name, so names
 * and types must agree between the two. The wiping tests look at the memory behind a Qt container
 * instead, and depend on which copies share a buffer at each step.
 */
#include "checksums.h"
#include "cstring.h"
#include "testregistry.h"

#include <QTest>

class TstChecksums : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crc16X25()
    {
        // The length argument decides how much is read: zero and negative lengths both give
        // 0x0000, although the pointer leads to nine characters.
        QCOMPARE(::crc16X25("123456789", 9), std::uint16_t(0x906E));
        QCOMPARE(::crc16X25("123456789", 0), std::uint16_t(0x0000));
        QCOMPARE(::crc16X25("123456789", -1), std::uint16_t(0x0000));
    }

    void simpleHash()
    {
        // Bytes at even positions triple the running value before they are added, bytes at odd
        // positions are just added: 97, then 97 + 98 = 195, then 3 * 195 + 99 = 684.
        QCOMPARE(CString("abc").simpleHash(), 684u);
        QCOMPARE(CString().simpleHash(), 0u);
        // A byte above 0x7F counts as negative: 3 * 0 + (-61), then + (-87).
        QCOMPARE(CString("\xc3\xa9").simpleHash(), std::uint32_t(-61 - 87));
    }

    void sha256Digest_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("digest");
        const auto hex = [](const char* text) { return QByteArray::fromHex(text); };
        QTest::newRow("empty") << QByteArray()
                               << hex("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
        QTest::newRow("abc") << QByteArray("abc")
                             << hex("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
        // SHA-256 appends one marker byte and an 8-byte length, so 55 + 1 + 8 = 64 just fills a
        // block. With 56 bytes the length no longer fits and a second block is needed.
        QTest::newRow("55 bytes, one block") << QByteArray(55, 'a')
            << hex("9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
        QTest::newRow("56 bytes, length spills") << QByteArray(56, 'a')
            << hex("b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
        QTest::newRow("63 bytes") << QByteArray(63, 'a')
            << hex("7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34");
        // The data fills the first block completely, so the marker byte and the length go into a
        // second block that holds no input.
        QTest::newRow("64 bytes, padding block alone") << QByteArray(64, 'a')
            << hex("ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
        QTest::newRow("65 bytes") << QByteArray(65, 'a')
            << hex("635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0");
        // Since 7 is odd, the 200 bytes are all different, and many lie above 0x7F, where a signed
        // char would be extended wrongly when widened.
        QByteArray highBytes;
        for (int i = 0; i < 200; ++i)
            highBytes.append(char((i * 7 + 3) & 0xFF));
        QTest::newRow("200 bytes, all values") << highBytes
            << hex("2c7e18c942ef065b526a2d4e5546283749cd3ddfb51d8fc71f42717363685f46");
    }

    void sha256Digest()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, digest);
        QCOMPARE(::sha256Digest(input).toHex(), digest.toHex());
    }

    void powMod_data()
    {
        QTest::addColumn<quint32>("base");
        QTest::addColumn<int>("exponent");
        QTest::addColumn<quint32>("modulus");
        QTest::addColumn<quint32>("result");
        const quint32 prime = 4294967291u; // 2^32 - 5
        QTest::newRow("multiple of modulus") << 2u * 1000003u << 5 << 1000003u << 0u;
        QTest::newRow("one mod modulus") << 1000004u << 7 << 1000003u << 1u;
        QTest::newRow("exponent zero") << 10u << 0 << prime << 1u;
        QTest::newRow("small modulus") << 3u << 200 << 1000000007u << 136318165u;
        // The base is just below 2^32, so its square needs nearly all of 64 bits; a 32-bit product
        // would lose the upper half before the reduction.
        QTest::newRow("64-bit products") << 4294967000u << 12345 << prime << 3750821896u;
        QTest::newRow("2^31") << 2u << 31 << prime << 2147483648u;
        // The exponent -1 is read as 4294967295. The modulus is prime, so exponents repeat every
        // 4294967290 and the result equals 123456789 to the 5th power under the same modulus.
        QTest::newRow("negative exponent as bits") << 123456789u << -1 << prime << 1988663416u;
    }

    void powMod()
    {
        QFETCH(quint32, base);
        QFETCH(int, exponent);
        QFETCH(quint32, modulus);
        QFETCH(quint32, result);
        QCOMPARE(quint32(::powMod(base, exponent, modulus)), result);
    }

    void rotateRight_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<int>("count");
        QTest::addColumn<quint32>("result");
        QTest::newRow("by 8") << 0x12345678u << 8 << 0x78123456u;
        QTest::newRow("by 0") << 0x12345678u << 0 << 0x12345678u;
        QTest::newRow("by 32") << 0x12345678u << 32 << 0x12345678u;
        // The count is taken modulo 32, so 36 acts as 4 and the low digit 8 moves to the top.
        QTest::newRow("by 36") << 0x12345678u << 36 << 0x81234567u;
        // A negative count wraps the same way: -4 acts as 28 to the right, which is 4 to the left.
        QTest::newRow("by -4") << 0x12345678u << -4 << 0x23456781u;
        QTest::newRow("sign bit") << 0x80000001u << 1 << 0xC0000000u;
    }

    void rotateRight()
    {
        QFETCH(quint32, value);
        QFETCH(int, count);
        QFETCH(quint32, result);
        QCOMPARE(quint32(::rotateRight(int(value), count)), result);
    }

    // On success each position i on the cycle through start receives the byte from next(i) =
    // (addend + multiplier * i) mod size; positions off the cycle keep theirs. When the function
    // returns false, the array must come back unchanged.
    void permuteAlongCycle_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<int>("addend");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QByteArray>("result");
        QTest::newRow("shift by one") << QByteArray("abcd") << 1 << 1 << 0 << true << QByteArray("bcda");
        // next(i) = (1 + 3i) mod 8 visits 0 1 4 5 0; 2 3 6 7 stay put.
        QTest::newRow("partial cycle") << QByteArray("abcdefgh") << 3 << 1 << 0 << true
                                       << QByteArray("becdfagh");
        QTest::newRow("fixed point") << QByteArray("abcd") << 1 << 0 << 2 << true << QByteArray("abcd");
        // next(1) = -1 mod 4 must come out as 3, not as the -1 that the C++ remainder gives. Then
        // next(3) = 1, so b and d change places.
        QTest::newRow("negative step") << QByteArray("abcd") << -1 << 0 << 1 << true << QByteArray("adcb");
        // next(i) = (1 + 2i) mod 4: 0 -> 1 -> 3 -> 3, never back to 0.
        QTest::newRow("start off every cycle") << QByteArray("abcd") << 2 << 1 << 0 << false
                                               << QByteArray("abcd");
        QTest::newRow("start out of range") << QByteArray("abcd") << 1 << 1 << 4 << false << QByteArray("abcd");
        QTest::newRow("empty") << QByteArray() << 1 << 1 << 0 << false << QByteArray();
    }

    void permuteAlongCycle()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, multiplier);
        QFETCH(int, addend);
        QFETCH(int, start);
        QFETCH(bool, done);
        QFETCH(QByteArray, result);
        QCOMPARE(::permuteAlongCycle(bytes, multiplier, addend, start), done);
        QCOMPARE(bytes, result);
    }

    void wipeByteArrayOverwritesInPlace()
    {
        const QByteArray secret("correct horse battery staple");
        QByteArray bytes = secret;
        // Until this call both arrays share one buffer. Detaching first gives bytes its own, so
        // the pointer taken next is the memory that the wipe has to overwrite.
        bytes.detach();
        const char* buffer = bytes.constData();
        const qsizetype n = bytes.size();

        wipeByteArray(bytes);
        QVERIFY(bytes.isEmpty());
        QCOMPARE(bytes.constData(), buffer); // still our buffer, so reading it below is sound
        for (qsizetype k = 0; k < n; ++k)
            QVERIFY2(buffer[k] != secret[k], qPrintable(QString::number(k)));
        // The filler repeats every three bytes. Index 0 is left out because the emptied array has
        // its terminating zero there.
        for (qsizetype k = 1; k + 3 < n; ++k)
            QCOMPARE(buffer[k], buffer[k + 3]);
    }

    void wipeByteArraySharedLeavesOtherCopy()
    {
        const QByteArray secret("s3cret");
        QByteArray bytes = secret;
        // Here bytes still shares its buffer with secret, so the wipe must empty bytes without
        // writing into memory that secret still uses.
        wipeByteArray(bytes);
        QVERIFY(bytes.isEmpty());
        QCOMPARE(secret, QByteArray("s3cret"));

        QByteArray empty;
        wipeByteArray(empty);
        QVERIFY(empty.isEmpty());
    }

    void wipeStringOverwritesInPlace()
    {
        const QString secret = QStringLiteral("pässwörd-1234");
        QString text = secret;
        // The literal's characters live in static data shared by every copy, so text needs a
        // buffer of its own before an overwrite in place can be observed.
        text.detach();
        const QChar* buffer = text.constData();
        const qsizetype n = text.size();

        wipeString(text);
        QVERIFY(text.isEmpty());
        QCOMPARE(text.constData(), buffer);
        for (qsizetype k = 0; k < n; ++k)
            QVERIFY2(buffer[k] != secret[k], qPrintable(QString::number(k)));
        for (qsizetype k = 1; k + 3 < n; ++k)
            QCOMPARE(buffer[k], buffer[k + 3]);

        // Without a detach, copy still refers to the literal's data, which must stay intact while
        // copy becomes empty.
        QString copy = secret;
        wipeString(copy);
        QVERIFY(copy.isEmpty());
        QCOMPARE(secret, QStringLiteral("pässwörd-1234"));
    }
};

VELTO_TEST_CLASS(TstChecksums)
#include "tst_checksums.moc"
