/*
 * Builds planes from ranges of true data values and checks how they are moved into an integer
 * window near 0. A window coordinate is the true value plus the plane's offset for that axis, so
 * most tests read the offsets first and then compare labels, points and curves against them. The
 * plane's own conversions work in true values, while the MGeometryGraph versions, called by
 * qualified name, work in window units. The last test stores a plane and reads it back as its
 * plain base class.
 */
#include "archivehelpers.h"
#include "mathclasses.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mpointelement.h"
#include "mrecenterablegeometrygraph.h"
#include "msimplebezierfigure.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"
#include "msolutionset.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace {

// The name "P" becomes the prefix of the children's names, which the label test relies on.
std::unique_ptr<MRecenterableGeometryGraph> recentredPlane(double x0, double x1, double y0, double y1,
                                                           double width = 3000, int integerGridOnly = 1)
{
    return std::make_unique<MRecenterableGeometryGraph>(x0, x1, y0, y1, 3000, width, 1, 1, 0, 1, CString("P"), 1, 1,
                                                        integerGridOnly);
}

// Looks only at direct children and picks labels whose name contains the given text, such as "x =
// ".
QStringList recentredLabelNames(const MShape* plane, const char* axis)
{
    QStringList names;
    for (MGeometryElement* child : plane->children()) {
        if (dynamic_cast<MLabel*>(child) && child->name().indexOf(axis) >= 0)
            names.append(QString::fromUtf8(child->name().data()));
    }
    return names;
}

int recentredPolygons(MShape* shape)
{
    int count = 0;
    for (MGeometryElement* child : shape->children()) {
        // The polygon test comes first, so a polygon is counted itself and not searched; other
        // shapes are searched to any depth.
        if (dynamic_cast<MSimplePolygon*>(child))
            ++count;
        else if (auto* sub = dynamic_cast<MShape*>(child))
            count += recentredPolygons(sub);
    }
    return count;
}

} // namespace

class TstRecenterablePlane : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void years()
    {
        auto plane = recentredPlane(1990, 2010, 0, 10);
        // Pad 2: lo 1988, hi 2012 on a grid of 2.
        QCOMPARE(plane->xGridSpacing(), 2.0);
        // The window starts at 1988 - 1988 = 0 and ends at 2012 - 1988 = 24. The y range already
        // contains 0 and is not moved.
        QCOMPARE(plane->xOffset(), -1988.0);
        QCOMPARE(plane->xmin(), 0);
        QCOMPARE(plane->xmax(), 24);
        const double left = -plane->xOffset();
        QCOMPARE(plane->yOffset(), 0.0);

        // The labels read years; none sits on the left bound.
        const QStringList labels = recentredLabelNames(plane.get(), "x = ");
        QVERIFY(!labels.isEmpty());
        for (const QString& name : labels) {
            // From "P x = 2000 Label" the first cut leaves "2000 Label" and the second "2000".
            const double year = name.section(QStringLiteral("x = "), 1).section(QLatin1Char(' '), 0, 0).toDouble();
            QVERIFY2(year > left && year <= left + plane->xmax(), qPrintable(name));
        }
        QVERIFY(labels.contains(QStringLiteral("P x = 2000 Label")));

        MShape* axis = plane->xAxis();
        QVERIFY(axis);
        // The x axis was moved, so it carries no polygons and is not black; the y axis, whose
        // offset is 0, keeps its polygons.
        QCOMPARE(recentredPolygons(axis), 0);
        QVERIFY(axis->style().color() != QColor(Qt::black));
        QVERIFY(recentredPolygons(plane->yAxis()) > 0);
    }

    void window_data()
    {
        QTest::addColumn<double>("x0");
        QTest::addColumn<double>("x1");
        QTest::addColumn<int>("xmin");
        QTest::addColumn<int>("xmax");
        QTest::addColumn<double>("offset");
        QTest::newRow("range holds 0") << -3.0 << 8.0 << -3 << 8 << 0.0;
        QTest::newRow("range touches 0") << 0.5 << 9.0 << 0 << 9 << 0.0;
        // Window 0 to 3 with offset -1 covers the true values 1 to 4. In the next row offset 4
        // covers -4 to -1, so a negative range is moved up to start at 0.
        QTest::newRow("margin at grid step 1") << 2.0 << 3.0 << 0 << 3 << -1.0;
        QTest::newRow("all below 0") << -3.0 << -2.0 << 0 << 3 << 4.0;
    }
    void window()
    {
        QFETCH(double, x0);
        QFETCH(double, x1);
        auto plane = recentredPlane(x0, x1, 0, 10);
        QTEST(plane->xmin(), "xmin");
        QTEST(plane->xmax(), "xmax");
        QTEST(plane->xOffset(), "offset");
    }

    void equalDataGiveUsablePlane()
    {
        // Equal bounds give a span of 0, so the plane has to widen the window itself or nothing
        // could be scaled.
        auto plane = recentredPlane(2000, 2000, 150, 150);
        QVERIFY(plane->hasUsableWindow());
        QVERIFY(plane->contains(2000, 150));
        QVERIFY(plane->xOffset() < 0 && plane->yOffset() < 0);
    }

    void pointsAndCurves()
    {
        auto plane = recentredPlane(1990, 2010, 141, 159);
        // Offsets chosen by the data; the test works with whatever they are.
        const double dx = plane->xOffset();
        const double dy = plane->yOffset();
        QVERIFY(dx < 0 && dy < 0);
        QVERIFY(plane->contains(2000, 150));
        QVERIFY(!plane->contains(1900, 150));
        MPointElement* dot = plane->plotPointAt(MPoint(2000, 150));
        QVERIFY(dot);
        // The qualified call skips the override and yields window units, showing that the dot was
        // drawn at the shifted place. The plain call below must undo the shift.
        const MPoint window = static_cast<MGeometryGraph*>(plane.get())->MGeometryGraph::pointToUnits(dot->point());
        QVERIFY(std::fabs(window.x - (2000 + dx)) < 1e-9);
        QVERIFY(std::fabs(window.y - (150 + dy)) < 1e-9);
        const MPoint back = plane->pointToUnits(dot->point());
        QVERIFY(std::fabs(back.x - 2000) < 1e-9 && std::fabs(back.y - 150) < 1e-9);

        MSolveDomain range(1995, true, 2005, true);
        // The domain goes in as true values and is shifted in place, so afterwards it holds window
        // units and must not be reused for another plot.
        MShape* curve = plane->plotFunction(MExpression("x/2-850"), 0xFF0000, 0xFF0000, 1, 0, 0, 0, 0.01, &range);
        QVERIFY(curve);
        QCOMPARE(range.low, 1995 + dx);
        QCOMPARE(range.high, 2005 + dx);
        QCOMPARE(plane->xOffset(), dx);
        // The drawn curve lies where the true values are: y = x/2 − 850.
        int checked = 0;
        // The lambda takes itself as a parameter to recurse through nested shapes. A failing
        // QVERIFY returns only from the current call, which is why the return type is void.
        auto check = [&](auto& self, MShape* shape) -> void {
            for (MGeometryElement* piece : shape->children()) {
                if (auto* sub = dynamic_cast<MShape*>(piece))
                    self(self, sub);
                auto* line = dynamic_cast<MSimplePolyLine*>(piece);
                if (!line)
                    continue;
                for (const MPoint& p : line->points()) {
                    const MPoint t = plane->pointToUnits(p);
                    QVERIFY(std::fabs(t.y - (t.x / 2 - 850)) < 1e-6);
                    ++checked;
                }
            }
        };
        check(check, curve);
        // Without this count the test would pass even if no polyline had been found.
        QVERIFY(checked > 1);
    }

    void fixedOffsets()
    {
        // Offsets −1988 and −140: the true point (2000, 150) is drawn at window (12, 10).
        auto plane = recentredPlane(1990, 2010, 142, 158);
        QCOMPARE(plane->xOffset(), -1988.0);
        QCOMPARE(plane->yOffset(), -140.0);
        const MPoint pixel = plane->pointToPixels(MPoint(2000, 150));
        // The base conversions expect window units: 2000 - 1988 = 12 and 150 - 140 = 10.
        QCOMPARE(pixel.x, plane->MGeometryGraph::xToPixels(12));
        QCOMPARE(pixel.y, plane->MGeometryGraph::yToPixels(10));
    }

    void storesAsPlainPlane()
    {
        auto plane = recentredPlane(1990, 2010, 0, 10);
        std::unique_ptr<CObject> copy(loadedObject(objectBytes(plane.get())));
        auto* loaded = dynamic_cast<MGeometryGraph*>(copy.get());
        QVERIFY(loaded);
        // The cast above would also succeed for the derived class, so this check is what proves
        // that a plain plane came back.
        QVERIFY(!dynamic_cast<MRecenterableGeometryGraph*>(copy.get()));
        QCOMPARE(QString::fromUtf8(loaded->runtimeClass()->className().data()), QStringLiteral("MGeometryGraph"));
        QCOMPARE(loaded->childCount(), plane->childCount());
        QCOMPARE(QList<int>({loaded->xmin(), loaded->xmax(), loaded->ymin(), loaded->ymax()}),
                 QList<int>({plane->xmin(), plane->xmax(), plane->ymin(), plane->ymax()}));
        // The equal child counts checked above make each index valid in both planes. Names must
        // match in order, so labels keep their true values.
        for (int i = 0; i < plane->childCount(); ++i)
            QCOMPARE(loaded->childAt(i)->name(), plane->childAt(i)->name());
    }
};

VELTO_TEST_CLASS(TstRecenterablePlane)
#include "tst_recenterableplane.moc"
