/*
 * Stores a dense matrix of doubles as a list of rows, computes products, transposes and inverses
 * from it, and draws it by way of an exact matrix. An operation that has no result returns a
 * matrix without rows, and such a matrix given to a further operation yields another one, so a
 * failure passes along a chain of calls. Single entries go through the checked at(), while
 * elimination combines whole rows with addScaled(). The two counts and the length of each row must
 * agree with the stored lists; resize() sets them together.
 */
#include "mnumericmatrix.h"

#include "mathfonts.h"
#include "mmatrix.h"
#include "mnumber.h"
#include "numberfunctions.h"
#include "textruns.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

// What an index outside the matrix reaches in release builds: reads 0, writes are dropped.
double& outsideEntry()
{
    // The reference outlives the call, so the storage must too; being per thread, it is not shared
    // between threads. Resetting it on each call keeps a dropped write from being read back later.
    thread_local double scratch = 0.0;
    scratch = 0.0;
    return scratch;
}

} // namespace

void MNumericMatrixRow::fill(double value)
{
    // A negative length counts as 0. The list only grows here, so entries beyond length keep their
    // values.
    const int n = std::max(0, length);
    if (values.size() < n)
        values.resize(n);
    for (int k = 0; k < n; ++k)
        values[k] = value;
}

void MNumericMatrixRow::addScaled(double factor, const MNumericMatrixRow& other, int startColumn)
{
    // The smallest of the three sizes bounds the loop, so a list shorter than its length is not
    // indexed past its end.
    const qsizetype end = std::min<qsizetype>({qsizetype(length), values.size(), other.values.size()});
    for (qsizetype k = std::max(0, startColumn); k < end; ++k)
        values[k] += factor * other.values[k];
}

MNumericMatrix::MNumericMatrix(int rows, int columns)
{
    resize(rows, columns);
}

MNumericMatrix::~MNumericMatrix() = default;

void MNumericMatrix::resize(int rows, int columns)
{
    rows = std::max(0, rows);
    // Without rows the column count is forced to 0 too: resize(0, 5) gives a 0 x 0 matrix.
    columns = rows > 0 ? std::max(0, columns) : 0;
    m_rowCount = rows;
    m_columnCount = columns;
    m_rows.resize(rows);
    for (MNumericMatrixRow& r : m_rows) {
        r.length = columns;
        r.values.resize(columns);
        // Resizing a list keeps its old entries, so they have to be cleared here.
        r.fill(0.0);
    }
}

bool MNumericMatrix::contains(int row, int column) const
{
    // The row is tested first because the last test indexes m_rows with it.
    return row >= 0 && row < m_rows.size() && column >= 0 && column < m_rows[row].values.size();
}

double& MNumericMatrix::at(int row, int column)
{
    Q_ASSERT(contains(row, column));
    if (!contains(row, column))
        return outsideEntry();
    return m_rows[row].values[column];
}

double MNumericMatrix::at(int row, int column) const
{
    Q_ASSERT(contains(row, column));
    if (!contains(row, column))
        return 0.0;
    return m_rows[row].values[column];
}

void MNumericMatrix::swapRows(int a, int b)
{
    if (a == b)
        return;
    Q_ASSERT(a >= 0 && a < m_rows.size() && b >= 0 && b < m_rows.size());
    if (a < 0 || a >= m_rows.size() || b < 0 || b >= m_rows.size())
        return;
    m_rows.swapItemsAt(a, b);
}

MNumericMatrix MNumericMatrix::multiply(const MNumericMatrix& other) const
{
    if (isEmpty() || other.isEmpty() || other.m_rowCount != m_columnCount)
        return MNumericMatrix();
    MNumericMatrix result(m_rowCount, other.m_columnCount);
    for (int i = 0; i < m_rowCount; ++i) {
        for (int j = 0; j < other.m_columnCount; ++j) {
            double sum = 0.0;
            for (int k = 0; k < m_columnCount; ++k)
                sum += at(i, k) * other.at(k, j);
            result.at(i, j) = sum;
        }
    }
    return result;
}

MNumericMatrix MNumericMatrix::transposed() const
{
    if (isEmpty())
        return MNumericMatrix();
    MNumericMatrix result(m_columnCount, m_rowCount);
    for (int i = 0; i < m_rowCount; ++i)
        for (int k = 0; k < m_columnCount; ++k)
            result.at(k, i) = at(i, k);
    return result;
}

MNumericMatrix MNumericMatrix::inverse(const MNumericMatrix& m)
{
    const int n = m.m_rowCount;
    if (m.isEmpty() || n != m.m_columnCount)
        return MNumericMatrix();

    if (n == 1) {
        if (nearlyEqual(m.at(0, 0), 0.0, 4))
            return MNumericMatrix();
        MNumericMatrix result(1, 1);
        result.at(0, 0) = 1.0 / m.at(0, 0);
        return result;
    }

    // Every row operation that reduces this copy to the identity is applied to the identity as
    // well, which thereby becomes the inverse.
    MNumericMatrix w(m);
    MNumericMatrix identity(n, n);
    for (int i = 0; i < n; ++i)
        identity.at(i, i) = 1.0;

    // Forward elimination: W becomes upper triangular.
    for (int j = 0; j < n; ++j) {
        // The entry of largest magnitude on or below the diagonal becomes the pivot, which keeps
        // the elimination factors at magnitude 1 or less. On a tie the upper row stays.
        int pivot = j;
        double largest = std::fabs(w.at(j, j));
        for (int r = j + 1; r < n; ++r) {
            const double size = std::fabs(w.at(r, j));
            if (size > largest) {
                largest = size;
                pivot = r;
            }
        }
        // No usable pivot means a singular matrix. For rows (1, 2) and (2, 4) the pivot is 2, the
        // factor -0.5, and the second column is left with 2 - 0.5 * 4 = 0.
        if (nearlyEqual(largest, 0.0, 4))
            return MNumericMatrix();
        if (pivot != j) {
            w.swapRows(pivot, j);
            identity.swapRows(pivot, j);
        }
        for (int k = j + 1; k < n; ++k) {
            const double f = w.at(k, j) / -w.at(j, j);
            // Column j is skipped here and set to exactly 0 below, free of rounding remainders.
            // The identity side needs all columns, since any of them may be filled.
            w.m_rows[k].addScaled(f, w.m_rows[j], j + 1);
            w.at(k, j) = 0.0;
            identity.m_rows[k].addScaled(f, identity.m_rows[j], 0);
        }
    }

    // Back substitution; only the upper triangle of W is read from here on.
    for (int i = n - 1; i >= 0; --i) {
        // The forward pass has already rejected near-zero pivots. Row i must be scaled only after
        // the rows above have used it, as their factors already divide by d. With W rows (2, 1)
        // and (0, 4), row 0 becomes (1, -0.25), row 1 (0, 0.25), and finally row 0 (0.5, -0.125).
        const double d = w.at(i, i);
        for (int k = 0; k < i; ++k)
            identity.m_rows[k].addScaled(w.at(k, i) / -d, identity.m_rows[i], 0);
        const double scale = 1.0 / d;
        for (double& entry : identity.m_rows[i].values)
            entry *= scale;
    }
    return identity;
}

MLayoutBox MNumericMatrix::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    MLayoutBox box;
    if (isEmpty())
        return drawTextRun(box, ctx, *defaultMathFont(), QStringLiteral("Invalid Matrix"), origin, measureOnly != 0);
    // Shown as an exact matrix of its decimal entries (whole values as integers).
    MMatrix shown(m_rowCount, m_columnCount);
    // MMatrix::entry() takes 1-based indexes and returns a pointer, which is tested before use.
    for (int i = 0; i < m_rowCount; ++i)
        for (int j = 0; j < m_columnCount; ++j)
            if (MExpression* e = shown.entry(i + 1, j + 1))
                *e = MExpression(MNumber(at(i, j)));
    return shown.paint(ctx, origin, measureOnly);
}

bool MNumericMatrix::supportsNotation(int)
{
    return false;
}

double determinant3x3(double a00, double a01, double a02, double a10, double a11, double a12, double a20, double a21,
                      double a22)
{
    // For rows (2, 0, 1), (1, 3, 0), (0, 1, 4) this is 2 * 12 - 1 * (-1) + 0 = 25.
    return a00 * (a11 * a22 - a21 * a12) - a10 * (a01 * a22 - a21 * a02) + a20 * (a01 * a12 - a02 * a11);
}
