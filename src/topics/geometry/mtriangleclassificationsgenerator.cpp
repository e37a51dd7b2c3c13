/*
 * Makes one triangle question at a time: classify the triangle, find an angle, or solve for x.
 * generateQuestion picks a kind, then builds figures until one looks like its kind and its labels
 * do not collide; after that it fills in the texts, the answer and the wrong choices. Kinds 0 to 6
 * index the name and marking tables, and kind 7 is a free triangle used for the angle-sum
 * questions. The figure, its rounded angles and the answer value are members shared by these
 * steps, so the steps must run in that order. One attempt budget covers all the retries of a
 * question.
 */
#include "mtriangleclassificationsgenerator.h"

#include "carchive.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mtriangle.h"
#include "randomexpressionpickers.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// How far (twips) a side may reach into a label's painted box before the label counts as crossing it.
constexpr double triangleLineInset = 15;

CString triangleDegreeText(int degrees)
{
    CString text;
    // The two escaped bytes are the degree sign in UTF-8.
    text.format("%i\xc2\xb0", degrees);
    return text;
}

MLabel trianglePlainLabel(const CString& text)
{
    return MLabel(text, MPoint(0, 0), MLabel::AlignCentred);
}

int triangleClamped(int value, int lo, int hi)
{
    return value < lo ? lo : (value > hi ? hi : value);
}

// Two sides tell apart on the page when they differ by at least 5 % of the longer one.
bool sidesLookDifferent(double p, double q)
{
    // 1000 and 960 look alike, as 40 is under 50; 1000 and 940 look different.
    return std::fabs(p - q) >= 0.05 * std::max(p, q);
}

// Whether the drawn triangle looks like its kind: a scalene one has three sides that visibly
// differ, an isosceles one a base that visibly differs from its two equal sides.
bool triangleLooksLikeItsKind(const MTriangle& t, int kind)
{
    const auto length = [&t](int i, int j) {
        const MPoint a = t.vertex(i);
        const MPoint b = t.vertex(j);
        return std::hypot(b.x - a.x, b.y - a.y);
    };
    // In the isosceles kinds the equal sides meet at vertex 1, so the side from 2 to 3 is the
    // base. An acute one with apex 58 has a base of about 970 against legs of 1000 and is refused;
    // apex 55 gives about 923 and passes.
    const double legA = length(1, 2);
    const double base = length(2, 3);
    const double legB = length(3, 1);
    if (kind == 1 || kind == 3 || kind == 5)
        return sidesLookDifferent(legA, base) && sidesLookDifferent(base, legB) && sidesLookDifferent(legA, legB);
    if (kind == 0 || kind == 2 || kind == 4)
        return sidesLookDifferent(legA, base) && sidesLookDifferent(legB, base);
    return true;
}

const char* const triangleFigureNames[] = {"Obtuse isosceles", "Obtuse scalene", "Right isosceles", "Right scalene",
                                           "Acute isosceles",  "Acute scalene",  "Equilateral"};

} // namespace

// Settings ----------------------------------------------------------------------------------------

void MTriangleClassificationsSettings::clamp()
{
    // sizeIndex is not clamped here, because sizeLimitOf answers 13 for an index outside its
    // table.
    complexity = triangleClamped(complexity, 0, 4);
    classifyUsing = triangleClamped(classifyUsing, 0, 2);
}

int MTriangleClassificationsSettings::sizeLimitOf(int sizeIndex)
{
    static const int limits[] = {3, 5, 8, 10, 12, 14, 20, 50, 100, 400};
    return sizeIndex >= 0 && sizeIndex <= 9 ? limits[sizeIndex] : 13;
}

// Generator ---------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MTriangleClassificationsGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL(MTriangleAngleSumGenerator, "MTriangleClassificationsGenerator", 1)

MTriangleAngleSumGenerator::MTriangleAngleSumGenerator()
{
    // Set before settingsToDialog, so that the dialog starts from the angle question too.
    complexity = 3;
    settingsToDialog();
}

MTriangleClassificationsGenerator::MTriangleClassificationsGenerator()
{
    m_directions = "DIRECTIONS NOT SET";
    m_description = "DESCRIPTION NOT SET";
}

MTriangleClassificationsGenerator::~MTriangleClassificationsGenerator() = default;

void MTriangleClassificationsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // One list serves both directions, which keeps writing and reading in the same order.
    // Reordering it would make existing archives load into the wrong fields.
    int* fields[] = {&multipleChoice, &sizeIndex, &complexity, &classifyUsing};
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        for (int* field : fields)
            ar.writeInt32(*field);
        return;
    }
    // A newer version is refused before any field is read; an older one is read with this same
    // layout.
    if (ar.readInt32() > ArchiveVersion)
        throwFutureVersionError();
    for (int* field : fields)
        *field = ar.readInt32();
    settingsLoaded();
}

int MTriangleClassificationsGenerator::sizeLimit() const
{
    return sizeLimitOf(current().sizeIndex);
}

CString MTriangleClassificationsGenerator::classificationName(int kind) const
{
    static const char* const bySides[] = {"isosceles", "scalene", "isosceles", "scalene",
                                          "isosceles", "scalene", "equilateral"};
    static const char* const byAngles[] = {"obtuse", "obtuse", "right", "right", "acute", "acute", "acute"};
    static const char* const byBoth[] = {"obtuse isosceles", "obtuse scalene", "right isosceles", "right scalene",
                                         "acute isosceles",  "acute scalene",  "equilateral"};
    // Kind 7 has no name. It arises only above complexity 2, where no question asks for one.
    if (kind < 0 || kind > 6)
        return CString("Error 1024b");
    // Kind 3 is "scalene" by sides, "right" by angles and "right scalene" by both.
    const int c = current().complexity;
    if (c == 0)
        return CString(bySides[kind]);
    if (c == 1)
        return CString(byAngles[kind]);
    return CString(byBoth[kind]);
}

void MTriangleClassificationsGenerator::buildFigure()
{
    const MTriangleClassificationsSettings& s = current();
    // Once a question has turned to kind 7 it stays there for its retries, until generateQuestion
    // draws a new kind.
    if (m_triangleKind == 7 || (s.complexity > 2 && chance(60))) {
        const int b = randomInt(25, 130);
        // The bound leaves at least 25 degrees for the third angle: b = 130 allows c = 24 or 25,
        // leaving 26 or 25.
        const int c = randomInt(24, 155 - b);
        m_triangle = std::make_unique<MTriangle>(1000.0, double(b), double(c), 1.0, CString("Random Triangle"));
        prepareFigure();
        m_triangleKind = 7;
        return;
    }
    // With the angles printed, shapes closer to the borderline are allowed, such as an obtuse
    // angle of 92; judged by eye it starts at 100.
    const bool measures = s.classifyUsing == 2;
    const CString name(triangleFigureNames[m_triangleKind]);
    switch (m_triangleKind) {
    case 0: {
        const int p = randomInt(measures ? 92 : 100, 140);
        m_triangle = std::make_unique<MTriangle>(1000.0, double(p), 1000.0, name);
        break;
    }
    case 1: {
        const int h = randomInt(measures ? 92 : 100, 130);
        // Keeps the two smaller angles about 10 degrees or more apart: h = 100 allows l up to 35,
        // which leaves 45.
        const int l = randomInt(15, roundToInt((180 - h) * 0.5 - 5));
        m_triangle = std::make_unique<MTriangle>(1000.0, double(h), double(l), 1.0, name);
        break;
    }
    case 2:
        m_triangle = std::make_unique<MTriangle>(1000.0, 90.0, 1000.0, name);
        break;
    case 3: {
        // Stays below 45, where the triangle would become isosceles. At 43 the other angle is 47
        // and the legs still differ by nearly 7 %.
        const int l = randomInt(15, measures ? 43 : 40);
        m_triangle = std::make_unique<MTriangle>(1000.0, 90.0, double(l), 1.0, name);
        break;
    }
    case 4: {
        const int p = randomInt(20, measures ? 88 : 80);
        m_triangle = std::make_unique<MTriangle>(1000.0, double(p), 1000.0, name);
        break;
    }
    case 5: {
        int h = 0;
        int l = 0;
        for (;;) {
            // These draws use up the same budget as the figure retries in generateQuestion.
            if (!m_attempts.next())
                break;
            h = randomInt(20, measures ? 88 : 80);
            l = randomInt(15, roundToInt((180 - h) * 0.5 - 5));
            const int third = 180 - h - l;
            const bool nearEquilateral =
                std::abs(h - 60) < 10 && std::abs(l - 60) < 10 && std::abs(third - 60) < 10;
            // A sum above 100 keeps the third angle under 80, hence acute. Angles 68, 51 and 61
            // are all within 10 of 60, so they are accepted only when the measures are printed.
            if (h + l > 100 && (measures || !nearEquilateral))
                break;
        }
        m_triangle = std::make_unique<MTriangle>(1000.0, double(h), double(l), 1.0, name);
        break;
    }
    default:
        m_triangle = std::make_unique<MTriangle>(1000.0, 1000.0, 1000.0, 0, name);
        break;
    }
    prepareFigure();
    addDiagramMarkings();
}

void MTriangleClassificationsGenerator::prepareFigure()
{
    const int c = current().complexity;
    // The width is evened out first, then the figure is turned. Turning changes its extent, so the
    // fit comes after it, and the final factor leaves more room as complexity rises. Labels and
    // marks are added after all this, on the finished size.
    m_triangle->scaleToWidth(4000);
    m_triangle->randomlyReflectAndRotate(0, 80, 1);
    m_triangle->shrinkToFit(4500000, 3200, 4000);
    m_triangle->scale(c <= 2 ? 0.7 : (c == 3 ? 0.75 : 0.85));
}

void MTriangleClassificationsGenerator::addDiagramMarkings()
{
    const MTriangleClassificationsSettings& s = current();
    // Also keeps kind 7 away from the tables below, which have rows for kinds 0 to 6 only.
    if (s.classifyUsing != 1 || s.complexity > 2)
        return;
    MTriangle& t = *m_triangle;
    const int kind = m_triangleKind;
    // The right angle of these kinds is at vertex 1, where the arcs table has 0, so the mark and
    // an arc do not share a corner.
    if (kind == 2 || kind == 3)
        t.addRightAngleMark(1, 1.0, 0);
    // Per kind: arcs at vertices 1..3, then ticks on sides 1..3; 0 draws none.
    static const int arcs[7][3] = {{0, 1, 1}, {1, 2, 3}, {0, 1, 1}, {0, 1, 2}, {0, 1, 1}, {1, 2, 3}, {1, 1, 1}};
    static const int ticks[7][3] = {{1, 2, 1}, {1, 2, 3}, {1, 0, 1}, {1, 2, 3}, {1, 2, 1}, {1, 2, 3}, {1, 1, 1}};
    // Either angles or sides are marked, not both. Equal counts stand for equal parts: kind 2 has
    // one arc at vertices 2 and 3, or one tick on sides 1 and 3.
    if (chance(50)) {
        for (int v = 1; v <= 3; ++v) {
            if (arcs[kind][v - 1] > 0)
                t.addAngleArcs(v, arcs[kind][v - 1], 1.0, 0);
        }
    } else {
        for (int side = 1; side <= 3; ++side) {
            MLineSegment* segment = t.side(side);
            if (segment && ticks[kind][side - 1] > 0)
                segment->addTicks(ticks[kind][side - 1], 0.5, 1.0, 0, MVector(0, 0));
        }
    }
}

void MTriangleClassificationsGenerator::labelOrMark(int vertex, const CString& text)
{
    // Vertices count from 1 and m_angles from 0. m_angles must already belong to this triangle.
    if (m_angles[vertex - 1] == 90)
        m_triangle->addRightAngleMark(vertex, 1.0, 0);
    else
        m_triangle->addAngleLabel(vertex, trianglePlainLabel(text), 0, 60, '<', 0);
}

// Uses up m_triangle in either case: on success a copy goes into the question list, on failure the
// next round builds a new one.
bool MTriangleClassificationsGenerator::buildAngleQuestion(MMathList& question, MMathList& answer, int* identity)
{
    const MTriangleClassificationsSettings& s = current();
    if (s.complexity <= 2) {
        // Printed measures are added here; diagram markings were already drawn by buildFigure, and
        // by appearance the figure stays bare.
        if (s.classifyUsing == 2) {
            for (int v = 1; v <= 3; ++v)
                labelOrMark(v, triangleDegreeText(m_angles[v - 1]));
        }
        // No number is asked for here, so the identity takes a random one; the same angles may
        // therefore come with different identities.
        answer.append(MMathObject(classificationName(m_triangleKind)));
        *identity = randomInt(1, 5);
    } else if (s.complexity == 3) {
        const int u = randomInt(0, 2);
        for (int v = 1; v <= 3; ++v) {
            if (v != u + 1)
                labelOrMark(v, triangleDegreeText(m_angles[v - 1]));
        }
        // The unknown angle gets its letter even when it is 90, since a right-angle mark would
        // give the answer away.
        m_triangle->addAngleLabel(u + 1, trianglePlainLabel(CString("b")), 0, 60, '<', 0);
        // Kept in a member because makeDistractor steps away from it.
        m_answerValue = m_angles[u];
        answer.append(MMathObject(triangleDegreeText(m_answerValue)));
        *identity = m_answerValue;
    } else {
        const int u = randomInt(0, 2);
        for (int v = 1; v <= 3; ++v) {
            if (v == u + 1)
                continue;
            if (m_angles[v - 1] == 90) {
                m_triangle->addRightAngleMark(v, 1.0, 0);
            } else {
                MLabel label;
                MExpression(m_angles[v - 1]).angleLabel(label, true, 7);
                m_triangle->addAngleLabel(v, label, 0, 60, '<', 0);
            }
        }
        const int limit = sizeLimit();
        const int d = randomInt(2, limit);
        // Whole-number division: angle 70 with d = 8 gives x = 8, which suits an expression like
        // 8x + 6. A divisor larger than the angle gives x = 0.
        m_answerValue = m_angles[u] / d;
        MExpression e;
        // Packed into one identity number below: coefficient 8 and constant 6 make 806.
        int coefficient = 0;
        int constant = 0;
        randomLinearExpressionWithValue(e, MExpression("x"), m_answerValue, m_angles[u], limit, coefficient, constant,
                                        chance(90));
        MLabel label;
        e.angleLabel(label, true, 7);
        m_triangle->addAngleLabel(u + 1, label, 0, 50, '<', 0);
        CString text;
        text.format("%i", m_answerValue);
        answer.append(MMathObject(text));
        *identity = coefficient * 100 + constant;
    }
    // Labels over each other or out of their angles across a side: drawn again.
    if (m_triangle->lineArtCrossesAnyLabel(triangleLineInset) || m_triangle->labelsOverlap(0, 0)) {
        m_triangle.reset();
        // Without this the next try would append a second answer after the first.
        answer.deleteAll();
        return false;
    }
    question.appendShape(new MShape(*m_triangle));
    m_triangle.reset();
    return true;
}

void MTriangleClassificationsGenerator::makeDistractor(MMathList& list)
{
    list.deleteAll();
    const int c = current().complexity;
    if (c <= 2) {
        list.append(MMathObject(classificationName(randomInt(0, 6))));
        return;
    }
    const int step = randomInt(5, 10);
    // Steps on from the previous wrong value, not from the answer: 40 may become 47 and then 39.
    // The absolute value keeps it from going negative, as 4 - 7 becomes 3. Afterwards
    // m_answerValue no longer holds the answer.
    m_answerValue = std::abs(chance(50) ? m_answerValue + step : m_answerValue - step);
    CString text;
    if (c == 3)
        text = triangleDegreeText(m_answerValue);
    else
        text.format("%i", m_answerValue);
    list.append(MMathObject(text));
}

bool MTriangleClassificationsGenerator::addDistractors(MExpQuestion* question)
{
    const int c = triangleClamped(current().complexity, 0, 4);
    if (c <= 1) {
        const char* const words[2][4] = {{"scalene", "isosceles", "equilateral", "right"},
                                         {"acute", "obtuse", "right", "scalene"}};
        int i = 1;
        // The slot moves on only when a word is accepted. If the answer is "scalene" and that word
        // is refused, the other three fill slots 1 to 3 and the last word below takes slot 4.
        for (const char* word : words[c]) {
            if (question->setChoice(i, MMathObject(CString(word)), 0))
                ++i;
        }
        const char* last = c == 0 ? (chance(50) ? "acute" : "obtuse") : "isosceles";
        question->setChoice(i, MMathObject(CString(last)), 0);
        return true;
    }
    MMathList list;
    // A refused choice is drawn again for the same slot, until the budget runs out.
    for (int i = 1; i <= 4;) {
        if (!m_attempts.next())
            return false;
        makeDistractor(list);
        if (question->setChoice(i, list, 0))
            ++i;
    }
    return true;
}

MExpQuestion* MTriangleClassificationsGenerator::generateQuestion()
{
    const MTriangleClassificationsSettings& s = current();
    m_attempts.restart();
    m_scaleneRedraws = 0;
    m_overlapRebuilds = 0;
    m_triangle.reset();
    // Drawn once per question, so a rejected figure is retried with the same kind, unless
    // buildFigure turns it into kind 7.
    m_triangleKind = randomInt(0, 6);
    MMathList questionList;
    MMathList answerList;
    int identity = 0;
    for (;;) {
        if (!m_attempts.next()) {
            m_triangle.reset();
            return m_attempts.cannotMakeQuestion("MTriangleClassificationsGenerator");
        }
        buildFigure();
        const int beta = roundToInt(m_triangle->angleAt(2));
        const int k = m_triangleKind;
        // Isosceles base angles share one rounded value, and vertex 1 takes the remainder, so the
        // printed angles sum to 180. For apex 101 the base angles are 39.5: if they round to 40,
        // vertex 1 shows 100, where rounding all three would sum to 181.
        const int gamma = (k == 0 || k == 2 || k == 4) ? beta : roundToInt(m_triangle->angleAt(3));
        m_angles[0] = 180 - beta - gamma;
        m_angles[1] = beta;
        m_angles[2] = gamma;
        const bool equalAngles =
            m_angles[0] == m_angles[1] || m_angles[1] == m_angles[2] || m_angles[0] == m_angles[2];
        // Scalene kinds must also differ after rounding, since the rounded angles are what gets
        // printed. Kinds 6 and 7 pass both tests.
        if (((k == 1 || k == 3 || k == 5) && equalAngles) || !triangleLooksLikeItsKind(*m_triangle, k)) {
            m_triangle.reset();
            ++m_scaleneRedraws;
            continue;
        }
        if (buildAngleQuestion(questionList, answerList, &identity))
            break;
        ++m_overlapRebuilds;
    }
    // Sorted so that the same angles at other vertices give the same identity constants.
    int sorted[3] = {m_angles[0], m_angles[1], m_angles[2]};
    sortThreeInts(sorted[0], sorted[1], sorted[2]);

    auto* question = new MExpQuestion;
    question->setFormat(s.multipleChoice == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity, sorted[0], sorted[1], sorted[2], 0, 0);
    static const char* const prompts[] = {"Classify by its sides: ", "Classify by its angles: ",
                                          "Classify by its angles and sides: ", "Find b: ", "Find x: "};
    static const char* const directions[] = {"Classify each triangle by its sides.",
                                             "Classify each triangle by its angles.",
                                             "Classify each triangle by its angles and sides.",
                                             "Find the measure of angle b.", "Find the value of x."};
    static const char* const descriptions[] = {"Classifying Triangles by Sides", "Classifying Triangles by Angles",
                                               "Classifying Triangles by Angles and Sides",
                                               "Finding Angle Measures in Triangles",
                                               "Using the Angle Sum of Triangles to Solve Equations"};
    // Clamped again because it indexes three tables of five texts.
    const int c = triangleClamped(s.complexity, 0, 4);
    question->setPrompt(prompts[c]);
    m_directions = directions[c];
    m_description = descriptions[c];
    question->setQuestionMath(questionList);
    // Tested before the wrong choices are drawn, so a repeat costs no further attempts.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    // The answer goes in before the wrong choices, which are drawn by changing m_answerValue, and
    // shuffling waits until all are set.
    question->setChoice(0, answerList, 1);
    if (!addDistractors(question)) {
        delete question;
        return m_attempts.cannotMakeQuestion("MTriangleClassificationsGenerator");
    }
    question->shuffleChoices(1);
    return question;
}
