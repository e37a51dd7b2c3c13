#include "notationfigures.h"

#include "mathglyphs.h"
#include "mexpression.h"
#include "mfancytext.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mshape.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"

namespace {

// Pen of the drawn signs: solid, flat cap, miter join, width 8.
constexpr int signPenCode = 0x2200;
constexpr int signWidth = 8;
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

} // namespace

void angleNotation(MMathList& out, const CString& name, bool measure)
{
    auto* shape = new MShape;
    auto* sign = new MSimplePolyLine;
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
    italicTimesLabel(out, CString(QString(QChar(characterCode))), pointSize, colour);
}

void numberWithUnitLabel(MLabel& out, double value, const CString& unit, int pointSize, int colour)
{
    MMathList content;
    content.append(MMathObject(MExpression(value)));
    if (!unit.isEmpty()) {
        const bool attached = unit == "\xc2\xb0" || unit.startsWith(" ");
        content.append(MMathObject(attached ? unit : CString(" ") + unit));
    }
    content.setFontSize(pointSize * 20);
    content.setColor(colour);
    out = MLabel(content, MPoint(0, 0), MLabel::AlignCentred);
}
