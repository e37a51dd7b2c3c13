/*
 * Makes questions on a line fitted to paired data: its slope, its y-intercept, and values read
 * from it in either direction. buildProblem draws the data, builds the words and the answer,
 * records their hashes, then adds figures and fills pools of values from which makeWrongAnswer
 * mixes wrong answers. FigureParts is the go-between for layout: figureParts fills it from fresh
 * data, storedParts recovers it from a finished question, and layOutFigures turns either into
 * shapes. That lets fitFiguresToPage set a question out for another width without the data it was
 * drawn from. Trouble while building is signalled through m_restartRequested.
 */
#include "mapplyingstatmodelsgenerator.h"

#include "carchive.h"
#include "mattemptbudget.h"
#include "mdatalist.h"
#include "mchart.h"
#include "mverticallist.h"
#include "mlabel.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mmathtable.h"
#include "mscatterplot.h"
#include "mshape.h"
#include "randomfunctions.h"
#include "randompickers.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace {

// partCount and poolSize add these flags up, so a loaded 5 has to become 1 or the part count would
// be wrong.
int statModelBit(int value)
{
    return value != 0 ? 1 : 0;
}

// Draws for one pool before the problem is given up; a data set of the group fills every pool in
// a handful.
constexpr int StatModelPoolDraws = 2000;

// The picker's answer for a request it cannot satisfy.
constexpr double StatModelNoValue = -99.0;

MMathList statModelText(const CString& text)
{
    return MMathList(MMathObject(text));
}

// The list is taken by value, so wrapping leaves the caller's own list as it was.
MMathList statModelWrapped(MMathList list, int width)
{
    list.wordWrap(width, nullptr);
    return list;
}

// A chart as a list holding a copy of its figure.
MMathList statModelFigure(const MShape& chart)
{
    return MMathList(MMathObject(chart));
}

// Words above a chart read as a chart alone is read: the words (when there are any), then the
// chart's own description.
CString statModelColumnText(const MMathList& intro, const MShape& chart)
{
    // Trailing spaces go first so that the two-space join and the test for a final full stop see
    // real text. Words "Ages" over a chart read as "Table" give "Ages  Table."; empty words leave
    // the chart's text alone.
    CString text = intro.accessibleText(1);
    text.trimTrailing(" ");
    CString chartText = chart.accessibleText(1);
    chartText.trimTrailing(" ");
    if (!chartText.isEmpty())
        text += text.isEmpty() ? chartText : "  " + chartText;
    if (!text.isEmpty() && !text.endsWith("."))
        text += ".";
    return text;
}

// The picker of wrong values near value: set up once per pool, then drawn from repeatedly.
MSpacedValuePicker statModelNear(double value, double unit)
{
    // Two of the arguments scale with unit, so y values and x values are each spread by their own
    // answer step.
    return MSpacedValuePicker(value, 5 * unit, unit, 0.25, 0.0, 9999999999.0, 0.0, 4);
}

bool statModelSameValues(const QList<double>& a, const QList<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// pool starts as [value]; distinct nearby values are added up to size.
bool statModelFillValuePool(QList<double>& pool, double value, double unit, int size)
{
    // The correct value stays at index 0. A draw that finds nothing and a draw that repeats a
    // pooled value both count towards the limit, so the loop ends even when too few different
    // values exist.
    pool = {value};
    if (pool.size() >= size)
        return true;
    const MSpacedValuePicker near = statModelNear(value, unit);
    for (int draw = 0; pool.size() < size; ++draw) {
        if (draw >= StatModelPoolDraws)
            return false;
        const double candidate = near.draw();
        if (candidate == StatModelNoValue)
            continue;
        if (!pool.contains(candidate))
            pool.append(candidate);
    }
    return true;
}

// The contents of a table's cells as MMathTable::toShape sets them out, row by row.
QList<const MMathList*> statModelCells(const MShape& table)
{
    // The pointers lead into the table's own labels, so they hold only while the table is alive
    // and unchanged. The first label of a cell is taken, and a cell without one adds no entry, so
    // positions count filled cells rather than rows.
    QList<const MMathList*> cells;
    for (const MGeometryElement* child : table.children()) {
        const auto* cell = dynamic_cast<const MShape*>(child);
        if (!cell)
            continue;
        for (const MGeometryElement* part : cell->children()) {
            if (const auto* label = dynamic_cast<const MLabel*>(part)) {
                cells.append(&label->content());
                break;
            }
        }
    }
    return cells;
}

// A list that ends in a line of its own, without that line.
MMathList statModelWithoutLastLine(const MMathList& list)
{
    // Undoes the blank line that questionText puts under a statement. Three lines keep the first
    // two; two lines give back the first as it is, not wrapped in a vertical list. With fewer than
    // two lines the result is empty, which storedParts takes as a question it cannot read.
    const MVerticalList* lines = list.count() == 1 ? list.at(0)->verticalList() : nullptr;
    if (!lines || lines->lineCount() < 2)
        return MMathList();
    if (lines->lineCount() == 2)
        return *lines->line(0);
    MVerticalList kept;
    for (int i = 0; i + 1 < lines->lineCount(); ++i)
        kept.appendLine(*lines->line(i));
    return MMathList(MMathObject(kept));
}

// An answer answerList made, its meanings set out to width again; false for another list.
bool statModelRewrapped(const MMathList& answer, int width, MMathList* out)
{
    // Relies on answerList ending with the line of values. In a list of three lines the first two
    // are meanings and are unwrapped and wrapped anew, while the third is copied untouched. When
    // the result is false, out has not been written.
    const MVerticalList* lines = answer.count() == 1 ? answer.at(0)->verticalList() : nullptr;
    if (!lines || lines->lineCount() < 1)
        return false;
    MMathList rewrapped;
    for (int i = 0; i + 1 < lines->lineCount(); ++i)
        rewrapped.appendLine(statModelWrapped(lines->line(i)->unwrapped(), width));
    rewrapped.appendLine(*lines->line(lines->lineCount() - 1));
    *out = std::move(rewrapped);
    return true;
}

} // namespace

// Settings ----------------------------------------------------------------------------------------

void MApplyingStatModelsSettings::clamp()
{
    m_bMultipleChoice = statModelBit(m_bMultipleChoice);
    provideData = statModelBit(provideData);
    provideScatterPlot = statModelBit(provideScatterPlot);
    explainSlope = statModelBit(explainSlope);
    explainYIntercept = statModelBit(explainYIntercept);
    interpolate = statModelBit(interpolate);
    extrapolate = statModelBit(extrapolate);
    approximateXGivenY = statModelBit(approximateXGivenY);
    // Nothing asked makes every choice the same empty answer.
    if (!explainSlope && !explainYIntercept && !interpolate && !extrapolate && !approximateXGivenY)
        explainSlope = 1;
}

// Generator ---------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MApplyingStatModelsZPVGenerator, "CObject", 1)

MApplyingStatModelsZPVGenerator::MApplyingStatModelsZPVGenerator()
{
    m_identityKind = IdentityKind;
    m_distractorSource = 0;
    setDirectionsAndTitle();
}

MApplyingStatModelsZPVGenerator::~MApplyingStatModelsZPVGenerator() = default;

void MApplyingStatModelsZPVGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The order of this array is the order of the flags in the archive, for storing and loading
    // alike. Moving an entry would make existing archives load into the wrong settings.
    int* const flags[] = {&provideData, &provideScatterPlot, &explainSlope, &explainYIntercept,
                          &interpolate, &extrapolate, &approximateXGivenY};
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        ar.writeInt32(m_bMultipleChoice);
        for (int* flag : flags)
            ar.writeInt8(*flag != 0);
        return;
    }
    const int version = ar.readInt32();
    // The version is checked before the settings behind it are read, since a newer layout could
    // not be interpreted here.
    if (version > ArchiveVersion)
        throwFutureVersionError();
    m_bMultipleChoice = ar.readInt32();
    for (int* flag : flags)
        *flag = ar.readBool() ? 1 : 0;
    settingsLoaded();
}

MExpQuestion* MApplyingStatModelsZPVGenerator::generateQuestion()
{
    return generateOrWarn("Statistical models");
}

int MApplyingStatModelsZPVGenerator::wrapWidth()
{
    // Making a question and fitting it again both take their width from here, so a refitted
    // question breaks its lines as a new one does.
    return MExpQuestion::questionWidth();
}

bool MApplyingStatModelsZPVGenerator::slopeAsked() const
{
    // Depends on the category of the current data, so the answer is meaningful only once m_data
    // has been generated. In any category but 0 the slope part is left out even though its setting
    // is on.
    return current().explainSlope && m_data.category == 0;
}

int MApplyingStatModelsZPVGenerator::partCount() const
{
    const MApplyingStatModelsSettings& s = current();
    // Counts the parts really asked, not the settings. More than one part brings letters to the
    // sub-questions and labels to the meanings in the answer.
    return (slopeAsked() ? 1 : 0) + s.explainYIntercept + s.interpolate + s.extrapolate + s.approximateXGivenY;
}

int MApplyingStatModelsZPVGenerator::poolSize() const
{
    const MApplyingStatModelsSettings& s = current();
    // The two meanings share one pool.
    const int meanings = slopeAsked() || s.explainYIntercept ? 1 : 0;
    // Pools shrink as their number grows because their values are combined. One pool of 5 gives 5
    // different answers, two of 3 give 9, three of 2 give 8 and four of 2 give 16, each enough for
    // the five choices a question holds.
    const int pools = meanings + s.interpolate + s.extrapolate + s.approximateXGivenY;
    return pools <= 1 ? 5 : pools == 2 ? 3 : 2;
}

void MApplyingStatModelsZPVGenerator::buildProblem(bool)
{
    // The order matters: the data comes first, then the words and the answer, then the hashes that
    // identify the problem, and only then the figures. layOutFigures may put the charts into
    // m_questionMath, so hashing after it would record something other than the words.
    ++m_problemsBuilt;
    if (!m_data.generate(PointCount, 0, 0)) {
        m_restartRequested = true;
        return;
    }
    buildQuestionText();
    MMathList answer = answerList(m_data.slopeMeaning, m_data.interceptMeaning, m_data.interpolationAnswer,
                                  m_data.extrapolationAnswer, m_data.inverseAnswers);
    m_answerMath.takeItems(answer);
    m_identityValues = {m_questionMath.hash(), m_answerMath.hash(), 0, 0, 0, 0};
    // A repeat skips the figures; the pools still draw so that the draws after it stay the same.
    bool repeat = false;
    if (m_question) {
        const std::array<int, 6>& v = m_identityValues;
        m_question->setIdentityConstants(m_identityKind, v[0], v[1], v[2], v[3], v[4], v[5]);
        repeat = dropsRepeat(*m_question);
    }
    // Without an m_question there is nothing to compare, so repeat stays false and the figures are
    // laid out.
    if (!repeat)
        buildQuestionFigures();
    if (!buildDistractorPools())
        m_restartRequested = true;
}

// Gathers what layOutFigures needs from the current data and settings. Without charts only the
// mode and the words are filled, which is all questionText reads, so the identity can be settled
// before a chart is drawn.
MApplyingStatModelsZPVGenerator::FigureParts MApplyingStatModelsZPVGenerator::figureParts(bool withCharts)
{
    const MApplyingStatModelsSettings& s = current();
    FigureParts parts;
    parts.shows = s.provideData   ? (s.provideScatterPlot ? FigureParts::DataAndPlot : FigureParts::Data)
                  : s.provideScatterPlot ? FigureParts::Plot
                                         : FigureParts::Statement;
    parts.statement = m_data.statement;
    parts.dataIntro = m_data.dataIntro;
    parts.modelIntro = m_data.modelIntro;
    if (!withCharts)
        return parts;
    if (parts.shows == FigureParts::DataAndPlot)
        parts.table = statModelFigure(*m_data.makeDataList(true, 1));
    if (parts.shows == FigureParts::DataAndPlot || parts.shows == FigureParts::Plot)
        parts.plot = statModelFigure(*m_data.makeScatterPlot(false));
    // Reads the shapes inside table and plot, so both must have been made by now.
    if (parts.shows == FigureParts::DataAndPlot)
        parts.spoken = statModelColumnText(parts.dataIntro, *parts.table.at(0)->shape()) + "  "
                       + statModelColumnText(parts.modelIntro, *parts.plot.at(0)->shape());
    // A function rather than a finished table, because the number of rows depends on the width
    // that layOutFigures is given. It captures this and reads m_data, so it must be called before
    // the next problem is generated.
    if (parts.shows == FigureParts::Data)
        parts.tableInRows = [this](int rows) { return m_data.makeDataList(false, rows); };

    // The sub-questions, each with its answer.
    struct Part
    {
        bool asked;
        CString question;
        MMathList answer;
    };
    // This order must match answerList, so that the worked answers and the choices run through the
    // parts alike.
    const Part asked[] = {
        {slopeAsked(), "What does the slope of the line represent?", statModelText(m_data.slopeMeaning)},
        {s.explainYIntercept != 0, "What does the y-intercept of this function represent?",
         statModelText(m_data.interceptMeaning)},
        {s.interpolate != 0, m_data.interpolationQuestion, m_data.yValueText(m_data.interpolationAnswer)},
        {s.extrapolate != 0, m_data.extrapolationQuestion, m_data.yValueText(m_data.extrapolationAnswer)},
        {s.approximateXGivenY != 0, m_data.inverseQuestion, xValuesText(m_data.inverseAnswers)},
    };
    // The letter moves on only for a part that is asked: with the intercept and the extrapolation
    // alone, they become "a) " and "b) " with no gap.
    const bool lettered = partCount() > 1;
    char letter = 'a';
    for (const Part& part : asked) {
        if (!part.asked)
            continue;
        CString prefix;
        if (lettered)
            prefix.format("%c) ", letter++);
        parts.parts.append({statModelText(prefix + part.question), part.answer});
    }
    return parts;
}

// The hash of this text is half of a question's identity, so making and refitting must both come
// through here. With data and plot together the text is the same for each problem, and the hash of
// the answer has to tell them apart.
MMathList MApplyingStatModelsZPVGenerator::questionText(const FigureParts& parts, int width)
{
    MMathList text;
    switch (parts.shows) {
    case FigureParts::DataAndPlot:
        // The side-by-side block comes with the figures; a shape hashes as its kind alone.
        text.appendShape(new MShape(CString()));
        text.appendLine(statModelText(" "));
        break;
    case FigureParts::Data:
        text = statModelWrapped(parts.dataIntro, width);
        break;
    case FigureParts::Plot:
        text = statModelWrapped(parts.statement, width);
        break;
    case FigureParts::Statement:
        text = statModelWrapped(parts.statement, width);
        // storedParts removes this line again through statModelWithoutLastLine, so the two must
        // change together.
        text.appendLine(statModelText(" "));
        break;
    }
    return text;
}

void MApplyingStatModelsZPVGenerator::buildQuestionText()
{
    m_questionMath = questionText(figureParts(false), wrapWidth());
}

// Sets the parts out for one width. The question is written only when data and plot are shown
// together; the other modes put their chart, if they have one, into the work. workOut and
// answersOut are set at the very end, so a caller can tell a failure by workOut still being null.
void MApplyingStatModelsZPVGenerator::layOutFigures(const FigureParts& parts, int width, MMathList* question,
                                                    std::unique_ptr<MShape>* workOut,
                                                    std::unique_ptr<MShape>* answersOut)
{
    MMathTable work;
    work.resize(2, 1);
    int row = 0;
    // The description of a chart in the first cell of the work.
    CString chartText;

    if (parts.shows == FigureParts::DataAndPlot) {
        // The data and its words beside the plot and its words; on a page too narrow for the two
        // side by side, the plot under the data, each with its words across the question.
        const auto makeBlock = [&](bool stacked) {
            // Side by side, each column gives up 480 of its half. A width of 10000 makes two
            // columns of 4520 and leaves 960 between them for the gap.
            const int columnWidth = stacked ? width : width / 2 - 480;
            const auto column = [&](const MMathList& intro, const MMathList& chart) {
                MMathTable part;
                part.resize(2, 1);
                part.setEntry(0, 0, statModelWrapped(intro, columnWidth));
                MTableEntry* cell = part.setEntry(1, 0, chart);
                cell->setHorizontalAlignment(TableAlignCentre);
                cell->setTopPadding(144);
                return part.toMathList();
            };
            MMathTable block;
            if (stacked) {
                block.resize(2, 1);
                block.setEntry(0, 0, column(parts.dataIntro, parts.table));
                block.setEntry(1, 0, column(parts.modelIntro, parts.plot))->setTopPadding(240);
            } else {
                block.resize(1, 3);
                block.setEntry(0, 0, column(parts.dataIntro, parts.table));
                MTableEntry* gap = block.setEntry(0, 1, MMathList());
                gap->setPadding(MIntRect(480, 0, 0, 0));
                block.setEntry(0, 2, column(parts.modelIntro, parts.plot));
            }
            return std::unique_ptr<MShape>(block.toShape());
        };
        std::unique_ptr<MShape> figure = makeBlock(false);
        // Wrapping narrows the words but not the charts, so the block can still come out wider
        // than the question. The finished size decides, and the stacked form is then used without
        // another test.
        if (figure && figure->size().width > width)
            figure = makeBlock(true);
        // Read as the words and charts it shows, not as the cells that hold them.
        MMathList shown;
        if (figure) {
            figure->setDescription(parts.spoken);
            shown.appendShape(figure.release());
        }
        // The blank line completes the form by which storedParts knows this mode: two lines, with
        // the block alone on the first.
        shown.appendLine(statModelText(" "));
        question->takeItems(shown);
    } else if (parts.shows == FigureParts::Data) {
        // The pairs in one row, or in as few rows as keep the table within the question's width.
        std::unique_ptr<MDataList> table = parts.tableInRows(1);
        // Stops at the first row count that fits: if one and two rows are too wide and three are
        // not, three it is. At PointCount rows the table is used whatever its width.
        for (int rows = 2; rows <= PointCount && table->size().width > width; ++rows)
            table = parts.tableInRows(rows);
        chartText = statModelColumnText(MMathList(), *table);
        MTableEntry* cell = work.setEntry(row++, 0, statModelFigure(*table));
        cell->setHorizontalAlignment(TableAlignCentre);
        cell->setBottomPadding(144);
        // The chart comes first and the model's words second. storedParts reads them back by these
        // positions and counts them as two cells before the sub-questions.
        work.setEntry(row++, 0, statModelWrapped(parts.modelIntro, width));
    } else if (parts.shows == FigureParts::Plot) {
        chartText = statModelColumnText(MMathList(), *parts.plot.at(0)->shape());
        MTableEntry* cell = work.setEntry(row++, 0, parts.plot);
        cell->setHorizontalAlignment(TableAlignCentre);
        cell->setTopPadding(144);
    }
    // Sets the last row above the sub-questions apart from them. In the two modes that put nothing
    // here, row is still 0 and there is no entry to pad.
    if (row > 0)
        work.entryAt(row - 1, 0)->setBottomPadding(360);

    // The sub-questions, each with its answer below it.
    for (const auto& [asked, answered] : parts.parts) {
        work.setEntry(row++, 0, statModelWrapped(asked, width));
        // The answer is indented by 720 and wrapped 720 narrower, so its right edge stays within
        // the question's width.
        MMathList answer = statModelWrapped(answered, width - 720);
        answer.setColor(AnswerRed);
        MTableEntry* cell = work.setEntry(row++, 0, answer);
        // The name is what moveElementsNamed looks for below; an answer cell without it would stay
        // in the work and be seen with the question.
        cell->setName(CString("Answer"));
        cell->setLeftPadding(720);
    }

    // The answers split off into their own shape, shown only with the answers.
    std::unique_ptr<MShape> workShape(work.toShape());
    if (!workShape)
        return;
    // The chart's cell reads as the chart, not as the label that holds it.
    if (!chartText.isEmpty()) {
        // The chart was entered in the first row, so the first cell found is the one to describe.
        for (MGeometryElement* child : workShape->children()) {
            if (auto* cell = dynamic_cast<MShape*>(child)) {
                cell->setDescription(chartText);
                break;
            }
        }
    }
    auto answerShape = std::make_unique<MShape>(CString());
    // Questions and answers were entered in pairs and keep their order in the two shapes, which
    // lets storedParts match them by index.
    workShape->moveElementsNamed(CString("Answer"), 1, answerShape.get());
    *workOut = std::move(workShape);
    *answersOut = std::move(answerShape);
}

// Recovers the parts from the layout of a finished question; neither the settings nor m_data is
// consulted, as they may belong to another problem. Words are unwrapped on the way so that they
// can be wrapped to a new width. The data reading must outlive parts, because tableInRows keeps
// the pointer to it. A layout that does not match gives false, possibly with parts half filled.
bool MApplyingStatModelsZPVGenerator::storedParts(const MExpQuestion& question, MChartReading* data,
                                                  FigureParts* parts)
{
    if (!question.workShape() || !question.answerShape())
        return false;
    const QList<const MMathList*> asked = statModelCells(*question.workShape());
    const QList<const MMathList*> answered = statModelCells(*question.answerShape());
    const MMathList& math = question.questionMath();
    const MVerticalList* lines = math.count() == 1 ? math.at(0)->verticalList() : nullptr;
    // A block is accepted only as the lone item on the first of exactly two lines, the arrangement
    // layOutFigures leaves behind.
    const MShape* block =
        lines && lines->lineCount() == 2 && lines->line(0)->count() == 1 ? lines->line(0)->at(0)->shape() : nullptr;
    const MShape* chart = !asked.isEmpty() && asked[0]->count() == 1 ? asked[0]->at(0)->shape() : nullptr;
    // Words over a chart in a column of the block.
    const auto column = [](const MMathList* content, MMathList* intro, MMathList* figure) {
        const MShape* table = content->count() == 1 ? content->at(0)->shape() : nullptr;
        const QList<const MMathList*> cells = table ? statModelCells(*table) : QList<const MMathList*>();
        // A column of the block has exactly two cells, words over chart; anything else was not
        // made by layOutFigures.
        if (cells.size() != 2)
            return false;
        *intro = cells[0]->unwrapped();
        *figure = *cells[1];
        return true;
    };
    int charts = 0;
    if (block) {
        // Side by side (data, gap, plot) or stacked (data over plot).
        parts->shows = FigureParts::DataAndPlot;
        // First and last are the data and the plot in both arrangements, so the gap between them
        // needs no handling.
        const QList<const MMathList*> columns = statModelCells(*block);
        if ((columns.size() != 3 && columns.size() != 2) || !column(columns.first(), &parts->dataIntro, &parts->table)
            || !column(columns.last(), &parts->modelIntro, &parts->plot))
            return false;
        // The spoken text is taken over as stored, since it depends on the words and charts and
        // not on the width.
        parts->spoken = block->description();
    } else if (chart && MDataList::read(*chart, data)) {
        // The model's words are read from the second cell, so it has to exist.
        if (asked.size() < 2)
            return false;
        parts->shows = FigureParts::Data;
        parts->dataIntro = math.unwrapped();
        parts->modelIntro = asked[1]->unwrapped();
        parts->tableInRows = [data](int rows) {
            auto list = std::make_unique<MDataList>(&data->values);
            list->categoryLabels = data->labels;
            list->horizontalAxisName = data->horizontalAxisName;
            list->verticalAxisName = data->verticalAxisName;
            MRealWorldScatterPlotData::layOutDataList(*list, false, rows);
            return list;
        };
        // charts is the number of leading cells that are not sub-questions: 2 here for the table
        // and the model's words, 1 for a plot, 0 otherwise. A table with three sub-questions has 5
        // cells in the work and 3 answers, and 5 - 2 = 3 lets the pairing go ahead.
        charts = 2;
    } else if (chart) {
        parts->shows = FigureParts::Plot;
        parts->statement = math.unwrapped();
        // A chart that cannot be read as a data list is taken to be the plot and is kept as it is.
        parts->plot = *asked[0];
        charts = 1;
    } else {
        parts->shows = FigureParts::Statement;
        parts->statement = statModelWithoutLastLine(math).unwrapped();
        if (parts->statement.isEmpty())
            return false;
    }
    // The cells left are the sub-questions, each with its answer.
    if (asked.size() - charts != answered.size())
        return false;
    for (qsizetype i = 0; i < answered.size(); ++i)
        parts->parts.append({asked[charts + i]->unwrapped(), answered[i]->unwrapped()});
    return true;
}

// Sets a finished question out again for the present width. The new text, shapes and choices are
// all prepared apart from the question, which is first changed after the last test, so a false
// result leaves it as it was.
bool MApplyingStatModelsZPVGenerator::fitFiguresToPage(MExpQuestion* question)
{
    MChartReading data;
    FigureParts parts;
    if (!storedParts(*question, &data, &parts))
        return false;
    const int width = wrapWidth();
    std::array<MMathList, 5> choices;
    for (int i = 0; i < 5; ++i) {
        if (!statModelRewrapped(*question->choice(i), width, &choices[size_t(i)]))
            return false;
    }
    MMathList text = questionText(parts, width);
    // Taken before layOutFigures can replace the text with the figure, at the same stage as in
    // buildProblem.
    const int questionHash = text.hash();
    std::unique_ptr<MShape> work;
    std::unique_ptr<MShape> answers;
    layOutFigures(parts, width, &text, &work, &answers);
    if (!work)
        return false;
    question->replaceQuestionFigures(std::move(text));
    question->setWorkShape(work.release());
    question->setAnswerShape(answers.release());
    // The choices are replaced before the identity is set, because the hash recorded there is read
    // from the correct choice in its new form.
    for (int i = 0; i < 5; ++i)
        question->replaceChoiceFigures(i, std::move(choices[size_t(i)]));
    // The record follows the words and the answer as set out, as one made on the page records them.
    question->setIdentityConstants(IdentityKind, questionHash, question->choice(question->correctChoice())->hash(), 0, 0,
                                   0, 0);
    return true;
}

void MApplyingStatModelsZPVGenerator::buildQuestionFigures()
{
    ++m_figuresBuilt;
    std::unique_ptr<MShape> workShape;
    std::unique_ptr<MShape> answerShape;
    // Charts are drawn only at this point, so a problem dropped as a repeat never pays for them.
    layOutFigures(figureParts(true), wrapWidth(), &m_questionMath, &workShape, &answerShape);
    if (!workShape) {
        m_restartRequested = true;
        return;
    }
    // The question takes over both shapes through release. With no question they are freed on
    // return, and only m_questionMath keeps what was laid out.
    if (m_question) {
        m_question->setWorkShape(workShape.release());
        m_question->setAnswerShape(answerShape.release());
        m_question->setWorkShapePlacement(1);
    }
}

// Builds the correct answer and the wrong ones alike, so that choices differ in their contents and
// not in their form. Each meaning asked for is wrapped on its own, and the values follow together,
// separated by commas.
MMathList MApplyingStatModelsZPVGenerator::answerList(const CString& slopeText, const CString& interceptText,
                                                      double interpolation, double extrapolation,
                                                      const QList<double>& xValues) const
{
    const MApplyingStatModelsSettings& s = current();
    const int width = wrapWidth();
    const bool labelled = partCount() > 1;
    MMathList lines;
    if (slopeAsked())
        lines.appendLine(statModelWrapped(statModelText(labelled ? CString("Slope: ") + slopeText : slopeText), width));
    if (s.explainYIntercept) {
        lines.appendLine(statModelWrapped(
            statModelText(labelled ? CString("Y-intercept: ") + interceptText : interceptText), width));
    }
    MMathList values;
    int pieces = 0;
    auto addPiece = [&](const MMathList& piece) {
        if (pieces++ > 0)
            values.append(MMathObject(", "));
        values.appendCopies(piece);
    };
    if (s.interpolate)
        addPiece(m_data.yValueText(interpolation));
    if (s.extrapolate)
        addPiece(m_data.yValueText(extrapolation));
    if (s.approximateXGivenY)
        addPiece(xValuesText(xValues));
    // Added even when no value is asked for. statModelRewrapped counts on it, treating the last
    // line as values and the lines before it as meanings.
    lines.appendLine(values);
    return lines;
}

MMathList MApplyingStatModelsZPVGenerator::xValuesText(const QList<double>& xValues) const
{
    // An empty list reads as "none" rather than as a blank, so that it still shows as an answer.
    MMathList text;
    if (xValues.isEmpty()) {
        text.append(MMathObject("none"));
    } else if (xValues.size() == 1) {
        text = m_data.xValueText(xValues[0]);
    } else if (xValues.size() == 2) {
        text = m_data.xValueText(xValues[0]);
        text.append(MMathObject(" and "));
        text.appendCopies(m_data.xValueText(xValues[1]));
    }
    return text;
}

// Fills a pool for each kind of value, including those not asked for, because makeWrongAnswer
// draws from all of them. The correct value goes in first each time. False means that some pool
// could not be filled within its draws, and buildProblem then asks for a new problem.
bool MApplyingStatModelsZPVGenerator::buildDistractorPools()
{
    const MApplyingStatModelsSettings& s = current();
    const int size = poolSize();
    const double unitY = m_data.yAnswerStep;
    const double unitX = m_data.xAnswerStep;

    if (!statModelFillValuePool(m_interpolationPool, m_data.interpolationAnswer, unitY, size)
        || !statModelFillValuePool(m_extrapolationPool, m_data.extrapolationAnswer, unitY, size))
        return false;

    const QList<double>& correctX = m_data.inverseAnswers;
    // Each entry is a whole list of x values, since the wrong answers may differ in how many
    // values they give as well as in the values.
    m_xValuesPool = {correctX};
    // Only the first two answers are ever replaced, each by a value near itself.
    std::optional<MSpacedValuePicker> nearX[2];
    for (int draw = 0; m_xValuesPool.size() < size; ++draw) {
        if (draw >= StatModelPoolDraws)
            return false;
        QList<double> candidate = correctX;
        bool failed = false;
        auto replace = [&](qsizetype i) {
            // The picker is made on first use and kept for later draws. candidate[i] is still the
            // correct value at that moment, as each place is replaced at most once per draw and a
            // value is removed only afterwards.
            if (!nearX[i])
                nearX[i].emplace(statModelNear(candidate[i], unitX));
            const double near = nearX[i]->draw();
            if (near == StatModelNoValue)
                failed = true;
            else
                candidate[i] = near;
        };
        if (candidate.size() == 1) {
            replace(0);
        } else if (candidate.size() >= 2) {
            // From {2, 6}, replacing the first by 3 gives {3, 6}, and removing the second then
            // leaves {3}. When all three chances fail the candidate equals the correct list and is
            // turned away below as already present.
            if (chance(50))
                replace(0);
            if (chance(50))
                replace(1);
            if (candidate.size() == 2 && chance(50))
                candidate.removeAt(randomInt(0, 1));
        }
        if (failed)
            continue;
        bool present = false;
        for (const QList<double>& list : std::as_const(m_xValuesPool))
            present = present || statModelSameValues(list, candidate);
        if (!present)
            m_xValuesPool.append(candidate);
    }

    QList<CString> sentences;
    // The correct meanings are among the candidates on purpose: the true meaning of the intercept
    // is a tempting wrong meaning for the slope. Empty texts are left out so that no choice shows
    // a blank meaning.
    for (const CString& text : {m_data.slopeMeaning, m_data.interceptMeaning, m_data.wrongMeanings[0],
                                m_data.wrongMeanings[1], m_data.wrongMeanings[2], m_data.wrongMeanings[3]}) {
        if (!text.isEmpty())
            sentences.append(text);
    }
    const int m = int(sentences.size());
    m_slopeTextPool.clear();
    m_interceptTextPool.clear();
    // With both meanings asked, whole pairs are drawn, so one answer does not give the same
    // sentence entry twice. Two sentences allow only two ordered pairs, the right one and its
    // swap; three allow six, enough for the largest pool of five.
    if (slopeAsked() && s.explainYIntercept) {
        QList<std::pair<CString, CString>> pairs = {{m_data.slopeMeaning, m_data.interceptMeaning}};
        for (int draw = 0; pairs.size() < size; ++draw) {
            if (draw >= StatModelPoolDraws || m < 2)
                return false;
            const int first = randomInt(0, m - 1);
            const int second = randomInt(0, m - 1);
            if (first == second)
                continue;
            const std::pair<CString, CString> pair(sentences[first], sentences[second]);
            if (!pairs.contains(pair))
                pairs.append(pair);
        }
        // The two pools run in parallel: the same index in both gives one pair.
        for (const auto& [slope, intercept] : std::as_const(pairs)) {
            m_slopeTextPool.append(slope);
            m_interceptTextPool.append(intercept);
        }
    } else {
        // One meaning asked, or neither. Both pools get the same list and answerList shows only
        // the part that is asked. With neither, the list still keeps makeWrongAnswer from meeting
        // an empty pool.
        QList<CString> list = {slopeAsked() ? m_data.slopeMeaning : m_data.interceptMeaning};
        for (int draw = 0; list.size() < size; ++draw) {
            if (draw >= StatModelPoolDraws || m < 1)
                return false;
            const CString& text = sentences[randomInt(0, m - 1)];
            if (!list.contains(text))
                list.append(text);
        }
        m_slopeTextPool = list;
        m_interceptTextPool = list;
    }
    return true;
}

MMathList MApplyingStatModelsZPVGenerator::makeWrongAnswer()
{
    if (m_slopeTextPool.isEmpty() || m_interpolationPool.isEmpty() || m_extrapolationPool.isEmpty()
        || m_xValuesPool.isEmpty()) {
        m_restartRequested = true;
        return MMathList();
    }
    // Each pool is drawn from on its own, and index 0 holds the correct value, so right and wrong
    // parts mix. All parts can come out right: with three pools of two in use that is one draw in
    // eight, and it is not filtered here.
    const int i = randomInt(0, int(m_slopeTextPool.size()) - 1);
    const int j = randomInt(0, int(m_interpolationPool.size()) - 1);
    const int k = randomInt(0, int(m_extrapolationPool.size()) - 1);
    const int l = randomInt(0, int(m_xValuesPool.size()) - 1);
    // One index serves both meanings, which keeps the pairs made in buildDistractorPools together.
    return answerList(m_slopeTextPool[i], m_interceptTextPool.value(i), m_interpolationPool[j],
                      m_extrapolationPool[k], m_xValuesPool[l]);
}

// Builds the title from the settings rather than from slopeAsked, because the constructor calls
// this before a problem exists. Slope and interpolation switched on give "Stats Models: Slope,
// Interpolate". The directions and the prompt are left empty, as the sub-questions say what to do.
void MApplyingStatModelsZPVGenerator::setDirectionsAndTitle()
{
    const MApplyingStatModelsSettings& s = current();
    m_directions = CString();
    if (m_question)
        m_question->setPrompt(CString());
    CString parts;
    auto add = [&parts](int on, const char* part) {
        if (!on)
            return;
        if (!parts.isEmpty())
            parts += ", ";
        parts += part;
    };
    add(s.explainSlope, "Slope");
    add(s.explainYIntercept, "Y-Intercept");
    add(s.interpolate, "Interpolate");
    add(s.extrapolate, "Extrapolate");
    add(s.approximateXGivenY, "Find x Given y");
    m_description = CString("Stats Models: ") + parts;
}
