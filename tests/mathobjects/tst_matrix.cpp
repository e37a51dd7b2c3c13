// Matrices of expressions: reading from text, shape, comparison, sums and products, hashes, texts,
// markup, measuring and drawing, the archive form; and the drawing of numeric matrices through them.

#include "archivehelpers.h"
#include "carchive.h"
#include "mathfonts.h"
#include "mexception.h"
#include "mexpression.h"
#include "mmatrix.h"
#include "mnumericmatrix.h"
#include "mpaintcontext.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <memory>

namespace {

QString text(const CString& s)
{
    return s.toQString();
}

// The integer value of every entry, row by row; a sentinel for an entry without one.
QList<QList<int>> valuesOf(const MMatrix& m)
{
    // Rows and columns are counted from 1 because entry() is 1-based. An empty matrix skips both
    // loops and gives an empty list.
    QList<QList<int>> rows;
    for (int i = 1; i <= m.rowCount(); ++i) {
        QList<int> row;
        for (int j = 1; j <= m.columnCount(); ++j) {
            int n = 0;
            // The sentinel is 1 << 30, or 1073741824. No expected table holds it, so an entry
            // without an integer value fails the comparison instead of passing for 0.
            row.append(m.entry(i, j)->integerValue(&n) ? n : 1 << 30);
        }
        rows.append(row);
    }
    return rows;
}

// Measures or draws the matrix at origin in font on an image context that records into sink.
MLayoutBox laidOut(MMatrix& m, RecordingSink& sink, int* origin, QFont font, bool measureOnly = false)
{
    // Drawing moves origin[0] right by the box width, while measuring leaves it alone. Callers
    // that draw several times with one origin therefore set origin[0] again before the next call.
    return layoutOnImage(m, origin, font, measureOnly, &sink);
}

// The box of an expression measured in font.
MLayoutBox measured(const char* expression, const QFont& font)
{
    // The context has no image, the origin is a throwaway, and the font is copied because layout()
    // takes a pointer to a font it may change. Tests use the result to derive expected positions
    // without fixing the widths of any font's digits.
    MPaintContext ctx;
    MExpression e(expression);
    QFont copy(font);
    int origin[2] = {0, 0};
    MLayoutBox box;
    e.layout(&box, &ctx, origin, &copy, false, false, false, true, false);
    return box;
}

// The corner points of a stroked path, in order.
QList<QPointF> pointsOf(const QPainterPath& path)
{
    // Moves and straight lines add one element each, so a bracket gives four points and a plain
    // bar two. A curve would also add its control points.
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.append(QPointF(path.elementAt(i).x, path.elementAt(i).y));
    return points;
}

QByteArray expressionBytes(const MExpression& e)
{
    // Expected archives are built with the expression's own store call, so the matrix tests pin
    // down where the entries sit in a record but not how an expression is laid out.
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    MExpression::store(ar, e);
    ar.detach();
    return bytes;
}

// The key/value list holding printAsAugmentedMatrix: list version 1 and count 1, then the datum
// (version 1, type INT 12001, the name with its length byte, the value).
QByteArray augmentedList(int flag)
{
    // Numbers are little-endian: 12001 is 0x2EE1 and appears as e1 2e 00 00. The length byte 0x16
    // is 22, the number of letters in printAsAugmentedMatrix, so renaming the key means changing
    // both.
    return hexBytes("01000000 01000000 01000000 e12e0000 16") + QByteArray("printAsAugmentedMatrix")
           + hexBytes(flag ? "01000000" : "00000000");
}

} // namespace

// Qt Test calls the private slots one by one. A slot with a partner ending in _data runs once per
// row of that partner's table, and QFETCH picks up the row's columns by name and type. The class
// has no fields, so each test builds its own matrices, sinks and origins, and none depends on
// another having run first.
class TstMatrix : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void malformedTextIsEmpty_data();
    void malformedTextIsEmpty();
    void shapeAndFlags();
    void entryAccess();
    void equality();
    void predicates();
    void add();
    void multiply();
    void scalarProducts();
    void perEntryServices();
    void hashParts();
    void linearText_data();
    void linearText();
    void markup_data();
    void markup();
    void supportsNotation();
    void childPrintables();
    void boxAndEntryPositions();
    void verticalCentring_data();
    void verticalCentring();
    void delimiters();
    void augmentedBar();
    void scaledLengths();
    void emptyMatrixDrawsPlaceholder();
    void numericMatrixDrawing();
    void archiveBytes();
    void archiveRoundTrip();
    void archiveOlderVersions();
    void archiveRefusesBadData();
    void registeredFactory();
};

void TstMatrix::parse_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QList<QList<int>>>("values");
    QTest::newRow("compact") << "[[1,2],[3,4]]" << QList<QList<int>>{{1, 2}, {3, 4}};
    QTest::newRow("with blanks") << "[ [1, 2] , [3, 4] ]" << QList<QList<int>>{{1, 2}, {3, 4}};
    QTest::newRow("one row") << "[[7,-8,9]]" << QList<QList<int>>{{7, -8, 9}};
    QTest::newRow("one column") << "[[5],[6],[0]]" << QList<QList<int>>{{5}, {6}, {0}};
}

void TstMatrix::parse()
{
    QFETCH(QString, source);
    QFETCH(QList<QList<int>>, values);
    // The array made by toLatin1() lives until the end of this statement, so the pointer is good
    // for the constructor call and must not be kept in a variable.
    const MMatrix m(source.toLatin1().constData());
    QVERIFY(m.isNonEmpty());
    QCOMPARE(m.rowCount(), int(values.size()));
    // Taking first() requires a table row with at least one matrix row. Input that should give an
    // empty matrix belongs in malformedTextIsEmpty_data().
    QCOMPARE(m.columnCount(), int(values.first().size()));
    QCOMPARE(valuesOf(m), values);
    QVERIFY(!m.isDeterminant());
    QVERIFY(!m.printAsAugmentedMatrix());

    // Entries hold whatever the expression reader makes of them.
    const MMatrix symbolic("[[x+1,2y]]");
    QVERIFY(symbolic.isNonEmpty());
    QVERIFY(MExpression::isEquivalent(*symbolic.entry(1, 1), MExpression("x+1")));
    QVERIFY(MExpression::isEquivalent(*symbolic.entry(1, 2), MExpression("2y")));
}

void TstMatrix::malformedTextIsEmpty_data()
{
    QTest::addColumn<QString>("source");
    // In this case and the next the row lengths disagree, once with the later row shorter and once
    // with it longer. The first row sets the column count that the others must match.
    QTest::newRow("short row") << "[[1,2],[3]]";
    QTest::newRow("long row") << "[[1],[2,3]]";
    QTest::newRow("single brackets") << "[1,2]";
    QTest::newRow("unclosed") << "[[1,2]";
    QTest::newRow("trailing text") << "[[1,2],[3,4]]x";
    QTest::newRow("row not bracketed") << "[[1,2],3]";
    QTest::newRow("too short") << "[[]]";
    QTest::newRow("blank only") << "[[ ]]";
    // A comma inside a function call is enough to have the whole text refused, even though the
    // brackets balance and the call reads naturally.
    QTest::newRow("parentheses do not nest") << "[[f(1,2),3]]";
    QTest::newRow("bad character") << "[[1,$]]";
    QTest::newRow("empty text") << "";
}

void TstMatrix::malformedTextIsEmpty()
{
    QFETCH(QString, source);
    const MMatrix m(source.toLatin1().constData());
    QVERIFY(!m.isNonEmpty());
    // One bad row discards everything, including rows that read correctly before it: "[[1,2],[3]]"
    // gives 0 by 0, not a 1 by 2 matrix.
    QCOMPARE(m.rowCount(), 0);
    QCOMPARE(m.columnCount(), 0);
    QVERIFY(!m.isDeterminant());
    QVERIFY(!m.printAsAugmentedMatrix());
    // A null pointer counts as empty text. The check does not depend on the table row and simply
    // runs again with each one.
    QVERIFY(!MMatrix(nullptr).isNonEmpty());
}

void TstMatrix::shapeAndFlags()
{
    MMatrix m(2, 3);
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(m.columnCount(), 3);
    // New entries are the number 0, not unset expressions, which would show up here as the
    // sentinel. The parentheses around the list keep the preprocessor from splitting it at its
    // commas into several macro arguments.
    QCOMPARE(valuesOf(m), (QList<QList<int>>{{0, 0, 0}, {0, 0, 0}}));

    // One unusable count makes both counts 0, so 0 by 3 does not survive as a matrix with three
    // columns and no rows.
    for (const auto& [rows, columns] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{-1, 2}}) {
        const MMatrix none(rows, columns);
        QVERIFY(!none.isNonEmpty());
        QCOMPARE(none.rowCount(), 0);
        QCOMPARE(none.columnCount(), 0);
    }

    // Resizing keeps the determinant but drops the augmented form, and the old entries.
    m = MMatrix("[[1,2],[3,4]]");
    m.setDeterminant(true);
    m.setPrintAsAugmentedMatrix(true);
    // The copy is taken while both flags are set and before m is resized, so it can show that
    // flags and entries travel with a copy and outlive changes to the source.
    MMatrix copy(m);
    QVERIFY(copy.isDeterminant());
    QVERIFY(copy.printAsAugmentedMatrix());
    QCOMPARE(valuesOf(copy), (QList<QList<int>>{{1, 2}, {3, 4}}));
    MMatrix assigned;
    assigned = m;
    QVERIFY(assigned.isDeterminant() && assigned.printAsAugmentedMatrix());

    m.resize(3, 1);
    QVERIFY(m.isDeterminant());
    QVERIFY(!m.printAsAugmentedMatrix());
    QCOMPARE(valuesOf(m), (QList<QList<int>>{{0}, {0}, {0}}));
    // Resizing to no rows empties the matrix but still leaves the determinant flag set. Only
    // clear(), checked at the end of this test, resets that flag as well.
    m.resize(0, 5);
    QVERIFY(!m.isNonEmpty());
    QVERIFY(m.isDeterminant());

    // Copies are deep.
    *copy.entry(1, 1) = MExpression(9);
    // Both copy and assigned were made from m. If they shared entries, the 9 written through copy
    // would appear here instead of 1.
    QCOMPARE(valuesOf(assigned).at(0).at(0), 1);

    copy.clear();
    QVERIFY(!copy.isNonEmpty());
    QVERIFY(!copy.isDeterminant());
    QVERIFY(!copy.printAsAugmentedMatrix());
}

void TstMatrix::entryAccess()
{
    MMatrix m("[[1,2,3],[4,5,6]]");
    QCOMPARE(valuesOf(m), (QList<QList<int>>{{1, 2, 3}, {4, 5, 6}}));
    // An index outside 1 to the row or column count gives a null pointer, so code that computes
    // indices has to test the result before using it. For this 2 by 3 matrix the tests step just
    // past each limit: row 0 and 3, column 0 and 4.
    QVERIFY(m.entry(0, 1) == nullptr);
    QVERIFY(m.entry(1, 0) == nullptr);
    QVERIFY(m.entry(3, 1) == nullptr);
    QVERIFY(m.entry(1, 4) == nullptr);
    QVERIFY(MMatrix().entry(1, 1) == nullptr);

    // The values go down the column, the first into row 1 and the second into row 2.
    m.setColumn2(3, MExpression(7), MExpression(8));
    QCOMPARE(valuesOf(m), (QList<QList<int>>{{1, 2, 7}, {4, 5, 8}}));
    // Out of range columns, or too few rows for three values: nothing changes.
    m.setColumn2(4, MExpression(0), MExpression(0));
    m.setColumn2(0, MExpression(0), MExpression(0));
    m.setColumn3(1, MExpression(0), MExpression(0), MExpression(0));
    QCOMPARE(valuesOf(m), (QList<QList<int>>{{1, 2, 7}, {4, 5, 8}}));

    MMatrix column(3, 1);
    column.setColumn3(1, MExpression(1), MExpression(2), MExpression(3));
    QCOMPARE(valuesOf(column), (QList<QList<int>>{{1}, {2}, {3}}));
    MMatrix row(1, 2);
    // Column 1 exists, but two values need two rows. The call is dropped as a whole, so not even
    // the first value is written.
    row.setColumn2(1, MExpression(1), MExpression(2));
    QCOMPARE(valuesOf(row), (QList<QList<int>>{{0, 0}}));
}

void TstMatrix::equality()
{
    const MMatrix a("[[1,2],[3,4]]");
    MMatrix b("[[1,2],[3,4]]");
    QVERIFY(a.isEqual(b));

    // The augmented flag only affects how a matrix is shown, so it takes no part in equality. The
    // determinant flag changes what the matrix means, so it does. Both directions are checked to
    // keep the comparison symmetric.
    b.setPrintAsAugmentedMatrix(true);
    QVERIFY(a.isEqual(b));
    QVERIFY(b.isEqual(a));

    b.setDeterminant(true);
    QVERIFY(!a.isEqual(b));
    QVERIFY(!b.isEqual(a));

    QVERIFY(!a.isEqual(MMatrix("[[1,2],[3,5]]")));
    // The first two columns agree with a, so only the shape can tell these two apart.
    QVERIFY(!a.isEqual(MMatrix("[[1,2,0],[3,4,0]]")));
    // This is the transpose of a, with the same four values in other places, and it fails a
    // comparison that ignores position.
    QVERIFY(!a.isEqual(MMatrix("[[1,3],[2,4]]")));
    // Entries compare by equivalence.
    QVERIFY(MMatrix("[[x+1]]").isEqual(MMatrix("[[1+x]]")));

    QVERIFY(MMatrix().isEqual(MMatrix()));
    QVERIFY(!MMatrix().isEqual(a));
    // The determinant flag counts even when there are no entries to compare.
    MMatrix emptyDeterminant;
    emptyDeterminant.setDeterminant(true);
    QVERIFY(!MMatrix().isEqual(emptyDeterminant));
}

void TstMatrix::predicates()
{
    const MMatrix twoByThree(2, 3);
    const MMatrix threeByOne(3, 1);
    const MMatrix none;
    QVERIFY(twoByThree.sameShape(MMatrix(2, 3)));
    QVERIFY(!twoByThree.sameShape(MMatrix(3, 2)));
    // Two empty matrices do not count as having the same shape, although their counts are equal.
    // An operation guarded by this check therefore refuses them.
    QVERIFY(!none.sameShape(MMatrix()));
    // The columns of the left matrix must equal the rows of the right one: 2 by 3 times 3 by 1
    // works because 3 equals 3, while the reverse order compares 1 with 2.
    QVERIFY(twoByThree.canMultiply(threeByOne));
    QVERIFY(!threeByOne.canMultiply(twoByThree));
    QVERIFY(!twoByThree.canMultiply(twoByThree));
    // For two empty matrices the inner counts agree as 0 and 0, but the product is still refused.
    QVERIFY(!none.canMultiply(none));

    QVERIFY(MMatrix("[[1,x]]").isWellFormed());
    QVERIFY(!none.isWellFormed());
    MMatrix withIllegal("[[1,2]]");
    // entry() returns a pointer to the stored expression, so spoiling it here changes the matrix
    // itself. One illegal entry makes the whole matrix ill-formed.
    withIllegal.entry(1, 2)->makeIllegal();
    QVERIFY(!withIllegal.isWellFormed());

    const MMatrix letters("[[1,2y],[3,4]]");
    // One argument serves for both a variable's letter and a kind number, and the search goes
    // below the top of an entry: y is found inside 2y.
    QVERIFY(letters.containsKindOrVariable('y'));
    QVERIFY(!letters.containsKindOrVariable('x'));
    // Either kind is accepted, so the test does not depend on how the reader classifies 2y.
    QVERIFY(letters.containsKindOrVariable(KindProduct) || letters.containsKindOrVariable(KindTerm));
    QVERIFY(!none.containsKindOrVariable(KindTerm));
}

void TstMatrix::add()
{
    const MMatrix a("[[1,2],[3,4]]");
    const MMatrix b("[[10,20],[30,40]]");
    MMatrix sum;
    sum.setDeterminant(true);
    // The output starts empty and takes its shape from the operands, so callers need not size it
    // first.
    QVERIFY(a.add(b, sum));
    QCOMPARE(sum.rowCount(), 2);
    QCOMPARE(sum.columnCount(), 2);
    // Each entry is a sum of the two entries, this one first; nothing is simplified.
    const MExpression* e = sum.entry(2, 1);
    QCOMPARE(e->kind(), int(KindSum));
    QCOMPARE(e->operands().count(), 2);
    QVERIFY(MExpression::isEquivalent(*e->operands().at(0), MExpression(3)));
    QVERIFY(MExpression::isEquivalent(*e->operands().at(1), MExpression(30)));
    // Simplifying is a separate step for the caller. Until it runs, the entries are sums such as 3
    // + 30, which valuesOf() is not meant to read.
    sum.simplifyEntries(SIMPLIFY_STANDARD);
    QCOMPARE(valuesOf(sum), (QList<QList<int>>{{11, 22}, {33, 44}}));

    // Into one of its own operands.
    MMatrix self(a);
    // Here the output is also both operands, so each old entry has to be read before its place is
    // overwritten: 1 + 1 gives 2 and 4 + 4 gives 8.
    QVERIFY(self.add(self, self));
    self.simplifyEntries(SIMPLIFY_STANDARD);
    QCOMPARE(valuesOf(self), (QList<QList<int>>{{2, 4}, {6, 8}}));

    // Shapes that differ: refused, out untouched.
    MMatrix out("[[5]]");
    QVERIFY(!a.add(MMatrix(2, 3), out));
    QCOMPARE(valuesOf(out), (QList<QList<int>>{{5}}));
}

void TstMatrix::multiply()
{
    const MMatrix a("[[1,2,3],[4,5,6]]");
    const MMatrix b("[[1],[0],[-1]]");
    MMatrix product;
    // The result has the rows of the left matrix and the columns of the right. Entry (1, 1) is 1*1
    // + 2*0 + 3*(-1) = -2, and entry (2, 1) is 4*1 + 5*0 + 6*(-1) = -2.
    QVERIFY(a.multiply(b, product));
    QCOMPARE(product.rowCount(), 2);
    QCOMPARE(product.columnCount(), 1);
    double value = 0;
    // The value is taken before simplifying, which shows that the unsimplified sum of products can
    // already be evaluated.
    QVERIFY(product.entry(1, 1)->approximate(&value, 'x', 0));
    QCOMPARE(value, -2.0);
    product.simplifyEntries(SIMPLIFY_STANDARD);
    QCOMPARE(valuesOf(product), (QList<QList<int>>{{-2}, {-2}}));

    // Each entry is the sum of the products in order, the left factor from this matrix.
    MMatrix letters;
    QVERIFY(MMatrix("[[a,b,c]]").multiply(MMatrix("[[d],[e],[f]]"), letters));
    const MExpression* sum = letters.entry(1, 1);
    QCOMPARE(sum->kind(), int(KindSum));
    QList<const MExpression*> products;
    // The accumulator nests: ((a·d + b·e) + c·f).
    const MExpression* inner = sum->operands().at(0);
    QCOMPARE(inner->kind(), int(KindSum));
    // The nested sum is flattened to a·d, b·e, c·f: the first two come from the inner sum, the
    // third from the outer one. Letters are used because numbers could not show the order of the
    // factors.
    products << inner->operands().at(0) << inner->operands().at(1) << sum->operands().at(1);
    const char* expected[3][2] = {{"a", "d"}, {"b", "e"}, {"c", "f"}};
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(products[k]->kind(), int(KindProduct));
        QVERIFY(MExpression::isEquivalent(*products[k]->operands().at(0), MExpression(expected[k][0])));
        QVERIFY(MExpression::isEquivalent(*products[k]->operands().at(1), MExpression(expected[k][1])));
    }

    // 2 x 3 by 2 x 3 is refused and leaves out alone.
    MMatrix out("[[5]]");
    QVERIFY(!a.multiply(a, out));
    QCOMPARE(valuesOf(out), (QList<QList<int>>{{5}}));
    QVERIFY(!MMatrix().multiply(MMatrix(), out));

    // A matrix may be multiplied into itself.
    MMatrix square("[[1,1],[0,1]]");
    // Each entry of a product needs a whole row and a whole column of old values, so the operands
    // must stay unchanged until the last entry is worked out. Entry (1, 2) is 1*1 + 1*1 = 2.
    QVERIFY(square.multiply(square, square));
    square.simplifyEntries(SIMPLIFY_STANDARD);
    QCOMPARE(valuesOf(square), (QList<QList<int>>{{1, 2}, {0, 1}}));
}

void TstMatrix::scalarProducts()
{
    const MMatrix m("[[1,2]]");
    const MExpression k("x");

    // The scalar goes last with timesScalar and multiplyEntriesBy, first with the free function.
    const MMatrix right = m.timesScalar(k);
    QCOMPARE(right.entry(1, 2)->kind(), int(KindProduct));
    QVERIFY(MExpression::isEquivalent(*right.entry(1, 2)->operands().at(0), MExpression(2)));
    QVERIFY(MExpression::isEquivalent(*right.entry(1, 2)->operands().at(1), k));
    // timesScalar() returns a new matrix and leaves its source as it was, whereas
    // multiplyEntriesBy() changes the matrix it is called on.
    QCOMPARE(valuesOf(m), (QList<QList<int>>{{1, 2}}));

    MMatrix inPlace(m);
    // The flag is set before multiplying to show that it survives: the entries end up equal to
    // those of right, so the flag alone can make the next comparison fail.
    inPlace.setDeterminant(true);
    inPlace.multiplyEntriesBy(k);
    QVERIFY(!inPlace.isEqual(right));   // the determinant flag differs
    inPlace.setDeterminant(false);
    QVERIFY(inPlace.isEqual(right));

    MMatrix left;
    // The function hands back its first argument by reference, so the addresses must match. A
    // returned copy would fail here.
    QCOMPARE(&multiplyScalarByMatrix(left, k, m), &left);
    QCOMPARE(left.entry(1, 1)->kind(), int(KindProduct));
    QVERIFY(MExpression::isEquivalent(*left.entry(1, 1)->operands().at(0), k));
    QVERIFY(MExpression::isEquivalent(*left.entry(1, 1)->operands().at(1), MExpression(1)));

    // Out may be the matrix itself.
    MMatrix same("[[3]]");
    multiplyScalarByMatrix(same, MExpression(2), same);
    same.simplifyEntries(SIMPLIFY_STANDARD);
    QCOMPARE(valuesOf(same), (QList<QList<int>>{{6}}));
}

void TstMatrix::perEntryServices()
{
    double largest = 0;
    MMatrix numbers("[[1,-7],[3,2.5]]");
    QVERIFY(numbers.largestMagnitude(&largest));
    double expected = 0;
    // The expected magnitude of -7 comes from the expression itself, not from a number written
    // here. The 3.0 below is the largest of the remaining entries 1, 3 and 2.5.
    QVERIFY(MExpression("-7").largestMagnitude(&expected));
    QCOMPARE(largest, std::max(expected, 3.0));
    // With no entries there is no magnitude to report, so the call returns false and its result
    // must not be used.
    QVERIFY(!MMatrix().largestMagnitude(&largest));

    // Display options reach every entry's subtree.
    MMatrix quotients("[[1/2,x],[3,y/4]]");
    // Entries without a quotient, here x and 3, take the call without harm. The two quotients sit
    // at opposite corners, so stopping after the first row would be noticed.
    quotients.setDisplayOption(QuotientDivisionSign);
    QCOMPARE(quotients.entry(1, 1)->quotientStyle(), int(QuotientDivisionSign));
    QCOMPARE(quotients.entry(2, 2)->quotientStyle(), int(QuotientDivisionSign));

    // Simplification runs on every entry.
    MMatrix sums("[[1+1,2*3],[x+x,4]]");
    sums.simplifyEntries(SIMPLIFY_STANDARD);
    QVERIFY(sums.isEqual(MMatrix("[[2,6],[2x,4]]")));
}

void TstMatrix::hashParts()
{
    // The parts start at 1, not 0, to show that hashParts() overwrites its outputs. If it added to
    // them, an empty matrix would leave 1 in each.
    std::uint32_t a = 1;
    std::uint32_t b = 1;
    std::uint32_t c = 1;
    MMatrix().hashParts(&a, &b, &c);
    QCOMPARE(a, 0u);
    QCOMPARE(b, 0u);
    QCOMPARE(c, 0u);
    QCOMPARE(MMatrix().hashCode(), 0u);

    // Entry (i, j) goes to part (i + j) mod 3, 0-based.
    MMatrix m("[[x,y,z],[u,v,w]]");
    auto h = [&m](int i, int j) { return m.entry(i, j)->hashCode(); };
    m.hashParts(&a, &b, &c);
    // The row count is added to the first part, the column count to the second and the determinant
    // flag to the third. Entry (2, 3) has 0-based indices 1 and 2, which add up to 3, and 3 mod 3
    // is 0, so it joins entry (1, 1) in the first part.
    QCOMPARE(a, 2u + h(1, 1) + h(2, 3));
    QCOMPARE(b, 3u + h(1, 2) + h(2, 1));
    QCOMPARE(c, 0u + h(1, 3) + h(2, 2));
    // The parts are unsigned, so their sum wraps around on overflow, here as in the matrix.
    QCOMPARE(m.hashCode(), a + b + c);

    m.setDeterminant(true);
    std::uint32_t c2 = 0;
    m.hashParts(&a, &b, &c2);
    QCOMPARE(c2, c + 1);
    // The augmented form does not change the hash.
    const std::uint32_t before = m.hashCode();
    m.setPrintAsAugmentedMatrix(true);
    QCOMPARE(m.hashCode(), before);
}

void TstMatrix::linearText_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("determinant");
    QTest::addColumn<QString>("expected");
    // The linear text puts a blank after each comma whatever the source had, unlike the AsciiMath
    // form in markup_data(), which has none.
    QTest::newRow("2x2") << "[[1,2],[3,4]]" << false << "[[1, 2], [3, 4]]";
    QTest::newRow("determinant") << "[[1,2],[3,4]]" << true << "det([[1, 2], [3, 4]])";
    QTest::newRow("column") << "[[5],[-6]]" << false << "[[5], [-6]]";
    // An empty matrix still gives readable text, and a determinant flag wraps that text just as it
    // wraps real entries.
    QTest::newRow("empty") << "" << false << "[Empty Matrix]";
    QTest::newRow("empty determinant") << "" << true << "det([Empty Matrix])";
}

void TstMatrix::linearText()
{
    QFETCH(QString, source);
    QFETCH(bool, determinant);
    QFETCH(QString, expected);
    MMatrix m(source.toLatin1().constData());
    // Reading text leaves the flag unset, as parse() checks, so it has to be set afterwards. An
    // empty matrix accepts it too.
    m.setDeterminant(determinant);
    QCOMPARE(text(m.toLinearText()), expected);
}

void TstMatrix::markup_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("determinant");
    QTest::addColumn<bool>("augmented");
    QTest::addColumn<int>("notation");
    QTest::addColumn<QString>("expected");
    const QString m22 = "[[1,2],[3,4]]";
    const QString m23 = "[[1,2,3],[4,5,6]]";
    // Each doubled backslash in the literal is one in the text, so the four between the rows stand
    // for TeX's two-character row break. Notation 0 gives TeX, 1 gives AsciiMath.
    QTest::newRow("tex") << m22 << false << false << 0 << "\\begin{bmatrix}1&2\\\\3&4\\end{bmatrix}";
    QTest::newRow("tex determinant") << m22 << true << false << 0 << "\\begin{vmatrix}1&2\\\\3&4\\end{vmatrix}";
    QTest::newRow("ascii") << m22 << false << false << 1 << "[[1,2],[3,4]]";
    // For a determinant the outer pair of brackets gives way to abs( and ), while the brackets
    // around each row stay.
    QTest::newRow("ascii determinant") << m22 << true << false << 1 << "abs([1,2],[3,4])";
    QTest::newRow("code 2 is tex") << m22 << false << false << 2 << "\\begin{bmatrix}1&2\\\\3&4\\end{bmatrix}";
    // The column pattern has one r per column, with a colon before the last: three columns give
    // rr:r, two give r:r. The matrix environments take no such pattern, so this form uses array
    // and writes its delimiters with \left and \right.
    QTest::newRow("augmented 2x3")
        << m23 << false << true << 0 << "\\left[\\begin{array}{rr:r}1&2&3\\\\4&5&6\\end{array}\\right]";
    QTest::newRow("augmented 2x3, code 2")
        << m23 << false << true << 2 << "\\left[\\begin{array}{rr:r}1&2&3\\\\4&5&6\\end{array}\\right]";
    QTest::newRow("augmented determinant")
        << m22 << true << true << 0 << "\\left|\\begin{array}{r:r}1&2\\\\3&4\\end{array}\\right|";
    // With one column there is nothing to the left of the bar, so the flag is ignored and the
    // plain form is written. Drawing differs: augmentedBar() expects the bar even then.
    QTest::newRow("augmented one column") << "[[1],[2]]" << false << true << 0 << "\\begin{bmatrix}1\\\\2\\end{bmatrix}";
    QTest::newRow("augmented one column determinant")
        << "[[1],[2]]" << true << true << 0 << "\\begin{vmatrix}1\\\\2\\end{vmatrix}";
}

void TstMatrix::markup()
{
    QFETCH(QString, source);
    QFETCH(bool, determinant);
    QFETCH(bool, augmented);
    QFETCH(int, notation);
    QFETCH(QString, expected);
    MMatrix m(source.toLatin1().constData());
    m.setDeterminant(determinant);
    m.setPrintAsAugmentedMatrix(augmented);
    QCOMPARE(text(m.markup(notation)), expected);

    // Entries write their own markup in the same notation.
    MMatrix entries("[[x^2]]");
    // Codes other than 1 are compared with the entry's TeX, because a matrix asked for code 2
    // writes TeX as well. The check looks for the entry inside the text since the delimiters
    // surround it.
    QCOMPARE(text(entries.markup(notation)).contains(text(entries.entry(1, 1)->markup(notation == 1 ? 1 : 0))),
             true);
}

void TstMatrix::supportsNotation()
{
    // An empty matrix has linear text but no markup, so it supports neither notation.
    QVERIFY(!MMatrix().supportsNotation(0));
    QVERIFY(!MMatrix().supportsNotation(1));

    MMatrix m("[[1,2],[3,4]]");
    QVERIFY(m.supportsNotation(0));
    QVERIFY(m.supportsNotation(1));

    // The augmented form has no AsciiMath; TeX and the shorter form stay.
    m.setPrintAsAugmentedMatrix(true);
    QVERIFY(m.supportsNotation(0));
    QVERIFY(!m.supportsNotation(1));
    QVERIFY(m.supportsNotation(2));
    MMatrix column("[[1],[2]]");
    column.setPrintAsAugmentedMatrix(true);
    // A single column falls back to the plain form despite the flag, and that form can be written
    // in AsciiMath.
    QVERIFY(column.supportsNotation(1));

    // One entry that cannot be written is enough.
    MMatrix withIllegal("[[1,2]]");
    withIllegal.entry(1, 2)->makeIllegal();
    QVERIFY(!withIllegal.supportsNotation(0));
}

void TstMatrix::childPrintables()
{
    MMatrix m("[[1,2,3],[4,5,6]]");
    const QList<MPrintable*> children = m.childPrintables();
    QCOMPARE(children.size(), 6);
    // The list runs row by row and holds the addresses of the matrix's own entries, not copies.
    // With three columns, entry (2, 1) is at index (2 - 1) * 3 + 0 = 3.
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j)
            QCOMPARE(children.at((i - 1) * 3 + (j - 1)), static_cast<MPrintable*>(m.entry(i, j)));
    QVERIFY(MMatrix().childPrintables().isEmpty());

    // The digit counts come through the children.
    MMatrix decimals("[[1,0.125],[22,3]]");
    // The entry 0.125 has the most decimals, three, and the whole numbers do not lower the result.
    QCOMPARE(decimals.maxDecimalPlaces(), 3);
}

void TstMatrix::boxAndEntryPositions()
{
    // At pixel size 240: H 110, V 20, R 30, C 260, P 12.
    const QFont font(*defaultMathFont());
    // The lengths used below hold for this pixel size only. If the default font changes, this line
    // fails first and explains the failures after it.
    QCOMPARE(fontPixelSize(font), 240);
    MMatrix m("[[1,222],[33,4]]");
    const MLayoutBox b1 = measured("1", font);
    const MLayoutBox b222 = measured("222", font);
    const MLayoutBox b33 = measured("33", font);
    const MLayoutBox b4 = measured("4", font);
    const int column0 = std::max(b1.width(), b33.width());
    const int column1 = std::max(b222.width(), b4.width());
    // One entry stands for each row's height, which works because the entries of this matrix are
    // plain digits of the same height. Mixing in a fraction would need the tallest entry of the
    // row.
    const int row0 = b1.height();
    const int row1 = b33.height();

    RecordingSink measuring;
    int origin[2] = {1000, -2000};
    const MLayoutBox box = laidOut(m, measuring, origin, font, true);
    // Each side takes a margin of 110 and a pen of 12, and two columns have one gap of 260 between
    // them. The height follows the same plan with a margin of 20 and a row gap of 30.
    QCOMPARE(box.width(), 2 * (110 + 12) + column0 + column1 + 260);
    QCOMPARE(box.height(), 2 * (20 + 12) + row0 + row1 + 30);
    QVERIFY(measuring.texts.isEmpty());
    QVERIFY(measuring.strokedPaths.isEmpty());
    // Measuring leaves the origin where it was, so the drawing below can start from the same
    // point.
    QCOMPARE(origin[0], 1000);

    RecordingSink sink;
    QCOMPARE(laidOut(m, sink, origin, font), box);
    QCOMPARE(origin[0], 1000 + box.width());
    QCOMPARE(sink.textList(), (QStringList{"1", "222", "33", "4"}));

    // Baselines: the first row's ascent below the top less the margins, then row by row. The sink
    // sees y pointing down.
    const int top = -2000 + box.ascent();
    // Layout heights grow upwards, so moving down the matrix subtracts: first the pen and margin,
    // then the ascent of the row's tallest text.
    const int baseline0 = top - 12 - 20 - b1.ascent();
    const int baseline1 = baseline0 - b1.descent() - 30 - b33.ascent();
    QCOMPARE(-sink.find("1")->point.y(), double(baseline0));
    QCOMPARE(-sink.find("222")->point.y(), double(baseline0));
    QCOMPARE(-sink.find("33")->point.y(), double(baseline1));

    // Each entry centred in its column.
    const int start0 = 1000 + 110 + 12;
    const int start1 = start0 + column0 + 260;
    // The halving is done in whole units before the conversion to double, so an odd leftover puts
    // the extra unit on the right. Dividing as double would be off by half a unit.
    QCOMPARE(sink.find("1")->point.x(), double(start0 + (column0 - b1.width()) / 2));
    QCOMPARE(sink.find("33")->point.x(), double(start0 + (column0 - b33.width()) / 2));
    QCOMPARE(sink.find("222")->point.x(), double(start1 + (column1 - b222.width()) / 2));
    QCOMPARE(sink.find("4")->point.x(), double(start1 + (column1 - b4.width()) / 2));
}

void TstMatrix::verticalCentring_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("1 row") << "[[1,2]]";
    QTest::newRow("2 rows") << "[[1],[2]]";
    // A tall first or last row moves the middle of the box away from the middle row, so these
    // cases tell a matrix aligned on its middle row from one centred by height.
    QTest::newRow("3 rows, tall top") << "[[1/2],[5],[6]]";
    QTest::newRow("4 rows") << "[[1],[2],[3],[4]]";
    QTest::newRow("5 rows, tall bottom") << "[[1],[2],[3],[4],[7/8]]";
}

void TstMatrix::verticalCentring()
{
    QFETCH(QString, source);
    MMatrix m(source.toLatin1().constData());
    QVERIFY(m.isNonEmpty());
    const QFont font(*defaultMathFont());
    RecordingSink sink;
    int origin[2] = {0, 0};
    const MLayoutBox box = laidOut(m, sink, origin, font);
    if (m.rowCount() % 2 == 0) {
        // Centred on the math axis.
        QCOMPARE(box.descent(), box.height() / 2 - 3 * lineHeightThreeFifths(font) / 5);
    } else {
        // The middle row's baseline is the matrix's.
        const int middle = m.rowCount() / 2 + 1;
        const QString digit = text(m.entry(middle, 1)->toPlainText());
        QVERIFY(sink.find(digit));
        QCOMPARE(sink.find(digit)->point.y(), 0.0);
        // The rows below the middle one and the bottom margin make up the descent.
        int below = 20 + 12 + measured(digit.toLatin1().constData(), font).descent();
        for (int i = middle + 1; i <= m.rowCount(); ++i) {
            MLayoutBox row;
            MPaintContext ctx;
            QFont copy(font);
            int at[2] = {0, 0};
            // The flags match those in measured(), so rows are sized as they are elsewhere. Only
            // column 1 is measured, which is enough because the table's matrices with rows below
            // the middle have a single column.
            m.entry(i, 1)->layout(&row, &ctx, at, &copy, false, false, false, true, false);
            below += row.height() + 30;
        }
        QCOMPARE(box.descent(), below);
    }
}

void TstMatrix::delimiters()
{
    const QFont font(*defaultMathFont());
    MMatrix m("[[1,2],[3,4]]");
    RecordingSink sink;
    int origin[2] = {500, 100};
    const MLayoutBox box = laidOut(m, sink, origin, font);
    QCOMPARE(sink.strokedPaths.size(), 2);

    const QPen pen = sink.strokedPaths.at(0).pen;
    QCOMPARE(pen.width(), 12);
    QCOMPARE(pen.style(), Qt::SolidLine);
    QCOMPARE(pen.joinStyle(), Qt::MiterJoin);
    QCOMPARE(pen.capStyle(), Qt::SquareCap);

    // Brackets: arms S = 90 long, bars half a pen inside the box.
    const double yTop = 100 + box.ascent() - 6;
    const double yBottom = yTop + 12 - box.height();
    const double xL = 500 + 6 + 90;
    // With the origin at 500, xL is 596 and xR is 404 plus the box width. Adding the arm of 90
    // gives 494 plus the width, which is 6 short of the right edge.
    const double xR = xL - 180 - 12 + box.width();
    QCOMPARE(pointsOf(sink.strokedPaths.at(0).path),
             (QList<QPointF>{{xL, yTop}, {xL - 90, yTop}, {xL - 90, yBottom}, {xL, yBottom}}));
    QCOMPARE(pointsOf(sink.strokedPaths.at(1).path),
             (QList<QPointF>{{xR, yTop}, {xR + 90, yTop}, {xR + 90, yBottom}, {xR, yBottom}}));
    QCOMPARE(xR + 90, 500.0 + box.width() - 6);

    // A determinant: single vertical bars at the same places.
    m.setDeterminant(true);
    RecordingSink bars;
    // The first drawing moved the origin past the matrix. Without this reset the bars would be a
    // box width to the right of the expected places.
    origin[0] = 500;
    laidOut(m, bars, origin, font);
    QCOMPARE(bars.strokedPaths.size(), 2);
    QCOMPARE(pointsOf(bars.strokedPaths.at(0).path), (QList<QPointF>{{xL - 90, yTop}, {xL - 90, yBottom}}));
    QCOMPARE(pointsOf(bars.strokedPaths.at(1).path), (QList<QPointF>{{xR + 90, yTop}, {xR + 90, yBottom}}));

    // The brackets take the context's pen colour.
    QImage image = imageAt96Dpi(100, 100, Qt::white);
    MPaintContext ctx(&image);
    ctx.setupTwipMapping(0, 1.0);
    ctx.setPen(QPen(QColor(200, 0, 0)));
    RecordingSink coloured;
    ctx.setSink(&coloured);
    QFont copy(font);
    int at[2] = {0, 0};
    MLayoutBox ignored;
    m.layout(&ignored, &ctx, at, &copy, false);
    QCOMPARE(coloured.strokedPaths.at(0).pen.color(), QColor(200, 0, 0));
}

void TstMatrix::augmentedBar()
{
    const QFont font(*defaultMathFont());
    MMatrix m("[[1,2,3],[4,5,6]]");
    RecordingSink plain;
    int origin[2] = {0, 0};
    laidOut(m, plain, origin, font);
    // The bar is recorded as a line and the brackets as stroked paths, so the two can be counted
    // separately.
    QVERIFY(plain.lines.isEmpty());

    m.setPrintAsAugmentedMatrix(true);
    RecordingSink sink;
    origin[0] = 300;
    const MLayoutBox box = laidOut(m, sink, origin, font);
    QCOMPARE(sink.lines.size(), 1);
    const RecordingSink::Stroke& bar = sink.lines.at(0);
    QCOMPARE(bar.pen.style(), Qt::DotLine);
    QCOMPARE(bar.pen.width(), 12);

    // In the middle of the gap before the last column, 40 units inside the box's top and bottom.
    const int width = std::max(measured("1", font).width(), measured("4", font).width());
    const int width2 = std::max(measured("2", font).width(), measured("5", font).width());
    // From the left edge come the pen and margin, then two columns, each followed by a gap of 260.
    // Going back 130, half a gap, lands in the middle of the gap before the third column.
    const double x = 300 + 12 + 110 + width + 260 + width2 + 260 - 130;
    QCOMPARE(bar.points.at(0), QPointF(x, box.ascent() - 40));
    QCOMPARE(bar.points.at(1), QPointF(x, -box.descent() + 40));
    // The bar lies between the last two columns' texts.
    QVERIFY(sink.find("2")->point.x() < x && x < sink.find("3")->point.x());

    // One column: the bar still comes, left of the only column.
    MMatrix column("[[1],[2]]");
    column.setPrintAsAugmentedMatrix(true);
    RecordingSink one;
    origin[0] = 0;
    laidOut(column, one, origin, font);
    QCOMPARE(one.lines.size(), 1);
    // No column or gap comes before the only column, so the sum is 12 + 110 - 130 = -8, slightly
    // left of the origin.
    QCOMPARE(one.lines.at(0).points.at(0).x(), double(12 + 110 - 130));

    // The pen is put back afterwards.
    QImage image = imageAt96Dpi(100, 100, Qt::white);
    MPaintContext ctx(&image);
    ctx.setupTwipMapping(0, 1.0);
    // The bar needs a dotted pen of its own, so the context's pen has to be restored or whatever
    // is drawn next would be dotted too.
    const QPen before = ctx.pen();
    QFont copy(font);
    int at[2] = {0, 0};
    MLayoutBox ignored;
    m.layout(&ignored, &ctx, at, &copy, false);
    QCOMPARE(ctx.pen(), before);
}

void TstMatrix::scaledLengths()
{
    // Twice the pixel size: every length doubles, the pen too.
    const QFont large = scaledFont(*defaultMathFont(), 2, 1);
    QCOMPARE(fontPixelSize(large), 480);
    MMatrix m("[[1],[2]]");
    RecordingSink sink;
    int origin[2] = {0, 0};
    const MLayoutBox box = laidOut(m, sink, origin, large);
    QCOMPARE(sink.strokedPaths.at(0).pen.width(), 24);
    const MLayoutBox one = measured("1", large);
    const MLayoutBox two = measured("2", large);
    QCOMPARE(box.width(), 2 * (220 + 24) + std::max(one.width(), two.width()));
    QCOMPARE(box.height(), 2 * (40 + 24) + one.height() + two.height() + 60);
    // The first point is the free end of the upper arm: half of the doubled pen, 12, plus the
    // doubled arm, 180.
    QCOMPARE(pointsOf(sink.strokedPaths.at(0).path).at(0).x(), 12.0 + 180);
}

void TstMatrix::emptyMatrixDrawsPlaceholder()
{
    const QFont font(*defaultMathFont());
    // The expectation comes from an ordinary two-row matrix with these words as entries, so the
    // test does not repeat sizes or positions.
    MMatrix placeholder("[[Invalid], [Matrix]]");
    QVERIFY(placeholder.isNonEmpty());
    RecordingSink expected;
    int origin[2] = {0, 0};
    const MLayoutBox expectedBox = laidOut(placeholder, expected, origin, font);

    MMatrix empty;
    empty.setDeterminant(true);
    RecordingSink sink;
    origin[0] = 0;
    const MLayoutBox box = laidOut(empty, sink, origin, font);
    QCOMPARE(box, expectedBox);
    QCOMPARE(origin[0], box.width());
    QCOMPARE(sink.allText(), expected.allText());
    QCOMPARE(sink.strokedPaths.size(), 2);
    // Drawn as a bracketed matrix, whatever the empty matrix's flags.
    QCOMPARE(sink.strokedPaths.at(0).path.elementCount(), 4);

    // The printable slot measures with the default math font.
    MPaintContext ctx;
    int at[2] = {0, 0};
    // The last argument 1 asks for measuring only and 0 for drawing, as numericMatrixDrawing()
    // shows by checking the origin after each.
    QCOMPARE(empty.paint(&ctx, at, 1), expectedBox);
}

void TstMatrix::numericMatrixDrawing()
{
    MNumericMatrix numeric(2, 2);
    // Numeric matrices are indexed from 0, unlike entry(), so at(1, 0) matches entry (2, 1) of the
    // exact matrix.
    numeric.at(0, 0) = 0.5;
    numeric.at(0, 1) = 2;
    numeric.at(1, 0) = -3;
    numeric.at(1, 1) = 4;
    MMatrix exact("[[0.5,2],[-3,4]]");

    MPaintContext ctx;
    int origin[2] = {0, 0};
    // Both calls can share one origin because measuring does not move it, which the next line
    // confirms.
    QCOMPARE(numeric.paint(&ctx, origin, 1), exact.paint(&ctx, origin, 1));
    QCOMPARE(origin[0], 0);

    QImage image = imageAt96Dpi(400, 100, Qt::white);
    MPaintContext drawing(&image);
    drawing.setupTwipMapping(0, 1.0);
    RecordingSink sink;
    drawing.setSink(&sink);
    const MLayoutBox box = numeric.paint(&drawing, origin, 0);
    QCOMPARE(origin[0], box.width());
    QCOMPARE(sink.strokedPaths.size(), 2);
    // Whole values are drawn as integers.
    QVERIFY(sink.allText().contains(QStringLiteral("0.5")));
    // The numeric matrix stores 2 as a double, so it has to be recognised as whole before it is
    // turned into text.
    QVERIFY(!sink.allText().contains(QStringLiteral("2.0")));
    QVERIFY(!sink.allText().contains(QStringLiteral("Invalid Matrix")));
}

void TstMatrix::archiveBytes()
{
    // Version 2, 0 rows, 0 columns, not a determinant, no entries, then the list.
    QCOMPARE(serializedBytes(MMatrix()), hexBytes("02000000 00000000 00000000 00000000") + augmentedList(0));

    MMatrix m("[[5],[-1]]");
    m.setDeterminant(true);
    m.setPrintAsAugmentedMatrix(true);
    // The entries follow the header row by row with nothing between them, so the reader depends on
    // the two counts to know how many to expect.
    QCOMPARE(serializedBytes(m), hexBytes("02000000 02000000 01000000 01000000") + expressionBytes(*m.entry(1, 1))
                                     + expressionBytes(*m.entry(2, 1)) + augmentedList(1));
}

void TstMatrix::archiveRoundTrip()
{
    MMatrix m("[[1,x],[y^2,4],[5,6]]");
    m.setPrintAsAugmentedMatrix(true);
    // The target starts with other contents and another shape, so leftovers from before the load
    // would be noticed.
    MMatrix loaded("[[9]]");
    serializeFrom(loaded, serializedBytes(m));
    QCOMPARE(loaded.rowCount(), 3);
    QCOMPARE(loaded.columnCount(), 2);
    QVERIFY(loaded.isEqual(m));
    // isEqual() ignores the augmented form, so the flag needs a check of its own.
    QVERIFY(loaded.printAsAugmentedMatrix());
    QVERIFY(!loaded.isDeterminant());

    MMatrix determinant("[[1]]");
    determinant.setDeterminant(true);
    MMatrix loadedDeterminant;
    serializeFrom(loadedDeterminant, serializedBytes(determinant));
    QVERIFY(loadedDeterminant.isDeterminant());
    QVERIFY(!loadedDeterminant.printAsAugmentedMatrix());

    // An empty matrix reads back empty over a full one.
    MMatrix wasFull("[[1,2]]");
    wasFull.setPrintAsAugmentedMatrix(true);
    // Loading has to reset the augmented flag as well as the entries. The archive holds a 0 for
    // it, and the old value must not remain.
    serializeFrom(wasFull, serializedBytes(MMatrix()));
    QVERIFY(!wasFull.isNonEmpty());
    QVERIFY(!wasFull.printAsAugmentedMatrix());
}

void TstMatrix::archiveOlderVersions()
{
    // Version 1 (and 0) records end after the entries: the augmented flag stays 0.
    const QByteArray entry = expressionBytes(MExpression(7));
    for (const char* version : {"01000000", "00000000"}) {
        MMatrix m("[[1,2]]");
        m.setPrintAsAugmentedMatrix(true);
        QByteArray bytes = hexBytes(version) + hexBytes("01000000 01000000 01000000") + entry;
        // The archive is opened here directly so that the bytes left over can be counted. None may
        // remain, and the reader must not look for a list, because these records have none.
        CArchive ar(&bytes, CArchive::Load);
        m.serialize(ar);
        QCOMPARE(ar.bytesRemaining(), qint64(0));
        QCOMPARE(valuesOf(m), (QList<QList<int>>{{7}}));
        QVERIFY(m.isDeterminant());
        QVERIFY(!m.printAsAugmentedMatrix());
    }

    // A version 2 list without the key leaves the flag 0 too.
    MMatrix m;
    // The list here has version 1 and count 0, so it is present but holds no keys.
    QByteArray withoutKey = hexBytes("02000000 01000000 01000000 00000000") + entry + hexBytes("01000000 00000000");
    serializeFrom(m, withoutKey);
    QCOMPARE(valuesOf(m), (QList<QList<int>>{{7}}));
    QVERIFY(!m.printAsAugmentedMatrix());
}

void TstMatrix::archiveRefusesBadData()
{
    MMatrix m("[[1]]");
    // Apart from its version number 3 the record is a complete empty matrix, so nothing but the
    // version can cause the refusal.
    QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException,
                             serializeFrom(m, hexBytes("03000000 00000000 00000000 00000000") + augmentedList(0)));

    // Negative counts, and counts that the remaining bytes cannot hold, are damaged data.
    QVERIFY_THROWS_EXCEPTION(MArchiveInvalidIndex, serializeFrom(m, hexBytes("02000000 ffffffff 01000000 00000000")));
    // Both counts are 2147483647, and their product does not fit in 32 bits. A check done in
    // 32-bit arithmetic could wrap to a small number and let them through.
    QVERIFY_THROWS_EXCEPTION(MArchiveInvalidIndex,
                             serializeFrom(m, hexBytes("02000000 ffffff7f ffffff7f 00000000") + augmentedList(0)));
    // These counts are 256 each, since 00010000 is little-endian. That asks for 65536 entries with
    // only the 43 bytes of the list left, so the sizes must be refused before reading entries.
    QVERIFY_THROWS_EXCEPTION(MArchiveInvalidIndex,
                             serializeFrom(m, hexBytes("02000000 00010000 00010000 00000000") + augmentedList(0)));
}

void TstMatrix::registeredFactory()
{
    // The caller owns the object that the class record creates, hence the unique_ptr. It arrives
    // as a CObject, and the cast below proves its real type.
    std::unique_ptr<CObject> object(MMatrix::classRecord()->createObject());
    auto* matrix = dynamic_cast<MMatrix*>(object.get());
    QVERIFY(matrix);
    QVERIFY(!matrix->isNonEmpty());
    QVERIFY(!matrix->isDeterminant());
    // Both sides must be the same record, not merely records with the same name.
    QCOMPARE(object->runtimeClass(), MMatrix::classRecord());
    QCOMPARE(text(MMatrix::classRecord()->name()), QStringLiteral("MMatrix"));
}

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT macro has to be
// included below, after the class definition.
VELTO_TEST_CLASS(TstMatrix)
#include "tst_matrix.moc"
