/*
 * Tests a credential cipher that multiplies groups of five bytes by a 25-byte key, read as a 5 by
 * 5 matrix. An identity key leaves the groups unmixed, so marker, plain bytes and random bytes can
 * be checked one by one. The golden tests then use a mixing key and seed the thread's generator
 * just before the call, since random bytes enter each group.
 */
#include "credentialcipher.h"
#include "randomfunctions.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

namespace {

QByteArray identityKey()
{
    // The matrix diagonal lies at indexes 0, 6, 12, 18 and 24.
    QByteArray key(CredentialKeyLength, '\0');
    for (int i = 0; i < 5; ++i)
        key[6 * i] = 1;
    return key;
}

// Cipher index of plain byte i under the identity key: the marker takes slot 0 of group 0, and
// slot 4 of every group is random.
qsizetype identityPosition(qsizetype i)
{
    // Adding 1 makes room for the marker: byte 0 lands at index 1, byte 2 at 3, and byte 3 opens
    // the next group at 5.
    return 5 * ((i + 1) / 4) + (i + 1) % 4;
}

} // namespace

class TstCredentialCipher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lengthAndMarker_data()
    {
        QTest::addColumn<int>("plainLength");
        QTest::addColumn<int>("cipherLength");
        QTest::addColumn<int>("marker");
        // Each group carries four bytes, the marker being the first of them, so the length is 5 *
        // (n / 4 + 1). The marker is 12 plus the number of fillers in the last group: 15 for
        // three, 12 for none.
        QTest::newRow("0") << 0 << 5 << 15;
        QTest::newRow("1") << 1 << 5 << 14;
        QTest::newRow("2") << 2 << 5 << 13;
        QTest::newRow("3") << 3 << 5 << 12;
        QTest::newRow("4") << 4 << 10 << 15;
        QTest::newRow("7") << 7 << 10 << 12;
        QTest::newRow("8") << 8 << 15 << 15;
    }

    void lengthAndMarker()
    {
        QFETCH(int, plainLength);
        QFETCH(int, cipherLength);
        QFETCH(int, marker);
        const QByteArray cipher = encipherCredential(QByteArray(plainLength, 'x'), identityKey());
        QCOMPARE(cipher.size(), cipherLength);
        QCOMPARE(int(quint8(cipher[0])), marker);
    }

    void identityKeyShowsPlainBytes()
    {
        const QByteArray plain = QByteArray("teacher@example.org\xff\x80", 21);
        threadSrand(7);
        const QByteArray first = encipherCredential(plain, identityKey());
        // There is no new seed between the two calls, so the second one draws other random bytes.
        const QByteArray second = encipherCredential(plain, identityKey());
        QCOMPARE(first.size(), 30);

        QVector<bool> fixed(first.size(), false);
        fixed[0] = true;
        // 21 plain bytes leave 21 % 4 = 1, so the marker is 14 and two fillers complete the sixth
        // group.
        QCOMPARE(int(quint8(first[0])), 12 + 3 - plain.size() % 4);
        for (qsizetype i = 0; i < plain.size(); ++i) {
            QCOMPARE(first[identityPosition(i)], plain[i]);
            fixed[identityPosition(i)] = true;
        }
        bool randomPartDiffers = false;
        for (qsizetype j = 0; j < first.size(); ++j) {
            if (fixed[j])
                QCOMPARE(second[j], first[j]);
            else if (second[j] != first[j])
                randomPartDiffers = true;
        }
        QVERIFY(randomPartDiffers);
    }

    void goldenUnderFixedSeed_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("cipher");
        QTest::newRow("fillers in last group") << QString::fromUtf8("pä55").toUtf8()
                                                << hexBytes("cc 09 2a d7 fe 85 06 f9 8e 81");
        QTest::newRow("no filler") << QByteArray("secret7") << hexBytes("b1 e0 b9 e7 c2 e7 b5 75 e0 e0");
    }

    void goldenUnderFixedSeed()
    {
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, cipher);
        // A key that is not symmetric, so row-times-matrix is told apart from matrix-times-column.
        const QByteArray key("velto-test-key-0123456789");
        // The expected bytes hold only for this seed and for the same order of random draws in the
        // cipher.
        threadSrand(7);
        QCOMPARE(spacedHex(encipherCredential(plain, key)), spacedHex(cipher));
    }

    void wrongKeyLengthGivesNothing()
    {
        // Even an empty credential enciphers to five bytes, so an empty result can only mean a
        // refused key.
        QVERIFY(encipherCredential("abc", QByteArray(24, '\1')).isEmpty());
        QVERIFY(encipherCredential("abc", QByteArray()).isEmpty());
    }
};

VELTO_TEST_CLASS(TstCredentialCipher)
#include "tst_credentialcipher.moc"
