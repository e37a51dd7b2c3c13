// Numeric matrices: element access, product, transpose, inverse, the 3 x 3 determinant and the
// drawing of an empty matrix.

#include "mnumericmatrix.h"
#include "mpaintcontext.h"
#include "numberfunctions.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>

using Rows = QList<QList<double>>;

namespace {

// Builds a matrix from nested lists. The column count comes from the first row, so all rows passed
// in should have the same length: a longer later row would write past the last column.
MNumericMatrix matrixOf(const Rows& rows)
{
    // An empty list has no first row to ask, so its column count is set to 0 without calling
    // first().
    MNumericMatrix m(int(rows.size()), rows.isEmpty() ? 0 : int(rows.first().size()));
    for (int i = 0; i < rows.size(); ++i)
        for (int j = 0; j < rows[i].size(); ++j)
            m.at(i, j) = rows[i][j];
    return m;
}

// The reverse of matrixOf. It reads through the const at(), and an empty matrix gives an empty
// list, so results can be compared directly with Rows{}.
Rows rowsOf(const MNumericMatrix& m)
{
    Rows rows;
    for (int i = 0; i < m.rowCount(); ++i) {
        QList<double> row;
        for (int j = 0; j < m.columnCount(); ++j)
            row.append(m.at(i, j));
        rows.append(row);
    }
    return rows;
}

// Same shape and every entry within 1e-12 of the expected one.
bool closeTo(const MNumericMatrix& m, const Rows& expected)
{
    // With an empty expected list the loop below does not run, so emptiness has to be compared
    // here.
    if (m.rowCount() != expected.size() || (expected.isEmpty() != m.isEmpty()))
        return false;
    for (int i = 0; i < expected.size(); ++i) {
        // Checked before any entry of the row is read, so at() stays inside the matrix.
        if (m.columnCount() != expected[i].size())
            return false;
        for (int j = 0; j < expected[i].size(); ++j)
            if (std::fabs(m.at(i, j) - expected[i][j]) > 1e-12)
                return false;
    }
    return true;
}

} // namespace

// A slot whose name ends in _data fills the table for the slot without that ending, which Qt Test
// then runs once per table row. Results are compared as nested lists, so shape and entries are
// checked together.
class TstNumericMatrix : public QObject
{
    Q_OBJECT

private slots:
    void newMatrixIsZeros();
    void rowOperations();
    void outsideIndexes();
    void multiply_data();
    void multiply();
    void transposed();
    void inverse_data();
    void inverse();
    void inverseTimesMatrixIsIdentity();
    void leastSquaresLine();
    void determinant3x3_data();
    void determinant3x3();
    void paintEmptyMatrix();
};

void TstNumericMatrix::newMatrixIsZeros()
{
    const MNumericMatrix m(2, 3);
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(m.columnCount(), 3);
    // The extra parentheses around the list keep the preprocessor from splitting it into several
    // macro arguments at its commas.
    QCOMPARE(rowsOf(m), (Rows{{0, 0, 0}, {0, 0, 0}}));

    const MNumericMatrix none;
    QVERIFY(none.isEmpty());
    QCOMPARE(none.rowCount(), 0);
    QCOMPARE(none.columnCount(), 0);
    // No rows means empty, whatever the column count asked for.
    const MNumericMatrix noRows(0, 4);
    QVERIFY(noRows.isEmpty());
    QCOMPARE(noRows.columnCount(), 0);

    // Copies are independent.
    MNumericMatrix copy(m);
    // The write goes to the copy's last entry and m is read afterwards, so storage shared by the
    // two would show up as 7 in m.
    copy.at(1, 2) = 7;
    QCOMPARE(m.at(1, 2), 0.0);
    QCOMPARE(copy.at(1, 2), 7.0);
}

void TstNumericMatrix::rowOperations()
{
    MNumericMatrixRow row;
    // The length is set by hand before fill(), which then makes that many values.
    row.length = 3;
    row.fill(2.0);
    QCOMPARE(row.values, (QList<double>{2, 2, 2}));

    MNumericMatrixRow other;
    other.length = 3;
    other.values = {10, 20, 30};
    // The last argument is the first column to change. Entry 0 keeps its 2, entry 1 becomes 2 +
    // 0.5 x 20 = 12 and entry 2 becomes 2 + 0.5 x 30 = 17.
    row.addScaled(0.5, other, 1);
    QCOMPARE(row.values, (QList<double>{2, 12, 17}));

    MNumericMatrix m = matrixOf({{1, 2}, {3, 4}, {5, 6}});
    m.swapRows(0, 2);
    QCOMPARE(rowsOf(m), (Rows{{5, 6}, {3, 4}, {1, 2}}));
    // Exchanging a row with itself has to leave its values in place.
    m.swapRows(1, 1);
    QCOMPARE(rowsOf(m), (Rows{{5, 6}, {3, 4}, {1, 2}}));
}

// The checks run only where QT_NO_DEBUG is defined. There a write outside the matrix is dropped
// and a read outside gives 0.
void TstNumericMatrix::outsideIndexes()
{
#ifdef QT_NO_DEBUG
    MNumericMatrix m = matrixOf({{1, 2}, {3, 4}});
    // These three indexes lie just past the last row, before the first column and just past the
    // last column. None of the writes may reach a real entry, such as a neighbour in the next row.
    m.at(2, 0) = 9;
    m.at(0, -1) = 9;
    m.at(1, 2) = 9;
    // Read after the writes of 9, so this also shows that an ignored write does not come back from
    // a later read outside the matrix.
    QCOMPARE(m.at(5, 5), 0.0);
    QCOMPARE(static_cast<const MNumericMatrix&>(m).at(-1, 0), 0.0);
    QCOMPARE(rowsOf(m), (Rows{{1, 2}, {3, 4}}));
    MNumericMatrix().at(0, 0) = 1;
    QCOMPARE(MNumericMatrix().at(0, 0), 0.0);
#else
    QSKIP("indexes outside the matrix assert in debug builds");
#endif
}

void TstNumericMatrix::multiply_data()
{
    QTest::addColumn<Rows>("a");
    QTest::addColumn<Rows>("b");
    QTest::addColumn<Rows>("product");
    // First entry: 1 x 1 + 2 x 0 + 3 x (-1) = -2. Second: 4 x 1 + 5 x 0 + 6 x (-1) = -2.
    QTest::newRow("2x3 times 3x1") << Rows{{1, 2, 3}, {4, 5, 6}} << Rows{{1}, {0}, {-1}} << Rows{{-2}, {-2}};
    // The right factor exchanges the columns of the left one. With the factors in the wrong order
    // the rows would be exchanged instead, giving {3, 4}, {1, 2}.
    QTest::newRow("2x2 times 2x2") << Rows{{1, 2}, {3, 4}} << Rows{{0, 1}, {1, 0}} << Rows{{2, 1}, {4, 3}};
    QTest::newRow("1x3 times 3x2") << Rows{{1, 1, 1}} << Rows{{1, 2}, {3, 4}, {5, 6}} << Rows{{9, 12}};
    // Three columns on the left do not match two rows on the right, so the product is the empty
    // matrix. The two rows below expect the same when one factor is empty.
    QTest::newRow("2x3 times 2x3") << Rows{{1, 2, 3}, {4, 5, 6}} << Rows{{1, 2, 3}, {4, 5, 6}} << Rows{};
    QTest::newRow("empty times 1x1") << Rows{} << Rows{{1}} << Rows{};
    QTest::newRow("1x1 times empty") << Rows{{1}} << Rows{} << Rows{};
}

void TstNumericMatrix::multiply()
{
    QFETCH(Rows, a);
    QFETCH(Rows, b);
    QFETCH(Rows, product);
    const MNumericMatrix result = matrixOf(a).multiply(matrixOf(b));
    QCOMPARE(result.isEmpty(), product.isEmpty());
    QCOMPARE(rowsOf(result), product);
}

// The input is not square, so a result that kept the old shape would fail on the counts before the
// entries are looked at.
void TstNumericMatrix::transposed()
{
    const MNumericMatrix t = matrixOf({{1, 2, 3}, {4, 5, 6}}).transposed();
    QCOMPARE(t.rowCount(), 3);
    QCOMPARE(t.columnCount(), 2);
    QCOMPARE(rowsOf(t), (Rows{{1, 4}, {2, 5}, {3, 6}}));
    QVERIFY(MNumericMatrix().transposed().isEmpty());
}

void TstNumericMatrix::inverse_data()
{
    QTest::addColumn<Rows>("m");
    QTest::addColumn<Rows>("inverse");
    QTest::newRow("diagonal") << Rows{{2, 0}, {0, 4}} << Rows{{0.5, 0}, {0, 0.25}};
    // The entry at (0, 0) is 0, so elimination cannot start without bringing up the row below.
    QTest::newRow("row exchange at column 0") << Rows{{0, 1}, {1, 0}} << Rows{{0, 1}, {1, 0}};
    // By hand: the determinant is 1 x 4 - 2 x 3 = -2, and {4, -2}, {-3, 1} divided by -2 gives the
    // expected rows.
    QTest::newRow("larger pivot below") << Rows{{1, 2}, {3, 4}} << Rows{{-2, 1}, {1.5, -0.5}};
    // The determinant is -24 + 40 - 15 = 1, which is why the inverse consists of whole numbers.
    QTest::newRow("3x3") << Rows{{1, 2, 3}, {0, 1, 4}, {5, 6, 0}} << Rows{{-24, 18, 5}, {20, -15, -4}, {-5, 4, 1}};
    // A pivot has to be judged by its magnitude: -4 is a usable pivot although it is below zero.
    QTest::newRow("negative pivot") << Rows{{-4, 0}, {0, 2}} << Rows{{-0.25, 0}, {0, 0.5}};
    QTest::newRow("1x1") << Rows{{4}} << Rows{{0.25}};
    // Row 1 is twice row 0, so elimination leaves nothing in the second column. No inverse is
    // reported as an empty matrix.
    QTest::newRow("singular: second pivot 0") << Rows{{1, 2}, {2, 4}} << Rows{};
    // The middle row is the average of the other two. Rounding can leave a tiny remainder where
    // the last pivot should be 0, and the matrix must still count as singular.
    QTest::newRow("singular 3x3") << Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}} << Rows{};
    // 1e-20 is not exactly zero and 1e20 would fit a double, yet the expected result is empty:
    // pivots that are too small are refused as well.
    QTest::newRow("1x1 nearly zero") << Rows{{1e-20}} << Rows{};
    QTest::newRow("not square") << Rows{{1, 2, 3}, {4, 5, 6}} << Rows{};
    QTest::newRow("empty") << Rows{} << Rows{};
}

void TstNumericMatrix::inverse()
{
    QFETCH(Rows, m);
    QFETCH(Rows, inverse);
    const MNumericMatrix input = matrixOf(m);
    const MNumericMatrix result = MNumericMatrix::inverse(input);
    QVERIFY2(closeTo(result, inverse), qPrintable(QStringLiteral("%1 x %2").arg(result.rowCount()).arg(result.columnCount())));
    // The input is left as it was.
    QCOMPARE(rowsOf(input), m);
}

void TstNumericMatrix::inverseTimesMatrixIsIdentity()
{
    // The 0 at (0, 0) forces a row exchange at the start. No inverse is written out; multiplying
    // back in both orders checks it instead.
    const MNumericMatrix m = matrixOf({{0, 2, 1, 3}, {1, 0, 4, -1}, {2, 5, 0, 1}, {-3, 1, 2, 2}});
    const MNumericMatrix inverse = MNumericMatrix::inverse(m);
    QCOMPARE(inverse.rowCount(), 4);
    const Rows identity{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    QVERIFY(closeTo(m.multiply(inverse), identity));
    QVERIFY(closeTo(inverse.multiply(m), identity));
}

void TstNumericMatrix::leastSquaresLine()
{
    // Normal equations of a regression: (X^T X)^-1 X^T y with a design matrix of x and a column of ones.
    const QList<double> xs{0, 1, 2, 3, 4};
    const QList<double> ys{1.1, 2.9, 5.2, 6.8, 9.0};
    MNumericMatrix x(int(xs.size()), 2);
    MNumericMatrix y(int(xs.size()), 1);
    for (int i = 0; i < xs.size(); ++i) {
        // Column 0 holds x and column 1 the ones, so row 0 of the fit is the slope and row 1 the
        // intercept.
        x.at(i, 0) = xs[i];
        x.at(i, 1) = 1.0;
        y.at(i, 0) = ys[i];
    }
    const MNumericMatrix xt = x.transposed();
    // The shapes chain as 2x2 times 2x5 times 5x1, which leaves 2x1. X^T X is {30, 10}, {10, 5}
    // with determinant 50, so it can be inverted.
    const MNumericMatrix fit = MNumericMatrix::inverse(xt.multiply(x)).multiply(xt).multiply(y);
    QCOMPARE(fit.rowCount(), 2);
    QCOMPARE(fit.columnCount(), 1);
    // Slope 19.7 / 10 and intercept 5 - 2 x 1.97 by the closed formulas.
    QVERIFY(std::fabs(fit.at(0, 0) - 1.97) < 1e-9);
    QVERIFY(std::fabs(fit.at(1, 0) - 1.06) < 1e-9);
}

void TstNumericMatrix::determinant3x3_data()
{
    QTest::addColumn<QList<double>>("m");
    QTest::addColumn<double>("determinant");
    QTest::newRow("identity") << QList<double>{1, 0, 0, 0, 1, 0, 0, 0, 1} << 1.0;
    // Exchanging two rows flips the sign of a determinant, so this row and the next catch a wrong
    // sign in one of the terms.
    QTest::newRow("identity, rows 0 and 1 swapped") << QList<double>{0, 1, 0, 1, 0, 0, 0, 0, 1} << -1.0;
    QTest::newRow("identity, rows 0 and 2 swapped") << QList<double>{0, 0, 1, 0, 1, 0, 1, 0, 0} << -1.0;
    QTest::newRow("full") << QList<double>{1, 2, 3, 0, 1, 4, 5, 6, 0} << 1.0;
    QTest::newRow("full, rows 1 and 2 swapped") << QList<double>{1, 2, 3, 5, 6, 0, 0, 1, 4} << -1.0;
    // Below the diagonal everything is 0, so the value is the diagonal product 2 x 3 x 5 = 30,
    // whatever stands above it.
    QTest::newRow("upper triangular") << QList<double>{2, 7, -3, 0, 3, 9, 0, 0, 5} << 30.0;
    QTest::newRow("singular") << QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9} << 0.0;
}

void TstNumericMatrix::determinant3x3()
{
    QFETCH(QList<double>, m);
    QFETCH(double, determinant);
    // The slot has the same name as the function under test and hides it, so the leading :: is
    // needed to reach the global one. The nine values are passed row by row.
    QCOMPARE(::determinant3x3(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]), determinant);
}

void TstNumericMatrix::paintEmptyMatrix()
{
    MNumericMatrix empty;
    QVERIFY(!empty.supportsNotation(0));
    QVERIFY(!empty.supportsNotation(1));

    // Measured without a paint context, to be compared with the width that painting returns below.
    const MLayoutBox measured = empty.measure();
    QVERIFY(measured.width() > 0);
    QVERIFY(measured.height() > 0);

    QImage image = imageAt96Dpi(400, 100, Qt::white);
    MPaintContext ctx(&image);
    ctx.setupTwipMapping(0, 1.0);
    RecordingSink sink;
    ctx.setSink(&sink);
    int origin[2] = {100, -500};
    // Painting returns the same width as measuring and moves origin[0] right by it, so whatever is
    // drawn next starts after the placeholder text.
    const MLayoutBox box = empty.paint(&ctx, origin, 0);
    QVERIFY(sink.find(QStringLiteral("Invalid Matrix")));
    QCOMPARE(box.width(), measured.width());
    QCOMPARE(origin[0], 100 + box.width());
}

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included here, after
// the class definition.
VELTO_TEST_CLASS(TstNumericMatrix)
#include "tst_numericmatrix.moc"
