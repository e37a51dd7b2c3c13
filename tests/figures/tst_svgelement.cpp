// The clip-art pictures: the picture table, placement and transformations, drawing, spoken text,
// position keys and the archive, with a sheet of every picture written for a person to look at.

#include "archivehelpers.h"
#include "carchive.h"
#include "figuretesthelpers.h"
#include "geometryhelpers.h"
#include "mathclasses.h"
#include "melementstyle.h"
#include "mexception.h"
#include "mpaintcontext.h"
#include "mshape.h"
#include "msimplelinesegment.h"
#include "msvgelement.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Pixels darker than mid-grey inside area.
int clipArtInkCount(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ++count;
        }
    }
    return count;
}

// The element's stored form with the fields given, after an unnamed default element part.
QByteArray clipArtBytes(qint32 code, const QTransform& user = QTransform(), qint32 version = 1)
{
    // The element part comes from a real object; the picture's own fields follow by hand in stored
    // order: version, code, scale, position, transformation. This lets a test store values such as
    // code 49, which setPicture refuses.
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    MSvgElement plain;
    // The qualified call writes the base part alone; a virtual call would write the whole picture,
    // and the fields below would come twice.
    plain.MGeometryElement::serialize(ar);
    ar.writeInt32(version);
    ar.writeInt32(code);
    ar.writeDouble(1.0);
    MPoint position(50, 50);
    position.serialize(ar);
    ar.writeTransform(user);
    ar.detach();
    return bytes;
}

struct ClipArtExtents
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
};

ClipArtExtents clipArtExtentsOf(const MSvgElement& e)
{
    ClipArtExtents r;
    // The call stands outside the assertion because Q_ASSERT drops its expression when assertions
    // are off, and the bounds would then stay 0.
    const bool measured = e.extents(MIntPoint(0, 0), r.minX, r.maxX, r.minY, r.maxY, 0);
    Q_ASSERT(measured);
    return r;
}

// Twips per pixel of the sheet (96 dpi at twice the size).
constexpr double sheetTwipsPerPixel = 7.5;

// Y is turned round, since the image counts downward. A box with left 150 and width 1200 starts at
// pixel 150 / 7.5 - 1 = 19 and is 1200 / 7.5 + 3 = 163 wide, which leaves a margin round the 160
// pixels of the picture.
QRect sheetPixels(const MIntRect& r)
{
    return QRect(int(r.left / sheetTwipsPerPixel) - 1, int(-r.top / sheetTwipsPerPixel) - 1,
                 int((r.right - r.left) / sheetTwipsPerPixel) + 3, int((r.top - r.bottom) / sheetTwipsPerPixel) + 3);
}

} // namespace

// The tests lean on the state of a fresh element: the bird, code 3, with view box 0 0 100 100,
// scale 1, centred at (50, 50) and no further transformation. That placement forms the base
// transformation, which also turns the SVG's downward y upward. Calls such as scale, rotate and
// translate collect in the user transformation, applied after it. The product of the two, shifted
// by the origin where one is given, is what drawing and measuring work from.
class TstSvgElement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    // The table holds every code's picture, sorted by name; lookups are exact.
    void pictureTable()
    {
        const auto table = MSvgElement::pictureTable();
        QCOMPARE(int(table.size()), 48);
        // A strict comparison rejects duplicates as well as a wrong order.
        for (size_t i = 1; i < table.size(); ++i)
            QVERIFY2(std::strcmp(table[i - 1].name, table[i].name) < 0, table[i].name);
        // Codes run from 1 to 48, and each must lead to a name that the table lookup finds again.
        for (int code = 1; code <= 48; ++code) {
            const CString name = MSvgElement::pictureName(code);
            QVERIFY2(MSvgElement::findPicture(name.data()), name.data());
        }
        QCOMPARE(MSvgElement::pictureName(27).toQString(), QStringLiteral("hot-dog"));
        QVERIFY(MSvgElement::pictureName(0).isEmpty());
        QVERIFY(MSvgElement::pictureName(49).isEmpty());
        QVERIFY(MSvgElement::pictureName(-1).isEmpty());
        QVERIFY(MSvgElement::findPicture("whale"));
        QVERIFY(!MSvgElement::findPicture("Whale"));
        QVERIFY(!MSvgElement::findPicture(""));
    }

    void pictures_data()
    {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < MSvgElement::pictureTable().size(); ++i)
            QTest::newRow(MSvgElement::pictureTable()[i].name) << int(i);
    }

    // Each picture parses, has the view box 0 0 100 100, uses only static drawing and inks inside its box.
    void pictures()
    {
        QFETCH(int, index);
        const MSvgPicture& entry = MSvgElement::pictureTable()[index];
        QCOMPARE(entry.viewBox(), QRectF(0, 0, 100, 100));
        QVERIFY(!entry.document.isEmpty());
        QCOMPARE(entry.length, entry.document.size());
        // "href" also matches prefixed forms such as xlink:href, so links to other resources are
        // caught in either spelling.
        for (const char* feature : {"<style", "<script", "<text", "<filter", "<mask", "<image", "href"})
            QVERIFY2(!entry.document.contains(feature), feature);

        QSvgRenderer renderer(entry.document);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBoxF(), QRectF(0, 0, 100, 100));

        QImage image = imageAt96Dpi(200, 200, Qt::white);
        {
            QPainter painter(&image);
            // The picture is drawn 100 pixels wide with 50 blank pixels on every side, which gives
            // stray ink a place to show.
            renderer.render(&painter, QRectF(50, 50, 100, 100));
        }
        const int inside = clipArtInkCount(image, QRect(50, 50, 100, 100));
        // More than 1000 dark pixels is over a tenth of the 100 by 100 box. The equal count over
        // the whole image then shows that no dark pixel lies outside it.
        QVERIFY2(inside > 1000, QByteArray::number(inside));
        QCOMPARE(clipArtInkCount(image, image.rect()), inside);
    }

    // The factory's element shows the bird at the view box's own place, upright.
    void factoryElement()
    {
        // The factory returns the base type; made keeps ownership, and e only looks at the same
        // object as an MSvgElement.
        std::unique_ptr<CObject> made(findRuntimeClass(CString("MSvgElement"))->createObject());
        auto* e = dynamic_cast<MSvgElement*>(made.get());
        QVERIFY(e);
        QCOMPARE(e->runtimeClass()->baseClassName(), CString("CObject"));
        QCOMPARE(e->picture(), 3);
        QVERIFY(e->name().isEmpty());
        QCOMPARE(e->viewBox(), QRectF(0, 0, 100, 100));
        QCOMPARE(e->pictureScale(), 1.0);
        // (50, 50) is the centre of the view box, so at scale 1 the box is placed onto itself and
        // the extents are 0 to 100 both ways.
        COMPARE_POINT(e->position(), MPoint(50, 50));
        QCOMPARE(e->userTransform(), QTransform());
        const ClipArtExtents r = clipArtExtentsOf(*e);
        QCOMPARE(r.minX, 0);
        QCOMPARE(r.maxX, 100);
        QCOMPARE(r.minY, 0);
        QCOMPARE(r.maxY, 100);
        // The SVG's top edge lies at y = 100.
        QCOMPARE(e->fullTransform(MIntPoint(0, 0)).map(QPointF(0, 0)), QPointF(0, 100));

        // Drawn with y upward onto an image it looks as the SVG does drawn plainly.
        QImage drawn = imageAt96Dpi(200, 200, Qt::white);
        {
            MPaintContext ctx(&drawn);
            // Maps x to 2x and y to 200 - 2y: the top edge y = 100 lands on image row 0 and y = 0
            // on row 200, so the picture fills the image upright.
            ctx.setTransform(QTransform(2, 0, 0, -2, 0, 200), false);
            const MIntSize size = e->draw(&ctx, MIntPoint(0, 0), 0);
            QCOMPARE(size.width, 100);
            QCOMPARE(size.height, 100);
        }
        QImage plain = imageAt96Dpi(200, 200, Qt::white);
        {
            QPainter painter(&plain);
            QSvgRenderer(MSvgElement::findPicture("bird")->document).render(&painter, QRectF(0, 0, 200, 200));
        }
        // Counts pixels that differ by more than half the grey range. Fewer than 200 of the 40000
        // may, which leaves room for edges smoothed differently; the ink count afterwards rules
        // out two blank images agreeing.
        int differing = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x)
                differing += std::abs(qGray(drawn.pixel(x, y)) - qGray(plain.pixel(x, y))) > 128 ? 1 : 0;
        }
        QVERIFY2(differing < 200, QByteArray::number(differing));
        QVERIFY(clipArtInkCount(drawn, drawn.rect()) > 4000);
    }

    // Drawing hands the picture to the sink in the view box, under the full transform, and restores the context.
    void drawForwardsToSink()
    {
        MSvgElement e;
        e.scale(3);
        RecordingSink sink;
        MPaintContext ctx;
        // With no painter set, what the sink records is all the output there is to check.
        ctx.setPainter(nullptr);
        ctx.setSink(&sink);
        const MIntSize size = e.draw(&ctx, MIntPoint(7, -9), 0);
        QCOMPARE(size.width, 300);
        QCOMPARE(size.height, 300);
        QCOMPARE(sink.svgs.count(), 1);
        QCOMPARE(sink.svgs[0].key, QStringLiteral("bird"));
        // The target stays the unscaled view box: the factor 3 is in the transformation, and in
        // the returned size, 3 * 100 = 300.
        QCOMPARE(sink.svgs[0].target, QRectF(0, 0, 100, 100));
        QCOMPARE(sink.svgs[0].svg, MSvgElement::findPicture("bird")->document);
        QCOMPARE(sink.svgs[0].transform, e.fullTransform(MIntPoint(7, -9)));
        QCOMPARE(ctx.transform(), QTransform());

        // With 1 as the last argument nothing reaches the sink, so the count stays at 1.
        e.draw(&ctx, MIntPoint(0, 0), 1);
        QCOMPARE(sink.svgs.count(), 1);
    }

    void noPicture_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("0") << 0;
        QTest::newRow("49") << 49;
        QTest::newRow("-1") << -1;
    }

    // A code without a picture clears the picture; the old view box still measures.
    void noPicture()
    {
        QFETCH(int, code);
        MSvgElement e;
        // Gives the element a transformation first, so the identity checked below proves that a
        // refused code also resets it.
        e.scale(5);
        QVERIFY(!e.setPicture(code));
        QCOMPARE(e.picture(), 0);
        QCOMPARE(e.viewBox(), QRectF(0, 0, 100, 100));
        QCOMPARE(e.userTransform(), QTransform());
        COMPARE_POINT(e.position(), MPoint(50, 50));
        QVERIFY(e.accessibleText(1).isEmpty());

        RecordingSink sink;
        MPaintContext ctx;
        ctx.setPainter(nullptr);
        ctx.setSink(&sink);
        const MIntSize size = e.draw(&ctx, MIntPoint(0, 0), 0);
        QCOMPARE(size.width, 100);
        QCOMPARE(size.height, 100);
        QVERIFY(sink.svgs.isEmpty());

        QVERIFY(e.setPicture(48));
        QCOMPARE(e.picture(), 48);
    }

    void transforms_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QRect>("extents");   // minX, minY, maxX, maxY as left, top, right, bottom
        QTest::addColumn<QPointF>("topLeft");   // where the SVG's (0, 0) lands
        QTest::newRow("none") << 0 << QRect(QPoint(0, 0), QPoint(100, 100)) << QPointF(0, 100);
        // The SVG's origin starts at (0, 100). Doubling gives (0, 200), and a quarter turn
        // anticlockwise, (x, y) to (-y, x), gives (-200, 0).
        QTest::newRow("scale 2, rotate 90") << 1 << QRect(QPoint(-200, 0), QPoint(0, 200)) << QPointF(-200, 0);
        // Reflection in x = 3 takes x to 6 - x, so 0 to 100 becomes -94 to 6.
        QTest::newRow("reflect in x = 3") << 2 << QRect(QPoint(-94, 0), QPoint(6, 100)) << QPointF(6, 100);
        QTest::newRow("translate") << 3 << QRect(QPoint(10, -5), QPoint(110, 95)) << QPointF(10, 95);
        // The square turns onto itself, so only the corner shows the turn: (0, 100) goes to (0,
        // 0).
        QTest::newRow("rotate 90 about centre") << 4 << QRect(QPoint(0, 0), QPoint(100, 100)) << QPointF(0, 0);
        // A point becomes x * (2, 0) + y * (1, 3): (0, 100) goes to (100, 300) and (100, 100) to
        // (300, 300).
        QTest::newRow("basis") << 5 << QRect(QPoint(0, 0), QPoint(300, 300)) << QPointF(100, 300);
        // The later scale also doubles the earlier shift: 0 + 10 becomes 20 and 100 + 10 becomes
        // 220.
        QTest::newRow("translate, scale") << 6 << QRect(QPoint(20, 0), QPoint(220, 200)) << QPointF(20, 200);
    }

    // Transformations accumulate after the placement, each after the ones before it.
    void transforms()
    {
        QFETCH(int, operation);
        QFETCH(QRect, extents);
        QFETCH(QPointF, topLeft);
        MSvgElement e;
        switch (operation) {
        case 1:
            e.scale(2);
            e.rotate(MPoint(0, 0), 90);
            break;
        case 2:
            e.reflect(MSimpleLineSegment(3, 0, 3, 1));
            break;
        case 3:
            e.translateBy(MVector(10, -5));
            break;
        case 4:
            e.rotate(MPoint(50, 50), 90);
            break;
        case 5:
            e.mapToBasis(MVector(2, 0), MVector(1, 3));
            break;
        case 6:
            e.translate(10, 0);
            e.scale(2);
            break;
        }
        const ClipArtExtents r = clipArtExtentsOf(e);
        QCOMPARE(QRect(QPoint(r.minX, r.minY), QPoint(r.maxX, r.maxY)), extents);
        const QPointF mapped = e.fullTransform(MIntPoint(0, 0)).map(QPointF(0, 0));
        COMPARE_POINT(MPoint(mapped), MPoint(topLeft));
        // The origin only shifts.
        int minX, maxX, minY, maxY;
        e.extents(MIntPoint(1000, -30), minX, maxX, minY, maxY, 0);
        QCOMPARE(minX, r.minX + 1000);
        QCOMPARE(maxY, r.maxY - 30);
        // The placement itself is untouched.
        QCOMPARE(e.pictureScale(), 1.0);
        COMPARE_POINT(e.position(), MPoint(50, 50));
    }

    void rotate3D_data()
    {
        QTest::addColumn<double>("z");
        QTest::addColumn<double>("angleX");
        QTest::addColumn<double>("angleY");
        QTest::newRow("about x") << 0.0 << 30.0 << 0.0;
        QTest::newRow("about y, raised") << 100.0 << 0.0 << 40.0;
        QTest::newRow("both, lowered") << -200.0 << 25.0 << -35.0;
        QTest::newRow("both, near") << 500.0 << 60.0 << 20.0;
    }

    // The projection maps the view box's corners exactly as other elements project their points.
    void rotate3D()
    {
        QFETCH(double, z);
        QFETCH(double, angleX);
        QFETCH(double, angleY);
        MSvgElement e;
        e.scale(20);
        e.translate(-300, 150);
        // Taken before the turn, since the expected points are the old corners put through
        // projectPoint3D.
        const QTransform before = e.fullTransform(MIntPoint(0, 0));
        e.rotate3D(z, angleX, angleY);
        const QTransform after = e.fullTransform(MIntPoint(0, 0));
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        // Four corners can fix a projective map; the fifth point, inside the box, checks that the
        // two agree in between as well.
        for (const QPointF corner : {QPointF(0, 0), QPointF(100, 0), QPointF(0, 100), QPointF(100, 100), QPointF(30, 70)}) {
            const MPoint expected = projectPoint3D(MPoint(before.map(corner)), z, angleX, angleY);
            COMPARE_POINT(MPoint(after.map(corner)), expected);
            if (corner == QPointF(30, 70))
                continue;
            minX = std::min(minX, expected.x);
            maxX = std::max(maxX, expected.x);
            minY = std::min(minY, expected.y);
            maxY = std::max(maxY, expected.y);
        }
        const ClipArtExtents r = clipArtExtentsOf(e);
        // Extents are whole numbers rounded to the nearest, not cut off or widened: 2.6 has to
        // give 3, and 2.4 has to give 2.
        QCOMPARE(r.minX, int(std::lround(minX)));
        QCOMPARE(r.maxX, int(std::lround(maxX)));
        QCOMPARE(r.minY, int(std::lround(minY)));
        QCOMPARE(r.maxY, int(std::lround(maxY)));
    }

    void accessibleText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("answerRed");
        QTest::addColumn<int>("includeAnswers");
        QTest::addColumn<QString>("expected");
        // The table name is hot-dog; the hyphen is spoken as a space.
        QTest::newRow("hot dog") << 27 << QString() << false << 0 << QStringLiteral("a picture of a hot dog");
        QTest::newRow("milk bottle") << 30 << QString() << false << 0 << QStringLiteral("a picture of a milk bottle");
        QTest::newRow("described") << 3 << QStringLiteral("A bird sings.") << false << 0 << QStringLiteral("A bird sings.");
        QTest::newRow("answer, excluded") << 3 << QString() << true << 0 << QString();
        QTest::newRow("answer, included") << 3 << QString() << true << 1 << QStringLiteral("a picture of a bird");
        // Leaving answers out wins over a description.
        QTest::newRow("described answer, excluded") << 3 << QStringLiteral("A bird.") << true << 0 << QString();
        QTest::newRow("no picture") << 0 << QString() << false << 1 << QString();
    }

    void accessibleText()
    {
        QFETCH(int, code);
        QFETCH(QString, description);
        QFETCH(bool, answerRed);
        QFETCH(int, includeAnswers);
        QFETCH(QString, expected);
        MSvgElement e;
        // With code 0 this call is refused and clears the picture, which is how the last row gets
        // its empty text.
        e.setPicture(code);
        e.setDescription(CString(description));
        if (answerRed)
            e.setStyle(MElementStyle::answerStyle());
        QCOMPARE(e.accessibleText(includeAnswers).toQString(), expected);
    }

    // Equal placements give equal keys; any move changes the key; -0.0 hashes as 0.0.
    void positionKey()
    {
        MSvgElement e;
        // SplitMix64 by hand (Python): h = mix(3 ^ 0x9e3779b97f4a7c15); for v in (1, 0, 0, -1, 0, 100, 0, 0, 1):
        // h = mix(mix(bits(v)) ^ h), bits = struct.unpack('<Q', struct.pack('<d', v))[0]; key = h & 0xffffffff.
        QCOMPARE(e.positionKey(), int(0x99a4dbadu));

        MSvgElement copy(e);
        QCOMPARE(copy.positionKey(), e.positionKey());
        copy.translate(1, 0);
        QVERIFY(copy.positionKey() != e.positionKey());
        // The key covers the picture as well as its place: a fresh element with code 4 differs
        // from the bird.
        MSvgElement other;
        other.setPicture(4);
        QVERIFY(other.positionKey() != e.positionKey());

        // These two stored transforms give products that differ only in the sign of a zero entry (m21).
        MSvgElement negativeZero;
        MSvgElement positiveZero;
        serializeFrom(negativeZero, clipArtBytes(3, QTransform(-1, 0, 0, 0.0, 1, 0, -3, 0, 2)));
        serializeFrom(positiveZero, clipArtBytes(3, QTransform(-1, 0, 0, -0.0, 1, 0, -3, 0, 2)));
        // Entry m21 of the product is 0 * -1 + -1 * m21 + 0 * -3. With 0.0 stored, all three terms
        // are -0.0 and so is the sum; with -0.0 stored, the middle term is 0.0 and so is the sum.
        const QTransform a = negativeZero.baseTransform() * negativeZero.userTransform();
        const QTransform b = positiveZero.baseTransform() * positiveZero.userTransform();
        // Confirms the premise: without opposite signs the equal keys below would prove nothing.
        QVERIFY(std::signbit(a.m21()) && !std::signbit(b.m21()));
        QCOMPARE(negativeZero.positionKey(), positiveZero.positionKey());
    }

    // Copies keep the name, style, picture and every transformation; shapes copy pictures as pictures
    // and never find two pictures equal.
    void copying()
    {
        // Name, style, picture and transformation all leave their defaults, so a field that a copy
        // forgets shows up.
        MSvgElement e;
        e.setName(CString("Picture"));
        e.setStyle(MElementStyle(0x3366CC, 20, 1));
        e.setPicture(20);
        e.scale(4);
        e.rotate(MPoint(10, 10), 30);
        const MSvgElement copy(e);
        QCOMPARE(copy.name(), CString("Picture"));
        QVERIFY(copy.style() == e.style());
        QCOMPARE(copy.picture(), 20);
        QCOMPARE(copy.userTransform(), e.userTransform());
        QCOMPARE(copy.positionKey(), e.positionKey());
        // The stored bytes also cover values not compared one by one above, such as scale and
        // position.
        QCOMPARE(serializedBytes(MSvgElement(copy)), serializedBytes(MSvgElement(e)));

        MSvgElement assigned;
        assigned = e;
        QCOMPARE(assigned.positionKey(), e.positionKey());

        MShape shape(CString("Figure"));
        shape.addChild(new MSvgElement(e));
        const MShape shapeCopy(shape);
        QCOMPARE(shapeCopy.children().count(), 1);
        // The copied child must still be an MSvgElement; a copy through a base class would lose
        // the picture.
        const auto* copied = dynamic_cast<const MSvgElement*>(shapeCopy.children().first());
        QVERIFY(copied);
        QCOMPARE(copied->positionKey(), e.positionKey());
        QVERIFY(!shape.isEqual(&shapeCopy));
        // Even the same shape is unequal to itself once it holds a picture, so isEqual cannot
        // serve as an identity test.
        QVERIFY(!shape.isEqual(&shape));
        QCOMPARE(shape.hasLineArt(), 0);
    }

    // The stored form, byte for byte, and what it reads back as.
    void archive()
    {
        MSvgElement e;
        // The fields follow the order that clipArtBytes writes. Spacing the hex makes a mismatch
        // easier to find; a change in field order, width or byte order fails here.
        QCOMPARE(spacedHex(serializedBytes(e)),
                 spacedHex(hexBytes("01000000 00 02000000 00000000 0a000000 00200000 ff000000"
                                    "01000000 03000000 000000000000f03f"
                                    "01000000 0000000000004940 0000000000004940"
                                    "01 000000000000f03f 0000000000000000 0000000000000000"
                                    "0000000000000000 000000000000f03f 0000000000000000"
                                    "0000000000000000 0000000000000000 000000000000f03f")));

        // The values differ from the defaults, so a field that loading skipped would stay as in a
        // fresh element and be noticed.
        MSvgElement placed;
        placed.setPicture(47);
        placed.scale(3);
        placed.translate(5, -7);
        MSvgElement back;
        serializeFrom(back, serializedBytes(placed));
        QCOMPARE(back.picture(), 47);
        QCOMPARE(back.userTransform(), placed.userTransform());
        QCOMPARE(back.baseTransform(), placed.baseTransform());
        QCOMPARE(back.positionKey(), placed.positionKey());
    }

    void storedCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("outcome");   // 0 loads, 1 newer version, 2 bad file
        QTest::newRow("no picture") << 0 << 0;
        QTest::newRow("whale") << 48 << 0;
        QTest::newRow("next code") << 49 << 1;
        QTest::newRow("largest") << 0x7fffffff << 1;
        QTest::newRow("negative") << -1 << 2;
        QTest::newRow("most negative") << int(0x80000000u) << 2;
    }

    // Codes above the last are refused as coming from a newer version, negative ones as a bad file;
    // a refused load leaves the element as it was.
    void storedCodes()
    {
        QFETCH(int, code);
        QFETCH(int, outcome);
        MSvgElement e;
        // The shift makes the element differ from a fresh one, so a refused load that reset it
        // would be noticed. In the accepted case the stored identity must replace it.
        e.translate(3, 4);
        const QByteArray before = serializedBytes(e);
        const QByteArray bytes = clipArtBytes(code);
        switch (outcome) {
        case 0:
            serializeFrom(e, bytes);
            QCOMPARE(e.picture(), code);
            QCOMPARE(e.userTransform(), QTransform());
            QCOMPARE(e.viewBox(), QRectF(0, 0, 100, 100));
            // A successful load is meant to change the element, so it skips the check for
            // unchanged bytes at the end.
            return;
        case 1:
            QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(e, bytes));
            break;
        default:
            QVERIFY_THROWS_EXCEPTION(MArchiveInvalidSchema, serializeFrom(e, bytes));
            break;
        }
        QCOMPARE(serializedBytes(e), before);
    }

    // Every picture with its name, and the bird under each transformation.
    void pictureSheet()
    {
        // Pictures are 1200 wide in columns 1500 apart; rows are 1600 apart, and the gap of 400
        // holds the label.
        const int cell = 1500;
        const int side = 1200;
        auto figure = std::make_unique<MShape>(CString("Sheet"));
        QList<QPair<QPoint, QString>> labels;
        // Expects an element centred on the origin and moves its centre to the middle of the slot;
        // the figure then owns it. The label is only noted, in pixels: for the first slot it
        // starts at x = 150 / 7.5 = 20 and y = (150 + 1200) / 7.5 + 2 = 182.
        auto place = [&](MSvgElement* e, int column, int row, const QString& label) {
            const int left = 150 + column * cell;
            const int top = -150 - row * (cell + 100);
            e->translate(left + side / 2, top - side / 2);
            figure->addChild(e);
            labels.append({QPoint(int(left / sheetTwipsPerPixel), int((-top + side) / sheetTwipsPerPixel) + 2), label});
        };
        for (int code = 1; code <= 48; ++code) {
            auto* e = new MSvgElement;
            e->setPicture(code);
            // Scales 100 to 1200 by a factor of 12, then shifts by -600, which centres the picture
            // on the origin. In the other order the shift would be multiplied by 12 too.
            e->scale(side / 100.0);
            e->translate(-side / 2, -side / 2);
            // Eight to a row: code 10 goes to column 9 % 8 = 1 and row 9 / 8 = 1. The 48 pictures
            // fill rows 0 to 5.
            place(e, (code - 1) % 8, (code - 1) / 8, MSvgElement::pictureName(code).toQString());
        }
        struct Turn
        {
            const char* label;
            void (*apply)(MSvgElement&);
        };
        const Turn turns[] = {
            {"bird", [](MSvgElement&) {}},
            {"scaled 0.6", [](MSvgElement& e) { e.scale(0.6); }},
            {"rotated 30", [](MSvgElement& e) { e.rotate(MPoint(0, 0), 30); }},
            {"reflected", [](MSvgElement& e) { e.reflect(MSimpleLineSegment(0, 0, 0, 1)); }},
            {"sheared", [](MSvgElement& e) { e.mapToBasis(MVector(0.8, 0), MVector(0.4, 0.8)); }},
            {"rotate3D", [](MSvgElement& e) { e.rotate3D(0, 50, 35); }},
            {"moved", [](MSvgElement& e) { e.translate(150, -150); e.scale(0.7); }},
        };
        for (int i = 0; i < int(std::size(turns)); ++i) {
            auto* e = new MSvgElement;
            e->scale(side / 100.0);
            e->translate(-side / 2, -side / 2);
            // The change comes between centring and placing, so that rotation, reflection and
            // scaling act about the picture's centre and not about the sheet's corner. Row 6 is
            // the first free row.
            turns[i].apply(*e);
            place(e, i, 6, QString::fromLatin1(turns[i].label));
        }

        // Width is (150 + 12000) / 7.5 = 1620 pixels; the seven rows give (150 + 11200) / 7.5 =
        // 1513, the fraction dropped.
        QImage image = imageAt96Dpi(int((150 + 8 * cell) / sheetTwipsPerPixel), int((150 + 7 * (cell + 100)) / sheetTwipsPerPixel),
                                    Qt::white);
        {
            MPaintContext ctx(&image);
            // The factor 2.0 must match sheetTwipsPerPixel, which is 15 / 2.
            ctx.setupTwipMapping(0, 2.0);
            figure->draw(&ctx, MIntPoint(0, 0), 0);
        }
        // Every picture inks its own box and nothing is drawn outside the boxes.
        QImage outside = image.copy();
        {
            QPainter eraser(&outside);
            for (MGeometryElement* element : figure->children()) {
                const QRect box = sheetPixels(element->boundingRect(MIntPoint(0, 0)));
                // Ink is counted in the untouched image while the boxes are blanked in the copy,
                // so blanking one box cannot remove ink that a later one needs.
                QVERIFY2(clipArtInkCount(image, box) > 500, element->accessibleText(1).data());
                eraser.fillRect(box, Qt::white);
            }
        }
        QCOMPARE(clipArtInkCount(outside, outside.rect()), 0);

        {
            // The names are painted last: they lie below the boxes and would have counted as stray
            // ink.
            QPainter painter(&image);
            painter.setPen(Qt::black);
            for (const auto& [point, text] : labels)
                painter.drawText(QRect(point.x(), point.y(), int(side / sheetTwipsPerPixel), 20), Qt::AlignCenter, text);
        }
        const QString file = veltoTestOutputDir() + QStringLiteral("/clipart.png");
        QVERIFY(image.save(file));
        qInfo("picture written to %s", qPrintable(file));
    }
};

VELTO_TEST_CLASS(TstSvgElement)
#include "tst_svgelement.moc"
