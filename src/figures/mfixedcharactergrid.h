#pragma once

#include "cstring.h"
#include "mintgeometry.h"
#include "mshape.h"

#include <cstdint>

// A shape whose class carries a fixed character-cell layout, made only by loading; it draws,
// measures and describes itself as a plain shape (no kind noun). The cell values are those of the
// class and are not stored.
class MFixedCharacterGrid : public MShape
{
    VELTO_DECLARE_SERIAL(MFixedCharacterGrid)

public:
    MFixedCharacterGrid(const MFixedCharacterGrid& other);
    MFixedCharacterGrid& operator=(const MFixedCharacterGrid& other);
    ~MFixedCharacterGrid() override;

    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    const MIntRect& cellMargins() const { return m_cellMargins; }
    int rowPitch() const { return m_rowPitch; }
    int columnPitch() const { return m_columnPitch; }
    const CString& fontFamily() const { return m_fontFamily; }

    // The shape part, then int32 version 1.
    void serialize(CArchive& ar) override;

private:
    // The factory's object: unnamed, no children.
    MFixedCharacterGrid();

    std::int32_t m_cellWidth = 121;
    std::int32_t m_cellHeight = 178;
    MIntRect m_cellMargins{15, 40, 15, 40};
    std::int32_t m_rowPitch = 0;
    std::int32_t m_columnPitch = 0;
    std::int32_t m_firstCount = 12;
    std::int32_t m_secondCount = 8;
    CString m_fontFamily{"Times New Roman"};
};
