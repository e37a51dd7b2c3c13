// The spoken text of a shape: its description or kind noun with the parts read from its children.

#include "mshape.h"

#include "mlabel.h"
#include "mlinesegment.h"
#include "msimplearc.h"
#include "msimplelinesegment.h"

#include <QColor>
#include <QPair>

#include <cstring>
#include <utility>

namespace {

// Angles 1 to 12 can be numbered in a part's name; higher numbers count as unnumbered.
constexpr int maxNumberedAngle = 12;

bool hasAnswerColour(const MElementStyle& style)
{
    const QColor& c = style.color();
    return c.red() == 200 && c.green() == 0 && c.blue() == 0;
}

bool endsWithPeriod(const CString& text)
{
    return !text.isEmpty() && text.endsWith(".");
}

bool textHas(const CString& text, const char* part)
{
    return text.indexOf(part) >= 0;
}

// The number after the first "Angle " in a name when it is 1 to 12, else 0.
int angleNumberInName(const CString& name)
{
    const char* const word = "Angle ";
    const int at = name.indexOf(word);
    if (at < 0)
        return 0;
    int value = 0;
    int digits = 0;
    for (int i = at + int(std::strlen(word)); i < name.length() && value <= maxNumberedAngle; ++i) {
        const char c = name.charAt(i);
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        ++digits;
    }
    return digits > 0 && value >= 1 && value <= maxNumberedAngle ? value : 0;
}

CString pluralCount(const char* format, int count)
{
    CString text;
    text.format(format, count, count == 1 ? "" : "s");
    return text;
}

void appendWithSeparator(CString& list, const CString& item, const char* separator)
{
    if (!list.isEmpty())
        list += separator;
    list += item;
}

// Whether a segment is an altitude dropped onto a side: its length is the figure's height, not a
// part of the side.
bool isAltitude(const MGeometryElement* element)
{
    return dynamic_cast<const MLineSegment*>(element) && textHas(element->name(), "Altitude")
           && !textHas(element->name(), "Base Extension");
}

// The labels of a shape's children in order, those of altitudes left out.
void labelsBesideAltitudes(const MShape& shape, QList<MLabel*>& out)
{
    for (MGeometryElement* child : shape.children()) {
        if (auto* label = dynamic_cast<MLabel*>(child))
            out.append(label);
        else if (const auto* sub = dynamic_cast<const MShape*>(child); sub && !isAltitude(sub))
            labelsBesideAltitudes(*sub, out);
    }
}

void appendLabelTexts(CString& text, const QList<MLabel*>& labels, int includeAnswers)
{
    for (const MLabel* label : labels) {
        const CString labelText = label->accessibleText(includeAnswers);
        if (!labelText.isEmpty())
            appendWithSeparator(text, labelText, " ");
    }
}

// A side's labels joined by blanks, with its tick count; empty for a plain side. The labels of an
// altitude dropped onto the side go to heights, naming the side they stand on ("and height 2.8 cm
// on the 6 cm side"), not into the side's text.
CString spokenSideText(const MLineSegment& side, int includeAnswers, CString* heights)
{
    CString text;
    QList<MLabel*> own;
    labelsBesideAltitudes(side, own);
    appendLabelTexts(text, own, includeAnswers);
    for (const MGeometryElement* child : side.children()) {
        if (isAltitude(child)) {
            CString height;
            appendLabelTexts(height, MShape::labelList(static_cast<const MShape*>(child)), includeAnswers);
            if (!height.isEmpty())
                appendWithSeparator(*heights, text.isEmpty() ? height : height + " on the " + text + " side", ", ");
        }
    }
    int ticks = 0;
    for (const MSimpleLineSegment* segment : MShape::lineSegmentList(&side)) {
        if (textHas(segment->name(), " Tick "))
            ++ticks;
    }
    if (ticks > 0) {
        const CString count = pluralCount("%i tick mark%s", ticks);
        text = text.isEmpty() ? "an unlabeled side with " + count : text + " with " + count;
    }
    return text;
}

bool isSide(const MGeometryElement* child)
{
    const CString& n = child->name();
    return dynamic_cast<const MLineSegment*>(child) && (textHas(n, " Side ") || n.startsWith("Side "))
           && !textHas(n, "Bisector");
}

QList<MLineSegment*> sidesOf(const MGeometryElement* element)
{
    QList<MLineSegment*> sides;
    if (const auto* shape = dynamic_cast<const MShape*>(element)) {
        for (MGeometryElement* child : shape->children())
            if (isSide(child))
                sides.append(static_cast<MLineSegment*>(child));
    }
    return sides;
}

QList<MLabel*> ownLabels(const MShape& side)
{
    QList<MLabel*> labels;
    for (MGeometryElement* child : side.children())
        if (auto* label = dynamic_cast<MLabel*>(child))
            labels.append(label);
    return labels;
}

// The sides of a prism's base whose length is written beside the top's side instead (the base
// side is hidden), as pairs of base side and top side: children 0 and 1 named "<name> Base" and
// "<name> Top" with as many sides.
QList<QPair<MLineSegment*, MLineSegment*>> lengthsOnTop(const MShape& shape)
{
    QList<QPair<MLineSegment*, MLineSegment*>> pairs;
    const MGeometryElement* base = shape.childAt(0);
    const MGeometryElement* top = shape.childAt(1);
    if (!base || !top || !base->name().endsWith(" Base") || !top->name().endsWith(" Top"))
        return pairs;
    const QList<MLineSegment*> baseSides = sidesOf(base);
    const QList<MLineSegment*> topSides = sidesOf(top);
    if (baseSides.size() != topSides.size())
        return pairs;
    for (int i = 0; i < baseSides.size(); ++i) {
        if (ownLabels(*baseSides[i]).isEmpty() && !ownLabels(*topSides[i]).isEmpty())
            pairs.append(qMakePair(baseSides[i], topSides[i]));
    }
    return pairs;
}

// The solids name the parts that carry a length by what the length is: the measuring segment, its
// callout arrow or leader, or its label ("Cylinder Height Label" on a side). The words are matched in
// this order ("Slant Height" before "Height"), each with the words the length is read with.
constexpr std::pair<const char*, const char*> measuredLengths[] = {
    {"Slant Height", "slant height"}, {"Base Altitude", "base altitude"}, {"Base Edge", "base edge"},
    {"Diameter", "diameter"},         {"Radius", "radius"},               {"Height", "height"},
};

const char* measuredLength(const CString& name)
{
    for (const auto& [word, spoken] : measuredLengths) {
        if (textHas(name, word))
            return spoken;
    }
    return nullptr;
}

// What the labelled part of a solid measures, by its own name or its labels' names; null for a part
// that names no length.
const char* measuredLengthOf(const MGeometryElement& part, const QList<MLabel*>& labels)
{
    if (const char* length = measuredLength(part.name()))
        return length;
    for (const MLabel* label : labels) {
        if (const char* length = measuredLength(label->name()))
            return length;
    }
    return nullptr;
}

// The shapes read with their measured lengths: the solids, by the noun they read as.
bool readsAsSolid(const CString& noun)
{
    for (const char* solid : {"a cone", "a cylinder", "a sphere", "a prism", "a rectangular prism", "a pyramid"}) {
        if (noun == solid)
            return true;
    }
    return false;
}

// Items joined by commas, the last two by "and".
CString joinedWithAnd(const QList<CString>& items)
{
    CString text;
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

} // namespace

CString MShape::accessibleText(int includeAnswers) const
{
    if (includeAnswers == 0 && hasAnswerColour(style()))
        return CString();

    // A prism is read with the lengths written on its top as its base's own, so that the base is
    // read whole and a height drawn to a hidden side names that side.
    if (!lengthsOnTop(*this).isEmpty()) {
        MShape copy(*this);
        for (const auto& [baseSide, topSide] : lengthsOnTop(copy)) {
            for (MLabel* label : ownLabels(*topSide))
                baseSide->addChild(topSide->detachChild(label));
        }
        return copy.accessibleText(includeAnswers);
    }

    CString text = description();
    if (endsWithPeriod(text)) {
        // A complete text, followed by the children that describe themselves the same way.
        CString appended;
        for (const MGeometryElement* child : children()) {
            if (!endsWithPeriod(child->description()))
                continue;
            const CString childText = child->accessibleText(includeAnswers);
            if (!childText.isEmpty())
                appended += "  " + childText;
        }
        if (appended.isEmpty())
            return text;
        text.replaceAll("A blank number line", "A number line");
        return text + appended;
    }

    int composed = 0;
    QList<CString> others;
    CString parts = composeParts(includeAnswers, &composed, &others);
    if (!composed) {
        for (const CString& other : others)
            appendWithSeparator(parts, other, endsWithPeriod(parts) ? "  " : ", ");
    }
    if (textHas(parts, "A blank number line") && textHas(parts, "On the number line:"))
        parts.replaceAll("A blank number line", "A number line");

    const CString head = text.isEmpty() ? kindNoun() : text;
    if (head.isEmpty())
        return parts;
    if (parts.isEmpty())
        return head;
    return head + " with " + parts;
}

CString MShape::describeParts(int includeAnswers, int* composed) const
{
    int flag = 0;
    const CString parts = composeParts(includeAnswers, &flag, nullptr);
    if (composed)
        *composed = flag;
    return parts;
}

CString MShape::composeParts(int includeAnswers, int* composed, QList<CString>* others) const
{
    *composed = 0;
    // A solid reads its measured lengths by what they are, then its base ("a pyramid with base edge
    // 3 cm and height 5 cm; base: a triangle with sides: 5 cm").
    const bool solid = readsAsSolid(description().isEmpty() ? kindNoun() : description());
    QList<CString> measures;
    CString base;
    CString vertexLabels;
    CString sides;
    CString heights;
    CString angleLabels;
    CString otherParts;
    int arcMarks[maxNumberedAngle + 1] = {};
    int rightAngleMarks[maxNumberedAngle + 1] = {};
    int unnumberedArcs = 0;
    int unnumberedRightAngles = 0;
    bool found = false;

    for (const MGeometryElement* child : children()) {
        const CString& n = child->name();

        if (const auto* part = dynamic_cast<const MShape*>(child); solid && part) {
            const QList<MLabel*> labels = labelList(part);
            if (const char* length = labels.isEmpty() ? nullptr : measuredLengthOf(*part, labels)) {
                CString said;
                appendLabelTexts(said, labels, includeAnswers);
                if (!said.isEmpty())
                    measures.append(CString(length) + " " + said);
                found = true;
                continue;
            }
            if (n == "Base" || n.endsWith(" Base")) {
                base = part->accessibleText(includeAnswers);
                found = found || !base.isEmpty();
                continue;
            }
            // A prism's top, its lengths read with the base, adds nothing to it.
            if ((n == "Top" || n.endsWith(" Top")) && labels.isEmpty())
                continue;
        }

        if (isSide(child)) {
            const CString text = spokenSideText(*static_cast<const MLineSegment*>(child), includeAnswers, &heights);
            if (text.isEmpty()) {
                *composed = 1;
            } else {
                appendWithSeparator(sides, text, ", ");
                found = true;
            }
            continue;
        }

        if (dynamic_cast<const MLabel*>(child) && textHas(n, "Label")) {
            CString* list = textHas(n, "Point") ? &vertexLabels : textHas(n, "Angle") ? &angleLabels : nullptr;
            if (list) {
                const CString text = child->accessibleText(includeAnswers);
                if (!text.isEmpty()) {
                    appendWithSeparator(*list, text, ", ");
                    found = true;
                }
                continue;
            }
        }

        if (dynamic_cast<const MSimpleArc*>(child) && textHas(n, "Arc")) {
            found = true;
            if (const int angle = angleNumberInName(n))
                ++arcMarks[angle];
            else
                ++unnumberedArcs;
            continue;
        }

        // A bracket is counted once, never by its two strokes.
        if (textHas(n, "Right Angle Bracket") && !textHas(n, " Part ")) {
            found = true;
            if (const int angle = angleNumberInName(n))
                ++rightAngleMarks[angle];
            else
                ++unnumberedRightAngles;
            continue;
        }

        const CString text = child->accessibleText(includeAnswers);
        if (!text.isEmpty() && !(text == "a line segment")) {
            appendWithSeparator(otherParts, text, ", ");
            if (others)
                others->append(text);
        }
    }

    if (!heights.isEmpty()) {
        heights = "height " + heights;
        found = true;
    }
    if (!found && !*composed)
        return CString();
    *composed = 1;

    CString result;
    auto section = [&result](const CString& text) {
        if (!text.isEmpty())
            appendWithSeparator(result, text, "; ");
    };
    section(joinedWithAnd(measures));
    if (!base.isEmpty())
        section("base: " + base);
    if (!vertexLabels.isEmpty())
        section("vertices labeled " + vertexLabels);
    if (!sides.isEmpty())
        section("sides: " + sides + (heights.isEmpty() ? CString() : " and " + heights));
    else
        section(heights);
    if (!angleLabels.isEmpty())
        section("angles labeled " + angleLabels);
    for (int i = 1; i <= maxNumberedAngle; ++i) {
        if (arcMarks[i] > 0) {
            CString text;
            text.format("%i arc mark%s on angle %i", arcMarks[i], arcMarks[i] == 1 ? "" : "s", i);
            section(text);
        }
        if (rightAngleMarks[i] > 0) {
            CString text;
            text.format("a right-angle mark at angle %i", i);
            section(text);
        }
    }
    if (unnumberedArcs > 0)
        section(pluralCount("%i angle arc mark%s", unnumberedArcs));
    if (unnumberedRightAngles > 0)
        section(pluralCount("%i right-angle mark%s", unnumberedRightAngles));
    section(otherParts);
    return result;
}
