#pragma once

// Custom question sets as a teacher writes them, for whole-document round trips.

#include "documentroundtrip.h"
#include "mcustomquestiongenerator.h"
#include "mcustomquestionoptions.h"
#include "musergraphelement.h"

#include <QTest>

#include <memory>

namespace customsets {

inline void plot(MUserGraphElementList& elements, const char* command)
{
    elements.ensureCount(elements.count() + 1);
    elements.elementAt(elements.count() - 1)->command = CString(command);
}

} // namespace customsets

// A custom question set holding its one question. kind "factory": texts only, a question, its
// answer and three more choices; "graph": a graph in the question text, graphs with the answer and
// choice B; "work": a graph the work is drawn on, with the answer drawn onto it. format 8 multiple
// choice, 9 free response.
inline std::unique_ptr<MGenerator> customQuestionSet(const QString& kind, int format)
{
    auto set = std::make_unique<MCustomQuestionGenerator>();
    set->multipleChoice = format == QuestionMultipleChoice ? 1 : 0;
    set->questionText = CString("Where does the line [y = 2x - 1] cross the y-axis?");
    set->answerText = CString("[(0, -1)]");
    set->choiceText = {CString("[(0, 1)]"), CString("[(-1, 0)]"), CString("[(1, 2)]"), CString()};
    if (kind == QLatin1String("graph")) {
        set->questionHasGraph = 1;
        set->questionGraph.partOfQuestion = 1;
        customsets::plot(set->questionGraph.questionElements, "y = 2x - 1");
        set->answerHasGraph = 1;
        customsets::plot(set->answerGraph.elements, "(0, -1)");
        set->choiceHasGraph[1] = 1;
        customsets::plot(set->choiceGraph[1].elements, "(-1, 0)");
    } else if (kind == QLatin1String("work")) {
        set->questionHasGraph = 1;
        set->questionGraph.partOfQuestion = 0;
        customsets::plot(set->questionGraph.questionElements, "y = 2x - 1");
        customsets::plot(set->questionGraph.answerElements, "(0, -1)");
    }
    set->settingsToDialog();
    fillSet(*set, 1, 1);
    return set;
}

// The rows kind/format of customQuestionSet, named MCustomQuestionGenerator/kind/format.
inline void addCustomRoundTripRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("format");
    for (const char* kind : {"factory", "graph", "work"}) {
        const QString name = QString::fromLatin1(kind);
        QTest::addRow("MCustomQuestionGenerator/%s/free", kind) << name << int(QuestionFreeResponse);
        QTest::addRow("MCustomQuestionGenerator/%s/mc", kind) << name << int(QuestionMultipleChoice);
    }
}
