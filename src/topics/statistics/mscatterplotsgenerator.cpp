/*
 * Builds scatter-plot questions, their answers and their wrong choices from one working data set.
 * generateQuestion resets the per-question counters and enters the shared frame, which asks
 * buildProblem for the problem itself and then for variants that supply other answers.
 * buildAnswerLabels turns the correlation and form codes into text, and buildAnswer sets that text
 * beside a plot when construction is asked. A failed step raises m_restartRequested, and once
 * m_attempts is spent later buildProblem calls stop at once.
 */
#include "mscatterplotsgenerator.h"

#include "carchive.h"
#include "datastatistics.h"
#include "mbinaryrelation.h"
#include "mattemptbudget.h"
#include "mdatalist.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mregression.h"
#include "mscatterplot.h"
#include "randomfunctions.h"

#include <algorithm>
#include <memory>

namespace {

int scatterBit(int value)
{
    return value != 0 ? 1 : 0;
}

MMathList scatterTextLine(const char* text)
{
    return MMathList(MMathObject(text));
}

// A line holding the shape, which it takes over (one copy of a whole table or plot fewer).
MMathList shapeLine(MShape* shape)
{
    MMathList line;
    line.appendShape(shape);
    return line;
}

// The spoken text of the answer beside a plot, so that answers on the same points differ.
void scatterDescribeAnswer(MLabel* label)
{
    MMathList& content = label->content();
    // Several lines are one vertical-list item; anything else is one line.
    const bool lined = content.count() == 1 && content.at(0)->verticalList();
    CString text = lined ? CString() : content.toPlainText();
    // Lines "Negative correlation" and "Linear" become "Negative correlation, Linear."; when there
    // is no text the label's description is left alone.
    for (int i = 0; lined && i < content.lineCount(); ++i) {
        if (const MMathList* line = content.lineAt(i)) {
            if (!text.isEmpty())
                text += ", ";
            text += line->toPlainText();
        }
    }
    if (!text.isEmpty())
        label->setDescription(text + ".");
}

} // namespace

// Settings ----------------------------------------------------------------------------------------

void MScatterPlotsSettings::clamp()
{
    m_bMultipleChoice = scatterBit(m_bMultipleChoice);
    construct = scatterBit(construct);
    describeCorrelation = scatterBit(describeCorrelation);
    describeRelationship = scatterBit(describeRelationship);
    fitLine = scatterBit(fitLine);
    // Keeps the size a valid index into the three point counts of buildProblem: a stored 7 becomes
    // 2.
    dataSetSize = std::clamp(dataSetSize, 0, 2);
    provideGraph = scatterBit(provideGraph);
    sortData = scatterBit(sortData);
    allowNonlinear = scatterBit(allowNonlinear);
    // Nothing asked gives an empty answer that every wrong choice equals.
    if (!construct && !describeCorrelation && !describeRelationship && !fitLine)
        construct = 1;
}

// Generator ---------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MScatterPlotsZPVGenerator, "CObject", 1)

MScatterPlotsZPVGenerator::MScatterPlotsZPVGenerator()
{
    // Set in the constructor body because these fields belong to the base. The directions written
    // here describe the default settings, so a derived preset that changes settings has to write
    // them again.
    m_identityKind = IdentityKind;
    m_distractorSource = 1;
    setDirectionsAndTitle();
}

MScatterPlotsZPVGenerator::~MScatterPlotsZPVGenerator() = default;

// Fields are read back in exactly the order they are written, after the base part. A new field
// belongs at the end with a higher ArchiveVersion and a default for older versions, as
// allowNonlinear has.
void MScatterPlotsZPVGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        ar.writeInt32(m_bMultipleChoice);
        ar.writeInt8(construct != 0);
        ar.writeInt8(describeCorrelation != 0);
        ar.writeInt8(describeRelationship != 0);
        ar.writeInt8(fitLine != 0);
        ar.writeInt32(dataSetSize);
        ar.writeInt8(provideGraph != 0);
        ar.writeInt8(sortData != 0);
        ar.writeInt8(allowNonlinear != 0);
        return;
    }
    const int version = ar.readInt32();
    // Checked before any setting is read, since the layout of a newer version is not known here.
    if (version > ArchiveVersion)
        throwFutureVersionError();
    m_bMultipleChoice = ar.readInt32();
    construct = ar.readBool() ? 1 : 0;
    describeCorrelation = ar.readBool() ? 1 : 0;
    describeRelationship = ar.readBool() ? 1 : 0;
    fitLine = ar.readBool() ? 1 : 0;
    dataSetSize = ar.readInt32();
    provideGraph = ar.readBool() ? 1 : 0;
    sortData = ar.readBool() ? 1 : 0;
    // Sets stored before the choice existed allowed every shape.
    allowNonlinear = version == 1 ? 1 : (ar.readBool() ? 1 : 0);
    settingsLoaded();
}

// The counters limit a single question, so they start afresh here; otherwise one hard question
// would use up the allowance of the next.
MExpQuestion* MScatterPlotsZPVGenerator::generateQuestion()
{
    m_attempts.restart();
    m_questionProblems = 0;
    m_questionCandidates = 0;
    return generateOrWarn("Scatter plots", m_attempts);
}

// The question's problems and variants share one pool of candidate data sets. Each call may use
// what is left of it and adds what it used. A success on the last candidate still counts, but the
// next call finds nothing left and gives the question up.
bool MScatterPlotsZPVGenerator::generateData()
{
    const int left = MaxCandidatesPerQuestion - m_questionCandidates;
    if (left <= 0) {
        m_attempts.spendAll();
        return false;
    }
    m_data.setAttemptLimit(left);
    const bool made = m_data.generate();
    m_questionCandidates += m_data.attemptsUsed();
    // Spending the attempts makes the guard in buildProblem refuse further rebuilds; without it
    // the frame's restarts would go on with no candidates to draw.
    if (!made && m_questionCandidates >= MaxCandidatesPerQuestion)
        m_attempts.spendAll();
    return made;
}

// With variant false this makes the question, its answer and any fixed choices; with variant true
// it makes just another answer from changed codes and perhaps new points. The problem count passes
// at 500 and gives up at 501. A caller has to look at m_restartRequested, because an early return
// leaves no new answer.
void MScatterPlotsZPVGenerator::buildProblem(bool variant)
{
    const MScatterPlotsSettings& s = current();
    // A question given up stays given up: every further rebuild the frame asks for ends here.
    if (m_attempts.spent() || ++m_questionProblems > MaxProblemsPerQuestion || !m_attempts.next()) {
        m_attempts.spendAll();
        m_restartRequested = true;
        return;
    }
    ++m_problemsBuilt;
    // A variant skips the reset because it may go on using the points already drawn.
    if (!variant)
        m_data.reset();
    // Subtracting 1 gives the codes buildAnswerLabels reads: -1 negative, 0 none, anything else
    // positive. Code 0 ends the answer before the relationship and the equation, so with
    // correlation not asked it would leave no text.
    m_data.correlation = s.describeCorrelation ? pickOfThree(38, 38) - 1 : pickOfFour(32, 0, 32) - 1;
    // Variants draw a form even when nonlinear data is not allowed, so that "Nonlinear" can still
    // turn up among the wrong choices.
    m_data.form = s.allowNonlinear || variant ? pickOfThree(34, 33) : 0;

    if (!variant) {
        static const int counts[] = {6, 10, 14};
        // Size 1 gives 10 points. The clamp repeats the one in the settings, so an unclamped size
        // cannot index outside the array.
        m_data.pointCount = counts[std::clamp(s.dataSetSize, 0, 2)];
        if (!generateData()) {
            m_restartRequested = true;
            return;
        }
        // Sorting comes before the display is built, so that the table shows the sorted order.
        if (s.sortData)
            m_data.sortByX();
        buildQuestionDisplay();
    } else if ((s.construct || s.fitLine) && chance(50)) {
        // About half of these variants get new points, which gives a different plot or equation.
        // The others keep the current points and differ by their codes alone. New points replace
        // the old in m_data, so later variants start from them.
        if (!generateData()) {
            m_restartRequested = true;
            return;
        }
    }
    if (m_data.xValues.size() < 2) {
        m_restartRequested = true;
        return;
    }

    MMathList answer = buildAnswer();
    m_answerMath.takeItems(answer);

    if (!variant) {
        m_choiceCount = 5;
        // When correlation is the one thing asked, just three answers exist, so they are offered
        // outright. The loop borrows m_data.correlation to word each one, and the drawn code is
        // put back for the identity below.
        if (!s.construct && s.describeCorrelation && !s.describeRelationship && !s.fitLine) {
            const int drawn = m_data.correlation;
            for (int code : {1, -1, 0}) {
                m_data.correlation = code;
                addCandidateChoice(buildAnswer());
            }
            m_data.correlation = drawn;
            // The default of 5 could not be filled with different answers here.
            m_choiceCount = 3;
        } else if (!s.construct && !s.describeCorrelation && s.describeRelationship && !s.fitLine) {
            // The same approach for the relationship alone: codes 0 and 1 give "Linear" and
            // "Nonlinear", and the drawn form is then restored.
            const int drawn = m_data.form;
            for (int code : {0, 1}) {
                m_data.form = code;
                addCandidateChoice(buildAnswer());
            }
            m_data.form = drawn;
            m_choiceCount = 2;
        }
    }

    // Taken after the codes are restored, so the identity describes the points and codes in use
    // and not the last choice worded.
    m_identityValues = {dataFingerprint(m_data.xValues), dataFingerprint(m_data.yValues), m_data.form,
                        m_data.correlation, 0, 0};
}

// Construction or fitting needs the numbers, so it gets a table. The finished plot is shown when
// construction is not asked, and beside a fitting table only if provideGraph is set: fitLine alone
// with provideGraph 0 shows just the table. Construction with provideGraph instead gets a blank
// work graph.
void MScatterPlotsZPVGenerator::buildQuestionDisplay()
{
    const MScatterPlotsSettings& s = current();
    if (s.construct || s.fitLine) {
        MDataList table(&m_data.yValues);
        table.setCategoryLabelsFromValues(m_data.xValues, false);
        table.horizontalAxisName = "X";
        table.verticalAxisName = "Y";
        table.labelAlignment = table.valueAlignment;
        table.buildToWidth(2.0);
        m_questionMath.appendLine(shapeLine(MShape::plainTakingChildren(table).release()));
    }
    if (!s.construct && (!s.fitLine || s.provideGraph)) {
        if (m_questionMath.lineCount() > 0)
            m_questionMath.appendLine(scatterTextLine(" "));
        MScatterPlot plot(&m_data.xValues, &m_data.yValues, QColor(Qt::blue));
        plot.widthInches = 1.3;
        plot.heightInches = 1.3;
        plot.build();
        m_questionMath.appendLine(shapeLine(MShape::plainTakingChildren(plot).release()));
    }
    if (s.construct && s.provideGraph && m_question) {
        MScatterPlot plot(&m_data.xValues, &m_data.yValues, QColor(Qt::blue));
        plot.widthInches = 2.0;
        plot.heightInches = 2.0;
        plot.build();
        plot.alignCorner(1);
        auto* work = MShape::plainTakingChildren(plot).release();
        // Splits one plot in two: what remains is the empty graph to work on, and the detached
        // dots become the answer drawn over it. Both come from the same build, so their
        // coordinates agree.
        MGeometryElement* detached = work->detachByName("Dots", 1);
        auto* dots = dynamic_cast<MShape*>(detached);
        if (!dots) {
            // A plot without a dots group is no usable work graph.
            delete detached;
            delete work;
            m_restartRequested = true;
            return;
        }
        dots->setColorDeep(AnswerRed, nullptr, 1);
        MMathList texts = buildAnswerLabels();
        texts.setFontSize(200);
        texts.setColor(AnswerRed);
        auto* info = new MLabel(texts, MPoint(0, -140), 9, CString("Info"));
        scatterDescribeAnswer(info);
        // The label passes to the dots before the dots and the graph are handed to the question.
        dots->addChild(info);
        m_question->setAnswerShape(dots);
        m_question->setWorkShape(work);
    }
}

MMathList MScatterPlotsZPVGenerator::buildAnswerLabels() const
{
    const MScatterPlotsSettings& s = current();
    MMathList lines;
    if (s.describeCorrelation) {
        const char* text = m_data.correlation == 0    ? "No correlation"
                           : m_data.correlation == -1 ? "Negative correlation"
                                                      : "Positive correlation";
        lines.appendLine(scatterTextLine(text));
    }
    // Without a correlation there is no relationship or line to state, which matches the "When
    // there is a correlation" wording of the directions.
    if (m_data.correlation == 0)
        return lines;
    if (s.describeRelationship)
        lines.appendLine(scatterTextLine(m_data.form == 0 ? "Linear" : "Nonlinear"));
    if (s.fitLine) {
        // The y list is passed first, then the x list; swapping them would fit x on y.
        const MLinearRegression line(&m_data.yValues, &m_data.xValues);
        lines.appendLine(MMathList(MMathObject(MEquation(MExpression("y"), line.equationSignificant(5)))));
    }
    return lines;
}

MMathList MScatterPlotsZPVGenerator::buildAnswer() const
{
    MMathList texts = buildAnswerLabels();
    if (!current().construct)
        return texts;
    // MScatterPlot only points at the lists.
    auto& xs = const_cast<QList<double>&>(m_data.xValues);
    auto& ys = const_cast<QList<double>&>(m_data.yValues);
    // The cache is keyed on the point values, so variants that change just the codes reuse the
    // drawing, while new points fail the comparison and rebuild it.
    if (!m_answerPlot || m_answerPlotX != xs || m_answerPlotY != ys) {
        MScatterPlot plot(&xs, &ys, QColor(Qt::blue));
        plot.widthInches = 1.3;
        plot.heightInches = 1.3;
        plot.build();
        m_answerPlot = MShape::plainTakingChildren(plot);
        m_answerPlotX = xs;
        m_answerPlotY = ys;
    }
    // Label and alignment go onto a copy, so the cached plot stays bare for the next answer.
    auto* shape = new MShape(*m_answerPlot);
    texts.setFontSize(180);
    auto* info = new MLabel(texts, MPoint(0, 0), 9, CString("Info"));
    scatterDescribeAnswer(info);
    shape->placeToRight(info, 60);
    shape->addChild(info);
    shape->alignToTextBaseline(240);
    MMathList answer;
    answer.appendShape(shape);
    return answer;
}

// Joins one sentence for each thing asked. With correlation, relationship and fit all on, the last
// part reads "When there is a correlation, identify the relationship as linear or nonlinear.  Also
// find the slope-intercept form ...".
void MScatterPlotsZPVGenerator::setDirectionsAndTitle()
{
    const MScatterPlotsSettings& s = current();
    CString directions;
    if (s.construct)
        directions = "Construct a scatter plot.";
    if (s.describeCorrelation) {
        if (!directions.isEmpty())
            directions += "  ";
        directions += "State if there appears to be a positive correlation, negative correlation, or no correlation.";
    }
    CString fit;
    if (s.fitLine)
        fit = CString("Find the slope-intercept form of the equation of the line that best fits the data") + ".";
    if (s.describeRelationship || s.fitLine) {
        if (!directions.isEmpty())
            directions += "  ";
        if (s.describeCorrelation)
            directions += "When there is a correlation, ";
        if (s.describeRelationship) {
            directions += s.describeCorrelation ? "identify" : "Identify";
            directions += " the relationship as linear or nonlinear.";
            if (!fit.isEmpty()) {
                CString lower = fit;
                lower.toLowerAscii();
                directions += CString("  Also ") + lower;
            }
        } else {
            CString text = fit;
            // The fit sentence follows a comma here, so its capital has to go.
            if (s.describeCorrelation)
                text.toLowerAscii();
            directions += text;
        }
    }
    m_directions = directions;

    // The default settings give "Scatter Plots: Draw, Correlation".
    CString parts;
    auto add = [&parts](int on, const char* part) {
        if (!on)
            return;
        if (!parts.isEmpty())
            parts += ", ";
        parts += part;
    };
    add(s.construct, "Draw");
    add(s.describeCorrelation, "Correlation");
    add(s.describeRelationship, "Relationship");
    add(s.fitLine, "Fit Line");
    m_description = CString("Scatter Plots: ") + parts;
}

// The catalogue's presets ---------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MCorrelationZPVGenerator, "MScatterPlotsZPVGenerator", 1)

MCorrelationZPVGenerator::MCorrelationZPVGenerator()
{
    // The base constructor has already written directions for the defaults, so the changed
    // settings go to the dialog and the directions are written again.
    construct = 0;
    describeCorrelation = 1;
    describeRelationship = 0;
    fitLine = 0;
    dataSetSize = 2;
    settingsToDialog();
    setDirectionsAndTitle();
}

VELTO_IMPLEMENT_SERIAL(MFindLinearRegressionZPVGenerator, "MScatterPlotsZPVGenerator", 1)

MFindLinearRegressionZPVGenerator::MFindLinearRegressionZPVGenerator()
{
    // Asks for the equation alone, on 10 points; the inherited provideGraph of 1 puts a plot below
    // the table.
    construct = 0;
    describeCorrelation = 0;
    describeRelationship = 0;
    fitLine = 1;
    dataSetSize = 1;
    settingsToDialog();
    setDirectionsAndTitle();
}
