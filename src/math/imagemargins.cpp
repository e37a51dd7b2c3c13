#include "imagemargins.h"

#include <cstdint>

namespace {

const std::uint32_t* row(const QImage& image, int y)
{
    return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
}

} // namespace

void findImageContentMargins(const QImage& source, int& top, int& bottom, int& left, int& right, int background)
{
    const QImage image = source.depth() == 32 ? source : source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const std::uint32_t blank = std::uint32_t(background);

    // First and last rows that hold a pixel other than the background.
    int firstRow = -1;
    int lastRow = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* pixels = row(image, y);
        for (int x = 0; x < width; ++x) {
            if (pixels[x] != blank) {
                if (firstRow < 0)
                    firstRow = y;
                lastRow = y;
                break;
            }
        }
    }
    if (firstRow < 0) {
        top = bottom = height;
        left = right = width;
        return;
    }
    top = firstRow;
    bottom = height - lastRow - 1;

    auto columnIsBlank = [&](int x) {
        for (int y = firstRow; y <= lastRow; ++y) {
            if (row(image, y)[x] != blank)
                return false;
        }
        return true;
    };
    left = 0;
    while (left < width && columnIsBlank(left))
        ++left;
    right = 0;
    while (right < width && columnIsBlank(width - 1 - right))
        ++right;
}
