// Scatter plots: directions, the answer keys over seeded runs (the best-fitting line with the
// test's own least squares), the blank work graph, the stored form, the catalogue's presets and the
// options dialog's rules.

#include "formbinding.h"
#include "mlabel.h"
#include "mscatterplotsgenerator.h"
#include "mverticallist.h"
#include "ovxformhost.h"
#include "ovxwidget.h"
#include "statkeys.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <memory>
#include <tuple>

namespace {

using ScpSettings = MScatterPlotsSettings;
using ScpGenerator = MScatterPlotsZPVGenerator;

ScpSettings scpSettings(int construct, int correlation, int relationship, int fit, int multiple = 1)
{
    ScpSettings s;
    s.construct = construct;
    s.describeCorrelation = correlation;
    s.describeRelationship = relationship;
    s.fitLine = fit;
    s.m_bMultipleChoice = multiple;
    return s;
}

QStringList scpKey(const MExpQuestion& q)
{
    return statLines(*q.choice(q.correctChoice()));
}

QString scpKeyNotEmpty(const MExpQuestion& q)
{
    const MMathList* key = q.choice(q.correctChoice());
    return key && key->count() > 0 ? QString() : QStringLiteral("empty answer");
}

} // namespace

Q_DECLARE_METATYPE(MScatterPlotsSettings)

class TstScatterPlots : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the structural checks,
    // then the key against the points the question shows (its plot's dots, correlation and line)
    // and no two choices saying the same.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MScatterPlotsZPVGenerator", "MCorrelationZPVGenerator", "MFindLinearRegressionZPVGenerator"}); }
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return kindRun(ScpGenerator::IdentityKind, 0, 0, statScatterKeyProblem); }));
    }

    // A point drawn above the top gridline reads as off the chart: every dot and every fitted or
    // joining line of every plot (question, choices, the work plane with its answer) lies inside
    // the grid as drawn, not only inside the window asked for. Each class that plots scatter data,
    // at its factory settings and each preset in both formats and each option beyond the presets,
    // over seeded questions.
    void plotsInsideTheirGrid_data()
    {
        QTest::addColumn<QByteArray>("className");
        for (const char* name : {"MScatterPlotsZPVGenerator", "MCorrelationZPVGenerator",
                                 "MFindLinearRegressionZPVGenerator", "MApplyingStatModelsZPVGenerator"})
            QTest::newRow(name) << QByteArray(name);
    }
    void plotsInsideTheirGrid()
    {
        QFETCH(QByteArray, className);
        QList<std::tuple<QString, int, int>> rows;
        for (const char* preset : {"factory", "easy", "medium", "hard"})
            for (const int format : {int(QuestionFreeResponse), int(QuestionMultipleChoice)})
                rows << std::make_tuple(QString::fromLatin1(preset), format, -1);
        forEachOptionRow(className, QuestionMultipleChoice, [&rows](const QString& preset, int place, const QString&) {
            rows << std::make_tuple(preset, int(QuestionMultipleChoice), place);
        });
        const CatalogueScale scale = catalogueScale(8, 1 + unsigned(qHash(className) % 10000));
        int plotted = 0;
        QStringList found;
        for (const auto& [preset, format, option] : rows) {
            QString problem;
            std::unique_ptr<MGenerator> set =
                optionTopicSet(className, preset, format, option, scale.count, scale.seed, &problem);
            QVERIFY_KIT(problem);
            for (int i = 0; i < set->questionCount(); ++i) {
                const MExpQuestion* q = set->questionAt(i);
                problem = q ? statQuestionPlotsOffGridProblem(*q, &plotted) : QStringLiteral("no question");
                if (!problem.isEmpty())
                    found << QStringLiteral("%1 %2 option %3, seed %4, question %5: %6")
                                 .arg(preset)
                                 .arg(format == QuestionMultipleChoice ? "mc" : "free")
                                 .arg(option)
                                 .arg(scale.seed)
                                 .arg(i + 1)
                                 .arg(problem);
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 of the questions:\n").arg(found.size())
                                             + found.mid(0, 8).join(QLatin1Char('\n'))));
        QVERIFY2(plotted > 0, "no plot on a grid");
    }

    void directionsAndDescription_data()
    {
        QTest::addColumn<ScpSettings>("settings");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        QTest::newRow("construct, correlation")
            << scpSettings(1, 1, 0, 0)
            << "Construct a scatter plot.  State if there appears to be a positive correlation, negative correlation, "
               "or no correlation."
            << "Scatter Plots: Draw, Correlation";
        QTest::newRow("fit line") << scpSettings(0, 0, 0, 1)
                                  << "Find the slope-intercept form of the equation of the line that best fits the data."
                                  << "Scatter Plots: Fit Line";
        QTest::newRow("correlation, fit line")
            << scpSettings(0, 1, 0, 1)
            << "State if there appears to be a positive correlation, negative correlation, or no correlation.  When "
               "there is a correlation, find the slope-intercept form of the equation of the line that best fits the data."
            << "Scatter Plots: Correlation, Fit Line";
        QTest::newRow("relationship, fit line")
            << scpSettings(0, 0, 1, 1)
            << "Identify the relationship as linear or nonlinear.  Also find the slope-intercept form of the equation "
               "of the line that best fits the data."
            << "Scatter Plots: Relationship, Fit Line";
        QTest::newRow("all") << scpSettings(1, 1, 1, 1)
                             << "Construct a scatter plot.  State if there appears to be a positive correlation, "
                                "negative correlation, or no correlation.  When there is a correlation, identify the "
                                "relationship as linear or nonlinear.  Also find the slope-intercept form of the "
                                "equation of the line that best fits the data."
                             << "Scatter Plots: Draw, Correlation, Relationship, Fit Line";
        QTest::newRow("nothing") << scpSettings(0, 0, 0, 0) << "" << "Scatter Plots: ";
    }
    void directionsAndDescription()
    {
        QFETCH(ScpSettings, settings);
        QFETCH(QString, directions);
        QFETCH(QString, description);
        auto set = generatorWithSettings<ScpGenerator>(settings);
        set->setDirectionsAndTitle();
        QCOMPARE(set->directions().toQString(), directions);
        QCOMPARE(set->description().toQString(), description);
    }

    // Correlation only: the three fixed choices; relationship only: the two.
    void fixedChoices_data()
    {
        QTest::addColumn<ScpSettings>("settings");
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("correlation") << scpSettings(0, 1, 0, 0)
                                     << QStringList{"Positive correlation", "Negative correlation", "No correlation"};
        QTest::newRow("relationship") << scpSettings(0, 0, 1, 0) << QStringList{"Linear", "Nonlinear"};
    }
    void fixedChoices()
    {
        QFETCH(ScpSettings, settings);
        QFETCH(QStringList, choices);
        auto set = generatorWithSettings<ScpGenerator>(settings);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, kindRun(ScpGenerator::IdentityKind, 20, 3, scpKeyNotEmpty), &questions));
        QSet<QString> seen;
        for (const auto& q : questions) {
            QCOMPARE(q->availableChoices(), int(choices.size()));
            QCOMPARE(q->numChoices(), std::min(MPreferences::global().numChoices, int(choices.size())));
            for (int i = 0; i < q->numChoices(); ++i) {
                const QStringList lines = statLines(*q->choice(i));
                QCOMPARE(lines.size(), 1);
                QVERIFY2(choices.contains(lines[0]), qPrintable(lines[0]));
                seen << lines[0];
            }
            // The key matches the drawn codes: correlation (value 4), else shape (value 3).
            const QString key = scpKey(*q).value(0);
            if (settings.describeCorrelation)
                QCOMPARE(key, choices[q->identityConstant(4) == 1 ? 0 : q->identityConstant(4) == -1 ? 1 : 2]);
            else
                QCOMPARE(key, q->identityConstant(3) == 0 ? choices[0] : choices[1]);
        }
        QCOMPARE(seen.size(), int(choices.size()));
    }

    // No correlation answers alone; without the correlation question the data always correlate.
    void uncorrelatedData()
    {
        auto asked = generatorWithSettings<ScpGenerator>(scpSettings(0, 1, 1, 1));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*asked, kindRun(ScpGenerator::IdentityKind, 20, 5, scpKeyNotEmpty), &questions));
        int uncorrelated = 0;
        for (const auto& q : questions) {
            const QStringList key = scpKey(*q);
            if (q->identityConstant(4) == 0) {
                ++uncorrelated;
                QCOMPARE(key, QStringList{"No correlation"});
            } else {
                QCOMPARE(key.size(), 3);
                QCOMPARE(key[1], QString(q->identityConstant(3) == 0 ? "Linear" : "Nonlinear"));
            }
        }
        QVERIFY(uncorrelated > 0);

        auto notAsked = generatorWithSettings<ScpGenerator>(scpSettings(1, 0, 1, 1));
        questions.clear();
        QVERIFY_KIT(generateTopicQuestions(*notAsked, kindRun(ScpGenerator::IdentityKind, 20, 6, scpKeyNotEmpty), &questions));
        for (const auto& q : questions)
            QVERIFY(q->identityConstant(4) != 0);
    }

    // The best-fitting line against the test's own least squares in exact arithmetic, to 5
    // significant digits (the data are decimals, so the coefficients are fractions; one halfway
    // between two 5-digit values rounds away from zero), written in plain digits: a slope of
    // 0.000054478 never as 5.4478e-05.
    void fitLineKey()
    {
        auto set = generatorWithSettings<ScpGenerator>(scpSettings(0, 0, 0, 1, 0));
        threadSrand(21);
        int tiny = 0;
        for (int round = 0; round < 400; ++round) {
            set->buildProblem(false);
            const MScatterPlotData& data = set->scatterData();
            QCOMPARE(data.xValues.size(), 6);
            const QStringList key = statLines(set->buildAnswerLabels());
            QCOMPARE(key.size(), 1);
            QVERIFY_KIT(statFitLineProblem(key[0], data.xValues, data.yValues));
            tiny += key[0].contains(QLatin1String("0.0000")) ? 1 : 0;
        }
        // The run holds coefficients below 10^-4, the ones "%g" would write in exponent form.
        QVERIFY(tiny > 0);
    }

    // A line through the origin has no constant: the intercept, what is left of terms cancelling
    // out, came out -0.00000000000011369. The run beyond the suite's seeds that showed it.
    void fitLineThroughOrigin()
    {
        QVERIFY_KIT(presetTopicQuestions("MFindLinearRegressionZPVGenerator", QStringLiteral("factory"),
                                         QuestionMultipleChoice,
                                         kindRun(ScpGenerator::IdentityKind, 1138, 905547, statScatterKeyProblem)));
    }

    // Construct with a graph: the question carries the blank work graph, the answer shape the red
    // dots and texts; for a person, the sheet with answers hidden and revealed.
    void workGraph()
    {
        auto set = generatorWithSettings<ScpGenerator>(scpSettings(1, 1, 0, 0, 0));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, kindRun(ScpGenerator::IdentityKind, 4, 8, scpKeyNotEmpty), &questions));
        // A seed repeats the data on a worker's copy and on a stored copy.
        QVERIFY_KIT(cloneEquivalenceProblem(*set, kindRun(ScpGenerator::IdentityKind, 4, 9, scpKeyNotEmpty)));
        for (const auto& q : questions) {
            QVERIFY(q->workShape());
            QVERIFY(q->answerShape());
            QVERIFY(!MShape::findByName(q->workShape(), CString("Dots"), 1));
            auto* info = dynamic_cast<MLabel*>(MShape::findByName(q->answerShape(), CString("Info"), 1));
            QVERIFY(info);
            QCOMPARE(statLines(info->content()).value(0).isEmpty(), false);
            // The work graph is 2 inches square, its lower-left corner at the origin.
            const MIntSize size = q->workShape()->size();
            QVERIFY2(size.width >= 2700 && size.height >= 2700, qPrintable(QString::number(size.width)));
            // The answer is the 1.3-inch plot with its texts beside it.
            QCOMPARE(q->choice(q->correctChoice())->count(), 1);
            QVERIFY(q->choice(q->correctChoice())->at(0)->shape());
        }
        auto setUp = [](ScpGenerator& g) {
            g.construct = 1;
            g.describeCorrelation = 1;
            g.fitLine = 1;
            g.provideGraph = 1;
        };
        MGenerator* hidden = worksheetSet<ScpGenerator>(2, 31, setUp);
        QVERIFY_KIT(worksheetWrittenProblem("scatter_plots_hidden", {hidden}, "Scatter plots", 2));
        MGenerator* revealed = worksheetSet<ScpGenerator>(2, 31, setUp);
        revealed->setAnswersRevealed(1);
        QVERIFY_KIT(worksheetWrittenProblem("scatter_plots_revealed", {revealed}, "Scatter plots", 2));
    }

    void storedForm()
    {
        ScpGenerator set;
        QVERIFY_KIT(settingsBlockProblem(set, "02000000 00000000 01010000 00000000 010100"));
        QByteArray bytes = serializedBytes(set);
        const int versionAt = int(bytes.size()) - 19;
        QCOMPARE(topickit::int32At(bytes, versionAt), 2);

        // Version 1 has no tenth field and allows nonlinear data.
        QByteArray old = bytes;
        topickit::putInt32(old, versionAt, 1);
        old.chop(1);
        ScpGenerator loaded;
        serializeFrom(loaded, old);
        QCOMPARE(loaded.allowNonlinear, 1);
        QCOMPARE(loaded.dialog()->allowNonlinear, 1);
        QCOMPARE(loaded.sortData, 1);

        QByteArray future = bytes;
        topickit::putInt32(future, versionAt, 3);
        ScpGenerator refused;
        QVERIFY_EXCEPTION_THROWN(serializeFrom(refused, future), MLoadingFutureVersionException);

        auto custom = generatorWithSettings<ScpGenerator>(scpSettings(0, 1, 1, 0, 1));
        custom->dataSetSize = 2;
        custom->allowNonlinear = 1;
        custom->sortData = 0;
        custom->settingsToDialog();
        QString problem;
        std::unique_ptr<MGenerator> copy(topickit::storedCopy(*custom, &problem));
        QVERIFY2(copy, qPrintable(problem));
        auto* back = static_cast<ScpGenerator*>(copy.get());
        for (const ScpSettings* s : {static_cast<const ScpSettings*>(back), static_cast<const ScpSettings*>(back->dialog())}) {
            QCOMPARE(s->construct, 0);
            QCOMPARE(s->describeRelationship, 1);
            QCOMPARE(s->dataSetSize, 2);
            QCOMPARE(s->sortData, 0);
            QCOMPARE(s->allowNonlinear, 1);
            QCOMPARE(s->m_bMultipleChoice, 1);
        }
        QCOMPARE(back->dialog()->questionType(), 1);
    }

    // Stored sets the dialog never makes load normalised and generate: nothing asked asks for the
    // plot, sizes out of range are brought into it.
    void hostileSettings_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("choice");
        QTest::newRow("-1, -1") << -1 << -1;
        QTest::newRow("3, 2") << 3 << 2;
        QTest::newRow("min, max") << INT_MIN << INT_MAX;
        QTest::newRow("max, min") << INT_MAX << INT_MIN;
    }
    void hostileSettings()
    {
        QFETCH(int, size);
        QFETCH(int, choice);
        ScpGenerator set;
        QByteArray bytes = serializedBytes(set);
        const int at = int(bytes.size()) - 15;
        topickit::putInt32(bytes, at, choice);
        topickit::putInt32(bytes, at + 4, 0); // the four questions off
        topickit::putInt32(bytes, at + 8, size);
        ScpGenerator loaded;
        serializeFrom(loaded, bytes);
        QCOMPARE(loaded.construct, 1);
        QVERIFY(loaded.dataSetSize >= 0 && loaded.dataSetSize <= 2);
        QVERIFY(loaded.m_bMultipleChoice == 0 || loaded.m_bMultipleChoice == 1);
        QVERIFY_KIT(generateTopicQuestions(loaded, kindRun(ScpGenerator::IdentityKind, 2, 9, scpKeyNotEmpty)));
    }

    void thinSubclasses_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<ScpSettings>("settings");
        QTest::addColumn<int>("size");
        QTest::newRow("correlation") << "MCorrelationZPVGenerator" << scpSettings(0, 1, 0, 0, 0) << 2;
        QTest::newRow("regression") << "MFindLinearRegressionZPVGenerator" << scpSettings(0, 0, 0, 1, 0) << 1;
    }
    // Each catalogue class opens its dialog with only its question and its size.
    void thinSubclasses()
    {
        QFETCH(QString, className);
        QFETCH(ScpSettings, settings);
        QFETCH(int, size);
        const QByteArray name = className.toLatin1();
        QVERIFY_KIT(classRecordProblem(name.constData()));
        std::unique_ptr<CObject> made(findRuntimeClass(name.constData())->createObject());
        auto* set = dynamic_cast<ScpGenerator*>(made.get());
        QVERIFY(set);
        MScatterPlotsZPVOptions* d = set->dialog();
        d->setExampleCount(0);
        d->transferData(false);
        const std::pair<const char*, int> boxes[] = {{"construct", settings.construct},
                                                     {"describeCorrelation", settings.describeCorrelation},
                                                     {"stateModelType", settings.describeRelationship},
                                                     {"fitLine", settings.fitLine}};
        for (const auto& [box, on] : boxes)
            QCOMPARE(d->findFormNode(QLatin1String(box))->isChecked(), on != 0);
        QCOMPARE(d->dataSetSize, size);
        QVERIFY(child<QRadioButton>(d, size == 2 ? "largeSize" : "mediumSize")->isChecked());
        QCOMPARE(d->windowTitle(), QString("Scatter Plots"));
        QVERIFY_KIT(generateTopicQuestions(*set, kindRun(ScpGenerator::IdentityKind, 3, 11, scpKeyNotEmpty)));
    }

    void dialogRules_data()
    {
        addBoundRows();
    }
    void dialogRules()
    {
        QFETCH(bool, bound);
        const ScopedFormBinding binding(bound);
        {
            ScpGenerator set;
            MScatterPlotsZPVOptions* d = set.dialog();
            if (bound)
                QVERIFY_KIT(dialogBindingProblem(d, {"construct", "describeCorrelation", "stateModelType", "fitLine",
                                                     "smallSize", "mediumSize", "largeSize", "provideGraph", "sortData",
                                                     "checkBoxAllowNonLinear"}));
            d->setExampleCount(0);
            d->transferData(false);
            auto node = [d](const char* name) { return d->findFormNode(QLatin1String(name)); };
            auto setBox = [&](const char* name, bool on) {
                node(name)->setChecked(on);
                d->optionsChanged();
            };
            OvxWidget* graph = node("provideGraph");
            setBox("construct", false);
            QVERIFY(!graph->isEnabled());
            QVERIFY(!graph->isChecked());
            QCOMPARE(d->provideGraph, 0);
            setBox("fitLine", true);
            QVERIFY(graph->isEnabled());
            QCOMPARE(graph->text(), QString("Provide a graph"));
            setBox("construct", true);
            QCOMPARE(graph->text(), QString("Provide a blank graph"));
            // The last question unchecked: the plot is asked again.
            for (const char* name : {"construct", "describeCorrelation", "fitLine"})
                setBox(name, false);
            QVERIFY(node("construct")->isChecked());
            QCOMPARE(d->construct, 1);
            QCOMPARE(d->describeCorrelation + d->describeRelationship + d->fitLine, 0);
        }
    }

    void presets_data()
    {
        addPresetRows();
    }
    void presets()
    {
        QFETCH(QString, preset);
        ScpGenerator set;
        set.dialog()->setExampleCount(0);
        set.dialog()->m_bMultipleChoice = 1;
        applyNamedPreset(set, preset);
        ScpSettings expected;
        expected.m_bMultipleChoice = 1;
        if (preset == "easy") {
            expected = scpSettings(0, 1, 0, 0);
            expected.provideGraph = 0;
            expected.sortData = 0;
        } else if (preset == "hard") {
            expected.dataSetSize = 1;
            expected.sortData = 0;
        }
        QCOMPARE(set.construct, expected.construct);
        QCOMPARE(set.describeCorrelation, expected.describeCorrelation);
        QCOMPARE(set.describeRelationship + set.fitLine + set.allowNonlinear, 0);
        QCOMPARE(set.dataSetSize, expected.dataSetSize);
        QCOMPARE(set.provideGraph, expected.provideGraph);
        QCOMPARE(set.sortData, expected.sortData);
        QCOMPARE(set.m_bMultipleChoice, 1);
    }
};

VELTO_TEST_CLASS(TstScatterPlots)
#include "tst_scatterplots.moc"
