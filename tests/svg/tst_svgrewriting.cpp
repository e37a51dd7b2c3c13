/*
 * Tests the string functions that shorten path data, polyline points, transforms and colours,
 * without building a document. Path data is split into segments, and each one is rewritten in its
 * shortest form against a current point carried from segment to segment. Input a function does not
 * handle must come back unchanged, character for character, and many rows pin that down. The
 * tables feed the slot named like them without the _data ending, one call per row.
 */
#include "msvgrewriting.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

class TstSvgRewriting : public QObject
{
    Q_OBJECT

private slots:
    void pathData_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("closing");
        QTest::addColumn<QString>("expected");

        // H10 and h10 are equally long, and the absolute form is kept on a tie. The final line to
        // the start point becomes z because closing is true; the next row shows the same data with
        // it false.
        QTest::newRow("return to start closes, absolute H/V win ties") << "M0,0 L10,0 L10,10 L0,0" << true << "M0,0H10V10z";
        QTest::newRow("return to start without closing") << "M0,0 L10,0 L10,10 L0,0" << false << "M0,0H10V10L0,0";
        // From 100,200 the relative h10 beats H110, and v10 beats V210.
        QTest::newRow("relative h and v") << "M100,200 L110,200 L110,210" << true << "M100,200h10v10";
        QTest::newRow("relative curve is shorter") << "M10,10 C20,20 30,20 40,10" << true << "M10,10c10,10 20,10 30,0";
        // Pairs after a move are read as lines, so L can go when the next number begins with a
        // minus that separates it from the one before.
        QTest::newRow("repeated letters dropped after a sign")
            << "M0,0 L-10,-10 L-20,-20 L-30,-30" << true << "M0,0-10-10-20-20L-30-30";
        // The relative form l2,2 is no shorter than L3,4, and without a sign the letter is needed
        // to keep the numbers apart.
        QTest::newRow("relative line not shorter") << "M1,2 L3,4 L5,6" << true << "M1,2L3,4L5,6";
        QTest::newRow("six significant digits") << "M0,0 L123.4567,0" << true << "M0,0H123.457";
        QTest::newRow("relative with negative dy") << "M100,100 L105,96" << true << "M100,100l5-4";
        QTest::newRow("absolute curve with signs") << "M0,0 C-100,-200 -300,-400 -500,-600" << true
                                                    << "M0,0C-100-200-300-400-500-600";
        // The second curve starts at 503,503, so its points become -1-1, -2-2 and -3-3, and the
        // minus sign lets the repeated c be dropped.
        QTest::newRow("repeated relative curve letter")
            << "M500,500 C501,501 502,502 503,503 C502,502 501,501 500,500" << false
            << "M500,500c1,1 2,2 3,3-1-1-2-2-3-3";
        QTest::newRow("negative move") << "M-1,-2 L50,-2" << true << "M-1-2H50";
        // From here on most rows hold data outside the handled form of one open subpath with
        // absolute, space-separated segments. Their spaces survive as well, which shows that the
        // input itself is returned.
        QTest::newRow("closed data untouched") << "M0,0 L1,1 Z" << true << "M0,0 L1,1 Z";
        QTest::newRow("exponent untouched") << "M0,0 L1e5,1" << true << "M0,0 L1e5,1";
        QTest::newRow("second subpath untouched") << "M0,0 L1,1 M2,2 L3,3" << true << "M0,0 L1,1 M2,2 L3,3";
        QTest::newRow("no space untouched") << "M0,0L10,0" << true << "M0,0L10,0";
        QTest::newRow("already relative untouched") << "M0,0 l10,5" << true << "M0,0 l10,5";
        QTest::newRow("single segment trimmed") << "M1,-2 " << true << "M1-2";
        // One pair that cannot be read leaves the whole string alone, including the good segment
        // after it.
        QTest::newRow("unparsable pair untouched") << "M0,0 L1;2 L3,4" << true << "M0,0 L1;2 L3,4";
        QTest::newRow("curve without three pairs untouched") << "M0,0 C1,1 2,2" << true << "M0,0 C1,1 2,2";
        QTest::newRow("not starting with a move untouched") << "L0,0 L1,1" << true << "L0,0 L1,1";
        QTest::newRow("empty") << "" << true << "";
    }
    void pathData()
    {
        QFETCH(QString, data);
        QFETCH(bool, closing);
        QFETCH(QString, expected);
        QCOMPARE(optimizePathData(data, closing), expected);
    }

    // The current point moves with every rewritten segment, also through relative output.
    void segmentsAdvanceCurrentPoint()
    {
        // Both functions take x and y by reference and move them to the segment's end, so each
        // call depends on the one before. The last line, for example, starts at y 2034 and gives
        // v966, shorter than V3000.
        double x = 1000, y = 2000;
        QCOMPARE(shortenLineSegment("L1003,2004", x, y), QStringLiteral("l3,4"));
        QCOMPARE(x, 1003.0);
        QCOMPARE(y, 2004.0);
        QCOMPARE(shortenCurveSegment("C1013,2014 1023,2024 1033,2034", x, y), QStringLiteral("c10,10 20,20 30,30"));
        QCOMPARE(x, 1033.0);
        QCOMPARE(y, 2034.0);
        QCOMPARE(shortenLineSegment("L1033,3000", x, y), QStringLiteral("v966"));
        QCOMPARE(y, 3000.0);
        // Not a line: unchanged, and the current point stays.
        QCOMPARE(shortenLineSegment("Lx,1", x, y), QStringLiteral("Lx,1"));
        QCOMPARE(x, 1033.0);
    }

    void splitSegments()
    {
        // A leading space gives an empty first piece, while the double space before C and the
        // trailing space give none. A curve keeps its three pairs together in one piece.
        QCOMPARE(splitPathSegments(" M1,2 L3,4  C5,6 7,8 9,10 "),
                 QStringList({"", "M1,2", "L3,4", "C5,6 7,8 9,10"}));
        QCOMPARE(splitPathSegments("M1,2 L3,4"), QStringList({"M1,2", "L3,4"}));
    }

    void polylines_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("optimized");
        QTest::newRow("generator text") << "100,200 110,200 110,210 " << "M100,200 L110,200 L110,210" << "M100,200h10v10";
        // The last line returns to the start but becomes H0 instead of z, since polylines are
        // shortened without closing.
        QTest::newRow("closed polygon keeps its last line") << "0,0 10,0 0,0" << "M0,0 L10,0 L0,0" << "M0,0H10H0";
        QTest::newRow("single point") << "5,5" << "M5,5" << "M5,5";
        // The empty piece becomes a bare L that cannot be read as a line, so the shortening step
        // leaves the data as it is.
        QTest::newRow("double space keeps an empty piece") << "1,2  3,4" << "M1,2 L L3,4" << "M1,2 L L3,4";
    }
    void polylines()
    {
        QFETCH(QString, points);
        QFETCH(QString, plain);
        QFETCH(QString, optimized);
        QCOMPARE(pointsToPathData(points), plain);
        QCOMPARE(polylinePointsToPathData(points), optimized);
    }

    void transforms_data()
    {
        QTest::addColumn<QString>("transform");
        QTest::addColumn<QString>("expected");
        // Only a matrix whose second, third, fifth and sixth numbers are zero becomes a scale.
        // Equal factors are written once, and the zero before the decimal point is dropped.
        QTest::newRow("uniform scale") << "matrix(0.5, 0, 0, 0.5, 0, 0)" << "scale(.5)";
        QTest::newRow("two scales") << "matrix(-0.5,0,0,2,0,0)" << "scale(-.5,2)";
        QTest::newRow("flipped twip mapping") << "matrix(0.0666667,0,0,-0.0666667,0,0)" << "scale(.0666667,-.0666667)";
        QTest::newRow("identity") << "matrix(1,0,0,1,0,0)" << "scale(1)";
        QTest::newRow("translation kept with its spaces") << "matrix(1, 0, 0, 1, 10, 20)" << "matrix(1, 0, 0, 1, 10, 20)";
        QTest::newRow("rotation kept") << "matrix(0,1,-1,0,0,0)" << "matrix(0,1,-1,0,0,0)";
        QTest::newRow("five numbers kept") << "matrix(1,0,0,1,0)" << "matrix(1,0,0,1,0)";
        QTest::newRow("unparsable kept") << "matrix(a,0,0,1,0,0)" << "matrix(a,0,0,1,0,0)";
        QTest::newRow("other transform kept") << "scale(2)" << "scale(2)";
        // The whole attribute has to be one matrix, so a list is kept even if its parts are pure
        // scales.
        QTest::newRow("two transforms kept") << "matrix(1,0,0,1,0,0) matrix(2,0,0,2,0,0)"
                                             << "matrix(1,0,0,1,0,0) matrix(2,0,0,2,0,0)";
    }
    void transforms()
    {
        QFETCH(QString, transform);
        QFETCH(QString, expected);
        QCOMPARE(shortenTransform(transform), expected);
    }

    void colors_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("expected");
        QTest::newRow("red long") << "#ff0000" << "red";
        QTest::newRow("red short") << "#f00" << "red";
        QTest::newRow("pairs") << "#FFAA00" << "#FA0";
        // Shortened hex colours come out in upper case, whatever the input used.
        QTest::newRow("pairs lower case") << "#ffaa00" << "#FA0";
        QTest::newRow("black") << "black" << "#000";
        QTest::newRow("black upper") << "BLACK" << "#000";
        QTest::newRow("no pairs") << "#123456" << "#123456";
        QTest::newRow("none") << "none" << "none";
        QTest::newRow("name keeps its case") << "Blue" << "Blue";
        // Pairs are compared as plain characters with no check for hex digits, so the percent
        // signs shrink too.
        QTest::newRow("percent signs") << "#%%11%%" << "#%1%";
    }
    void colors()
    {
        QFETCH(QString, color);
        QFETCH(QString, expected);
        QCOMPARE(shortenColor(color), expected);
    }

    // Numbers are read and written with "." whatever the locale.
    void commaDecimalLocale()
    {
        // The object lives until the end of the slot, so both checks run while it exists. A
        // decimal comma would be fatal here because the comma already separates x from y. The path
        // keeps the zero in 0.5, whereas the scale drops it.
        GermanLocale german;
        QCOMPARE(optimizePathData("M0.5,0.5 L10.25,0.5", true), QStringLiteral("M0.5,0.5h9.75"));
        QCOMPARE(shortenTransform("matrix(0.25,0,0,0.25,0,0)"), QStringLiteral("scale(.25)"));
    }
};

// The moc output is included below because a Q_OBJECT class defined in a source file needs its
// generated code compiled along with it.
VELTO_TEST_CLASS(TstSvgRewriting)
#include "tst_svgrewriting.moc"
