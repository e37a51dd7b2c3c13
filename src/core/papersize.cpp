/*
 * Turns page-size identifiers into paper dimensions and checks that margins leave enough room on
 * that paper.
 */
#include "papersize.h"

#include "mpreferences.h"
#include "roundingfunctions.h"

#include <QPageSize>

QSizeF paperSizeMillimetres(int pageSizeId)
{
    switch (pageSizeId) {
    case 0:
        return QSizeF(215.9, 279.4);
    case 7:
        return QSizeF(210.0, 297.0);
    case 1:
        return QSizeF(215.9, 355.6);
    default:
        // The range is checked before the cast, so only numbers within QPageSize's enumeration
        // reach Qt; negative and larger ones get Letter.
        if (pageSizeId > 0 && pageSizeId <= QPageSize::LastPageSize)
            return QPageSize(QPageSize::PageSizeId(pageSizeId)).size(QPageSize::Millimeter);
        return QSizeF(215.9, 279.4);
    }
}

MIntSize paperSizeInTwips(int pageSizeId, int orientation)
{
    const QSizeF millimetres = paperSizeMillimetres(pageSizeId);
    const int width = millimetresToTwips(millimetres.width());
    const int height = millimetresToTwips(millimetres.height());
    // Both sides are converted before the swap, so landscape has exactly the portrait numbers
    // exchanged.
    return orientation == 1 ? MIntSize(height, width) : MIntSize(width, height);
}

// The sums are 64-bit because two large int margins could overflow and appear to fit. On paper
// 12240 twips wide, left and right together may take up to 7920.
bool marginsFitPaper(const MIntRect& margins, const MIntSize& paper)
{
    return margins.left >= 0 && margins.top >= 0 && margins.right >= 0 && margins.bottom >= 0
           && paper.width - (qint64(margins.left) + margins.right) >= minimumRoomAcross
           && paper.height - (qint64(margins.top) + margins.bottom) >= minimumRoomDown;
}

bool defaultMarginsFitPage(const MPreferences& preferences)
{
    return marginsFitPaper(preferences.margins,
                           paperSizeInTwips(preferences.defaultPageSize, preferences.defaultPageOrientation));
}
