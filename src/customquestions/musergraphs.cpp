/*
 * Turns stored graph settings and curve elements into a plotted graph and puts it where a custom
 * question needs it. Settings build an empty graph, the elements plot themselves into it, and the
 * result is either stacked with text or handed to the question as a work shape with a separate
 * answer shape. Both classes also read and write themselves through one archive routine, in which
 * the reading order must match the writing order.
 */
#include "musergraphs.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mgeometrygraph.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mverticallist.h"

namespace {

constexpr qint32 kUserQuestionGraphVersion = 1;
constexpr qint32 kUserChoiceGraphVersion = 1;
constexpr int kExampleQuestionColour = 0xAA0000;
constexpr int kExampleAnswerColour = 0x0000FF;

// A one-item list holding the text and the graph stacked, the graph second when below; the
// list takes the graph over.
MMathList stackTextAndGraph(const MMathList& text, MGeometryGraph* graph, bool below)
{
    auto* lines = new MVerticalList;
    lines->lineAt(below ? 0 : 1, 1)->appendCopies(text);
    lines->lineAt(below ? 1 : 0, 1)->appendShape(graph);
    MMathList stacked;
    stacked.appendOwned(new MMathObject(lines));
    return stacked;
}

void resetExampleSettings(MGraphSettings& settings, double side)
{
    settings.setPhysicalSize(side, side);
    settings.setRange(-8, 8, -8, 8);
    settings.setOptions(1, 1, 0, 1, 0);
}

void resetExampleElements(MUserGraphElementList& list, int colour)
{
    // Comes first so that the setters below have at least two elements to work on.
    list.ensureCount(2);
    list.setAllColors(colour);
    list.setAllCommands(CString());
    list.setAllThicknesses(1.0);
}

} // namespace

// Lists the fields by hand, while the copy constructor is defaulted: a new field has to be added
// here as well.
MUserQuestionGraph& MUserQuestionGraph::operator=(const MUserQuestionGraph& other)
{
    if (this == &other)
        return *this;
    settings = other.settings;
    partOfQuestion = other.partOfQuestion;
    alwaysShow = other.alwaysShow;
    below = other.below;
    questionElements = other.questionElements;
    answerElements = other.answerElements;
    return *this;
}

void MUserQuestionGraph::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(kUserQuestionGraphVersion);
        ar.writeInt32(partOfQuestion);
        ar.writeInt32(alwaysShow);
        ar.writeInt32(below);
    } else {
        // A newer version is refused before any field is overwritten. The number read is compared
        // but not kept, so a changed layout would need to keep it to tell old data from new.
        if (ar.readInt32() > kUserQuestionGraphVersion)
            throwFutureVersionError();
        partOfQuestion = ar.readInt32();
        alwaysShow = ar.readInt32();
        below = ar.readInt32();
    }
    settings.serialize(ar);
    questionElements.serialize(ar);
    answerElements.serialize(ar);
}

void MUserQuestionGraph::applyTo(MExpQuestion& question)
{
    MGeometryGraph* graph = settings.makeGraph();
    questionElements.plotAll(*graph);
    if (partOfQuestion == 0) {
        question.setWorkShape(graph);
        MGeometryGraph* answer = settings.makeGraph();
        // The answer graph uses the same settings, so its curves line up with the work shape; what
        // makeGraph put in it is removed so that it holds only the answer's curves.
        answer->deleteAllChildren();
        answerElements.plotAll(*answer);
        question.setAnswerShape(answer);
        question.setWorkShapePlacement(alwaysShow);
        return;
    }
    // Works on the text as it stands, so a second call would stack another graph onto the first
    // result. Only a below of exactly 1 puts the graph under the text.
    const MMathList text = question.questionMath();
    question.setQuestionMath(stackTextAndGraph(text, graph, below == 1));
}

void MUserQuestionGraph::resetForExample()
{
    resetExampleSettings(settings, 2880.0);
    partOfQuestion = 1;
    below = 1;
    alwaysShow = 1;
    resetExampleElements(questionElements, kExampleQuestionColour);
    resetExampleElements(answerElements, kExampleAnswerColour);
}

MUserChoiceGraph::MUserChoiceGraph()
{
    // The same side as resetForExample uses, so a new choice graph and a reset one have equal
    // size.
    settings.setPhysicalSize(1872.0, 1872.0);
}

MUserChoiceGraph& MUserChoiceGraph::operator=(const MUserChoiceGraph& other)
{
    if (this == &other)
        return *this;
    settings = other.settings;
    below = other.below;
    elements = other.elements;
    return *this;
}

void MUserChoiceGraph::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(kUserChoiceGraphVersion);
        ar.writeInt32(below);
    } else {
        if (ar.readInt32() > kUserChoiceGraphVersion)
            throwFutureVersionError();
        below = ar.readInt32();
    }
    settings.serialize(ar);
    elements.serialize(ar);
}

MMathList MUserChoiceGraph::composeWithText(const MMathList& text)
{
    MGeometryGraph* graph = settings.makeGraph();
    elements.plotAll(*graph);
    return stackTextAndGraph(text, graph, below == 1);
}

void MUserChoiceGraph::resetForExample()
{
    resetExampleSettings(settings, 1872.0);
    below = 1;
    resetExampleElements(elements, kExampleQuestionColour);
}
