/*
 * Stores a grid of expressions and carries it through parsing, arithmetic, hashing, text output,
 * drawing and archiving. Text input is stripped of blanks, measured to fix the shape, and only
 * then parsed into entries, so a malformed text ends as an empty matrix. Shape changes go through
 * resize, which throws away the old entries; operations whose target may also be a source
 * therefore build or copy their values before calling it. The counts and the row-major entry
 * vector must stay in step, since drawing, hashing and output index the vector from the counts.
 * Drawing measures each entry first, derives the box from those sizes, and then places entries and
 * delimiters inside it.
 */
#include "mmatrix.h"

#include "carchive.h"
#include "coblist.h"
#include "mathfonts.h"
#include "mexception.h"
#include "mpaintcontext.h"
#include "mserializehelper.h"
#include "numberfunctions.h"
#include "ovxpaintsink.h"
#include "textfunctions.h"

#include <QFont>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cstdlib>
#include <utility>

VELTO_IMPLEMENT_SERIAL_FACTORY(MMatrix, "CObject", 1, &MMatrix::createObject)

namespace {

// Written at the head of each stored matrix and also the highest version that loading accepts.
// Raise it whenever the stored layout grows, and keep a branch in serialize for the older layouts.
constexpr std::int32_t matrixArchiveVersion = 2;
// Part of the stored format: loading looks the flag up by this text, so with a changed key the
// flag in existing archives would not be found.
const char* const augmentedKey = "printAsAugmentedMatrix";
// The smallest stored expression (the older node layout: three options, kind and state).
constexpr qint64 smallestCellBytes = 5 * 4;

// Splits text at the commas outside square brackets.
QList<CString> splitTopLevel(const CString& text)
{
    // The tail is appended even when it is empty, so the result holds at least one piece. For
    // example "1,[2,3],4" gives "1", "[2,3]" and "4": the comma inside the brackets is met at
    // depth 1 and skipped.
    QList<CString> pieces;
    const char* s = text.data();
    const int n = text.length();
    int depth = 0;
    int start = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] == '[')
            ++depth;
        else if (s[i] == ']')
            --depth;
        else if (s[i] == ',' && depth == 0) {
            pieces.append(text.middle(start, i - start));
            start = i + 1;
        }
    }
    pieces.append(text.middle(start, n - start));
    return pieces;
}

// Scans one row whose opening bracket lies just before `pos` (bracket depth 2 inside the row).
// Returns the number of entries and leaves pos on the row's closing bracket, or on the end of
// the text when the row never closes.
int scanRow(const char* s, int n, int& pos)
{
    // Depth 2 stands for the matrix bracket and the row bracket already passed. Deeper brackets
    // belong to an entry, so their commas do not count. Entries start at 1 because n commas
    // separate n + 1 entries.
    int depth = 2;
    int entries = 1;
    for (; pos < n; ++pos) {
        if (s[pos] == '[')
            ++depth;
        else if (s[pos] == ']')
            --depth;
        if (depth == 1)
            break;
        if (s[pos] == ',' && depth == 2)
            ++entries;
    }
    return entries;
}

// Counts the rows and columns of a blank-free matrix text; false when it is not well formed.
bool measureCellText(const CString& text, int* rows, int* columns)
{
    // Checks the bracket structure only; whether each entry is a legal expression is left to
    // parseRow. The shortest accepted text is "[[1]]" with 5 characters. The results are written
    // only on success.
    const char* s = text.data();
    const int n = text.length();
    if (n < 5 || s[0] != '[' || s[1] != '[')
        return false;
    // For "[[1,2],[3,4]]" the first scan starts at 2 and stops on the bracket at 5 with 2 entries.
    // The comma at 6 and bracket at 7 move pos to 8, and the second scan stops at 11.
    int pos = 2;
    const int firstColumns = scanRow(s, n, pos);
    int rowCount = 1;
    while (pos + 1 < n && s[pos + 1] == ',') {
        if (pos + 2 >= n || s[pos + 2] != '[')
            return false;
        pos += 3;
        if (scanRow(s, n, pos) != firstColumns)
            return false;
        ++rowCount;
    }
    // The closing matrix bracket must be the very last character, which rejects trailing text. A
    // row that never closes leaves pos at n and fails here too.
    if (pos + 1 != n - 1 || s[n - 1] != ']')
        return false;
    *rows = rowCount;
    *columns = firstColumns;
    return true;
}

// Needed because measureCellText compares neighbouring characters: in "[[1], [2]]" the blank after
// the comma would stand where the next row's bracket is expected. Tabs and other white space are
// kept. The text must not be null.
CString withoutBlanks(const char* text)
{
    CString out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p != ' ')
            out += *p;
    }
    return out;
}

} // namespace

// Construction and shape -----------------------------------------------------------------------

MMatrix::MMatrix() = default;

// The bases are default-constructed rather than copied; copyFrom then brings over the shape, flags
// and entries.
MMatrix::MMatrix(const MMatrix& other) : CObject(), MPrintable()
{
    copyFrom(other);
}

MMatrix::MMatrix(int rows, int columns)
{
    resize(rows, columns);
}

MMatrix::MMatrix(const char* text)
{
    if (text == nullptr || !isValidExpressionText(text))
        return;
    const CString compact = withoutBlanks(text);
    int rows = 0;
    int columns = 0;
    if (!measureCellText(compact, &rows, &columns))
        return;
    // The shape must be set before parsing, because parseRows and parseRow compare their piece
    // counts with m_rows and m_columns and write into entries that already exist.
    resize(rows, columns);
    parseRows(compact);
}

MMatrix::~MMatrix() = default;

MMatrix& MMatrix::operator=(const MMatrix& other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

// Gives the serial factory an empty matrix, which serialize then fills. The caller owns the
// object.
CObject* MMatrix::createObject()
{
    return new MMatrix;
}

void MMatrix::resize(int rows, int columns)
{
    // Emptying the vector first matters: growing or shrinking it in place would keep the old
    // leading entries instead of giving fresh ones. References and pointers to entries obtained
    // earlier are invalid after this call.
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_printAsAugmentedMatrix = 0;
    if (rows < 1 || columns < 1) {
        m_rows = 0;
        m_columns = 0;
        return;
    }
    m_entries.resize(std::size_t(rows) * std::size_t(columns));
    m_rows = rows;
    m_columns = columns;
}

// Unlike resize alone, this also drops the determinant flag.
void MMatrix::clear()
{
    resize(0, 0);
    m_isDeterminant = 0;
}

void MMatrix::copyFrom(const MMatrix& other)
{
    // Copying onto itself has to stop here, since resize would destroy the entries about to be
    // read.
    if (this == &other)
        return;
    resize(other.m_rows, other.m_columns);
    // The flags are set after resize, which would otherwise clear the augmented flag again.
    m_isDeterminant = other.m_isDeterminant;
    m_printAsAugmentedMatrix = other.m_printAsAugmentedMatrix;
    for (std::size_t k = 0; k < m_entries.size(); ++k)
        MExpression::assign(m_entries[k], other.m_entries[k]);
}

MExpression* MMatrix::entry(int row, int column)
{
    if (row < 1 || row > m_rows || column < 1 || column > m_columns || m_entries.empty())
        return nullptr;
    // Row-major position: in a matrix with 3 columns, entry(2, 3) is element 1 * 3 + 2 = 5.
    // Widening before the multiplication keeps large counts from overflowing int.
    return &m_entries[std::size_t(row - 1) * std::size_t(m_columns) + std::size_t(column - 1)];
}

const MExpression* MMatrix::entry(int row, int column) const
{
    return const_cast<MMatrix*>(this)->entry(row, column);
}

void MMatrix::setColumn2(int column, const MExpression& a, const MExpression& b)
{
    // Checking row 1 is enough to validate the column; the row count test already guarantees the
    // rows below it.
    if (m_rows < 2 || !entry(1, column))
        return;
    MExpression::assign(*entry(1, column), a);
    MExpression::assign(*entry(2, column), b);
}

void MMatrix::setColumn3(int column, const MExpression& a, const MExpression& b, const MExpression& c)
{
    if (m_rows < 3 || !entry(1, column))
        return;
    MExpression::assign(*entry(1, column), a);
    MExpression::assign(*entry(2, column), b);
    MExpression::assign(*entry(3, column), c);
}

// Predicates ------------------------------------------------------------------------------------

bool MMatrix::isNonEmpty() const
{
    return m_rows > 0 && m_columns > 0 && !m_entries.empty();
}

// Two empty matrices do not count as having the same shape here, although isEqual can find them
// equal.
bool MMatrix::sameShape(const MMatrix& other) const
{
    return m_rows == other.m_rows && m_columns == other.m_columns && isNonEmpty() && other.isNonEmpty();
}

bool MMatrix::canMultiply(const MMatrix& other) const
{
    return m_columns == other.m_rows && isNonEmpty() && other.isNonEmpty();
}

bool MMatrix::isEqual(const MMatrix& other) const
{
    // The flags are compared as booleans because a loaded flag may hold any nonzero number. The
    // comparison comes before the empty case, so an empty determinant differs from an empty plain
    // matrix.
    if (m_rows != other.m_rows || m_columns != other.m_columns || isDeterminant() != other.isDeterminant())
        return false;
    if (!isNonEmpty() || !other.isNonEmpty())
        return true;
    for (std::size_t k = 0; k < m_entries.size(); ++k) {
        if (!MExpression::isEquivalent(m_entries[k], other.m_entries[k]))
            return false;
    }
    return true;
}

bool MMatrix::isWellFormed() const
{
    if (!isNonEmpty())
        return false;
    for (const MExpression& e : m_entries) {
        if (!e.isWellFormed())
            return false;
    }
    return true;
}

bool MMatrix::containsKindOrVariable(int code) const
{
    for (const MExpression& e : m_entries) {
        if (e.containsKindOrVariable(code))
            return true;
    }
    return false;
}

// Sums and products -----------------------------------------------------------------------------

bool MMatrix::add(const MMatrix& other, MMatrix& out) const
{
    // The counts are compared directly instead of through sameShape, so adding two empty matrices
    // succeeds and gives an empty one.
    if (m_rows != other.m_rows || m_columns != other.m_columns)
        return false;
    // Built apart first: out may be either operand.
    std::vector<MExpression> sums;
    sums.reserve(m_entries.size());
    for (std::size_t k = 0; k < m_entries.size() && k < other.m_entries.size(); ++k)
        sums.push_back(MExpression::makeSum(m_entries[k], other.m_entries[k]));
    // From here on the operands may be gone, if out is one of them. The result keeps out's own
    // determinant flag and loses its augmented flag.
    out.resize(m_rows, m_columns);
    if (out.m_entries.size() == sums.size())
        out.m_entries = std::move(sums);
    return true;
}

bool MMatrix::multiply(const MMatrix& other, MMatrix& out) const
{
    if (!canMultiply(other))
        return false;
    const int rows = m_rows;
    const int columns = other.m_columns;
    std::vector<MExpression> products;
    products.reserve(std::size_t(rows) * std::size_t(columns));
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= columns; ++j) {
            // The sum starts from the first product, so no zero term is left in the unsimplified
            // result; canMultiply guarantees that k = 1 exists. A 2 x 3 by 3 x 2 product yields 4
            // entries of three products each.
            MExpression sum = MExpression::makeProduct(*entry(i, 1), *other.entry(1, j));
            for (int k = 2; k <= m_columns; ++k)
                sum.add(MExpression::makeProduct(*entry(i, k), *other.entry(k, j)));
            products.push_back(std::move(sum));
        }
    }
    out.resize(rows, columns);
    out.m_entries = std::move(products);
    return true;
}

MMatrix MMatrix::timesScalar(const MExpression& scalar) const
{
    MMatrix result(*this);
    result.multiplyEntriesBy(scalar);
    return result;
}

void MMatrix::multiplyEntriesBy(const MExpression& scalar)
{
    // Copied first: the scalar may be one of the entries.
    const MExpression factor(scalar);
    for (MExpression& e : m_entries)
        e.multiplyBy(factor);
}

MMatrix& multiplyScalarByMatrix(MMatrix& out, const MExpression& scalar, const MMatrix& m)
{
    // Copied before copyFrom because the scalar may be an entry of out, whose entries are about to
    // be replaced. out may also be m itself, in which case copyFrom does nothing.
    const MExpression factor(scalar);
    out.copyFrom(m);
    for (int i = 1; i <= out.rowCount(); ++i) {
        for (int j = 1; j <= out.columnCount(); ++j) {
            MExpression* e = out.entry(i, j);
            *e = MExpression::makeProduct(factor, *e);
        }
    }
    return out;
}

// Per-entry services ----------------------------------------------------------------------------

void MMatrix::simplifyEntries(int mode)
{
    for (MExpression& e : m_entries)
        e.simplify(mode);
}

void MMatrix::setDisplayOption(int code)
{
    for (MExpression& e : m_entries)
        e.setDisplayOption(code);
}

void MMatrix::clearCachedSizes()
{
    for (MExpression& e : m_entries)
        e.clearCachedSizes();
}

// The running maximum is written to out after each entry, so when a later entry fails, out already
// holds a partial value; use it only when the result is true. A null out merely tests the entries.
bool MMatrix::largestMagnitude(double* out) const
{
    if (!isNonEmpty())
        return false;
    double largest = 0.0;
    for (std::size_t k = 0; k < m_entries.size(); ++k) {
        double value = 0.0;
        if (!m_entries[k].largestMagnitude(&value))
            return false;
        largest = k == 0 ? value : std::max(largest, value);
        if (out)
            *out = largest;
    }
    return true;
}

void MMatrix::hashParts(std::uint32_t* a, std::uint32_t* b, std::uint32_t* c) const
{
    std::uint32_t parts[3] = {0, 0, 0};
    if (isNonEmpty()) {
        parts[0] = std::uint32_t(m_rows);
        parts[1] = std::uint32_t(m_columns);
        parts[2] = isDeterminant() ? 1u : 0u;
        // Sums wrap modulo 2^32. In a 2 x 2 matrix the first entry goes to part 0, both
        // off-diagonal entries to part 1 and the last to part 2, so swapping the off-diagonal pair
        // leaves the hash unchanged. The augmented flag is left out, as in isEqual.
        for (int i = 0; i < m_rows; ++i) {
            for (int j = 0; j < m_columns; ++j)
                parts[(i + j) % 3] += m_entries[std::size_t(i) * std::size_t(m_columns) + std::size_t(j)].hashCode();
        }
    }
    if (a)
        *a = parts[0];
    if (b)
        *b = parts[1];
    if (c)
        *c = parts[2];
}

std::uint32_t MMatrix::hashCode() const
{
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
    hashParts(&a, &b, &c);
    // Adding the parts removes the effect of entry positions, so different matrices can share a
    // hash; a match still needs isEqual.
    return a + b + c;
}

// Texts -----------------------------------------------------------------------------------------

CString MMatrix::toLinearText() const
{
    // An empty determinant comes out as "det([Empty Matrix])", because the prefix and its closing
    // parenthesis do not depend on the content.
    CString text(isDeterminant() ? "det([" : "[");
    if (!isNonEmpty()) {
        text += "Empty Matrix";
    } else {
        for (int i = 1; i <= m_rows; ++i) {
            if (i > 1)
                text += ", ";
            text += "[";
            for (int j = 1; j <= m_columns; ++j) {
                if (j > 1)
                    text += ", ";
                // The plain-text writer may touch the node it writes.
                MExpression e(*entry(i, j));
                text += e.toPlainText();
            }
            text += "]";
        }
    }
    text += "]";
    if (isDeterminant())
        text += ")";
    return text;
}

CString MMatrix::markup(int notation)
{
    // With a single column there is no gap for a bar, so the flag is ignored. An augmented matrix
    // is written as an array, and its entries then use the TeX notation in place of the shorter
    // one.
    const bool augmented = printAsAugmentedMatrix() && m_columns > 1;
    if (augmented && notation == NotationShorter)
        notation = NotationTeX;

    const bool asciiMath = notation == NotationAsciiMath;
    CString rows;
    for (int i = 1; i <= m_rows; ++i) {
        if (i > 1)
            rows += asciiMath ? "," : "\\\\";
        if (asciiMath)
            rows += "[";
        for (int j = 1; j <= m_columns; ++j) {
            if (j > 1)
                rows += asciiMath ? "," : "&";
            rows += entry(i, j)->markup(notation);
        }
        if (asciiMath)
            rows += "]";
    }

    if (asciiMath)
        return isDeterminant() ? "abs(" + rows + ")" : "[" + rows + "]";
    if (augmented) {
        // One right-aligned column per entry with the bar before the last: 3 columns give
        // "{rr:r}".
        CString columnFormat("{");
        for (int j = 1; j < m_columns; ++j)
            columnFormat += "r";
        columnFormat += ":r}";
        if (isDeterminant())
            return "\\left|\\begin{array}" + columnFormat + rows + "\\end{array}\\right|";
        return "\\left[\\begin{array}" + columnFormat + rows + "\\end{array}\\right]";
    }
    if (isDeterminant())
        return "\\begin{vmatrix}" + rows + "\\end{vmatrix}";
    return "\\begin{bmatrix}" + rows + "\\end{bmatrix}";
}

bool MMatrix::supportsNotation(int notation)
{
    if (!isNonEmpty())
        return false;
    // Mirrors the notation switch in markup, so each entry is asked about the notation it will
    // really be written in. The AsciiMath form has no bar and is refused for an augmented matrix.
    // Keep both methods in step.
    if (printAsAugmentedMatrix() && m_columns > 1) {
        if (notation == NotationAsciiMath)
            return false;
        if (notation == NotationShorter)
            notation = NotationTeX;
    }
    for (MExpression& e : m_entries) {
        if (!e.supportsNotation(notation))
            return false;
    }
    return true;
}

// The pointers lead into the entry vector, in row-major order, and the matrix keeps ownership.
// They become invalid once the entries are resized or replaced.
QList<MPrintable*> MMatrix::childPrintables()
{
    QList<MPrintable*> list;
    list.reserve(qsizetype(m_entries.size()));
    for (MExpression& e : m_entries)
        list.append(&e);
    return list;
}

// Drawing ---------------------------------------------------------------------------------------

MLayoutBox* MMatrix::layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly)
{
    if (!isNonEmpty()) {
        // Built directly rather than read from "[[Invalid], [Matrix]]", so that the placeholder can
        // never come out empty itself.
        MMatrix placeholder(2, 1);
        *placeholder.entry(1, 1) = MExpression("Invalid");
        *placeholder.entry(2, 1) = MExpression("Matrix");
        // The placeholder is 2 x 1 and not empty, so this recursion goes one level deep.
        return placeholder.layout(out, ctx, origin, font, measureOnly);
    }

    // The lengths below are given for a font of 240 pixels and scale with it: at 480 pixels H
    // becomes 220. H and V separate the strokes from the entries, C and R are the gaps between
    // columns and rows, S is the length of a bracket arm and P the pen width.
    const int pixels = std::abs(fontPixelSize(*font));
    auto scaled = [pixels](int n) { return multiplyDivideRounded(n, pixels, 240); };
    const int H = scaled(110);
    const int V = scaled(20);
    const int R = scaled(30);
    const int C = scaled(260);
    const int S = scaled(90);
    const int P = scaled(12);

    // Measure every entry.
    std::vector<MLayoutBox> entryBoxes(m_entries.size());
    std::vector<MLayoutBox> rowBoxes(static_cast<std::size_t>(m_rows));
    std::vector<int> columnWidths(static_cast<std::size_t>(m_columns), 0);
    for (int i = 0; i < m_rows; ++i) {
        for (int j = 0; j < m_columns; ++j) {
            const std::size_t k = std::size_t(i) * std::size_t(m_columns) + std::size_t(j);
            // Each entry gets its own copy of the font and origin, so changes made while measuring
            // it reach neither the caller nor the next entry.
            QFont entryFont(*font);
            int measureOrigin[2] = {origin[0], origin[1]};
            m_entries[k].layout(&entryBoxes[k], ctx, measureOrigin, &entryFont, false, false, false, true, false);
            rowBoxes[std::size_t(i)].joinHorizontallyInPlace(entryBoxes[k]);
            columnWidths[std::size_t(j)] = std::max(columnWidths[std::size_t(j)], entryBoxes[k].width());
        }
    }

    int width = 2 * (H + P) + (m_columns - 1) * C;
    for (int w : columnWidths)
        width += w;
    int height = 2 * (V + P) + (m_rows - 1) * R;
    for (const MLayoutBox& row : rowBoxes)
        height += row.height();

    // With an odd number of rows the middle row's baseline lies on the surrounding baseline, so
    // the descent is everything below it: for 3 rows, the middle row's own descent, one gap, the
    // last row's height, and the bottom margin and stroke.
    int descent = 0;
    if (m_rows % 2 == 1) {
        const int middle = m_rows / 2;
        descent = V + P + rowBoxes[std::size_t(middle)].descent();
        for (int i = middle + 1; i < m_rows; ++i)
            descent += rowBoxes[std::size_t(i)].height() + R;
    } else {
        // Centred on the math axis.
        descent = height / 2 - (3 * lineHeightThreeFifths(*font)) / 5;
    }
    const MLayoutBox box(width, height, descent);
    if (out)
        *out = box;
    // Measuring stops before anything is drawn and leaves the caller's origin where it was.
    if (measureOnly)
        return out;

    const int ascent = box.ascent();

    // Entries, each centred in its column.
    int baseline = origin[1] + ascent - P - V - rowBoxes[0].ascent();
    for (int i = 0; i < m_rows; ++i) {
        // Vertical coordinates grow upwards here, so each further row subtracts the previous row's
        // descent, the gap and its own ascent.
        if (i > 0)
            baseline -= rowBoxes[std::size_t(i - 1)].descent() + R + rowBoxes[std::size_t(i)].ascent();
        int columnStart = origin[0] + H + P;
        for (int j = 0; j < m_columns; ++j) {
            const std::size_t k = std::size_t(i) * std::size_t(m_columns) + std::size_t(j);
            QFont entryFont(*font);
            // Half of the spare column width goes to the left: an entry 40 wide in a column 100
            // wide starts 30 further right.
            int at[2] = {columnStart + (columnWidths[std::size_t(j)] - entryBoxes[k].width()) / 2, baseline};
            MLayoutBox drawn;
            m_entries[k].layout(&drawn, ctx, at, &entryFont, false, false, false, false, false);
            columnStart += columnWidths[std::size_t(j)] + C;
        }
    }

    // Delimiters.
    QPen pen(ctx->pen().color());
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(P);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    // Stroke centres are inset by half the pen width, so the strokes and their square caps stay
    // within the measured box. xL and xR are the inner ends of the bracket arms; the vertical bars
    // lie S further out. S is smaller than H, which keeps the arms clear of the entries.
    const int yTop = origin[1] + ascent - P / 2;
    const int yBottom = yTop + P - height;
    const int xL = origin[0] + P / 2 + S;
    const int xR = xL - 2 * S - P + width;

    // A context may carry a painter, a sink or both, and each one present receives the same path.
    auto stroke = [ctx, &pen](const QPainterPath& path) {
        if (QPainter* painter = ctx->painter())
            painter->strokePath(path, pen);
        if (OvxPaintSink* sink = ctx->sink())
            sink->strokePath(ctx, path, pen);
    };
    auto bracket = [&](int armEnd, int bar) {
        QPainterPath path;
        if (isDeterminant()) {
            path.moveTo(bar, yTop);
            path.lineTo(bar, yBottom);
        } else {
            path.moveTo(armEnd, yTop);
            path.lineTo(bar, yTop);
            path.lineTo(bar, yBottom);
            path.lineTo(armEnd, yBottom);
        }
        stroke(path);
    };
    bracket(xL, xL - S);
    bracket(xR, xR + S);

    // The dotted bar in the middle of the gap before the last column.
    if (printAsAugmentedMatrix()) {
        // Starts half a gap left of the first column and steps over every column but the last,
        // which ends half a gap left of the last column.
        int x = origin[0] + P + H - C / 2;
        for (int j = 0; j + 1 < m_columns; ++j)
            x += columnWidths[std::size_t(j)] + C;
        // Saving and restoring keeps the dotted pen from leaking into later drawing on the
        // context.
        ctx->save();
        QPen dotted(pen);
        dotted.setStyle(Qt::DotLine);
        ctx->setPen(dotted);
        ctx->drawLine(x, origin[1] + ascent - 40, x, origin[1] - descent + 40);
        ctx->restore();
    }

    // Moves the caller's origin past the matrix, so whatever is drawn next starts at its right
    // edge.
    origin[0] += width;
    return out;
}

MLayoutBox MMatrix::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    // A local copy, because layout takes a modifiable font and the shared default must not change.
    QFont font(*defaultMathFont());
    MLayoutBox box;
    layout(&box, ctx, origin, &font, measureOnly != 0);
    return box;
}

// Archive ---------------------------------------------------------------------------------------

void MMatrix::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        // Loading reads the fields in exactly this order: version, counts, determinant flag,
        // entries row by row, then the keyed list. The two sides must change together.
        ar.writeInt32(matrixArchiveVersion);
        ar.writeInt32(isNonEmpty() ? m_rows : 0);
        ar.writeInt32(isNonEmpty() ? m_columns : 0);
        ar.writeInt32(m_isDeterminant);
        for (const MExpression& e : m_entries)
            MExpression::store(ar, e);
        MSerializeHelper list;
        list.addInt(augmentedKey, m_printAsAugmentedMatrix);
        list.store(ar);
        destroyOwningObList(&list);
        return;
    }

    const qint32 version = ar.readInt32();
    if (version > matrixArchiveVersion)
        throwFutureVersionError();
    const qint32 rows = ar.readInt32();
    const qint32 columns = ar.readInt32();
    const qint32 determinant = ar.readInt32();
    // Damaged counts: negative, or more entries than the remaining data can hold.
    if (rows < 0 || columns < 0)
        MArchiveInvalidIndex().throwSelf();
    // The 64-bit product cannot overflow for two 32-bit counts. With 1000 bytes remaining at most
    // 50 entries are accepted, so a 10 x 10 claim throws before resize allocates anything, and the
    // matrix is still unchanged.
    const qint64 stored = qint64(rows) * qint64(columns);
    if (stored > ar.bytesRemaining() / smallestCellBytes)
        MArchiveInvalidIndex().throwSelf();

    m_isDeterminant = determinant;
    resize(rows, columns);
    for (MExpression& e : m_entries)
        MExpression::load(ar, e);

    // Version 1 data ends with the entries, and reading a list there would consume whatever
    // follows. The augmented flag then stays 0, as resize left it; the same happens when the list
    // does not load or lacks the key.
    if (version >= 2) {
        MSerializeHelper list;
        int augmented = 0;
        if (list.load(ar) && list.getInt(augmentedKey, augmented))
            m_printAsAugmentedMatrix = augmented != 0 ? 1 : 0;
        destroyOwningObList(&list);
    }
}

// Parsing ---------------------------------------------------------------------------------------

void MMatrix::parseRows(const CString& text)
{
    // Dropping the outer brackets turns "[[1,2],[3,4]]" into "[1,2],[3,4]", which splits at the
    // one comma outside brackets into two rows.
    const QList<CString> rows = splitTopLevel(text.middle(1, text.length() - 2));
    if (rows.size() != m_rows) {
        clear();
        return;
    }
    for (int i = 0; i < m_rows; ++i) {
        // One bad row empties the whole matrix, so a partly filled one is not left behind.
        if (!parseRow(i + 1, rows.at(i))) {
            clear();
            return;
        }
    }
}

bool MMatrix::parseRow(int row, const CString& text)
{
    if (text.length() < 2)
        return false;
    const QList<CString> pieces = splitTopLevel(text.middle(1, text.length() - 2));
    if (pieces.size() != m_columns)
        return false;
    for (int j = 0; j < m_columns; ++j) {
        // Entries are stored as they are parsed, so a failure halfway leaves earlier cells already
        // set; parseRows clears them.
        MExpression value(pieces.at(j).data());
        if (!value.isLegal())
            return false;
        entry(row, j + 1)->moveAssign(value);
    }
    return true;
}
