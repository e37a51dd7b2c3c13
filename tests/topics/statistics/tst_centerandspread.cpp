// Center and spread: directions and answers of the measures on fixed data (the test's own
// arithmetic), the data sets each display draws, the memory of recent data sets, the stored form,
// the catalogue's presets and the options dialog's rules.

#include "datastatistics.h"
#include "formbinding.h"
#include "mcenterandspreadgenerator.h"
#include "mverticallist.h"
#include "numberfunctions.h"
#include "ovxformhost.h"
#include "ovxwidget.h"
#include "statkeys.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using CasSettings = MCenterAndSpreadSettings;
using CasGenerator = MCenterAndSpreadGeneratorZPV;

// The plain texts of the items of a list, the lines of a vertical list item spelled out in order.
QStringList casItemTexts(const MMathList& list)
{
    // The result is flat, so expected lists in the tests are plain string lists in reading order.
    // An item holding a vertical list contributes nothing itself; its lines are read by recursion,
    // which also copes with vertical lists nested inside a line.
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.at(i);
        if (const MVerticalList* lines = item->verticalList()) {
            for (int l = 0; l < lines->lineCount(); ++l)
                texts << casItemTexts(*lines->line(l));
        } else {
            texts << item->plainText().toQString();
        }
    }
    return texts;
}

// The display flags run list, table, dot plot, stem-and-leaf, bar graph, line graph, frequency
// table. The measure flags run mode, median, mean, range, lower quartile, upper quartile,
// interquartile range, mean absolute deviation. Size is 0 small, 1 medium, 2 large. The question
// type keeps its default, so a multiple choice test sets it afterwards.
CasSettings casSettings(std::array<int, 7> givenFlags, std::array<int, 8> findFlags, int size = 1, int sort = 0)
{
    CasSettings s;
    s.givenFlags = givenFlags;
    s.findFlags = findFlags;
    s.sizeIndex = size;
    s.sortValues = sort;
    return s;
}

std::unique_ptr<CasGenerator> casGenerator(const CasSettings& s)
{
    return generatorWithSettings<CasGenerator>(s);
}

// Equal neighbours count as ascending, so repeated values pass, and so does an empty or one-value
// list.
bool casAscending(const QList<double>& values)
{
    return std::is_sorted(values.begin(), values.end());
}

// The answer key of a question: the correct choice's items.
QStringList casKey(const MExpQuestion& q)
{
    return casItemTexts(*q.choice(q.correctChoice()));
}

// Kit answer check for runs on copies, whose shown values stay with the copy: an answer is there.
QString casKeyNotEmpty(const MExpQuestion& q)
{
    // The items are joined first, so a key passes as soon as one item has text. The numbers
    // themselves are left to casKeyAgrees, which needs the generator that made the question.
    return casKey(q).join(QString()).isEmpty() ? QStringLiteral("empty answer") : QString();
}

// The numbers of an answer key in order (thousands separators dropped); labels and joins are skipped.
QList<double> casKeyNumbers(const MExpQuestion& q)
{
    QList<double> numbers;
    // The item is taken by value because remove() edits the string in place.
    for (QString item : casKey(q)) {
        bool ok = false;
        const double v = item.remove(QLatin1Char(',')).trimmed().toDouble(&ok);
        if (ok)
            numbers << v;
    }
    return numbers;
}

double casMedianOfSorted(const QList<double>& sorted)
{
    // The list must be sorted and hold at least one value, since an empty one would index before
    // its start. With 1, 2, 2, 3, 3, 4 the count is even, so the values at indexes 2 and 3 give (2
    // + 3) / 2 = 2.5.
    const qsizetype n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

// One number of an answer key: its value and whether it is shown to the hundredth.
struct CasNumber
{
    double value;
    // Set for the mean and the mean absolute deviation, whose quotients may not end; the key then
    // shows a rounded value and the comparison has to allow for it.
    bool hundredths;
};

// The checked measures of the values in table order, worked out here: the modes ascending, the
// median, the mean, the range, the quartiles (medians of the halves without the middle value),
// the interquartile range and the mean absolute deviation.
QList<CasNumber> casExpectedNumbers(QList<double> values, const std::array<int, 8>& find)
{
    // The list is a copy, so sorting it leaves the caller's values in the order shown. At least
    // two values are needed, because each half must hold one for the quartiles.
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    double sum = 0;
    for (double v : values)
        sum += v;
    const double mean = sum / double(n);
    // The deviation is summed here and divided by n only where the results are gathered below.
    double deviation = 0;
    for (double v : values)
        deviation += std::abs(v - mean);
    // Integer division leaves the middle value of an odd count out of both halves. For 1 to 9, n /
    // 2 is 4, so the halves are 1 to 4 and 6 to 9 and the quartiles 2.5 and 7.5. For 1 to 10 they
    // are 1 to 5 and 6 to 10, giving 3 and 8.
    const double q1 = casMedianOfSorted(values.mid(0, n / 2));
    const double q3 = casMedianOfSorted(values.mid(n - n / 2));
    QList<CasNumber> numbers;
    if (find[0]) {
        QList<double> modes;
        int most = 0;
        // The values are sorted, so equal ones form a run from i up to j. The loop header has no
        // step: i jumps to the end of the run at the bottom, and j always moves past i because a
        // value equals itself.
        for (qsizetype i = 0; i < n;) {
            qsizetype j = i;
            while (j < n && std::abs(values[j] - values[i]) < 1e-9)
                ++j;
            const int run = int(j - i);
            // A longer run discards the modes found so far, and a run of equal length joins them.
            // In 1, 1, 2, 2, 3, 3, 9 the modes become 1, 2 and 3, and the single 9 is ignored. If
            // no value repeats, every value is returned.
            if (run > most)
                modes.clear();
            if (run >= most) {
                most = run;
                modes << values[i];
            }
            i = j;
        }
        for (double m : modes)
            numbers << CasNumber{m, false};
    }
    // The order follows the measure flags from the median on, so flag k belongs to entry k - 1.
    // The mode is handled above because it can give more than one number.
    const double all[] = {casMedianOfSorted(values), mean, values.last() - values.first(), q1, q3, q3 - q1,
                          deviation / double(n)};
    for (int k = 1; k < 8; ++k) {
        // Flags 2 and 7 are the mean and the mean absolute deviation, the two compared to the
        // hundredth.
        if (find[k])
            numbers << CasNumber{all[k - 1], k == 2 || k == 7};
    }
    return numbers;
}

// The key's numbers against the expected ones.
QString casKeyAgrees(const MExpQuestion& q, const QList<double>& values, const std::array<int, 8>& find)
{
    // Numbers are matched by position alone, as the labels were dropped. The key must therefore
    // list its measures in flag order, with the modes ascending.
    const QList<double> shown = casKeyNumbers(q);
    const QList<CasNumber> expected = casExpectedNumbers(values, find);
    // The counts are compared first because the loop indexes both lists with the same i. A missing
    // or extra mode is caught here.
    if (shown.size() != expected.size())
        return QStringLiteral("%1 numbers in the key, %2 expected").arg(shown.size()).arg(expected.size());
    for (int i = 0; i < shown.size(); ++i) {
        const CasNumber& e = expected[i];
        // A rounded number may be off by half a hundredth: 17/3 shown as 5.67 differs by about
        // 0.0033 and passes. Other numbers must match up to floating point noise, scaled for large
        // values, so 2,000 is allowed 0.000002.
        const double tolerance = e.hundredths ? 0.005 + 1e-9 : 1e-9 * std::max(1.0, std::abs(e.value));
        if (std::abs(shown[i] - e.value) > tolerance)
            return QStringLiteral("key number %1 is %2, expected %3").arg(i).arg(shown[i]).arg(e.value);
    }
    // An empty string means agreement, which is how the kit's problem checks report success.
    return QString();
}

// The entries follow the stored block after its version number. The question type and the size
// take four bytes each; the sixteen flags after them take one byte each and are grouped four to an
// entry. That is why the sort flag shares an entry with the first three displays.
const QList<StoredSetting> casStoredFields = {
    {"question type", 1},           {"size", 2},
    {"sort, list, table, dot plot", 1}, {"stem-and-leaf, bar, line, frequency", 1},
    {"mode, median, mean, range", 1},   {"quartiles, IQR, MAD", 1},
};

} // namespace

// Lets the settings struct travel in QTest data columns. The macro has to stand at global scope,
// outside the anonymous namespace above.
Q_DECLARE_METATYPE(MCenterAndSpreadSettings)

class TstCenterAndSpread : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the structural checks,
    // then the keys agree with the numbers the set drew.
    void keysAtEveryPreset_data()
    {
        // The base class, the seven classes for particular measures and the five for reading one
        // display.
        addPresetKeyRows({"MCenterAndSpreadGeneratorZPV", "MModeGeneratorZPV", "MMedianGeneratorZPV",
                          "MMeanGeneratorZPV", "MRangeGeneratorZPV", "MQuartilesGeneratorZPV",
                          "MInterquartileRangeGeneratorZPV", "MMeanAbsoluteDeviationGeneratorZPV",
                          "MReadingBarGraphGeneratorZPV", "MReadingDotPlotGeneratorZPV",
                          "MReadingFrequencyTableGeneratorZPV", "MReadingLineGraphGeneratorZPV",
                          "MReadingStemAndLeafPlotGeneratorZPV"});
    }
    void keysAtEveryPreset()
    {
        // The kit's own run comes first and can only check that an answer is there. The numbers
        // are checked below, on a set whose shown values this test can read.
        QVERIFY_KIT(presetKeyRowProblem(
            [](MGenerator&) { return kindRun(CasGenerator::IdentityKind, 0, 0, casKeyNotEmpty); }));
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        QFETCH(int, format);
        QFETCH(int, option);
        QString problem;
        std::unique_ptr<MGenerator> made = optionTopicSettings(className, preset, format, option, &problem);
        QVERIFY2(made, qPrintable(problem));
        // The factory hands back the general generator type; the cast also proves that the named
        // class really derives from the center and spread generator.
        auto* set = dynamic_cast<CasGenerator*>(made.get());
        QVERIFY(set);
        threadSrand(5);
        for (int i = 0; i < presetKeyQuestionCount; ++i) {
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            QVERIFY(q);
            // The shown values belong to the question made last, so each key is checked before the
            // next question is generated.
            QVERIFY_KIT(casKeyAgrees(*q, set->shownValues(), set->findFlags));
        }
    }

    // Small data sets seldom suit a frequency table: a question draws on until one does. These runs
    // each lost a question when the data sets of one question were bounded at 400.
    void smallFrequencyTableDataSetsFound_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("option");
        // Seed and count belong to the settings of their row. Another seed draws other data sets,
        // and a smaller count may stop before the question that was once lost.
        QTest::addColumn<uint>("seed");
        QTest::addColumn<int>("count");
        QTest::newRow("mode, hard, small") << QByteArray("MModeGeneratorZPV") << QStringLiteral("hard")
                                           << QStringLiteral("Small") << 1500314u << 128;
        QTest::newRow("median, hard, small") << QByteArray("MMedianGeneratorZPV") << QStringLiteral("hard")
                                             << QStringLiteral("Small") << 1509142u << 44;
        QTest::newRow("mean, easy, frequency table") << QByteArray("MMeanGeneratorZPV") << QStringLiteral("easy")
                                                     << QStringLiteral("Frequency table") << 1508929u << 57;
    }
    void smallFrequencyTableDataSetsFound()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        QFETCH(QString, option);
        QFETCH(uint, seed);
        QFETCH(int, count);
        // The key check is only for a non-empty answer; the point of the run is that every
        // question asked for is made.
        QVERIFY_KIT(optionTopicQuestions(className, preset, QuestionMultipleChoice, option,
                                         kindRun(CasGenerator::IdentityKind, count, seed, casKeyNotEmpty)));
    }

    void directionsAndDescription_data()
    {
        QTest::addColumn<CasSettings>("settings");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("prompt");
        // The space grows by 144 for each further measure: 504 for one, 504 + 144 = 648 for two
        // and 504 + 7 * 144 = 1512 for eight.
        QTest::addColumn<int>("space");
        QTest::newRow("defaults") << CasSettings() << "Find the median and mean for each data set."
                                  << "Finding Median, Mean" << "Find the median and mean." << 648;
        // A single measure is named without a comma or "and".
        QTest::newRow("range") << casSettings({1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0})
                               << "Find the range for each data set." << "Finding Range" << "Find the range." << 504;
        // The directions and the prompt spell every measure out, while the description shortens
        // the last two to IQR and MAD.
        QTest::newRow("all eight")
            << casSettings({1, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1})
            << "Find the mode, median, mean, range, lower quartile, upper quartile, interquartile range, and mean "
               "absolute deviation for each data set."
            << "Finding Mode, Median, Mean, Range, Lower Quartile, Upper Quartile, IQR, MAD"
            << "Find the mode, median, mean, range, lower quartile, upper quartile, interquartile range, and mean "
               "absolute deviation."
            << 1512;
    }
    void directionsAndDescription()
    {
        QFETCH(CasSettings, settings);
        QFETCH(QString, directions);
        auto set = casGenerator(settings);
        threadSrand(31);
        // The question is needed for its prompt and spacing, which are compared along with the
        // set's own texts.
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        QCOMPARE(set->directions().toQString(), directions);
        // QTEST compares with the current row's column of that name, so these columns need no
        // fetch.
        QTEST(set->description().toQString(), "description");
        QTEST(q->labelText().toQString(), "prompt");
        QTEST(set->spaceTrailing(), "space");
        // The question must carry the same space as its set reports.
        QCOMPARE(q->spaceAfter(), set->spaceTrailing());
    }

    // Defaults: "Median = " value, "and ", "Mean = " value; a single measure is the bare number.
    void answerLayout()
    {
        auto set = casGenerator(CasSettings());
        threadSrand(32);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        const QList<double>& v = set->shownValues();
        // A sorted copy is used for the median, because the shown values may be in shuffled order.
        QList<double> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        const int n = int(sorted.size());
        const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        double sum = 0;
        for (double x : v)
            sum += x;
        const QStringList key = casKey(*q);
        // Label, number, a blank, "and ", label, number: six items, with the joining words kept
        // apart from the numbers.
        QCOMPARE(key.size(), 6);
        QCOMPARE(key.at(0), QString("Median = "));
        QCOMPARE(key.at(1), formatNumberGrouped(median, false).toQString());
        QCOMPARE(key.at(2), QString(" "));
        QCOMPARE(key.at(3), QString("and "));
        QCOMPARE(key.at(4), QString("Mean = "));
        // The mean is rounded to the hundredth before it is formatted, so the text can be compared
        // exactly.
        QCOMPARE(key.at(5), formatNumberGrouped(std::round(sum / n * 100) / 100, false).toQString());

        // No new seed is set, so this set draws on from where the first one stopped. Its values
        // differ from run to run only if the draws above change.
        auto range = casGenerator(casSettings({1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}));
        std::unique_ptr<MExpQuestion> r(range->generateQuestion());
        QVERIFY(r);
        const QList<double>& rv = range->shownValues();
        const double span = *std::max_element(rv.begin(), rv.end()) - *std::min_element(rv.begin(), rv.end());
        // A one-item list also proves that no "Range = " label is present.
        QCOMPARE(casKey(*r), QStringList{formatNumberGrouped(span, false).toQString()});
    }

    void answersOnFixedData_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<CasSettings>("settings");
        QTest::addColumn<QStringList>("items");
        // The flag makeAnswerList hands back through its second argument. In these rows it is set
        // with three or four modes and clear with two or none asked for.
        QTest::addColumn<bool>("restart");
        const CasSettings modeMedian = casSettings({1, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0});
        const CasSettings quartiles = casSettings({1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 1, 1, 0});
        const CasSettings mean = casSettings({1, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0});
        // 2 and 3 both occur twice, so both are modes joined by " and ". The six values give the
        // median (2 + 3) / 2 = 2.5.
        QTest::newRow("two modes") << QList<double>{1, 2, 2, 3, 3, 4} << modeMedian
                                   << QStringList{"Mode = ", "2", " and ", "3", " ", "and ", "Median = ", "2.5"}
                                   << false;
        // From three modes on, commas separate all but the last two. Every value here occurs
        // twice, so all four are listed.
        QTest::newRow("four modes") << QList<double>{1, 1, 2, 2, 3, 3, 4, 4} << modeMedian
                                    << QStringList{"Mode = ", "1", ", ", "2", ", ", "3", " and ", "4", " ", "and ",
                                                   "Median = ", "2.5"}
                                    << true;
        // The 9 occurs once and is no mode. The fourth of the seven values is the median, 2.
        QTest::newRow("three modes") << QList<double>{1, 1, 2, 2, 3, 3, 9} << modeMedian
                                     << QStringList{"Mode = ", "1", ", ", "2", " and ", "3", " ", "and ", "Median = ",
                                                    "2"}
                                     << true;
        // The values are given unsorted on purpose: the answer must not depend on the order in
        // which they are shown. The halves 1 to 4 and 6 to 9 give 2.5 and 7.5, and their
        // difference is 5.
        QTest::newRow("quartiles 1-9") << QList<double>{5, 1, 9, 2, 8, 3, 7, 4, 6} << quartiles
                                       << QStringList{"Q1", " = ", "2.5", ", ", "Q3", " = ", "7.5", " ", "and ",
                                                      "IQR = ", "5"}
                                       << false;
        // With ten values nothing is left out: 1 to 5 has the median 3 and 6 to 10 has 8.
        QTest::newRow("quartiles 1-10") << QList<double>{10, 1, 9, 2, 8, 3, 7, 4, 6, 5} << quartiles
                                        << QStringList{"Q1", " = ", "3", ", ", "Q3", " = ", "8", " ", "and ", "IQR = ",
                                                       "5"}
                                        << false;
        // 17 / 3 is 5.666..., shown to the hundredth.
        QTest::newRow("mean 17/3") << QList<double>{5, 6, 6} << mean << QStringList{"5.67"} << false;
        // 2469 / 2 = 1234.5 gets a thousands separator but no trailing zero.
        QTest::newRow("mean 1234.5") << QList<double>{1234, 1235} << mean << QStringList{"1,234.5"} << false;
    }
    void answersOnFixedData()
    {
        QFETCH(QList<double>, values);
        QFETCH(CasSettings, settings);
        QFETCH(QStringList, items);
        auto set = casGenerator(settings);
        // Starting from false makes the rows that expect true show that the call set the flag.
        bool restart = false;
        // The answer is built directly from the row's values, so no data set is drawn and no seed
        // is needed.
        const MMathList answer = set->makeAnswerList(values, restart);
        QCOMPARE(casItemTexts(answer), items);
        QTEST(restart, "restart");
    }

    // Seeded questions per display: the counts of each size, whole numbers within 1000 on dot
    // plots, sorted values when asked (never for the line graph's series).
    void dataSetsPerDisplay_data()
    {
        // The index into the display flags, also used for the names below. The low and high
        // columns bound the number of values, both ends included.
        QTest::addColumn<int>("display");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        const char* names[] = {"list", "table", "dot plot", "stem-and-leaf", "bar graph", "line graph", "frequency"};
        for (int d = 0; d < 7; ++d) {
            // A medium bar graph holds 14 or 15 values; the other medium displays hold 15 to 17.
            QTest::addRow("%s medium", names[d]) << d << 1 << (d == 4 ? 14 : 15) << (d == 4 ? 15 : 17);
        }
        QTest::newRow("list small") << 0 << 0 << 9 << 11;
        QTest::newRow("dot plot large") << 2 << 2 << 21 << 23;
    }
    void dataSetsPerDisplay()
    {
        QFETCH(int, display);
        QFETCH(int, size);
        QFETCH(int, low);
        QFETCH(int, high);
        std::array<int, 7> givenFlags = {};
        givenFlags[display] = 1;
        // Each row runs twice, unsorted and sorted, as both must keep the size limits.
        for (const int sort : {0, 1}) {
            auto set = casGenerator(casSettings(givenFlags, {0, 1, 1, 0, 0, 0, 0, 0}, size, sort));
            // A fixed seed makes a failure repeatable; the large dot plot, sorted, runs on 400 +
            // 20 + 2 + 1 = 423.
            threadSrand(400 + display * 10 + size + sort);
            int unsorted = 0;
            const int count = display >= 2 ? 60 : 120;
            for (int i = 0; i < count; ++i) {
                std::unique_ptr<MExpQuestion> q(set->generateQuestion());
                QVERIFY(q);
                // The second identity constant of a question holds its display. With a single flag
                // set, no other display may be chosen.
                QCOMPARE(q->identityConstant(1), display);
                const QList<double>& v = set->shownValues();
                QVERIFY2(v.size() >= low && v.size() <= high, qPrintable(QString::number(v.size())));
                if (display == 2) {
                    QVERIFY(dataRange(v) <= 1000);
                    QVERIFY(std::all_of(v.begin(), v.end(), [](double x) { return x == std::round(x); }));
                }
                // Counts the questions whose values are out of order, to prove after the loop that
                // shuffling took place at all.
                unsorted += casAscending(v) ? 0 : 1;
                // A series keeps its own order on every display, not just on the line graph, so
                // its sets are left out of the sorted check.
                if (sort && display != 5 && !MRealWorldData::isSeriesId(set->dataSet().setId))
                    QVERIFY(casAscending(v));
            }
            // Shuffled sets and series show unsorted values; the line graph's series do so sorted or not.
            if (!sort || display == 5)
                QVERIFY(unsorted > 0);
        }
    }

    // The catalogue classes whose dialogs froze: the line and bar graph readers as they come, and
    // the Medium preset (bar and line graphs among its displays) of the base, the single-measure
    // classes and the dot-plot and frequency-table readers. Questions come within the watchdog,
    // then a few more on this thread are checked against the values they show.
    void chartSettingsGenerate_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("preset");
        QTest::newRow("line graph reader") << QByteArray("MReadingLineGraphGeneratorZPV") << "factory";
        QTest::newRow("bar graph reader") << QByteArray("MReadingBarGraphGeneratorZPV") << "factory";
        // The bar and line graph readers are missing here because they are covered as they come in
        // the two rows above.
        for (const char* name : {"MCenterAndSpreadGeneratorZPV", "MModeGeneratorZPV", "MMedianGeneratorZPV",
                                 "MMeanGeneratorZPV", "MRangeGeneratorZPV", "MQuartilesGeneratorZPV",
                                 "MInterquartileRangeGeneratorZPV", "MMeanAbsoluteDeviationGeneratorZPV",
                                 "MReadingDotPlotGeneratorZPV", "MReadingFrequencyTableGeneratorZPV"})
            QTest::addRow("%s medium", name) << QByteArray(name) << "medium";
    }
    void chartSettingsGenerate()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        // The classes must be registered before one can be looked up by name.
        registerTopicClasses();
        CRuntimeClass* record = findRuntimeClass(className.constData());
        QVERIFY(record);
        std::unique_ptr<CObject> made(record->createObject());
        // The set is only a view of the object; ownership stays with the pointer above it.
        auto* set = dynamic_cast<CasGenerator*>(made.get());
        QVERIFY(set);
        // The dialog is told to make no examples, so only the runs below generate questions.
        set->dialog()->setExampleCount(0);
        // "factory" is this test's own word for leaving the settings untouched and is not passed
        // on as a preset.
        if (preset != QLatin1String("factory"))
            applyNamedPreset(*set, preset);
        for (const unsigned seed : {3u, 4u}) {
            TopicRun run = kindRun(CasGenerator::IdentityKind, 20, seed, casKeyNotEmpty);
            // Twenty seconds for twenty questions: a set that never finishes becomes a failure
            // instead of hanging the test program.
            run.timeLimitMs = 20000;
            QVERIFY_KIT(generateTopicQuestions(*set, run));
        }
        threadSrand(5);
        for (int i = 0; i < 6; ++i) {
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            QVERIFY(q);
            QVERIFY_KIT(casKeyAgrees(*q, set->shownValues(), set->findFlags));
        }
    }

    // The series offered to a chart: the SAT scores (their range under a quarter of their largest
    // value: a flat line on an axis from 0) and the unemployment rate (tenths between gridlines)
    // never are; the hurricane counts are; none is shorter than the chart.
    void seriesForCharts_data()
    {
        QTest::addColumn<int>("display");
        // The number of values the chart has to show.
        QTest::addColumn<int>("count");
        QTest::newRow("bar graph, 14") << int(CasGenerator::BarGraph) << 14;
        QTest::newRow("line graph, 17") << int(CasGenerator::LineGraph) << 17;
        QTest::newRow("line graph, 22") << int(CasGenerator::LineGraph) << 22;
    }
    void seriesForCharts()
    {
        QFETCH(int, display);
        QFETCH(int, count);
        const QList<int> ids = CasGenerator::seriesForChart(display, count);
        // None of these ids may be offered for any row, whatever the chart and its length.
        for (const int flat : {204, 212, 213})
            QVERIFY2(!ids.contains(flat), qPrintable(QString::number(flat)));
        // Without a series that must be present, an empty list would satisfy the checks on absent
        // ones.
        QVERIFY(ids.contains(205));
        QVERIFY(!ids.contains(210));
        threadSrand(9);
        // Looking up the series must not draw random numbers, or every seeded question made after
        // it would change. The state is read before and after a call with a length not asked for
        // above.
        const unsigned int before = threadRandState();
        CasGenerator::seriesForChart(display, count + 1);
        QCOMPARE(threadRandState(), before);
    }

    // A data set that repeats a question the generation has accepted is dropped before its display
    // is built, and still counts among the recent data sets.
    void repeatDroppedBeforeDisplay_data()
    {
        QTest::addColumn<int>("display");
        // The displays are consecutive enum values from 0 to 6, so they also serve as indexes into
        // the seven flags.
        for (int display = CasGenerator::List; display <= CasGenerator::FrequencyTable; ++display)
            QTest::addRow("display %d", display) << display;
    }
    void repeatDroppedBeforeDisplay()
    {
        QFETCH(int, display);
        std::array<int, 7> given = {};
        given[size_t(display)] = 1;
        const CasSettings settings = casSettings(given, {0, 1, 0, 0, 0, 0, 0, 0});
        auto first = casGenerator(settings);
        threadSrand(61);
        // The checked form of generating is used throughout, as it is the one that compares a
        // question with those already accepted.
        std::unique_ptr<MExpQuestion> made(first->generateCheckedQuestion());
        QVERIFY(made);

        // A fresh set with the same seed draws the same data set.
        auto again = casGenerator(settings);
        // The list of accepted questions is shared with the generator and holds the first question
        // before anything is drawn.
        auto accepted = std::make_shared<MAcceptedQuestions>();
        accepted->add(*made);
        again->setAcceptedQuestions(accepted);
        // The seed is set right before generating, so that nothing in between can shift the draws
        // away from those of the first set.
        threadSrand(61);
        std::unique_ptr<MExpQuestion> repeat(again->generateCheckedQuestion());
        // The repeat gives no question at all. The flag and the counter below tell this case apart
        // from an ordinary failure to make one.
        QVERIFY(!repeat);
        QVERIFY(again->droppedRepeat());
        QCOMPARE(again->repeatsDropped(), 1);
        // value(0) gives 0 for an empty list instead of failing on the index. The same id as the
        // first set's shows that the dropped data set was remembered.
        QCOMPARE(again->recentDataSets().value(0), first->dataSet().setId);

        // The seed is not reset, so the draws go on past the repeat and must lead to a different
        // question.
        std::unique_ptr<MExpQuestion> next(again->generateCheckedQuestion());
        QVERIFY(next);
        QVERIFY(!next->identityEquals(*made));
    }

    // A data set whose rebuilds all have the same range cannot give wrong answers: the problem is
    // dropped for another data set, and the question is still made.
    void wrongAnswersFromAnotherSet()
    {
        // Range alone on small data, the settings under which a data set can have too few
        // different wrong answers.
        auto set = casGenerator(casSettings({1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}, 0));
        set->m_bMultipleChoice = 1;
        // The question type was changed on the generator after it was made, so it is copied into
        // the dialog's own settings too.
        set->settingsToDialog();
        threadSrand(77);
        // A long run gives such data sets many chances to turn up. The question's number is
        // printed if one is missing.
        for (int i = 0; i < 600; ++i) {
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            QVERIFY2(q, qPrintable(QString::number(i)));
        }
    }

    // A stem-and-leaf plot reads as the data the keys are worked from: no value below zero sits on
    // stem 0 without its sign (-1,980 drawn as 0 | 2, that is 2,000, beside a key from -2,000).
    void stemAndLeafPlotsReadAsTheKeysData_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<uint>("seed");
        QTest::addColumn<int>("count");
        QTest::newRow("reading stem-and-leaf plots") << QByteArray("MReadingStemAndLeafPlotGeneratorZPV") << 11u << 150;
        QTest::newRow("mode") << QByteArray("MModeGeneratorZPV") << 12u << 300;
        QTest::newRow("mean") << QByteArray("MMeanGeneratorZPV") << 13u << 300;
    }
    void stemAndLeafPlotsReadAsTheKeysData()
    {
        QFETCH(QByteArray, className);
        QFETCH(uint, seed);
        QFETCH(int, count);
        QString problem;
        // The medium preset offers several displays, so the mode and mean classes need more
        // questions than the stem-and-leaf reader to meet enough plots.
        std::unique_ptr<MGenerator> made = presetTopicSettings(className, QStringLiteral("medium"), QuestionMultipleChoice, &problem);
        QVERIFY2(made, qPrintable(problem));
        auto* set = dynamic_cast<CasGenerator*>(made.get());
        QVERIFY(set);
        threadSrand(seed);
        int plots = 0;
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            QVERIFY(q);
            // The key is checked on every question, including those shown in another display.
            QVERIFY_KIT(casKeyAgrees(*q, set->shownValues(), set->findFlags));
            const MShape* plot = statFigureNamed(q->questionMath(), "Stem and Leaf Plot");
            // Questions without a stem-and-leaf plot are skipped.
            if (!plot)
                continue;
            ++plots;
            QList<ExactDecimal> values;
            // Twelve significant digits drop the noise of binary fractions: a value held as
            // 0.30000000000000004 is compared as 0.3.
            for (double v : set->shownValues())
                values << exactDecimal(QString::number(v, 'g', 12));
            // The plot is read back from the shape's description and compared with the values the
            // key was worked from.
            QVERIFY_KIT(statStemLeafProblem(plot->description().toQString(), values));
        }
        // Without this, a run that never drew a plot would pass.
        QVERIFY(plots > 0);
    }

    // A data set of the last five problems comes back only after 24 discarded picks; a stored copy
    // starts without that memory.
    void recentDataSets()
    {
        // Small lists with the range only. The run of 150 questions is far longer than the memory
        // of five data sets.
        auto set = casGenerator(casSettings({1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}, 0));
        threadSrand(77);
        for (int i = 0; i < 150; ++i) {
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            QVERIFY(q);
            const QList<int>& recent = set->recentDataSets();
            // The newest data set comes first in the memory.
            QCOMPARE(recent.first(), set->dataSet().setId);
            QVERIFY(recent.size() <= 5);
            // The newest id may appear again among the older ones, but only if the pick for it
            // went past the window. The pick count belongs to the last question, so it is read
            // before the next is made.
            if (recent.mid(1).contains(recent.first())) {
                QVERIFY2(set->lastPickCount() > CasGenerator::RecentPickWindow,
                         qPrintable(QString::number(set->lastPickCount())));
            }
        }
        QVERIFY(!set->recentDataSets().isEmpty());
        QString problem;
        std::unique_ptr<MGenerator> copy(topickit::storedCopy(*set, &problem));
        QVERIFY2(copy, qPrintable(problem));
        // The cast needs no check because the copy is read back from this very class.
        QVERIFY(static_cast<CasGenerator*>(copy.get())->recentDataSets().isEmpty());
    }

    void generatesThroughTheKit()
    {
        // Every display and every measure at once, so the runs below can meet all of them.
        auto set = casGenerator(casSettings({1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, 1, 0));
        set->m_bMultipleChoice = 1;
        set->settingsToDialog();
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, kindRun(CasGenerator::IdentityKind, 20, 5, casKeyNotEmpty), &questions));
        // Each question must have taken over the multiple choice setting of its set.
        for (const auto& q : questions)
            QCOMPARE(q->format(), int(QuestionMultipleChoice));
        QVERIFY_KIT(generateFromStoredSet(*set, kindRun(CasGenerator::IdentityKind, 6, 6, casKeyNotEmpty)));
        // A seed repeats the data sets on a worker's copy and on a stored copy, and under a
        // comma-decimal locale.
        QVERIFY_KIT(cloneEquivalenceProblem(*set, kindRun(CasGenerator::IdentityKind, 6, 8, casKeyNotEmpty)));
        QVERIFY_KIT(commaDecimalProblem(*set, kindRun(CasGenerator::IdentityKind, 4, 7, casKeyNotEmpty)));
        // The locale stays in force to the end of the function. Numbers in an answer must still
        // use a comma for thousands and a point for decimals.
        GermanLocale locale;
        bool restart = false;
        // 1234 and 1235 each lie 0.5 from their mean 1234.5, so the mean absolute deviation is
        // 0.5.
        auto mean = casGenerator(casSettings({1, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 1}));
        QCOMPARE(casItemTexts(mean->makeAnswerList({1234, 1235}, restart)),
                 (QStringList{"Mean = ", "1,234.5", " ", "and ", "MAD = ", "0.5"}));
    }

    // An answer of six measures under a data list as wide as the page is flowed to the room a
    // question has: letter and indent added, it stays inside the margins (the set printed question
    // 24 with a choice past the right margin).
    void choicesWithinTheQuestionWidth()
    {
        QString problem;
        std::unique_ptr<MGenerator> set =
            optionTopicSet("MMeanGeneratorZPV", QStringLiteral("medium"), QuestionMultipleChoice, 0, 40, 704249, &problem);
        QVERIFY2(set, qPrintable(problem));
        int widest = 0;
        // next() returns the question at the position and moves the position on; it becomes null
        // after the last one, which ends the loop.
        for (CPosition at = set->questionList().headPosition(); at;) {
            auto* q = static_cast<MExpQuestion*>(set->questionList().next(at));
            // Wrong choices count as well as the right one. A temporary copy is measured, so the
            // question's own lists stay as they are.
            for (int i = 0; i < q->numChoices(); ++i)
                widest = std::max(widest, MMathList(*q->choice(i)).measure().width());
        }
        // Both widths are printed on failure, which shows by how much a choice is too wide.
        QVERIFY2(widest <= MExpQuestion::questionWidth(),
                 qPrintable(QStringLiteral("%1 > %2").arg(widest).arg(MExpQuestion::questionWidth())));
    }

    void storedForm()
    {
        // An uneven pattern of flags, so that two fields stored in the wrong order would show up
        // in the bytes.
        auto set = casGenerator(casSettings({0, 1, 0, 1, 0, 0, 1}, {1, 0, 0, 1, 0, 1, 0, 1}, 2, 1));
        set->m_bMultipleChoice = 1;
        set->settingsToDialog();
        // Three 32-bit numbers, low byte first: version 1, question type 1, size 2. Then one byte
        // each for the sort flag, the seven displays and the eight measures. That makes 12 + 1 + 7
        // + 8 = 28 bytes.
        QVERIFY_KIT(settingsBlockProblem(
            *set, "01000000 01000000 02000000 01 00010001000001 0100000100010001"));
        QVERIFY_KIT(futureVersionProblem(*set, 6));
        try {
            QByteArray bytes = serializedBytes(*set);
            // The settings block is the last 28 bytes of the stored set and begins with its
            // version number, which is raised to 2 here.
            topickit::putInt32(bytes, int(bytes.size()) - 28, 2);
            CasGenerator fresh;
            serializeFrom(fresh, bytes);
            QFAIL("a version-2 set loaded");
        } catch (const MLoadingFutureVersionException& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QString("Loading an assignment saved with a more recent version"));
        }

        QString problem;
        std::unique_ptr<MGenerator> copy(topickit::storedCopy(*set, &problem));
        QVERIFY2(copy, qPrintable(problem));
        auto* loaded = static_cast<CasGenerator*>(copy.get());
        // The generator and its dialog each hold their own settings, and loading must fill both.
        // The casts give the two different types one common pointer type for the list.
        for (const CasSettings* s : {static_cast<const CasSettings*>(loaded),
                                     static_cast<const CasSettings*>(loaded->dialog())}) {
            QCOMPARE(s->m_bMultipleChoice, 1);
            QCOMPARE(s->sizeIndex, 2);
            QCOMPARE(s->sortValues, 1);
            // The parentheses keep the commas inside the braces from being read as separators of
            // the macro's arguments.
            QCOMPARE(s->givenFlags, (std::array<int, 7>{0, 1, 0, 1, 0, 0, 1}));
            QCOMPARE(s->findFlags, (std::array<int, 8>{1, 0, 0, 1, 0, 1, 0, 1}));
        }
        QCOMPARE(loaded->dialog()->questionType(), 1);

        // A sort byte of 2 reads as sorted.
        CasGenerator plain;
        QByteArray bytes = serializedBytes(plain);
        // The last sixteen bytes are the sort flag, seven displays and eight measures, so this
        // position is the sort flag.
        bytes[bytes.size() - 16] = 2;
        CasGenerator sorted;
        serializeFrom(sorted, bytes);
        QCOMPARE(sorted.sortValues, 1);

        // setQuestionFormat(10) changes nothing.
        set->setQuestionFormat(10);
        QCOMPARE(set->m_bMultipleChoice, 1);
        QCOMPARE(set->dialog()->questionType(), 1);
        // Format 9 is known to the set and turns multiple choice off, in the generator and in its
        // dialog alike.
        set->setQuestionFormat(9);
        QCOMPARE(set->m_bMultipleChoice, 0);
        QCOMPARE(set->dialog()->m_bMultipleChoice, 0);
    }

    // Stored sets the dialog cannot produce load normalised and generate; working settings
    // without a measure give up with one warning.
    void hostileSettings()
    {
        CasGenerator set;
        QVERIFY_KIT(hostileSettingsProblem(set, casStoredFields, kindRun(CasGenerator::IdentityKind, 2, 9, casKeyNotEmpty)));
        // No display, no measure, a size beyond the last one and a sort value that is neither 0
        // nor 1.
        CasSettings empty = casSettings({0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 7, 3);
        empty.m_bMultipleChoice = -4;
        auto loose = casGenerator(empty);
        QString problem;
        // The values are normalised on loading, so the settings have to pass through the stored
        // form before they are checked.
        std::unique_ptr<MGenerator> copy(topickit::storedCopy(*loose, &problem));
        QVERIFY2(copy, qPrintable(problem));
        auto* loaded = static_cast<CasGenerator*>(copy.get());
        // A size of 7 is brought down to the largest valid index, 2.
        QCOMPARE(loaded->sizeIndex, 2);
        // The question type -4 becomes 1.
        QCOMPARE(loaded->m_bMultipleChoice, 1);
        // With nothing chosen, the list and the mode are switched on, the same fallbacks the
        // dialog uses.
        QCOMPARE(loaded->givenFlags[0], 1);
        QCOMPARE(loaded->findFlags[0], 1);
        QCOMPARE(loaded->dialog()->givenFlags[0], 1);
    }

    void thinSubclasses_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<CasSettings>("settings");
        // The factory displays are list, table and dot plot, and the factory measures are median
        // and mean. A class for certain measures replaces only the measures, and a class for
        // reading one display replaces only the displays.
        const std::array<int, 7> g = {1, 1, 1, 0, 0, 0, 0};
        const std::array<int, 8> f = {0, 1, 1, 0, 0, 0, 0, 0};
        QTest::newRow("base") << "MCenterAndSpreadGeneratorZPV" << casSettings(g, f);
        QTest::newRow("mode") << "MModeGeneratorZPV" << casSettings(g, {1, 0, 0, 0, 0, 0, 0, 0});
        QTest::newRow("median") << "MMedianGeneratorZPV" << casSettings(g, {0, 1, 0, 0, 0, 0, 0, 0});
        QTest::newRow("mean") << "MMeanGeneratorZPV" << casSettings(g, {0, 0, 1, 0, 0, 0, 0, 0});
        QTest::newRow("range") << "MRangeGeneratorZPV" << casSettings(g, {0, 0, 0, 1, 0, 0, 0, 0});
        QTest::newRow("quartiles") << "MQuartilesGeneratorZPV" << casSettings(g, {0, 0, 0, 0, 1, 1, 0, 0});
        QTest::newRow("iqr") << "MInterquartileRangeGeneratorZPV" << casSettings(g, {0, 0, 0, 0, 0, 0, 1, 0});
        QTest::newRow("mad") << "MMeanAbsoluteDeviationGeneratorZPV" << casSettings(g, {0, 0, 0, 0, 0, 0, 0, 1});
        QTest::newRow("bar") << "MReadingBarGraphGeneratorZPV" << casSettings({0, 0, 0, 0, 1, 0, 0}, f);
        QTest::newRow("dot") << "MReadingDotPlotGeneratorZPV" << casSettings({0, 0, 1, 0, 0, 0, 0}, f);
        QTest::newRow("frequency") << "MReadingFrequencyTableGeneratorZPV" << casSettings({0, 0, 0, 0, 0, 0, 1}, f);
        QTest::newRow("line") << "MReadingLineGraphGeneratorZPV" << casSettings({0, 0, 0, 0, 0, 1, 0}, f);
        QTest::newRow("stem") << "MReadingStemAndLeafPlotGeneratorZPV" << casSettings({0, 0, 0, 1, 0, 0, 0}, f);
    }
    // Each catalogue class presets its dialog, stores exactly the base form and generates.
    void thinSubclasses()
    {
        QFETCH(QString, className);
        QFETCH(CasSettings, settings);
        // The byte array is kept in a variable because the class lookups below use pointers into
        // it.
        const QByteArray name = className.toLatin1();
        QVERIFY_KIT(classRecordProblem(name.constData()));
        std::unique_ptr<CObject> made(findRuntimeClass(name.constData())->createObject());
        auto* set = dynamic_cast<CasGenerator*>(made.get());
        QVERIFY(set);
        // The preset must be in the dialog's settings as well as in the generator's.
        for (const CasSettings* s : {static_cast<const CasSettings*>(set), static_cast<const CasSettings*>(set->dialog())}) {
            QCOMPARE(s->givenFlags, settings.givenFlags);
            QCOMPARE(s->findFlags, settings.findFlags);
            QCOMPARE(s->sizeIndex, 1);
            QCOMPARE(s->sortValues, 0);
            QCOMPARE(s->m_bMultipleChoice, 0);
        }
        auto base = casGenerator(settings);
        // Directions and title are made for the base set before the two sets are compared.
        base->setDirectionsAndTitle();
        // Identical bytes mean that a thin class stores nothing of its own; a field added to one
        // of them would break this.
        QCOMPARE(serializedBytes(*set), serializedBytes(*base));
        QCOMPARE(set->directions(), base->directions());
        QVERIFY_KIT(generateTopicQuestions(*set, kindRun(CasGenerator::IdentityKind, 3, 11, casKeyNotEmpty)));
    }

    // The dialog's rules, bound to its form and without it.
    void dialogRules_data()
    {
        addBoundRows();
    }
    void dialogRules()
    {
        QFETCH(bool, bound);
        // Declared outside the inner block, so the generator and its dialog are gone before the
        // binding ends.
        const ScopedFormBinding binding(bound);
        {
            CasGenerator set;
            MCenterAndSpreadOptions* d = set.dialog();
            if (bound)
                QVERIFY_KIT(dialogBindingProblem(d, {"list", "table", "dotPlot", "stemAndLeafPlot", "barGraph",
                                                     "lineGraph", "frequencyTable", "mode", "median", "mean", "range",
                                                     "lowerQuartile", "upperQuartile", "interquartileRange",
                                                     "meanAbsoluteDeviation", "sortValues", "smallSize", "mediumSize",
                                                     "largeSize"}));
            else
                QVERIFY(!d->findChild<QCheckBox*>());
            // Examples are switched off, then the settings are copied into the form's controls, so
            // the steps below start from the factory choices.
            d->setExampleCount(0);
            d->transferData(false);
            // Nodes are found by name in both modes, so the same steps run with and without
            // widgets.
            auto node = [d](const char* name) { return d->findFormNode(QLatin1String(name)); };
            // The rules run in optionsChanged, which is called by hand after each change.
            auto setBox = [&](const char* name, bool on) {
                node(name)->setChecked(on);
                d->optionsChanged();
            };
            // The last display unchecked: the list again; the last measure unchecked: the mode.
            for (const char* name : {"list", "table", "dotPlot"})
                setBox(name, false);
            // List, table and dot plot were the only displays on. Clearing the third left none,
            // and the list came back.
            QVERIFY(node("list")->isChecked());
            QCOMPARE(d->givenFlags, (std::array<int, 7>{1, 0, 0, 0, 0, 0, 0}));
            for (const char* name : {"median", "mean"})
                setBox(name, false);
            QVERIFY(node("mode")->isChecked());
            QVERIFY(!node("mean")->isChecked());
            QCOMPARE(d->findFlags, (std::array<int, 8>{1, 0, 0, 0, 0, 0, 0, 0}));
            // The line graph alone clears and greys out sorting.
            setBox("sortValues", true);
            // Sorting can be switched on here because the list is still the only display.
            QCOMPARE(d->sortValues, 1);
            // The line graph is added before the list is removed. The other way round, removing
            // the only display would bring the list straight back.
            setBox("lineGraph", true);
            setBox("list", false);
            QVERIFY(!node("sortValues")->isChecked());
            QVERIFY(!node("sortValues")->isEnabled());
            QCOMPARE(d->sortValues, 0);
            // Another display enables it again, still cleared; with the bar graph it stays enabled.
            setBox("barGraph", true);
            QVERIFY(node("sortValues")->isEnabled());
            QVERIFY(!node("sortValues")->isChecked());
            setBox("sortValues", true);
            QVERIFY(node("sortValues")->isEnabled());
            QCOMPARE(d->sortValues, 1);
        }
    }

    void presets_data()
    {
        addPresetRows();
    }
    void presets()
    {
        QFETCH(QString, preset);
        CasGenerator set;
        MCenterAndSpreadOptions* d = set.dialog();
        d->setExampleCount(0);
        // Question type and number of questions are given values other than a preset's concern, so
        // that the checks at the end can show the preset left them alone.
        d->m_bMultipleChoice = 1;
        d->setNumQuestions(13);
        d->transferData(false);
        // Anything other than the first two row names presses the hard button.
        const char* button = preset == "easy" ? "easy" : preset == "medium" ? "medium" : "hard";
        child<QPushButton>(d, button)->click();
        // Easy is a small sorted list with the range. Medium has every display but the frequency
        // table and every measure but the mode and the mean absolute deviation. Hard is a large
        // unsorted frequency table with the mean and the mean absolute deviation.
        CasSettings expected;
        if (preset == "easy")
            expected = casSettings({1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}, 0, 1);
        else if (preset == "medium")
            expected = casSettings({1, 1, 1, 1, 1, 1, 0}, {0, 1, 1, 1, 1, 1, 1, 0}, 1, 1);
        else
            expected = casSettings({0, 0, 0, 0, 0, 0, 1}, {0, 0, 1, 0, 0, 0, 0, 1}, 2, 0);
        // The dialog's fields are read without another transfer, so the click itself must have
        // updated them.
        QCOMPARE(d->givenFlags, expected.givenFlags);
        QCOMPARE(d->findFlags, expected.findFlags);
        QCOMPARE(d->sizeIndex, expected.sizeIndex);
        QCOMPARE(d->sortValues, expected.sortValues);
        QCOMPARE(d->m_bMultipleChoice, 1);
        QCOMPARE(d->numQuestions(), 13);
        QVERIFY(child<QRadioButton>(d, "multipleChoice")->isChecked());
    }

    // A thin subclass's dialog shows its preset once the generator has copied its options in.
    void readingDotPlotDialog()
    {
        MReadingDotPlotGeneratorZPV set;
        MCenterAndSpreadOptions* d = set.dialog();
        d->setExampleCount(0);
        set.settingsToDialog();
        d->transferData(false);
        // Only the third control, the dot plot, may be checked.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(child<QCheckBox>(d, MCenterAndSpreadOptions::DisplayControls[i])->isChecked(), i == 2);
        QCOMPARE(d->windowTitle(), QString("Center and Spread of Data"));
    }

    // The dialog's examples made on the interface thread while pool workers generate the set's
    // questions on their clones: nothing is shared but plain fields copied before the start (run
    // under VELTO_TSAN to see it).
    void examplesWhileTheSetGenerates()
    {
        auto set = casGenerator(casSettings({1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 0, 0, 0, 0, 1}));
        set->m_bMultipleChoice = 1;
        set->settingsToDialog();
        // Numbering is fixed before the work is handed to the controller.
        set->setStartNumber(1);
        MCenterAndSpreadOptions* d = set->dialog();
        d->setExampleCount(2);
        threadSrand(12);
        MRegenerateThreadController controller(false);
        controller.addWork(set.get(), 24);
        QEventLoop loop;
        bool done = false;
        // Connected before the start, so the signal cannot be missed. The queued connection runs
        // the function on this thread, from its event loop, so the plain flag needs no lock.
        QObject::connect(
            &controller, &MGeneratorThreadController::finished, &loop,
            [&] {
                done = true;
                loop.quit();
            },
            Qt::QueuedConnection);
        controller.start();
        // Several rounds make it likelier that examples and questions are really made at the same
        // time.
        for (int round = 0; round < 3; ++round) {
            d->updateExamples();
            QVERIFY(waitForExamples(d));
            QVERIFY(d->example(0));
            QVERIFY(d->example(1));
        }
        // The signal may already have been handled while waiting for the examples. The loop must
        // then not be entered, as its quit() has been used up and nothing would end it.
        if (!done)
            loop.exec();
        // The controller is finished before the set's questions are counted and its directions
        // read.
        controller.finish();
        QCOMPARE(set->questionCount(), 24);
        QCOMPARE(set->directions().toQString(),
                 QString("Find the mode, median, mean, and mean absolute deviation for each data set."));
    }

    // For a person: a sheet of example questions for every display.
    void worksheetToLookAt()
    {
        QList<MGenerator*> sets;
        for (int d = 0; d < 7; ++d) {
            // One set for each display, each with its own fixed seed, so the sheet looks the same
            // on every run.
            sets << worksheetSet<CasGenerator>(2, 900 + d, [d](CasGenerator& g) {
                g.givenFlags = {};
                g.givenFlags[d] = 1;
                g.findFlags = {1, 1, 1, 1, 1, 1, 1, 1};
                // Odd displays (table, stem-and-leaf, line graph) are multiple choice and the
                // others are not, so the sheet shows both formats.
                g.m_bMultipleChoice = d % 2;
            });
        }
        QVERIFY_KIT(worksheetWrittenProblem("center_and_spread", sets, "Center and spread", 2));
    }
};

// The test class is declared in a source file, so the moc output has to be included below, after
// the class is complete.
VELTO_TEST_CLASS(TstCenterAndSpread)
#include "tst_centerandspread.moc"
