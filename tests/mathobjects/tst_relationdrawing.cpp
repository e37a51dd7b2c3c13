// Drawing equations, inequalities and solution sets, checked through a recording sink.

#include "mathfonts.h"
#include "mathglyphs.h"
#include "mbinaryrelation.h"
#include "mexpression.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "msolutionset.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

// QTest::addColumn and QFETCH pass values through Qt's meta-type system, so the set type must be
// declared to it, at global scope and before its first use as a column.
Q_DECLARE_METATYPE(MSolutionSet)

namespace {

// Draws the printable at the origin and returns the box; the origin ends behind the drawing.
template <typename T>
MLayoutBox drawn(T& object, RecordingSink& sink, int* origin)
{
    // The image and context live only for this call. What the tests inspect afterwards is kept in
    // the caller's sink, while the box is returned by value. The false passed last to layout makes
    // it draw; the caching test passes true with a context that has no image.
    QImage image = imageAt96Dpi(400, 100, Qt::white);
    MPaintContext ctx(&image);
    ctx.setupTwipMapping(0, 1.0);
    ctx.setSink(&sink);
    QFont font(*defaultMathFont());
    return object.layout(nullptr, &ctx, origin, &font, false);
}

MLayoutBox measured(MExpression e)
{
    MPaintContext ctx;
    QFont font(*defaultMathFont());
    MLayoutBox box;
    int origin[2] = {0, 0};
    e.layout(&box, &ctx, origin, &font, false, false, false, true, false);
    return box;
}

MSolutionSet setOf(std::initializer_list<std::pair<const char*, int>> values)
{
    MSolutionSet set;
    // Tracking is switched on before values are added, and the expected texts depend on it: {"2",
    // 2} is drawn as "2" followed by " mult. 2".
    set.setTracksMultiplicities(true);
    for (const auto& [value, multiplicity] : values)
        set.appendValue(MExpression(value), multiplicity);
    return set;
}

} // namespace

// Both tables check what reaches the recording sink instead of comparing pixels, so they do not
// depend on how the font is rasterised.
class TstRelationDrawing : public QObject
{
    Q_OBJECT

private slots:
    void relationSigns_data();
    void relationSigns();
    void solutionSetTexts_data();
    void solutionSetTexts();
    void solutionSetBoxIsCached();
};

void TstRelationDrawing::relationSigns_data()
{
    QTest::addColumn<int>("relation");
    QTest::addColumn<QString>("sign");
    QTest::newRow("<") << int(RELATION_LESS) << mathGlyph(15);
    QTest::newRow(">=") << int(RELATION_GREATER_EQUAL) << mathGlyph(4);
    QTest::newRow("<>") << int(RELATION_NOT_EQUAL) << mathGlyph(78);
    // A relation code without a sign of its own is drawn as a question mark, so an unknown code
    // still produces a visible text.
    QTest::newRow("other code") << 77 << QStringLiteral("?");
}

void TstRelationDrawing::relationSigns()
{
    QFETCH(int, relation);
    QFETCH(QString, sign);
    MInequality inequality(MExpression("x"), relation, MExpression("12"));
    RecordingSink sink;
    int origin[2] = {100, -1000};
    const MLayoutBox box = drawn(inequality, sink, origin);
    // The sign is drawn as one text together with its surrounding spaces, so searching for the
    // bare glyph would not describe what is recorded.
    QVERIFY(sink.find(QStringLiteral(" ") + sign + QStringLiteral(" ")));
    // Left side, sign and right side side by side; drawing moves the origin past all three.
    QVERIFY(box.width() > measured(MExpression("x")).width() + measured(MExpression("12")).width());
    // Starting at 100 rather than 0 shows that the width is added to the origin, not stored over
    // it: a box 60 wide must leave it at 160.
    QCOMPARE(origin[0], 100 + box.width());

    MEquation equation("x=2");
    MApproximation approximation(MExpression("x"), MExpression("2"));
    // Each relation has its own sink and origin, so a sign recorded for one cannot satisfy the
    // search made for the other.
    RecordingSink equationSink;
    RecordingSink approximationSink;
    int o1[2] = {0, 0};
    int o2[2] = {0, 0};
    drawn(equation, equationSink, o1);
    drawn(approximation, approximationSink, o2);
    QVERIFY(equationSink.find(QStringLiteral(" ") + mathGlyph(13) + QStringLiteral(" ")));
    QVERIFY(approximationSink.find(QStringLiteral(" ") + mathGlyph(49) + QStringLiteral(" ")));
}

void TstRelationDrawing::solutionSetTexts_data()
{
    QTest::addColumn<MSolutionSet>("set");
    QTest::addColumn<QStringList>("texts");
    // A multiplicity of 1 adds no text, and the separator is a text of its own, so two values give
    // four entries here.
    QTest::newRow("values with a multiplicity")
        << setOf({{"1", 1}, {"2", 2}}) << QStringList{"1", ", ", "2", " mult. 2"};
    MSolutionSet all;
    all.setKind(SOLUTION_ALL_REALS);
    QTest::newRow("all reals") << all << QStringList{"{ All real numbers. }"};
    MSolutionSet except = setOf({{"3", 1}});
    // This kind turns the listed values into exclusions: the prefix is drawn first and the values
    // follow it.
    except.setKind(SOLUTION_ALL_EXCEPT);
    QTest::newRow("all except") << except << QStringList{"All reals except ", "3"};
    MSolutionSet empty;
    empty.label() = "No solution";
    QTest::newRow("empty shows its label") << empty << QStringList{"No solution"};
}

// The texts drawn in order (the braces are stretched glyphs, drawn as shapes).
void TstRelationDrawing::solutionSetTexts()
{
    QFETCH(MSolutionSet, set);
    QFETCH(QStringList, texts);
    RecordingSink sink;
    int origin[2] = {0, -1000};
    drawn(set, sink, origin);
    // The whole list is compared, so an extra text, a missing one or a changed order fails the
    // row.
    QCOMPARE(sink.textList(), texts);
}

void TstRelationDrawing::solutionSetBoxIsCached()
{
    MSolutionSet set = setOf({{"1/2", 1}, {"3", 1}});
    MPaintContext ctx;
    QFont font(*defaultMathFont());
    int origin[2] = {0, 0};
    const MLayoutBox first = set.layout(nullptr, &ctx, origin, &font, true);
    // The braces take room on both sides of the values.
    QVERIFY(first.width() > set.layoutValues(nullptr, &ctx, origin, &font, true).width());
    // A larger font measures the same until the set changes.
    QFont large(font);
    large.setPixelSize(480);
    QCOMPARE(set.layout(nullptr, &ctx, origin, &large, true).width(), first.width());
    // Appending a value has to discard the stored box. The next layout then measures with the
    // large font and three values instead of two, and both make it wider.
    set.appendValue(MExpression("4"), 1);
    QVERIFY(set.layout(nullptr, &ctx, origin, &large, true).width() > first.width());

    // The holder draws a set and a relation in its own font.
    MMathObject holder(set);
    QVERIFY(holder.paint(&ctx, origin, 1).width() > 0);
    MMathObject relation(MEquation("y=3x"));
    QVERIFY(relation.paint(&ctx, origin, 1).width() > 0);
}

VELTO_TEST_CLASS(TstRelationDrawing)
#include "tst_relationdrawing.moc"
