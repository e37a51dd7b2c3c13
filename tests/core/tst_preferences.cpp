/*
 * Tests how preferences travel between an MPreferences record and the "Defaults" group of
 * QSettings. Many tests write raw values through openDefaults, load a record and look at one field
 * by its name in fields(); others save a record and read the raw keys back. The store is
 * process-wide state, so the tests run under an application name of their own and start from an
 * empty store before each test and each data row. What the loader corrects is checked too, either
 * in the log or in a list passed to load.
 */
#include "mpreferences.h"
#include "papersize.h"
#include "scopedlog.h"
#include "testregistry.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTest>

namespace {

// Every field by name, so whole records compare in one go and a failure names the field.
QVariantMap fields(const MPreferences& p)
{
    // The margins appear both as one list and edge by edge. The single entries let a data table
    // address one edge, as in "margins.left", and give a failure message a readable number, since
    // a list turns into an empty string. A field missing from this map is not compared by
    // compareFields.
    return {
        {"colorScheme", p.colorScheme},
        {"greatIntStyle", p.greatIntStyle},
        {"combinatoricsStyle", p.combinatoricsStyle},
        {"vectorStyle", p.vectorStyle},
        {"units", p.units},
        {"variablePreference", p.variablePreference},
        {"lineThickness", p.lineThickness.load()},
        {"letters", p.letters.toQString()},
        {"tightLayout", p.tightLayout},
        {"scramble", p.scramble},
        {"showReadOnlyNotice", p.showReadOnlyNotice},
        {"mergeMethod", p.mergeMethod},
        {"autoCheckForUpdates", p.autoCheckForUpdates},
        {"showNotifications", p.showNotifications},
        {"showTips", p.showTips},
        {"multiThreaded", p.multiThreaded},
        {"warnOnHeadingClick", p.warnOnHeadingClick},
        {"sortBy", p.sortBy},
        {"useHttps", p.useHttps},
        {"largeToolbarIcons", p.largeToolbarIcons},
        {"defaultPageSize", p.defaultPageSize},
        {"defaultPageOrientation", p.defaultPageOrientation},
        {"margins", QVariantList{p.margins.left, p.margins.top, p.margins.right, p.margins.bottom}},
        {"margins.left", p.margins.left},
        {"margins.top", p.margins.top},
        {"margins.right", p.margins.right},
        {"margins.bottom", p.margins.bottom},
        {"subtitle", p.subtitle.toQString()},
        {"title", p.title.toQString()},
        {"nameLineLabel", p.nameLineLabel.toQString()},
        {"dateLineLabel", p.dateLineLabel.toQString()},
        {"periodLineLabel", p.periodLineLabel.toQString()},
        {"additionalLineLabel", p.additionalLineLabel.toQString()},
        {"nameLine", p.nameLine},
        {"dateLine", p.dateLine},
        {"periodLine", p.periodLine},
        {"versionLine", p.versionLine},
        {"additionalLine", p.additionalLine},
        {"numChoices", p.numChoices},
        {"noneOfThese", p.noneOfThese},
        {"showPunchHoles", p.showPunchHoles},
        {"pageNum", p.pageNum},
        {"lumoRememberEmail", p.lumoRememberEmail},
        {"lumoAutoSignOut", p.lumoAutoSignOut},
        {"lastRunVersion", p.lastRunVersion.toQString()},
        {"lastUpdateCheck", p.lastUpdateCheck},
        {"nextNotificationCheck", p.nextNotificationCheck},
    };
}

// Stops at the first differing field, in the alphabetical order of the map. QFAIL returns from
// this helper only, not from the test that called it, so callers make the comparison their last
// step.
void compareFields(const MPreferences& actual, const MPreferences& expected)
{
    const QVariantMap a = fields(actual);
    const QVariantMap e = fields(expected);
    for (auto it = e.cbegin(); it != e.cend(); ++it) {
        if (a.value(it.key()) != it.value())
            QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3")
                                 .arg(it.key(), a.value(it.key()).toString(), it.value().toString())));
    }
}

MPreferences defaults()
{
    MPreferences p;
    p.setDefaults();
    return p;
}

// A record with no field at its default, the codes inside their ranges.
MPreferences unusual()
{
    // The two dates stay unset here. save() does not write them, so a date set in this record
    // could not come back through the store.
    MPreferences p;
    p.colorScheme = 2;
    p.greatIntStyle = 2;
    p.combinatoricsStyle = 1;
    p.vectorStyle = 1;
    p.units = 1;
    p.variablePreference = 1;
    p.lineThickness = 1.4;
    p.letters = "ABCDE - FGHJK";
    p.tightLayout = 1;
    p.scramble = 0;
    p.showReadOnlyNotice = 0;
    p.mergeMethod = 1;
    p.autoCheckForUpdates = 0;
    p.showNotifications = 0;
    p.showTips = 0;
    p.multiThreaded = 0;
    p.warnOnHeadingClick = 0;
    p.sortBy = 1;
    p.useHttps = 1;
    p.largeToolbarIcons = 1;
    // 7 is A4 as held in memory; the store has 1003 for it, so the round trip passes through both
    // conversions.
    p.defaultPageSize = 7;
    p.defaultPageOrientation = 1;
    // Four different numbers, so that two edges swapped on the way to or from the store would show
    // up. They are small enough to leave ample room on the page.
    p.margins.set(1, 2, 3, 4);
    // The bytes c3 a4 are the UTF-8 form of one letter outside ASCII, so the round trip covers
    // such text as well.
    p.subtitle = "Kurs \xc3\xa4";
    p.title = "Test";
    p.nameLineLabel = "N";
    p.dateLineLabel = "D";
    p.periodLineLabel = "P";
    p.additionalLineLabel = "Extra";
    p.nameLine = 0;
    p.dateLine = 0;
    p.periodLine = 0;
    p.versionLine = 0;
    p.additionalLine = 1;
    p.numChoices = 5;
    p.noneOfThese = 1;
    p.showPunchHoles = 1;
    p.pageNum = 0;
    p.lumoRememberEmail = 0;
    p.lumoAutoSignOut = 1;
    p.lastRunVersion = "1.00";
    return p;
}

// Returns a new QSettings object with the group already begun, so callers use bare key names. The
// caller owns it and holds it in a QScopedPointer. Where a test writes first, the pointer sits in
// an inner block: its destructor flushes the values before load() runs.
QSettings* openDefaults()
{
    auto* settings = new QSettings;
    settings->beginGroup(QStringLiteral("Defaults"));
    return settings;
}

} // namespace

// Qt Test runs the private slots. A slot whose name ends in _data fills the table for the slot
// named without that ending, which then runs once per row, with init() called ahead of each run.
class TstPreferences : public QObject
{
    Q_OBJECT

    QString m_applicationName;

private Q_SLOTS:
    // A QSettings object built without arguments picks its store by the application name. The name
    // has to change before the first such object is made, or init() would empty the store that
    // belongs to the original name.
    void initTestCase()
    {
        m_applicationName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("Velto Preferences Tests"));
    }

    // The order matters: the store is cleared while the test name is still set, because after the
    // name is restored the same call would wipe the other store. The question hook is static and
    // outlives a test; a failed comparison in askMergeMethod returns before that test removes it,
    // so it is removed here too.
    void cleanupTestCase()
    {
        QSettings().clear();
        QCoreApplication::setApplicationName(m_applicationName);
        MPreferences::setMergeMethodQuestion(nullptr);
    }

    // Each run starts with no keys at all, so a key that a test does not write is absent, and
    // load() falls back to its default for it.
    void init()
    {
        QSettings settings;
        settings.clear();
        settings.sync();
    }

    void defaultValues()
    {
        const MPreferences p = defaults();
        QCOMPARE(QByteArray(p.letters.data()), QByteArray("ABCDE"));
        QVERIFY(p.margins == MIntRect(972, 576, 720, 432));
        QCOMPARE(p.subtitle.toQString(), QStringLiteral("Algebra 1"));
        QCOMPARE(p.title.toQString(), QStringLiteral("Assignment"));
        QCOMPARE(p.nameLineLabel.toQString(), QStringLiteral("Name"));
        QCOMPARE(p.periodLineLabel.toQString(), QStringLiteral("Period"));
        QCOMPARE(p.greatIntStyle, 3);
        QCOMPARE(p.mergeMethod, 2);
        QCOMPARE(p.numChoices, 4);
        QCOMPARE(p.lineThickness, 1.0);
        QVERIFY(!p.lastUpdateCheck.isValid());
    }

    // The record starts out with other values in its fields and a date set, so the test shows that
    // load() overwrites each compared field when its key is absent, rather than leaving the old
    // value in place.
    void emptyStoreLoadsDefaults()
    {
        MPreferences p = unusual();
        p.lastUpdateCheck = QDate(2020, 1, 1);
        p.load();
        compareFields(p, defaults());
    }

    void saveThenLoadKeepsEveryField()
    {
        MPreferences written = unusual();
        written.save();
        // The reading record starts from the defaults, which differ from the written values, so a
        // field that load() or save() skipped would keep its default and fail the comparison.
        MPreferences read = defaults();
        read.load();
        // save() stores "3.07" in place of the record's own "1.00", so the expected record is
        // adjusted after saving and before comparing.
        written.lastRunVersion = "3.07";
        compareFields(read, written);
    }

    // Pins the exact set of keys that saving a default record produces. UseHttps is not among
    // them, as save() leaves that key alone when the field is 0, and neither are the two dates,
    // which have their own setters. A new stored field needs its key added to this list.
    void saveWritesEveryKey()
    {
        MPreferences p = defaults();
        p.lastRunVersion = "9.99";
        p.lastUpdateCheck = QDate(2024, 5, 6);
        p.save();

        QScopedPointer<QSettings> settings(openDefaults());
        QStringList keys = settings->childKeys();
        // Both lists are sorted, so the comparison does not depend on the order in which keys are
        // written or returned.
        keys.sort();
        QStringList expected{
            "NumChoices", "Letters", "NoneOfThese", "Subtitle", "Title", "Left", "Right", "Top", "Bottom",
            "Scramble", "PageNum", "LineThickness", "ShowTips", "MultiThreaded", "ShowNotifications",
            "TightLayout", "GreatIntStyle", "CombinatoricsStyle", "VectorStyle", "Units", "VariablePreference",
            "Auto check for updates", "WarnOnHeadingClick", "ShowReadOnlyNotice", "Sort By", "NameLine",
            "DateLine", "PeriodLine", "Version", "AdditionalLine", "NameLineLabel", "DateLineLabel",
            "PeriodLineLabel", "AdditionalLineLabel", "LastRunVersion", "MergeMethod", "ShowPunchHoles",
            "DefaultPageSize2", "DefaultPageOrientation", "LargeToolbarIcons", "LumoRememberEmail",
            "LumoAutoSignOut", "ColorScheme"};
        expected.sort();
        QCOMPARE(keys, expected);

        // The record said "9.99", yet the store gets "3.07": the field's value is not what save()
        // writes.
        QCOMPARE(settings->value("LastRunVersion").toString(), QStringLiteral("3.07"));
        // The factory paper is 0 in memory (Letter) and 1001 in the store.
        QCOMPARE(settings->value("DefaultPageSize2").toInt(), 1001);
        // The thickness is stored as a whole number of hundredths, so 1.0 becomes 100.
        QCOMPARE(settings->value("LineThickness").toInt(), 100);
        QCOMPARE(settings->value("Left").toInt(), 972);
        QCOMPARE(settings->value("Letters").toString(), QStringLiteral("ABCDE"));
        // The field is an int in the record but is stored as a boolean, hence the word and not
        // "0".
        QCOMPARE(settings->value("TightLayout").toString(), QStringLiteral("false"));
    }

    // Each row names a key, the raw value put under it, and the field that must hold the expected
    // value after load(). A code outside its set turns into a fallback fixed for that key, which
    // need not be the factory value: GreatIntStyle 7 reads as 1, although the default is 3.
    void storedValuesNormalise_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("GreatIntStyle 7") << "GreatIntStyle" << QVariant(7) << "greatIntStyle" << QVariant(1);
        QTest::newRow("GreatIntStyle 2") << "GreatIntStyle" << QVariant(2) << "greatIntStyle" << QVariant(2);
        QTest::newRow("GreatIntStyle 0") << "GreatIntStyle" << QVariant(0) << "greatIntStyle" << QVariant(1);
        // The fallback differs from key to key: an unknown Units code reads as 2, an unknown
        // ColorScheme as 0, an unknown MergeMethod as 1.
        QTest::newRow("Units 5") << "Units" << QVariant(5) << "units" << QVariant(2);
        QTest::newRow("Units 1") << "Units" << QVariant(1) << "units" << QVariant(1);
        QTest::newRow("NoneOfThese -1") << "NoneOfThese" << QVariant(-1) << "noneOfThese" << QVariant(2);
        QTest::newRow("NoneOfThese 1") << "NoneOfThese" << QVariant(1) << "noneOfThese" << QVariant(1);
        QTest::newRow("ColorScheme 3") << "ColorScheme" << QVariant(3) << "colorScheme" << QVariant(0);
        QTest::newRow("ColorScheme 2") << "ColorScheme" << QVariant(2) << "colorScheme" << QVariant(2);
        QTest::newRow("UseHttps 9") << "UseHttps" << QVariant(9) << "useHttps" << QVariant(0);
        QTest::newRow("UseHttps 2") << "UseHttps" << QVariant(2) << "useHttps" << QVariant(2);
        // 0 is a valid method and has to survive as it is. It must not be taken for a missing
        // value, which would read as the factory 2.
        QTest::newRow("MergeMethod 0") << "MergeMethod" << QVariant(0) << "mergeMethod" << QVariant(0);
        QTest::newRow("MergeMethod 5") << "MergeMethod" << QVariant(5) << "mergeMethod" << QVariant(1);
        QTest::newRow("MergeMethod -2") << "MergeMethod" << QVariant(-2) << "mergeMethod" << QVariant(1);
        QTest::newRow("CombinatoricsStyle 4") << "CombinatoricsStyle" << QVariant(4) << "combinatoricsStyle" << QVariant(1);
        QTest::newRow("VectorStyle -3") << "VectorStyle" << QVariant(-3) << "vectorStyle" << QVariant(1);
        QTest::newRow("VariablePreference 7") << "VariablePreference" << QVariant(7) << "variablePreference" << QVariant(1);
        QTest::newRow("Sort By 9") << "Sort By" << QVariant(9) << "sortBy" << QVariant(1);
        // The store's paper codes read as their papers; any other as Letter, the factory paper. A4 is
        // stored as 1003: a 7 (A4 in memory) is not a code of the store.
        QTest::newRow("DefaultPageSize2 1003") << "DefaultPageSize2" << QVariant(1003) << "defaultPageSize"
                                               << QVariant(7);
        // The newer key accepts the older codes as well, so 0 still means A4 there.
        QTest::newRow("DefaultPageSize2 old A4") << "DefaultPageSize2" << QVariant(0) << "defaultPageSize"
                                                 << QVariant(7);
        QTest::newRow("DefaultPageSize2 7") << "DefaultPageSize2" << QVariant(7) << "defaultPageSize" << QVariant(0);
        QTest::newRow("DefaultPageSize2 -5") << "DefaultPageSize2" << QVariant(-5) << "defaultPageSize"
                                             << QVariant(0);
        QTest::newRow("DefaultPageSize2 at int's top") << "DefaultPageSize2" << QVariant(2147483647)
                                                       << "defaultPageSize" << QVariant(0);
        // The older key likewise accepts the newer codes: 1002 is Legal, which is 1 in memory.
        QTest::newRow("DefaultPageSize 1002") << "DefaultPageSize" << QVariant(1002) << "defaultPageSize"
                                              << QVariant(1);
        QTest::newRow("DefaultPageSize 9") << "DefaultPageSize" << QVariant(9) << "defaultPageSize" << QVariant(0);
        QTest::newRow("DefaultPageOrientation 1") << "DefaultPageOrientation" << QVariant(1)
                                                  << "defaultPageOrientation" << QVariant(1);
        QTest::newRow("DefaultPageOrientation 7") << "DefaultPageOrientation" << QVariant(7)
                                                  << "defaultPageOrientation" << QVariant(0);
        QTest::newRow("DefaultPageOrientation -1") << "DefaultPageOrientation" << QVariant(-1)
                                                   << "defaultPageOrientation" << QVariant(0);
        // Hand-edited values read into what the dialogs allow.
        QTest::newRow("NumChoices 99") << "NumChoices" << QVariant(99) << "numChoices" << QVariant(5);
        QTest::newRow("NumChoices 3") << "NumChoices" << QVariant(3) << "numChoices" << QVariant(3);
        // 8 inches, with the right margin's 0.5, leave no room on Letter: the default margins.
        QTest::newRow("Left at int's top") << "Left" << QVariant(2147483647) << "margins.left" << QVariant(972);
        // A negative margin is raised to 0, which leaves more room on the page, so the check on
        // the remaining room does not send it back to the default.
        QTest::newRow("Left at int's bottom") << "Left" << QVariant(-2147483647) << "margins.left" << QVariant(0);
        QTest::newRow("Right at int's top") << "Right" << QVariant(2147483647) << "margins.right" << QVariant(720);
        // Margins are in twips, 1440 to the inch. Letter is 12240 wide: 12240 - 972 - 5760 leaves
        // 5508, more than the 4320 required, so the value is kept.
        QTest::newRow("Right 4 inches") << "Right" << QVariant(5760) << "margins.right" << QVariant(5760);
        // Held to 10 inches, with the bottom margin's 0.3, too little room is left down: the defaults.
        QTest::newRow("Top at int's top") << "Top" << QVariant(2147483647) << "margins.top" << QVariant(576);
        QTest::newRow("Bottom -1") << "Bottom" << QVariant(-1) << "margins.bottom" << QVariant(0);
        // Letter is 15840 tall: 15840 - 11520 - 432 leaves 3888, more than the 2880 required, so
        // this margin is kept as well.
        QTest::newRow("Top 8 inches") << "Top" << QVariant(11520) << "margins.top" << QVariant(11520);
        // 13 stands for 0.13, which is not raised to some lower limit but replaced by the factory
        // 1.0. A value too high is treated differently: the next row is held at 2.0.
        QTest::newRow("LineThickness 13") << "LineThickness" << QVariant(13) << "lineThickness" << QVariant(1.0);
        QTest::newRow("LineThickness huge") << "LineThickness" << QVariant(2147483647) << "lineThickness"
                                            << QVariant(2.0);
        // Scramble has no set of codes or range applied to it here, so even a negative number is
        // read unchanged.
        QTest::newRow("Scramble as stored") << "Scramble" << QVariant(-4) << "scramble" << QVariant(-4);
        QTest::newRow("LineThickness 140") << "LineThickness" << QVariant(140) << "lineThickness" << QVariant(1.4);
        QTest::newRow("TightLayout true") << "TightLayout" << QVariant(true) << "tightLayout" << QVariant(1);
        QTest::newRow("Letters as stored") << "Letters" << QVariant("xyz") << "letters" << QVariant("xyz");
        QTest::newRow("dates") << "LastUpdateCheck" << QVariant(QDate(2023, 2, 28)) << "lastUpdateCheck"
                               << QVariant(QDate(2023, 2, 28));
    }

    void storedValuesNormalise()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        {
            QScopedPointer<QSettings> settings(openDefaults());
            settings->setValue(key, stored);
        }
        // The record is not given defaults first: load() alone has to fill it, both from the one
        // stored key and for the absent ones.
        MPreferences p;
        p.load();
        QCOMPARE(fields(p).value(field), expected);
    }

    // Margins that each stay within their range but leave less than the minimum room together on the
    // stored paper (3 in across, 2 in down) read as the defaults, with a log line; margins that leave
    // that much are kept.
    void marginsMustLeaveRoom_data()
    {
        // The four stored numbers are left, top, right and bottom, in twips. The paper is given by
        // its store code: 1001 Letter, 1002 Legal, 1003 A4. Orientation 1 is landscape, which
        // swaps the page's width and height before the room is worked out.
        QTest::addColumn<int>("paperCode");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<bool>("kept");
        QTest::newRow("8 in left and right, Letter") << 1001 << 0 << QList<int>{11520, 576, 11520, 432} << false;
        QTest::newRow("10 in top and 1 in bottom, Letter") << 1001 << 0 << QList<int>{972, 14400, 720, 1440} << false;
        // Legal is 20160 twips tall, so 14400 + 1440 leaves 4320, above the required 2880. On
        // Letter, in the row before, the same two margins add up to the full 15840 and leave
        // nothing.
        QTest::newRow("10 in top and 1 in bottom, Legal") << 1002 << 0 << QList<int>{972, 14400, 720, 1440} << true;
        QTest::newRow("10 in top, Letter landscape") << 1001 << 1 << QList<int>{972, 14400, 720, 432} << false;
        // Landscape Letter is 15840 wide: 8640 + 6480 leaves 720, short of the 4320 required.
        QTest::newRow("6 in and 4.5 in across, Letter landscape") << 1001 << 1 << QList<int>{8640, 576, 6480, 432}
                                                                  << false;
        // 5760 on both sides of a 15840 width leaves exactly 4320, so the minimum itself is
        // allowed. In portrait the same margins would leave only 720.
        QTest::newRow("4 in left and right, Letter landscape") << 1001 << 1 << QList<int>{5760, 576, 5760, 432}
                                                               << true;
        QTest::newRow("4 in left and right, A4") << 1003 << 0 << QList<int>{5760, 576, 5760, 432} << false;
        QTest::newRow("4.2 in left and right, A4") << 1003 << 0 << QList<int>{6048, 576, 6048, 432} << false;
        // Each fits its own range; together they leave a sliver.
        QTest::newRow("10 in top, 0.9993 in bottom, Letter") << 1001 << 0 << QList<int>{972, 14400, 720, 1439}
                                                             << false;
        QTest::newRow("10 in top, 0.9 in bottom, Letter") << 1001 << 0 << QList<int>{972, 14400, 720, 1296} << false;
        // 12240 - 11520 - 719 leaves a single twip across. A check that only asked for more than
        // nothing would let this through.
        QTest::newRow("8 in left, 0.4993 in right, Letter") << 1001 << 0 << QList<int>{11520, 576, 719, 432}
                                                            << false;
        // These rows pin the limit to the twip. 12240 - 3960 - 3960 is exactly 4320 and is kept;
        // one more twip on the left leaves 4319, and the margins are rejected.
        QTest::newRow("3 in across, Letter") << 1001 << 0 << QList<int>{3960, 576, 3960, 432} << true;
        QTest::newRow("a twip under 3 in across, Letter") << 1001 << 0 << QList<int>{3961, 576, 3960, 432} << false;
        // The same limit downwards: 15840 - 12528 - 432 is exactly 2880 and is kept, while 12529
        // in the next row leaves 2879.
        QTest::newRow("2 in down, Letter") << 1001 << 0 << QList<int>{972, 12528, 720, 432} << true;
        QTest::newRow("a twip under 2 in down, Letter") << 1001 << 0 << QList<int>{972, 12529, 720, 432} << false;
    }
    void marginsMustLeaveRoom()
    {
        QFETCH(int, paperCode);
        QFETCH(int, orientation);
        QFETCH(QList<int>, stored);
        QFETCH(bool, kept);
        {
            QScopedPointer<QSettings> settings(openDefaults());
            // Paper and orientation are stored together with the margins, because load() judges
            // the margins against the stored page and not against the default one.
            settings->setValue("DefaultPageSize2", paperCode);
            settings->setValue("DefaultPageOrientation", orientation);
            settings->setValue("Left", stored[0]);
            settings->setValue("Top", stored[1]);
            settings->setValue("Right", stored[2]);
            settings->setValue("Bottom", stored[3]);
        }
        ScopedLog log;
        MPreferences p;
        p.load();
        const MIntRect storedRect(stored[0], stored[1], stored[2], stored[3]);
        // The four edges stand or fall together: if one pair leaves too little room, the other
        // pair goes back to its defaults too, even where it was fine.
        QCOMPARE(p.margins, kept ? storedRect : MIntRect(972, 576, 720, 432));
        // This must hold in either case, since the default margins that replace rejected ones have
        // to fit the stored page themselves.
        QVERIFY(defaultMarginsFitPage(p));
        // Only this one message is counted, so a warning about something else would not disturb
        // the result.
        const QStringList lines = log.messages("(W) ").filter(QStringLiteral("leave no room"));
        QCOMPARE(lines.size(), kept ? 0 : 1);
    }

    // A stored number the loader cannot read as a whole number within int's range reads as its
    // factory value, with a warning naming the key; whole numbers stored as text read as they are.
    void unreadableNumbersReadAsFactoryValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QString>("factory");   // the value the warning names; empty: no warning
        // Text that is not a whole number gives the factory value, unlike a whole number out of
        // range, which is clamped or folded. "1e10", "3960.7" and, further down, "0x10" count as
        // unreadable; no part of such a text is used.
        QTest::newRow("Left abc") << "Left" << "abc" << "margins.left" << QVariant(972) << "972";
        QTest::newRow("Left 1e10") << "Left" << "1e10" << "margins.left" << QVariant(972) << "972";
        QTest::newRow("Left 3960.7") << "Left" << "3960.7" << "margins.left" << QVariant(972) << "972";
        // One more than the largest int, 2147483647. It is refused as unreadable and not clamped,
        // whereas 2147483647 itself is still a number and goes through the range check.
        QTest::newRow("Left past int") << "Left" << "2147483648" << "margins.left" << QVariant(972) << "972";
        QTest::newRow("Left empty") << "Left" << "" << "margins.left" << QVariant(972) << "972";
        QTest::newRow("Left 3960") << "Left" << "3960" << "margins.left" << QVariant(3960) << "";
        QTest::newRow("Bottom 0x10") << "Bottom" << "0x10" << "margins.bottom" << QVariant(432) << "432";
        QTest::newRow("NumChoices abc") << "NumChoices" << "abc" << "numChoices" << QVariant(4) << "4";
        QTest::newRow("NumChoices 3") << "NumChoices" << "3" << "numChoices" << QVariant(3) << "";
        // The record gets 1.0, but the warning names 100, because it gives the factory value in
        // the form the store uses. The paper row at the end does the same with 1001.
        QTest::newRow("LineThickness 1.5") << "LineThickness" << "1.5" << "lineThickness" << QVariant(1.0) << "100";
        // Unreadable text gives the factory 3, while an unknown number such as 7 gives 1. The two
        // fallbacks are separate and must not be merged.
        QTest::newRow("GreatIntStyle two") << "GreatIntStyle" << "two" << "greatIntStyle" << QVariant(3) << "3";
        QTest::newRow("ShowTips yes") << "ShowTips" << "yes" << "showTips" << QVariant(1) << "1";
        QTest::newRow("PageNum 1e0") << "PageNum" << "1e0" << "pageNum" << QVariant(1) << "1";
        QTest::newRow("NameLine -0.5") << "NameLine" << "-0.5" << "nameLine" << QVariant(1) << "1";
        QTest::newRow("Scramble -4") << "Scramble" << "-4" << "scramble" << QVariant(-4) << "";
        // The factory paper, Letter, not the 0 that reads as A4.
        QTest::newRow("DefaultPageSize2 abc") << "DefaultPageSize2" << "abc" << "defaultPageSize" << QVariant(0)
                                              << "1001";
    }
    void unreadableNumbersReadAsFactoryValues()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        QFETCH(QString, factory);
        {
            QScopedPointer<QSettings> settings(openDefaults());
            settings->setValue(key, stored);
        }
        ScopedLog log;
        MPreferences p;
        p.load();
        QCOMPARE(fields(p).value(field), expected);
        const QString warning = QStringLiteral("Preferences - \"%1\" holds \"%2\", not a whole number; using %3");
        // The whole list of warnings is compared, so an extra warning about another key fails the
        // test as well. An empty factory text means that no warning at all is expected.
        QCOMPARE(log.messages("(W) "),
                 factory.isEmpty() ? QStringList() : QStringList{warning.arg(key, stored, factory)});
    }

    // A stored code read as another is logged; one read as it stands is not.
    void foldedCodesAreLogged_data()
    {
        // The value after "using" is the stored code that the loader falls back to, not the value
        // in memory. For the paper that is 1001, although the field then holds 0.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("warning");   // empty: none
        QTest::newRow("GreatIntStyle 7") << "GreatIntStyle" << 7
                                         << "Preferences - \"GreatIntStyle\" holds 7, not a value it takes; using 1";
        QTest::newRow("GreatIntStyle 2") << "GreatIntStyle" << 2 << "";
        QTest::newRow("Sort By 9") << "Sort By" << 9 << "Preferences - \"Sort By\" holds 9, not a value it takes; using 1";
        QTest::newRow("Units 2") << "Units" << 2 << "";
        QTest::newRow("UseHttps 9") << "UseHttps" << 9
                                    << "Preferences - \"UseHttps\" holds 9, not a value it takes; using 0";
        QTest::newRow("MergeMethod 1") << "MergeMethod" << 1 << "";
        QTest::newRow("NoneOfThese -1") << "NoneOfThese" << -1
                                        << "Preferences - \"NoneOfThese\" holds -1, not a value it takes; using 2";
        QTest::newRow("DefaultPageSize2 7")
            << "DefaultPageSize2" << 7
            << "Preferences - \"DefaultPageSize2\" holds 7, not a value it takes; using 1001";
        QTest::newRow("DefaultPageSize2 -5")
            << "DefaultPageSize2" << -5
            << "Preferences - \"DefaultPageSize2\" holds -5, not a value it takes; using 1001";
        QTest::newRow("DefaultPageSize2 at int's top")
            << "DefaultPageSize2" << 2147483647
            << "Preferences - \"DefaultPageSize2\" holds 2147483647, not a value it takes; using 1001";
        QTest::newRow("DefaultPageSize2 1002") << "DefaultPageSize2" << 1002 << "";
        // An older code under the newer key is a value it takes, so it is converted without a
        // warning.
        QTest::newRow("DefaultPageSize2 old Legal") << "DefaultPageSize2" << 3 << "";
        QTest::newRow("DefaultPageSize 1001") << "DefaultPageSize" << 1001 << "";
        // For the older key the warning names Letter by its older code, 2, where the newer key
        // says 1001.
        QTest::newRow("DefaultPageSize 5")
            << "DefaultPageSize" << 5 << "Preferences - \"DefaultPageSize\" holds 5, not a value it takes; using 2";
        QTest::newRow("DefaultPageOrientation 7")
            << "DefaultPageOrientation" << 7
            << "Preferences - \"DefaultPageOrientation\" holds 7, not a value it takes; using 0";
        QTest::newRow("DefaultPageOrientation 1") << "DefaultPageOrientation" << 1 << "";
    }
    void foldedCodesAreLogged()
    {
        QFETCH(QString, key);
        QFETCH(int, stored);
        QFETCH(QString, warning);
        {
            QScopedPointer<QSettings> settings(openDefaults());
            settings->setValue(key, stored);
        }
        ScopedLog log;
        MPreferences p;
        p.load();
        QCOMPARE(log.messages("(W) "), warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    // Given a list, the loader hands its corrections to the caller and logs nothing itself.
    void correctionsGoToTheCallersList()
    {
        {
            QScopedPointer<QSettings> settings(openDefaults());
            // The three values cover three kinds of correction: an unreadable text, a number
            // outside its range, and margins that are each acceptable but do not fit together.
            settings->setValue("Left", "abc");
            settings->setValue("NumChoices", 9);
            settings->setValue("Right", 11520);
        }
        ScopedLog log;
        MPreferences p;
        QStringList corrections;
        p.load(&corrections);
        // The order is part of the check. Left is replaced by 972 before the room is worked out,
        // so the last message shows 972 and not "abc": 972 + 11520 is 12492, more than Letter's
        // 12240.
        QCOMPARE(corrections,
                 QStringList({QStringLiteral("Preferences - \"NumChoices\" holds 9, outside 2 to 5; using 5"),
                              QStringLiteral("Preferences - \"Left\" holds \"abc\", not a whole number; using 972"),
                              QStringLiteral("Preferences - margins 972, 576, 11520, 432 leave no room on the page; "
                                             "using 972, 576, 720, 432")}));
        QVERIFY(log.text().isEmpty());
        QCOMPARE(p.margins, MIntRect(972, 576, 720, 432));
    }

    // 0.125 is held exactly in binary, so times 100 it is a true tie at 12.5. It has to become 13;
    // cutting off the fraction or rounding to the even number would give 12.
    void lineThicknessRoundsHalfAway()
    {
        MPreferences p = defaults();
        p.lineThickness = 0.125;
        p.save();
        QScopedPointer<QSettings> settings(openDefaults());
        QCOMPARE(settings->value("LineThickness").toInt(), 13);
    }

    // Two series of store codes lead to the same papers: 0, 2 and 3 are the older one, 1001 to
    // 1003 the newer. Any other code, such as 1 or 1004, reads as Letter.
    void pageSizeCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("pageSize");
        QTest::newRow("old A4") << 0 << 7;
        QTest::newRow("old Letter") << 2 << 0;
        QTest::newRow("old Legal") << 3 << 1;
        QTest::newRow("Letter") << 1001 << 0;
        QTest::newRow("Legal") << 1002 << 1;
        QTest::newRow("A4") << 1003 << 7;
        QTest::newRow("other") << 1 << 0;
        QTest::newRow("other high") << 1004 << 0;
    }

    void pageSizeCodes()
    {
        QFETCH(int, code);
        QFETCH(int, pageSize);
        QCOMPARE(pageSizeFromSettingsCode(code), pageSize);
        // Only the newer codes convert back to themselves. An older one does not: 0 reads as 7,
        // and 7 is written as 1003.
        if (code > 1000 && code < 1004)
            QCOMPARE(pageSizeToSettingsCode(pageSize), code);
    }

    // The argument is a paper as held in memory, where 3 has no store code of its own. It must not
    // be mixed up with the older store code 3, which is Legal.
    void pageSizeToSettingsCodeFallsBackToLetter()
    {
        QCOMPARE(pageSizeToSettingsCode(3), 1001);
        QCOMPARE(pageSizeToSettingsCode(-1), 1001);
    }

    // An invalid QVariant stands for a key that is not in the store. This has to be kept apart
    // from a stored 0, which is the older code for A4.
    void pageSizeKeys_data()
    {
        QTest::addColumn<QVariant>("oldCode");
        QTest::addColumn<QVariant>("newCode");
        QTest::addColumn<int>("pageSize");
        QTest::newRow("neither") << QVariant() << QVariant() << 0;
        QTest::newRow("only old A4") << QVariant(0) << QVariant() << 7;
        QTest::newRow("only old Legal") << QVariant(3) << QVariant() << 1;
        QTest::newRow("only new Legal") << QVariant() << QVariant(1002) << 1;
        QTest::newRow("new wins over old") << QVariant(0) << QVariant(1002) << 1;
        // Letter under the newer key must win even though it is also the default; otherwise the
        // older A4 would come back after the user had chosen Letter.
        QTest::newRow("new Letter over old A4") << QVariant(0) << QVariant(1001) << 0;
    }

    void pageSizeKeys()
    {
        QFETCH(QVariant, oldCode);
        QFETCH(QVariant, newCode);
        QFETCH(int, pageSize);
        {
            QScopedPointer<QSettings> settings(openDefaults());
            if (oldCode.isValid())
                settings->setValue("DefaultPageSize", oldCode);
            if (newCode.isValid())
                settings->setValue("DefaultPageSize2", newCode);
        }
        MPreferences p;
        p.load();
        QCOMPARE(p.defaultPageSize, pageSize);
    }

    // save() writes the paper under the newer key only, so the older key keeps its 3 (Legal) while
    // the newer one gets 1003 (A4). load() prefers the newer key, so the two may disagree.
    void savingPageSizeLeavesOldKey()
    {
        {
            QScopedPointer<QSettings> settings(openDefaults());
            settings->setValue("DefaultPageSize", 3);
        }
        MPreferences p = defaults();
        p.defaultPageSize = 7;
        p.save();
        QScopedPointer<QSettings> settings(openDefaults());
        QCOMPARE(settings->value("DefaultPageSize2").toInt(), 1003);
        QCOMPARE(settings->value("DefaultPageSize").toInt(), 3);
    }

    // A 0 in the field means that save() does not touch the key, so it cannot be used to reset a
    // stored choice.
    void useHttpsZeroKeepsStoredValue()
    {
        {
            QScopedPointer<QSettings> settings(openDefaults());
            settings->setValue("UseHttps", 2);
        }
        MPreferences p = defaults();
        p.save();
        p.load();
        QCOMPARE(p.useHttps, 2);

        // A value other than 0 does replace the stored 2. Saving 0 after it leaves that 1 in
        // place, and the next load() brings it back into the record.
        p.useHttps = 1;
        p.save();
        p.useHttps = 0;
        p.save();
        p.load();
        QCOMPARE(p.useHttps, 1);
    }

    // Each setter updates the record and writes its date to the store at once, without a save().
    // That is why a second record can pick both dates up through the reload methods.
    void datesHaveTheirOwnSetters()
    {
        MPreferences p = defaults();
        p.setLastUpdateCheck(QDate(2024, 3, 1));
        p.setNextNotificationCheck(QDate(2024, 4, 2));
        QCOMPARE(p.lastUpdateCheck, QDate(2024, 3, 1));

        MPreferences other = defaults();
        other.reloadLastUpdateCheck();
        other.reloadNextNotificationCheck();
        QCOMPARE(other.lastUpdateCheck, QDate(2024, 3, 1));
        QCOMPARE(other.nextNotificationCheck, QDate(2024, 4, 2));

        // save leaves the stored dates alone; load reads them.
        other.lastUpdateCheck = QDate(2000, 1, 1);
        // The record holds a date from 2000 at this point. If save() wrote dates, a record loaded
        // long ago could overwrite a newer one in the store.
        other.save();
        other.load();
        QCOMPARE(other.lastUpdateCheck, QDate(2024, 3, 1));

        // With the key gone, reloading clears the field to an invalid date and does not keep the
        // one read before.
        QSettings().clear();
        other.reloadLastUpdateCheck();
        QVERIFY(!other.lastUpdateCheck.isValid());
    }

    // Method 0 is group, 1 is end to end and 2 means ask. The result is the method to use, or 3
    // when there is no answer. "questions" is how often the dialog hook must have been called.
    void askMergeMethod_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("hook");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("always");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("methodAfter");
        QTest::addColumn<int>("questions");
        // With a fixed method the hook must not run. The answer it would give is the opposite
        // method with "always" set, so using it by mistake would change both the result and the
        // record.
        QTest::newRow("fixed end to end") << 1 << true << true << 0 << true << 1 << 1 << 0;
        QTest::newRow("fixed group") << 0 << true << true << 1 << true << 0 << 0 << 0;
        // No dialog and a cancelled one end alike: the result is 3 and the method stays 2, so the
        // next call asks again. The other parts of a cancelled answer are ignored, even "always".
        QTest::newRow("no dialog installed") << 2 << false << true << 1 << true << 3 << 2 << 0;
        QTest::newRow("cancelled") << 2 << true << false << 1 << true << 3 << 2 << 1;
        // An answer without "always" counts for this one call: the result is 1 but the record
        // stays at 2. With "always" the choice is also put into the record.
        QTest::newRow("end to end once") << 2 << true << true << 1 << false << 1 << 2 << 1;
        QTest::newRow("group once") << 2 << true << true << 0 << false << 0 << 2 << 1;
        QTest::newRow("group always") << 2 << true << true << 0 << true << 0 << 0 << 1;
        QTest::newRow("end to end always") << 2 << true << true << 1 << true << 1 << 1 << 1;
    }

    void askMergeMethod()
    {
        QFETCH(int, method);
        QFETCH(bool, hook);
        QFETCH(bool, accepted);
        QFETCH(int, chosen);
        QFETCH(bool, always);
        QFETCH(int, result);
        QFETCH(int, methodAfter);
        QFETCH(int, questions);

        int asked = 0;
        if (hook) {
            // The hook captures the locals of this run by reference, so it must not be called once
            // the function has returned. It is therefore taken out again below.
            MPreferences::setMergeMethodQuestion([&] {
                ++asked;
                return MMergeMethodAnswer{accepted, chosen, always};
            });
        } else {
            MPreferences::setMergeMethodQuestion(nullptr);
        }
        MPreferences p = defaults();
        p.mergeMethod = method;
        QCOMPARE(p.askMergeMethod(), result);
        QCOMPARE(p.mergeMethod, methodAfter);
        QCOMPARE(asked, questions);
        MPreferences::setMergeMethodQuestion(nullptr);

        // Nothing is written until the caller saves.
        QVERIFY(!QSettings().contains(QStringLiteral("Defaults/MergeMethod")));
    }

    void toolbarIconSize()
    {
        MPreferences p = defaults();
        QCOMPARE(p.toolbarIconSize(), QSize(16, 16));
        // The field is an int, and a value other than 1 also selects the large icons.
        p.largeToolbarIcons = 3;
        QCOMPARE(p.toolbarIconSize(), QSize(32, 32));
    }

    // A number without a name gives "Unknown" at both ends of the range. The ranges do not all
    // start alike: the greatest integer styles begin at 1, so their 0 is unknown, while 0 has a
    // name for the units.
    void codeNames()
    {
        QCOMPARE(combinatoricsStyleName(0), QStringLiteral("Subscript"));
        QCOMPARE(combinatoricsStyleName(1), QStringLiteral("Function"));
        QCOMPARE(combinatoricsStyleName(2), QStringLiteral("Unknown"));
        QCOMPARE(greatIntStyleName(0), QStringLiteral("Unknown"));
        QCOMPARE(greatIntStyleName(1), QStringLiteral("SingleBracket"));
        QCOMPARE(greatIntStyleName(2), QStringLiteral("HollowBracket"));
        QCOMPARE(greatIntStyleName(3), QStringLiteral("Floor"));
        QCOMPARE(greatIntStyleName(4), QStringLiteral("Unknown"));
        QCOMPARE(unitsName(0), QStringLiteral("Either"));
        QCOMPARE(unitsName(2), QStringLiteral("Imperial"));
        QCOMPARE(unitsName(-1), QStringLiteral("Unknown"));
        QCOMPARE(noneOfTheseName(1), QStringLiteral("Sometimes"));
        QCOMPARE(noneOfTheseName(2), QStringLiteral("Always"));
        QCOMPARE(noneOfTheseName(3), QStringLiteral("Unknown"));
        QCOMPARE(variablePreferenceName(0), QStringLiteral("TopicDefault"));
        QCOMPARE(variablePreferenceName(1), QStringLiteral("PreferX"));
        QCOMPARE(vectorStyleName(1), QStringLiteral("Arrow"));
        QCOMPARE(vectorStyleName(2), QStringLiteral("Unknown"));
    }
};

VELTO_TEST_CLASS(TstPreferences)
#include "tst_preferences.moc"
