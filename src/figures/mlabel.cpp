/*
 * Places mathematical or plain text at an anchor point, measures and paints it, and carries it
 * through the transforms of a figure without resizing its content. An alignment code says which
 * part of the text box lies on the anchor; a label with a direction chooses that code again, from
 * its measured size, when a transform turns the direction. Painting and measuring both take the
 * text's position from textOrigin and pivot. The layout and ink boxes are measured on first use
 * and then kept, so code that changes the content has to drop them.
 */
#include "mlabel.h"

#include "carchive.h"
#include "exacttrig.h"
#include "geometryhelpers.h"
#include "inkmeasure.h"
#include "mexception.h"
#include "mfancytext.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "msimplelinesegment.h"
#include "mverticallist.h"
#include "numberfunctions.h"
#include "pointlist.h"
#include "roundingfunctions.h"

#include <QByteArray>
#include <QHash>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>

// Loading starts from this empty label; its anchor and code hold only until serialize reads the
// stored ones.
VELTO_IMPLEMENT_SERIAL_FACTORY(MLabel, "CObject", 1, []() -> CObject* { return new MLabel(MPoint(0, 0), 68); })

namespace {

constexpr std::int32_t plainVersion = 2;
constexpr std::int32_t turnedVersion = 3;
constexpr int plainTextPointSize = 8;
constexpr const char* plainTextFamily = "Arial";

} // namespace

// Construction --------------------------------------------------------------------------------------

MLabel::MLabel(const MMathList& content, const MPoint& anchor, int code, const CString& name)
    : MGeometryElement(name), m_content(content), m_anchor(anchor), m_alignment(code)
{
}

MLabel::MLabel(const MMathObject& item, const MPoint& anchor, int code, const CString& name)
    : MGeometryElement(name), m_content(item), m_anchor(anchor), m_alignment(code)
{
}

// alignTowards needs the size of the content, so it runs in the body, once the members are set.
// The starting code remains when the content has no size.
MLabel::MLabel(const MMathObject& item, const MPoint& anchor, const MVector& direction, const CString& name)
    : MGeometryElement(name), m_content(item), m_anchor(anchor), m_alignment(AlignCentred), m_direction(direction)
{
    alignTowards(m_direction.angle());
}

MLabel::MLabel(const char* text, const MPoint& anchor, int code, const CString& name)
    : MLabel(CString(text), anchor, code, name)
{
}

MLabel::MLabel(const CString& text, const MPoint& anchor, int code, const CString& name)
    : MGeometryElement(name),
      m_content(MMathObject(MFancyText(text, 0, plainTextPointSize, CString(plainTextFamily), 0))),
      m_anchor(anchor),
      m_alignment(code)
{
}

MLabel::MLabel(const MPoint& anchor, int code, const CString& name)
    : MGeometryElement(name), m_anchor(anchor), m_alignment(code)
{
}

// The measured boxes and their flags are copied along with the content they belong to, so a copy
// need not measure again. A new member has to be added both here and in the assignment below.
MLabel::MLabel(const MLabel& other)
    : MGeometryElement(other),
      m_content(other.m_content),
      m_inkBox(other.m_inkBox),
      m_inkMeasured(other.m_inkMeasured),
      m_layoutBox(other.m_layoutBox),
      m_layoutMeasured(other.m_layoutMeasured),
      m_anchor(other.m_anchor),
      m_alongCentre(other.m_alongCentre),
      m_alignment(other.m_alignment),
      m_attachPoint(other.m_attachPoint),
      m_hasAttachPoint(other.m_hasAttachPoint),
      m_rotation(other.m_rotation),
      m_direction(other.m_direction)
{
}

MLabel& MLabel::operator=(const MLabel& other)
{
    if (&other == this)
        return *this;
    MGeometryElement::operator=(other);
    m_content = other.m_content;
    m_inkBox = other.m_inkBox;
    m_inkMeasured = other.m_inkMeasured;
    m_layoutBox = other.m_layoutBox;
    m_layoutMeasured = other.m_layoutMeasured;
    m_anchor = other.m_anchor;
    m_alongCentre = other.m_alongCentre;
    m_alignment = other.m_alignment;
    m_attachPoint = other.m_attachPoint;
    m_hasAttachPoint = other.m_hasAttachPoint;
    m_rotation = other.m_rotation;
    m_direction = other.m_direction;
    return *this;
}

MLabel::~MLabel() = default;

// Placement -------------------------------------------------------------------------------------------

void MLabel::setAlignment(int code)
{
    // An explicit code and a direction exclude each other: were the direction kept, the next
    // rotation or reflection would replace the code chosen here.
    m_alignment = code;
    m_direction = MVector(0, 0);
}

void MLabel::setDirection(const MVector& direction)
{
    m_direction = direction;
    alignTowards(m_direction.angle());
}

// Chooses the code from the angle at which the anchor is seen from the label. A label 100 wide and
// 20 high has e = 1.1 and f = 63.4 degrees: direction 0 gives a = 180 and code 65, direction 30
// gives 210 and 33, direction 90 gives 270 and 36. The corner codes thus cover wide ranges, the
// side codes of a flat label very narrow ones.
void MLabel::alignTowards(double degrees)
{
    // Along labels keep their code; only their centre is worked out again.
    if (m_alignment == AlignAlong) {
        placeAlong(degrees);
        return;
    }
    // The direction from the label back to the anchor.
    const double a = normalizeDegrees(degrees + 180);
    const MIntSize s = size();
    const double w = s.width;
    const double h = s.height;
    // An empty label has no box to turn: its code stays.
    if (w == 0 && h == 0)
        return;
    // e: the angle of a box ten times flatter than the label, f: of one ten times taller.
    const double e = radiansToDegrees(std::atan2(h / 10, w));
    const double f = radiansToDegrees(std::atan2(h, w / 10));
    if (a <= e || a > 360 - e)
        m_alignment = AlignRight | AlignMiddle;   // 66: left of the anchor
    if (e < a && a < f)
        m_alignment = AlignRight | AlignTop;   // 10: below left
    if (f <= a && a <= 180 - f)
        m_alignment = AlignCentre | AlignTop;   // 12: below
    if (180 - f < a && a < 180 - e)
        m_alignment = AlignLeft | AlignTop;   // 9: below right
    if (180 - e <= a && a <= 180 + e)
        m_alignment = AlignLeft | AlignMiddle;   // 65: right
    if (180 + e < a && a < 180 + f)
        m_alignment = AlignLeft | AlignBottom;   // 33: above right
    if (180 + f <= a && a <= 360 - f)
        m_alignment = AlignCentre | AlignBottom;   // 36: above
    if (360 - f < a && a < 360 - e)
        m_alignment = AlignRight | AlignBottom;   // 34: above left
}

// Puts the centre of the box on the ray from the anchor, at half the diagonal times the cosine of
// the angle between ray and diagonal. A box of 80 by 60 has a half diagonal of 50 and beta 36.9:
// direction 0 moves the centre 50 · 0.8 = 40 to the right, half the width, and direction 90 moves
// it 30 up, half the height.
void MLabel::placeAlong(double degrees)
{
    const MIntSize s = size();
    const double w = s.width;
    const double h = s.height;
    // The angle of the box diagonal (0 for an empty label, whose centre then stays on the anchor).
    const double beta = normalizeDegrees(radiansToDegrees(std::atan2(h, w)));
    const double c = normalizeDegrees(degrees + 180);
    double diagonal = beta;
    // Takes the diagonal that lies in the same quadrant as c, that is, the one to the corner
    // facing the anchor.
    if (c >= 270)
        diagonal = 360 - beta;
    else if (c >= 180)
        diagonal = 180 + beta;
    else if (c >= 90)
        diagonal = 180 - beta;
    const double delta = angleBetweenDirections(c, diagonal);
    const double d = std::sqrt(w * w + h * h) * 0.5 * std::cos(degreesToRadians(delta));
    m_alongCentre = m_anchor + MVector(c - 180) * d;
}

// From here on scale moves the label as a rigid whole with this point; the other transforms merely
// carry the point along.
void MLabel::setAttachPoint(const MPoint& point)
{
    m_attachPoint = point;
    m_hasAttachPoint = 1;
}

// Gives the left end of the baseline, with y upward. Without a flag for an axis the anchor's own
// coordinate stands, so a left-aligned text starts at the anchor. With ascent 12, descent 4 and
// height 16, AlignMiddle lowers the baseline by 12 - 8 = 4, and the box reaches 8 above and 8
// below the anchor.
MPoint MLabel::textOrigin(const MLayoutBox& box) const
{
    const int w = box.width();
    const int h = box.height();
    const int d = box.descent();
    const int a = box.ascent();
    if (m_alignment == AlignAlong)
        return MPoint(m_alongCentre.x - w * 0.5, m_alongCentre.y - (a - h / 2));
    MPoint p(m_anchor);
    if (m_alignment & AlignTop)
        p.y -= a;
    if (m_alignment & AlignBottom)
        p.y += d;
    if (m_alignment & AlignMiddle)
        p.y -= a - h / 2;
    if (m_alignment & AlignRight)
        p.x -= w;
    if (m_alignment & AlignCentre)
        p.x -= w * 0.5;
    return p;
}

// The point about which a turned text rotates; draw and extents must both use it, or the measured
// box would leave the painted text.
MPoint MLabel::pivot() const
{
    return m_alignment == AlignAlong ? m_alongCentre : m_anchor;
}

// Content -----------------------------------------------------------------------------------------------

void MLabel::setTextColor(int colour)
{
    m_inkMeasured = m_layoutMeasured = false;
    for (int i = 0; i < m_content.count(); ++i) {
        MMathObject* item = m_content.at(i);
        // A rich text keeps its colour in its own run, a vertical list in its lines, every other
        // item in its holder.
        if (MFancyText* text = item->fancyText())
            text->setColour(colour);
        else if (MVerticalList* lines = item->verticalList())
            lines->setColor(colour);
        else
            item->setColor(colour);
    }
}

// Clears the label's own boxes and the sizes cached inside the content, so that the next
// measurement starts afresh at both levels.
void MLabel::invalidateLayout()
{
    m_inkMeasured = m_layoutMeasured = false;
    m_content.clearCachedSizes(1);
}

bool MLabel::hasIllFormedItem() const
{
    return m_content.hasIllFormedItem();
}

bool MLabel::largestMagnitude(double* out) const
{
    return m_content.largestMagnitude(out);
}

// Compares anchor and content only: labels that differ in alignment, rotation, style or name still
// count as equal.
int MLabel::equals(const MLabel& other) const
{
    return m_anchor == other.m_anchor && m_content.isEqual(other.m_content) ? 1 : 0;
}

namespace {

// Ink is measured by painting into an image; labels of equal content (the numbers of every plane)
// share it, kept per thread by the content's stored form and its layout box (which a change of
// fonts alters).
MLayoutBox sharedInkBox(const MMathList& constContent)
{
    // The cast is needed because serialize serves both storing and loading; the archive below only
    // stores.
    MMathList& content = const_cast<MMathList&>(constContent);
    const MLayoutBox box = content.measure();
    QByteArray key;
    {
        // The archive ends with this block, before the key is used for the lookup.
        CArchive ar(&key, CArchive::Store);
        content.serialize(ar);
        ar.writeInt32(box.width());
        ar.writeInt32(box.ascent());
        ar.writeInt32(box.descent());
    }
    thread_local QHash<QByteArray, MLayoutBox> inkBoxes;
    const auto found = inkBoxes.constFind(key);
    if (found != inkBoxes.constEnd())
        return *found;
    const MLayoutBox measured = measureInk(content);
    // A full table is emptied as a whole before the new entry goes in, so it never holds more than
    // 4096 boxes.
    if (inkBoxes.size() >= 4096)
        inkBoxes.clear();
    inkBoxes.insert(key, measured);
    return measured;
}

} // namespace

// Each of the two boxes has its own flag and is measured only when first asked for. The flags are
// the sole sign that a box is valid, so a change of the content that leaves them set would keep
// returning the old size.
MLayoutBox MLabel::contentBox(int ink) const
{
    if (!ink) {
        if (!m_layoutMeasured) {
            m_layoutBox = m_content.measure();
            m_layoutMeasured = true;
        }
        return m_layoutBox;
    }
    if (!m_inkMeasured) {
        m_inkBox = sharedInkBox(m_content);
        m_inkMeasured = true;
    }
    return m_inkBox;
}

QList<MPrintable*> MLabel::childPrintables()
{
    // The caller can change the items through the returned pointers, so the boxes are dropped
    // beforehand. A change made after the label has been measured again needs invalidateLayout.
    m_inkMeasured = m_layoutMeasured = false;
    return m_content.childPrintables();
}

CString MLabel::accessibleText(int includeAnswers) const
{
    const QColor& c = style().color();
    if (includeAnswers == 0 && c.red() == 200 && c.green() == 0 && c.blue() == 0)
        return CString();
    // A description takes precedence over the content; the content is read out only when there is
    // none, as markup where it supports the shorter notation and otherwise as plain text.
    if (!description().isEmpty())
        return description();
    if (m_content.isEmpty())
        return CString();
    if (m_content.supportsNotation(NotationShorter))
        return m_content.delimitedMarkup(NotationShorter);
    return m_content.toPlainText();
}

// Transforms (the content's size never changes) ------------------------------------------------------------

void MLabel::scale(double factor)
{
    // The distance between attach point and anchor is kept, because the text does not grow either.
    // With the attach point at (100, 0), the anchor at (110, 0) and factor 2, the anchor goes to
    // (210, 0), not (220, 0).
    if (m_hasAttachPoint) {
        const MPoint oldAttach = m_attachPoint;
        m_attachPoint.scaleBy(factor);
        const MVector shift(oldAttach, m_attachPoint);
        m_anchor += shift;
        m_alongCentre += shift;
        return;
    }
    m_anchor.scaleBy(factor);
    m_alongCentre.scaleBy(factor);
}

void MLabel::rotate(MPoint centre, double degrees)
{
    MPoint points[] = {m_anchor, m_alongCentre, m_attachPoint};
    PointList::rotate(points, centre, degrees);
    m_anchor = points[0];
    m_alongCentre = points[1];
    m_attachPoint = points[2];
    // Comes after the points have moved, since an along label computes its centre from the new
    // anchor. Only the placement follows the turn: m_rotation stays, so the text keeps its own
    // slope.
    if (hasDirection()) {
        m_direction = m_direction.rotated(degrees);
        alignTowards(m_direction.angle());
    }
}

void MLabel::translate(double dx, double dy)
{
    MPoint points[] = {m_anchor, m_alongCentre, m_attachPoint};
    PointList::translate(points, dx, dy);
    m_anchor = points[0];
    m_alongCentre = points[1];
    m_attachPoint = points[2];
}

void MLabel::reflect(const MSimpleLineSegment& mirror)
{
    const bool directed = hasDirection();
    MVector newDirection;
    // Both ends are reflected while the anchor is still the old one; their difference no longer
    // depends on where the mirror lies. Across a vertical mirror the direction (1, 0) becomes (-1,
    // 0), and a label right of its anchor changes to code 66, left of it.
    if (directed) {
        const MPoint tip = mirror.reflectPoint(m_anchor + m_direction);
        newDirection = MVector(mirror.reflectPoint(m_anchor), tip);
    }
    MPoint points[] = {m_anchor, m_alongCentre, m_attachPoint};
    PointList::reflect(points, mirror);
    m_anchor = points[0];
    m_alongCentre = points[1];
    m_attachPoint = points[2];
    if (directed) {
        m_direction = newDirection;
        alignTowards(m_direction.angle());
    }
}

void MLabel::rotate3D(double z, double angleX, double angleY)
{
    // In perspective the image of a direction depends on where it starts, so it is taken from the
    // anchor and its tip before the anchor itself is moved.
    if (hasDirection()) {
        MPoint ends[] = {m_anchor, m_anchor + m_direction};
        PointList::rotate3D(ends, z, angleX, angleY);
        m_direction = MVector(ends[0], ends[1]);
        alignTowards(m_direction.angle());
    }
    MPoint points[] = {m_anchor, m_alongCentre, m_attachPoint};
    PointList::rotate3D(points, z, angleX, angleY);
    m_anchor = points[0];
    m_alongCentre = points[1];
    m_attachPoint = points[2];
}

void MLabel::mapToBasis(const MVector& a, const MVector& b)
{
    // With a = (2, 0) and b = (0, 1) the direction (1, 1) becomes (2, 1), about 27 degrees instead
    // of 45, so the code has to be chosen again.
    if (hasDirection()) {
        MPoint ends[] = {m_anchor, m_anchor + m_direction};
        PointList::mapToBasis(ends, a, b);
        m_direction = MVector(ends[0], ends[1]);
        alignTowards(m_direction.angle());
    }
    MPoint points[] = {m_anchor, m_alongCentre, m_attachPoint};
    PointList::mapToBasis(points, a, b);
    m_anchor = points[0];
    m_alongCentre = points[1];
    m_attachPoint = points[2];
}

// Drawing and measuring ------------------------------------------------------------------------------------

MIntSize MLabel::draw(MPaintContext* ctx, MIntPoint origin, int measureOnly)
{
    if (m_content.isEmpty())
        return MIntSize(0, 0);
    int start[2] = {0, 0};
    // A first pass with measureOnly set gets the box from the context that will paint; without a
    // context the content measures itself.
    const MLayoutBox box = ctx ? m_content.paint(ctx, start, 1) : m_content.measure();
    if (measureOnly || !ctx) {
        if (m_rotation != 0) {
            const MIntRect r = boundingRect(MIntPoint(0, 0));
            return MIntSize(std::abs(r.right - r.left), std::abs(r.top - r.bottom));
        }
        return box.size();
    }
    const MPoint t = textOrigin(box);
    if (m_rotation != 0) {
        const MPoint p = pivot();
        // The origin of the context is moved to the pivot before the rotation is added, so the
        // text turns about the pivot and its start is given relative to it. A pivot at (100, 50)
        // and a text origin at (80, 46) paint at (-20, -4). The restore undoes all of this for
        // whatever is drawn next.
        ctx->save();
        ctx->translate(origin.x, origin.y);
        ctx->translate(p.x, p.y);
        ctx->setTransform(QTransform().rotate(m_rotation), true);
        int at[2] = {truncateToInt(t.x - p.x), truncateToInt(t.y - p.y)};
        m_content.paint(ctx, at, 0);
        ctx->restore();
    } else {
        int at[2] = {truncateToInt(t.x + origin.x), truncateToInt(t.y + origin.y)};
        m_content.paint(ctx, at, 0);
    }
    return box.size();
}

bool MLabel::extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const
{
    if (m_content.isEmpty())
        return false;
    const MLayoutBox box = contentBox(ink);
    const int w = box.width();
    const int a = box.ascent();
    const int d = box.descent();
    const MPoint p = textOrigin(box) + MPoint(origin.x, origin.y);
    // Only the text origin is truncated; width, ascent and descent are whole numbers added
    // afterwards, so a fractional anchor never changes the size of the box.
    if (m_rotation == 0) {
        minX = truncateToInt(p.x);
        maxX = minX + w;
        minY = truncateToInt(p.y) - d;
        maxY = truncateToInt(p.y) + a;
        return true;
    }
    // The origin is added to the pivot as well as to the text, so it shifts the turned box without
    // altering the turn.
    const MPoint centre = pivot() + MPoint(origin.x, origin.y);
    const MPoint corners[] = {MPoint(p.x, p.y + a), MPoint(p.x, p.y - d), MPoint(p.x + w, p.y + a),
                              MPoint(p.x + w, p.y - d)};
    double lowX = 0, highX = 0, lowY = 0, highY = 0;
    for (int i = 0; i < 4; ++i) {
        const MPoint q = rotatePointAbout(corners[i], centre, m_rotation);
        // The first corner sets all four limits. Starting from 0 instead would stretch a box
        // between 200 and 300 to one between 0 and 300.
        lowX = i == 0 ? q.x : std::min(lowX, q.x);
        highX = i == 0 ? q.x : std::max(highX, q.x);
        lowY = i == 0 ? q.y : std::min(lowY, q.y);
        highY = i == 0 ? q.y : std::max(highY, q.y);
    }
    minX = truncateToInt(lowX);
    maxX = truncateToInt(highX);
    minY = truncateToInt(lowY);
    maxY = truncateToInt(highY);
    return true;
}

// Needs no measuring, unlike the base version. The anchor is snapped first, so that tiny rounding
// differences seldom change the key, and the content's hash tells apart labels on the same anchor:
// (2, 5) gives 642025, combined with the hash by exclusive or.
int MLabel::positionKey() const
{
    const MPoint s = snapToGrid(m_anchor, 1, 1);
    return roundToInt(321010 * s.x + s.y) ^ m_content.hash();
}

// Archive -----------------------------------------------------------------------------------------------

void MLabel::serialize(CArchive& ar)
{
    MGeometryElement::serialize(ar);
    if (ar.isStoring()) {
        // The rotation is stored only when there is one, and the version tells the reader whether
        // to expect it.
        const std::int32_t version = m_rotation != 0 ? turnedVersion : plainVersion;
        ar.writeInt32(version);
        ar.writeInt32(m_alignment);
        m_alongCentre.serialize(ar);
        m_anchor.serialize(ar);
        m_content.serialize(ar);
        m_direction.serialize(ar);
        ar.writeInt32(m_hasAttachPoint);
        m_attachPoint.serialize(ar);
        if (version == turnedVersion)
            ar.writeInt32(m_rotation);
        return;
    }
    const std::int32_t version = ar.readInt32();
    if (version > turnedVersion)
        throwFutureVersionError();
    // The boxes belong to the content about to be replaced. Code, along centre and direction are
    // taken as stored, so loading does not measure the text.
    m_inkMeasured = m_layoutMeasured = false;
    m_alignment = ar.readInt32();
    m_alongCentre.serialize(ar);
    m_anchor.serialize(ar);
    m_content.serialize(ar);
    m_direction.serialize(ar);
    // Version 1 has no attach point; clearing the flag is enough, as scale then ignores the point.
    if (version >= 2) {
        m_hasAttachPoint = ar.readInt32();
        m_attachPoint.serialize(ar);
    } else {
        m_hasAttachPoint = 0;
    }
    // Set to 0 for older versions, so that a rotation the object had before loading does not
    // survive.
    m_rotation = version >= turnedVersion ? ar.readInt32() : 0;
}

double labelHalfDiagonal(const MLabel& label)
{
    const MIntSize size = label.size();
    return halfDiagonal(size.width, size.height);
}
