/*
 * Derives the two cell pitches and archives the shape part followed by a version number, which
 * loading only checks.
 */
#include "mfixedcharactergrid.h"

#include "carchive.h"
#include "mexception.h"

VELTO_IMPLEMENT_SERIAL(MFixedCharacterGrid, "MShape", 1)

namespace {

constexpr std::int32_t characterGridArchiveVersion = 1;

} // namespace

// The cell size and margins are declared before the pitches, so their defaults are already set
// here: 178 + 40 + 40 gives 258 and 121 + 15 + 15 gives 151.
MFixedCharacterGrid::MFixedCharacterGrid()
    : m_rowPitch(m_cellHeight + m_cellMargins.top + m_cellMargins.bottom),
      m_columnPitch(m_cellWidth + m_cellMargins.left + m_cellMargins.right)
{
}

MFixedCharacterGrid::MFixedCharacterGrid(const MFixedCharacterGrid& other) = default;

MFixedCharacterGrid& MFixedCharacterGrid::operator=(const MFixedCharacterGrid& other) = default;

MFixedCharacterGrid::~MFixedCharacterGrid() = default;

void MFixedCharacterGrid::serialize(CArchive& ar)
{
    MShape::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(characterGridArchiveVersion);
        return;
    }
    if (ar.readInt32() > characterGridArchiveVersion)
        throwFutureVersionError();
}
