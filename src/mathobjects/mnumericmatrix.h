#pragma once

#include "mlayoutbox.h"
#include "mprintable.h"

#include <QList>

#include <cstdint>

class MPaintContext;

// One row of a numeric matrix.
class MNumericMatrixRow
{
public:
    // Sets every entry below length to value, appending entries as needed.
    void fill(double value);
    // entry[k] += factor x other[k] for k from startColumn to length - 1.
    void addScaled(double factor, const MNumericMatrixRow& other, int startColumn);

    QList<double> values;
    // The number of columns the row is meant to have.
    std::int32_t length = 0;
};

// A small dense matrix of doubles with what a least-squares fit needs: element access, product,
// transpose and inverse. A matrix without rows is empty: it is what the operations return when
// they fail, and callers test for rows before using a result. Copies are independent values.
class MNumericMatrix : public MPrintable
{
public:
    // The empty matrix.
    MNumericMatrix() = default;
    // rows x columns zeros.
    MNumericMatrix(int rows, int columns);
    MNumericMatrix(const MNumericMatrix& other) = default;
    MNumericMatrix& operator=(const MNumericMatrix& other) = default;
    ~MNumericMatrix() override;

    // rows x columns zeros (negative counts count as 0; no rows leaves the matrix empty).
    void resize(int rows, int columns);

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    bool isEmpty() const { return m_rows.isEmpty(); }

    // The entry at 0-based (row, column). Indexes outside the matrix assert; in release builds they
    // read 0 and writes to them go nowhere.
    double& at(int row, int column);
    double at(int row, int column) const;

    // Exchanges two rows; nothing when a = b (or either is outside the matrix).
    void swapRows(int a, int b);

    // this x other; empty unless both have rows and other's row count is this column count.
    MNumericMatrix multiply(const MNumericMatrix& other) const;
    // columnCount x rowCount with result[k][i] = this[i][k]; empty for an empty matrix.
    MNumericMatrix transposed() const;
    // Gauss-Jordan elimination with partial pivoting; empty for a matrix that is not square, has
    // no rows or is singular.
    static MNumericMatrix inverse(const MNumericMatrix& m);

    // Printable slots
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;

private:
    bool contains(int row, int column) const;

    QList<MNumericMatrixRow> m_rows;
    std::int32_t m_rowCount = 0;
    std::int32_t m_columnCount = 0;
};

// The determinant of the 3 x 3 matrix given row by row, expanded along the first column.
double determinant3x3(double a00, double a01, double a02, double a10, double a11, double a12, double a20, double a21,
                      double a22);
