#include "mgeometryelement.h"

#include "carchive.h"
#include "mexception.h"
#include "mshape.h"

#include <cstdint>

namespace {

// Version 2 adds the description after the style; an element without one of its own is still
// written as version 1.
constexpr std::int32_t geometryelementArchiveVersion = 2;
constexpr const char* manualEditPrefix = "ManualEdit=";
constexpr int manualEditPrefixLength = 11;

CString trimmedName(const CString& text)
{
    CString name(text);
    name.trimLeading(" \t\n");
    name.trimTrailing(" \t\n");
    return name;
}

} // namespace

MGeometryElement::MGeometryElement(const CString& name) : m_name(trimmedName(name)) {}

MGeometryElement::MGeometryElement(const MGeometryElement& other)
    : CObject(), MPrintable(), m_style(other.m_style)
{
    // An empty text takes no buffer: most elements of a figure have no description, and many no name.
    if (!other.m_name.isEmpty())
        m_name = other.m_name;
    if (!other.m_description.isEmpty())
        m_description = other.m_description;
}

MGeometryElement& MGeometryElement::operator=(const MGeometryElement& other)
{
    if (&other != this) {
        m_style = other.m_style;
        m_name = other.m_name;
        m_description = other.m_description;
    }
    return *this;
}

MGeometryElement::~MGeometryElement() = default;

CString MGeometryElement::accessibleText(int includeAnswers) const
{
    const QColor& c = m_style.color();
    if (includeAnswers == 0 && c.red() == 200 && c.green() == 0 && c.blue() == 0)
        return CString();
    return m_description;
}

MIntRect MGeometryElement::boundingRect(MIntPoint origin) const
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!extents(origin, minX, maxX, minY, maxY, 0))
        return MIntRect(0, 0, 0, 0);
    return MIntRect(minX, maxY, maxX, minY);
}

MIntSize MGeometryElement::size() const
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0))
        return MIntSize(0, 0);
    return MIntSize(maxX - minX + 1, maxY - minY + 1);
}

void MGeometryElement::alignCorner(int corner)
{
    const MIntRect r = boundingRect(MIntPoint(0, 0));
    switch (corner) {
    case 1:
        translate(-r.left, -r.bottom);
        break;
    case 2:
        translate(-r.right, -r.bottom);
        break;
    case 3:
        translate(-r.right, -r.top);
        break;
    case 4:
        translate(-r.left, -r.top);
        break;
    default:
        break;
    }
}

int MGeometryElement::rectPositionKey(const MIntRect& r)
{
    const std::uint32_t key = std::uint32_t(r.left) * 10300000u + std::uint32_t(r.bottom) * 115000u
                              + std::uint32_t(r.right) * 7000u + std::uint32_t(r.top);
    return int(key);
}

int MGeometryElement::positionKey() const
{
    return rectPositionKey(boundingRect(MIntPoint(0, 0)));
}

CString MGeometryElement::debugText(int depth) const
{
    CString line;
    for (int i = 0; i < depth; ++i)
        line += " |";
    line += " ";
    if (!m_name.isEmpty()) {
        line += m_name;
        line += " ";
    }
    line += "(";
    line += runtimeClass()->className();
    line += ")";
    if (m_style == MElementStyle::workStyle())
        line += "  - Work Element";
    if (m_style == MElementStyle::arcStyle())
        line += "  - Arc Element";
    if (m_style == MElementStyle::answerStyle())
        line += "  - Answer Element";
    if (m_style == MElementStyle::auxiliaryStyle())
        line += "  - Auxiliary Element";
    if (dynamic_cast<const MShape*>(this))
        line += CString("\t *") + m_style.describe() + "*";
    else
        line += CString("\t [") + m_style.describe() + "]";
    // Storing does not change the element; toByteArray is not const only because serialize is shared.
    const int bytes = int(const_cast<MGeometryElement*>(this)->toByteArray().size());
    CString count;
    count.format("   %i bytes\n", bytes);
    line += count;
    return line;
}

bool MGeometryElement::extentsOverlap(const MGeometryElement& other, int margin, int ink) const
{
    int aMinX = 0, aMaxX = 0, aMinY = 0, aMaxY = 0;
    int bMinX = 0, bMaxX = 0, bMinY = 0, bMaxY = 0;
    // An element without extents reads as the point (0, 0), as its bounding rectangle does.
    extents(MIntPoint(0, 0), aMinX, aMaxX, aMinY, aMaxY, ink);
    other.extents(MIntPoint(0, 0), bMinX, bMaxX, bMinY, bMaxY, ink);
    // In 64 bits, so that a wide margin cannot overflow.
    const long long m = margin;
    if ((long long)aMaxX + m < (long long)bMinX - m || (long long)bMaxX + m < (long long)aMinX - m)
        return false;
    if ((long long)aMaxY + m < (long long)bMinY - m || (long long)bMaxY + m < (long long)aMinY - m)
        return false;
    return true;
}

void MGeometryElement::setName(const CString& name)
{
    m_name = trimmedName(name);
}

int MGeometryElement::nameMatches(const CString& text, int ignoreCase) const
{
    if (ignoreCase)
        return text.compareIgnoringCase(m_name.data()) == 0 ? 1 : 0;
    return text == m_name ? 1 : 0;
}

void MGeometryElement::appendDescription(const CString& text)
{
    if (text.isEmpty())
        return;
    if (!m_description.isEmpty())
        m_description += "  ";
    m_description += text;
}

void MGeometryElement::setManualEditName(const CString& text)
{
    if (text.isEmpty())
        return;
    setName(CString(manualEditPrefix) + text);
}

CString MGeometryElement::manualEditText() const
{
    if (m_name.length() < manualEditPrefixLength + 1)
        return CString();
    if (m_name.leftPart(manualEditPrefixLength).compareIgnoringCase(manualEditPrefix) != 0)
        return CString();
    return m_name.middle(manualEditPrefixLength);
}

int MGeometryElement::hasManualEditText() const
{
    return manualEditText().isEmpty() ? 0 : 1;
}

void MGeometryElement::placeToRight(MGeometryElement* other, double gap)
{
    const MIntRect r1 = boundingRect(MIntPoint(0, 0));
    const MIntRect r2 = other->boundingRect(MIntPoint(0, 0));
    // Int division truncating toward zero, in 64 bits.
    const long long shift = ((long long)r1.top + r1.bottom - r2.top - r2.bottom) / 2;
    other->translate(0, double(shift));
    const MIntRect s1 = boundingRect(MIntPoint(0, 0));
    const MIntRect s2 = other->boundingRect(MIntPoint(0, 0));
    other->translate(double(s1.right) - s2.left + gap, 0);
}

void MGeometryElement::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        // A shape's copy takes the kind noun as its description where it had none; that one is
        // implied (it reads and copies the same as none), so only a description of its own is stored.
        const auto* shape = dynamic_cast<const MShape*>(this);
        const bool described = !m_description.isEmpty() && !(shape && m_description == shape->kindNoun());
        ar.writeInt32(described ? geometryelementArchiveVersion : 1);
        ar.writeString(m_name);
        m_style.serialize(ar);
        if (described)
            ar.writeString(m_description);
        return;
    }
    const std::int32_t version = ar.readInt32();
    if (version > geometryelementArchiveVersion)
        throwFutureVersionError();
    CString name;
    ar.readString(name);
    m_name = name;
    m_style.serialize(ar);
    // Older files kept no description: the element keeps what its class gave it.
    if (version >= 2)
        m_description = ar.readString();
}

MLayoutBox MGeometryElement::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    // The box hangs from origin: the element's top-left corner goes there, wherever it stands.
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0))
        minX = maxY = 0;
    const MIntSize s = draw(ctx, MIntPoint(origin[0] - minX, origin[1] - maxY), measureOnly);
    if (!measureOnly)
        origin[0] += s.width;
    return MLayoutBox(s.width, s.height, s.height);
}
