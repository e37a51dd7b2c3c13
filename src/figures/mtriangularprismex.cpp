#include "mtriangularprismex.h"

#include "carchive.h"
#include "mexception.h"
#include "mlinesegment.h"
#include "mpoint.h"
#include "mquadrilaterals.h"
#include "msimplelinesegment.h"
#include "mtriangle.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "solidfunctions.h"

#include <memory>

VELTO_IMPLEMENT_SERIAL(MTriangularPrismEx, "MPrism", 1)

namespace {

constexpr std::int32_t triangularPrismExArchiveVersion = 1;
constexpr int netLabelAlong = '(';
constexpr int netRedColour = 0x0000FF;
constexpr double netCornerTolerance = 1.0;

bool labelPresent(const MLabel& label)
{
    return label.content().count() > 0;
}

void labelNetSide(MLineSegment* side, const MLabel& label, int leftSide)
{
    if (side && labelPresent(label))
        side->addLabel(label, leftSide, 0.5, 0, netLabelAlong, CString(), 0);
}

// The vertex of polygon nearest to p.
int nearestVertex(const MPolygon& polygon, const MPoint& p)
{
    int best = 1;
    for (int i = 2; i <= polygon.count(); ++i) {
        if (polygon.vertex(i).distanceTo(p) < polygon.vertex(best).distanceTo(p))
            best = i;
    }
    return best;
}

} // namespace

MTriangularPrismEx::MTriangularPrismEx() : MPrismEx(CString(" Ex")) {}

MTriangularPrismEx::MTriangularPrismEx(double side1, double side2, double side3, double prismHeight,
                                       const CString& name)
    : MPrismEx(name), m_side1(side1), m_side2(side2), m_side3(side3), m_prismHeight(prismHeight)
{
    MTriangle base(side3, side1, side2, 1, CString());
    const double a = base.angleAt(1);
    const int k = roundToInt(a / 3);
    const int d = randomInt(-k, k);
    base.rotate(MPoint(0, 0), roundToInt(d + 90 - a / 2));
    const int tilt = randomInt(45, 75);
    build(base, prismHeight, tilt, 0, CString());
}

MTriangularPrismEx::MTriangularPrismEx(const MTriangularPrismEx& other)
    : MPrismEx(other), m_side1(other.m_side1), m_side2(other.m_side2), m_side3(other.m_side3),
      m_prismHeight(other.m_prismHeight)
{
}

MTriangularPrismEx& MTriangularPrismEx::operator=(const MTriangularPrismEx& other)
{
    if (&other != this) {
        MPrismEx::operator=(other);
        m_side1 = other.m_side1;
        m_side2 = other.m_side2;
        m_side3 = other.m_side3;
        m_prismHeight = other.m_prismHeight;
    }
    return *this;
}

MTriangularPrismEx::~MTriangularPrismEx() = default;

MShape* MTriangularPrismEx::makeNet(MLabel side1Label, MLabel side2Label, MLabel side3Label, MLabel heightLabel,
                                    MLabel altitudeLabel, int attachMode, MShape** outline)
{
    if (attachMode > 2)
        return nullptr;
    const double h = m_prismHeight;
    const double s1 = m_side1;
    const double s2 = m_side2;
    const double s3 = m_side3;
    const MLabel* sideLabels[3] = {&side1Label, &side2Label, &side3Label};

    // The strip: each rectangle as high as its side is long, where that side of the triangles
    // attaches; each runs clockwise from its upper left corner.
    auto net = std::make_unique<MShape>();
    auto* r1 = new MRectangle(0, h, s3 + s2 + s1, s3 + s2, CString());
    auto* r2 = new MRectangle(0, h, s3 + s2, s3, CString());
    auto* r3 = new MRectangle(0, h, s3, 0, CString());
    net->addChild(r1);
    net->addChild(r2);
    net->addChild(r3);
    std::unique_ptr<MShape> bare;
    if (outline)
        bare = std::make_unique<MShape>(*net);
    MRectangle* rectangles[3] = {r1, r2, r3};
    for (int i = 0; i < 3; ++i)
        labelNetSide(rectangles[i]->side(2), *sideLabels[i], 0);
    labelNetSide(r1->side(1), heightLabel, 1);

    int first = 2;
    int second = 2;
    if (attachMode == 0) {
        first = second = MTriangle(s3, s1, s2, 1, CString()).longestSide();
    } else if (attachMode != 2) {
        first = randomInt(1, 3);
        second = randomInt(1, 3);
    }

    // Triangle 1 on the left of the strip: side 3 lies on the left edge of the bottom rectangle,
    // and turns about its corners bring the wanted side onto its own rectangle.
    auto* lower = new MTriangle(s3, s1, s2, 1, CString());
    lower->rotate(MPoint(0, 0), 90);
    if (first < 3) {
        lower->rotate(lower->vertex(3), lower->angleAt(3) - 180);
        if (first < 2)
            lower->rotate(lower->vertex(2), lower->angleAt(2) - 180);
    }
    net->addChild(lower);
    if (bare)
        bare->addTriangleCopy(*lower);

    // Triangle 2 is its mirror image on the right of the strip. The reflection renumbers the
    // vertices, so each former vertex is found again by where its image lies.
    auto* upper = new MTriangle(s3, s1, s2, 1, CString());
    upper->rotate(MPoint(0, 0), 90);
    MPoint images[4];
    for (int k = 1; k <= 3; ++k)
        images[k] = MPoint(h - upper->vertex(k).x, upper->vertex(k).y);
    upper->reflect(MSimpleLineSegment(MPoint(h / 2, 0), MPoint(h / 2, 1000)));
    int formerVertex[4] = {0, 0, 0, 0};
    for (int k = 1; k <= 3; ++k)
        formerVertex[k] = nearestVertex(*upper, images[k]);
    if (second < 3) {
        const int pivot = formerVertex[3];
        upper->rotate(upper->vertex(pivot), 180 - upper->angleAt(pivot));
        if (second < 2) {
            const int next = formerVertex[2];
            upper->rotate(upper->vertex(next), 180 - upper->angleAt(next));
        }
    }
    net->addChild(upper);
    if (bare)
        bare->addTriangleCopy(*upper);

    // The free sides of the triangles; the attached side has its label on its rectangle. The
    // mirrored former side i runs back from the image of vertex i + 1.
    for (int i = 1; i <= 3; ++i) {
        if (i != first)
            labelNetSide(lower->side(i), *sideLabels[i - 1], 1);
        if (i != second)
            labelNetSide(upper->side(formerVertex[i % 3 + 1]), *sideLabels[i - 1], 1);
    }

    if (labelPresent(altitudeLabel)) {
        // The altitude of triangle 1 onto side 2 (from vertex 1) or onto side 3 (from vertex 2); the
        // bracket's second arm and the label side follow the longer part of the base.
        MPoint top;
        MPoint foot;
        MPoint armTowards;
        int leftSide = 0;
        if (attachMode == 2) {
            top = lower->vertex(1);
            foot = lower->side(2)->pointAt(lower->altitudeFootFraction(1));
            const bool longer = foot.distanceTo(lower->vertex(2)) > foot.distanceTo(top);
            armTowards = longer ? lower->vertex(3) : lower->vertex(2);
            leftSide = longer ? 1 : 0;
        } else {
            top = lower->vertex(2);
            foot = lower->side(3)->pointAt(lower->altitudeFootFraction(2));
            const bool longer = foot.distanceTo(lower->vertex(3)) > foot.distanceTo(lower->vertex(1));
            armTowards = longer ? lower->vertex(1) : lower->vertex(3);
            leftSide = longer ? 1 : 0;
        }
        // A foot on a corner of the base (a right angle there) would leave the second arm no
        // length: it then runs to the other end of the base.
        if (armTowards.distanceTo(foot) < netCornerTolerance) {
            if (attachMode == 2)
                armTowards = armTowards == lower->vertex(3) ? lower->vertex(2) : lower->vertex(3);
            else
                armTowards = armTowards == lower->vertex(1) ? lower->vertex(3) : lower->vertex(1);
        }
        auto* altitude = new MLineSegment(top, foot, CString());
        setMeasurementLineStyle(altitude);
        lower->addChild(altitude);
        altitude->addRightAngleBracket(top, foot, armTowards, 0.7, netRedColour, CString());
        altitude->addLabel(altitudeLabel, leftSide, 0.65, 0, netLabelAlong, CString(), 0);
    }

    net->rotate(MPoint(0, 0), 90);
    if (bare)
        bare->rotate(MPoint(0, 0), 90);

    CString text("A flattened net: three rectangles side by side, with a triangle attached above and a "
                 "triangle attached below.");
    CString spoken;
    for (const MLabel* label : {&side1Label, &side2Label, &side3Label, &heightLabel, &altitudeLabel}) {
        const CString said = label->accessibleText(1);
        if (said.isEmpty())
            continue;
        if (!spoken.isEmpty())
            spoken += ", ";
        spoken += said;
    }
    if (!spoken.isEmpty())
        text += CString("  Labeled measurements: ") + spoken + ".";
    net->setDescription(text);

    if (outline)
        *outline = bare.release();
    return net.release();
}

void MTriangularPrismEx::serialize(CArchive& ar)
{
    MPrism::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(triangularPrismExArchiveVersion);
        ar.writeDouble(m_side1);
        ar.writeDouble(m_side2);
        ar.writeDouble(m_side3);
        ar.writeDouble(m_prismHeight);
        return;
    }
    if (ar.readInt32() > triangularPrismExArchiveVersion)
        throwFutureVersionError();
    m_side1 = readFigureCoordinate(ar);
    m_side2 = readFigureCoordinate(ar);
    m_side3 = readFigureCoordinate(ar);
    m_prismHeight = readFigureCoordinate(ar);
}
