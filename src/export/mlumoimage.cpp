/*
 * Renders a printable to SVG, compresses that and derives the name from the compressed bytes, so
 * the three steps must keep this order.
 */
#include "mlumoimage.h"

#include "compression.h"
#include "printablerender.h"
#include "servicehelpers.h"

MLumoImage::MLumoImage(MPrintable* printable)
{
    m_svg = printableToSvg(printable);
    m_compressed = gzipCompress(m_svg, 9);
    m_name = serviceDigest(m_compressed);
}
