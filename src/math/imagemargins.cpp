#include "imagemargins.h"

#include <algorithm>
#include <cstdint>

void findImageContentMargins(const QImage& source, int& top, int& bottom, int& left, int& right, int background)
{
    const QImage image = source.depth() == 32 ? source : source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const std::uint32_t blank = std::uint32_t(background);
    const uchar* bits = image.constBits();
    const qsizetype stride = image.bytesPerLine();

    // One pass over the rows: the first and last rows with ink, and the leftmost and rightmost
    // ink along them.
    int firstRow = -1;
    int lastRow = -1;
    int leftmost = width;
    int rightmost = -1;
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(bits + y * stride);
        int x = 0;
        while (x < width && pixels[x] == blank)
            ++x;
        if (x == width)
            continue;
        if (firstRow < 0)
            firstRow = y;
        lastRow = y;
        leftmost = std::min(leftmost, x);
        int last = width - 1;
        while (last > rightmost && pixels[last] == blank)
            --last;
        rightmost = std::max(rightmost, last);
    }
    if (firstRow < 0) {
        top = bottom = height;
        left = right = width;
        return;
    }
    top = firstRow;
    bottom = height - lastRow - 1;
    left = leftmost;
    right = width - 1 - rightmost;
}
