#pragma once

// The custom question a teacher writes, without the test framework: shared by the tests and the
// document fuzz target's seeds.

#include "mcustomquestiongenerator.h"
#include "musergraphelement.h"

#include <QString>

namespace customsets {

inline void plot(MUserGraphElementList& elements, const char* command)
{
    elements.ensureCount(elements.count() + 1);
    elements.elementAt(elements.count() - 1)->command = CString(command);
}

// The set's question as written. kind "factory": texts only, a question, its answer and three more
// choices; "graph": a graph in the question text, graphs with the answer and choice B; "work": a
// graph the work is drawn on, with the answer drawn onto it. multipleChoice: 1 or 0.
inline void writeQuestion(MCustomQuestionGenerator& set, const QString& kind, int multipleChoice)
{
    set.multipleChoice = multipleChoice;
    set.questionText = CString("Where does the line [y = 2x - 1] cross the y-axis?");
    set.answerText = CString("[(0, -1)]");
    set.choiceText = {CString("[(0, 1)]"), CString("[(-1, 0)]"), CString("[(1, 2)]"), CString()};
    if (kind == QLatin1String("graph")) {
        set.questionHasGraph = 1;
        set.questionGraph.partOfQuestion = 1;
        plot(set.questionGraph.questionElements, "y = 2x - 1");
        set.answerHasGraph = 1;
        plot(set.answerGraph.elements, "(0, -1)");
        set.choiceHasGraph[1] = 1;
        plot(set.choiceGraph[1].elements, "(-1, 0)");
    } else if (kind == QLatin1String("work")) {
        set.questionHasGraph = 1;
        set.questionGraph.partOfQuestion = 0;
        plot(set.questionGraph.questionElements, "y = 2x - 1");
        plot(set.questionGraph.answerElements, "(0, -1)");
    }
    set.settingsToDialog();
}

} // namespace customsets
