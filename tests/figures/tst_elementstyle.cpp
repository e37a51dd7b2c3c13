/*
 * Runs Qt Test cases that pin how MElementStyle stores a colour, width and pen code, turns them
 * into a QPen, a QBrush or descriptive text, and writes them to an archive. Each slot with a _data
 * partner runs once per row of that partner's table, fetching the row's columns by name. Colours
 * given as integers hold red in the lowest byte, so 0x0000C8 means red 200. Archive tests go
 * through raw bytes in both directions, so they fix the stored layout as well as the round trip.
 * Pen widths also depend on the global line-thickness preference, which the tests share and expect
 * to be 1.0 unless they set it themselves.
 */
#include "carchive.h"
#include "melementstyle.h"
#include "mexception.h"
#include "mpreferences.h"
#include "archivehelpers.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

namespace {

// Sets the line-thickness preference for one scope and puts the old value back however the scope ends.
class LineThicknessGuard
{
public:
    // The old value is read in the initialiser list, before the body overwrites the preference;
    // reading it afterwards would save the new factor instead.
    explicit LineThicknessGuard(double factor) : m_saved(MPreferences::global().lineThickness)
    {
        MPreferences::global().lineThickness = factor;
    }
    ~LineThicknessGuard() { MPreferences::global().lineThickness = m_saved; }
    // A copy would restore the preference a second time from its own destructor, possibly while
    // the original guard is still in scope.
    LineThicknessGuard(const LineThicknessGuard&) = delete;
    LineThicknessGuard& operator=(const LineThicknessGuard&) = delete;

private:
    double m_saved;
};

// Converting to QString lets QCOMPARE compare two values of the same type and print both when they
// differ.
QString text(const CString& s)
{
    return s.toQString();
}

// Takes the bytes by value because the archive is handed a pointer to a non-const buffer. An
// exception thrown by serialize passes through to the caller, which archiveFutureVersion relies
// on.
MElementStyle loadStyle(QByteArray bytes)
{
    // The starting values differ from those the tests expect, so a field that loading fails to set
    // shows up as a mismatch instead of passing by luck.
    MElementStyle style(0x123456, 99, 0x1104);
    CArchive ar(&bytes, CArchive::Load);
    style.serialize(ar);
    return style;
}

} // namespace

class TstElementStyle : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        MElementStyle style;
        QCOMPARE(style.color(), QColor(0, 0, 0, 255));
        QCOMPARE(style.width(), 10);
        QCOMPARE(style.penCode(), 0x2000);
        QCOMPARE(text(style.describe()), QStringLiteral("10 x Black x Solid-Miter-Round"));

        // Colour, width and pen code are all moved off their defaults first, so resetDefaults has
        // to restore each one for the comparison to hold.
        style = MElementStyle(0x123456, 3, 2);
        style.resetDefaults();
        QVERIFY(style == MElementStyle());
        QCOMPARE(text(style.describe()), QStringLiteral("10 x Black x Solid-Miter-Round"));
    }

    // The role column is an index into the array built in roleStyles, so the row order and the
    // array order must change together.
    void roleStyles_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("penCode");
        QTest::newRow("answer") << 0 << QColor(200, 0, 0) << 15 << 0x2200;
        QTest::newRow("work") << 1 << QColor(50, 50, 255) << 10 << 0x2201;
        QTest::newRow("arc") << 2 << QColor(50, 50, 255) << 10 << 0x2200;
        QTest::newRow("auxiliary") << 3 << QColor(45, 45, 250) << 10 << 0x2200;
    }

    void roleStyles()
    {
        QFETCH(int, role);
        const MElementStyle roles[] = {MElementStyle::answerStyle(), MElementStyle::workStyle(),
                                       MElementStyle::arcStyle(), MElementStyle::auxiliaryStyle()};
        const MElementStyle& style = roles[role];
        QFETCH(QColor, colour);
        QFETCH(int, width);
        QFETCH(int, penCode);
        QCOMPARE(style.color(), colour);
        QCOMPARE(style.width(), width);
        QCOMPARE(style.penCode(), penCode);
        // Rebuilds the style from the low digit of the code alone: 0x2201 & 0xF gives 1, which the
        // constructor expands to 0x2201 again.
        QVERIFY(style == MElementStyle(colour, width, penCode & 0xF));
    }

    void equality()
    {
        const MElementStyle built(0x0000C8, 15, 0);
        QVERIFY(built == MElementStyle::answerStyle());
        QCOMPARE(built.colorBgr(), 0x0000C8);

        MElementStyle translucent(0x0000C8, 15, 0);
        // The BGR value stays the same and alpha is one below opaque, so the inequality can come
        // from alpha alone.
        translucent.setColor(0x0000C8, 254);
        QCOMPARE(translucent.color().alpha(), 254);
        QVERIFY(translucent != MElementStyle::answerStyle());
        QVERIFY(!(translucent == MElementStyle::answerStyle()));

        MElementStyle wider = built;
        QVERIFY(wider == built);
        wider.setWidth(16);
        QVERIFY(wider != built);
        MElementStyle otherCode = built;
        otherCode.setPenCode(1);
        QVERIFY(otherCode != built);

        // Arc and work styles differ only in their pen code.
        QVERIFY(MElementStyle::arcStyle() != MElementStyle::workStyle());

        // Building a pen does not change what is compared.
        MElementStyle used = built;
        // The width passed here, 40, applies to the returned pen and must not replace the stored
        // 15.
        used.makePen(40);
        used.makeBrush();
        QVERIFY(used == built);

        const MElementStyle fromQColor(QColor(1, 2, 3, 40), 7, 1);
        QCOMPARE(fromQColor.color(), QColor(1, 2, 3, 40));
        QCOMPARE(fromQColor.penCode(), 0x2201);
        // The integer form carries no alpha: red 1, green 2 and blue 3 pack to 0x030201, and the
        // 40 is left out.
        QCOMPARE(fromQColor.colorBgr(), 0x030201);

        MElementStyle copied;
        copied.setQColor(QColor(9, 8, 7, 6));
        QCOMPARE(copied.color(), QColor(9, 8, 7, 6));
    }

    // Stored code, then the pen a fresh style builds from it.
    void penCodes_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("penStyle");
        QTest::addColumn<int>("cap");
        QTest::addColumn<int>("join");
        QTest::newRow("0") << 0 << 0x2200 << int(Qt::SolidLine) << int(Qt::FlatCap) << int(Qt::MiterJoin);
        QTest::newRow("1") << 1 << 0x2201 << int(Qt::DashLine) << int(Qt::FlatCap) << int(Qt::MiterJoin);
        QTest::newRow("2") << 2 << 0x2202 << int(Qt::DotLine) << int(Qt::FlatCap) << int(Qt::MiterJoin);
        QTest::newRow("3") << 3 << 0x2203 << int(Qt::DashDotLine) << int(Qt::FlatCap) << int(Qt::MiterJoin);
        QTest::newRow("4") << 4 << 0x2204 << int(Qt::DashDotDotLine) << int(Qt::FlatCap) << int(Qt::MiterJoin);
        QTest::newRow("7") << 7 << 0x2207 << int(Qt::CustomDashLine) << int(Qt::FlatCap) << int(Qt::MiterJoin);
        QTest::newRow("-1") << -1 << 0x2000 << int(Qt::SolidLine) << int(Qt::RoundCap) << int(Qt::MiterJoin);
        // The square cap stays in the stored code, but the pen for dash, dot and dash-dot-dot is
        // expected to have a flat cap. The dash-dot and solid rows below keep their square cap.
        QTest::newRow("dash square cap") << 0x2101 << 0x2101 << int(Qt::DashLine) << int(Qt::FlatCap)
                                         << int(Qt::MiterJoin);
        QTest::newRow("dot square cap") << 0x1102 << 0x1102 << int(Qt::DotLine) << int(Qt::FlatCap)
                                        << int(Qt::BevelJoin);
        QTest::newRow("dash-dot-dot square cap") << 0x0104 << 0x0104 << int(Qt::DashDotDotLine) << int(Qt::FlatCap)
                                                 << int(Qt::RoundJoin);
        QTest::newRow("dash-dot square cap") << 0x2103 << 0x2103 << int(Qt::DashDotLine) << int(Qt::SquareCap)
                                             << int(Qt::MiterJoin);
        QTest::newRow("solid square cap") << 0x2100 << 0x2100 << int(Qt::SolidLine) << int(Qt::SquareCap)
                                          << int(Qt::MiterJoin);
        QTest::newRow("style 5") << 0x2005 << 0x2005 << int(Qt::SolidLine) << int(Qt::RoundCap) << int(Qt::MiterJoin);
        // A bare 5 is not expanded, so its cap and join digits are both zero and the pen gets a
        // round cap and a round join. The unknown style digit itself draws as solid.
        QTest::newRow("bare 5 unchanged") << 5 << 5 << int(Qt::SolidLine) << int(Qt::RoundCap) << int(Qt::RoundJoin);
        // Unknown cap and join fields keep the fresh pen's square cap and bevel join.
        QTest::newRow("unknown cap and join") << 0x5301 << 0x5301 << int(Qt::DashLine) << int(Qt::SquareCap)
                                              << int(Qt::BevelJoin);
    }

    void penCodes()
    {
        QFETCH(int, given);
        QFETCH(int, stored);
        QFETCH(int, penStyle);
        QFETCH(int, cap);
        QFETCH(int, join);

        // The constructor, setPenCode and normalizePenCode must all give the same stored code for
        // one input.
        MElementStyle built(0xFF0000, 10, given);
        QCOMPARE(built.penCode(), stored);
        MElementStyle set;
        set.setPenCode(given);
        QCOMPARE(set.penCode(), stored);
        QCOMPARE(MElementStyle::normalizePenCode(given), stored);

        const QPen pen = built.makePen();
        QCOMPARE(int(pen.style()), penStyle);
        QCOMPARE(int(pen.capStyle()), cap);
        QCOMPARE(int(pen.joinStyle()), join);
        QCOMPARE(pen.color(), QColor(0, 0, 255));
        QCOMPARE(pen.width(), 10);
        // Building the pen leaves the stored code alone.
        QCOMPARE(built.penCode(), stored);
    }

    void customDash()
    {
        MElementStyle style(0, 10, 7);
        const QPen pen = style.makePen();
        QCOMPARE(pen.style(), Qt::CustomDashLine);
        // Qt measures dash patterns in pen widths, so with a pen of width 10 this is a dash of 50
        // followed by a gap of 40.
        QCOMPARE(pen.dashPattern(), (QList<qreal>{5, 4}));
    }

    void lineThicknessFactor()
    {
        {
            // A failing QCOMPARE returns from the slot at once, so the preference is put back by a
            // destructor and later tests still see the old factor.
            LineThicknessGuard guard(1.25);
            QCOMPARE(MElementStyle::lineThicknessFactor(), 1.25);
            MElementStyle style;
            // 10 x 1.25 is 12.5 and the pen comes out at 12, whereas scaleWidth gives 13 for the
            // same numbers. Widths of 0 and -3 fall back to the stored 10, while 20 is scaled in
            // its place to 25.
            QCOMPARE(style.makePen().width(), 12);
            QCOMPARE(style.makePen(0).width(), 12);
            QCOMPARE(style.makePen(-3).width(), 12);
            QCOMPARE(style.makePen(20).width(), 25);
            QCOMPARE(style.width(), 10);
        }
        // Holds if the guard restored the preference and it was 1.0 before this test began.
        QCOMPARE(MPreferences::global().lineThickness, 1.0);
        MElementStyle style;
        QCOMPARE(style.makePen().width(), 10);
        QCOMPARE(style.makePen(7).width(), 7);
    }

    void penAndBrushColour()
    {
        MElementStyle style(0x0F0FC8, 10, 0);
        style.setColor(0x0F0FC8, 100);
        QCOMPARE(style.makePen().color(), QColor(200, 15, 15, 100));
        const QBrush brush = style.makeBrush();
        QCOMPARE(brush.color(), QColor(200, 15, 15, 100));
        QCOMPARE(brush.style(), Qt::SolidPattern);

        // Leaving out alpha makes the colour opaque again, replacing the earlier 100. The brush
        // and pen built after the change must show the new colour, not the one used before.
        style.setColor(0x00AA00);
        QCOMPARE(style.makeBrush().color(), QColor(0, 170, 0));
        QCOMPARE(style.makePen().color(), QColor(0, 170, 0));
    }

    // Halves round away from zero: 22.5 becomes 23 and -22.5 becomes -23. There is no minimum
    // width, so 10 x 0.04 = 0.4 ends at 0.
    void scaleWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("scaled");
        QTest::newRow("15 x 1.5") << 15 << 1.5 << 23;
        QTest::newRow("10 x 1.25") << 10 << 1.25 << 13;
        QTest::newRow("-15 x 1.5") << -15 << 1.5 << -23;
        QTest::newRow("10 x 0.04") << 10 << 0.04 << 0;
        QTest::newRow("10 x 0.26") << 10 << 0.26 << 3;
    }

    void scaleWidth()
    {
        QFETCH(int, width);
        QFETCH(double, factor);
        QFETCH(int, scaled);
        MElementStyle style;
        style.setWidth(width);
        style.scaleWidth(factor);
        QCOMPARE(style.width(), scaled);
    }

    void colorNames_data()
    {
        QTest::addColumn<int>("bgr");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<QString>("name");
        QTest::newRow("red") << 0x0000FF << 255 << "Red";
        QTest::newRow("black") << 0x000000 << 255 << "Black";
        QTest::newRow("dark green") << 0x00AA00 << 255 << "DarkGreen";
        QTest::newRow("green") << 0x00FF00 << 255 << "Green";
        QTest::newRow("yellow") << 0x03F2FD << 255 << "Yellow";
        QTest::newRow("dark red") << 0x0505F0 << 255 << "DarkRed";
        QTest::newRow("very dark red") << 0x0F0FC8 << 255 << "VeryDarkRed";
        QTest::newRow("orange") << 0x2AB5FD << 255 << "Orange";
        QTest::newRow("dark gray") << 0x323232 << 255 << "DarkGray";
        QTest::newRow("gray") << 0x969696 << 255 << "Gray";
        QTest::newRow("dark blue") << 0xAA0000 << 255 << "DarkBlue";
        QTest::newRow("blue") << 0xFF0000 << 255 << "Blue";
        QTest::newRow("white") << 0xFFFFFF << 255 << "White";
        // Names need an exact match: 0x0000C8 is (200, 0, 0), close to VeryDarkRed at (200, 15,
        // 15), yet it is written as numbers. The next two rows show that a named colour loses its
        // name once alpha drops below 255.
        QTest::newRow("answer red") << 0x0000C8 << 255 << "RGBA(200, 0, 0, 255)";
        QTest::newRow("translucent black") << 0x000000 << 128 << "RGBA(0, 0, 0, 128)";
        QTest::newRow("translucent red") << 0x0000FF << 254 << "RGBA(255, 0, 0, 254)";
        QTest::newRow("work blue") << 0xFF3232 << 255 << "RGBA(50, 50, 255, 255)";
    }

    void colorNames()
    {
        QFETCH(int, bgr);
        QFETCH(int, alpha);
        QFETCH(QString, name);
        MElementStyle style;
        style.setColor(bgr, alpha);
        QCOMPARE(text(style.colorName()), name);
    }

    // The text lists style, join and cap in that order. It describes the stored code and not the
    // built pen, so 0x1102 reads Square here although its pen has a flat cap.
    void penDescriptions_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("description");
        QTest::newRow("0x2201") << 0x2201 << "Dash-Miter-Flat";
        QTest::newRow("0x1102") << 0x1102 << "Dot-Bevel-Square";
        QTest::newRow("0x2203") << 0x2203 << "DashDot-Miter-Flat";
        QTest::newRow("4") << 4 << "DashDotDot-Miter-Flat";
        QTest::newRow("7") << 7 << "BigDash-Miter-Flat";
        QTest::newRow("-1") << -1 << "Solid-Miter-Round";
        QTest::newRow("0x0100") << 0x0100 << "Solid-Round-Square";
        QTest::newRow("unknown fields") << 0x5305 << "Style?-Join?-Endcap?";
    }

    void penDescriptions()
    {
        QFETCH(int, code);
        QFETCH(QString, description);
        MElementStyle style;
        style.setPenCode(code);
        QCOMPARE(text(style.penDescription()), description);
    }

    void describe()
    {
        QCOMPARE(text(MElementStyle::answerStyle().describe()), QStringLiteral("15 x RGBA(200, 0, 0, 255) x Solid-Miter-Flat"));
        QCOMPARE(text(MElementStyle(0xFF0000, 25, 1).describe()), QStringLiteral("25 x Blue x Dash-Miter-Flat"));
    }

    void archiveBytes()
    {
        MElementStyle style(0x0000C8, 15, 0);
        style.setColor(0x0000C8, 128);
        const QByteArray bytes = serializedBytes(style);
        // The layout is five little-endian 32-bit integers: version 2, BGR colour, width, pen code
        // and alpha. Width 15 is 0f000000 and code 0x2200 is 00220000.
        QCOMPARE(spacedHex(bytes), spacedHex(hexBytes("02000000 c8000000 0f000000 00220000 80000000")));
        QVERIFY(loadStyle(bytes) == style);

        // Codes go out exactly as held.
        const QByteArray odd = serializedBytes(MElementStyle(0x030201, -4, 0x5305));
        // A negative width is written in two's complement, so -4 becomes fcffffff and must load
        // back as -4.
        QCOMPARE(spacedHex(odd), spacedHex(hexBytes("02000000 01020300 fcffffff 05530000 ff000000")));
        const MElementStyle back = loadStyle(odd);
        QCOMPARE(back.color(), QColor(1, 2, 3));
        QCOMPARE(back.width(), -4);
        QCOMPARE(back.penCode(), 0x5305);
    }

    void archiveVersionOne()
    {
        // Version 1 data ends after the pen code and has no alpha, so the loaded colour must be
        // opaque. The bytes 3232ff00 read as 0x00FF3232, which is red 50, green 50, blue 255.
        const MElementStyle loaded = loadStyle(hexBytes("01000000 3232ff00 0a000000 01220000"));
        QCOMPARE(loaded.color(), QColor(50, 50, 255, 255));
        QCOMPARE(loaded.width(), 10);
        QCOMPARE(loaded.penCode(), 0x2201);
        QVERIFY(loaded == MElementStyle::workStyle());
    }

    void archiveFutureVersion()
    {
        bool threw = false;
        try {
            // Apart from the version number 3, the bytes follow the version 2 layout, so the
            // number alone has to cause the exception. An exception of another type would not be
            // caught here.
            loadStyle(hexBytes("03000000 00000000 0a000000 00200000 ff000000"));
        } catch (const MLoadingFutureVersionException&) {
            threw = true;
        }
        QVERIFY(threw);
    }
};

VELTO_TEST_CLASS(TstElementStyle)
#include "tst_elementstyle.moc"
