#pragma once

// A free-response test question with a question graph, an answer graph and a number line. No
// operation of the program sets these, so the question is made from stored bytes, as documents
// hold it. Its correct choice is a number line holding the answer's interval.

#include "carchive.h"
#include "mexpquestion.h"
#include "mgraph.h"
#include "mlinegraph.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "testgenerator.h"

#include <array>
#include <memory>

// The question's graph: y >= x with the point (1, 2).
inline MGraph graphQuestionGraph()
{
    MGraph graph;
    graph.addFunction(MGraphFunction(MExpression("x"), 0xFF0000, 18, 10, 70));
    graph.addPoint(MGraphPoint(MOrderedPair(MExpression(1), MExpression(2)), 0xFF0000, 18, 10));
    return graph;
}

// The answer's graph: y < -x + 2 left of x = 3.
inline MGraph graphQuestionAnswerGraph()
{
    MGraph graph(-2, 2, -2, 2, 1.0, 1.0);
    graph.addFunction(MGraphFunction(MExpression("-x+2"), 0xFF0000, 18, 10, 40));
    graph.addVerticalLine(MVerticalLine(3, 0xFF0000, 18, 10, 60));
    return graph;
}

// The question's number line holds one interval, the answer's another.
inline MLineGraph graphQuestionNumberLine()
{
    MLineGraph line;
    line.addInterval(MInterval(0, -6, -2, 1));
    return line;
}

inline MLineGraph graphQuestionAnswerLine()
{
    MLineGraph line;
    line.addInterval(MInterval(1, 3, 9999999.9, 0));
    return line;
}

// A math item holding a number line, as documents hold it.
inline MMathObject* newLineGraphItem(MLineGraph line)
{
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::Store);
        ar.writeInt32(3);
        ar.writeInt32(MathObjectLineGraph);
        line.serialize(ar);
        for (qint32 style : {0, 0, 400, 0, 0})
            ar.writeInt32(style);
        ar.detach();
    }
    auto* item = new MMathObject;
    CArchive ar(&bytes, CArchive::Load);
    item->serialize(ar);
    return item;
}

// The question of value `value` (value + 1 asked), numbered 1, with its drawings; the caller owns it.
inline MExpQuestion* newGraphQuestion(int value = 3)
{
    TestGenerator set;
    set.options.multipleChoice = 0;
    set.options.firstValue = value;
    std::unique_ptr<MExpQuestion> made(set.generateQuestion());
    made->setNumber(1);
    made->setNumbered(1);
    const std::unique_ptr<MMathObject> answer(newLineGraphItem(graphQuestionAnswerLine()));
    made->setChoice(0, MMathList(*answer), 1);

    MGraph graph = graphQuestionGraph();
    MLineGraph line = graphQuestionNumberLine();
    MGraph answerGraph = graphQuestionAnswerGraph();
    // Copies of the lists live until the archive is done: it knows stored objects by address.
    MMathList question = made->questionCopy();
    std::array<MMathList, 5> choices;
    MMathList special;
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::Store);
        made->MQuestion::serialize(ar);
        ar.writeInt32(4);
        question.serialize(ar);
        for (int i = 0; i < 5; ++i) {
            made->choiceAt(i, &choices[size_t(i)]);
            choices[size_t(i)].serialize(ar);
        }
        ar.writeInt32(made->correctChoice());
        ar.writeInt32(1);
        graph.serialize(ar);
        ar.writeInt32(1);
        line.serialize(ar);
        ar.writeInt32(1);
        answerGraph.serialize(ar);
        for (int flag = 0; flag < 3; ++flag)
            ar.writeInt32(0);
        special.serialize(ar);
        ar.writeInt32(0);
        ar.detach();
    }
    auto* loaded = new MExpQuestion;
    CArchive ar(&bytes, CArchive::Load);
    loaded->serialize(ar);
    return loaded;
}
