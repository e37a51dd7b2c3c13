// Representing data: the data sets the drawing topics pick, the layout of the data display and the
// space after each question, the descriptions, the stored form and the options dialog.

#include "datastatistics.h"
#include "mdatalist.h"
#include "mrepresentingdatagenerator.h"
#include "ovxformhost.h"
#include "printedpagecheck.h"
#include "statkeys.h"
#include "topictestkit.h"

#include <QRadioButton>
#include <QCheckBox>
#include <QTest>

#include <memory>

namespace {

using RepSettings = MRepresentingDataSettings;
using RepGenerator = MRepresentingDataGeneratorZPV;

RepSettings repSettings(int draw, int size, int presentation, int sort = 0, int multiple = 0)
{
    RepSettings s;
    s.drawKind = draw;
    s.sizeIndex = size;
    s.presentation = presentation;
    s.sortValues = sort;
    s.m_bMultipleChoice = multiple;
    return s;
}

QString repChartAnswer(const MExpQuestion& q)
{
    const MMathList* key = q.choice(q.correctChoice());
    if (!key || key->count() != 1 || !key->at(0)->shape())
        return QStringLiteral("the answer is not one chart");
    return QString();
}

// The chart a stem-and-leaf set draws for given values.
class StemChartProbe : public MStemLeafPlotGeneratorZPV
{
public:
    using MRepresentingDataGeneratorZPV::buildChart;
};

// The settings block after the version: question type, size, sort byte, draw kind, presentation.
constexpr int RepBlockBytes = 4 + 4 + 1 + 4 + 4;

} // namespace

Q_DECLARE_METATYPE(MRepresentingDataSettings)

class TstRepresentingData : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the structural checks,
    // then the key chart against the values the data list shows, no two choices showing the same.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MRepresentingDataGeneratorZPV", "MStemLeafPlotGeneratorZPV", "MBoxWhiskersPlotGeneratorZPV"}); }
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return kindRun(RepGenerator::IdentityKind, 0, 0, statChartKeyProblem); }));
    }

    // A data set whose wrong charts run out gives way to a new data set; the question is not given
    // up. These runs each lost a question when the bound on wrong charts ended the whole question.
    void wrongChartsRunOutNewDataSet_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<uint>("seed");
        QTest::newRow("stem-and-leaf, easy") << QStringLiteral("easy") << 7355u;
        QTest::newRow("stem-and-leaf, hard") << QStringLiteral("hard") << 7061u;
    }
    void wrongChartsRunOutNewDataSet()
    {
        QFETCH(QString, preset);
        QFETCH(uint, seed);
        QVERIFY_KIT(presetTopicQuestions("MStemLeafPlotGeneratorZPV", preset, QuestionFreeResponse,
                                         kindRun(RepGenerator::IdentityKind, 100, seed, statChartKeyProblem)));
    }

    // Small data sets seldom suit a stem-and-leaf plot (most spread over too many stems): a
    // question draws on until one does. These runs each lost a question when the data sets of one
    // question were bounded at 400 (half the questions need 45 or more, one in a hundred 800).
    void smallStemAndLeafDataSetsFound_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<uint>("seed");
        QTest::addColumn<int>("count");
        QTest::newRow("data") << QByteArray("MRepresentingDataGeneratorZPV") << 1501192u << 13;
        QTest::newRow("stem-and-leaf plots") << QByteArray("MStemLeafPlotGeneratorZPV") << 1505257u << 5;
        QTest::newRow("box plots") << QByteArray("MBoxWhiskersPlotGeneratorZPV") << 1505434u << 12;
    }
    void smallStemAndLeafDataSetsFound()
    {
        QFETCH(QByteArray, className);
        QFETCH(uint, seed);
        QFETCH(int, count);
        QVERIFY_KIT(optionTopicQuestions(className, QStringLiteral("easy"), QuestionMultipleChoice,
                                         QStringLiteral("Stem-and-leaf plot"),
                                         kindRun(RepGenerator::IdentityKind, count, seed, statChartKeyProblem)));
    }

    // A value on a fence, 1.5 interquartile ranges beyond a quartile, is no outlier: with values in
    // tenths the fence came out a hair past it and the whisker stopped at the next value in (Liberia
    // 50.5 on the fence 63.7 - 1.5 * 8.8; 43.5 on 34.8 + 1.5 * 5.8). The runs beyond the suite's
    // seeds that showed it.
    void whiskerReachesValueOnFence_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<uint>("seed");
        QTest::addColumn<int>("count");
        QTest::newRow("data, hard") << QByteArray("MRepresentingDataGeneratorZPV") << QStringLiteral("hard") << 725412u
                                    << 507;
        QTest::newRow("box plots, factory") << QByteArray("MBoxWhiskersPlotGeneratorZPV") << QStringLiteral("factory")
                                            << 724757u << 1644;
    }
    void whiskerReachesValueOnFence()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        QFETCH(uint, seed);
        QFETCH(int, count);
        QVERIFY_KIT(presetTopicQuestions(className, preset, QuestionMultipleChoice,
                                         kindRun(RepGenerator::IdentityKind, count, seed, statChartKeyProblem)));
    }

    // Stem-and-leaf plots over many data sets: a plot reads as its data, signs included (a data set
    // with -1,980 drew it as 0 | 2, that is 2,000).
    void stemAndLeafPlotsReadAsTheirData_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("format");
        QTest::addColumn<uint>("seed");
        QTest::newRow("medium, free response") << QStringLiteral("medium") << int(QuestionFreeResponse) << 21u;
        QTest::newRow("hard, multiple choice") << QStringLiteral("hard") << int(QuestionMultipleChoice) << 22u;
    }
    void stemAndLeafPlotsReadAsTheirData()
    {
        QFETCH(QString, preset);
        QFETCH(int, format);
        QFETCH(uint, seed);
        QVERIFY_KIT(presetTopicQuestions("MStemLeafPlotGeneratorZPV", preset, format,
                                         kindRun(RepGenerator::IdentityKind, 150, seed, statChartKeyProblem)));
    }

    // Monthly revenue with a month at a loss: a stem truncated toward zero drew -1,980 as 0 | 2,
    // that is 2,000. The chart is refused, or reads as its values.
    void stemAndLeafOfNegativeValues()
    {
        QList<double> values{-1980, 4200, 9800, 14100, 17600, 21300, 24900, 26700,
                             28400, 31200, 35800, 39100, 42600, 47300, 53900, 61000};
        StemChartProbe set;
        bool failed = false;
        const MMathList chart = set.buildChart(values, failed);
        if (failed)
            return;
        QCOMPARE(chart.count(), 1);
        QVERIFY(chart.at(0)->shape());
        QList<ExactDecimal> exact;
        for (double v : values)
            exact << exactDecimal(QString::number(v, 'g', 12));
        QVERIFY_KIT(statStemLeafProblem(chart.at(0)->shape()->description().toQString(), exact));
    }

    // Sizes, presentations and the display layout over seeded questions of each chart kind.
    void dataSetsAndDisplay_data()
    {
        QTest::addColumn<RepSettings>("settings");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("dot, small, list") << repSettings(0, 0, 0) << 9 << 11;
        QTest::newRow("stem, medium, table") << repSettings(1, 1, 1) << 15 << 17;
        QTest::newRow("box, large, table") << repSettings(2, 2, 1) << 21 << 23;
        QTest::newRow("box, large, either, mc") << repSettings(2, 2, 2, 1, 1) << 21 << 23;
        QTest::newRow("dot, medium, either, sorted") << repSettings(0, 1, 2, 1) << 15 << 17;
        QTest::newRow("dot, medium, table") << repSettings(0, 1, 1) << 15 << 17;
    }
    void dataSetsAndDisplay()
    {
        QFETCH(RepSettings, settings);
        QFETCH(int, low);
        QFETCH(int, high);
        auto set = generatorWithSettings<RepGenerator>(settings);
        threadSrand(uint(settings.drawKind * 100 + settings.sizeIndex * 10 + settings.presentation));
        QList<int> kinds;
        int labelled = 0;
        const int count = 30;
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            QVERIFY(q);
            QCOMPARE(q->identityConstant(0), RepGenerator::IdentityKind);
            QCOMPARE(q->identityConstant(1), settings.drawKind);
            QCOMPARE(q->format(), settings.m_bMultipleChoice ? int(QuestionMultipleChoice) : int(QuestionFreeResponse));
            MRealWorldData data = set->dataSet();
            QVERIFY2(data.values.size() >= low && data.values.size() <= high, qPrintable(QString::number(data.values.size())));
            const bool hasLabels = data.labels.size() == data.values.size();
            labelled += hasLabels ? 1 : 0;
            if (settings.presentation == 0)
                QVERIFY(data.labels.isEmpty());
            if (settings.presentation == 1)
                QVERIFY(hasLabels);
            if (settings.drawKind == 0)
                QVERIFY(std::all_of(data.values.begin(), data.values.end(), [](double x) { return x == std::round(x); }));
            if (settings.sortValues)
                QVERIFY(std::is_sorted(data.values.begin(), data.values.end()));
            // Never a data set of the last five questions.
            QVERIFY2(!kinds.mid(std::max(0, int(kinds.size()) - 5)).contains(data.setId),
                     qPrintable(QString::number(data.setId)));
            kinds << data.setId;
            // The list is laid out at 2.75 inches, at 7 inches when that is taller than 3600 twips.
            MDataList narrow(data);
            narrow.fontSize = 10;
            narrow.buildToWidth(2.75);
            MDataList wide(data);
            wide.fontSize = 10;
            wide.buildToWidth(7.0);
            const MIntSize expected = narrow.size().height > 3600 ? wide.size() : narrow.size();
            QCOMPARE(set->displaySize().width, expected.width);
            QCOMPARE(set->displaySize().height, expected.height);
            // The space after: the answer chart's height + 540 twips, 360 in multiple choice.
            const int space = settings.m_bMultipleChoice
                                  ? 360
                                  : const_cast<MMathList*>(q->choice(q->correctChoice()))->measure().height() + 540;
            QCOMPARE(q->spaceAfter(), space);
            QCOMPARE(set->spaceTrailing(), space);
        }
        if (settings.presentation == 2)
            QVERIFY(labelled > 0 && labelled < count);
        QString problem;
        std::unique_ptr<MGenerator> copy(topickit::storedCopy(*set, &problem));
        QVERIFY2(copy, qPrintable(problem));
        QVERIFY(static_cast<RepGenerator*>(copy.get())->recentKinds().isEmpty());
        QVERIFY(!set->recentKinds().isEmpty());
    }

    // A data set that repeats a question the generation has accepted is dropped before its charts
    // are built (the dot plot, sized from the list, is checked after it), and still counts among
    // the recent ones.
    void repeatDroppedBeforeCharts_data()
    {
        QTest::addColumn<RepSettings>("settings");
        QTest::addColumn<int>("early");
        QTest::newRow("stem, free") << repSettings(1, 1, 1) << 1;
        QTest::newRow("box, mc") << repSettings(2, 2, 2, 1, 1) << 1;
        QTest::newRow("dot") << repSettings(0, 0, 0) << 0;
    }
    void repeatDroppedBeforeCharts()
    {
        QFETCH(RepSettings, settings);
        QFETCH(int, early);
        auto first = generatorWithSettings<RepGenerator>(settings);
        threadSrand(63);
        std::unique_ptr<MExpQuestion> made(first->generateCheckedQuestion());
        QVERIFY(made);

        // A fresh set with the same seed draws the same data set.
        auto again = generatorWithSettings<RepGenerator>(settings);
        auto accepted = std::make_shared<MAcceptedQuestions>();
        accepted->add(*made);
        again->setAcceptedQuestions(accepted);
        threadSrand(63);
        std::unique_ptr<MExpQuestion> repeat(again->generateCheckedQuestion());
        QVERIFY(!repeat);
        QVERIFY(again->droppedRepeat());
        QCOMPARE(again->repeatsDropped(), early);
        QCOMPARE(again->recentKinds().value(0), first->dataSet().setId);

        std::unique_ptr<MExpQuestion> next(again->generateCheckedQuestion());
        QVERIFY(next);
        QVERIFY(!next->identityEquals(*made));
    }

    void throughTheKit()
    {
        auto set = generatorWithSettings<RepGenerator>(repSettings(1, 1, 2, 0, 1));
        QVERIFY_KIT(generateTopicQuestions(*set, kindRun(RepGenerator::IdentityKind, 8, 3, statChartKeyProblem)));
        QVERIFY_KIT(generateFromStoredSet(*set, kindRun(RepGenerator::IdentityKind, 4, 4, repChartAnswer)));
        // A seed repeats the data sets on a worker's copy and on a stored copy.
        QVERIFY_KIT(cloneEquivalenceProblem(*set, kindRun(RepGenerator::IdentityKind, 6, 5, repChartAnswer)));
    }

    void descriptions_data()
    {
        QTest::addColumn<RepSettings>("settings");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        QTest::newRow("box large") << repSettings(2, 2, 2) << "Draw a box-and-whisker plot for each data set."
                                   << "Drawing Box-and-Whisker Plots (Large)";
        QTest::newRow("dot medium sorted") << repSettings(0, 1, 0, 1) << "Draw a dot plot for each data set."
                                           << "Drawing Dot Plots (Medium, Sorted)";
        QTest::newRow("stem small") << repSettings(1, 0, 1) << "Draw a stem-and-leaf plot for each data set."
                                    << "Drawing Stem-and-Leaf Plots (Small)";
    }
    void descriptions()
    {
        QFETCH(RepSettings, settings);
        auto set = generatorWithSettings<RepGenerator>(settings);
        threadSrand(5);
        for (int i = 0; i < 3; ++i)
            delete set->generateQuestion();
        QTEST(set->directions().toQString(), "directions");
        QTEST(set->description().toQString(), "description");
    }

    void storedForm()
    {
        auto set = generatorWithSettings<RepGenerator>(repSettings(1, 2, 0, 1, 1));
        QVERIFY_KIT(settingsBlockProblem(*set, "01000000 01000000 02000000 01 01000000 00000000"));
        QByteArray bytes = serializedBytes(*set);
        const int versionAt = int(bytes.size()) - RepBlockBytes - 4;
        QCOMPARE(topickit::int32At(bytes, versionAt), 1);
        try {
            QByteArray future = bytes;
            topickit::putInt32(future, versionAt, 2);
            RepGenerator fresh;
            serializeFrom(fresh, future);
            QFAIL("a version-2 set loaded");
        } catch (const MLoadingFutureVersionException& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QString("Loading an assignment saved with a more recent version"));
        }
        // A sort byte of 2 loads as sorted, and the dialog gets the settings.
        bytes[versionAt + 12] = 2;
        RepGenerator loaded;
        serializeFrom(loaded, bytes);
        QCOMPARE(loaded.sortValues, 1);
        QCOMPARE(loaded.dialog()->sortValues, 1);
        QCOMPARE(loaded.dialog()->drawKind, 1);
        QCOMPARE(loaded.dialog()->sizeIndex, 2);
        QCOMPARE(loaded.dialog()->m_bMultipleChoice, 1);

        set->setQuestionFormat(10);
        QCOMPARE(set->m_bMultipleChoice, 1);
        set->setQuestionFormat(9);
        QCOMPARE(set->m_bMultipleChoice, 0);
        QCOMPARE(set->dialog()->m_bMultipleChoice, 0);

        for (const char* name : {"MRepresentingDataGeneratorZPV", "MBoxWhiskersPlotGeneratorZPV", "MStemLeafPlotGeneratorZPV"})
            QVERIFY_KIT(classRecordProblem(name));
    }

    // Stored values the dialog cannot produce (size, draw kind, presentation) load clamped and
    // generate.
    void hostileSettings_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        for (const int value : {-1, 3, INT_MIN, INT_MAX}) {
            QTest::addRow("size %d", value) << 4 << value;
            QTest::addRow("draw %d", value) << 9 << value;
            QTest::addRow("presentation %d", value) << 13 << value;
        }
    }
    void hostileSettings()
    {
        QFETCH(int, offset);
        QFETCH(int, value);
        RepGenerator set;
        QByteArray bytes = objectBytes(&set);
        topickit::putInt32(bytes, int(bytes.size()) - RepBlockBytes + offset, value);
        std::unique_ptr<CObject> object(loadedObject(bytes));
        auto* loaded = dynamic_cast<RepGenerator*>(object.get());
        QVERIFY(loaded);
        QVERIFY(loaded->sizeIndex >= 0 && loaded->sizeIndex <= 2);
        QVERIFY(loaded->drawKind >= 0 && loaded->drawKind <= 2);
        QVERIFY(loaded->presentation >= 0 && loaded->presentation <= 2);
        object.release();
        QVERIFY_KIT(topickit::runGeneration(loaded, kindRun(RepGenerator::IdentityKind, 2, 8, repChartAnswer), nullptr));
    }

    void dialog()
    {
        RepGenerator set;
        MRepresentingDataOptions* d = set.dialog();
        d->setExampleCount(0);
        QVERIFY_KIT(dialogBindingProblem(d, {"smallSize", "mediumSize", "largeSize", "justNumbers", "tabular", "either",
                                             "sortValues", "dotPlot", "stemAndLeafPlot", "boxAndWhiskerPlot"}));
        QCOMPARE(d->windowTitle(), QString("Visualizing Data"));
        set.settingsToDialog();
        d->transferData(false);
        QVERIFY(child<QRadioButton>(d, "mediumSize")->isChecked());
        QVERIFY(child<QRadioButton>(d, "either")->isChecked());
        QVERIFY(child<QRadioButton>(d, "dotPlot")->isChecked());
        QVERIFY(child<QRadioButton>(d, "freeResponse")->isChecked());
        QVERIFY(!child<QCheckBox>(d, "sortValues")->isChecked());

        MBoxWhiskersPlotGeneratorZPV box;
        box.dialog()->setExampleCount(0);
        box.dialog()->transferData(false);
        QVERIFY(child<QRadioButton>(box.dialog(), "boxAndWhiskerPlot")->isChecked());
        MStemLeafPlotGeneratorZPV stem;
        QCOMPARE(stem.dialog()->drawKind, 1);
    }

    void presets_data()
    {
        addPresetRows();
    }
    void presets()
    {
        QFETCH(QString, preset);
        RepGenerator set;
        MRepresentingDataOptions* d = set.dialog();
        d->setExampleCount(0);
        d->m_bMultipleChoice = 1;
        d->setNumQuestions(12);
        d->transferData(false);
        const QByteArray button = preset.toLatin1();
        child<QPushButton>(d, button.constData())->click();
        const RepSettings expected = preset == "easy"     ? repSettings(0, 0, 0, 1, 1)
                                     : preset == "medium" ? repSettings(1, 1, 2, 0, 1)
                                                          : repSettings(2, 2, 2, 0, 1);
        QCOMPARE(d->sizeIndex, expected.sizeIndex);
        QCOMPARE(d->sortValues, expected.sortValues);
        QCOMPARE(d->drawKind, expected.drawKind);
        QCOMPARE(d->presentation, expected.presentation);
        QCOMPARE(d->m_bMultipleChoice, 1);
        QCOMPARE(d->numQuestions(), 12);
    }

    // A chart a student draws, revealed on the printed page, keeps a size a teacher reads: its
    // question keeps the room the chart needs, with answers shown or hidden alike. A set made as
    // multiple choice has the room of its choices until it is switched to free response.
    void revealedChartsKeepTheirSize_data()
    {
        QTest::addColumn<int>("draw");
        QTest::addColumn<int>("paper");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("stem-and-leaf, large, Letter") << 1 << int(printedpage::Letter) << false << 23u;
        QTest::newRow("stem-and-leaf, large, A4") << 1 << int(printedpage::A4) << false << 23u;
        QTest::newRow("box-and-whisker, large, switched to free response, A4")
            << 2 << int(printedpage::A4) << true << 1u;
    }
    void revealedChartsKeepTheirSize()
    {
        QFETCH(int, draw);
        QFETCH(int, paper);
        QFETCH(bool, switched);
        QFETCH(unsigned, seed);
        const printedpage::ProgramPage page(paper);
        QVERIFY(page.stands());
        MGenerator* set = worksheetSet<RepGenerator>(3, seed, [=](RepGenerator& g) {
            static_cast<RepSettings&>(g) = repSettings(draw, 2, 2, 0, switched ? 1 : 0);
        });
        MDocument document;
        printedpage::setUpPaper(document, paper);
        document.sets().addTail(set);
        document.renumberQuestionSets();
        QCOMPARE(set->questionCount(), 3);
        if (switched)
            document.setQuestionFormatAll(QuestionFreeResponse);
        QCOMPARE(set->questionFormat(), int(QuestionFreeResponse));

        // The same pages with answers hidden and shown.
        QList<MPlacement> hidden;
        for (const int revealed : {0, 1}) {
            set->setAnswersRevealed(revealed);
            set->invalidateLayout();
            document.measurePages(false, false);
            int i = 0;
            for (CPosition pos = set->questionList().headPosition(); pos; ++i) {
                const MPlacement at = static_cast<MExpQuestion*>(set->questionList().next(pos))->placement();
                if (!revealed) {
                    hidden << at;
                    continue;
                }
                const MPlacement& before = hidden.at(i);
                QCOMPARE(at.page, before.page);
                QCOMPARE(at.position.x, before.position.x);
                QCOMPARE(at.position.y, before.position.y);
                QCOMPARE(at.size.height, before.size.height);
            }
        }
        const printedpage::Report report = printedpage::printedPageReport(document);
        QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join(QLatin1Char('\n'))));
        QCOMPARE(report.questions, 3);
    }

    // For a person: every chart answer, free response and multiple choice.
    void worksheetToLookAt()
    {
        QList<MGenerator*> sets;
        for (int draw = 0; draw < 3; ++draw) {
            for (int multiple = 0; multiple < 2; ++multiple) {
                sets << worksheetSet<RepGenerator>(2, 700 + draw * 2 + multiple, [=](RepGenerator& g) {
                    static_cast<RepSettings&>(g) = repSettings(draw, 0, draw == 1 ? 1 : 0, 0, multiple);
                });
            }
        }
        QVERIFY_KIT(worksheetWrittenProblem("representing_data", sets, "Drawing data displays", 2));
    }
};

VELTO_TEST_CLASS(TstRepresentingData)
#include "tst_representingdata.moc"
