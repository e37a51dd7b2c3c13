/*
 * Checks the compiled-in real-world tables and the data sets that MRealWorldData builds from them.
 * A strict reader parses each table on its own, a catalogue of expected sizes, ends and ranges is
 * held against the result, and the builds are then compared with the same parsed rows. Samples
 * without a table are checked by range, grid and average instead. Two things are shared with the
 * code under test: the random generator, seeded before each run, and currentUnits, which is
 * restored after it. Both have to be set before a data set is chosen, because the choice depends
 * on them.
 */
#include "datastatistics.h"
#include "mrealworlddata.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "scopedlog.h"
#include "testregistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>

#include <cmath>
#include <limits>

namespace {

// One parsed table line. The digits after the point are counted from the text, because the double
// no longer tells them: 7.50 has two decimals, but its value is just 7.5.
struct StoredRealWorldRow
{
    double value = 0.0;
    int decimals = 0;
    QString label;
};

// What the reader found in one table. Rows stay in file order, so an index into labels() and the
// same index into values() belong to one row.
struct StoredRealWorldFile
{
    QString firstComment;
    QList<StoredRealWorldRow> rows;
    // Lines that fit neither a comment nor a row, or the single entry "missing" when the table
    // can't be opened. Rows are usable as a whole table when this is empty.
    QStringList badLines;

    QStringList labels() const
    {
        QStringList out;
        for (const StoredRealWorldRow& row : rows)
            out.append(row.label);
        return out;
    }
    QList<double> values() const
    {
        QList<double> out;
        for (const StoredRealWorldRow& row : rows)
            out.append(row.value);
        return out;
    }
};

// Reads a compiled-in table strictly: every line that is no comment must be a plain decimal number,
// one tab and a non-empty label.
StoredRealWorldFile readStoredRealWorldFile(const QString& name)
{
    StoredRealWorldFile result;
    QFile file(QStringLiteral(":/realworld/") + name);
    // A missing table is reported as a bad line, so a check of badLines names the cause instead of
    // leaving an unexplained empty table.
    if (!file.open(QIODevice::ReadOnly)) {
        result.badLines.append(QStringLiteral("missing"));
        return result;
    }
    // Group 1 is the whole part, group 2 the optional fraction, group 3 the label. "1,477,953",
    // "5." and a second tab right after the first all fail to match.
    static const QRegularExpression rowPattern(QStringLiteral("^(-?\\d+)(?:\\.(\\d+))?\\t(\\S.*)$"));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // Splitting at newlines leaves an empty piece after the last one, which is no bad line.
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('#'))) {
            // Later comment lines are skipped; the first is kept because the catalogue check looks
            // for the source there.
            if (result.firstComment.isEmpty())
                result.firstComment = line;
            continue;
        }
        const QRegularExpressionMatch match = rowPattern.match(line);
        if (!match.hasMatch()) {
            result.badLines.append(line);
            continue;
        }
        StoredRealWorldRow row;
        row.value = line.section(QLatin1Char('\t'), 0, 0).toDouble();
        // A row without a fraction leaves group 2 empty and gets 0.
        row.decimals = int(match.captured(2).size());
        row.label = match.captured(3);
        result.rows.append(row);
    }
    return result;
}

// English names, spelled as in the stored month table, so they match labels while no translator is
// installed.
const QStringList& realWorldMonths()
{
    static const QStringList months{"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
    return months;
}

// Whether the labels follow in the order of the stored table (the table's labels are unique).
bool inStoredOrder(const QStringList& labels, const QStringList& stored)
{
    // Each search starts just after the previous hit. With A, B, C, D stored, {B, D} passes, while
    // {D, B} fails because B is looked for behind D. A label that comes twice fails too.
    qsizetype from = 0;
    for (const QString& label : labels) {
        const qsizetype at = stored.indexOf(label, from);
        if (at < 0)
            return false;
        from = at + 1;
    }
    return true;
}

// The 64 values expected of sample 101, in their fixed order.
QList<double> worldSeriesGames()
{
    return {7, 6, 4, 7, 5, 6, 5, 4, 5, 4, 4, 6, 7, 7, 5, 4, 4, 7, 6, 6, 6, 6, 7, 4, 4, 5, 7, 7, 7, 5, 5, 7,
            6, 6, 7, 6, 6, 4, 7, 5, 7, 7, 7, 5, 5, 7, 7, 4, 7, 7, 4, 7, 5, 7, 6, 7, 7, 7, 7, 4, 6, 7, 6, 4};
}

// Takes the earliest match for each value, which leaves the longest rest for the values after it,
// so a match is found whenever there is one. {4, 5} matches {7, 6, 4, 7, 5} at the indices 2 and
// 4. The values are small whole numbers, so comparing doubles exactly is fine.
bool isSubsequence(const QList<double>& part, const QList<double>& whole)
{
    qsizetype at = 0;
    for (double v : part) {
        while (at < whole.size() && whole[at] != v)
            ++at;
        if (at == whole.size())
            return false;
        // Steps past the match, so that one element can't serve two equal values.
        ++at;
    }
    return true;
}

// Translates "January", "Andorra" and one title in the data sets' context only.
class RealWorldTestTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // A text looked up in another context stays in English and fails the translation checks.
        if (qstrcmp(context, "MAbsValueEquationsGenerator") != 0)
            return QString();
        if (qstrcmp(sourceText, "January") == 0)
            return QStringLiteral("Janvier");
        if (qstrcmp(sourceText, "Andorra") == 0)
            return QStringLiteral("Andorre");
        if (qstrcmp(sourceText, "Life Expectancy") == 0)
            return QStringLiteral("Espérance de vie");
        // A null string tells Qt that there is no translation here, and the source text is used in
        // the end.
        return QString();
    }
    // A QTranslator without a loaded file calls itself empty, and installTranslator reports
    // failure for an empty one.
    bool isEmpty() const override { return false; }
};

} // namespace

class TstRealWorldData : public QObject
{
    Q_OBJECT

    int m_savedUnits = 0;

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so a row draws the same
    // random numbers whether it runs alone or after others. The statistical bounds below rely on
    // that.
    void init()
    {
        threadSrand(4242);
        m_savedUnits = currentUnits.load();
    }
    // Runs after a failed check as well, so units set by one row don't leak into the next.
    void cleanup() { currentUnits.store(m_savedUnits); }

    // One row per stored table. An empty label or a NaN means that the catalogue doesn't state
    // that end, and the check is skipped.
    void storedTablesMatchTheCatalogue_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("rows");
        // name, country, year, month, income
        QTest::addColumn<QString>("labelKind");
        QTest::addColumn<QString>("firstLabel");
        QTest::addColumn<double>("firstValue"); // NaN: not stated
        QTest::addColumn<QString>("lastLabel");
        QTest::addColumn<double>("lastValue");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("decimals");
        // descending, alphabetical, period or empty
        QTest::addColumn<QString>("order");
        const double any = std::numeric_limits<double>::quiet_NaN();
        // Uses the file name as the row's tag too, so a failure names the table.
        auto row = [](const char* file, int rows, const char* kind, const char* first, double firstValue,
                      const char* last, double lastValue, double lo, double hi, int decimals, const char* order) {
            QTest::newRow(file) << QString::fromUtf8(file) << rows << QString::fromUtf8(kind)
                                << QString::fromUtf8(first) << firstValue << QString::fromUtf8(last) << lastValue
                                << lo << hi << decimals << QString::fromUtf8(order);
        };
        row("set02.tsv", 192, "name", "Niger", 6.89, "Singapore", 0.8, 0.8, 6.89, 2, "descending");
        row("set03.tsv", 190, "name", "Andorra", 84.2, "Sierra Leone", 47.5, 47.5, 84.2, 1, "");
        row("set04.tsv", 189, "name", "Macau", any, "Central African Rep.", any, 604, 142564, 0, "descending");
        row("set05.tsv", 51, "name", "", any, "", any, 74.1, 83.8, 1, "");
        row("set06.tsv", 45, "name", "United States", 104, "", any, 3, 104, 0, "");
        row("set07.tsv", 84, "name", "Shanghai", any, "", any, 3039439, 24150000, 0, "");
        row("set08-km.tsv", 56, "name", "Alaska", 1477953, "Guam", any, 158, 1477953, 0, "");
        row("set08-mi.tsv", 56, "name", "Alaska", 570640, "Guam", any, 61, 570640, 0, "");
        row("set09.tsv", 51, "name", "", any, "", any, 17.3, 48.5, 1, "descending");
        row("set10.tsv", 101, "name", "New York", any, "", any, 204214, 8175133, 0, "");
        row("set11.tsv", 150, "name", "", any, "", any, 1.5, 193, 1, "alphabetical");
        row("set12.tsv", 68, "name", "Artichoke", any, "Zucchini", any, 22, 730, 0, "");
        // One label occurs twice in this table; the uniqueness check allows for it by file name.
        row("set13.tsv", 44, "name", "", any, "", any, 42, 69, 0, "");
        row("set14.tsv", 100, "name", "", any, "", any, 34, 68, 0, "");
        row("set15.tsv", 85, "name", "", any, "", any, 1, 11, 0, "descending");
        row("set16-m.tsv", 109, "name", "Mount Everest", 8848, "", any, 7200, 8848, 0, "descending");
        row("set16-ft.tsv", 109, "name", "Mount Everest", 29029, "", any, 23622, 29029, 0, "descending");
        row("set17.tsv", 90, "name", "", any, "", any, 10, 459565, 0, "descending");
        row("set18.tsv", 51, "name", "", any, "", any, 0, 7.5, 3, "alphabetical");
        row("set19.tsv", 298, "name", "", any, "", any, 17, 88, 0, "");
        row("set20.tsv", 33, "name", "", any, "", any, 61.2, 4827, 1, "alphabetical");
        row("set21.tsv", 28, "name", "", any, "", any, 0, 3550, 1, "alphabetical");
        row("set22.tsv", 314, "name", "", any, "", any, 1, 54, 0, "descending");
        row("set23.tsv", 35, "name", "", any, "", any, 1, 11, 0, "descending");
        // Year tables run without gaps, so the row count follows from the ends: 2015 - 1870 + 1 =
        // 146.
        row("set201.tsv", 146, "year", "1870", any, "2015", any, 2, 49, 0, "period");
        row("set202.tsv", 25, "year", "1990", any, "2014", any, 7.6, 9.1, 1, "period");
        row("set203.tsv", 43, "year", "1970", any, "2012", any, 6, 24, 0, "period");
        row("set204.tsv", 65, "year", "1950", any, "2014", any, 2.9, 9.7, 1, "period");
        row("set205.tsv", 154, "year", "1860", any, "2013", any, 0, 15, 0, "period");
        row("set206.tsv", 66, "year", "1950", any, "2015", any, 2, 21.5, 2, "period");
        // Steps of $5,000 from $5,000 to $200,000 make 40 rows.
        row("set207.tsv", 40, "income", "$5,000", 10, "$200,000", 25, 10, 25, 0, "period");
        row("set208.tsv", 35, "year", "1980", any, "2014", any, 20, 54, 0, "period");
        row("set209.tsv", 35, "year", "1980", any, "2014", any, 5, 13, 0, "period");
        row("set210.tsv", 12, "month", "January", 10, "December", 15, 7, 22, 0, "period");
        row("set211.tsv", 105, "year", "1910", any, "2014", any, 0, 15, 0, "period");
        row("set212.tsv", 35, "year", "1980", any, "2014", any, 492, 520, 0, "period");
        row("set213.tsv", 35, "year", "1980", any, "2014", any, 496, 509, 0, "period");
        // Every fourth year from 1908 to 2012 would make 27 rows; the three Games not held leave
        // 24.
        row("set214.tsv", 24, "year", "1908", any, "2012", any, 2, 37, 0, "period");
        row("set215.tsv", 55, "year", "1960", any, "2014", any, 10, 116, 0, "period");
        row("set216.tsv", 45, "year", "1970", any, "2014", any, 2, 17, 0, "period");
        row("set217.tsv", 114, "year", "1900", any, "2013", any, 0, 2, 1, "period");
        row("set218-pennies.tsv", 115, "year", "1900", any, "2014", any, 7, 16726, 0, "period");
        row("set218-dimes.tsv", 115, "year", "1900", any, "2014", any, 0, 3661, 0, "period");
    }

    void storedTablesMatchTheCatalogue()
    {
        QFETCH(QString, file);
        QFETCH(int, rows);
        QFETCH(QString, labelKind);
        QFETCH(QString, firstLabel);
        QFETCH(double, firstValue);
        QFETCH(QString, lastLabel);
        QFETCH(double, lastValue);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(int, decimals);
        QFETCH(QString, order);

        const StoredRealWorldFile stored = readStoredRealWorldFile(file);
        // Comes first, so that a malformed line is shown as text rather than as a wrong row count
        // further down.
        QVERIFY2(stored.badLines.isEmpty(), qPrintable(stored.badLines.join(QLatin1Char('|'))));
        QVERIFY(stored.firstComment.startsWith(QLatin1String("# Source: ")));
        QVERIFY(stored.firstComment.contains(QLatin1String("written for this program"))
                || stored.firstComment.contains(QLatin1String("public domain")));
        // Stops here on a wrong count. The month check below indexes a list of twelve names by row
        // and relies on it.
        QCOMPARE(stored.rows.size(), rows);

        const QStringList labels = stored.labels();
        const QList<double> values = stored.values();
        if (!firstLabel.isEmpty())
            QCOMPARE(labels.first(), firstLabel);
        if (!lastLabel.isEmpty())
            QCOMPARE(labels.last(), lastLabel);
        if (!std::isnan(firstValue))
            QCOMPARE(values.first(), firstValue);
        if (!std::isnan(lastValue))
            QCOMPARE(values.last(), lastValue);
        QCOMPARE(dataMinimum(values), minimum);
        QCOMPARE(dataMaximum(values), maximum);
        // The catalogue states the finest precision in the table. Single rows may be written with
        // fewer digits, so the maximum is compared.
        int mostDecimals = 0;
        for (const StoredRealWorldRow& r : stored.rows)
            mostDecimals = qMax(mostDecimals, r.decimals);
        QCOMPARE(mostDecimals, decimals);
        QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size() - (file == "set13.tsv" ? 1 : 0));

        // A label made up of digits and number signs alone would mean that a number ended up in
        // the label column.
        static const QRegularExpression number(QStringLiteral("^[\\d.,$]+$"));
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const QString& label = labels[i];
            if (labelKind == QLatin1String("name")) {
                QVERIFY2(!number.match(label).hasMatch(), qPrintable(label));
            } else if (labelKind == QLatin1String("month")) {
                QCOMPARE(label, realWorldMonths().at(i));
            } else if (labelKind == QLatin1String("income")) {
                // Row 0 gives $5,000 and row 39 gives $200,000.
                QCOMPARE(label, QStringLiteral("$%1,000").arg(5 * (i + 1)));
            } else {
                QCOMPARE(label.size(), 4);
                const int year = label.toInt();
                if (i > 0) {
                    // Measured from the row before, so 1920 follows 1912 with a step of 8 and 1948
                    // follows 1936 with a step of 12.
                    const int step = year - labels[i - 1].toInt();
                    // The Summer Games every fourth year, none in 1916, 1940 and 1944.
                    if (file == QLatin1String("set214.tsv"))
                        QVERIFY2(step == 4 || (step == 8 && year == 1920) || (step == 12 && year == 1948),
                                 qPrintable(label));
                    else
                        QCOMPARE(step, 1);
                }
            }
        }
        // Equal neighbours are allowed here, unlike in the alphabetical case. "period" needs no
        // branch, because the label checks above already fix the order.
        if (order == QLatin1String("descending")) {
            for (qsizetype i = 1; i < values.size(); ++i)
                QVERIFY2(values[i] <= values[i - 1], qPrintable(labels[i]));
        } else if (order == QLatin1String("alphabetical")) {
            for (qsizetype i = 1; i < labels.size(); ++i)
                QVERIFY2(labels[i - 1] < labels[i], qPrintable(labels[i]));
        }
    }

    void unitFormsAndListedSeriesAgree()
    {
        const StoredRealWorldFile km = readStoredRealWorldFile(QStringLiteral("set08-km.tsv"));
        const StoredRealWorldFile mi = readStoredRealWorldFile(QStringLiteral("set08-mi.tsv"));
        // Equal label lists let the two unit forms be compared row by row.
        QCOMPARE(km.labels(), mi.labels());
        QVERIFY(km.labels().contains(QStringLiteral("District of Columbia")));
        // The half metre allowed below covers the rounding to whole units: 29,029 ft is 8,848.04 m
        // against the stored 8,848.
        const StoredRealWorldFile m = readStoredRealWorldFile(QStringLiteral("set16-m.tsv"));
        const StoredRealWorldFile ft = readStoredRealWorldFile(QStringLiteral("set16-ft.tsv"));
        QCOMPARE(m.labels(), ft.labels());
        // One foot is 0.3048 m: the two tables hold the same heights.
        for (qsizetype i = 0; i < m.rows.size(); ++i)
            QVERIFY(std::fabs(ft.rows[i].value * 0.3048 - m.rows[i].value) < 0.5);
        const StoredRealWorldFile pennies = readStoredRealWorldFile(QStringLiteral("set218-pennies.tsv"));
        const StoredRealWorldFile dimes = readStoredRealWorldFile(QStringLiteral("set218-dimes.tsv"));
        QCOMPARE(pennies.labels(), dimes.labels());

        // The catalogue states just the ends and the range of this table; the full list fixes the
        // rows between as well, and their order.
        const QList<double> rates{10, 10, 12, 13, 13, 13, 14, 15, 16, 17, 17, 18, 19, 19, 19, 20, 20, 20, 21, 21,
                                  22, 22, 22, 22, 23, 23, 23, 23, 23, 23, 24, 24, 24, 24, 24, 24, 24, 25, 25, 25};
        QCOMPARE(readStoredRealWorldFile(QStringLiteral("set207.tsv")).values(), rates);
        const QList<double> revenue{10, 7, 16, 22, 21, 22, 11, 15, 17, 16, 17, 15};
        QCOMPARE(readStoredRealWorldFile(QStringLiteral("set210.tsv")).values(), revenue);
    }

    // Units 1 is metric and 2 imperial; 0 stands in the rows where the units play no part.
    void tablesBuildTheirStoredRows_data()
    {
        QTest::addColumn<int>("setId");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("valueName");
        QTest::newRow("birth rate") << 2 << 0 << "set02.tsv" << "Births/woman";
        QTest::newRow("land area metric") << 8 << 1 << "set08-km.tsv" << "Area (km²)";
        QTest::newRow("land area imperial") << 8 << 2 << "set08-mi.tsv" << "Area (mi²)";
        QTest::newRow("mountains imperial") << 16 << 2 << "set16-ft.tsv" << "Feet";
        // Stays in °C although imperial units are set: the table has one form.
        QTest::newRow("boiling points imperial") << 20 << 2 << "set20.tsv" << "°C";
        QTest::newRow("schools") << 22 << 0 << "set22.tsv" << "Appearances";
    }

    void tablesBuildTheirStoredRows()
    {
        QFETCH(int, setId);
        QFETCH(int, units);
        QFETCH(QString, file);
        QFETCH(QString, valueName);
        // Has to come before the choice, which picks the table form by these units.
        currentUnits.store(units);
        const StoredRealWorldFile stored = readStoredRealWorldFile(file);
        MRealWorldData data;
        // Asking for as many rows as the table has leaves none out, so values and labels must
        // equal the stored ones in order. With an explicit set id the table percentage, here 0,
        // doesn't keep a table from being chosen.
        data.chooseDataSet(int(stored.rows.size()), 0, setId);
        QCOMPARE(data.setId, setId);
        QCOMPARE(data.valueName.toQString(), valueName);
        QCOMPARE(data.values, stored.values());
        QCOMPARE(data.labels, stored.labels());
    }

    void tentCampersAreJitteredPerBuild()
    {
        const StoredRealWorldFile stored = readStoredRealWorldFile(QStringLiteral("set17.tsv"));
        MRealWorldData data;
        data.chooseDataSet(90, 0, 17);
        QCOMPARE(data.labels, stored.labels());
        int changed = 0;
        for (qsizetype i = 0; i < data.values.size(); ++i) {
            const double original = stored.rows[i].value;
            QVERIFY(isNearlyInteger(data.values[i], 400));
            // The move is at most 5 % of the value, and rounding to a whole number adds up to 0.5.
            // A stored 10 may thus end between 9 and 11.
            QVERIFY(std::fabs(data.values[i] - original) <= 0.05 * original + 0.5);
            changed += data.values[i] != original ? 1 : 0;
        }
        // Small values often round back to themselves, so just over half of the 90 rows are
        // required to differ.
        QVERIFY(changed > 45);
    }

    // Low and high bound every draw of a sample, and step is the spacing of its grid, counted from
    // 0. Where units matter, each form has its own bounds.
    void samplesStayOnTheirGrid_data()
    {
        QTest::addColumn<int>("setId");
        QTest::addColumn<int>("units");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("valueName");
        QTest::newRow("hours slept") << 102 << 0 << 0.0 << 24.0 << 0.25 << "Hours";
        QTest::newRow("heights metric") << 104 << 1 << 100.0 << 260.0 << 1.0 << "Centimeters";
        QTest::newRow("heights imperial") << 104 << 2 << 20.0 << 120.0 << 1.0 << "Inches";
        QTest::newRow("hacky sack") << 105 << 0 << 0.0 << 24.0 << 1.0 << "Hits";
        QTest::newRow("hockey goals") << 107 << 0 << 1.0 << 12.0 << 1.0 << "Goals";
        QTest::newRow("running metric") << 108 << 1 << 15.0 << 49.0 << 0.1 << "Minutes";
        QTest::newRow("running imperial") << 108 << 2 << 15.0 << 49.0 << 0.1 << "Minutes";
        QTest::newRow("first job") << 109 << 0 << 11.0 << 23.0 << 1.0 << "Age";
        QTest::newRow("household income") << 110 << 0 << 5000.0 << 48950.0 << 50.0 << "Income ($)";
        QTest::newRow("precipitation metric") << 111 << 1 << 40.0 << 160.0 << 1.0 << "cm";
        QTest::newRow("precipitation imperial") << 111 << 2 << 5.0 << 70.0 << 0.2 << "Inches";
        QTest::newRow("car masses") << 114 << 1 << 800.0 << 1995.0 << 5.0 << "Mass (kg)";
        QTest::newRow("car weights") << 114 << 2 << 1800.0 << 4195.0 << 5.0 << "Weight (lb)";
        QTest::newRow("book titles") << 116 << 0 << 1.0 << 6.0 << 1.0 << "# Words";
    }

    void samplesStayOnTheirGrid()
    {
        QFETCH(int, setId);
        QFETCH(int, units);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(double, step);
        QFETCH(QString, valueName);
        currentUnits.store(units);
        MRealWorldData data;
        // The id names a sample, so one is built although the table percentage is 100.
        data.chooseDataSet(3000, 100, setId);
        QCOMPARE(data.setId, setId);
        QCOMPARE(data.values.size(), 3000);
        // Samples have no row names, unlike tables and series.
        QVERIFY(data.labels.isEmpty());
        QCOMPARE(data.valueName.toQString(), valueName);
        for (double v : std::as_const(data.values)) {
            // Multiples of steps such as 0.1 aren't exact in doubles, so the bounds get a small
            // margin.
            QVERIFY2(v >= low - 1e-9 && v <= high + 1e-9, qPrintable(QString::number(v)));
            QVERIFY2(isNearlyInteger(v / step, 400), qPrintable(QString::number(v)));
        }
        // The grids whose ends are reachable by the weights show both ends in 3000 draws.
        if (setId == 110 || setId == 114) {
            // For the household incomes this asks for a value below 6,000 and, on the next line,
            // one above 46,950.
            QVERIFY(dataMinimum(data.values) < low + 1000);
            QVERIFY(dataMaximum(data.values) > high - 2000);
        }
    }

    void shoeSizesSkipThirteenAndAHalf()
    {
        MRealWorldData data;
        data.chooseDataSet(5000, 0, 103);
        // The half sizes 4 ... 12.5 come from the loop; 13 and 14 are added by hand, which leaves
        // 13.5 out. Halves are exact in binary, so contains() can compare them directly.
        QList<double> allowed;
        for (int k = 0; k <= 17; ++k)
            allowed.append(4 + k * 0.5);
        allowed << 13 << 14;
        for (double v : std::as_const(data.values))
            QVERIFY2(allowed.contains(v), qPrintable(QString::number(v)));
        QVERIFY(data.values.contains(13.0));
        QVERIFY(!data.values.contains(13.5));
    }

    void runningTimesAreTheSameInBothUnits()
    {
        // Mean of 15 + k + r/10: the weights' own mean index plus 15 and half a minute.
        const int weights[] = {2,   8,   11,  24,  55,  66,  80,  101, 119, 128, 204, 237, 249, 247, 301, 330, 323,
                               372, 286, 260, 208, 181, 131, 111, 100, 82,  106, 83,  64,  52,  52,  32,  29,  16};
        // The weights add up to 4,650 and k times weight to 75,684, a mean index of 16.28. The
        // expected time is then 15 + 16.28 + 0.5, about 31.78 minutes, for both distances.
        double total = 0, weighted = 0;
        for (int k = 0; k < int(std::size(weights)); ++k) {
            total += weights[k];
            weighted += k * weights[k];
        }
        const double expected = 15 + weighted / total + 0.5;
        const QStringList titles{"Time to Run 5km", "Time to Run 3 miles"};
        for (int units : {1, 2}) {
            currentUnits.store(units);
            MRealWorldData data;
            // Values within 15 ... 49 deviate by at most 17, so the mean of 20,000 draws has a
            // deviation of at most 17 / √20000 = 0.12. The bound below is 0.15.
            data.chooseDataSet(20000, 0, 108);
            QCOMPARE(data.title.toQString(), titles[units - 1]);
            QVERIFY2(std::fabs(dataMean(data.values) - expected) < 0.15, qPrintable(QString::number(dataMean(data.values))));
        }
    }

    void revenueAndPricesClusterAroundOneCentrePerBuild_data()
    {
        QTest::addColumn<int>("setId");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("spread"); // bound of one build's range
        QTest::addColumn<double>("centreLow");
        QTest::addColumn<double>("centreHigh");
        // The spread bounds the range inside one build, while the centre columns bound where a
        // build may lie. Home prices of one build thus stay within 120,000 although the centres
        // cover 480,000.
        QTest::newRow("monthly revenue") << 112 << 10.0 << 120000.0 << 20000.0 << 60000.0;
        QTest::newRow("home prices") << 113 << 100.0 << 120000.0 << 120000.0 << 600000.0;
    }

    void revenueAndPricesClusterAroundOneCentrePerBuild()
    {
        QFETCH(int, setId);
        QFETCH(double, step);
        QFETCH(double, spread);
        QFETCH(double, centreLow);
        QFETCH(double, centreHigh);
        MRealWorldData data;
        QList<double> medians;
        // The same object is filled again each time, so the medians differ just because a new
        // centre is drawn per build.
        for (int build = 0; build < 12; ++build) {
            data.chooseDataSet(40, 0, setId);
            QVERIFY(dataRange(data.values) < spread);
            for (double v : std::as_const(data.values))
                QVERIFY(isNearlyInteger(v / step, 400));
            const double median = dataMedian(data.values);
            // Values scatter around the centre, so the median may lie somewhat outside the
            // centre's own bounds; 40,000 is allowed on either side.
            QVERIFY(median > centreLow - 40000 && median < centreHigh + 40000);
            medians.append(median);
        }
        // Different builds centre elsewhere.
        QVERIFY(dataRange(medians) > 0.2 * (centreHigh - centreLow));
    }

    void worldSeriesIsAFixedList()
    {
        MRealWorldData data;
        // Asking for all 64 leaves nothing to drop, so the list must come back unchanged. Asking
        // for 5 drops values at random, but those kept stay in their order.
        data.chooseDataSet(64, 0, 101);
        QCOMPARE(data.values, worldSeriesGames());
        for (int seed = 1; seed <= 10; ++seed) {
            threadSrand(unsigned(seed));
            data.chooseDataSet(5, 0, 101);
            QCOMPARE(data.values.size(), 5);
            QVERIFY(isSubsequence(data.values, worldSeriesGames()));
        }
    }

    void randomChoicesGiveTheAskedKind()
    {
        // Metric units keep the Celsius tables in the draw; imperialDrawsSkipTheCelsiusTables
        // covers the other case.
        currentUnits.store(1);
        QSet<int> seen;
        for (int seed = 1; seed <= 150; ++seed) {
            threadSrand(unsigned(seed));
            MRealWorldData data;
            // The id -1 asks for a random set, and the percentage then decides the kind: 100 gives
            // a table, 0 a sample.
            data.chooseDataSet(10, 100, -1);
            QVERIFY(MRealWorldData::isTableId(data.setId));
            QCOMPARE(data.values.size(), 10);
            QCOMPARE(data.labels.size(), 10);
            seen.insert(data.setId);
            // Set 13 has a repeated label, so searching by label can't tell which of the two rows
            // was kept.
            if (data.setId != 13) {
                MRealWorldData whole;
                // More rows than the largest table has, so the whole table comes back and its
                // labels serve as the reference order.
                whole.chooseDataSet(MRealWorldData::LargestTableRows + 1000, 0, data.setId);
                QVERIFY(inStoredOrder(data.labels, whole.labels));
            }
            // Reuses the object that held a table, so the labels of that table must be gone
            // afterwards.
            data.chooseDataSet(10, 0, -1);
            QVERIFY(MRealWorldData::isSampleId(data.setId));
            QCOMPARE(data.values.size(), 10);
            QVERIFY(data.labels.isEmpty());
        }
        QVERIFY(seen.size() > 15);
    }

    void imperialDrawsSkipTheCelsiusTables()
    {
        currentUnits.store(2);
        MRealWorldData data;
        // All 400 draws continue one random sequence; a seed per draw isn't needed, as the two ids
        // must not come up in any of them.
        for (int i = 0; i < 400; ++i) {
            data.chooseDataSet(12, 100, -1);
            QVERIFY(data.setId != 20 && data.setId != 21);
        }
        // Skipping applies to random draws alone: asked for by id, the table is built, still in
        // °C.
        data.chooseDataSet(12, 100, 20);
        QCOMPARE(data.setId, 20);
        QCOMPARE(data.valueName.toQString(), QStringLiteral("°C"));
        QCOMPARE(data.values.size(), 12);
    }

    void unitsPickTheTableAndCoinsIgnoreThem()
    {
        for (int units : {1, 2}) {
            currentUnits.store(units);
            MRealWorldData data;
            data.chooseDataSet(56, 0, 8);
            QCOMPARE(data.labels.first(), QStringLiteral("Alaska"));
            QCOMPARE(data.values.first(), units == 1 ? 1477953.0 : 570640.0);
            QCOMPARE(data.unitTitle.toQString(),
                     units == 1 ? QStringLiteral("Land Area of US States (km²)") : QStringLiteral("Land Area of US States (mi²)"));
            QSet<QString> coinTitles;
            // Set 218 has two tables, and each build picks one at random. Forty builds have to
            // show both titles, under either unit setting.
            for (int i = 0; i < 40; ++i) {
                data.chooseSeriesDataSet(115, 218);
                QCOMPARE(data.values.size(), 115);
                coinTitles.insert(data.title.toQString());
            }
            QCOMPARE(coinTitles, QSet<QString>({QStringLiteral("Pennies Minted"), QStringLiteral("Dimes Minted")}));
        }
    }

    void seriesWindowsAndStrides()
    {
        MRealWorldData data;
        // Twelve rows are the whole table, which leaves no window or stride to choose.
        data.chooseSeriesDataSet(12, 210);
        QCOMPARE(data.labels, realWorldMonths());
        QCOMPARE(data.values, QList<double>({10, 7, 16, 22, 21, 22, 11, 15, 17, 16, 17, 15}));

        // 154 hurricane years asked down to 10: step 17, so half the draws keep every year and the
        // rest every 2nd, 5th or 10th; the window start s of the kept rows comes with weight s + 1.
        const StoredRealWorldFile stored = readStoredRealWorldFile(QStringLiteral("set205.tsv"));
        QHash<int, int> strides;
        QHash<int, double> startSums;
        const int draws = 3000;
        for (int seed = 1; seed <= draws; ++seed) {
            threadSrand(unsigned(seed));
            data.chooseSeriesDataSet(10, 205);
            QCOMPARE(data.setId, 205);
            QCOMPARE(data.values.size(), 10);
            QCOMPARE(data.labels.size(), 10);
            // Row index of the first label, as the table starts in 1860 and has one row per year.
            const int first = data.labels[0].toInt() - 1860;
            const int stride = data.labels[1].toInt() - data.labels[0].toInt();
            for (int i = 0; i < 10; ++i) {
                QCOMPARE(data.labels[i].toInt() - 1860, first + i * stride);
                // Ties each label to its own value: a window that thinned labels and values
                // differently would fail here.
                QCOMPARE(data.values[i], stored.rows[first + i * stride].value);
            }
            // Thinning counts from the first row of the table: every 5th keeps 1860, 1865 and so
            // on, so a window can start at 1870 but not at 1871.
            QCOMPARE(first % stride, 0);
            strides[stride] += 1;
            // Counts the start in kept rows, not in years: 1870 with stride 5 is start 2.
            startSums[stride] += first / stride;
        }
        QCOMPARE(strides.size(), 4);
        // About 1,500 of the 3,000 draws are expected here, with a deviation of √750, about 27.
        // The other strides share the rest, about 500 each with a deviation of about 20. The
        // bounds are more than five deviations wide.
        QVERIFY(std::abs(strides[1] - draws / 2) < 150);
        for (int stride : {2, 5, 10})
            QVERIFY2(std::abs(strides[stride] - draws / 6) < 110, qPrintable(QString::number(strides[stride])));
        // Start weights 1 ... M + 1 over 0 ... M have the mean 2M/3.
        for (int stride : {1, 2}) {
            // Stride 1 keeps 154 rows and stride 2 keeps 77. The last possible start for ten rows
            // is then 144 or 67, and the expected mean start 96 or about 44.7.
            const int kept = 153 / stride + 1;
            const double m = kept - 10;
            QVERIFY(std::fabs(startSums[stride] / strides[stride] - 2 * m / 3) < 0.06 * m);
        }
    }

    void rebuildKeepsTheSetAndItsSize()
    {
        MRealWorldData data;
        data.chooseDataSet(15, 0, 10);
        const QStringList first = data.labels;
        bool differs = false;
        // A single rebuild might happen to pick the same 15 of 101 rows, so one difference in five
        // rebuilds is enough.
        for (int i = 0; i < 5; ++i) {
            data.rebuild();
            QCOMPARE(data.setId, 10);
            QCOMPARE(data.labels.size(), 15);
            QCOMPARE(data.title.toQString(), QStringLiteral("Large US Cities"));
            differs = differs || data.labels != first;
        }
        QVERIFY(differs);
        // A rebuild has to remember that the request was for a series, and its length.
        data.chooseSeriesDataSet(20, 201);
        data.rebuild();
        QCOMPARE(data.setId, 201);
        QCOMPARE(data.values.size(), 20);
        // Reset also drops the remembered request, so the rebuild after it finds nothing to build
        // and leaves the object empty.
        data.reset();
        data.rebuild();
        QCOMPARE(data.setId, 0);
        QVERIFY(data.values.isEmpty() && data.labels.isEmpty() && data.title.isEmpty());
    }

    void shuffleAndSortKeepRowsTogether()
    {
        MRealWorldData data;
        // The letter of each label encodes its value, a for 1, b for 2, c for 3, so a separated
        // pair shows after shuffling. The digit records the original order among equal values.
        data.values = {3, 1, 2, 1, 3, 1};
        data.labels = {"c1", "a1", "b1", "a2", "c2", "a3"};
        data.shuffle();
        for (qsizetype i = 0; i < data.values.size(); ++i)
            QCOMPARE(data.labels[i].at(0).unicode() - 'a' + 1, int(data.values[i]));
        // Filled again because the shuffle left an unknown order, and the check of ties needs a
        // known one.
        data.values = {3, 1, 2, 1, 3, 1};
        data.labels = {"c1", "a1", "b1", "a2", "c2", "a3"};
        data.sortByValue();
        QCOMPARE(data.values, QList<double>({1, 1, 1, 2, 3, 3}));
        // Equal values keep their order: a1, a2, a3 as they were entered. An unstable sort could
        // swap them.
        QCOMPARE(data.labels, QStringList({"a1", "a2", "a3", "b1", "c1", "c2"}));
        // Sorting also has to work without labels, as in samples, and must not look up a label per
        // value.
        data.labels.clear();
        data.values = {5, -1, 2};
        data.sortByValue();
        QCOMPARE(data.values, QList<double>({-1, 2, 5}));
    }

    // The display title falls back from the unit title to the long title to the plain title. The
    // chart title skips the unit title, so the last row expects T although U is set.
    void titlesFallBackInOrder_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("longText");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("chart");
        QTest::newRow("all three") << "U" << "L" << "U" << "L";
        QTest::newRow("no unit title") << "" << "L" << "L" << "L";
        QTest::newRow("title only") << "" << "" << "T" << "T";
        QTest::newRow("unit title only") << "U" << "" << "U" << "T";
    }

    void titlesFallBackInOrder()
    {
        QFETCH(QString, unit);
        QFETCH(QString, longText);
        QFETCH(QString, display);
        QFETCH(QString, chart);
        MRealWorldData data;
        data.title = CString("T");
        data.longTitle = CString(longText);
        data.unitTitle = CString(unit);
        QCOMPARE(data.displayTitle().toQString(), display);
        QCOMPARE(data.chartTitle().toQString(), chart);
    }

    void labelsAndTextsAreTranslatedExceptSetThree()
    {
        RealWorldTestTranslator translator;
        // Installed before the choice, because labels are plain strings that are filled in when
        // the set is built.
        QCoreApplication::installTranslator(&translator);
        MRealWorldData data;
        data.chooseSeriesDataSet(12, 210);
        QCOMPARE(data.labels.first(), QStringLiteral("Janvier"));
        // The translator doesn't know this month, so the English text remains.
        QCOMPARE(data.labels.last(), QStringLiteral("December"));
        data.chooseDataSet(190, 0, 3);
        // The translator would turn this into "Andorre", so the unchanged label shows that set 3
        // leaves its labels alone, while its title is still translated.
        QCOMPARE(data.labels.first(), QStringLiteral("Andorra"));
        QCOMPARE(data.title.toQString(), QStringLiteral("Espérance de vie"));
        // The translator is a local object that the application still points to. If a check above
        // returns early, its destructor removes it.
        QCoreApplication::removeTranslator(&translator);
    }

    void requestsNoSetCanMeetAreBounded_data()
    {
        QTest::addColumn<bool>("series");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("tablePercent");
        QTest::addColumn<int>("setId");
        QTest::addColumn<int>("rows");     // -1: no fixed number
        QTest::addColumn<QString>("kind"); // table, sample, series, none
        QTest::newRow("table shorter than count") << false << 40 << 0 << 23 << 35 << "table";
        QTest::newRow("fixed list shorter than count") << false << 100 << 0 << 101 << 64 << "sample";
        QTest::newRow("series id for a table") << false << 10 << 0 << 205 << 0 << "none";
        QTest::newRow("unused id") << false << 10 << 100 << 50 << 0 << "none";
        // No table has 400 rows, the largest having 314, so a sample is built despite the
        // percentage of 100.
        QTest::newRow("random table beyond every table") << false << 400 << 100 << -1 << 400 << "sample";
        QTest::newRow("series shorter than count") << true << 20 << 0 << 210 << 12 << "series";
        QTest::newRow("table id for a series") << true << 10 << 0 << 5 << 0 << "none";
        // One row makes no series, so nothing is built, though the id is valid.
        QTest::newRow("series of one row") << true << 1 << 0 << 205 << 0 << "none";
        // Every series is shorter than 500, and which one gets drawn is random, so the row count
        // is checked as a range instead.
        QTest::newRow("random series beyond every series") << true << 500 << 0 << -1 << -1 << "series";
    }

    void requestsNoSetCanMeetAreBounded()
    {
        QFETCH(bool, series);
        QFETCH(int, count);
        QFETCH(int, tablePercent);
        QFETCH(int, setId);
        QFETCH(int, rows);
        QFETCH(QString, kind);
        // Has to exist before the choice, so that it catches the warning.
        ScopedLog log;
        MRealWorldData data;
        if (series)
            data.chooseSeriesDataSet(count, setId);
        else
            data.chooseDataSet(count, tablePercent, setId);
        if (rows >= 0)
            QCOMPARE(data.values.size(), rows);
        if (kind == QLatin1String("none")) {
            // A refused request leaves the object as empty as after a reset, not with part of a
            // set.
            QCOMPARE(data.setId, 0);
            QVERIFY(data.labels.isEmpty() && data.title.isEmpty());
        } else if (kind == QLatin1String("table")) {
            QCOMPARE(data.setId, setId);
            QCOMPARE(data.labels.size(), rows);
        } else if (kind == QLatin1String("sample")) {
            QVERIFY(MRealWorldData::isSampleId(data.setId));
        } else {
            QVERIFY(MRealWorldData::isSeriesId(data.setId));
            // The month table, with its 12 rows, is the shortest series.
            QVERIFY(data.values.size() >= 12 && data.values.size() <= MRealWorldData::LongestSeriesRows);
            QCOMPARE(data.labels.size(), data.values.size());
        }
        // Each row asks for something that can't be met in full, so a warning is due even where a
        // shorter set or another kind was delivered.
        QVERIFY(!log.messages("(W) ").isEmpty());
    }
};

VELTO_TEST_CLASS(TstRealWorldData)

#include "tst_realworlddata.moc"
