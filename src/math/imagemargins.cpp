#include "imagemargins.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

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

namespace {

// The largest buffer a thread keeps between leases (a label measured one pixel per twip takes about
// half a megabyte, a previewed question a few).
constexpr qsizetype keptRasterBytes = 8 * 1024 * 1024;

struct KeptRaster
{
    std::unique_ptr<uchar[]> bytes;
    qsizetype size = 0;
    bool lent = false;
};

thread_local KeptRaster t_keptRaster;

} // namespace

MScratchRaster::MScratchRaster(int width, int height)
{
    const qsizetype needed = qsizetype(std::max(width, 0)) * std::max(height, 0) * 4;
    KeptRaster& kept = t_keptRaster;
    if (width <= 0 || height <= 0 || kept.lent || needed > keptRasterBytes) {
        m_image = QImage(width, height, QImage::Format_RGB32);
        return;
    }
    if (kept.size < needed) {
        // Some room to spare, so that a slightly larger measurement does not allocate again.
        const qsizetype size = std::min(keptRasterBytes, needed + needed / 4);
        kept.bytes.reset(new (std::nothrow) uchar[size_t(size)]);
        kept.size = kept.bytes ? size : 0;
        if (!kept.bytes) {
            m_image = QImage(width, height, QImage::Format_RGB32);
            return;
        }
    }
    kept.lent = m_lent = true;
    m_image = QImage(kept.bytes.get(), width, height, qsizetype(width) * 4, QImage::Format_RGB32);
}

MScratchRaster::~MScratchRaster()
{
    m_image = QImage();
    if (m_lent)
        t_keptRaster.lent = false;
}
