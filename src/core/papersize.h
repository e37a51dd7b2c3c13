#pragma once

#include "mintgeometry.h"

#include <QSizeF>

class MPreferences;

// The paper of a page-size identifier (0 Letter, 1 Legal, 7 A4 or another QPageSize identifier) in
// millimetres, upright; Letter for one that names no paper.
QSizeF paperSizeMillimetres(int pageSizeId);
// The paper in twips, turned when orientation is 1 (landscape).
MIntSize paperSizeInTwips(int pageSizeId, int orientation);
// The least room margins leave for the questions, in twips: across, the narrowest question the
// layout makes (2.2 in) after its 0.8 in indent; down, a few rows of questions. Less room prints
// questions cut off at the paper's edge, or thousands of pages.
constexpr int minimumRoomAcross = 4320;
constexpr int minimumRoomDown = 2880;
// Margins leave room on the paper: none is negative, and left and right together, like top and
// bottom together, leave at least the minimum room of the paper's width and height.
bool marginsFitPaper(const MIntRect& margins, const MIntSize& paper);
// The preferences' margins leave room on their default paper in its default orientation.
bool defaultMarginsFitPage(const MPreferences& preferences);
