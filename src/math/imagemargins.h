#pragma once

#include <QImage>

// The blank rows and columns around the ink of a 32-bit image: pixels are compared, as 32-bit
// values, with background. A blank image gives top = bottom = height and left = right = width.
// An image of another depth is read through a 32-bit ARGB copy.
void findImageContentMargins(const QImage& image, int& top, int& bottom, int& left, int& right, int background);
