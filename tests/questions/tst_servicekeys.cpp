// The keys shared with the online service, read from the settings and checked before anything is
// sent, and the sign-in text enciphered under the credential key.

#include "servicehelpers.h"
#include "testregistry.h"

#include <QSettings>
#include <QTest>

namespace {

// A 5 x 5 key matrix with an odd determinant, row by row, and its inverse modulo 256.
const QString testCredentialKeyHex = QStringLiteral("5c3083313129a20fbb277ca493a134991f0e9f42649577021c");
// Typed in, not computed: inverseOfTestKey() proves that it belongs to the key above, so the two
// literals must change together.
const QByteArray testCredentialKeyInverse = QByteArray::fromHex("b6a6b756be9692f968327e89847e9ecaa2cbf0209c321e8a51");

const QString testDigestKey = QString::fromLatin1(QByteArray(37, 'k').toBase64());
const QString testDigestTrailer = QString::fromLatin1(QByteArray(44, 't').toBase64());

// These names serve twice: as the settings written and as the result expected from
// unusableServiceKey().
const QString digestKeyName = QStringLiteral("OnlineService/DigestKey");
const QString trailerName = QStringLiteral("OnlineService/DigestTrailer");
const QString credentialKeyName = QStringLiteral("OnlineService/CredentialKey");

// Writes the three settings (a null text removes one) and reads the keys again.
void setServiceKeySettings(const QString& digestKey, const QString& trailer, const QString& credentialKey)
{
    QSettings settings;
    const std::pair<QString, QString> values[] = {
        {digestKeyName, digestKey}, {trailerName, trailer}, {credentialKeyName, credentialKey}};
    for (const auto& [name, value] : values) {
        // Null and empty differ here: QString() removes the setting, while QString("") stores an
        // empty text. The rows for a missing and for an empty credential key rely on this.
        if (value.isNull())
            settings.remove(name);
        else
            settings.setValue(name, value);
    }
    settings.sync();
    reloadServiceKeys();
}

// Row vector times matrix, both bytes, modulo 256.
QByteArray timesKeyMatrix(const QByteArray& row, const QByteArray& matrix)
{
    QByteArray product(5, '\0');
    for (int j = 0; j < 5; ++j) {
        unsigned sum = 0;
        // The matrix is stored row by row, so entry (i, j) is byte 5 * i + j. The sum is at most 5
        // * 255 * 255 = 325125, so it can't overflow before it is cut to its low byte.
        for (int i = 0; i < 5; ++i)
            sum += unsigned(quint8(row[i])) * quint8(matrix[5 * i + j]);
        product[j] = char(sum & 0xFF);
    }
    return product;
}

// The index counts matrix entries of two digits each: index 7 replaces characters 14 and 15. The
// new digits must be two characters, or the text no longer has 50 and fails for its length
// instead.
QString matrixHexWithEntry(int index, const QString& digits)
{
    QString hex = testCredentialKeyHex;
    hex.replace(2 * index, 2, digits);
    return hex;
}

} // namespace

class TstServiceKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every data row too, so no row leaves its settings to the next.
    void cleanup() { setServiceKeySettings(QString(), QString(), QString()); }

    // Row i of the identity times the key gives row i of the key, and that times the inverse must
    // give the identity row back. All five rows together prove the product is the identity modulo
    // 256.
    void inverseOfTestKey()
    {
        const QByteArray key = QByteArray::fromHex(testCredentialKeyHex.toLatin1());
        for (int i = 0; i < 5; ++i) {
            QByteArray unit(5, '\0');
            unit[i] = 1;
            QCOMPARE(timesKeyMatrix(timesKeyMatrix(unit, key), testCredentialKeyInverse), unit);
        }
    }

    void keysChecked_data()
    {
        QTest::addColumn<QString>("digestKey");
        QTest::addColumn<QString>("trailer");
        QTest::addColumn<QString>("credentialKey");
        // The first unusable setting in the order digest key, trailer, credential key, or empty
        // when all three are usable. The next column depends on the credential key alone, so a bad
        // digest key still goes with true.
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("enciphers");

        const QString key = testDigestKey, trailer = testDigestTrailer, matrix = testCredentialKeyHex;
        // Identity with one diagonal entry 2: determinant 2.
        QString evenDiagonal;
        // In a 5 x 5 matrix stored by rows the diagonal entries are 0, 6, 12, 18 and 24, the
        // multiples of 6.
        for (int i = 0; i < 25; ++i)
            evenDiagonal += i == 0 ? QStringLiteral("02") : i % 6 == 0 ? QStringLiteral("01") : QStringLiteral("00");
        // Every entry odd: all rows agree modulo 2, so the determinant is even.
        const QString allOdd = QString(QStringLiteral("03")).repeated(25);

        QTest::newRow("all usable") << key << trailer << matrix << QString() << true;
        QTest::newRow("upper-case hex digits") << key << trailer << matrix.toUpper() << QString() << true;
        QTest::newRow("no credential key") << key << trailer << QString() << credentialKeyName << false;
        QTest::newRow("empty credential key") << key << trailer << QString("") << credentialKeyName << false;
        QTest::newRow("48 hex digits") << key << trailer << matrix.left(48) << credentialKeyName << false;
        QTest::newRow("52 hex digits") << key << trailer << matrix + "01" << credentialKeyName << false;
        QTest::newRow("not a hex digit") << key << trailer << matrixHexWithEntry(7, "0g") << credentialKeyName << false;
        // QByteArray::fromHex() skips characters that aren't hex digits, and the 49 digits left
        // here would still decode to 25 bytes. Counting decoded bytes is therefore not enough to
        // reject this text.
        QTest::newRow("blank among the digits") << key << trailer << matrixHexWithEntry(7, " 1") << credentialKeyName << false;
        QTest::newRow("even determinant") << key << trailer << evenDiagonal << credentialKeyName << false;
        QTest::newRow("even determinant, odd entries") << key << trailer << allOdd << credentialKeyName << false;
        QTest::newRow("no digest key") << QString() << trailer << matrix << digestKeyName << true;
        QTest::newRow("digest key of 36 bytes") << QString::fromLatin1(QByteArray(36, 'k').toBase64()) << trailer
                                                << matrix << digestKeyName << true;
        QTest::newRow("digest key of 38 bytes") << QString::fromLatin1(QByteArray(38, 'k').toBase64()) << trailer
                                                << matrix << digestKeyName << true;
        QTest::newRow("digest key not base64") << QString("*") + key.mid(1) << trailer << matrix << digestKeyName << true;
        QTest::newRow("no trailer") << key << QString() << matrix << trailerName << true;
        QTest::newRow("trailer of 43 bytes") << key << QString::fromLatin1(QByteArray(43, 't').toBase64()) << matrix
                                             << trailerName << true;
        QTest::newRow("trailer not base64") << key << trailer.left(20) + "!" + trailer.mid(21) << matrix << trailerName << true;
        QTest::newRow("digest key named first") << QString() << QString() << QString() << digestKeyName << false;
        QTest::newRow("trailer named before the credential key") << key << QString("x") << allOdd << trailerName << false;
    }
    void keysChecked()
    {
        QFETCH(QString, digestKey);
        QFETCH(QString, trailer);
        QFETCH(QString, credentialKey);
        QFETCH(QString, named);
        QFETCH(bool, enciphers);
        setServiceKeySettings(digestKey, trailer, credentialKey);
        QCOMPARE(unusableServiceKey(), named);
        // Only a usable credential key enciphers: never a cipher under an empty or zero key.
        QCOMPARE(encipherCredential(QStringLiteral("abc")).size(), enciphers ? 10 : 0);
    }

    void credentialDeciphers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hexDigits");
        // One marker byte and the UTF-8 bytes are packed four to a group, and each group becomes
        // five cipher bytes, or 10 hex digits. "abcd" needs 1 + 4 = 5 bytes, so two groups and 20
        // digits; "abc" exactly fills one group; the empty text still needs one for its marker.
        QTest::newRow("4 ASCII characters") << QString("abcd") << 20;
        QTest::newRow("3 ASCII characters") << QString("abc") << 10;
        QTest::newRow("empty") << QString("") << 10;
        QTest::newRow("e-mail address") << QString("teacher@example.org") << 50;
        // Four characters but five bytes, so the length must be counted in UTF-8. The literal is
        // split because a hex escape takes every hex digit that follows, and "55" would become
        // part of it.
        QTest::newRow("UTF-8 of 5 bytes") << QString::fromUtf8("p\xc3\xa4" "55") << 20;
    }
    void credentialDeciphers()
    {
        QFETCH(QString, text);
        QFETCH(int, hexDigits);
        setServiceKeySettings(testDigestKey, testDigestTrailer, testCredentialKeyHex);

        const QString first = encipherCredential(text);
        QCOMPARE(first.size(), hexDigits);
        for (const QChar c : first)
            QVERIFY2((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'), qPrintable(first));

        // Each five-byte group times the inverse gives marker or plain bytes in its first four
        // places: the marker 15 - (n mod 4), then the UTF-8 bytes.
        const QByteArray cipher = QByteArray::fromHex(first.toLatin1());
        QByteArray deciphered;
        // The fifth byte of each deciphered group carries no text and is dropped, which leaves the
        // marker and the text in one unbroken run.
        for (qsizetype g = 0; g < cipher.size(); g += 5)
            deciphered += timesKeyMatrix(cipher.mid(g, 5), testCredentialKeyInverse).left(4);
        const QByteArray utf8 = text.toUtf8();
        // The 19 bytes of the e-mail address give 15 - 3 = 12; the empty text gives 15.
        QCOMPARE(int(quint8(deciphered[0])), 15 - int(utf8.size() % 4));
        QCOMPARE(deciphered.mid(1, utf8.size()), utf8);

        // Random filler: the same text never gives the same cipher twice in a row.
        QVERIFY(encipherCredential(text) != first);
    }
};

VELTO_TEST_CLASS(TstServiceKeys)
#include "tst_servicekeys.moc"
