// Expression nodes that hold a matrix, summation, evaluation, integral or vector: reading them
// from text, writing them back, storing, comparing, simplifying and drawing them as part of a tree.
#include "carchive.h"
#include "mevaluation.h"
#include "mexception.h"
#include "mexpression.h"
#include "mexpvector.h"
#include "mintegral.h"
#include "mmathobject.h"
#include "mmatrix.h"
#include "mpaintcontext.h"
#include "msummation.h"
#include "mvectorvar.h"
#include "testregistry.h"

#include <QTest>

#include <memory>

namespace {

// Expected strings in the tests below are spelled the way this text form prints, with its own
// blanks and parentheses: x^2 comes back as (x) ^ 2 and [[1,2]] as [[1, 2]].
CString payloadLinear(const MExpression& e)
{
    return e.toLinearText(false);
}

// Simplification works in place on a local tree, which is then returned by value, so each call
// starts from freshly read text. The mode defaults to the standard pass; factoredPassEvaluates
// hands in SIMPLIFY_FACTORED instead.
MExpression simplified(const char* text, int mode = SIMPLIFY_STANDARD)
{
    MExpression e(text);
    e.simplify(mode);
    return e;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table
// for the slot of the same name without that ending. The column names there have to match the
// QFETCH names, or the fetch fails at run time.
class TstPayloadNodes : public QObject
{
    Q_OBJECT

private slots:
    void readAndWriteBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("linearText");

        // The kind is cast to int because the column is declared as int and QFETCH asks for
        // exactly the declared type.
        QTest::newRow("matrix") << "[[1,2],[3,4]]" << int(KindMatrix) << "[[1, 2], [3, 4]]";
        QTest::newRow("matrix with blanks") << "[ [1, 2] , [3, 4] ]" << int(KindMatrix) << "[[1, 2], [3, 4]]";
        QTest::newRow("determinant") << "det([[1,2],[3,4]])" << int(KindMatrix) << "det([[1, 2], [3, 4]])";
        // The outer matrix has one row with two entries: the matrix [[1,2],[3,4]] and the number
        // 5. The commas inside the inner brackets must not split the outer row.
        QTest::newRow("matrix inside a matrix")
            << "[[[[1,2],[3,4]],5]]" << int(KindMatrix) << "[[[[1, 2], [3, 4]], 5]]";
        QTest::newRow("summation") << "[sum from [i = 1] to [n] of [i^2]]" << int(KindSummation)
                                   << "[sum from [i = 1] to [ n ] of [ (i) ^ 2 ]]";
        QTest::newRow("evaluation at a point") << "eval(x^2, 3)" << int(KindEvaluation) << "eval((x) ^ 2, 3)";
        QTest::newRow("evaluation between bounds") << "eval(x^2, 1, 3)" << int(KindEvaluation) << "eval((x) ^ 2, 1, 3)";
        // The worded form and the eval( ) form end in the same node, so the text written back is
        // the eval( ) form whichever was read.
        QTest::newRow("worded evaluation")
            << "[eval [x^2] from [[1]] to [[3]]]" << int(KindEvaluation) << "eval((x) ^ 2, 1, 3)";
        QTest::newRow("integral, one argument") << "integral(x^2)" << int(KindIntegral) << "integral((x) ^ 2)";
        // The variable is dropped on writing when x is the only letter of the integrand. The next
        // row has x and y, so there the y has to stay in the text for it to read back as the same
        // integral.
        QTest::newRow("integral, implicit variable") << "integral(x^2, x)" << int(KindIntegral) << "integral((x) ^ 2)";
        QTest::newRow("integral, two arguments") << "integral(x*y, y)" << int(KindIntegral) << "integral(x * y, y)";
        QTest::newRow("definite integral")
            << "integral(x^2, x, 0, 1)" << int(KindIntegral) << "integral((x) ^ 2, 0, 1)";
        QTest::newRow("worded integral")
            << "[integral of [t^2] with respect to [t] from [[0]] to [[1]]]" << int(KindIntegral)
            << "integral((t) ^ 2, 0, 1)";
        QTest::newRow("vector variable") << "vector(v)" << int(KindVectorVariable) << "vector(v)";
        QTest::newRow("named vector") << "vector(AB)" << int(KindVectorVariable) << "vector(AB)";
        QTest::newRow("2-D vector") << "vector(1, 2)" << int(KindVector2D) << "vector(1, 2)";
        QTest::newRow("3-D vector") << "vector(1, 2, x)" << int(KindVector3D) << "vector(1, 2, x)";
        // The root here is a sum, so this row checks that a matrix is also read and written when
        // it sits deeper, as a factor inside a term.
        QTest::newRow("matrix product in a sum")
            << "2*[[1,2],[3,4]]+x" << int(KindSum) << "(2 * [[1, 2], [3, 4]]) + x";
    }

    void readAndWriteBack()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, linearText);

        // The temporary byte array lives until the end of this statement, which is long enough for
        // the constructor to read from its pointer.
        const MExpression e(text.toLatin1().constData());
        QCOMPARE(e.kind(), kind);
        QVERIFY(e.isWellFormed());
        QCOMPARE(QString(payloadLinear(e).data()), linearText);

        // The payloadLinear text reads back as the same tree.
        const MExpression back(payloadLinear(e).data());
        QVERIFY2(back.isSameTree(e), payloadLinear(back).data());
        // Equivalence is the looser test: comparisons() shows it accepts 1+1 for 2. Equal trees
        // must pass it too, and must give equal hash codes as well.
        QVERIFY(MExpression::isEquivalent(back, e));
        QCOMPARE(back.hashCode(), e.hashCode());
    }

    void unreadableTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ragged rows") << "[[1,2],[3]]";
        // A single row needs both pairs of brackets: [[1,2]] is a matrix with one row, while [1,2]
        // is refused.
        QTest::newRow("one row without its brackets") << "[1,2]";
        QTest::newRow("unclosed") << "[[1,2]";
        QTest::newRow("text after the matrix") << "[[1,2],[3,4]]x";
        QTest::newRow("comma inside parentheses") << "[[f(1,2),3]]";
        QTest::newRow("unknown bracketed text") << "[sigma from [k=0] to [10] of [2k]]";
        QTest::newRow("integral without an integrand") << "[integral from [[0]] to [[1]]]";
    }

    void unreadableTexts()
    {
        // Text no bracket reader accepts is illegal, not a node that passes as legal.
        QFETCH(QString, text);
        const MExpression e(text.toLatin1().constData());
        QCOMPARE(e.kind(), int(KindIllegal));
        QVERIFY(!e.isLegal());
    }

    // The same ragged rows without det( ) give an illegal node in unreadableTexts(). Here the kind
    // alone does not tell that reading failed, so isWellFormed() has to be asked.
    void determinantOfMalformedMatrix()
    {
        // The node is a matrix node either way, but its empty matrix is not well formed.
        const MExpression e("det([[1,2],[3]])");
        QCOMPARE(e.kind(), int(KindMatrix));
        QVERIFY(e.matrix()->isDeterminant());
        QVERIFY(!e.matrix()->isNonEmpty());
        QVERIFY(!e.isWellFormed());
    }

    void storedInsideAHolder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("matrix") << "[[1,x],[3,4]]";
        QTest::newRow("augmented") << "[[1,2,3],[4,5,6]]";
        QTest::newRow("determinant") << "det([[1,2],[3,4]])";
        QTest::newRow("summation") << "[sum from [k = 0] to [10] of [2k]]";
        QTest::newRow("evaluation") << "eval(x^2, 1, 3)";
        QTest::newRow("worded evaluation") << "[eval [x^2] from [[x=1]] to [[x=3]]]";
        QTest::newRow("integral") << "integral(x*y, y, 0, 1)";
        // The lower bound is absent while the upper one is present, so the stored form has to keep
        // apart which of the two bounds exists.
        QTest::newRow("integral with an upper bound only") << "[integral of [x^2] to [[1]]]";
        QTest::newRow("vector variable") << "vector(v)";
        QTest::newRow("2-D vector") << "vector(1, x)";
        QTest::newRow("3-D vector") << "vector(1, 2, 3)";
        QTest::newRow("payloads in a sum") << "eval(x^2, 3)+integral(x^2)*2";
    }

    void storedInsideAHolder()
    {
        QFETCH(QString, text);
        MExpression e(text.toLatin1().constData());
        // The augmented flag is not part of the text, so it is set by hand for the row with this
        // tag. The tag here and in the data table must stay the same, or the flag is never set and
        // the row tests nothing extra.
        if (e.kind() == KindMatrix && QTest::currentDataTag() == QByteArray("augmented"))
            e.matrix()->setPrintAsAugmentedMatrix(true);
        QVERIFY(e.isWellFormed());

        MMathObject holder(e);
        std::unique_ptr<MMathObject> copy(cloneByArchiveAs(&holder));
        // The pointer is tested before it is used to ask for the expression, and a failed check
        // leaves the slot before the dereference below.
        QVERIFY(copy && copy->expression());
        const MExpression& back = *copy->expression();
        QCOMPARE(back.kind(), e.kind());
        QVERIFY(back.isSameTree(e));
        QVERIFY(MExpression::isEquivalent(back, e));
        QCOMPARE(QString(payloadLinear(back).data()), QString(payloadLinear(e).data()));
        // The flag is compared on its own, and only for matrix nodes, since matrix() gives null on
        // a node without such a payload.
        if (e.kind() == KindMatrix)
            QCOMPARE(back.matrix()->printAsAugmentedMatrix(), e.matrix()->printAsAugmentedMatrix());
    }

    void everyCutOfTheArchiveIsSafe()
    {
        // Data cut short anywhere loads what it can or fails with an archive error, and the tree
        // stays safe to copy and delete.
        const MExpression tree("[[1,x],[3,4]]+[sum from [k = 0] to [10] of [2k]]+eval(x^2, 1, 3)"
                               "+[eval [x^2] at [[2]]]+integral(x*y, y, 0, 1)+vector(v)+vector(1, 2)+vector(1, 2, 3)");
        // The text joins the payload kinds into one sum, so the cuts below fall inside different
        // payloads. A misread text would leave little to cut, hence this check first.
        QVERIFY(tree.isWellFormed());
        QByteArray bytes;
        {
            CArchive ar(&bytes, CArchive::Store);
            MExpression::store(ar, tree);
            ar.detach();
        }
        // Lengths run 0, 3, 6 and so on below the full size, so the empty archive is tried and the
        // complete one is not.
        for (int length = 0; length < bytes.size(); length += 3) {
            QByteArray cut = bytes.left(length);
            // The tree is created outside the try block so that it outlives a failed load. What
            // was loaded up to the exception is then copied, and deleted at the end of the pass.
            auto e = std::make_unique<MExpression>();
            // Only the archive exception is swallowed. Another exception type leaves the slot and
            // fails the test.
            try {
                CArchive ar(&cut, CArchive::Load);
                MExpression::load(ar, *e);
            } catch (const MArchiveException&) {
            }
            const MExpression copy(*e);
            Q_UNUSED(copy);
        }
    }

    void copiesAreIndependent()
    {
        MExpression e("[[1,2],[3,4]]");
        // Entries are counted from 1: writing 9 to entry(1, 1) of the copy changes the first
        // number of the first row, giving [[9, 2], [3, 4]], while the source keeps its 1.
        MExpression copy(e);
        *copy.matrix()->entry(1, 1) = MExpression(9);
        QCOMPARE(QString(payloadLinear(e).data()), QString("[[1, 2], [3, 4]]"));
        QCOMPARE(QString(payloadLinear(copy).data()), QString("[[9, 2], [3, 4]]"));

        // Assigning reuses nothing of the target's former payload.
        MExpression target("eval(x^2, 3)");
        // The target changes from an evaluation node to a matrix node, so the old payload has to
        // go and the new one has to be a copy of that in e.
        target = e;
        QCOMPARE(target.kind(), int(KindMatrix));
        QVERIFY(target.isSameTree(e));
        target = target;
        QVERIFY(target.isSameTree(e));
    }

    void selfAssignment()
    {
        // Assigning a payload to itself keeps it whole.
        const auto selfAssign = [](auto* payload) {
            // The parameter type is deduced, so each call runs the assignment operator of the
            // payload class itself and not that of the surrounding expression.
            auto& same = *payload;
            *payload = same;
        };
        for (const char* text : {"det([[1,2],[3,4]])", "[sum from [i = 1] to [n] of [i^2]]", "eval(x^2, 1, 3)",
                                 "integral(x^2, x, 0, 1)", "vector(AB)", "vector(1, 2)", "vector(1, 2, 3)"}) {
            MExpression e(text);
            // The text is taken before the assignment, because an operator that released its own
            // data before copying would leave nothing to compare with.
            const CString before = payloadLinear(e);
            switch (e.kind()) {
            case KindMatrix:
                selfAssign(e.matrix());
                break;
            case KindSummation:
                selfAssign(e.summation());
                break;
            case KindEvaluation:
                selfAssign(e.evaluation());
                break;
            case KindIntegral:
                selfAssign(e.integral());
                break;
            case KindVectorVariable:
                selfAssign(e.vectorVariable());
                break;
            case KindVector2D:
                selfAssign(e.vector2D());
                break;
            // The 3-D vector is the one kind in the list without its own case. A text of a further
            // kind added above needs a case, or it would end up here with the wrong accessor.
            default:
                selfAssign(e.vector3D());
                break;
            }
            QCOMPARE(QString(payloadLinear(e).data()), QString(before.data()));
        }
    }

    void comparisons()
    {
        // Entries are compared by value: 1+1 counts as 2 and 2*2 as 4. The next line shows that
        // equal entries are not enough when one side is a determinant.
        QVERIFY(MExpression::isEquivalent(MExpression("[[1,2],[3,4]]"), MExpression("[[1,1+1],[3,2*2]]")));
        QVERIFY(!MExpression::isEquivalent(MExpression("[[1,2],[3,4]]"), MExpression("det([[1,2],[3,4]])")));
        QVERIFY(!MExpression::isEquivalent(MExpression("vector(AB)"), MExpression("vector(CD)")));
        QVERIFY(MExpression::isEquivalent(MExpression("vector(AB)"), MExpression("vector(AB)")));
        QVERIFY(!MExpression::isEquivalent(MExpression("vector(1, 2)"), MExpression("vector(2, 1)")));
        QVERIFY(!MExpression::isEquivalent(MExpression("integral(x^2)"), MExpression("integral(x^3)")));
        QVERIFY(!MExpression("[[1,2],[3,4]]").isSameTree(MExpression("vector(1, 2)")));
    }

    void simplification_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("sum of matrices") << "[[1,2],[3,4]]+[[1,1],[1,1]]" << "[[2, 3], [4, 5]]";
        QTest::newRow("matrices of two shapes stay apart")
            << "[[1,2],[3,4]]+[[1,2]]" << "[[1, 2], [3, 4]] + [[1, 2]]";
        // Each row is multiplied by the column: 1*1 + 2*1 = 3 and 3*1 + 4*1 = 7, which leaves two
        // rows of one entry.
        QTest::newRow("matrix product") << "[[1,2],[3,4]]*[[1],[1]]" << "[[3], [7]]";
        QTest::newRow("scalar times matrix") << "2*[[1,2],[3,4]]" << "[[2, 4], [6, 8]]";
        QTest::newRow("matrix entries simplified") << "[[1+1,x+x]]" << "[[2, 2x]]";
        // The value at the upper bound less that at the lower one: 9 - 1 = 8. The next row gives
        // the bounds as x=1 and x=3 and must reach the same number.
        QTest::newRow("evaluation between bounds") << "eval(x^2, 1, 3)" << "8";
        QTest::newRow("worded bounds as equations") << "[eval [x^2] from [[x=1]] to [[x=3]]]" << "8";
        QTest::newRow("evaluation at a point stays") << "eval(x^2, 3)" << "eval((x) ^ 2, 3)";
        QTest::newRow("sum of vectors") << "vector(1, 2)+vector(3, 4)" << "vector(4, 6)";
        QTest::newRow("vectors of two dimensions stay apart")
            << "vector(1, 2)+vector(1, 2, 3)" << "vector(1, 2) + vector(1, 2, 3)";
        QTest::newRow("scaled vector") << "3*vector(1, x)" << "vector(3, 3x)";
        // The length is the root of 3*3 + 4*4 = 25, so 5.
        QTest::newRow("length of a vector") << "norm(vector(3, 4))" << "5";
    }

    void simplification()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(QString(payloadLinear(simplified(text.toLatin1().constData())).data()), expected);
    }

    // The factored pass has to work out the evaluation as the standard one does, and also has to
    // reach into matrix entries: x^2+2x+1 becomes (x + 1) ^ 2 inside its brackets.
    void factoredPassEvaluates()
    {
        QCOMPARE(QString(payloadLinear(simplified("eval(x^2, 1, 3)", SIMPLIFY_FACTORED)).data()), QString("8"));
        QCOMPARE(QString(payloadLinear(simplified("[[x^2+2x+1]]", SIMPLIFY_FACTORED)).data()),
                 QString("[[(x + 1) ^ 2]]"));
    }

    void approximation()
    {
        double value = 0.0;
        // The result comes through the pointer and the return value tells whether there is one, so
        // the value is compared only after the check has passed.
        QVERIFY(MExpression("eval(x^2, 1, 3)").approximate(&value, 0, 0.0));
        QCOMPARE(value, 8.0);
        QVERIFY(MExpression("norm(vector(3, 4))").approximate(&value, 0, 0.0));
        QCOMPARE(value, 5.0);
        // No number can be given for a bare x, and value still holds the 5 from above, so only the
        // return value is checked.
        QVERIFY(!MExpression("norm(x)").approximate(&value, 0, 0.0));
    }

    void markup()
    {
        MExpression matrix("[[1,2],[3,4]]");
        // In TeX an ampersand parts the entries and two backslashes part the rows; each backslash
        // is doubled again for the C++ string.
        QCOMPARE(QString(matrix.toMarkup(NotationTeX).data()), QString("\\begin{bmatrix}1&2\\\\3&4\\end{bmatrix}"));
        QCOMPARE(QString(matrix.toMarkup(NotationAsciiMath).data()), QString("[[1,2],[3,4]]"));
        QVERIFY(matrix.supportsNotation(NotationAsciiMath));

        // Form 2 has no AsciiMath form; the tree says so for its evaluation node.
        MExpression between("eval(x^2, 1, 3)+1");
        QVERIFY(between.supportsNotation(NotationTeX));
        QVERIFY(!between.supportsNotation(NotationAsciiMath));

        // A constant before an evaluation at a point takes no product sign.
        MExpression product("2*eval(x^2, 3)");
        QVERIFY(!QString(product.toMarkup(NotationTeX).data()).contains("\\cdot"));
    }

    void childPrintables()
    {
        MExpression matrix("[[1,2],[3,x]]");
        QCOMPARE(matrix.payloadChildPrintables().count(), 4);
        // The count is that of the longest number in the tree: one digit here, and three for the
        // vector below because of its 100.
        QCOMPARE(matrix.maxDigitCount(), 1);
        MExpression vector("vector(100, 2)");
        QCOMPARE(vector.payloadChildPrintables().count(), 2);
        QCOMPARE(vector.maxDigitCount(), 3);
    }

    void drawing_data()
    {
        QTest::addColumn<QString>("text");
        // Each text serves as the row's tag as well as its data, so a failure names the expression
        // that was drawn.
        for (const char* text : {"[[1,2],[3,4]]", "det([[1],[2]])", "[sum from [i = 1] to [n] of [i^2]]",
                                 "eval(x^2, 3)", "eval(x^2, 1, 3)", "integral(x^2, 0, 1)", "vector(v)",
                                 "vector(1, 2)", "vector(1, 2, 3)"})
            QTest::newRow(text) << text;
    }

    void drawing()
    {
        QFETCH(QString, text);
        MExpression e(text.toLatin1().constData());
        // Measuring comes first and needs no paint context; its box is the reference for what
        // painting returns.
        const MLayoutBox measured = e.measure();
        QVERIFY(measured.width() > 0);
        QVERIFY(measured.ascent() > 0);

        MPaintContext ctx;
        ctx.setupTwipMapping(0, 1.0);
        // Painting moves the origin: x goes from 100 to 100 plus the measured width, ready for
        // whatever is drawn next, and y stays at 200.
        int origin[2] = {100, 200};
        const MLayoutBox drawn = e.paint(&ctx, origin, 0);
        QCOMPARE(drawn, measured);
        QCOMPARE(origin[0], 100 + measured.width());
        QCOMPARE(origin[1], 200);
    }

    void payloadKeepsItsKindWhenMadeIllegal()
    {
        // The payload of a node made illegal stays until the node is reset; copies and stores of
        // the illegal node never look at it.
        MExpression e("[[1,2],[3,4]]");
        e.makeIllegal();
        QCOMPARE(e.kind(), int(KindIllegal));
        // The copy takes over the illegal kind without the matrix, so its matrix() is null. The
        // round trip through the archive below must likewise bring back an illegal node.
        const MExpression copy(e);
        QVERIFY(!copy.matrix());
        MMathObject holder(e);
        std::unique_ptr<MMathObject> back(cloneByArchiveAs(&holder));
        QCOMPARE(back->expression()->kind(), int(KindIllegal));
    }
};

VELTO_TEST_CLASS(TstPayloadNodes)
#include "tst_payloadnodes.moc"
