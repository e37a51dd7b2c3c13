#pragma once

// Answer checks of the inequality topics with the test's own exact arithmetic: the isolated
// answer holds exactly where the shown inequality holds, a special answer matches sides that
// differ by one constant, and a graphed answer shows the answer's ray.

#include "mbinaryrelation.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mshape.h"
#include "msolutionset.h"
#include "topictestkit.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <initializer_list>

// The exact value of e with its one letter replaced by the fraction.
inline ExactFraction inequalityKeyValueAt(const MExpression& e, char letter, const ExactFraction& at)
{
    MExpression copy(e);
    const MExpression value = MExpression::makeQuotient(MExpression(int(at.n)), MExpression(int(at.d)));
    copy.substitute(letter, value, 1);
    return exactValueOf(copy);
}

// a relation b, exactly.
inline bool inequalityKeyHolds(const ExactFraction& a, int relation, const ExactFraction& b)
{
    const ExactFraction d = a + -b;
    const bool negative = d.n < 0;
    const bool zero = d.n == 0;
    switch (relation) {
    case RELATION_LESS:
        return negative;
    case RELATION_GREATER:
        return !negative && !zero;
    case RELATION_LESS_EQUAL:
        return negative || zero;
    default:
        return !negative;
    }
}

inline char inequalityKeyLetter(const MInequality& shown)
{
    MExpression sum = MExpression::makeSum(shown.left(), shown.right());
    char letters[8] = {};
    int count = 0;
    sum.collectVariableLetters(&count, letters, true, true);
    return count == 1 ? letters[0] : 0;
}

// What the words of a number line's intervals must read for an isolated answer: the ray from the
// boundary with the right circle, towards the right side; "" for no ray.
inline QString inequalityKeyRayProblem(const QString& words, int relation, double boundary)
{
    static const QRegularExpression ray(
        QStringLiteral("a shaded ray from an? (open|closed) circle at (\\S+) extending (left|right)"));
    const QRegularExpressionMatch m = ray.match(words);
    if (!m.hasMatch())
        return QStringLiteral("the graph shows no ray: ") + words;
    const bool closed = relation == RELATION_LESS_EQUAL || relation == RELATION_GREATER_EQUAL;
    const bool left = relation == RELATION_LESS || relation == RELATION_LESS_EQUAL;
    if ((m.captured(1) == QLatin1String("closed")) != closed || (m.captured(3) == QLatin1String("left")) != left)
        return QStringLiteral("the graph's ray does not follow the relation: ") + words;
    // The words show six significant digits.
    if (std::fabs(m.captured(2).toDouble() - boundary) > 1e-5 * std::max(1.0, std::fabs(boundary)))
        return QStringLiteral("the graph's ray starts at %1, not %2").arg(m.captured(2)).arg(boundary);
    return QString();
}

// The words of the "Intervals" figure in a shape tree; "-" when there is none.
inline QString inequalityKeyIntervalWords(const MShape* shape)
{
    MGeometryElement* intervals =
        shape ? MShape::findByName(const_cast<MShape*>(shape), CString("Intervals"), 0) : nullptr;
    return intervals ? intervals->description().toQString() : QStringLiteral("-");
}

// The graph of a choice: the words of its intervals, "-" for a choice without a graph.
inline QString inequalityKeyChoiceGraph(const MMathList& list)
{
    for (int i = 0; i < list.count(); ++i) {
        if (const MShape* shape = list.at(i)->shape())
            return inequalityKeyIntervalWords(shape);
    }
    return QStringLiteral("-");
}

// Whether a graph's words show the isolated answer's ray (or for a special answer its line).
inline bool inequalityKeyGraphMatches(const QString& words, const MMathObject& answer)
{
    if (const MInequality* w = answer.inequality()) {
        double v = 0.0;
        return w->right().approximate(&v, 0, 0.0) && inequalityKeyRayProblem(words, w->relation(), v).isEmpty();
    }
    const MSolutionSet* set = answer.solutionSet();
    if (!set)
        return false;
    if (set->kind() == SOLUTION_ALL_REALS)
        return words.contains(QLatin1String("the entire number line shaded"));
    return words.isEmpty();
}

// Whether two choices print the same: isolated inequalities with one relation and equal boundaries,
// or special answers of one kind.
inline bool inequalityKeySamePrinted(const MMathObject& a, const MMathObject& b)
{
    if (const MInequality* w = a.inequality()) {
        const MInequality* v = b.inequality();
        return v && w->relation() == v->relation() && w->left().onlyVariable() == v->left().onlyVariable()
               && exactValueOf(w->right()) == exactValueOf(v->right());
    }
    const MSolutionSet* s = a.solutionSet();
    const MSolutionSet* t = b.solutionSet();
    return s && t && s->kind() == t->kind() && s->count() == t->count();
}

// The feature of the key's ray that no other ray shares ("" when each is shared), named for what.
inline QString inequalityKeyLoneFeature(const QList<topickit::ChoiceRay>& rays, int key, const QString& what)
{
    bool boundary = false;
    bool direction = false;
    bool end = false;
    for (int i = 0; i < rays.size(); ++i) {
        if (i == key)
            continue;
        boundary = boundary || rays.at(i).boundary == rays.at(key).boundary;
        direction = direction || rays.at(i).left == rays.at(key).left;
        end = end || rays.at(i).closed == rays.at(key).closed;
    }
    if (!boundary)
        return QStringLiteral("the %1 alone has the boundary %2").arg(what, rays.at(key).boundary);
    if (!direction)
        return QStringLiteral("the %1 alone points %2").arg(what, rays.at(key).left ? "left" : "right");
    if (!end)
        return QStringLiteral("the %1 alone has a%2 end").arg(what, rays.at(key).closed ? " closed" : "n open");
    return QString();
}

// For choices that print an isolated inequality before its graph: the lone-feature check of the
// printed inequalities, then of the graphed rays, among the shown choices that are such rays (a
// special choice is passed over) when the answer is one and two others are. Empty otherwise.
inline QString inequalityKeyPrintedLoneFault(const MExpQuestion& q)
{
    const int shown = std::min({5, q.numChoices(), q.availableChoices()});
    if (q.format() != QuestionMultipleChoice || shown < 3 || q.correctChoice() < 0 || q.correctChoice() >= shown)
        return QString();
    QList<topickit::ChoiceRay> printed;
    QList<topickit::ChoiceRay> graphed;
    int key = -1;
    for (int i = 0; i < shown; ++i) {
        const MMathList* choice = q.choice(i);
        topickit::ChoiceRay ray;
        topickit::ChoiceRay graph;
        if (!choice || choice->count() < 2 || !topickit::choiceRay(MMathList(*choice->at(0)), &ray)
            || !topickit::choiceRay(MMathList(*choice->at(choice->count() - 1)), &graph))
            continue;
        if (i == q.correctChoice())
            key = int(printed.size());
        printed.append(ray);
        graphed.append(graph);
    }
    if (key < 0 || printed.size() < 3)
        return QString();
    const QString lone = inequalityKeyLoneFeature(printed, key, QStringLiteral("printed answer"));
    return lone.isEmpty() ? inequalityKeyLoneFeature(graphed, key, QStringLiteral("graphed answer")) : lone;
}

// The answer check: the correct choice's first item answers the shown inequality (exactly), its
// graph (when there is one) shows it, no other choice both prints an equal answer and graphs it
// the same way, and with three or more inequalities shown (with their graphs or without), none of
// the answer's printed boundary, direction or end is its alone (the kit's question check holds the
// graphed ones).
inline QString inequalityKeyProblem(const MExpQuestion& q)
{
    const MMathList& math = q.questionMath();
    const MInequality* shown = math.count() == 1 ? math.at(0)->inequality() : nullptr;
    if (!shown)
        return QStringLiteral("the question is not one inequality");
    const char letter = inequalityKeyLetter(*shown);
    if (!letter)
        return QStringLiteral("the question is not in one variable");
    const MMathList* key = q.choice(q.correctChoice());
    const MMathObject* answer = key->at(0);
    auto differenceAt = [&](const ExactFraction& t) {
        return inequalityKeyValueAt(shown->left(), letter, t) + -inequalityKeyValueAt(shown->right(), letter, t);
    };
    if (const MInequality* w = answer->inequality()) {
        if (inequalityKeyLetter(*w) != letter || w->left().onlyVariable() != letter)
            return QStringLiteral("the answer is not an isolated inequality in the question's letter");
        const ExactFraction v = exactValueOf(w->right());
        if (!v.ok)
            return QStringLiteral("the answer's boundary has no exact value");
        if (!differenceAt(v).isZero())
            return QStringLiteral("the sides differ at the boundary %1").arg(v.text());
        for (const ExactFraction& step : {ExactFraction::of(1, 2), ExactFraction::of(3), ExactFraction::of(1, 1000)}) {
            for (const ExactFraction& t : {v + step, v + -step}) {
                const bool shownHolds = inequalityKeyHolds(differenceAt(t), shown->relation(), ExactFraction::of(0));
                if (shownHolds != inequalityKeyHolds(t, w->relation(), v))
                    return QStringLiteral("at %1 the question and the answer disagree").arg(t.text());
            }
        }
    } else if (const MSolutionSet* set = answer->solutionSet()) {
        const ExactFraction c = differenceAt(ExactFraction::of(0));
        for (const ExactFraction& t : {ExactFraction::of(-3), ExactFraction::of(1, 2), ExactFraction::of(7)}) {
            if (!(differenceAt(t) == c))
                return QStringLiteral("the sides do not differ by one constant");
        }
        const bool holds = inequalityKeyHolds(c, shown->relation(), ExactFraction::of(0));
        const bool empty = set->kind() == SOLUTION_FINITE && set->count() == 0;
        const bool matches = set->kind() == SOLUTION_ALL_REALS ? holds : empty && !holds;
        if (!matches)
            return QStringLiteral("the special answer does not match the constant difference %1").arg(c.text());
    } else {
        return QStringLiteral("the answer is neither an inequality nor a set");
    }
    const QString graph = inequalityKeyChoiceGraph(*key);
    if (graph != QLatin1String("-") && !inequalityKeyGraphMatches(graph, *answer))
        return QStringLiteral("the answer's graph does not show it: ") + graph;
    if (q.answerShape() && !inequalityKeyGraphMatches(inequalityKeyIntervalWords(q.answerShape()), *answer))
        return QStringLiteral("the answer figure does not show the answer");
    // No wrong choice is right (printed as the answer and graphed, if at all, as the answer), and no
    // two choices are alike (printed with equal values over the same graph), whatever form their
    // numbers take.
    for (int i = 0; i < 5; ++i) {
        const MMathList* choice = q.choice(i);
        if (i == q.correctChoice() || !choice || choice->count() == 0)
            continue;
        const QString choiceGraph = inequalityKeyChoiceGraph(*choice);
        if (inequalityKeySamePrinted(*choice->at(0), *answer)
            && (choiceGraph == QLatin1String("-") || inequalityKeyGraphMatches(choiceGraph, *answer)))
            return QStringLiteral("choice %1 is also right").arg(i);
        for (int j = 0; j < i; ++j) {
            const MMathList* other = q.choice(j);
            if (j == q.correctChoice() || !other || other->count() == 0)
                continue;
            if (inequalityKeySamePrinted(*choice->at(0), *other->at(0))
                && choiceGraph == inequalityKeyChoiceGraph(*other))
                return QStringLiteral("choices %1 and %2 are alike: %3").arg(j).arg(i).arg(topickit::describe(q));
        }
    }
    // A graphed ray alone in a feature is refused by the kit's own question check, before this one.
    return inequalityKeyPrintedLoneFault(q);
}

// Whether every shown choice prints an isolated inequality (alone, or before its graph), so that a
// lone-feature check applies.
inline bool inequalityKeyShowsRays(const MExpQuestion& q)
{
    const int shown = std::min({5, q.numChoices(), q.availableChoices()});
    for (int i = 0; i < shown; ++i) {
        topickit::ChoiceRay ray;
        const MMathList* choice = q.choice(i);
        if (!choice || choice->count() == 0 || !topickit::choiceRay(MMathList(*choice->at(0)), &ray))
            return false;
    }
    return shown >= 3;
}

// The preference "NumChoices" for the life of the object.
class InequalityKeyNumChoices
{
public:
    explicit InequalityKeyNumChoices(int n) : m_saved(MPreferences::global().numChoices)
    {
        MPreferences::global().numChoices = n;
    }
    ~InequalityKeyNumChoices() { MPreferences::global().numChoices = m_saved; }

private:
    int m_saved;
};

// The rows of a test that no feature of the answer is its alone: each preset by name (its index
// the row's preset), solving only or solving and graphing, three to five choices shown.
inline void addNoLoneFeatureRows(std::initializer_list<const char*> presets)
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("directions");
    QTest::addColumn<int>("choices");
    int preset = 0;
    for (const char* name : presets) {
        for (int choices = 3; choices <= 5; ++choices) {
            QTest::addRow("%s, solve only, %d choices", name, choices) << preset << 1 << choices;
            QTest::addRow("%s, solve and graph, %d choices", name, choices) << preset << 0 << choices;
        }
        ++preset;
    }
}
