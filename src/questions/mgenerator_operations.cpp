// Editing the questions of a set: numbering, regenerating, replacing, moving, scrambling, spacing
// and directions.

#include "mgenerator.h"

#include "mexpquestion.h"
#include "mpreferences.h"
#include "mquestion.h"
#include "randomfunctions.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Attempts regenerateQuestion makes before it keeps the old question.
constexpr int RegenerateAttempts = 5;

// The cast is unchecked, so it relies on the set's list holding MExpQuestion objects and nothing
// else; whatever puts an object into the list has to keep that rule.
MExpQuestion* questionIn(const CObList& list, CPosition position)
{
    return static_cast<MExpQuestion*>(list.at(position));
}

} // namespace

// The index counts places in the list from 0 and is unrelated to question numbers. An index for
// which findIndex yields no position gives null.
MExpQuestion* MGenerator::questionAt(int index) const
{
    const CPosition position = m_questionList.findIndex(index);
    return position ? questionIn(m_questionList, position) : nullptr;
}

bool MGenerator::contains(const MQuestion* question) const
{
    return question && m_questionList.find(static_cast<const CObject*>(question));
}

// The number is searched for, not worked out from m_startNum, because unnumbered questions take up
// places and swapQuestions changes the order without changing numbers. Unnumbered questions share
// one number, so asking for that number returns just the first of them.
MExpQuestion* MGenerator::questionByNumber(int number) const
{
    for (CPosition pos = m_questionList.headPosition(); pos;) {
        auto* question = static_cast<MExpQuestion*>(m_questionList.next(pos));
        if (question->number() == number)
            return question;
    }
    return nullptr;
}

int MGenerator::numberedQuestionCount() const
{
    int count = 0;
    for (CPosition pos = m_questionList.headPosition(); pos;) {
        if (static_cast<MQuestion*>(m_questionList.next(pos))->isNumbered())
            ++count;
    }
    return count;
}

// Hands the questions over: they go behind whatever the list already holds, and the set then
// forgets the pointers without deleting the objects. Without the second step both lists would hold
// the same questions.
void MGenerator::takeQuestions(CObList& list)
{
    list.addTailAll(m_questionList);
    m_questionList.removeAll();
}

// Callers must go on with the returned pointer. On success old has been deleted and the result is
// its successor, owned by the set; when old is not in the set or no attempt succeeds, old itself
// comes back untouched.
MExpQuestion* MGenerator::regenerateQuestion(MExpQuestion* old)
{
    const CPosition position = old ? m_questionList.find(static_cast<CObject*>(old)) : nullptr;
    if (!position)
        return old;
    settingsToDialog();

    std::unique_ptr<MExpQuestion> question;
    // An attempt is used up both when the generator returns null and when the new question is a
    // duplicate. The old question stays in the list meanwhile, so giving up needs no repair.
    for (int attempt = 0; attempt < RegenerateAttempts && !question; ++attempt) {
        question.reset(generateCheckedQuestion());
        if (question && isDuplicate(question.get()))
            question.reset();
    }
    if (!question)
        return old;

    // The new question takes over what belongs to the place in the set, not to the problem:
    // number, revealed state, format, spacing, letters, and the position and page of the
    // placement. The numbers of the other questions therefore stay valid.
    question->setNumber(old->number());
    question->setAnswersRevealed(old->answersRevealed());
    question->setFormat(old->format());
    question->setSpaceAfter(old->spaceAfter());
    question->placement().position = old->placement().position;
    question->placement().page = old->placement().page;
    char letters[5];
    old->choiceLetters(letters);
    question->setChoiceLetters(letters);

    // The list entry is redirected before the old question is deleted, so the list never holds a
    // dangling pointer. The list owns the new question from here on, and release stops the
    // unique_ptr from deleting it too.
    m_questionList.setAt(position, question.get());
    delete old;
    return question.release();
}

// On true the set owns the replacement and old is gone; on false nothing has changed and the
// replacement still belongs to the caller. Unlike regenerateQuestion, this carries no number,
// letters or spacing over from old.
bool MGenerator::replaceQuestion(MExpQuestion* old, MExpQuestion* replacement)
{
    const CPosition position = old ? m_questionList.find(static_cast<CObject*>(old)) : nullptr;
    // Passing the same question twice must be refused, since the delete below would otherwise
    // destroy the object just stored. The null test has to come before the call on replacement.
    if (!position || !replacement || replacement == old || replacement->failsChoiceCheck(skipsChoiceCheck()))
        return false;
    m_questionList.setAt(position, replacement);
    delete old;
    return true;
}

bool MGenerator::deleteQuestion(MExpQuestion* question)
{
    const CPosition position = question ? m_questionList.find(static_cast<CObject*>(question)) : nullptr;
    if (!position)
        return false;
    m_questionList.removeAt(position);
    delete question;
    // Later questions move up by one, which changes their numbers and, with odd and even
    // exchanged, their choice letters.
    renumberQuestions();
    return true;
}

// No renumbering is needed here, because the questions before the last one keep their places.
bool MGenerator::removeLastQuestion()
{
    CObject* last = m_questionList.takeTail();
    if (!last)
        return false;
    delete last;
    return true;
}

// Exchanges the two places only. Each question keeps its number and letters, so a caller wanting
// the numbers in list order has to call renumberQuestions afterwards.
bool MGenerator::swapQuestions(MExpQuestion* a, MExpQuestion* b)
{
    const CPosition first = a ? m_questionList.find(static_cast<CObject*>(a)) : nullptr;
    const CPosition second = b ? m_questionList.find(static_cast<CObject*>(b)) : nullptr;
    if (!first || !second)
        return false;
    m_questionList.setAt(first, b);
    m_questionList.setAt(second, a);
    return true;
}

// The questions between the two places shift by one, and the moved question ends exactly at the
// target's former place. Moving A onto D in A B C D gives B C D A, and moving D onto B gives A D B
// C. As with swapQuestions, the numbers are left alone.
bool MGenerator::moveQuestion(MExpQuestion* moved, MExpQuestion* target)
{
    const CPosition from = moved ? m_questionList.find(static_cast<CObject*>(moved)) : nullptr;
    const CPosition to = target ? m_questionList.find(static_cast<CObject*>(target)) : nullptr;
    if (!from || !to)
        return false;
    // The walk goes towards the target's place; deciding by place rather than by number keeps
    // unnumbered questions (all numbered alike) from walking away from the target.
    int fromIndex = -1;
    int toIndex = -1;
    int index = 0;
    for (CPosition pos = m_questionList.headPosition(); pos; ++index) {
        const CObject* question = m_questionList.next(pos);
        if (question == moved)
            fromIndex = index;
        if (question == target)
            toIndex = index;
    }
    // When both places are equal the step is -1, but the loop condition is false at once, so
    // nothing moves and the result is still true.
    const int step = toIndex > fromIndex ? 1 : -1;
    for (int i = fromIndex + step; fromIndex != toIndex; i += step) {
        swapQuestions(moved, questionAt(i));
        if (i == toIndex)
            break;
    }
    return true;
}

// Unnumbered questions are skipped without using up a number: with a start number of 5, a
// numbered, an unnumbered and another numbered question give 5, none and 6.
void MGenerator::renumberQuestions()
{
    // Odd numbers take the first five letters of the preference, even numbers the last five; a
    // damaged preference of fewer than five falls back to "ABCDE".
    const CString& preference = MPreferences::global().letters;
    const CString letters = preference.length() >= 5 ? preference : CString("ABCDE");
    int k = 0;
    for (CPosition pos = m_questionList.headPosition(); pos;) {
        auto* question = static_cast<MQuestion*>(m_questionList.next(pos));
        if (!question->isNumbered())
            continue;
        const int n = m_startNum + k;
        question->setNumber(n);
        // With ten letters "ABCDEFGHJK" the even numbers start at offset 10 - 5 = 5 and get FGHJK.
        // With exactly five letters the offset is 0, so odd and even numbers share the same ones.
        question->setChoiceLetters(n % 2 != 0 ? letters.data() : letters.data() + letters.length() - 5);
        ++k;
    }
}

bool MGenerator::setStartNumber(int n)
{
    if (n <= 0)
        return false;
    m_startNum = n;
    renumberQuestions();
    return true;
}

bool MGenerator::scrambleQuestionOrder()
{
    const int count = m_questionList.count();
    if (count < 2)
        return false;
    // Each step moves the r-th of the questions not yet moved to the end of the list; done on an
    // array, as walking the list to the r-th would make large sets quadratic.
    std::vector<MQuestion*> unmoved;
    unmoved.reserve(size_t(count));
    for (CPosition pos = m_questionList.headPosition(); pos;)
        unmoved.push_back(static_cast<MQuestion*>(m_questionList.next(pos)));
    // The list only forgets its pointers here; until the loop has put them back, the array is the
    // sole record of the questions.
    m_questionList.removeAll();
    bool moved = false;
    int number = m_startNum;
    for (int n = count; n >= 1; --n) {
        // Drawing 0 takes the first remaining question and so keeps the order. For A B C the draws
        // 1, 0, 0 give B A C, while 0, 0, 0 leaves A B C and makes the method return false.
        const int r = threadRand() % n;
        if (r != 0)
            moved = true;
        MQuestion* question = unmoved[size_t(r)];
        unmoved.erase(unmoved.begin() + r);
        m_questionList.addTail(question);
        question->setNumber(number);
        ++number;
    }
    if (moved)
        renumberQuestions();
    return moved;
}

void MGenerator::shuffleAllChoices()
{
    for (CPosition pos = m_questionList.headPosition(); pos;)
        static_cast<MQuestion*>(m_questionList.next(pos))->shuffleChoices(0);
}

void MGenerator::setNumChoicesAll(int n)
{
    for (CPosition pos = m_questionList.headPosition(); pos;)
        static_cast<MQuestion*>(m_questionList.next(pos))->setNumChoices(n);
}

void MGenerator::setAnswersRevealed(int flag)
{
    // The flag is kept on the set as well as on the questions, since questions generated later
    // start from it.
    m_answersRevealed = flag;
    for (CPosition pos = m_questionList.headPosition(); pos;)
        static_cast<MQuestion*>(m_questionList.next(pos))->setAnswersRevealed(flag);
}

void MGenerator::setSpaceAfterAll(int twips)
{
    m_spaceTrailing = twips;
    for (CPosition pos = m_questionList.headPosition(); pos;)
        static_cast<MQuestion*>(m_questionList.next(pos))->setSpaceAfter(twips);
}

// Questions are changed by the same amount, not set to one value, so differences between them can
// survive. The set's own value stops at zero: 100 with a delta of -150 becomes 0.
void MGenerator::adjustSpacing(int delta)
{
    m_spaceTrailing = std::max(0, m_spaceTrailing + delta);
    for (CPosition pos = m_questionList.headPosition(); pos;)
        static_cast<MQuestion*>(m_questionList.next(pos))->adjustSpaceAfter(delta);
}

// Old and new questions are paired by place in the list, not by number or content. With three old
// and five new questions, the first three take spacing and format from their counterparts.
void MGenerator::restoreQuestionSettings(CObList* oldQuestions)
{
    CPosition pos = m_questionList.headPosition();
    if (oldQuestions) {
        for (CPosition oldPos = oldQuestions->headPosition(); pos && oldPos;) {
            auto* question = static_cast<MQuestion*>(m_questionList.next(pos));
            const auto* old = static_cast<const MQuestion*>(oldQuestions->next(oldPos));
            question->setAnswersRevealed(m_answersRevealed);
            question->setSpaceAfter(old->spaceAfter());
            question->setFormat(old->format());
        }
    }
    // Continues from where the pairing stopped, so it covers the surplus new questions, or all of
    // them when there is no old list. These get the set's spacing and keep the format they already
    // have.
    while (pos) {
        auto* question = static_cast<MQuestion*>(m_questionList.next(pos));
        question->setSpaceAfter(m_spaceTrailing);
        question->setAnswersRevealed(m_answersRevealed);
    }
}

void MGenerator::setDirections(const CString& text)
{
    // Entering the standard text again drops the custom one, so the set goes back to m_directions
    // and does not store a copy of it.
    if (text == m_directions) {
        m_useCustomDirections = 0;
        m_customDirections = CString();
    } else {
        m_useCustomDirections = 1;
        m_customDirections = text;
    }
    // The stored rectangle belonged to the former text, and directionsHitTest would otherwise go
    // on answering with it.
    m_directionsPlacement.clear();
}

bool MGenerator::hasDirections() const
{
    return !effectiveDirections().isEmpty();
}

// An empty set gives true here, whereas allQuestionsLackChoices gives false for one.
bool MGenerator::allQuestionsHaveFormat(int code) const
{
    for (CPosition pos = m_questionList.headPosition(); pos;) {
        if (static_cast<const MQuestion*>(m_questionList.next(pos))->format() != code)
            return false;
    }
    return true;
}

bool MGenerator::allQuestionsLackChoices()
{
    if (m_questionList.isEmpty())
        return false;
    for (CPosition pos = m_questionList.headPosition(); pos;) {
        if (!static_cast<MQuestion*>(m_questionList.next(pos))->lacksChoices())
            return false;
    }
    return true;
}

bool MGenerator::anyQuestionLacksChoices()
{
    for (CPosition pos = m_questionList.headPosition(); pos;) {
        if (static_cast<MQuestion*>(m_questionList.next(pos))->lacksChoices())
            return true;
    }
    return false;
}

bool MGenerator::anyCanBecomeMultipleChoice()
{
    for (CPosition pos = m_questionList.headPosition(); pos;) {
        if (static_cast<MQuestion*>(m_questionList.next(pos))->canBecomeMultipleChoice())
            return true;
    }
    return false;
}

bool MGenerator::directionsHitTest(int page, const MIntPoint& point, MIntRect* out) const
{
    if (!m_directionsPlacement.contains(page, point))
        return false;
    if (out)
        *out = m_directionsPlacement.rect();
    return true;
}

// Questions are tried in list order and the first hit wins. The question pointer is optional and
// is written only on a hit, so callers must check the result before using it.
bool MGenerator::questionHitTest(int page, const MIntPoint& point, MIntRect* out, MExpQuestion** question) const
{
    for (CPosition pos = m_questionList.headPosition(); pos;) {
        auto* candidate = static_cast<MExpQuestion*>(m_questionList.next(pos));
        if (candidate->hitTest(page, point, out)) {
            if (question)
                *question = candidate;
            return true;
        }
    }
    return false;
}
