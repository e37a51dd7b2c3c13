/*
 * Checks the program's edition data: names, file extensions, open and save filters, version texts
 * and update paths. Most tests get a loaded value from infoFor, which goes through loadEdition,
 * while one calls initialize and reads back the application-wide names. The filter tests take
 * filter strings apart with entryPatterns and hold the pieces against the extension of the same
 * value. The remaining tests cover the small text helpers, mostly with data rows.
 */
#include "mprograminfo.h"
#include "testregistry.h"

#include <QCoreApplication>
#include <QSet>
#include <QTest>

namespace {

// Sets editionId by hand as well as passing the id to loadEdition, so that the value carries the
// same id in both places for any later call that takes no id, such as productCode.
MProgramInfo infoFor(int id)
{
    MProgramInfo info;
    info.editionId = id;
    info.version = MProgramInfo::buildVersion();
    info.loadEdition(id);
    return info;
}

// The patterns between the parentheses of one filter entry.
QStringList entryPatterns(const QString& entry)
{
    // The last parenthesis is used so that one inside the name does no harm. The entry must end in
    // ")", because the final character is dropped unseen: "Doc (*.a *.b)" has 13 characters with
    // the parenthesis at 4, so 13 - 4 - 2 = 7 characters are kept.
    const qsizetype open = entry.lastIndexOf(QLatin1Char('('));
    return entry.mid(open + 1, entry.size() - open - 2).split(QLatin1Char(' '));
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data only supplies the rows
// for the slot of the same name without that ending.
class TstProgramInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyUntilInitialised()
    {
        const MProgramInfo info;
        QCOMPARE(info.editionId, 0);
        QVERIFY(info.version == MVersion(0, 0, 0, 1));
        QVERIFY(info.fullName.isEmpty());
        QVERIFY(info.extension.isEmpty());
        QVERIFY(info.openFilter.isEmpty());
    }

    void initializeSetsIdentity()
    {
        // The three names belong to the whole process, so they are kept here and put back before
        // the first check. A failing QCOMPARE returns at once and would otherwise leave the
        // changed names to later tests.
        const QString organisation = QCoreApplication::organizationName();
        const QString application = QCoreApplication::applicationName();
        const QString domain = QCoreApplication::organizationDomain();

        MProgramInfo info;
        info.initialize();
        const QString gotOrganisation = QCoreApplication::organizationName();
        const QString gotApplication = QCoreApplication::applicationName();
        const QString gotDomain = QCoreApplication::organizationDomain();

        QCoreApplication::setOrganizationName(organisation);
        QCoreApplication::setApplicationName(application);
        QCoreApplication::setOrganizationDomain(domain);

        QCOMPARE(info.editionId, MProgramInfo::buildEditionId);
        QVERIFY(info.version == MVersion(3, 7, 0, 0));
        QCOMPARE(info.extension, QStringLiteral("ovx-al"));
        QCOMPARE(QByteArray(info.fullName.data()), QByteArray("Velto Algebra 1"));
        QCOMPARE(info.fullNameTranslated, QStringLiteral("Velto Algebra 1"));
        QCOMPARE(info.shortNameTranslated, QStringLiteral("Algebra 1"));
        QCOMPARE(gotOrganisation, QStringLiteral("Velto Software"));
        QCOMPARE(gotApplication, QStringLiteral("Velto Algebra 1"));
        QCOMPARE(gotDomain, QStringLiteral("velto.invalid"));
    }

    void editionTable()
    {
        // Sets drop duplicates, so the sizes compared after the loop reach 7 only if no two
        // editions share an extension or a manifest path.
        QSet<QString> extensions;
        QSet<QString> manifests;
        int withOlderExtension = 0;
        for (int id = 1; id <= 7; ++id) {
            const MProgramInfo info = infoFor(id);
            const CString code = info.productCode();
            QCOMPARE(code.length(), 3);
            // The first two characters of the product code, in lower case, follow "ovx-": a code
            // that begins with AL belongs to the extension ovx-al.
            QCOMPARE(info.extension, QStringLiteral("ovx-") + code.leftPart(2).toQString().toLower());
            QVERIFY(info.updateManifestPath.startsWith(QStringLiteral("/updates/")));
            QVERIFY(info.updateManifestPath.endsWith(QStringLiteral(".txt")));
            QVERIFY(!info.shortName.isEmpty());
            QVERIFY(info.fullNameTranslated.startsWith(QStringLiteral("Velto ")));
            QCOMPARE(info.translatedShortName(id), info.shortNameTranslated);
            extensions.insert(info.extension);
            manifests.insert(info.updateManifestPath);

            // The save filter holds only the current extension; the open filter's first entry adds the older one.
            QCOMPARE(info.saveFilter, info.fullNameTranslated + QStringLiteral(" (*.") + info.extension + ")");
            // The edition that was loaded comes first in its own open filter, so section 0 is the
            // entry to compare with info.extension.
            const QStringList first = entryPatterns(info.openFilter.section(QStringLiteral(";;"), 0, 0));
            QCOMPARE(first.first(), QStringLiteral("*.") + info.extension);
            if (first.size() == 2) {
                // mid(4) cuts off "ovx-", which turns ovx-al into the older extension al.
                QCOMPARE(first.at(1), QStringLiteral("*.") + info.extension.mid(4));
                ++withOlderExtension;
            }
        }
        QCOMPARE(extensions.size(), 7);
        QCOMPARE(manifests.size(), 7);
        // Without this count the branch above could be skipped for each edition and the test would
        // still pass.
        QCOMPARE(withOlderExtension, 4);
    }

    void openFilterOfBuildEdition()
    {
        const MProgramInfo info = infoFor(2);
        QVERIFY(info.openFilter.startsWith(QStringLiteral("Velto Algebra 1 (*.ovx-al *.al);;Velto Pre-Algebra (")));
        QVERIFY(info.openFilter.endsWith(QStringLiteral(";;All files (*.*)")));

        const QStringList entries = info.openFilter.split(QStringLiteral(";;"));
        // Seven edition entries, one entry that joins their patterns, and one for all files.
        QCOMPARE(entries.size(), 9);
        QStringList editionPatterns;
        for (int i = 0; i < 7; ++i)
            editionPatterns += entryPatterns(entries.at(i));
        // Each of the seven editions gives one pattern and four give a second, older one: 7 + 4 =
        // 11.
        QCOMPARE(editionPatterns.size(), 11);
        QVERIFY(entries.at(7).startsWith(QStringLiteral("All Velto Software files (")));
        // Lists compare in order, so the joined entry must repeat the patterns in the same
        // sequence as the entries before it.
        QCOMPARE(entryPatterns(entries.at(7)), editionPatterns);
    }

    void unknownEdition_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("zero") << 0;
        QTest::newRow("eight") << 8;
        QTest::newRow("negative") << -1;
    }

    void unknownEdition()
    {
        QFETCH(int, id);
        // Starts from a loaded edition so that the fields are filled. The checks for empty fields
        // then show that loadEdition clears what an earlier load left behind.
        MProgramInfo info = infoFor(2);
        info.editionId = id;
        info.loadEdition(id);
        QCOMPARE(info.extension, QStringLiteral("ovx-err"));
        QVERIFY(info.updateManifestPath.isEmpty());
        QVERIFY(info.fullName.isEmpty());
        QVERIFY(info.shortNameTranslated.isEmpty());
        QVERIFY(info.saveFilter.isEmpty());
        QCOMPARE(QByteArray(info.productCode().data()), QByteArray("D"));
        // Every edition still opens, each entry once.
        QCOMPARE(info.openFilter.split(QStringLiteral(";;")).size(), 9);
        // With no current edition to move to the front, the list begins with Pre-Algebra, whereas
        // edition 2 puts Algebra 1 ahead of it.
        QVERIFY(info.openFilter.startsWith(QStringLiteral("Velto Pre-Algebra (")));
    }

    void filePatterns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("patterns");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("one entry") << "Doc (*.ovx-al *.al)" << QStringList{"*.ovx-al", "*.al"};
        QTest::newRow("two entries") << "A (*.a);;B (*.b)" << QStringList{"*.a", "*.b"};
        // A star and dot followed directly by a blank, a parenthesis or the end of the text is no
        // pattern and is skipped. The search goes on behind it, so *.x is still found.
        QTest::newRow("followed by blank") << "(*. *.x)" << QStringList{"*.x"};
        QTest::newRow("followed by parenthesis") << "(*.)(*.(*.y" << QStringList{"*.y"};
        QTest::newRow("at the end") << "x *." << QStringList();
        QTest::newRow("duplicates kept") << "(*.a *.a)" << QStringList{"*.a", "*.a"};
        QTest::newRow("runs to end") << "*.txt" << QStringList{"*.txt"};
        QTest::newRow("star dot star") << "All (*.*)" << QStringList{"*.*"};
        // Once a pattern has begun, a further star and dot belong to it and do not start a new
        // one.
        QTest::newRow("pattern holds a second star-dot") << "(*.a*.b)" << QStringList{"*.a*.b"};
    }

    void filePatterns()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, patterns);
        QCOMPARE(extractFilePatterns(text), patterns);
    }

    void productJson()
    {
        MProgramInfo info = infoFor(2);
        QJsonObject json = info.productJson();
        QCOMPARE(json.value(QStringLiteral("OS")).toString(), QStringLiteral("Win"));
        QCOMPARE(json.value(QStringLiteral("Product")).toString(), QStringLiteral("AL"));
        // The number is major * 10000 + minor * 100 + the third part: 3.7.0 gives 30700 and
        // 12.3.45 gives 120345. The fourth part, 9 in the second case, does not enter it.
        QCOMPARE(json.value(QStringLiteral("ProductVer")).toInt(), 30700);
        QCOMPARE(json.size(), 3);

        info.version = MVersion(12, 3, 45, 9);
        json = info.productJson(QStringLiteral("Mac"));
        QCOMPARE(json.value(QStringLiteral("OS")).toString(), QStringLiteral("Mac"));
        QCOMPARE(json.value(QStringLiteral("ProductVer")).toInt(), 120345);
    }

    void userAgent()
    {
        MProgramInfo info = infoFor(2);
        // The minor number is padded to two digits, and the third part is shown only when it is
        // not zero: 3.7.0 reads v3.07 and 3.7.2 reads v3.07.02.
        QCOMPARE(info.userAgent(QStringLiteral("Updater")),
                 QStringLiteral("Updater for Velto Algebra 1 (Velto Desktop v3.07 Qt)"));
        info.version = MVersion(3, 7, 2, 0);
        // A caller's text with a placeholder is taken literally.
        QCOMPARE(info.userAgent(QStringLiteral("%2")), QStringLiteral("%2 for Velto Algebra 1 (Velto Desktop v3.07.02 Qt)"));
    }

    void architecture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("arm64") << "arm64" << "ARM64";
        QTest::newRow("x86_64") << "x86_64" << "x64";
        // A name that is not recognised gives an empty text, and the match is case-sensitive, so
        // X86_64 counts as unknown.
        QTest::newRow("i386") << "i386" << "";
        QTest::newRow("upper case") << "X86_64" << "";
        QTest::newRow("empty") << "" << "";
    }

    void architecture()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(architectureText(name), text);
    }

    void platformName()
    {
        QCOMPARE(MProgramInfo::platformName(), QStringLiteral("Win32"));
    }
};

// The moc output is included below because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same translation unit.
VELTO_TEST_CLASS(TstProgramInfo)
#include "tst_programinfo.moc"
