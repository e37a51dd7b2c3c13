// Statistical models of real-world data: the question and its work and answer shapes, the answer
// keys against the test's own least squares, the pools of wrong parts, the figure layouts, the
// Units preference, the stored form and hostile stored sets, and the options dialog's rules.

#include "formbinding.h"
#include "mapplyingstatmodelsgenerator.h"
#include "mlabel.h"
#include "mverticallist.h"
#include "ovxformhost.h"
#include "ovxwidget.h"
#include "statkeys.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

using StmSettings = MApplyingStatModelsSettings;
using StmGenerator = MApplyingStatModelsZPVGenerator;

// The seven flags go in the same order as stmFlags returns them: table, plot, slope, y-intercept,
// interpolation, extrapolation, x for a given y. So stmSettings(1, 1, 0, 1, 1, 0, 0) shows both
// figures and asks for the y-intercept and an interpolated value, in free response unless the last
// argument is 1.
StmSettings stmSettings(int data, int plot, int slope, int intercept, int inside, int outside, int givenY,
                        int multiple = 0)
{
    StmSettings s;
    s.provideData = data;
    s.provideScatterPlot = plot;
    s.explainSlope = slope;
    s.explainYIntercept = intercept;
    s.interpolate = inside;
    s.extrapolate = outside;
    s.approximateXGivenY = givenY;
    s.m_bMultipleChoice = multiple;
    return s;
}

// The labels of a figure tree in drawing order; deep: also those of figures that labels show.
void stmLabels(const MShape* shape, QList<const MLabel*>& out, bool deep)
{
    // Depth first, in child order, so callers can index the result by position. The label test
    // comes first: a label is recorded and its contents are entered only in deep mode, while a
    // plain sub-shape is walked in both modes.
    for (MGeometryElement* child : shape->children()) {
        if (auto* label = dynamic_cast<const MLabel*>(child)) {
            out << label;
            // With deep off the loop never starts, so the labels inside a table or plot do not add
            // to the count. The layout checks rely on this when they expect exactly two or three
            // labels.
            for (int i = 0; deep && i < label->content().count(); ++i) {
                if (const MShape* figure = label->content().at(i)->shape())
                    stmLabels(figure, out, deep);
            }
        } else if (auto* sub = dynamic_cast<const MShape*>(child)) {
            stmLabels(sub, out, deep);
        }
    }
}

// A null shape gives an empty list, so a question without that shape fails on a count and is not
// dereferenced.
QList<const MLabel*> stmLabelsOf(const MShape* shape, bool deep = false)
{
    QList<const MLabel*> labels;
    if (shape)
        stmLabels(shape, labels, deep);
    return labels;
}

// The texts of the labels that hold text (figures left out).
QStringList stmTexts(const MShape* shape, bool deep = false)
{
    // Empty labels and labels whose first item is a figure are skipped, so an index here can
    // differ from the index of the same label in stmLabelsOf. With a caption over a table,
    // value(0) is the caption and the table has no entry.
    QStringList texts;
    for (const MLabel* label : stmLabelsOf(shape, deep)) {
        if (label->content().count() > 0 && !label->content().at(0)->shape())
            texts << statFlat(label->content());
    }
    return texts;
}

// simplified() trims the ends and folds each run of white space into one space, so a line break or
// a double space in the data's wording does not break a comparison.
QString stmText(const CString& text)
{
    return QString::fromUtf8(text.data()).simplified();
}

QString stmText(const MMathList& list)
{
    return statFlat(list);
}

// The number at the start of a value text: "$1,234", "12.5 lbs", "3rd", "45%".
double stmNumber(QString text)
{
    // The currency sign is dropped first, because the number pattern is anchored to the start of
    // the text.
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('$')))
        text = text.mid(1);
    // Only a comma between a digit and three more digits goes: "1,234" becomes "1234", while the
    // comma in "3, 5" stays because a space follows it.
    static const QRegularExpression grouped(QStringLiteral("(?<=\\d),(?=\\d{3})"));
    text.remove(grouped);
    // The number ends at the first character that does not fit, so "3rd" gives 3 and "12.5 lbs"
    // gives 12.5. Text without a leading number gives NaN, which fails every tolerance comparison
    // and so cannot pass as a right value.
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).toDouble() : std::nan("");
}

// The fitted line of the set's points in exact arithmetic, its coefficients rounded as the model
// states them (NaN when the data are not decimals).
struct StmLine
{
    // Slope and intercept belong to y = slope * x + intercept; both are NaN together when no line
    // could be fitted.
    double slope = 0;
    double intercept = 0;
};

// The line is worked out from the raw points, not read from the model's own answers, so the key is
// checked against an independent result. The coefficients are rounded to modelDigits first, since
// the answers follow from the model as stated and not from the unrounded fit.
StmLine stmOwnLine(const MRealWorldScatterPlotData& data)
{
    ExactDecimal slope, intercept;
    if (!exactLeastSquaresLine(data.xValues, data.yValues, data.modelDigits, &slope, &intercept))
        return {std::nan(""), std::nan("")};
    return {slope.toDouble(), intercept.toDouble()};
}

// Whether a shown value is the exact value rounded to step (and, for money and counts, to a whole).
bool stmShowsRounded(double shown, double exact, double step, bool whole)
{
    // Half a step covers the rounding, another 0.5 the further rounding to a whole, and the last
    // term floating-point noise. For 211.45 shown as 211.5 with a step of 0.1, the difference is
    // about 0.05, right at half a step; the extra 0.00002 keeps noise in the last digits from
    // failing it. A NaN on either side makes the comparison false.
    const double slack = step / 2 + (whole ? 0.5 : 0.0) + 1e-7 * std::max(1.0, std::fabs(exact));
    return std::fabs(shown - exact) <= slack;
}

// Applies to y values only. Callers pass false for x values, whatever the set code, so those get
// no extra half unit of tolerance.
bool stmWholeY(int setCode)
{
    return setCode >= 102 && setCode <= 105;
}

// The seven flags in stored order.
QList<int> stmFlags(const StmSettings& s)
{
    // The question format is left out, so two settings compare equal here even when one is free
    // response and the other multiple choice; tests that care about the format check it
    // separately.
    return {s.provideData, s.provideScatterPlot, s.explainSlope, s.explainYIntercept,
            s.interpolate, s.extrapolate, s.approximateXGivenY};
}

// The parts a set asks.
StatModelParts stmParts(const StmSettings& s)
{
    // Only the five sub-questions are carried over. The two figure flags change what is shown, not
    // what the key must hold, so the key check does not get them.
    StatModelParts parts;
    parts.slope = s.explainSlope != 0;
    parts.intercept = s.explainYIntercept != 0;
    parts.interpolate = s.interpolate != 0;
    parts.extrapolate = s.extrapolate != 0;
    parts.givenY = s.approximateXGivenY != 0;
    return parts;
}

// An empty result means no problem, as with the other checks that return a QString. A missing key
// choice is reported the same way as a blank one.
QString stmKeyNotEmpty(const MExpQuestion& q)
{
    const MMathList* key = q.choice(q.correctChoice());
    return key && !stmText(*key).isEmpty() ? QString() : QStringLiteral("empty answer");
}

} // namespace

// Lets the settings travel through QTest::addColumn and QFETCH. The macro specialises a template
// of Qt, so it has to stand at global scope, outside the unnamed namespace, and ahead of the test
// class that uses the type in its columns.
Q_DECLARE_METATYPE(MApplyingStatModelsSettings)

class TstStatModels : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the structural checks,
    // then the key's values against the model and the numbers the question states.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MApplyingStatModelsZPVGenerator"}); }
    void keysAtEveryPreset()
    {
        // The parts are read from the set the row has prepared, so each preset is checked for what
        // it really asks. The inner lambda takes them by value because it is returned inside the
        // run and outlives this local variable. The cast holds because the rows are made for this
        // one class.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) {
            const StatModelParts parts = stmParts(static_cast<StmGenerator&>(set));
            return kindRun(StmGenerator::IdentityKind, 0, 0, [parts](const MExpQuestion& q) { return statModelKeyProblem(q, parts); });
        }));
    }

    // Seeds of the Hard preset whose values lie half a step between two rounded answers: 51·6.95 −
    // 143 = 211.45 lbs gives 211.5, −1.1·885 + 1140 = 166.5 knots gives 167 (halves away from zero).
    void keysHalfwayBetweenSteps_data()
    {
        // The seeds lead to the named values only as long as the generator draws its random
        // numbers in the same order. After a change to that order, other seeds that land on a half
        // step have to be found for these rows.
        QTest::addColumn<int>("format");
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("211.45 lbs, free") << int(QuestionFreeResponse) << 118u;
        QTest::newRow("211.45 lbs, mc") << int(QuestionMultipleChoice) << 118u;
        QTest::newRow("166.5 knots, free") << int(QuestionFreeResponse) << 121u;
    }
    void keysHalfwayBetweenSteps()
    {
        QFETCH(int, format);
        QFETCH(unsigned, seed);
        QString problem;
        std::unique_ptr<MGenerator> set = presetTopicSettings("MApplyingStatModelsZPVGenerator", "hard", format, &problem);
        // Checked before the next line, which dereferences the set to read its parts; the message
        // says why the preset could not be applied.
        QVERIFY2(set, qPrintable(problem));
        const StatModelParts parts = stmParts(static_cast<StmGenerator&>(*set));
        QVERIFY_KIT(generateTopicQuestions(
            *set, kindRun(StmGenerator::IdentityKind, 20, seed, [parts](const MExpQuestion& q) { return statModelKeyProblem(q, parts); })));
    }

    // The plain and spoken text reads the data list, the scatter plot and the model as the other
    // statistics topics read their charts, never as bare "(Shape)" marks.
    void plainTextDescribesFigures_data()
    {
        // In the data and plot columns, -1 means the settings come from the preset, or from the
        // factory when the preset is empty. A value of 0 or more builds custom settings from the
        // two columns.
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("data");
        QTest::addColumn<int>("plot");
        QTest::newRow("factory") << QString() << int(QuestionFreeResponse) << -1 << -1;
        QTest::newRow("easy") << QStringLiteral("easy") << int(QuestionFreeResponse) << -1 << -1;
        QTest::newRow("medium") << QStringLiteral("medium") << int(QuestionMultipleChoice) << -1 << -1;
        QTest::newRow("hard") << QStringLiteral("hard") << int(QuestionFreeResponse) << -1 << -1;
        QTest::newRow("data only") << QString() << int(QuestionFreeResponse) << 1 << 0;
        QTest::newRow("plot only") << QString() << int(QuestionMultipleChoice) << 0 << 1;
    }
    void plainTextDescribesFigures()
    {
        QFETCH(QString, preset);
        QFETCH(int, format);
        QFETCH(int, data);
        QFETCH(int, plot);
        QString problem;
        std::unique_ptr<MGenerator> set;
        // The custom case has to be tested first: its rows also have an empty preset and would
        // otherwise be taken for the factory set. The format column is not applied to the factory
        // set, which is free response already.
        if (data >= 0)
            set = generatorWithSettings<StmGenerator>(stmSettings(data, plot, 1, 1, 1, 0, 0, format == QuestionMultipleChoice));
        else if (preset.isEmpty())
            set = std::make_unique<StmGenerator>();
        else
            set = presetTopicSettings("MApplyingStatModelsZPVGenerator", preset, format, &problem);
        QVERIFY2(set, qPrintable(problem));
        // A fixed seed gives the same six questions on every run, so a failure can be repeated.
        threadSrand(31);
        for (int i = 0; i < 6; ++i) {
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            QVERIFY(q);
            // One text stands for the whole question, so both the bare mark and the missing
            // descriptions are looked for in it.
            const QString text = q->plainText().toQString();
            QVERIFY2(!text.contains(QLatin1String("(Shape")), qPrintable(text));
            MMathList shown(q->questionMath());
            if (q->workShape())
                shown.appendShape(new MShape(*q->workShape()));
            // A chart the question does not show is passed over, so the plot-only row asks for no
            // data list. A chart that is shown must have its full description inside the plain
            // text.
            for (const char* chart : {"Data List", "Scatter Plot"}) {
                if (const MShape* figure = statFigureNamed(shown, chart))
                    QVERIFY2(text.contains(figure->description().toQString()), qPrintable(text));
            }
        }
    }

    // Default settings in free response: the block of table and plot, a blank line, two lettered
    // sub-questions in the work shape with their red answers split into the answer shape.
    void defaultQuestion()
    {
        // Settings are left as constructed: both figures, the y-intercept and one interpolation,
        // in free response. The expected texts, counts and letters below all follow from that.
        StmGenerator set;
        set.dialog()->setExampleCount(0);
        QCOMPARE(set.m_bMultipleChoice, 0);
        threadSrand(41);
        for (int round = 0; round < 5; ++round) {
            std::unique_ptr<MExpQuestion> q(set.generateQuestion());
            QVERIFY(q);
            // The set keeps the data of the problem it built last, so this is read after
            // generateQuestion and within the same round; data from an earlier round would not
            // match the question.
            const MRealWorldScatterPlotData& data = set.modelData();
            QCOMPARE(q->format(), int(QuestionFreeResponse));
            QCOMPARE(q->identityConstant(0), StmGenerator::IdentityKind);
            // Two of the constants are hashes of the question and of its right answer, so a change
            // to either content changes the identity that repeats are recognised by.
            QCOMPARE(q->identityConstant(1), q->questionMath().hash());
            QCOMPARE(q->identityConstant(2), q->choice(q->correctChoice())->hash());

            // The question: one line holding the side-by-side block, then a blank line.
            const MMathList& math = q->questionMath();
            QCOMPARE(math.count(), 1);
            const MVerticalList* lines = math.at(0)->verticalList();
            QVERIFY(lines);
            // Two lines although only one holds anything: the empty second line separates the
            // figures from the sub-questions below.
            QCOMPARE(lines->lineCount(), 2);
            QCOMPARE(lines->line(0)->count(), 1);
            const MShape* block = lines->line(0)->at(0)->shape();
            QVERIFY(block);
            QCOMPARE(statFlat(*lines->line(1)), QString());
            // Three cells: the caption over the table, a gap, the caption over the plot.
            const QList<const MLabel*> cells = stmLabelsOf(block);
            // The count is shallow. The captions, table and plot sit inside shapes held by the
            // cells, and the labels within them are not part of the three.
            QCOMPARE(cells.size(), 3);
            QCOMPARE(stmTexts(cells[0]->content().at(0)->shape()).value(0), stmText(data.dataIntro));
            // The gap is a real label with no content, so it takes up an index between the table's
            // cell and the plot's cell.
            QCOMPARE(cells[1]->content().count(), 0);
            QCOMPARE(stmTexts(cells[2]->content().at(0)->shape()).value(0), stmText(data.modelIntro));
            // The table below its caption, the plot below its own.
            const QList<const MLabel*> left = stmLabelsOf(cells[0]->content().at(0)->shape());
            // Index 0 is the caption and index 1 the figure; the size is checked first so that the
            // next line cannot index past the end.
            QCOMPARE(left.size(), 2);
            QVERIFY(left[1]->content().at(0)->shape());
            const QList<const MLabel*> right = stmLabelsOf(cells[2]->content().at(0)->shape());
            QCOMPARE(right.size(), 2);
            QVERIFY(right[1]->content().at(0)->shape());

            // The work shape asks, the answer shape answers in red.
            QVERIFY(q->workShape() && q->answerShape());
            // The sub-questions stand in the work shape and not in the question itself, so without
            // this flag a worksheet that leaves out the work would print the figures with nothing
            // asked.
            QVERIFY(q->alwaysShowWorkShape());
            QCOMPARE(stmTexts(q->workShape()),
                     QStringList({"a) What does the y-intercept of this function represent?",
                                  "b) " + stmText(data.interpolationQuestion)}));
            // One label per sub-question, in the same order as asked; the checks below pair them
            // by index.
            const QList<const MLabel*> answers = stmLabelsOf(q->answerShape());
            QCOMPARE(answers.size(), 2);
            for (MGeometryElement* row : q->answerShape()->children())
                QCOMPARE(row->name(), CString("Answer"));
            // In the answer shape the meaning stands without a label, as its row already belongs
            // to a lettered question. The key, which has no such row, puts "Y-intercept: " in
            // front of the same text.
            QCOMPARE(statFlat(answers[0]->content()), stmText(data.interceptMeaning));
            // An item that is a vertical list is accepted without looking at its own colour;
            // everything else in an answer must carry the red value 255.
            for (const MLabel* answer : answers) {
                for (int i = 0; i < answer->content().count(); ++i)
                    QVERIFY(answer->content().at(i)->verticalList() || answer->content().at(i)->color() == 255);
            }

            // Hidden answers leave their rows empty: each answer lies between its question and
            // the next one.
            const QList<const MLabel*> asked = stmLabelsOf(q->workShape());
            QCOMPARE(asked.size(), 2);
            // Both edges are measured from the same origin, which makes boxes from the work shape
            // and from the answer shape comparable.
            auto top = [](const MLabel* l) { return l->boundingRect(MIntPoint(0, 0)).top; };
            auto bottom = [](const MLabel* l) { return l->boundingRect(MIntPoint(0, 0)).bottom; };
            // The answer's top lies above the lower edge of its own question, and its bottom below
            // the upper edge of the next question. So the answer fills the space between the two,
            // and hiding it leaves a blank row there.
            QVERIFY(top(answers[0]) < bottom(asked[0]));
            QVERIFY(bottom(answers[0]) > top(asked[1]));
            QVERIFY(top(answers[1]) < bottom(asked[1]));
            // Indented by 720 twips where the questions have the cell's own padding.
            QCOMPARE(answers[0]->anchor().x - asked[0]->anchor().x, 720.0 - 36.0);

            // The key: the labelled meaning, then the interpolated value.
            const QStringList key = statKeyLines(*q->choice(q->correctChoice()));
            QCOMPARE(key.size(), 2);
            QCOMPARE(key[0], "Y-intercept: " + stmText(data.interceptMeaning));
            // The key and the answer shape are filled separately, so their texts are compared as
            // well as their values.
            QCOMPARE(key[1], statFlat(answers[1]->content()));
            // From here the value is tested against the line fitted by the test; comparing it with
            // data.interpolationAnswer alone would not show an error in the generator's own fit.
            const StmLine line = stmOwnLine(data);
            QVERIFY2(stmShowsRounded(stmNumber(key[1]), line.slope * data.interpolationX + line.intercept,
                                     data.yAnswerStep, stmWholeY(data.setCode)),
                     qPrintable(key[1]));
            QVERIFY_KIT(statModelKeyProblem(*q, stmParts(set)));
        }
        QCOMPARE(set.description().toQString(), QString("Stats Models: Y-Intercept, Interpolate"));
        QCOMPARE(set.directions().toQString(), QString());
    }

    // Every part asked: the values against the test's own fitted line, the meanings labelled.
    void answerKeys()
    {
        // All five sub-questions are on, so one question exercises each kind of answer and the
        // order in which the key lists them.
        auto set = generatorWithSettings<StmGenerator>(stmSettings(1, 1, 1, 1, 1, 1, 1, 1));
        set->dialog()->setExampleCount(0);
        threadSrand(43);
        QSet<int> codes;
        for (int round = 0; round < 24; ++round) {
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            QVERIFY(q);
            const MRealWorldScatterPlotData& data = set->modelData();
            codes << data.setCode;
            const StmLine line = stmOwnLine(data);
            const QStringList key = statKeyLines(*q->choice(q->correctChoice()));
            // Five parts make three lines: each meaning has a line of its own and the three values
            // share the last one.
            QCOMPARE(key.size(), 3);
            QCOMPARE(key[0], "Slope: " + stmText(data.slopeMeaning));
            QCOMPARE(key[1], "Y-intercept: " + stmText(data.interceptMeaning));
            // The separator includes the space, so a grouped number such as "1,234" stays whole.
            // Two x values are joined by " and ", so they stay one piece too and the count remains
            // three.
            const QStringList values = key[2].split(QStringLiteral(", "));
            QCOMPARE(values.size(), 3);
            const bool whole = stmWholeY(data.setCode);
            QVERIFY2(stmShowsRounded(stmNumber(values[0]), line.slope * data.interpolationX + line.intercept,
                                     data.yAnswerStep, whole),
                     qPrintable(key[2]));
            QVERIFY2(stmShowsRounded(stmNumber(values[1]), line.slope * data.extrapolationX + line.intercept,
                                     data.yAnswerStep, whole),
                     qPrintable(key[2]));
            // The model is solved for x: with y = m * x + b, x is (y - b) / m. When the answer
            // names two x values, stmNumber reads the first. The step is the one for x, and the
            // whole-number allowance does not apply.
            QVERIFY2(stmShowsRounded(stmNumber(values[2]), (data.inverseY - line.intercept) / line.slope,
                                     data.xAnswerStep, false),
                     qPrintable(key[2]));
            // The letters run through all five parts, so the fifth text starts with "e) ". Index 4
            // works because both figures stand in the question here and add nothing to the work
            // shape.
            QCOMPARE(stmTexts(q->workShape()).value(4).left(3), QString("e) "));
            QVERIFY_KIT(statModelKeyProblem(*q, stmParts(*set)));
        }
        // Guards the loop itself: if the seed kept giving the same data set, the checks above
        // would say little about the others.
        QVERIFY(codes.size() >= 5);
        QCOMPARE(set->description().toQString(),
                 QString("Stats Models: Slope, Y-Intercept, Interpolate, Extrapolate, Find x Given y"));
    }

    // The pools follow the number of asked pool parts; multiple choice gets five distinct choices.
    void pools_data()
    {
        // The two meanings count as one part, so "meanings and two values" has the same size as
        // "three values". One part needs five entries to fill five choices; two parts with three
        // entries allow 3 * 3 = 9 combinations, and three parts with two entries 2 * 2 * 2 = 8,
        // each enough for five distinct choices.
        QTest::addColumn<StmSettings>("settings");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("lettered");
        QTest::newRow("y-intercept alone") << stmSettings(1, 1, 0, 1, 0, 0, 0, 1) << 5 << false;
        QTest::newRow("interpolation alone") << stmSettings(1, 1, 0, 0, 1, 0, 0, 1) << 5 << false;
        QTest::newRow("both meanings") << stmSettings(1, 1, 1, 1, 0, 0, 0, 1) << 5 << true;
        QTest::newRow("meaning and value") << stmSettings(1, 1, 1, 0, 0, 1, 0, 1) << 3 << true;
        QTest::newRow("meanings and two values") << stmSettings(1, 1, 1, 1, 1, 1, 0, 1) << 2 << true;
        QTest::newRow("three values") << stmSettings(1, 1, 0, 0, 1, 1, 1, 1) << 2 << true;
    }
    void pools()
    {
        QFETCH(StmSettings, settings);
        QFETCH(int, size);
        QFETCH(bool, lettered);
        auto set = generatorWithSettings<StmGenerator>(settings);
        set->dialog()->setExampleCount(0);
        threadSrand(45);
        for (int round = 0; round < 6; ++round) {
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            QVERIFY(q);
            QCOMPARE(q->format(), int(QuestionMultipleChoice));
            const MRealWorldScatterPlotData& data = set->modelData();
            // Every pool has the full size, also those of parts the row does not ask.
            QCOMPARE(set->slopeTextPool().size(), size);
            QCOMPARE(set->interceptTextPool().size(), size);
            QCOMPARE(set->interpolationPool().size(), size);
            QCOMPARE(set->extrapolationPool().size(), size);
            QCOMPARE(set->xValuesPool().size(), size);
            // Index 0 of each pool is the right value and the rest are wrong ones, so code that
            // reorders a pool would lose track of the key.
            QCOMPARE(set->interpolationPool().first(), data.interpolationAnswer);
            QCOMPARE(set->extrapolationPool().first(), data.extrapolationAnswer);
            QCOMPARE(set->xValuesPool().first(), data.inverseAnswers);
            // A set of the values is as large as the pool only if no wrong value equals the right
            // one or another wrong one.
            QCOMPARE(QSet<double>(set->interpolationPool().begin(), set->interpolationPool().end()).size(), size);
            // When the slope is asked without the y-intercept, this pool starts with the meaning
            // of the slope instead. "Meaning and value" is the row that takes this branch; with
            // both meanings, or with neither, the pool starts with the y-intercept.
            QCOMPARE(set->interceptTextPool().first(), settings.explainSlope && !settings.explainYIntercept
                                                           ? data.slopeMeaning
                                                           : data.interceptMeaning);
            // Five distinct choices, each a whole answer of as many lines as the key.
            const int keyLines = int(statKeyLines(*q->choice(q->correctChoice())).size());
            QSet<QString> choices;
            for (int i = 0; i < 5; ++i) {
                // A choice with fewer or more lines than the key would stand out as wrong, or
                // right, without any work.
                QCOMPARE(int(statKeyLines(*q->choice(i)).size()), keyLines);
                choices << statFlat(*q->choice(i));
            }
            QCOMPARE(choices.size(), 5);
            const QString first = stmTexts(q->workShape()).value(0);
            // A single sub-question has no letter; from two on, the first starts with "a) ".
            QCOMPARE(first.startsWith(QLatin1String("a) ")), lettered);
            const QString key = statKeyLines(*q->choice(q->correctChoice())).value(0);
            // The meanings come before the values in the key, so its first line shows whether they
            // are labelled. The label is expected only when several parts are asked: the
            // y-intercept alone prints as its bare meaning, and "three values" has no meaning to
            // label.
            QCOMPARE(key.startsWith(QLatin1String("Slope: ")) || key.startsWith(QLatin1String("Y-intercept: ")),
                     lettered && (settings.explainSlope || settings.explainYIntercept));
        }
        QVERIFY_KIT(generateTopicQuestions(*set, kindRun(StmGenerator::IdentityKind, 8, 47, stmKeyNotEmpty)));
    }

    // The figure choices: what the question list and the work shape hold before the sub-questions.
    void layouts_data()
    {
        // The case with both figures is missing here because defaultQuestion covers it in detail.
        QTest::addColumn<int>("data");
        QTest::addColumn<int>("plot");
        QTest::newRow("table") << 1 << 0;
        QTest::newRow("plot") << 0 << 1;
        QTest::newRow("neither") << 0 << 0;
    }
    void layouts()
    {
        QFETCH(int, data);
        QFETCH(int, plot);
        auto set = generatorWithSettings<StmGenerator>(stmSettings(data, plot, 0, 1, 1, 0, 0));
        set->dialog()->setExampleCount(0);
        threadSrand(49);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        const MRealWorldScatterPlotData& d = set->modelData();
        const QStringList question = statKeyLines(q->questionMath());
        const QList<const MLabel*> work = stmLabelsOf(q->workShape());
        // A lone item that is a shape counts as a figure; a text label, or one with several items,
        // does not.
        auto isFigure = [](const MLabel* l) { return l->content().count() == 1 && l->content().at(0)->shape(); };
        // Index of the first sub-question in the work shape: 2 after a table and the model's
        // sentence, 1 after a plot, 0 when no figure is shown.
        int first = 0;
        if (data) {
            QCOMPARE(statFlat(q->questionMath()), stmText(d.dataIntro));
            QVERIFY(isFigure(work.value(0)));
            // One column per pair: wider than tall.
            const MIntSize size = work[0]->content().at(0)->shape()->size();
            // A table laid out in columns would be taller than wide, so comparing the sides is
            // enough to tell the two directions apart.
            QVERIFY2(size.width > size.height, qPrintable(QString::number(size.width)));
            // With the table alone, the model still has to be given in words, so its introduction
            // follows the table and precedes the sub-questions.
            QCOMPARE(statFlat(work[1]->content()), stmText(d.modelIntro));
            first = 2;
        } else if (plot) {
            QCOMPARE(statFlat(q->questionMath()), stmText(d.statement));
            QVERIFY(isFigure(work.value(0)));
            first = 1;
        } else {
            QVERIFY(question.size() >= 2);
            // The empty last line separates the statement from the sub-questions, as no figure
            // stands between them.
            QCOMPARE(question.last(), QString());
            QCOMPARE(statFlat(q->questionMath()), stmText(d.statement));
        }
        // The settings ask for two parts, so exactly two labels follow the figures; the check also
        // covers the two indexes used next.
        QCOMPARE(work.size(), first + 2);
        QCOMPARE(statFlat(work[first]->content()), QString("a) What does the y-intercept of this function represent?"));
        QVERIFY(!isFigure(work[first + 1]));
    }

    // A problem whose question the generation has accepted already is dropped before its figures
    // are built, and a new one is not taken for a repeat.
    void repeatDroppedBeforeFigures_data()
    {
        QTest::addColumn<StmSettings>("settings");
        QTest::newRow("table and plot") << stmSettings(1, 1, 0, 1, 1, 0, 0);
        QTest::newRow("table") << stmSettings(1, 0, 1, 0, 1, 1, 0);
        QTest::newRow("plot, multiple choice") << stmSettings(0, 1, 0, 1, 0, 0, 1, 1);
        QTest::newRow("neither") << stmSettings(0, 0, 1, 0, 0, 0, 0);
    }
    void repeatDroppedBeforeFigures()
    {
        QFETCH(StmSettings, settings);
        auto set = generatorWithSettings<StmGenerator>(settings);
        set->dialog()->setExampleCount(0);
        threadSrand(57);
        std::unique_ptr<MExpQuestion> first(set->generateCheckedQuestion());
        QVERIFY(first);
        // This can exceed 1, since problems turned down on the way have their figures built as
        // well. The replay below builds the same ones except for the accepted repeat: if this is
        // 3, the replay adds 2 and the total is 5, which is 2 * 3 - 1.
        const int firstFigures = set->figuresBuilt();
        QVERIFY(firstFigures > 0);

        // Only the first question is recorded as accepted, so it is the only one the set can take
        // for a repeat.
        auto accepted = std::make_shared<MAcceptedQuestions>();
        accepted->add(*first);
        set->setAcceptedQuestions(accepted);
        // The same seed as for the first question makes the set draw the same problems again and
        // so arrive at the accepted one.
        threadSrand(57);
        const int problems = set->problemsBuilt();
        std::unique_ptr<MExpQuestion> again(set->generateCheckedQuestion());
        // A dropped repeat comes back as null. droppedRepeat() sets it apart from other reasons
        // for getting no question.
        QVERIFY(!again);
        QVERIFY(set->droppedRepeat());
        // The problem itself must be built before it can be recognised as a repeat; what is saved
        // is the drawing of its figures.
        QVERIFY(set->problemsBuilt() > problems);
        // The same problems as before, all but the repeat with their figures.
        QCOMPARE(set->figuresBuilt(), 2 * firstFigures - 1);

        std::unique_ptr<MExpQuestion> other(set->generateCheckedQuestion());
        QVERIFY(other);
        // The flag describes the latest attempt only, so it has to be cleared once a question
        // succeeds.
        QVERIFY(!set->droppedRepeat());
        QVERIFY(!other->identityEquals(*first));
    }

    void xValuesText()
    {
        StmGenerator set;
        set.dialog()->setExampleCount(0);
        threadSrand(51);
        // The x values are worded in the terms of the current data set, so a problem has to exist
        // before any text is asked for.
        set.buildProblem(false);
        const MRealWorldScatterPlotData& d = set.modelData();
        QCOMPARE(statFlat(set.xValuesText({})), QString("none"));
        // The expected wording comes from the data set itself, so the test holds whichever set the
        // seed picks.
        const QString one = statFlat(d.xValueText(2.5));
        QCOMPARE(statFlat(set.xValuesText({2.5})), one);
        QCOMPARE(statFlat(set.xValuesText({2.5, 7})), one + " and " + statFlat(d.xValueText(7)));
        // Only up to two values have a wording; three give an empty list and not a shortened one.
        QCOMPARE(set.xValuesText({1, 2, 3}).count(), 0);
    }

    // The Units preference keeps sets in the other units out.
    void units_data()
    {
        // The never column lists set codes that must not turn up under that preference. With no
        // preference there are none, and all ten sets have to appear.
        QTest::addColumn<int>("units");
        QTest::addColumn<QList<int>>("never");
        QTest::newRow("metric") << 1 << QList<int>{101, 103};
        QTest::newRow("imperial") << 2 << QList<int>{102, 106, 108};
        QTest::newRow("either") << 0 << QList<int>{};
    }
    void units()
    {
        QFETCH(int, units);
        QFETCH(QList<int>, never);
        // The preference is shared by the whole process, so the old value is kept to be put back
        // for the tests that follow.
        const int saved = currentUnits.load();
        currentUnits.store(units);
        StmGenerator set;
        set.dialog()->setExampleCount(0);
        threadSrand(53);
        QSet<int> seen;
        // Enough draws for each permitted set to turn up, since the last check wants them all;
        // only problems are built, not whole questions, which keeps this quick.
        for (int i = 0; i < 120; ++i) {
            set.buildProblem(false);
            seen << set.modelData().setCode;
        }
        // Restored ahead of the checks: a failing QVERIFY2 leaves the function at once and would
        // otherwise leave the changed units behind.
        currentUnits.store(saved);
        for (int code : never)
            QVERIFY2(!seen.contains(code), qPrintable(QString::number(code)));
        // Counts in both directions: no permitted set may be missing, and a newly added data set
        // makes the total of 10 wrong. With metric units two codes are barred, so eight must be
        // seen.
        QCOMPARE(int(seen.size()), 10 - int(never.size()));
    }

    void storedForm()
    {
        StmGenerator set;
        QVERIFY_KIT(settingsBlockProblem(set, "01000000 00000000 01 01 00 01 01 00 00"));
        QByteArray bytes = serializedBytes(set);
        // The settings end the stream: a 4-byte version, a 4-byte question type and seven flag
        // bytes, 4 + 4 + 7 = 15 from the end. A field added to the stored form moves this offset
        // and the one in hostileSettings.
        const int versionAt = int(bytes.size()) - 15;
        QCOMPARE(topickit::int32At(bytes, versionAt), 1);

        QByteArray future = bytes;
        // One above the current version is enough to be refused. Raising the version in the
        // generator means raising both numbers here.
        topickit::putInt32(future, versionAt, 2);
        StmGenerator refused;
        QVERIFY_EXCEPTION_THROWN(serializeFrom(refused, future), MLoadingFutureVersionException);

        // Differs from the factory settings in the format and in every flag but the plot, so a
        // field that failed to load would be seen at its factory value.
        auto custom = generatorWithSettings<StmGenerator>(stmSettings(0, 1, 1, 0, 0, 1, 1, 1));
        QString problem;
        std::unique_ptr<MGenerator> copy(topickit::storedCopy(*custom, &problem));
        QVERIFY2(copy, qPrintable(problem));
        auto* back = static_cast<StmGenerator*>(copy.get());
        // The generator and its dialog each hold a full copy of the settings; a load that filled
        // only one of them would show one thing in the dialog and generate another.
        for (const StmSettings* s :
             {static_cast<const StmSettings*>(back), static_cast<const StmSettings*>(back->dialog())}) {
            QCOMPARE(s->provideData, 0);
            QCOMPARE(s->provideScatterPlot, 1);
            QCOMPARE(s->explainSlope, 1);
            QCOMPARE(s->explainYIntercept, 0);
            QCOMPARE(s->interpolate, 0);
            QCOMPARE(s->extrapolate, 1);
            QCOMPARE(s->approximateXGivenY, 1);
            QCOMPARE(s->m_bMultipleChoice, 1);
        }
        QCOMPARE(back->dialog()->questionType(), 1);
        // The dialog shows them when it opens.
        back->dialog()->setExampleCount(0);
        // Copies the dialog's fields into its controls, which is needed before the check boxes can
        // be read.
        back->dialog()->transferData(false);
        QVERIFY(back->dialog()->findFormNode(QStringLiteral("explainSlope"))->isChecked());
        QVERIFY(!back->dialog()->findFormNode(QStringLiteral("provideData"))->isChecked());
    }

    // Stored sets the dialog never makes load normalised and generate: nothing asked asks for the
    // meaning of the slope, flag bytes above 1 read as on, any question type as one of the two.
    void hostileSettings_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("figureByte");
        QTest::newRow("-1, 0xff") << -1 << 0xff;
        QTest::newRow("2, 2") << 2 << 2;
        QTest::newRow("min, 0x80") << INT_MIN << 0x80;
        QTest::newRow("max, 0") << INT_MAX << 0;
    }
    void hostileSettings()
    {
        QFETCH(int, type);
        QFETCH(int, figureByte);
        StmGenerator set;
        QByteArray bytes = serializedBytes(set);
        // The last 11 bytes are the question type, 4 bytes, and then the seven flags, so at + 4
        // and at + 5 are the two figures and at + 6 to at + 10 the five sub-questions.
        const int at = int(bytes.size()) - 11;
        topickit::putInt32(bytes, at, type);
        bytes[at + 4] = char(figureByte);
        bytes[at + 5] = char(figureByte);
        // With every sub-question off the set would have nothing to ask, which is the state that
        // loading has to turn into the meaning of the slope.
        for (int i = 6; i < 11; ++i)
            bytes[at + i] = 0;
        StmGenerator loaded;
        serializeFrom(loaded, bytes);
        QCOMPARE(loaded.explainSlope, 1);
        // Compared with exactly 1, not just with non-zero: the byte 0xff or 0x80 has to become a
        // plain 1, since other code adds these flags up and compares them.
        QCOMPARE(loaded.provideData, figureByte != 0 ? 1 : 0);
        QCOMPARE(loaded.dialog()->explainSlope, 1);
        QVERIFY(loaded.m_bMultipleChoice == 0 || loaded.m_bMultipleChoice == 1);
        // Normalised fields alone are not enough; the loaded set must also produce questions with
        // a filled-in key.
        QVERIFY_KIT(generateTopicQuestions(loaded, kindRun(StmGenerator::IdentityKind, 2, 55, stmKeyNotEmpty)));
    }

    // Worker copies and reopened sets make the same questions, also under a comma-decimal locale.
    void copies()
    {
        auto set = generatorWithSettings<StmGenerator>(stmSettings(1, 0, 1, 0, 1, 1, 1, 1));
        // One run is shared by the three checks, so the copy, the other locale and the reopened
        // set are all held to the same count, seed and key check.
        const TopicRun run = kindRun(StmGenerator::IdentityKind, 4, 59, stmKeyNotEmpty);
        QVERIFY_KIT(cloneEquivalenceProblem(*set, run));
        QVERIFY_KIT(commaDecimalProblem(*set, run));
        QVERIFY_KIT(savedAndReloadedProblem(*set, run));
    }

    void classRecord()
    {
        QVERIFY_KIT(classRecordProblem("MApplyingStatModelsZPVGenerator"));
    }

    void dialogForm()
    {
        StmGenerator set;
        MApplyingStatModelsZPVOptions* d = set.dialog();
        QStringList controls = standardDialogControls();
        // These names are also what dialogRules looks up, so renaming a control in the form needs
        // both places changed. The last list pairs each name with its text; the doubled ampersand
        // is how Qt shows a single one.
        controls << "groupBox_Options" << "provideData" << "provideScatterPlot" << "groupBox_Complexity"
                 << "explainSlope" << "explainYIntercept" << "interpolate" << "extrapolate" << "approximateXGivenY";
        QVERIFY_KIT(dialogFormProblem(
            d, "MApplyingStatModelsZPVGenerator", "Using Statistical Models", controls,
            {"horizontalLayout_2", "verticalLayout_4", "verticalLayout_RightPane",
             "horizontalLayout_NumQ_OK_Add_Cancel", "horizontalLayout_EasyMediumHard",
             "horizontalLayout_FreeMultChoice", "horizontalLayout_MoreSamples", "verticalLayout", "verticalLayout_2"},
            {"freeResponse", "questionTypeGroup", "multipleChoice", "questionTypeGroup"},
            {"addContinue", "Add && Continue", "groupBox_Options", "Options", "provideData", "Provide a table of data",
             "provideScatterPlot", "Provide a scatter plot with model", "groupBox_Complexity", "Complexity",
             "explainSlope", "Explain meaning of slope", "explainYIntercept", "Explain the meaning of the y-intercept",
             "interpolate", "Interpolate a value", "extrapolate", "Extrapolate a value", "approximateXGivenY",
             "Approximate X for given Y"}));
    }

    void dialogRules_data()
    {
        addBoundRows();
    }
    // Unchecking the last sub-question checks the meaning of the slope again; the figure boxes may
    // both be off.
    void dialogRules()
    {
        QFETCH(bool, bound);
        // Stands outside the inner block, so the set and its dialog are destroyed while the
        // binding they were made under is still in force.
        const ScopedFormBinding binding(bound);
        {
            StmGenerator set;
            MApplyingStatModelsZPVOptions* d = set.dialog();
            d->setExampleCount(0);
            d->transferData(false);
            auto node = [d](const char* name) { return d->findFormNode(QLatin1String(name)); };
            // The box is changed from code and not by a click, so optionsChanged is called by
            // hand; it applies the dialog's rules and brings the fields read below up to date.
            auto setBox = [&](const char* name, bool on) {
                node(name)->setChecked(on);
                d->optionsChanged();
            };
            setBox("provideData", false);
            setBox("provideScatterPlot", false);
            QCOMPARE(d->provideData + d->provideScatterPlot, 0);
            // The factory set asks for the y-intercept and an interpolation. With this one off the
            // interpolation is still asked, so the slope must stay unchecked; only the next step
            // leaves nothing and brings it back.
            setBox("explainYIntercept", false);
            QVERIFY(!node("explainSlope")->isChecked());
            setBox("interpolate", false);
            QVERIFY(node("explainSlope")->isChecked());
            QCOMPARE(d->explainSlope, 1);
            // The fields are 0 or 1, so a sum of 0 means that none of the four is on and the slope
            // is the only part left.
            QCOMPARE(d->explainYIntercept + d->interpolate + d->extrapolate + d->approximateXGivenY, 0);
            // Nothing is ever disabled.
            for (const char* name : {"provideData", "provideScatterPlot", "explainSlope", "explainYIntercept",
                                     "interpolate", "extrapolate", "approximateXGivenY"})
                QVERIFY(node(name)->isEnabled());
        }
    }

    void presets_data()
    {
        addPresetRows();
    }
    void presets()
    {
        QFETCH(QString, preset);
        StmGenerator set;
        set.dialog()->setExampleCount(0);
        // The format and the number of questions are moved off their factory values first, to show
        // that a preset changes neither of them.
        set.dialog()->m_bMultipleChoice = 1;
        set.dialog()->setNumQuestions(7);
        applyNamedPreset(set, preset);
        // Any name other than easy and medium is taken as hard, so a further preset row would need
        // its own branch. Hard shows no figure: the model is given in words, with an extrapolation
        // and an x for a given y to find.
        const StmSettings expected = preset == "easy"     ? stmSettings(1, 1, 0, 1, 0, 0, 0, 1)
                                     : preset == "medium" ? stmSettings(1, 1, 0, 1, 1, 0, 0, 1)
                                                          : stmSettings(0, 0, 0, 0, 0, 1, 1, 1);
        QCOMPARE(stmFlags(set), stmFlags(expected));
        QCOMPARE(set.m_bMultipleChoice, 1);
        QCOMPARE(set.dialog()->numQuestions(), 7);
        // A new set holds the Medium preset.
        if (preset == "medium")
            QCOMPARE(stmFlags(StmGenerator()), stmFlags(expected));
    }

    // Switching the question type remakes the examples in that format; every box remakes them.
    void examplesFollowTheControls()
    {
        StmGenerator set;
        MApplyingStatModelsZPVOptions* d = set.dialog();
        d->setExampleCount(1);
        d->show();
        d->transferData(false);
        d->updateExamples();
        // Set up after the first examples are made, so the refreshes it reports come from the
        // clicks.
        PreviewWatch watch(d);
        child<QRadioButton>(d, "multipleChoice")->click();
        QVERIFY(watch.refreshed());
        QVERIFY(d->example(0));
        QCOMPARE(d->example(0)->format(), int(QuestionMultipleChoice));
        child<QRadioButton>(d, "freeResponse")->click();
        QVERIFY(watch.refreshed());
        QCOMPARE(d->example(0)->format(), int(QuestionFreeResponse));
        // The preview check below works on the same dialog, so the window is put away first.
        d->hide();
        QVERIFY_KIT(previewFollowsEveryControlProblem(set, 9));
    }

    // For a person: the worksheet with answers hidden and revealed.
    void worksheetPictures()
    {
        // Added to the factory's y-intercept and interpolation, these make four sub-questions, so
        // the picture shows both meanings and both kinds of predicted value.
        auto setUp = [](StmGenerator& g) {
            g.explainSlope = 1;
            g.extrapolate = 1;
        };
        MGenerator* hidden = worksheetSet<StmGenerator>(2, 57, setUp);
        QVERIFY_KIT(worksheetWrittenProblem("statistical_models_hidden", {hidden}, "Statistical models", 2));
        // The same seed and settings as the hidden sheet, so the two files show the same questions
        // and differ only in the answers.
        MGenerator* revealed = worksheetSet<StmGenerator>(2, 57, setUp);
        revealed->setAnswersRevealed(1);
        QVERIFY_KIT(worksheetWrittenProblem("statistical_models_revealed", {revealed}, "Statistical models", 2));
    }
};

// The class carries Q_OBJECT in a .cpp file, so its moc output is included below, where the full
// class definition is already known.
VELTO_TEST_CLASS(TstStatModels)
#include "tst_statmodels.moc"
