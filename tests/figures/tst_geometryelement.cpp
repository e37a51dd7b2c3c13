/*
 * Exercises what MGeometryElement gives its subclasses, through TestBox, a minimal subclass whose
 * edges are plain numbers. The base class reaches the box by the virtual extents, translate and
 * draw, so a typical test sets the edges, calls a base method and reads back the edges or the
 * recorded calls. Slots ending in _data fill a table, and Qt Test runs the slot of the same name
 * once for each row. Archives are compared byte for byte as well as loaded back. Each test builds
 * its own boxes, so none relies on another having run.
 */
#include "carchive.h"
#include "mexception.h"
#include "mgeometryelement.h"
#include "mpaintcontext.h"
#include "archivehelpers.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QList>
#include <QPointF>
#include <QTest>

#include <cstdint>

namespace {

// An axis-parallel box with the extents it is given; it remembers every move, draw and ink request.
class TestBox : public MGeometryElement
{
public:
    // The y axis points up, so bottom is the smaller y and top the larger. The edges are not
    // sorted here; callers must pass them in the right order.
    TestBox(double left, double bottom, double right, double top, const CString& name = CString())
        : MGeometryElement(name), left(left), bottom(bottom), right(right), top(top)
    {
    }

    // Scales about the coordinate origin, so the box shifts as well as changing size. Nothing is
    // added to moves.
    void scale(double factor) override
    {
        left *= factor;
        bottom *= factor;
        right *= factor;
        top *= factor;
    }
    // Left empty because four edges parallel to the axes cannot hold a turned box. A test that
    // needs a real rotation cannot use TestBox.
    void rotate(MPoint, double) override {}
    void translate(double dx, double dy) override
    {
        // One entry per call lets a test tell a single combined move from several, and a move by
        // zero from no move at all.
        moves.append(QPointF(dx, dy));
        left += dx;
        right += dx;
        bottom += dy;
        top += dy;
    }
    void reflect(const MSimpleLineSegment&) override {}
    void rotate3D(double, double, double) override {}
    void mapToBasis(const MVector&, const MVector&) override {}

    // Logs the arguments and paints nothing, so the context is ignored. The returned size comes
    // from the base class, which in turn relies on extents below.
    MIntSize draw(MPaintContext*, MIntPoint origin, int measureOnly) override
    {
        draws.append({origin, measureOnly});
        return size();
    }

    // Both ends are inclusive: edges 10 and 50 give minX 10 and maxX 50, which size() counts as 41
    // units. The conversion to int drops fractions towards zero.
    bool extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const override
    {
        // Noted before the early return, so the request is seen even when the box reports no
        // extents.
        inkAsked = ink;
        // The four output parameters stay untouched here, so a caller has to check the result
        // before reading them.
        if (!hasExtents)
            return false;
        minX = int(left) + origin.x;
        maxX = int(right) + origin.x;
        minY = int(bottom) + origin.y;
        maxY = int(top) + origin.y;
        return true;
    }

    // One recorded call of draw: the offset to add to the element's own coordinates, and whether
    // it was asked to measure only.
    struct Draw
    {
        MIntPoint origin;
        int measureOnly;
    };

    double left;
    double bottom;
    double right;
    double top;
    // A test clears this to get an element that occupies no space.
    bool hasExtents = true;
    QList<QPointF> moves;
    QList<Draw> draws;
    // Mutable because extents is const. The value -1 means that extents has not been called yet;
    // the flags checked below are 0 and 1.
    mutable int inkAsked = -1;
};

QString elementText(const CString& s)
{
    return s.toQString();
}

// The key of a rectangle as 32-bit sums and products that wrap around.
int expectedKey(int left, int top, int right, int bottom)
{
    // Negative edges turn into unsigned values modulo 2³², which keeps the low 32 bits right
    // without signed overflow, undefined in C++. Mind the parameter order: left, top, right,
    // bottom here, but left, bottom, right, top in TestBox.
    const std::uint32_t key = std::uint32_t(left) * 10300000u + std::uint32_t(bottom) * 115000u
        + std::uint32_t(right) * 7000u + std::uint32_t(top);
    // A sum of 2³¹ or more comes out negative: 3092170010 becomes 3092170010 - 4294967296 =
    // -1202797286.
    return int(key);
}

} // namespace

class TstGeometryElement : public QObject
{
    Q_OBJECT

private slots:
    // Blanks, tabs and line feeds go from both ends but stay inside the name. A name made of
    // nothing else becomes empty.
    void names_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blanks and line feed") << "  Side 1\n" << "Side 1";
        QTest::newRow("tabs") << "\t\tA \t" << "A";
        QTest::newRow("inner blanks kept") << " a  b " << "a  b";
        QTest::newRow("only blanks") << " \t\n " << "";
        QTest::newRow("plain") << "Point 1" << "Point 1";
    }

    // The constructor and setName run against the same rows, since both have to trim.
    void names()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        TestBox constructed(0, 0, 1, 1, CString(given));
        QCOMPARE(elementText(constructed.name()), stored);
        TestBox renamed(0, 0, 1, 1, "old");
        renamed.setName(CString(given));
        QCOMPARE(elementText(renamed.name()), stored);
    }

    // A second argument of 1 ignores case and 0 respects it. The whole trimmed name has to match,
    // so "Side" is refused although "Side 1" begins with it.
    void nameMatches()
    {
        TestBox box(0, 0, 1, 1, "  Side 1\n");
        QVERIFY(box.nameMatches("side 1", 1));
        QVERIFY(!box.nameMatches("side 1", 0));
        QVERIFY(box.nameMatches("Side 1", 0));
        QVERIFY(box.nameMatches("SIDE 1", 1));
        QVERIFY(!box.nameMatches("Side 2", 1));
        QVERIFY(!box.nameMatches("Side", 1));
    }

    // Two spaces join an addition to existing text. If either the old description or the addition
    // is empty, no separator is put in.
    void descriptions()
    {
        TestBox box(0, 0, 1, 1);
        QCOMPARE(elementText(box.description()), QString());
        box.appendDescription("B");
        QCOMPARE(elementText(box.description()), QStringLiteral("B"));
        box.setDescription("A");
        box.appendDescription("B");
        QCOMPARE(elementText(box.description()), QStringLiteral("A  B"));
        box.appendDescription("");
        QCOMPARE(elementText(box.description()), QStringLiteral("A  B"));
    }

    // An empty text leaves the old name alone; other text replaces the whole name with the prefix
    // and that text. The end is trimmed as for an ordinary name.
    void manualEditNames()
    {
        TestBox box(0, 0, 1, 1, "Side");
        box.setManualEditName("");
        QCOMPARE(elementText(box.name()), QStringLiteral("Side"));
        box.setManualEditName("[segment AB]");
        QCOMPARE(elementText(box.name()), QStringLiteral("ManualEdit=[segment AB]"));
        QCOMPARE(elementText(box.manualEditText()), QStringLiteral("[segment AB]"));
        box.setManualEditName("x \n");
        QCOMPARE(elementText(box.name()), QStringLiteral("ManualEdit=x"));
    }

    // The prefix has 11 characters including the equals sign and counts only at the start, in
    // either case. A name without it yields an empty text, the same result as a prefix with
    // nothing behind it.
    void manualEditText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::newRow("lower case") << "manualedit=x" << "x";
        QTest::newRow("upper case") << "MANUALEDIT=ab c" << "ab c";
        QTest::newRow("prefix only") << "ManualEdit=" << "";
        QTest::newRow("short") << "ManualEdit" << "";
        QTest::newRow("other name") << "Manual Edit=x" << "";
        QTest::newRow("not at the start") << "xManualEdit=y" << "";
        QTest::newRow("empty") << "" << "";
    }

    void manualEditText()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        TestBox box(0, 0, 1, 1, CString(name));
        QCOMPARE(elementText(box.manualEditText()), typed);
    }

    // The description is withheld only if answers are left out and red, green and blue are exactly
    // 200, 0 and 0. Alpha plays no part, so 17 or 0 still silences it, while a blue of 1 is enough
    // for it to be given.
    void accessibleText_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("includeAnswers");
        QTest::addColumn<bool>("silent");
        QTest::newRow("answer colour, answers left out") << QColor(200, 0, 0) << 0 << true;
        QTest::newRow("answer colour, answers included") << QColor(200, 0, 0) << 1 << false;
        QTest::newRow("translucent answer colour") << QColor(200, 0, 0, 17) << 0 << true;
        QTest::newRow("transparent answer colour") << QColor(200, 0, 0, 0) << 0 << true;
        QTest::newRow("nearly answer colour") << QColor(200, 0, 1) << 0 << false;
        QTest::newRow("red") << QColor(255, 0, 0) << 0 << false;
        QTest::newRow("black") << QColor(0, 0, 0) << 0 << false;
    }

    void accessibleText()
    {
        QFETCH(QColor, colour);
        QFETCH(int, includeAnswers);
        QFETCH(bool, silent);
        TestBox box(0, 0, 1, 1);
        box.setDescription("A box.");
        // Width and pen code play no part.
        box.setStyle(MElementStyle(colour, 40, 1));
        QCOMPARE(elementText(box.accessibleText(includeAnswers)), silent ? QString() : QStringLiteral("A box."));
    }

    void copies()
    {
        TestBox box(0, 0, 1, 1, "Side 1");
        box.setDescription("A box.");
        box.setStyle(MElementStyle::workStyle());
        TestBox copy(box);
        QCOMPARE(elementText(copy.name()), QStringLiteral("Side 1"));
        QCOMPARE(elementText(copy.description()), QStringLiteral("A box."));
        QVERIFY(copy.style() == MElementStyle::workStyle());

        TestBox other(0, 0, 1, 1, "Other");
        // The cast selects the base class's assignment. Assigning one TestBox to another would
        // copy the edges and recorded calls too.
        static_cast<MGeometryElement&>(other) = box;
        QCOMPARE(elementText(other.name()), QStringLiteral("Side 1"));
        QCOMPARE(elementText(other.description()), QStringLiteral("A box."));
        QVERIFY(other.style() == MElementStyle::workStyle());
    }

    void sizeAndBoundingRect()
    {
        TestBox box(10, -20, 50, 30);
        // Inclusive edges give 50 - 10 + 1 = 41 and 30 - (-20) + 1 = 51.
        QCOMPARE(box.size(), MIntSize(41, 51));
        // The rectangle is given as left, top, right, bottom, with top the larger y. With the
        // origin (100, -5) below, the upper left corner becomes (10 + 100, 30 - 5) = (110, 25).
        QCOMPARE(box.boundingRect(MIntPoint(0, 0)), MIntRect(10, 30, 50, -20));
        QCOMPARE(box.boundingRect(MIntPoint(100, -5)), MIntRect(110, 25, 150, -25));
        // The field started at -1, so 0 shows that extents was called, and without ink.
        QCOMPARE(box.inkAsked, 0);

        TestBox empty(10, -20, 50, 30);
        empty.hasExtents = false;
        // No extents must give 0 by 0, not the 1 by 1 that the inclusive formula makes of equal
        // edges. The origin (100, 100) is not added to the empty rectangle either.
        QCOMPARE(empty.size(), MIntSize(0, 0));
        QCOMPARE(empty.boundingRect(MIntPoint(100, 100)), MIntRect(0, 0, 0, 0));
        QCOMPARE(empty.positionKey(), 0);
    }

    // Each shift brings one corner of the box to (0, 0): corner 3 lies at (50, 30), so the move is
    // (-50, -30). Corners count anticlockwise from the bottom left, and numbers outside 1 to 4
    // change nothing.
    void alignCorner_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::newRow("1 bottom left") << 1 << -10.0 << 20.0;
        QTest::newRow("2 bottom right") << 2 << -50.0 << 20.0;
        QTest::newRow("3 top right") << 3 << -50.0 << -30.0;
        QTest::newRow("4 top left") << 4 << -10.0 << -30.0;
        QTest::newRow("0") << 0 << 0.0 << 0.0;
        QTest::newRow("5") << 5 << 0.0 << 0.0;
        QTest::newRow("-1") << -1 << 0.0 << 0.0;
    }

    void alignCorner()
    {
        QFETCH(int, corner);
        QFETCH(double, dx);
        QFETCH(double, dy);
        TestBox box(10, -20, 50, 30);
        box.alignCorner(corner);
        QCOMPARE(box.left, 10 + dx);
        QCOMPARE(box.bottom, -20 + dy);
        QCOMPARE(box.right, 50 + dx);
        QCOMPARE(box.top, 30 + dy);
        // A valid corner takes exactly one translate call. An invalid one takes none, not even a
        // call with zero distance.
        if (corner >= 1 && corner <= 4)
            QCOMPARE(box.moves, (QList<QPointF>{QPointF(dx, dy)}));
        else
            QVERIFY(box.moves.isEmpty());
    }

    // Both parts of the vector must reach translate unrounded and with their signs kept.
    void translateBy()
    {
        TestBox box(0, 0, 1, 1);
        box.translateBy(MVector(3, -4.5));
        QCOMPARE(box.moves, (QList<QPointF>{QPointF(3, -4.5)}));
    }

    // The key is left · 10300000 + bottom · 115000 + right · 7000 + top. The negative row works
    // out as -51500000 - 345000 - 7000 - 2 = -51852002.
    void positionKeys_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("key");
        QTest::newRow("1 4 3 2") << 1 << 2 << 3 << 4 << 1 * 10300000 + 2 * 115000 + 3 * 7000 + 4;
        QTest::newRow("negative") << -5 << -3 << -1 << -2 << -51852002;
        // 300 · 10300000 + 310 · 7000 + 10 = 3092170010 lies past 2³¹.
        QTest::newRow("left 300 wraps") << 300 << 0 << 310 << 10 << -1202797286;
        // One product alone, 40000 · 10300000 = 412000000000, is already beyond an int, so the
        // expected value comes from the wrapping helper.
        QTest::newRow("far corner wraps") << 40000 << -40000 << 60000 << 70000 << expectedKey(40000, 70000, 60000, -40000);
    }

    void positionKeys()
    {
        QFETCH(int, left);
        QFETCH(int, bottom);
        QFETCH(int, right);
        QFETCH(int, top);
        QFETCH(int, key);
        TestBox box(left, bottom, right, top);
        QCOMPARE(box.positionKey(), key);
    }

    // down is added to the other box's y edges to line up the vertical centres, so a positive
    // value raises it. First row: (-101 + 0) - (0 + 10) = -111, whose half is cut towards zero to
    // -55, not -56. Last row: (0 + 100) - (20 + 40) = 40, which gives 20.
    void placeToRight_data()
    {
        QTest::addColumn<double>("thisBottom");
        QTest::addColumn<double>("thisTop");
        QTest::addColumn<double>("otherBottom");
        QTest::addColumn<double>("otherTop");
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("down");
        QTest::newRow("half of -111 is -55") << -101.0 << 0.0 << 0.0 << 10.0 << 25.0 << -55.0;
        QTest::newRow("half of 11 is 5") << 0.0 << 11.0 << 0.0 << 0.0 << 0.0 << 5.0;
        QTest::newRow("fractional gap") << 0.0 << 10.0 << 0.0 << 10.0 << 12.5 << 0.0;
        QTest::newRow("negative gap") << 0.0 << 100.0 << 20.0 << 40.0 << -30.0 << 20.0;
    }

    void placeToRight()
    {
        QFETCH(double, thisBottom);
        QFETCH(double, thisTop);
        QFETCH(double, otherBottom);
        QFETCH(double, otherTop);
        QFETCH(double, gap);
        QFETCH(double, down);
        TestBox anchor(0, thisBottom, 100, thisTop);
        TestBox other(500, otherBottom, 520, otherTop);
        anchor.placeToRight(&other, gap);
        QCOMPARE(other.bottom, otherBottom + down);
        QCOMPARE(other.top, otherTop + down);
        // The left edge lands on the anchor's right edge plus the gap, whatever the start at 500:
        // a gap of 12.5 gives 112.5, and -30 gives 70, inside the anchor.
        QCOMPARE(other.left, 100 + gap);
        QCOMPARE(other.right, 120 + gap);
        // Only the argument may move; the element the method is called on stays put.
        QVERIFY(anchor.moves.isEmpty());
    }

    void extentsOverlap_data()
    {
        QTest::addColumn<QRect>("other");   // left, bottom, width, height in the box's own terms
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("overlap");
        // The fixed box spans 0 to 10 on both axes, and the margin widens both boxes. Here the gap
        // is 10: margin 5 makes 15 meet 15, margin 4 leaves 14 short of 16. Touching counts as
        // overlap.
        QTest::newRow("apart") << QRect(20, 0, 10, 10) << 0 << false;
        QTest::newRow("margins touch") << QRect(20, 0, 10, 10) << 5 << true;
        QTest::newRow("margins just apart") << QRect(20, 0, 10, 10) << 4 << false;
        QTest::newRow("edges touch") << QRect(10, 0, 10, 10) << 0 << true;
        QTest::newRow("one to the right") << QRect(11, 0, 10, 10) << 0 << false;
        QTest::newRow("above") << QRect(0, 11, 10, 10) << 0 << false;
        QTest::newRow("above touching") << QRect(0, 10, 10, 10) << 0 << true;
        // This box spans -20 to -1 in x, one unit short of the fixed box's edge at 0.
        QTest::newRow("left") << QRect(-20, 0, 19, 10) << 0 << false;
        QTest::newRow("below") << QRect(0, -20, 10, 19) << 0 << false;
        QTest::newRow("below within margin") << QRect(0, -20, 10, 19) << 1 << true;
        QTest::newRow("inside") << QRect(2, 2, 3, 3) << 0 << true;
        QTest::newRow("diagonal corner") << QRect(11, 11, 5, 5) << 0 << false;
    }

    void extentsOverlap()
    {
        QFETCH(QRect, other);
        QFETCH(int, margin);
        QFETCH(bool, overlap);
        TestBox a(0, 0, 10, 10);
        // QRect::right() is x + width - 1 and would make the box one unit too short, so the far
        // edges are added up here.
        TestBox b(other.x(), other.y(), other.x() + other.width(), other.y() + other.height());
        // Asked both ways round, because the answer must not depend on which box is the argument.
        QCOMPARE(a.extentsOverlap(b, margin, 1), overlap);
        QCOMPARE(b.extentsOverlap(a, margin, 1), overlap);
        QCOMPARE(a.inkAsked, 1);
        QCOMPARE(b.inkAsked, 1);
        // Repeated with ink 0 to show that the flag is handed on to the other box and not fixed at
        // 1.
        a.extentsOverlap(b, margin, 0);
        QCOMPARE(b.inkAsked, 0);
    }

    // Row 0 is no valid corner, so the box keeps the position it was built with. The other rows
    // put it in a different quadrant each.
    void paint_data()
    {
        QTest::addColumn<int>("corner");
        QTest::newRow("as built") << 0;
        QTest::newRow("bottom left at 0") << 1;
        QTest::newRow("bottom right at 0") << 2;
        QTest::newRow("top right at 0") << 3;
        QTest::newRow("top left at 0") << 4;
    }

    // Painted as a printable, the element fills the box that hangs from the origin, wherever
    // its own coordinates put it; measuring and painting agree.
    void paint()
    {
        QFETCH(int, corner);
        MPaintContext ctx;
        TestBox box(10, -20, 50, 30);
        box.alignCorner(corner);
        int origin[2] = {100, 200};
        // Measuring still goes through draw once, but must leave the caller's origin as it was.
        MLayoutBox layout = box.paint(&ctx, origin, 1);
        QCOMPARE(layout, MLayoutBox(41, 51, 51));
        QCOMPARE(origin[0], 100);
        QCOMPARE(origin[1], 200);
        QCOMPARE(box.draws.size(), 1);
        QCOMPARE(box.draws[0].measureOnly, 1);

        layout = box.paint(&ctx, origin, 0);
        QCOMPARE(layout, MLayoutBox(41, 51, 51));
        QCOMPARE(layout.ascent(), 0);
        // Painting moves x on by the width, 100 + 41, so that whatever is painted next starts
        // behind the element. The y value stays.
        QCOMPARE(origin[0], 141);
        QCOMPARE(origin[1], 200);
        QCOMPARE(box.draws.size(), 2);
        QCOMPARE(box.draws[1].measureOnly, 0);
        // Left edge on the origin's x, top edge on its y, the rest within the layout box.
        const MIntRect painted = box.boundingRect(box.draws[1].origin);
        // The right edge is 100 + 41 - 1 = 140 and the lower edge 200 - 51 + 1 = 150. For the box
        // as built, with left 10 and top 30, draw must therefore have received the origin (90,
        // 170).
        QCOMPARE(painted, MIntRect(100, 200, 100 + layout.width() - 1, 200 - layout.height() + 1));

        QVERIFY(!box.supportsNotation(NotationTeX));
        QVERIFY(box.markup(NotationTeX).length() == 0);
        QVERIFY(box.childPrintables().isEmpty());
    }

    // Each level of depth adds " |" in front. The byte count is the archived size: 25 for an empty
    // name without a description, and one more per character, so "Side 1" gives 31.
    void debugLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");   // 0 default, 1 work, 2 arc, 3 answer, 4 auxiliary
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("unnamed at depth 2") << "" << 0 << 2 << " | | ("
                                            << ")\t [10 x Black x Solid-Miter-Round]   25 bytes\n";
        QTest::newRow("named work element") << "Side 1" << 1 << 0 << " Side 1 ("
                                            << ")  - Work Element\t [10 x RGBA(50, 50, 255, 255) x Dash-Miter-Flat]"
                                               "   31 bytes\n";
        QTest::newRow("arc element") << "A" << 2 << 1 << " | A ("
                                     << ")  - Arc Element\t [10 x RGBA(50, 50, 255, 255) x Solid-Miter-Flat]"
                                        "   26 bytes\n";
        QTest::newRow("answer element") << "" << 3 << 0 << " ("
                                        << ")  - Answer Element\t [15 x RGBA(200, 0, 0, 255) x Solid-Miter-Flat]"
                                           "   25 bytes\n";
        QTest::newRow("auxiliary element") << "" << 4 << 0 << " ("
                                           << ")  - Auxiliary Element\t [10 x RGBA(45, 45, 250, 255) x "
                                              "Solid-Miter-Flat]   25 bytes\n";
    }

    // The class name in the middle depends on the registered class; the rest is checked here.
    void debugLine()
    {
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(int, depth);
        QFETCH(QString, start);
        QFETCH(QString, end);
        // The order has to follow the role numbers listed at the column, since role is used
        // directly as the index.
        const MElementStyle roles[] = {MElementStyle(), MElementStyle::workStyle(), MElementStyle::arcStyle(),
                                       MElementStyle::answerStyle(), MElementStyle::auxiliaryStyle()};
        TestBox box(0, 0, 1, 1, CString(name));
        box.setStyle(roles[role]);
        const QString line = elementText(box.debugText(depth));
        QVERIFY2(line.startsWith(start), qPrintable(line));
        QVERIFY2(line.endsWith(end), qPrintable(line));
        // Counting over the whole line catches an extra opening bracket in the middle part, which
        // the two checks above do not see.
        QCOMPARE(line.count(QLatin1Char('(')), start.count(QLatin1Char('(')) + end.count(QLatin1Char('(')));
    }

    void archive()
    {
        TestBox box(0, 0, 1, 1, "Side 1");
        const QByteArray bytes = serializedBytes(box);
        // Comparing with literal bytes catches a format change made alike in saving and loading,
        // which a round trip would miss.
        QCOMPARE(spacedHex(bytes),
                 spacedHex(hexBytes("01000000 06 536964652031 02000000 00000000 0a000000 00200000 ff000000")));

        // A description is stored after the style, as version 2; without one the older form stays.
        box.setDescription("A box.");
        QByteArray described = serializedBytes(box);
        QCOMPARE(spacedHex(described),
                 spacedHex(hexBytes("02000000 06 536964652031 02000000 00000000 0a000000 00200000 ff000000"
                                    " 06 4120626f782e")));
        // Built without a description, so the text found after loading can only come from the
        // archive.
        TestBox back(0, 0, 1, 1);
        serializeFrom(back, described);
        QCOMPARE(elementText(back.description()), QStringLiteral("A box."));

        TestBox worked(0, 0, 1, 1, "Work");
        worked.setStyle(MElementStyle::workStyle());
        QByteArray workBytes = serializedBytes(worked);
        TestBox loaded(5, 5, 6, 6, "Old");
        {
            CArchive ar(&workBytes, CArchive::Load);
            loaded.serialize(ar);
            // Nothing may be left over: an element that read too little would make the next object
            // in an archive start at the wrong byte.
            QCOMPARE(ar.bytesRemaining(), 0);
        }
        QCOMPARE(elementText(loaded.name()), QStringLiteral("Work"));
        QVERIFY(loaded.style() == MElementStyle::workStyle());
    }

    void archiveFutureVersion()
    {
        // Apart from the leading 3 this is the stored form of an unnamed element with the default
        // style, so the version number is what has to cause the exception.
        QByteArray bytes = hexBytes("03000000 00 02000000 00000000 0a000000 00200000 ff000000");
        TestBox box(0, 0, 1, 1);
        bool threw = false;
        try {
            CArchive ar(&bytes, CArchive::Load);
            box.serialize(ar);
        } catch (const MLoadingFutureVersionException&) {
            // Only this exception type counts. Another one would leave the slot uncaught and not
            // pass as success.
            threw = true;
        }
        QVERIFY(threw);
    }
};

// The .moc include below has to stay after the class: a Q_OBJECT class defined in a .cpp file
// needs its generated code compiled in the same file.
VELTO_TEST_CLASS(TstGeometryElement)
#include "tst_geometryelement.moc"
