/*
 * Checks the behaviour MPrintable gives its subclasses: choosing and delimiting TeX or AsciiMath
 * markup, taking digit and decimal counts from children, and measuring without a caller's paint
 * context. The tests set fields of a fake subclass, call a method, and compare the result or what
 * the fake recorded in paint. Qt Test runs the markup test once for each row of its data function
 * and matches columns to fetched variables by name, so both must change together.
 */
#include "mpaintcontext.h"
#include "mprintable.h"
#include "testregistry.h"

#include <QTest>
#include <thread>

namespace {

// A printable with chosen markups, digit counts and children; it records what paint was given.
class FakePrintable : public MPrintable
{
public:
    // Support is set apart from the text, so a row can hold text in an unsupported notation and
    // expect it to be ignored.
    bool texSupported = false;
    bool asciiSupported = false;
    CString tex;
    CString ascii;
    int digits = -1;     // -1: base behaviour
    int decimals = -1;
    QList<MPrintable*> children;
    MLayoutBox box = MLayoutBox(300, 240, 58);

    // What the last paint call was given.
    int lastMeasureOnly = -1;
    QRect lastWindow;
    QRect lastViewport;
    QColor lastPenColour;

    // The same box comes back for measuring and drawing, so a measured result can be compared with
    // it directly. The origin moves only when drawing.
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override
    {
        lastMeasureOnly = measureOnly;
        lastWindow = ctx->window();
        lastViewport = ctx->viewport();
        lastPenColour = ctx->pen().color();
        if (!measureOnly)
            origin[0] += box.width();
        return box;
    }
    bool supportsNotation(int notation) override
    {
        return notation == NotationTeX ? texSupported : notation == NotationAsciiMath && asciiSupported;
    }
    CString markup(int notation) override
    {
        // The question mark would show up in a comparison if text were taken from a notation other
        // than these two.
        return notation == NotationTeX ? tex : notation == NotationAsciiMath ? ascii : CString("?");
    }
    QList<MPrintable*> childPrintables() override { return children; }
    // A negative field hands over to the base method, which looks at the children; 0 is a real
    // answer. This class therefore cannot itself report a negative count.
    int maxDigitCount() override { return digits >= 0 ? digits : MPrintable::maxDigitCount(); }
    int maxDecimalPlaces() override { return decimals >= 0 ? decimals : MPrintable::maxDecimalPlaces(); }
};

// A printable that keeps every base behaviour.
class PlainPrintable : public MPrintable
{
public:
    MLayoutBox paint(MPaintContext*, int*, int) override { return MLayoutBox(); }
};

} // namespace

class TstPrintable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Mode 0 asks for TeX in backslash parentheses, mode 1 for AsciiMath in backticks, mode 2 for
    // the shorter. Lengths are compared with delimiters included: TeX adds four characters,
    // AsciiMath two.
    void delimitedMarkup_data()
    {
        QTest::addColumn<bool>("texSupported");
        QTest::addColumn<bool>("asciiSupported");
        QTest::addColumn<QByteArray>("tex");
        QTest::addColumn<QByteArray>("ascii");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("expected");

        // Both texts are filled in, so the empty result must come from the missing support.
        for (int mode : {0, 1, 2})
            QTest::addRow("unsupported, mode %d", mode) << false << false << QByteArray("x") << QByteArray("x") << mode
                                                        << QByteArray();
        QTest::newRow("TeX") << true << true << QByteArray("\\frac{1}{2}") << QByteArray("1/2") << 0
                             << QByteArray("\\(\\frac{1}{2}\\)");
        QTest::newRow("empty TeX has no delimiters") << true << true << QByteArray() << QByteArray("x") << 0
                                                     << QByteArray();
        QTest::newRow("TeX unsupported") << false << true << QByteArray("x") << QByteArray("x") << 0 << QByteArray();
        QTest::newRow("AsciiMath") << true << true << QByteArray("x^2") << QByteArray("x^2") << 1
                                   << QByteArray("`x^2`");
        QTest::newRow("empty AsciiMath") << true << true << QByteArray("x") << QByteArray() << 1 << QByteArray();
        QTest::newRow("AsciiMath unsupported") << true << false << QByteArray("x") << QByteArray("x") << 1
                                               << QByteArray();
        QTest::newRow("shorter: equal lengths") << true << true << QByteArray("x") << QByteArray("x") << 2
                                                << QByteArray("`x`");
        QTest::newRow("shorter: AsciiMath one longer") << true << true << QByteArray("x") << QByteArray("xy") << 2
                                                       << QByteArray("`xy`");
        // Both forms take 5 characters here, and TeX must win. With one character less, as in the
        // row above, it is 4 against 5 and AsciiMath wins.
        QTest::newRow("shorter: tie goes to TeX") << true << true << QByteArray("x") << QByteArray("xyz") << 2
                                                  << QByteArray("\\(x\\)");
        QTest::newRow("shorter: TeX shorter") << true << true << QByteArray("x") << QByteArray("x y z") << 2
                                              << QByteArray("\\(x\\)");
        // Empty markup does not count as the shortest; the notation that has text is used.
        QTest::newRow("shorter: only AsciiMath text") << true << true << QByteArray() << QByteArray("abc") << 2
                                                      << QByteArray("`abc`");
        QTest::newRow("shorter: only TeX text") << true << true << QByteArray("abcdef") << QByteArray() << 2
                                                << QByteArray("\\(abcdef\\)");
        // Support comes before length: TeX would need 5 characters and AsciiMath takes 8, yet
        // AsciiMath is used.
        QTest::newRow("shorter: TeX unsupported") << false << true << QByteArray("a") << QByteArray("abcdef") << 2
                                                  << QByteArray("`abcdef`");
        QTest::newRow("shorter: AsciiMath unsupported") << true << false << QByteArray("abcdef") << QByteArray("a")
                                                        << 2 << QByteArray("\\(abcdef\\)");
        QTest::newRow("shorter: both empty") << true << true << QByteArray() << QByteArray() << 2 << QByteArray();
        QTest::newRow("mode 3") << true << true << QByteArray("x") << QByteArray("x") << 3 << QByteArray();
        QTest::newRow("mode -1") << true << true << QByteArray("x") << QByteArray("x") << -1 << QByteArray();
    }

    void delimitedMarkup()
    {
        QFETCH(bool, texSupported);
        QFETCH(bool, asciiSupported);
        QFETCH(QByteArray, tex);
        QFETCH(QByteArray, ascii);
        QFETCH(int, mode);
        QFETCH(QByteArray, expected);
        FakePrintable printable;
        printable.texSupported = texSupported;
        printable.asciiSupported = asciiSupported;
        printable.tex = CString(tex.constData());
        printable.ascii = CString(ascii.constData());
        QCOMPARE(QByteArray(printable.delimitedMarkup(mode).data()), expected);
    }

    // PlainPrintable overrides only paint, so these are the defaults a new subclass inherits.
    void baseBehaviour()
    {
        PlainPrintable plain;
        QVERIFY(!plain.supportsNotation(NotationTeX));
        QVERIFY(!plain.supportsNotation(NotationAsciiMath));
        QVERIFY(plain.markup(NotationTeX).isEmpty());
        QVERIFY(plain.childPrintables().isEmpty());
        QCOMPARE(plain.maxDigitCount(), 0);
        QCOMPARE(plain.maxDecimalPlaces(), 0);
        for (int mode : {0, 1, 2})
            QVERIFY(plain.delimitedMarkup(mode).isEmpty());
    }

    // Digits and decimals are separate maxima and may come from different children: b supplies the
    // 7 digits, c the 5 decimals.
    void largestCountOfChildren()
    {
        FakePrintable a, b, c, parent, grandparent;
        a.digits = 3;
        a.decimals = 0;
        b.digits = 7;
        b.decimals = 2;
        c.digits = 0;
        c.decimals = 5;
        parent.children = {&a, &b, &c};
        QCOMPARE(parent.maxDigitCount(), 7);
        QCOMPARE(parent.maxDecimalPlaces(), 5);

        // Counts pass up through printables that keep the base behaviour.
        grandparent.children = {&parent};
        QCOMPARE(grandparent.maxDigitCount(), 7);
        QCOMPARE(grandparent.maxDecimalPlaces(), 5);

        // Negative answers of children never lower the count below 0.
        FakePrintable holder;
        // Overrides the counts directly, because FakePrintable treats a negative field as a
        // request for the base behaviour.
        struct Negative : PlainPrintable
        {
            int maxDigitCount() override { return -4; }
            int maxDecimalPlaces() override { return -2; }
        } negative;
        holder.children = {&negative};
        QCOMPARE(holder.maxDigitCount(), 0);
        QCOMPARE(holder.maxDecimalPlaces(), 0);
    }

    // No context is passed to measure, so the values recorded by paint show the mapping it sets up
    // itself. 144000 units over 9600 pixels is 15 units a pixel, and the negative window height
    // makes y grow upwards.
    void measureUsesStandardMapping()
    {
        FakePrintable printable;
        const MLayoutBox box = printable.measure();
        QCOMPARE(box, MLayoutBox(300, 240, 58));
        QCOMPARE(printable.lastMeasureOnly, 1);
        QCOMPARE(printable.lastWindow, QRect(0, 0, 144000, -144000));
        QCOMPARE(printable.lastViewport, QRect(0, 0, 9600, 9600));
        QCOMPARE(printable.lastPenColour, QColor(Qt::black));

        // Generation threads measure too.
        MLayoutBox fromThread;
        std::thread worker([&] { fromThread = printable.measure(); });
        // Joining first completes the write to fromThread before it is compared.
        worker.join();
        QCOMPARE(fromThread, box);
    }
};

// A Q_OBJECT class in a source file needs its generated moc file included after the class, as the
// next line does.
VELTO_TEST_CLASS(TstPrintable)
#include "tst_printable.moc"
