/*
 * Builds small drawn notations for mathematical text, such as a name under a bar or arc or beside
 * an angle, triangle or circle sign, and a few ready-made labels. A sign and its name are joined
 * in one shape with its own coordinates, y growing upwards and the name anchored at y 0, and that
 * shape becomes the sole content of the output. The notations other than a plain lineNotation that
 * show a name also get a bracketed edit text such as "[angle ABC]". The label functions replace
 * the label passed in.
 */
#include "notationfigures.h"

#include "inkmeasure.h"
#include "mathglyphs.h"
#include "mbezierfigure.h"
#include "mcircle.h"
#include "mexpression.h"
#include "mfancytext.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpointelement.h"
#include "mshape.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"

namespace {

// Pen of the drawn signs: solid, flat cap, miter join, width 8.
constexpr int signPenCode = 0x2200;
constexpr int signWidth = 8;
// Alignment codes: 17 goes with text to the right of its point, as the names are, 18 with text to
// the left, as the prefixes at x -10 are.
constexpr int nameAfterAnchor = 17;
constexpr int nameBeforeAnchor = 18;

// The name in italics in a label at the point: centred when made, then placed by code.
MLabel* nameLabel(const CString& text, const MPoint& at, int code)
{
    MMathObject item(text);
    item.setItalic(true);
    auto* label = new MLabel(MMathList(item), at, MLabel::AlignCentred);
    label->setAlignment(code);
    return label;
}

void styleSign(MGeometryElement* sign)
{
    sign->style().setPenCode(signPenCode);
    sign->style().setWidth(signWidth);
}

// A notation shape on the text baseline, named by its marked text, as the only item of out.
void finishNotation(MMathList& out, MShape* shape, const CString& reference)
{
    shape->setManualEditName(reference);
    shape->setLayoutMode(MShape::KeepOwnCoordinates);
    out.deleteAll();
    out.appendShape(shape);
}

// The italic name as a list, wrapped into a bar notation named by its marked text.
MMathList barReference(const CString& name, bool arrowAtEnd, bool arrowAtStart, const char* keyword)
{
    // The extra parentheses make this a variable; without them C++ would read the line as
    // declaring a function with a parameter called name.
    MMathList nameList((MMathObject(name)));
    nameList.setItalic(1);
    MMathList out;
    lineNotation(out, nameList, arrowAtEnd, arrowAtStart);
    // lineNotation sets no edit text, so it is added to the finished bar here. The keyword brings
    // the opening bracket and the blank: "[ray " and AB give "[ray AB]".
    if (out.count() > 0) {
        if (MShape* shape = out.at(0)->shape()) {
            shape->setName(CString());
            shape->setManualEditName(CString(keyword) + name + "]");
        }
    }
    return out;
}

} // namespace

void lineNotation(MMathList& out, const MMathList& name, bool arrowAtEnd, bool arrowAtStart)
{
    auto* label = new MLabel(name, MPoint(0, 0), MLabel::AlignCentred);
    label->setAlignment(nameAfterAnchor);
    const MIntSize size = label->size();
    const int w = size.width;
    const double y = size.height - 60;
    const int start = arrowAtStart ? 21 : 6;
    double left = start;
    double right = w + 20;
    // A narrow name gets a bar about as long as one of width 100, widened equally on both sides.
    // Without a start arrow, width 60 gives -14 to 100, a length of 114, just as width 100 gives 6
    // to 120. The halving is in integers, so an odd width loses one unit.
    if (w < 100) {
        left = start - (100 - w) / 2;
        right = w + 20 + (100 - w) / 2;
    }
    auto* bar = new MLineSegment(MPoint(left, y), MPoint(right, y), CString());
    if (MSimpleLineSegment* segment = bar->segment())
        segment->style().setPenCode(256);
    if (arrowAtEnd)
        bar->addArrowAtEnd(0.4, 0);
    if (arrowAtStart)
        bar->addArrowAtStart(0.4, 0);
    bar->addChild(label);
    bar->setLayoutMode(MShape::KeepOwnCoordinates);
    out.deleteAll();
    out.appendShape(bar);
}

MMathList lineReference(const CString& name)
{
    return barReference(name, true, true, "[line ");
}

MMathList rayReference(const CString& name)
{
    return barReference(name, true, false, "[ray ");
}

MMathList segmentReference(const CString& name)
{
    return barReference(name, false, false, "[segment ");
}

void arcNotation(MMathList& out, const CString& name, const CString& prefix)
{
    auto* shape = new MShape;
    MLabel* label = nameLabel(name, MPoint(0, 0), nameAfterAnchor);
    shape->addChild(label);
    const MLayoutBox ink = measureInk(label->content());
    const double width = ink.width();
    const double ascent = ink.ascent();
    // The ends lie 32 above the measured ink, so the arc rises with tall letters, and it reaches
    // 20 past the ink width.
    const MPoint p0(0, ascent + 32);
    const MPoint p3(width + 20, ascent + 32);
    // The apex is only a target for the control points, which lie 60% of the way to it from each
    // end. For width 100 the ends are at x 0 and 120, the apex at 60 and the controls at 36 and
    // 84, all controls being 65 above the ink.
    const MPoint apex((width + 20) / 2, ascent + 87);
    const auto control = [&apex](const MPoint& p) {
        return MPoint((12 * apex.x + 8 * p.x) / 20, (12 * apex.y + 8 * p.y) / 20);
    };
    auto* arc = new MBezierFigure(CString());
    arc->addCurve(p0, control(p0), control(p3), p3);
    shape->addChild(arc);
    if (!prefix.isEmpty())
        shape->addChild(nameLabel(prefix, MPoint(-10, 0), nameBeforeAnchor));
    // Case matters only for the drawing: "m" and "M" both give "[measure of arc ". A prefix other
    // than M or L is still drawn, but the edit text stays "[arc ".
    CString letter = prefix;
    letter.toUpperAscii();
    const char* reference = "[arc ";
    if (letter == "M")
        reference = "[measure of arc ";
    else if (letter == "L")
        reference = "[length of arc ";
    finishNotation(out, shape, CString(reference) + name + "]");
}

void circleNotation(MMathList& out, const CString& name)
{
    auto* shape = new MShape;
    shape->addChild(nameLabel(name, MPoint(0, 0), nameAfterAnchor));
    // With radius 75 about x -79 the circle ends at x -4, just left of the name at 0; the dot
    // below repeats the same centre and must move with it.
    auto* circle = new MCircle(-79, 83, 75, CString());
    circle->style().setWidth(signWidth);
    circle->propagateStyle();
    shape->addChild(circle);
    auto* centre = new MPointElement(MPoint(-79, 83));
    centre->style().setWidth(12);
    shape->addChild(centre);
    finishNotation(out, shape, CString("[circle ") + name + "]");
}

void angleNotation(MMathList& out, const CString& name, bool measure)
{
    auto* shape = new MShape;
    auto* sign = new MSimplePolyLine;
    // The corner is the middle point, so the order of the points matters. After the lift the level
    // arm lies at y 7, and the name starts 15 beyond its end at x 140.
    sign->addPoint(MPoint(140, 0));
    sign->addPoint(MPoint(0, 0));
    sign->addPoint(MPoint(120, 130));
    styleSign(sign);
    sign->translate(0, 7);
    shape->addChild(sign);
    shape->addChild(nameLabel(name, MPoint(155, 0), nameAfterAnchor));
    if (measure)
        shape->addChild(nameLabel(CString("m"), MPoint(-10, 0), nameBeforeAnchor));
    finishNotation(out, shape, CString(measure ? "[measure of angle " : "[angle ") + name + "]");
}

void triangleNotation(MMathList& out, const CString& name)
{
    auto* shape = new MShape;
    // A polygon closes itself, so three points are enough; lifted by 7, its tip is at y 157.
    auto* sign = new MSimplePolygon(0);
    sign->addPoint(MPoint(0, 0));
    sign->addPoint(MPoint(70, 150));
    sign->addPoint(MPoint(140, 0));
    styleSign(sign);
    sign->translate(0, 7);
    shape->addChild(sign);
    shape->addChild(nameLabel(name, MPoint(155, 0), nameAfterAnchor));
    finishNotation(out, shape, CString("[triangle ") + name + "]");
}

void segmentMeasureNotation(MMathObject& out, const CString& name)
{
    // No bar is drawn here: the bare italic name stands for the length, and only the edit text
    // mentions a segment. The result is a single object, not a list, so finishNotation does not
    // fit.
    auto* shape = new MShape;
    MMathObject item(name);
    item.setItalic(true);
    shape->addChild(new MLabel(MMathList(item), MPoint(0, 0), nameAfterAnchor));
    shape->setManualEditName(CString("[measure of segment ") + name + "]");
    shape->setLayoutMode(MShape::KeepOwnCoordinates);
    out = MMathObject(shape);
}

MMathObject congruenceSignObject()
{
    const CString glyph(mathGlyph(81));
    // The glyph and the font belong together: both depend on which glyph set is in use.
    const char* family = useUnicodeGlyphs() ? "Times New Roman" : "Symbol";
    MMathList content(MMathObject(MFancyText(glyph, 0, 12, CString(family), 0)));
    auto* shape = new MShape;
    shape->addChild(new MLabel(content, MPoint(0, 0), nameAfterAnchor));
    shape->setLayoutMode(MShape::KeepOwnCoordinates);
    return MMathObject(shape);
}

void makeFancyTextLabel(MLabel& out, const CString& text, int pointSize, const CString& family)
{
    MMathList content(MMathObject(MFancyText(text, 0, pointSize, family, 0)));
    out = MLabel(content, MPoint(0, 0), MLabel::AlignCentred);
}

void italicTimesLabel(MLabel& out, const CString& text, int pointSize, int colour)
{
    MMathList content(MMathObject(MFancyText(text, FancyTextItalic, pointSize, CString("Times New Roman"), colour)));
    out = MLabel(content, MPoint(0, 0), MLabel::AlignCentred);
}

void italicTimesLabel(MLabel& out, int characterCode, int pointSize, int colour)
{
    // One QChar is a single UTF-16 unit, so the code must lie between 0 and 0xFFFF.
    italicTimesLabel(out, CString(QString(QChar(characterCode))), pointSize, colour);
}

void numberWithUnitLabel(MLabel& out, double value, const CString& unit, int pointSize, int colour)
{
    MMathList content;
    content.append(MMathObject(MExpression(value)));
    if (!unit.isEmpty()) {
        // The bytes are the UTF-8 degree sign, which sits close to the number: 90 gives "90°",
        // while 5 with "cm" gives "5 cm". A unit that brings its own leading blank gets no second
        // one.
        const bool attached = unit == "\xc2\xb0" || unit.startsWith(" ");
        content.append(MMathObject(attached ? unit : CString(" ") + unit));
    }
    // Set after both parts are appended so that number and unit match; the size is in twentieths
    // of a point, 12 becoming 240.
    content.setFontSize(pointSize * 20);
    content.setColor(colour);
    out = MLabel(content, MPoint(0, 0), MLabel::AlignCentred);
}
