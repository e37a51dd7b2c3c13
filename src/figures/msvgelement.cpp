/*
 * Places a built-in SVG picture among the figures by means of transforms instead of points. A
 * picture code leads to a name, and the name to an entry in a table loaded once from the program's
 * resources. A base transform puts the picture upright at its position, a user transform collects
 * the later scalings, turns and shifts, and the drawing origin comes last. Drawing, measuring and
 * the position key all use these matrices, so the SVG document itself is never altered.
 */
#include "msvgelement.h"

#include "carchive.h"
#include "mexception.h"
#include "mpaintcontext.h"
#include "mpoint.h"
#include "msimplelinesegment.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <QFile>
#include <QString>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

VELTO_IMPLEMENT_SERIAL(MSvgElement, "CObject", 1)

namespace {

// The names by picture code; code 0 is no picture.
constexpr const char* svgCodeNames[MSvgElement::lastPictureCode + 1] = {
    "",            "leaf",       "banana",    "bird",        "butterfly", "cat",        "dog",
    "alligator",   "apple",      "bee",       "carrot",      "cheese",    "chicken",    "corn",
    "cow",         "crab",       "deer",      "dragonfly",   "duck",      "egg",        "elephant",
    "fish",        "flamingo",   "frog",      "grasshopper", "hamburger", "horse",      "hot-dog",
    "hummingbird", "kangaroo",   "milk-bottle", "mosquito",  "octopus",   "orange",     "owl",
    "penguin",     "pig",        "pineapple", "pizza",       "rabbit",    "sandwich",   "seahorse",
    "sheep",       "spider",     "starfish",  "taco",        "turtle",    "watermelon", "whale",
};

// The same names in byte order: the order of the picture table.
constexpr const char* svgSortedNames[MSvgElement::lastPictureCode] = {
    "alligator", "apple",      "banana",   "bee",         "bird",      "butterfly", "carrot",     "cat",
    "cheese",    "chicken",    "corn",     "cow",         "crab",      "deer",      "dog",        "dragonfly",
    "duck",      "egg",        "elephant", "fish",        "flamingo",  "frog",      "grasshopper", "hamburger",
    "horse",     "hot-dog",    "hummingbird", "kangaroo", "leaf",      "milk-bottle", "mosquito", "octopus",
    "orange",    "owl",        "penguin",  "pig",         "pineapple", "pizza",     "rabbit",     "sandwich",
    "seahorse",  "sheep",      "spider",   "starfish",    "taco",      "turtle",    "watermelon", "whale",
};

using SvgPictureArray = std::array<MSvgPicture, MSvgElement::lastPictureCode>;

// Every picture's document comes from the resources compiled into the program, never from a file.
SvgPictureArray loadSvgPictures()
{
    SvgPictureArray table;
    for (int i = 0; i < MSvgElement::lastPictureCode; ++i) {
        MSvgPicture& entry = table[i];
        // The table follows the sorted names, so an index here is not a picture code: alligator is
        // entry 0 but code 7. Both name lists must hold the same names, or a code would find no
        // entry.
        entry.name = svgSortedNames[i];
        entry.width = 100;
        entry.height = 100;
        QFile file(QStringLiteral(":/Pictures/%1.svg").arg(QLatin1String(entry.name)));
        // A resource that can't be opened still leaves an entry, with an empty document and length
        // 0, so its name is found all the same.
        if (file.open(QIODevice::ReadOnly))
            entry.document = file.readAll();
        entry.length = entry.document.size();
    }
    return table;
}

// The SplitMix64 finaliser and its golden-ratio increment.
constexpr std::uint64_t splitMixIncrement = 0x9e3779b97f4a7c15ULL;

// Each step can be undone (a shift with exclusive or, a multiplication by an odd number), so
// different inputs give different results. Zero stays zero.
std::uint64_t splitMixFinal(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// A turn by 90 degrees takes (1, 0) to (0, 1), which is counter-clockwise where y points up.
QTransform svgRotation(double degrees)
{
    QTransform t;
    t.rotate(degrees);
    return t;
}

} // namespace

MSvgElement::MSvgElement() : MGeometryElement(CString())
{
    // Code 3 is the bird.
    setPicture(3);
}

MSvgElement::MSvgElement(const MSvgElement& other) : MGeometryElement(other)
{
    placeAs(other);
}

MSvgElement& MSvgElement::operator=(const MSvgElement& other)
{
    if (this != &other) {
        MGeometryElement::operator=(other);
        placeAs(other);
    }
    return *this;
}

MSvgElement::~MSvgElement() = default;

void MSvgElement::placeAs(const MSvgElement& other)
{
    // A source without a picture still measures by its view box, and so does the copy.
    m_viewBox = other.m_viewBox;
    // Has to come before the three copies below, because setPicture() resets scale, position and
    // user transform.
    setPicture(other.m_picture);
    m_pictureScale = other.m_pictureScale;
    m_position = other.m_position;
    m_userTransform = other.m_userTransform;
    rebuildBaseTransform();
}

// The picture table

std::span<const MSvgPicture> MSvgElement::pictureTable()
{
    // Loaded on the first call and kept until the program ends, so pointers to its entries stay
    // valid.
    static const SvgPictureArray table = loadSvgPictures();
    return table;
}

const MSvgPicture* MSvgElement::findPicture(const char* name)
{
    if (!name)
        return nullptr;
    for (const MSvgPicture& entry : pictureTable()) {
        // The match is exact, including case and hyphens.
        if (std::strcmp(entry.name, name) == 0)
            return &entry;
    }
    return nullptr;
}

CString MSvgElement::pictureName(int code)
{
    // A code outside the list gives an empty name instead of an access beyond the array.
    if (code < 0 || code > lastPictureCode)
        return CString();
    return CString(svgCodeNames[code]);
}

bool MSvgElement::setPicture(int code)
{
    // Cleared first, so a code without an entry leaves the element with no picture. In that case
    // the old view box stays, while scale, position and user transform are reset either way; the
    // return value tells the two outcomes apart.
    m_picture = 0;
    const MSvgPicture* entry = findPicture(pictureName(code).data());
    if (entry) {
        m_picture = code;
        m_viewBox = entry->viewBox();
    }
    m_pictureScale = 1.0;
    const QPointF centre = m_viewBox.center();
    m_position = MPoint(roundToInt(centre.x()), roundToInt(centre.y()));
    m_userTransform.reset();
    rebuildBaseTransform();
    return entry != nullptr;
}

void MSvgElement::rebuildBaseTransform()
{
    // QTransform products apply from left to right: centre to the origin, flip y because SVG
    // counts it downwards, scale, then move to the position. In a box of 100 by 100 from (0, 0),
    // placed at (50, 50) with scale 1, the top point (50, 0) becomes (0, -50), (0, 50) and finally
    // (50, 100). It must run again after a change to the view box, scale or position.
    const QPointF centre = m_viewBox.center();
    m_baseTransform = QTransform::fromTranslate(-centre.x(), -centre.y()) * QTransform::fromScale(1, -1)
                      * QTransform::fromScale(m_pictureScale, m_pictureScale)
                      * QTransform::fromTranslate(m_position.x, m_position.y);
}

QTransform MSvgElement::fullTransform(MIntPoint origin) const
{
    // The user transform works in figure coordinates, after placement but before the origin, so a
    // rotation centre doesn't depend on where the figure is drawn.
    return m_baseTransform * m_userTransform * QTransform::fromTranslate(origin.x, origin.y);
}

// Spoken text

CString MSvgElement::accessibleText(int includeAnswers) const
{
    // A description takes precedence, even over the colour test below.
    if (!description().isEmpty())
        return MGeometryElement::accessibleText(includeAnswers);
    const QColor& colour = style().color();
    // When answers are left out, a picture whose style colour is exactly (200, 0, 0) yields no
    // text, so the listener isn't told what it shows.
    if (includeAnswers == 0 && colour.red() == 200 && colour.green() == 0 && colour.blue() == 0)
        return CString();
    CString name = pictureName(m_picture);
    if (name.isEmpty())
        return CString();
    // Turns "hot-dog" into "a picture of a hot dog".
    name.replaceChar('-', ' ');
    return CString("a picture of a ") + name;
}

// Transformations, each applied after those before it

void MSvgElement::scale(double factor)
{
    m_userTransform *= QTransform::fromScale(factor, factor);
}

void MSvgElement::rotate(MPoint centre, double degrees)
{
    // A centre at the origin needs no shifting there and back, which spares two multiplications
    // and their rounding.
    if (nearlyEqual(centre.x, 0, 4) && nearlyEqual(centre.y, 0, 4)) {
        m_userTransform *= svgRotation(degrees);
        return;
    }
    // Shifts the centre to the origin, turns, and shifts back. About (10, 0) by 90 degrees, the
    // point (20, 0) goes through (10, 0) and (0, 10) to (10, 10).
    m_userTransform *= QTransform::fromTranslate(-centre.x, -centre.y) * svgRotation(degrees)
                       * QTransform::fromTranslate(centre.x, centre.y);
}

void MSvgElement::translate(double dx, double dy)
{
    m_userTransform *= QTransform::fromTranslate(dx, dy);
}

void MSvgElement::reflect(const MSimpleLineSegment& mirror)
{
    const MPoint& start = mirror.start();
    const double angle = mirror.direction().angle();
    // Lays the mirror on the x axis, flips y and puts the mirror back. For a mirror through (0, 0)
    // at 45 degrees, (1, 0) becomes (0, 1).
    m_userTransform *= QTransform::fromTranslate(-start.x, -start.y) * svgRotation(-angle) * QTransform::fromScale(1, -1)
                       * svgRotation(angle) * QTransform::fromTranslate(start.x, start.y);
}

// The matrix is projective: its third column gives a divisor for each point. With both angles 0 it
// comes to a scaling by 9000 / (9000 - z), so depth 0 changes nothing and depth 4500 doubles the
// size.
void MSvgElement::rotate3D(double z, double angleX, double angleY)
{
    const double a1 = angleX * std::numbers::pi / 180;
    const double a2 = angleY * std::numbers::pi / 180;
    const double s1 = std::sin(a1), c1 = std::cos(a1);
    const double s2 = std::sin(a2), c2 = std::cos(a2);
    // Depth z, turned about the x axis and then the y axis, seen from 9000 twips away.
    m_userTransform *= QTransform(9000 * c2, 0, s2,
                                  -9000 * s1 * s2, 9000 * c1, c2 * s1,
                                  9000 * z * s2 * c1, 9000 * z * s1, 9000 - z * c1 * c2);
}

void MSvgElement::mapToBasis(const MVector& a, const MVector& b)
{
    // The point (x, y) becomes x * a + y * b. With a = (2, 0) and b = (1, 1), (3, 4) goes to (10,
    // 4).
    m_userTransform *= QTransform(a.x, a.y, 0, b.x, b.y, 0, 0, 0, 1);
}

// Drawing and measuring

MIntSize MSvgElement::draw(MPaintContext* ctx, MIntPoint origin, int measureOnly)
{
    const QTransform full = fullTransform(origin);
    if (!measureOnly && ctx) {
        // Without a picture nothing is painted, yet the view box is still measured below.
        if (const MSvgPicture* entry = findPicture(pictureName(m_picture).data())) {
            ctx->save();
            ctx->setTransform(full, true);
            ctx->renderSvg(m_viewBox, entry->document, CString(entry->name));
            ctx->restore();
        }
    }
    // This is the upright box around the transformed picture: a 100 by 100 box turned by 45
    // degrees measures 141 each way.
    const QRectF mapped = full.mapRect(m_viewBox);
    return MIntSize(truncateToInt(mapped.width()), truncateToInt(mapped.height()));
}

bool MSvgElement::extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int) const
{
    const QRectF mapped = fullTransform(origin).mapRect(m_viewBox);
    // Edges are rounded one by one, whereas draw() truncates the width, so the two may differ by a
    // unit. The box above, centred on (50, 50), runs from -21 to 121, which is 142.
    minX = roundToInt(mapped.left());
    maxX = roundToInt(mapped.right());
    minY = roundToInt(mapped.top());
    maxY = roundToInt(mapped.bottom());
    return true;
}

int MSvgElement::positionKey() const
{
    // The origin is left out, so the key depends on the figure and not on where it is drawn.
    const QTransform t = m_baseTransform * m_userTransform;
    // The increment keeps code 0 from starting the hash at zero, which the mixer would return
    // unchanged.
    std::uint64_t h = splitMixFinal(static_cast<std::uint64_t>(static_cast<std::int64_t>(m_picture)) ^ splitMixIncrement);
    // All nine entries count, because rotate3D() can fill the third column too. Each step mixes in
    // the hash so far, so the same values in another order give another key.
    for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.m31(), t.m32(), t.m13(), t.m23(), t.m33()}) {
        // Adding 0.0 turns -0.0 into 0.0.
        h = splitMixFinal(splitMixFinal(std::bit_cast<std::uint64_t>(v + 0.0)) ^ h);
    }
    return static_cast<int>(static_cast<std::uint32_t>(h));
}

// Archive

void MSvgElement::serialize(CArchive& ar)
{
    MGeometryElement::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(1);
        // The picture is stored by its code and the view box not at all, so renumbering the codes
        // would change the pictures in saved documents.
        ar.writeInt32(m_picture);
        ar.writeDouble(m_pictureScale);
        m_position.serialize(ar);
        ar.writeTransform(m_userTransform);
        return;
    }
    if (ar.readInt32() > 1)
        throwFutureVersionError();
    const qint32 code = ar.readInt32();
    // A newer program may add pictures; no program writes a negative code.
    if (code < 0)
        MArchiveInvalidSchema().throwSelf();
    if (code > lastPictureCode)
        throwFutureVersionError();
    const double pictureScale = readFigureCoordinate(ar);
    MPoint position;
    position.serialize(ar);
    const QTransform user = ar.readTransform();

    // The values were read into locals because this call resets scale, position and user
    // transform; assigning them earlier would lose them.
    setPicture(code);
    m_pictureScale = pictureScale;
    m_position = position;
    m_userTransform = user;
    rebuildBaseTransform();
    // The picture's box, as a layout measures it, lies within a page's reach as every point does.
    const QRectF box = fullTransform(MIntPoint(0, 0)).mapRect(m_viewBox);
    // The test uses the box after the transforms, since moderate single values can still combine
    // into a far-off placement.
    for (const double edge : {box.left(), box.right(), box.top(), box.bottom()})
        checkedFigureCoordinate(edge);
}
