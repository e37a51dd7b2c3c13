#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mexpression.h"
#include "mlayoutbox.h"
#include "mprintable.h"

#include <QList>

#include <cstdint>
#include <vector>

class CArchive;
class MPaintContext;
class QFont;

// A rectangular array of expressions: the payload of a matrix node. Shown as a bracketed matrix,
// as a determinant between vertical bars, or as an augmented matrix with a dotted bar before its
// last column. Either rows > 0 and columns > 0 with every entry present, or the matrix is empty
// (0 x 0). Rows and columns are counted from 1 in the public interface.
class MMatrix : public CObject, public MPrintable
{
    VELTO_DECLARE_SERIAL(MMatrix)

public:
    // The empty matrix, both flags off.
    MMatrix();
    MMatrix(const MMatrix& other);
    // rows x columns zero entries; either count below 1 gives the empty matrix.
    MMatrix(int rows, int columns);
    // Reads "[[1,2],[3,4]]"; text that is not a well-formed matrix leaves the matrix empty.
    explicit MMatrix(const char* text);
    ~MMatrix() override;
    MMatrix& operator=(const MMatrix& other);

    static CObject* createObject();

    // Shape
    // Discards every entry and builds rows x columns zeros; keeps the determinant flag, clears the
    // augmented flag. Either count below 1 gives the empty matrix.
    void resize(int rows, int columns);
    // Empty, both flags off.
    void clear();
    // Shape, both flags and deep copies of the entries.
    void copyFrom(const MMatrix& other);

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    // 1-based; null outside the matrix.
    MExpression* entry(int row, int column);
    const MExpression* entry(int row, int column) const;
    // Rows 1 and 2 (and 3) of the 1-based column become copies; nothing when the column is
    // outside the matrix or the matrix has too few rows.
    void setColumn2(int column, const MExpression& a, const MExpression& b);
    void setColumn3(int column, const MExpression& a, const MExpression& b, const MExpression& c);

    bool isDeterminant() const { return m_isDeterminant != 0; }
    void setDeterminant(bool on) { m_isDeterminant = on ? 1 : 0; }
    bool printAsAugmentedMatrix() const { return m_printAsAugmentedMatrix != 0; }
    void setPrintAsAugmentedMatrix(bool on) { m_printAsAugmentedMatrix = on ? 1 : 0; }

    // Predicates
    bool isNonEmpty() const;
    // Equal row and column counts, both non-empty.
    bool sameShape(const MMatrix& other) const;
    // This column count is the other's row count, both non-empty.
    bool canMultiply(const MMatrix& other) const;
    // Same shape and determinant flag, and equivalent entries; an empty side compares equal to a
    // matrix of the same (zero) counts. The augmented flag is not compared.
    bool isEqual(const MMatrix& other) const;
    bool isWellFormed() const;
    bool containsKindOrVariable(int code) const;

    // Sums and products, entry by entry with the expression builders; not simplified.
    // out = this + other; false (out untouched) unless the shapes agree.
    bool add(const MMatrix& other, MMatrix& out) const;
    // out = this x other; false (out untouched) unless canMultiply.
    bool multiply(const MMatrix& other, MMatrix& out) const;
    // A copy with every entry multiplied by the scalar (appended as the last factor).
    MMatrix timesScalar(const MExpression& scalar) const;
    void multiplyEntriesBy(const MExpression& scalar);

    // Per-entry services, row by row.
    void simplifyEntries(int mode);
    void setDisplayOption(int code);
    void clearCachedSizes();
    // The largest magnitude over the entries; false for an empty matrix or when an entry fails.
    bool largestMagnitude(double* out) const;
    // All 0 when empty; else rows, columns and the determinant flag with each entry's hash added
    // to a, b or c by (i + j) mod 3 (0-based).
    void hashParts(std::uint32_t* a, std::uint32_t* b, std::uint32_t* c) const;
    std::uint32_t hashCode() const;

    // Texts
    // "[[1, 2], [3, 4]]", "det([[1, 2], [3, 4]])"; "[Empty Matrix]" when empty.
    CString toLinearText() const;

    // Measures or draws the matrix in the font; an empty matrix draws a placeholder.
    MLayoutBox* layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly);

    // CObject
    void serialize(CArchive& ar) override;
    void selfTest() override {}

    // Printable slots
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;
    CString markup(int notation) override;
    QList<MPrintable*> childPrintables() override;

private:
    void parseRows(const CString& text);
    bool parseRow(int row, const CString& text);

    std::int32_t m_rows = 0;
    std::int32_t m_columns = 0;
    // Row-major, rows x columns entries; empty for the empty matrix.
    std::vector<MExpression> m_entries;
    std::int32_t m_isDeterminant = 0;
    std::int32_t m_printAsAugmentedMatrix = 0;
};

// out = a copy of m whose every entry is scalar x entry (the scalar first).
MMatrix& multiplyScalarByMatrix(MMatrix& out, const MExpression& scalar, const MMatrix& m);
