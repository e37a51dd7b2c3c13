/*
 * Builds questions about a pair of related angles in a diagram: name the relationship, find b, or
 * solve for x. generateQuestion has buildDiagram draw an enabled relationship, lets the builder
 * for the complexity label it, and starts over while labelsLeaveTheirAngles objects. After that it
 * sets the identity, drops a repeat and adds the choices. The steps share m_diagram, the recorded
 * angles and m_pairRule, so the diagram must exist before it is labelled. One attempt budget
 * covers the redraws, the search for x and the distractors.
 */
#include "manglerelationshipsgenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "msimplelinesegment.h"
#include "randomexpressionpickers.h"
#include "randomfunctions.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// How far (twips) a line may reach into a label's painted box before the label counts as off its angle.
constexpr double relationshipLineInset = 15;
// Lines shorter than this (arrowheads, brackets, marks) make no corner of a diagram.
constexpr double relationshipCornerLine = 300;

// Rounded as the identity and the labels take a measure: plus 0.5, truncated.
int relationshipRounded(double degrees)
{
    // Rounds to nearest for measures of zero or more: 44.6 becomes 45.
    return int(degrees + 0.5);
}

CString relationshipDegreeText(int degrees)
{
    CString text;
    text.format("%i\xc2\xb0", degrees);
    return text;
}

CString relationshipIntText(int value)
{
    CString text;
    text.format("%i", value);
    return text;
}

MLabel relationshipPlainLabel(const CString& text)
{
    // The origin is only a starting position; placeLabelInAngle moves the label into its angle.
    return MLabel(text, MPoint(0, 0), MLabel::AlignCentred);
}

} // namespace

// Settings ----------------------------------------------------------------------------------------

void MAngleRelationshipsSettings::clamp()
{
    complexity = complexity < 0 ? 0 : (complexity > 2 ? 2 : complexity);
    // As the dialog does when the last relationship is cleared.
    if (!anyRelationship())
        useComplementary = 1;
}

bool MAngleRelationshipsSettings::usesRelationship(int relationship) const
{
    // The order here defines the relationship numbers 1 to 7 and must match the table in
    // relationshipWord. Only a flag of exactly 1 counts as enabled.
    const int flags[] = {useComplementary,     useSupplementary, useVertical,         useAdjacent,
                         useAlternateInterior, useCorresponding, useAlternateExterior};
    return relationship >= 1 && relationship <= 7 && flags[relationship - 1] == 1;
}

// buildDiagram depends on this being true: with nothing enabled it would draw until the attempts
// ran out.
bool MAngleRelationshipsSettings::anyRelationship() const
{
    for (int r = 1; r <= 7; ++r) {
        if (usesRelationship(r))
            return true;
    }
    return false;
}

int MAngleRelationshipsSettings::maxNumberOf(int sizeIndex)
{
    static const int numbers[] = {2, 4, 6, 8, 10, 12, 14, 20, 50, 100};
    // The bounds test comes before the lookup, so an index outside the slider's range does not
    // reach the table.
    return sizeIndex >= 0 && sizeIndex <= 9 ? numbers[sizeIndex] : 13;
}

// Generator ---------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MAngleRelationshipsGenerator, "CObject", 1)

MAngleRelationshipsGenerator::MAngleRelationshipsGenerator()
{
    m_directions = "DIRECTIONS NOT SET";
    m_description = "Angle Relationships";
}

MAngleRelationshipsGenerator::~MAngleRelationshipsGenerator() = default;

void MAngleRelationshipsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // This order is the archive format for both storing and loading, so entries must not be moved.
    int* fields[] = {&multipleChoice,   &sizeIndex,        &complexity,  &simpleDiagrams,
                     &useComplementary, &useSupplementary, &useVertical, &useAdjacent,
                     &useAlternateInterior, &useCorresponding, &useAlternateExterior};
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        for (int* field : fields)
            ar.writeInt32(*field);
        return;
    }
    if (ar.readInt32() > ArchiveVersion)
        throwFutureVersionError();
    for (int* field : fields)
        *field = ar.readInt32();
    settingsLoaded();
}

int MAngleRelationshipsGenerator::maxNumber() const
{
    return maxNumberOf(current().sizeIndex);
}

CString MAngleRelationshipsGenerator::relationshipWord(int relationship)
{
    static const char* const words[] = {"complementary",      "supplementary", "vertical",          "adjacent",
                                        "alternate interior", "corresponding", "alternate exterior"};
    return relationship >= 1 && relationship <= 7 ? CString(words[relationship - 1]) : CString();
}

bool MAngleRelationshipsGenerator::buildDiagram(int identity[6])
{
    const MAngleRelationshipsSettings& s = current();
    int relationship = 0;
    // Draws from all seven until an enabled one comes up, which gives the enabled ones equal odds.
    // Each draw costs an attempt; with a single relationship enabled it takes seven on average.
    do {
        if (!m_attempts.next())
            return false;
        relationship = randomInt(1, 7);
    } while (!s.usesRelationship(relationship));
    // Unit size by complexity: the find-x diagram is half as large again as the naming one.
    static const double sizes[] = {1000, 1250, 1500};
    const int complexity = s.complexity < 0 || s.complexity > 2 ? 0 : s.complexity;
    buildDiagramOf(relationship, sizes[complexity], s.simpleDiagrams != 0, complexity);
    const int a = relationshipRounded(m_angleA.measure());
    const int b = relationshipRounded(m_angleB.measure());
    identity[0] = m_relationship;
    // The smaller measure goes first, so the later random swap of a and b does not change these
    // entries: 35 and 55 are stored the same way round in both cases.
    identity[1] = std::min(a, b);
    identity[2] = std::max(a, b);
    identity[3] = 0;
    return true;
}

// Complementary angles get a wider gap. Above 55 degrees it is 60 + 110 = 170 when finding x and
// 40 + 170 = 210 otherwise; up to 55 it is 110 in both cases. Other relationships use 60 or 40.
double MAngleRelationshipsGenerator::labelGap(const MAngleSpec& angle, bool findingX) const
{
    double g = 0;
    if (m_relationship == 1) {
        if (angle.measure() > 55)
            g = findingX ? 110 : 170;
        else
            g = findingX ? 50 : 70;
    }
    return (findingX ? 60 : 40) + g;
}

void MAngleRelationshipsGenerator::placePairLabels(const MLabel& a, const MLabel& b, bool findingX)
{
    // labelsLeaveTheirAngles matches labels to angles by these names, so a renamed label would
    // escape its corner test.
    m_diagram.placeLabelInAngle(a, m_angleA, labelGap(m_angleA, findingX), '<', CString("Angle A Label"), 0);
    m_diagram.placeLabelInAngle(b, m_angleB, labelGap(m_angleB, findingX), '<', CString("Angle B Label"), 0);
}

void MAngleRelationshipsGenerator::placeOuterLabel(const MLabel& label)
{
    m_diagram.placeLabelInAngle(label, m_outerAngle, 0, '(', CString("Reflex Angle Label"), 1);
    m_diagram.addAngleArcs(1, m_outerAngle, 0, 1.0, CString("Reflex Angle Arc"), 0);
}

// Compares each pair of long lines once. A point shared by three lines can be listed three times,
// which does no harm because the caller only measures distances to it.
QList<MPoint> MAngleRelationshipsGenerator::diagramCorners() const
{
    QList<const MSimpleLineSegment*> lines;
    for (const MSimpleLineSegment* s : MShape::lineSegmentList(&m_diagram)) {
        if (s->length() >= relationshipCornerLine)
            lines.append(s);
    }
    QList<MPoint> corners;
    for (int i = 0; i < lines.size(); ++i) {
        for (int j = i + 1; j < lines.size(); ++j) {
            MPoint at;
            if (lines[i]->intersect(*lines[j], at)) {
                corners.append(at);
                continue;
            }
            // Lines that meet only at their ends may not report an intersection, so ends less than
            // 1 twip apart count as a corner too.
            for (const MPoint& p : {lines[i]->start(), lines[i]->end()}) {
                for (const MPoint& q : {lines[j]->start(), lines[j]->end()}) {
                    if (p.distanceTo(q) < 1)
                        corners.append(p);
                }
            }
        }
    }
    return corners;
}

// Two tests decide whether the diagram is drawn again: first whether line art runs into any label,
// then whether a label's centre is as near to some other corner as to its own vertex.
bool MAngleRelationshipsGenerator::labelsLeaveTheirAngles() const
{
    if (m_diagram.lineArtCrossesAnyLabel(relationshipLineInset))
        return true;
    const QList<MPoint> corners = diagramCorners();
    const std::pair<const char*, const MAngleSpec*> angles[] = {
        {"Angle A Label", &m_angleA}, {"Angle B Label", &m_angleB}, {"Reflex Angle Label", &m_outerAngle}};
    for (const MLabel* label : MShape::labelList(&m_diagram)) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        // A label that reports no extents has no centre to test and is passed over.
        if (!label->extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1))
            continue;
        const MPoint centre((minX + maxX) / 2.0, (minY + maxY) / 2.0);
        for (const auto& [name, angle] : angles) {
            if (!(label->name() == name))
                continue;
            const double own = centre.distanceTo(angle->vertex);
            for (const MPoint& corner : corners) {
                // A corner within 1 twip of the vertex is the vertex itself and is skipped. A tie
                // counts as leaving: a centre 400 from both its vertex and another corner is
                // rejected.
                if (corner.distanceTo(angle->vertex) >= 1 && centre.distanceTo(corner) <= own)
                    return true;
            }
        }
    }
    return false;
}

void MAngleRelationshipsGenerator::buildNameRelationship(int identity[6])
{
    const MAngleRelationshipsSettings& s = current();
    // The swap varies which angle is called a; all seven relationships hold both ways, so the
    // answer stays right.
    if (chance(50))
        std::swap(m_angleA, m_angleB);
    CString directions("Name the relationship: ");
    for (int r = 1; r <= 7; ++r) {
        if (s.usesRelationship(r))
            directions += relationshipWord(r) + ", ";
    }
    // Removes the separator left after the last word.
    directions.trimTrailing(", ");
    const int comma = directions.lastIndexOfChar(',');
    // Keeps the last comma and puts "or" behind it: "vertical, adjacent" becomes "vertical, or
    // adjacent". A single relationship has no comma and stays as it is.
    if (comma >= 0)
        directions = directions.leftPart(comma + 1) + " or" + directions.middle(comma + 1);
    directions += ".";
    m_directions = directions;
    m_description = "Naming Angle Relationships";
    placePairLabels(relationshipPlainLabel(CString("a")), relationshipPlainLabel(CString("b")), false);
    identity[3] = 0;
}

void MAngleRelationshipsGenerator::buildFindMeasure(int identity[6])
{
    if (chance(50))
        std::swap(m_angleA, m_angleB);
    m_directions = "Find the measure of angle b.";
    m_description = "Finding Angle Measures Using Angle Relationships";
    const int a = relationshipRounded(m_angleA.measure());
    // For a tied pair, b is computed from the rounded a, because rounding both could break the
    // rule: complementary 30.5 and 59.5 would become 31 and 60, while 90 - 31 gives 59.
    int d = relationshipRounded(m_angleB.measure());
    if (m_pairRule == PairEqual)
        d = a;
    else if (m_pairRule == PairSupplementary)
        d = 180 - a;
    else if (m_pairRule == PairComplementary)
        d = 90 - a;
    // Adjacent angles have no fixed relation, so the outer angle is labelled as well. With a = 70
    // and b = 50 it shows 240, from which b follows.
    if (m_pairRule == PairAdjacent)
        placeOuterLabel(relationshipPlainLabel(relationshipDegreeText(360 - d - a)));
    placePairLabels(relationshipPlainLabel(relationshipDegreeText(a)), relationshipPlainLabel(CString("b")), false);
    // Records which of the two angles is given, so 35 given and 55 given are different questions.
    identity[3] = a;
    m_answerMeasure = d;
}

// Picks x first and then builds expressions that take the angles' values at that x, so the
// solution is a whole number. Returns false only when the attempts run out.
bool MAngleRelationshipsGenerator::buildFindX(int identity[6])
{
    if (chance(50))
        std::swap(m_angleA, m_angleB);
    m_directions = "Find the value of x.";
    m_description = "Using Angle Relationships to Solve Equations";
    const int n = maxNumber();
    const int a = relationshipRounded(m_angleA.measure());
    // As in buildFindMeasure, b comes from the rounded a so that the labelled values satisfy the
    // equation exactly.
    int b = relationshipRounded(m_angleB.measure());
    if (m_pairRule == PairEqual)
        b = a;
    else if (m_pairRule == PairSupplementary)
        b = 180 - a;
    else if (m_pairRule == PairComplementary)
        b = 90 - a;
    const bool adjacent = m_pairRule == PairAdjacent;
    const int outer = 360 - b - a;
    int largest = std::max(a, b);
    if (adjacent)
        largest = std::max(largest, outer);

    const MExpression x("x");
    MExpression exprA;
    MExpression exprB;
    MExpression exprOuter;
    for (;;) {
        int value = 0;
        do {
            if (!m_attempts.next())
                return false;
            // Integer division keeps x between 1 and half the largest angle. With 120 and n = 6 it
            // lies between 20 and 60; 90 / 100 would give 0 and is drawn again.
            value = largest / randomInt(2, n);
        } while (value == 0);
        m_xValue = value;
        // b is built as an expression in x each time, while a and the outer angle are usually
        // plain numbers.
        randomLinearExpressionWithValue(exprB, x, value, b, n, chance(90));
        if (chance(adjacent ? 20 : 35))
            randomLinearExpressionWithValue(exprA, x, value, a, n, chance(90));
        else
            exprA = MExpression(a);
        if (adjacent) {
            if (chance(20))
                randomLinearExpressionWithValue(exprOuter, x, value, outer, n, chance(90));
            else
                exprOuter = MExpression(outer);
        }
        MExpression check;
        // Forms the side of the equation that holds x: a difference for equal angles, otherwise a
        // sum. For example, x + 20 and 160 - x add up to 180 for every x, so that pair is rejected
        // and a new x is drawn.
        if (m_pairRule == PairEqual)
            check = exprA.makeDifference(exprB);
        else
            check = MExpression::makeSum(exprA, exprB);
        // Adjacent angles are tied together only through the full turn of 360, so the outer angle
        // joins the sum.
        if (adjacent)
            check = MExpression::makeSum(check, exprOuter);
        check.simplify(SIMPLIFY_STANDARD);
        // x must not cancel out, or the labels would not determine it.
        if (check.containsVariable(false))
            break;
    }
    MLabel labelA;
    MLabel labelB;
    exprA.angleLabel(labelA, true, 7);
    exprB.angleLabel(labelB, true, 7);
    // The true flag selects the gaps meant for expression labels.
    placePairLabels(labelA, labelB, true);
    if (adjacent) {
        MLabel labelOuter;
        exprOuter.angleLabel(labelOuter, true, 7);
        placeOuterLabel(labelOuter);
    }
    identity[3] = m_xValue;
    return true;
}

bool MAngleRelationshipsGenerator::randomRelationshipWord(CString* word)
{
    int r = 0;
    do {
        if (!m_attempts.next())
            return false;
        // Wrong words come from all seven relationships, enabled or not. Adjacent is withheld for
        // complementary and supplementary pairs, since such angles can be adjacent too and the
        // word could then be a second right answer.
        r = randomInt(1, 7);
    } while (r == m_relationship || ((m_relationship == 1 || m_relationship == 2) && r == 4));
    *word = relationshipWord(r);
    return true;
}

// Fills choices 1 to 4, moving on only when setChoice accepts a candidate. Numeric candidates form
// a walk that starts at the answer and continues from each value, accepted or not.
bool MAngleRelationshipsGenerator::addDistractors(MExpQuestion* question, int complexity)
{
    const int n = maxNumber();
    int v = complexity == 1 ? m_answerMeasure : m_xValue;
    int i = 1;
    while (i < 5) {
        if (!m_attempts.next())
            return false;
        CString candidate;
        if (complexity == 0) {
            // Each word drawn also takes attempts from the same budget, on top of the one this
            // loop takes per pass.
            if (!randomRelationshipWord(&candidate))
                return false;
        } else if (complexity == 1) {
            // Two chances in five for the supplement, two for the distance from 90 and one for a
            // fresh angle. Starting at 40, these give 140 and then 50, both typical slips.
            const int rule = randomInt(1, 5);
            if (rule <= 2)
                v = 180 - v;
            else if (rule <= 4)
                v = std::abs(v - 90);
            else
                v = randomInt(15, 165);
            candidate = relationshipDegreeText(v);
        } else {
            // Steps add up, so later candidates can drift further than n from the answer: x = 20
            // with n = 6 gives 14 to 26 first, then up to 6 more either way. A step of 0 repeats
            // the value, and setChoice's result decides whether it counts.
            v += randomInt(-n, n);
            candidate = relationshipIntText(v);
        }
        if (question->setChoice(i, MMathObject(candidate), 0))
            ++i;
    }
    // The member now holds the last value of the walk instead of the answer, so the answer must be
    // read before this call, as generateQuestion does.
    if (complexity == 1)
        m_answerMeasure = v;
    else if (complexity == 2)
        m_xValue = v;
    return true;
}

MExpQuestion* MAngleRelationshipsGenerator::generateQuestion()
{
    const MAngleRelationshipsSettings& s = current();
    // Restarted once, outside the loop, so all redraws of a question draw on the same budget and
    // the loop must end.
    m_attempts.restart();
    const int complexity = s.complexity < 0 || s.complexity > 2 ? 0 : s.complexity;
    int identity[6] = {};
    CString answer;
    // A diagram whose labels leave their angles, onto a line or a mark, is drawn again.
    do {
        // Clears the rejected round's lines and labels so that they do not stay in the next
        // diagram.
        m_diagram.deleteAllChildren();
        std::fill(identity, identity + 6, 0);
        // No question has been allocated yet, so this exit has nothing to delete.
        if (!buildDiagram(identity))
            return m_attempts.cannotMakeQuestion("MAngleRelationshipsGenerator");
        if (complexity == 0) {
            buildNameRelationship(identity);
            answer = relationshipWord(m_relationship);
        } else if (complexity == 1) {
            buildFindMeasure(identity);
            // The text is fixed here, while m_answerMeasure still holds the true measure.
            answer = relationshipDegreeText(m_answerMeasure);
        } else {
            if (!buildFindX(identity))
                return m_attempts.cannotMakeQuestion("MAngleRelationshipsGenerator");
            answer = relationshipIntText(m_xValue);
        }
    } while (labelsLeaveTheirAngles());

    auto* question = new MExpQuestion;
    question->setFormat(s.multipleChoice == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    // The fourth value is 0 when naming, the given angle a when finding b, and x when solving for
    // it.
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], 0, 0);
    question->setPrompt(CString());
    question->setQuestionMath(MMathList(MMathObject(m_diagram)));
    // Repeats are dropped before any distractor is drawn; the result is null here as well.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    // The correct answer must be choice 0 before the distractors fill the slots after it, and the
    // shuffle waits until all are in place.
    question->setChoice(0, MMathObject(answer), 1);
    if (!addDistractors(question, complexity)) {
        delete question;
        return m_attempts.cannotMakeQuestion("MAngleRelationshipsGenerator");
    }
    question->shuffleChoices(1);
    return question;
}
