// The question selection of the on-screen assignment.

#include "mscreenassignment.h"

#include "accessibility.h"
#include "mdocument.h"

#include <algorithm>

// Callers that replace the selection run this before the change, so that pages losing a highlight
// are redrawn too.
void MScreenAssignment::addPagesOfSelection(QSet<int>& pages) const
{
    for (MExpQuestion* question : m_selection)
        pages.insert(question->placement().page);
}

void MScreenAssignment::clearSelectedQuestions()
{
    // After undo or redo the list can hold questions that no longer exist: never read those.
    dropQuestionsNotInDocument();
    QSet<int> pages;
    // Each page is noted as its question leaves the list, so the redraw afterwards finds no
    // highlights left.
    while (!m_selection.isEmpty())
        pages.insert(m_selection.takeLast()->placement().page);
    redrawPages(pages);
}

// The new question goes to the end of the list, and the last entry is where the next Shift run
// starts.
void MScreenAssignment::selectQuestionAdditional(MExpQuestion* question)
{
    if (!question || m_selection.contains(question))
        return;
    m_selection.append(question);
    redrawPage(question->placement().page);
}

void MScreenAssignment::selectQuestionExclusive(MExpQuestion* question)
{
    if (!question)
        return;
    QSet<int> pages;
    addPagesOfSelection(pages);
    m_selection.clear();
    m_selection.append(question);
    pages.insert(question->placement().page);
    redrawPages(pages);
    announceToAssistiveTechnology(this, tr("Question %1 selected").arg(question->number()));
}

// The optional last question is moved to the end to become the start of the next Shift run:
// questions 3, 4, 5 with 3 as last are stored as 4, 5, 3.
void MScreenAssignment::selectQuestionsExclusive(const QList<MExpQuestion*>& questions, MExpQuestion* last)
{
    QSet<int> pages;
    addPagesOfSelection(pages);
    m_selection = questions;
    // Null entries must go before the pages are collected, which reads each question.
    m_selection.removeAll(nullptr);
    addPagesOfSelection(pages);
    if (last) {
        m_selection.removeAll(last);
        m_selection.append(last);
        pages.insert(last->placement().page);
    }
    redrawPages(pages);
}

void MScreenAssignment::selectSetAdditional(MGenerator* set)
{
    QSet<int> pages;
    for (MExpQuestion* question : questionsOf(set)) {
        if (!question || m_selection.contains(question))
            continue;
        m_selection.append(question);
        pages.insert(question->placement().page);
    }
    redrawPages(pages);
}

void MScreenAssignment::selectSetExclusive(MGenerator* set)
{
    selectQuestionsExclusive(questionsOf(set));
}

// The questions numbered from the last selected one to the given one, in number order; false
// when the given one is already the last or there is no document.
bool MScreenAssignment::runFromLastTo(MExpQuestion* question, QList<MExpQuestion*>& run) const
{
    // The selection must not be empty, because last() needs an element; both callers check this
    // first.
    if (m_selection.last() == question || !m_document)
        return false;
    const int a = m_selection.last()->number();
    const int b = question->number();
    // Works in both directions: from 7 to 4 the run is 4, 5, 6, 7. Numbers without a question are
    // skipped.
    for (int i = std::min(a, b); i <= std::max(a, b); ++i) {
        if (MExpQuestion* numbered = m_document->findQuestionByNumber(i))
            run.append(numbered);
    }
    return true;
}

void MScreenAssignment::selectFromLastToGivenExclusive(MExpQuestion* question)
{
    if (!question)
        return;
    if (m_selection.isEmpty()) {
        selectQuestionAdditional(question);
        return;
    }
    QList<MExpQuestion*> run;
    // When the question is already the last selected one, the run is refused and the selection
    // stays as it was.
    if (runFromLastTo(question, run))
        selectQuestionsExclusive(run, question);
}

void MScreenAssignment::selectFromLastToGivenAdditional(MExpQuestion* question)
{
    if (!question)
        return;
    if (m_selection.isEmpty()) {
        selectQuestionAdditional(question);
        return;
    }
    QList<MExpQuestion*> run;
    if (!runFromLastTo(question, run))
        return;
    for (MExpQuestion* numbered : run) {
        // The given question is held back so that it can be added at the end.
        if (numbered != question)
            selectQuestionAdditional(numbered);
    }
    // Removed first because selectQuestionAdditional ignores a question already selected; adding
    // it again puts it last, ready for the next run.
    m_selection.removeAll(question);
    selectQuestionAdditional(question);
}

void MScreenAssignment::selectPageAdditional(int page)
{
    if (!m_document)
        return;
    QList<MExpQuestion*> onPage;
    m_document->questionsOnPage(page, onPage);
    for (MExpQuestion* question : onPage) {
        if (!m_selection.contains(question))
            m_selection.append(question);
    }
    redrawPage(page);
}

// Without a document the list stays empty, so the call clears the selection.
void MScreenAssignment::selectPageExclusive(int page)
{
    QList<MExpQuestion*> onPage;
    if (m_document)
        m_document->questionsOnPage(page, onPage);
    selectQuestionsExclusive(onPage);
}

void MScreenAssignment::deselectQuestion(MExpQuestion* question)
{
    if (!question || !m_selection.contains(question))
        return;
    m_selection.removeAll(question);
    redrawPage(question->placement().page);
}

// Switching off the last selected question makes the one before it the start of the next Shift
// run.
void MScreenAssignment::toggleSelection(MExpQuestion* question)
{
    if (!question)
        return;
    if (m_selection.contains(question))
        deselectQuestion(question);
    else
        selectQuestionAdditional(question);
}
