#pragma once

#include "mgraphsettings.h"
#include "musergraphelement.h"

class CArchive;
class MExpQuestion;
class MMathList;

// The graph of a custom question: printed with the question text (above or below it), or the
// question's work shape with the answer drawn onto it.
class MUserQuestionGraph
{
public:
    MUserQuestionGraph() = default;
    MUserQuestionGraph(const MUserQuestionGraph& other) = default;
    MUserQuestionGraph& operator=(const MUserQuestionGraph& other);
    virtual ~MUserQuestionGraph() = default;

    // Version 1, the three placement flags, the settings, then both element lists.
    virtual void serialize(CArchive& ar);

    // Places the graph on the question: as part of its text, or as its work and answer shapes.
    void applyTo(MExpQuestion& question);
    // The layout the editor's worked examples start from.
    void resetForExample();

    MGraphSettings settings;
    int partOfQuestion = 1;
    int alwaysShow = 1;
    int below = 1;
    MUserGraphElementList questionElements;
    MUserGraphElementList answerElements;
};

// The graph of a custom question's answer or of one of its choices, above or below its text.
class MUserChoiceGraph
{
public:
    MUserChoiceGraph();
    MUserChoiceGraph(const MUserChoiceGraph& other) = default;
    MUserChoiceGraph& operator=(const MUserChoiceGraph& other);
    virtual ~MUserChoiceGraph() = default;

    // Version 1, below, the settings, then the elements.
    virtual void serialize(CArchive& ar);

    // A one-item list: the text and the plotted graph stacked in the order below gives.
    MMathList composeWithText(const MMathList& text);
    void resetForExample();

    MGraphSettings settings;
    int below = 1;
    MUserGraphElementList elements;
};
