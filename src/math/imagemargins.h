#pragma once

#include <QImage>

// The blank rows and columns around the ink of a 32-bit image: pixels are compared, as 32-bit
// values, with background. A blank image gives top = bottom = height and left = right = width.
// An image of another depth is read through a 32-bit ARGB copy.
void findImageContentMargins(const QImage& image, int& top, int& bottom, int& left, int& right, int background);

// A blank RGB32 image to paint into and scan once, lent from a buffer the thread keeps, so that
// measuring one printable after another does not map and fault in fresh memory each time. The
// pixels are left as they were: fill before painting. A lease taken while another is held on the
// thread, or one larger than the kept buffer may grow, gets a buffer of its own.
class MScratchRaster
{
public:
    MScratchRaster(int width, int height);
    ~MScratchRaster();

    MScratchRaster(const MScratchRaster&) = delete;
    MScratchRaster& operator=(const MScratchRaster&) = delete;

    // Null when the size cannot be had.
    QImage& image() { return m_image; }

private:
    QImage m_image;
    bool m_lent = false;
};
