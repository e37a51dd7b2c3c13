// Operations on the question sets as a whole: merging, regrouping, scrambling, scaling, fitting to
// a length, respacing, regeneration, editing a set and shared directions.

#include "mdocument.h"

#include "applicationwindow.h"
#include "carchive.h"
#include "displayhelpers.h"
#include "mexpquestion.h"
#include "mgenerateprogress.h"
#include "mgenerator.h"
#include "mgeneratorthread.h"
#include "mlogfile.h"
#include "mquerylengthdlg.h"
#include "mqueryoptions.h"
#include "mreadonlygenerator.h"
#include "numberfunctions.h"
#include "prompts.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>

namespace {

// Looks strings up under the "MDocument" translation context, so the free functions in this file
// share one set of translations with the class.
QString trOps(const char* text)
{
    return QCoreApplication::translate("MDocument", text);
}

void inform(const QString& title, const QString& text)
{
    promptMessage(applicationMainWindow(), QMessageBox::Information, title, text, QMessageBox::Ok);
}

MGenerator* setAt(const CObList& sets, CPosition position)
{
    return static_cast<MGenerator*>(sets.valueAt(position));
}

// Copies the pointers out of the list, so a caller can empty, reorder or extend that list while it
// walks the result. The sets are not cloned, and the static cast requires that the list holds
// MGenerator objects and nothing else.
QList<MGenerator*> setsOf(const CObList& list)
{
    QList<MGenerator*> sets;
    for (CPosition pos = list.headPosition(); pos;)
        sets.append(static_cast<MGenerator*>(list.next(pos)));
    return sets;
}

// A read-only set is recognised by its dynamic type. Callers use this to keep such sets out of
// regeneration and editing, and when scaling they are shortened instead.
bool isReadOnly(const MGenerator* set)
{
    return dynamic_cast<const MReadOnlyGenerator*>(set) != nullptr;
}

// Empty, or one set holding exactly one question.
bool nothingToScramble(const CObList& sets)
{
    return sets.isEmpty() || (sets.count() == 1 && setAt(sets, sets.headPosition())->questionCount() == 1);
}

// Regenerates the sets (each with its own count) behind the progress dialog, keeping the old
// questions' space and format; false when no set had work.
bool regenerate(const QList<QPair<MGenerator*, int>>& work, bool offerRetry)
{
    // Declared before the progress dialog, which holds a pointer to it, so the controller is
    // destroyed after the dialog.
    MRegenerateThreadController controller(true);
    for (const auto& [set, count] : work)
        controller.addWork(set, count);
    // With no question to make, the dialog is not opened at all. A true result therefore means
    // that the dialog ran, not that all the questions were produced.
    if (controller.target() <= 0)
        return false;
    MGenerateProgress progress(&controller, applicationMainWindow(), offerRetry);
    progress.exec();
    return true;
}

// The prompt lives in a function-local static and is handed out by reference, so setLengthPrompt()
// replaces the same object that askLength() reads. It is shared by all documents in the process.
MDocument::LengthPrompt& lengthPrompt()
{
    static MDocument::LengthPrompt prompt;
    return prompt;
}

// An installed prompt takes the place of the dialog and must return the same codes, since
// fitToLength() interprets both alike: 0 cancels, and the MQueryLengthDlg results choose a length.
int askLength(double shortest, int roundedUp)
{
    if (lengthPrompt())
        return lengthPrompt()(applicationMainWindow(), shortest, roundedUp);
    MQueryLengthDlg dialog(applicationMainWindow());
    dialog.setLengths(shortest, roundedUp);
    return dialog.exec();
}

} // namespace

// Passing an empty prompt brings the standard dialog back, because askLength() tests whether the
// stored function is callable.
void MDocument::setLengthPrompt(LengthPrompt prompt)
{
    lengthPrompt() = std::move(prompt);
}

// Merging and grouping ----------------------------------------------------------------------------

bool MDocument::consolidate(CObList& sets)
{
    // Maps a settings key to the first set that had it. Later sets with an equal key hand their
    // questions to that one and are deleted, so sets A, B, A with 3, 1 and 2 questions become A
    // with 5 and B with 1.
    QHash<QByteArray, MGenerator*> first;
    bool merged = false;
    for (CPosition pos = sets.headPosition(); pos;) {
        // The position is saved before next() moves pos on, so removing this entry does not
        // disturb the walk.
        const CPosition here = pos;
        MGenerator* set = static_cast<MGenerator*>(sets.next(pos));
        // A custom-question set is keyed by its identity, so it never meets an equal key.
        if (set->skipsChoiceCheck())
            continue;
        const QByteArray key = set->settingsKey();
        if (MGenerator* earlier = first.value(key)) {
            // The questions must leave the set before it is deleted below; from here on they
            // belong to the earlier set.
            set->takeQuestions(earlier->questionList());
            sets.removeAt(here);
            delete set;
            merged = true;
        } else {
            first.insert(key, set);
        }
    }
    return merged;
}

bool MDocument::consolidateQuestionSets()
{
    const bool merged = consolidate(m_sets);
    if (merged)
        renumberQuestionSets();
    return merged;
}

// Moves each set directly behind the last one with the same effective directions, keeping
// first-appearance order between groups and the existing order inside each. Directions X, Y, X
// become X, X, Y. The result tells whether the order changed, though renumbering happens either
// way.
bool MDocument::regroupByDirections()
{
    CObList regrouped;
    QHash<QString, CPosition> lastWith;
    bool changed = false;
    while (!m_sets.isEmpty()) {
        auto* set = static_cast<MGenerator*>(m_sets.takeHead());
        const QString directions = set->effectiveDirections().toQString();
        const auto found = lastWith.constFind(directions);
        if (found != lastWith.constEnd()) {
            const CPosition placed = regrouped.insertAfter(found.value(), set);
            // Landing at the tail means that the set already followed its group; anywhere else it
            // has jumped over at least one set with other directions.
            if (placed != regrouped.tailPosition())
                changed = true;
            // Points at the newly placed set, so that the next one with these directions goes
            // after it and not between the earlier ones.
            lastWith.insert(directions, placed);
        } else {
            lastWith.insert(directions, regrouped.addTail(set));
        }
    }
    m_sets.addTailAll(regrouped);
    // The sets now belong to m_sets. Emptying the temporary list drops its pointers and deletes no
    // set.
    regrouped.removeAll();
    renumberQuestionSets();
    return changed;
}

// Unlike regroupByDirections(), this compares directions() rather than the effective directions,
// and it neither renumbers nor reports a change. Each pass takes the first remaining set and all
// later ones whose text matches.
void MDocument::groupByDirections()
{
    QList<MGenerator*> remaining = setsOf(m_sets);
    m_sets.removeAll();
    while (!remaining.isEmpty()) {
        const CString directions = remaining.first()->directions();
        // The index stays put after takeAt(), because the next set has slid into that place.
        for (qsizetype i = 0; i < remaining.size();) {
            if (remaining.at(i)->directions() == directions)
                m_sets.addTail(remaining.takeAt(i));
            else
                ++i;
        }
    }
}

// Scrambling ---------------------------------------------------------------------------------------

bool MDocument::scrambleQuestionsAcrossSets(CObList& sets)
{
    if (nothingToScramble(sets))
        return false;
    // Merging sets with equal settings first means that their questions count as coming from one
    // set, so neighbours among them after the shuffle need no separate sets.
    consolidate(sets);

    // Taken after consolidate(), which may have deleted some sets; an earlier snapshot could hold
    // dangling pointers.
    const QList<MGenerator*> original = setsOf(sets);
    struct Entry
    {
        CObject* question;
        MGenerator* set;
    };
    // Each question is remembered with the set it came from, because its settings stay with that
    // set and must surround the question again after the shuffle.
    QList<Entry> entries;
    for (MGenerator* set : original) {
        CObList questions;
        set->takeQuestions(questions);
        while (!questions.isEmpty())
            entries.append({questions.takeHead(), set});
    }
    sets.removeAll();

    // A Fisher-Yates shuffle: position i receives one of the entries from i to the end, and the
    // last position needs no draw. With fewer than two entries the loop does not run.
    const int n = int(entries.size());
    for (int i = 0; i < n - 1; ++i) {
        const int j = randomInt(i, n - 1);
        if (j != i)
            entries.swapItemsAt(i, j);
    }

    // Rebuilds the list from runs of questions with the same origin. The first run reuses the
    // original set and each later run gets an empty clone of it, since one set cannot stand in two
    // places. The order A1, A2, B1, A3 gives A with two questions, B with one, and a clone of A
    // holding A3.
    QSet<MGenerator*> placed;
    MGenerator* previousSet = nullptr;
    MGenerator* receiver = nullptr;
    for (const Entry& entry : entries) {
        if (receiver && entry.set == previousSet) {
            receiver->questionList().addTail(entry.question);
            continue;
        }
        if (placed.contains(entry.set)) {
            receiver = entry.set->cloneWithoutQuestions(1).first();
        } else {
            receiver = entry.set;
            placed.insert(entry.set);
        }
        receiver->questionList().addTail(entry.question);
        sets.addTail(receiver);
        previousSet = entry.set;
    }

    // A set that had no questions was never placed, so it is no longer in the list and has to be
    // deleted here.
    for (MGenerator* set : original) {
        if (!placed.contains(set))
            delete set;
    }
    return true;
}

bool MDocument::scrambleAllQuestions()
{
    const bool scrambled = scrambleQuestionsAcrossSets(m_sets);
    if (scrambled)
        renumberQuestionSets();
    return scrambled;
}

// Shuffles within each run of neighbouring sets that share effective directions, so no question
// moves under other directions. Equal directions separated by a different set form separate runs;
// regroupByDirections() would bring them together first.
bool MDocument::scrambleQuestionsByDirections()
{
    if (nothingToScramble(m_sets))
        return false;
    CObList result;
    CObList group;
    CString previous;
    while (!m_sets.isEmpty()) {
        auto* set = static_cast<MGenerator*>(m_sets.takeHead());
        const CString directions = set->effectiveDirections();
        // The directions differ from those of the current run, so that run is complete: it is
        // scrambled, added to the result and cleared for the next one. The empty check keeps the
        // first set from being compared with an unset text.
        if (!group.isEmpty() && !(directions == previous)) {
            scrambleQuestionsAcrossSets(group);
            result.addTailAll(group);
            group.removeAll();
        }
        group.addTail(set);
        previous = directions;
    }
    // The last run has no following set to close it, so it is scrambled after the loop.
    scrambleQuestionsAcrossSets(group);
    m_sets.addTailAll(result);
    m_sets.addTailAll(group);
    result.removeAll();
    group.removeAll();
    renumberQuestionSets();
    return true;
}

// Reorders questions inside their own sets and leaves the sets where they are. Sets with fewer
// than two questions are skipped, and renumbering waits until all sets are done.
bool MDocument::scrambleQuestionsBySet()
{
    bool changed = false;
    for (MGenerator* set : setsOf(m_sets)) {
        if (set->questionCount() > 1 && set->scrambleQuestionOrder())
            changed = true;
    }
    if (changed)
        renumberQuestionSets();
    return changed;
}

void MDocument::shuffleAllChoices()
{
    if (questionCount() < 1)
        return;
    for (MGenerator* set : setsOf(m_sets))
        set->shuffleAllChoices();
}

// The flags are independent bits, applied in a fixed order: 1 regenerates, 2 shuffles choices, 4
// scrambles inside sets, 8 within runs of shared directions, 16 across all sets. A value of 5
// regenerates and then scrambles inside each set.
void MDocument::prepareVersion(int flags)
{
    // Regeneration comes first, so that the shuffles below act on the questions that will stay.
    // Read-only sets keep theirs.
    if (flags & 1) {
        QList<QPair<MGenerator*, int>> work;
        for (MGenerator* set : setsOf(m_sets)) {
            if (!isReadOnly(set))
                work.append({set, set->questionCount()});
        }
        regenerate(work, false);
    }
    if (flags & 2)
        shuffleAllChoices();
    if (flags & 4)
        scrambleQuestionsBySet();
    if (flags & 8)
        scrambleQuestionsByDirections();
    if (flags & 16)
        scrambleQuestionsAcrossSets(m_sets);
    renumberQuestionSets();
}

// Scaling ------------------------------------------------------------------------------------------

namespace {

// One set's part in scaling: its current count, the allowed range, the exact proportional share
// and the whole-number target worked out from it. A nonzero weight marks a custom-question set,
// whose count scaleTo() leaves alone.
struct ScaleRow
{
    MGenerator* set = nullptr;
    int current = 0;
    int minimum = 1;
    int maximum = 100;
    double weight = 0.0;
    double share = 0.0;
    int target = 0;
};

QList<ScaleRow> scaleTable(const CObList& sets)
{
    QList<ScaleRow> rows;
    for (MGenerator* set : setsOf(sets)) {
        ScaleRow row;
        row.set = set;
        row.current = set->numberedQuestionCount();
        if (set->skipsChoiceCheck()) {
            row.maximum = 1;
            row.weight = 1.0;
        } else if (isReadOnly(set)) {
            // These questions cannot be generated anew, so the set can shrink but not grow.
            row.maximum = row.current;
        }
        rows.append(row);
    }
    return rows;
}

} // namespace

// Adds up the rows of the scale table, so the limits follow the kinds of set present. An ordinary
// set with 4 questions and a read-only one with 10 give a current count of 14, a minimum of 2 and
// a maximum of 110.
void MDocument::scaleRange(int& current, int& minimum, int& maximum)
{
    current = minimum = maximum = 0;
    for (const ScaleRow& row : scaleTable(m_sets)) {
        current += row.current;
        minimum += row.minimum;
        maximum += row.maximum;
    }
}

// Gives each set a proportional target, corrects the rounding until the targets add up to the
// request, then trims read-only sets and regenerates the others. It returns false when the total
// already matches or lies outside the permitted range, with nothing changed.
bool MDocument::scaleTo(int target)
{
    QList<ScaleRow> rows = scaleTable(m_sets);
    int total = 0;
    int lo = 0;
    int hi = 0;
    scaleRange(total, lo, hi);

    if (target == total)
        return false;
    if (target < lo) {
        inform(trOps("Quantity Too Low"),
               trOps("The minimum number of questions that you can scale to is %1.").arg(lo) + QLatin1Char('\n') +
                   trOps("Shorten the assignment by deleting some question sets and then try again."));
        return false;
    }
    if (target > hi) {
        inform(trOps("Quantity Too High"),
               trOps("You can only scale the number of questions into the range %1 to %2.").arg(lo).arg(hi) +
                   QLatin1Char('\n') + trOps("Custom questions cannot be duplicated.") + QLatin1Char('\n') +
                   trOps("Question sets from other programs can only be shortened."));
        return false;
    }

    // Without any numbered question yet, the ordinary sets share the target equally.
    int ordinary = 0;
    for (const ScaleRow& row : rows)
        ordinary += row.weight == 0.0 ? 1 : 0;

    int sum = 0;
    for (ScaleRow& row : rows) {
        if (row.weight != 0.0) {
            row.target = row.current;
        } else {
            // Going from 10 questions to 15 gives a set of 4 a share of 6. When the total is 0
            // there is no proportion to keep and the division would fail, hence the equal split.
            row.share = total > 0 ? double(target) / total * row.current : double(target) / std::max(1, ordinary);
            row.target = std::max(row.minimum, std::min(row.maximum, roundToInt(row.share)));
            // The share is the divisor in pick(), so it must not stay zero. This happens to a set
            // without numbered questions when others have some; its target has already been raised
            // to the minimum.
            if (row.share == 0.0)
                row.share = 0.75;
        }
        sum += row.target;
    }

    // The ordinary set whose share lies relatively closest to its target after one step.
    auto pick = [&rows](int step) -> ScaleRow* {
        ScaleRow* best = nullptr;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (ScaleRow& row : rows) {
            if (row.weight != 0.0)
                continue;
            // Skips sets that are already at the limit in the direction of the step, so the
            // corrections cannot leave a set's range.
            if (step > 0 ? row.target >= row.maximum : row.minimum >= row.target)
                continue;
            // Dividing by the share lets larger sets absorb a correction first. Adding one to a
            // share of 10.4 at target 10 costs about 0.06, while a share of 3.4 at target 3 costs
            // about 0.18. On a tie the earlier set wins.
            const double distance = std::abs(row.share - (row.target + step)) / row.share;
            if (!best || distance < bestDistance) {
                best = &row;
                bestDistance = distance;
            }
        }
        return best;
    };
    // Rounding can leave the sum short. Three sets of one question scaled to 4 have shares of 1.33
    // and targets of 1, so the sum is 3; the first set is then raised to 2.
    while (sum < target) {
        ScaleRow* row = pick(1);
        if (!row) {
            inform(trOps("Scaling Error 1"), trOps("Unable to make that many questions."));
            return true;
        }
        ++row->target;
        ++sum;
    }
    while (sum > target) {
        ScaleRow* row = pick(-1);
        if (!row) {
            inform(trOps("Scaling Error 2"), trOps("Unable to make so few questions."));
            return true;
        }
        --row->target;
        --sum;
    }

    // Sets that can be generated are collected with their targets and regenerated together behind
    // one dialog. Read-only sets are shortened right here, from the end.
    QList<QPair<MGenerator*, int>> work;
    for (const ScaleRow& row : rows) {
        if (!isReadOnly(row.set)) {
            work.append({row.set, row.target});
            continue;
        }
        // The numbered count is read again after each removal instead of working out a difference
        // once, and a failed removal ends the loop.
        while (row.set->numberedQuestionCount() > row.target) {
            if (!row.set->removeLastQuestion()) {
                inform(trOps("Scaling Error 3"), trOps("Failed to shorten read-only question set."));
                break;
            }
        }
    }
    regenerate(work, true);
    return true;
}

// Fitting and respacing ----------------------------------------------------------------------------

bool MDocument::fitToLength(double pages, bool ask)
{
    setWaitCursor();
    // Puts the cursor back on each return path below. The question dialog restores it for its own
    // duration and then sets it again, which keeps the calls paired.
    const auto cursorBack = qScopeGuard([] { restoreCursor(); });

    // Both the questions' spacing and the sets' trailing space are saved before being collapsed to
    // zero, because a cancelled prompt has to bring them back.
    const QList<int> snapshot = spacingSnapshot();
    QList<int> trailing;
    for (MGenerator* set : setsOf(m_sets)) {
        trailing.append(set->spaceTrailing());
        set->setSpaceAfterAll(0);
    }
    double extent = measurePages(false, false);

    if (extent >= pages) {
        if (!ask)
            return true;
        // Offers the next whole page, or one more when that would leave at most a tenth of a page
        // to spread: 2.5 offers 3, while 2.95 offers 4.
        int roundedUp = ceilToInt(extent);
        if (roundedUp - extent <= 0.1)
            ++roundedUp;
        restoreCursor();
        const int result = askLength(extent, roundedUp);
        setWaitCursor();
        if (result == 0) {
            // The trailing spaces first: adjustSpacing moves the questions' spaces too.
            const QList<MGenerator*> sets = setsOf(m_sets);
            for (qsizetype i = 0; i < sets.size() && i < trailing.size(); ++i)
                sets.at(i)->adjustSpacing(trailing.at(i));
            restoreSpacing(snapshot);
            return true;
        }
        // The spacing is already collapsed at this point, so the shortest length needs no further
        // work.
        if (result == MQueryLengthDlg::shortestResult)
            return true;
        if (result == MQueryLengthDlg::roundUpResult)
            pages = roundedUp;
    }

    const MIntSize page = pageSizeInTwips();
    // The height between the margins, less the footer band and a fixed allowance. It caps the
    // added space, so the loop below ends even if more spacing does not lengthen the document.
    const int room = page.height - m_margins.top - m_margins.bottom - footerBandHeight() - 298;
    int added = 0;
    // Searches coarsely upwards in steps of 50, then finely back in steps of 5, measuring after
    // each step. This takes far fewer layouts than climbing by 5 throughout.
    while (pages > extent && added < room) {
        for (MGenerator* set : setsOf(m_sets))
            set->adjustSpacing(50);
        extent = measurePages(false, false);
        added += 50;
    }
    // Never below the collapsed spacing, which is already as short as the assignment gets.
    while (extent > pages && added > 0) {
        for (MGenerator* set : setsOf(m_sets))
            set->adjustSpacing(-5);
        extent = measurePages(false, false);
        added -= 5;
    }

    // The small addition keeps a value such as 2.9997 from being cut to 2. For 2.5 pages, pages 1
    // and 2 are filled completely and page 3 is respaced with a fill of 0.5.
    int whole = int(pages + 0.0005);
    if (whole <= 0)
        whole = ceilToInt(measurePages(false, false));
    for (int i = 1; i <= whole; ++i)
        respacePage(i, 1.0);
    if (!isNearlyInteger(pages, 4))
        respacePage(whole + 1, pages - whole);
    return true;
}

// Spreads the free height of one page over its questions, or takes it back when the gap is
// negative, so that the lowest question ends near the wanted level. A fill below 1.0 keeps the
// remaining fraction of the content height empty.
void MDocument::respacePage(int page, double fill)
{
    QList<MExpQuestion*> questions;
    questionsOnPage(page, questions);
    if (questions.isEmpty())
        return;

    // Questions end above the footer band.
    const MIntRect content = pageContentRect();
    const int bottom = content.bottom + footerBandHeight();
    // The y axis points upwards here, so top minus bottom is the height and the lowest question is
    // the one with the smallest y.
    const int contentHeight = content.top - bottom;
    const int reserve = std::max(74, roundToInt(contentHeight * (1.0 - fill)));
    auto gapBelow = [&] {
        int lowest = 0;
        for (const MExpQuestion* question : questions)
            lowest = std::min(lowest, question->placement().bottomRight().y);
        return lowest - bottom - reserve;
    };

    // Integer division drops the remainder, so a gap smaller than the number of questions gives a
    // step of 0 and the page stays as it is.
    const int gap = gapBelow();
    const int step = gap / int(questions.size());
    if (step == 0)
        return;
    for (MExpQuestion* question : questions)
        question->adjustSpaceAfter(step);
    // The placements have to be brought up to date before gapBelow() is read again.
    measurePages(false, false);

    const int gapAfter = gapBelow();
    // Works out how many of the added spaces really moved the lowest question. With four questions
    // and a gap of 1000 the step is 250; if the gap is then 250, three spaces counted, and each
    // question gets another 83. Zero means that nothing moved, and the check also prevents a
    // division by zero.
    const int steps = (gap - gapAfter) / step;
    if (steps == 0)
        return;
    for (MExpQuestion* question : questions)
        question->adjustSpaceAfter(gapAfter / steps);
    measurePages(false, false);
}

// A page count of zero or less means all pages of the present layout.
void MDocument::respace(int pages)
{
    if (pages <= 0)
        pages = ceilToInt(measurePages(false, false));
    for (int i = 1; i <= pages; ++i)
        respacePage(i, 1.0);
}

// Regenerating and editing -------------------------------------------------------------------------

bool MDocument::regenerateAll(bool offerRetry)
{
    QList<QPair<MGenerator*, int>> work;
    bool hadQuestions = false;
    for (MGenerator* set : setsOf(m_sets)) {
        if (isReadOnly(set))
            continue;
        work.append({set, set->questionCount()});
        hadQuestions = hadQuestions || set->questionCount() > 0;
    }
    regenerate(work, offerRetry);
    // Tells whether a set that can be regenerated had questions beforehand, not whether new ones
    // were made. Read-only sets do not count.
    return hadQuestions;
}

bool MDocument::deleteSet(MGenerator* set)
{
    // Looks the pointer up first, so null or a set from outside this document is left alone and
    // not deleted.
    const CPosition pos = set ? m_sets.find(set) : nullptr;
    if (!pos)
        return false;
    m_sets.removeAt(pos);
    delete set;
    return true;
}

// The first pass edits the given set in place. Each "Add && Continue" starts another pass on a
// detached copy, which belongs to this function until it is inserted behind the set before it.
// Cancelling a later pass discards that copy alone and still returns true, because earlier passes
// were accepted.
bool MDocument::editQuestionSet(MGenerator* set)
{
    if (!set || isReadOnly(set))
        return false;

    CString caption(trOps("Edit && Continue"));
    int count = -1;
    MGenerator* previous = nullptr;
    bool isCopy = false;
    bool accepted = false;
    for (;;) {
        // Read before the dialog runs, since the dialog can change the set; the old text is needed
        // to find the following sets that shared it.
        const CString oldDirections = set->effectiveDirections();
        const int result = set->runOptionsDialog(1, 1, count, caption);
        if (result != QDialog::Accepted && result != MQueryOptions::ResultAddAndContinue) {
            if (isCopy)
                delete set;
            return accepted;
        }
        if (isCopy) {
            // The copy goes right after the set it was made from. If that set is no longer in the
            // list, the copy has no owner and is deleted.
            const CPosition after = m_sets.find(previous);
            if (!after) {
                delete set;
                promptMessage(applicationMainWindow(), QMessageBox::Warning, QStringLiteral("Error 21786"),
                              QStringLiteral("Failed to insert new generator into list."), QMessageBox::Ok);
                return true;
            }
            m_sets.insertAfter(after, set);
        } else if (!(set->effectiveDirections() == oldDirections) && set->usesCustomDirections()) {
            changeDirections(set, oldDirections, set->effectiveDirections(), false);
        }
        accepted = true;
        if (result != MQueryOptions::ResultAddAndContinue)
            return true;

        caption = CString(trOps("Add && Continue"));
        MGenerator* copy = copyForNextSet(set, &count);
        if (!copy)
            return true;
        // A new set has to show or hide its answers as the rest of the document does.
        copy->setAnswersRevealed(m_answersRevealed);
        previous = set;
        set = copy;
        isCopy = true;
    }
}

// Copies the set by way of an archive and empties the copy, so the next set starts with the same
// settings and no questions. The former number of questions goes to count for the next dialog. On
// failure the user is told, null is returned and count keeps its value.
MGenerator* MDocument::copyForNextSet(MGenerator* set, int* count)
{
    MGenerator* copy = nullptr;
    try {
        copy = cloneByArchiveAs<MGenerator>(set);
    } catch (const std::exception& error) {
        MLogFile::application()->addFormatted(3, "Add & Continue - the set could not be copied: %s", error.what());
    }
    if (!copy) {
        promptMessage(applicationMainWindow(), QMessageBox::Warning, trOps("Unable to Continue"),
                      trOps("The question set is in the assignment, but it could not be copied to start the next "
                            "one."),
                      QMessageBox::Ok);
        return nullptr;
    }
    *count = copy->questionCount();
    destroyOwningObList(&copy->questionList());
    return copy;
}

// Changes the set and then, with the user's consent, the unbroken run of sets after it that still
// have the old text. With directions D, D, E, D, changing the first to F gives F, F, E, D.
// Declining still returns true, because the set itself has changed.
bool MDocument::changeDirections(MGenerator* set, const CString& oldText, const CString& newText,
                                 bool alreadyConfirmed)
{
    if (oldText == newText)
        return false;
    CPosition pos = set ? m_sets.find(set) : nullptr;
    if (!pos)
        return false;
    // Steps past the set itself, so that pos stands at the first following set or is null at the
    // end.
    m_sets.next(pos);
    set->setDirections(newText);
    bool confirmed = alreadyConfirmed;
    while (pos) {
        auto* following = static_cast<MGenerator*>(m_sets.next(pos));
        if (!(following->effectiveDirections() == oldText))
            break;
        // Asks once, and only when a following set really shares the old text; the answer then
        // holds for the rest of the run.
        if (!confirmed) {
            const auto answer = promptMessage(
                applicationMainWindow(), QMessageBox::Question, trOps("Shared Directions"),
                trOps("Do you also want to change the directions for the question sets after this one that have "
                      "been sharing its directions?"),
                QMessageBox::Yes | QMessageBox::No);
            if (answer != QMessageBox::Yes)
                break;
            confirmed = true;
        }
        following->setDirections(newText);
    }
    return true;
}
