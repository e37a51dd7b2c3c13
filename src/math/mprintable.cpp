/*
 * Supplies the default behaviour of a printable: no notation, empty markup and no children. The
 * digit queries recurse through childPrintables(), so a container that overrides only that method
 * takes its counts from its children, while a leaf reports 0 unless it overrides the queries.
 * delimitedMarkup() and measure() build on the virtual supportsNotation(), markup(),
 * knownMeasure() and paint().
 */
#include "mprintable.h"

#include "mpaintcontext.h"

#include <algorithm>

MPrintable::~MPrintable() = default;

bool MPrintable::supportsNotation(int notation)
{
    return false;
}

CString MPrintable::delimitedMarkup(int mode)
{
    switch (mode) {
    case NotationTeX: {
        if (!supportsNotation(NotationTeX))
            return CString();
        const CString tex = markup(NotationTeX);
        // Empty markup stays empty instead of becoming a bare pair of delimiters.
        return tex.isEmpty() ? tex : "\\(" + tex + "\\)";
    }
    case NotationAsciiMath: {
        if (!supportsNotation(NotationAsciiMath))
            return CString();
        const CString ascii = markup(NotationAsciiMath);
        return ascii.isEmpty() ? ascii : "`" + ascii + "`";
    }
    case NotationShorter: {
        const CString tex = supportsNotation(NotationTeX) ? markup(NotationTeX) : CString();
        const CString ascii = supportsNotation(NotationAsciiMath) ? markup(NotationAsciiMath) : CString();
        if (tex.isEmpty() && ascii.isEmpty())
            return CString();
        // Delimiters cost TeX four characters and AsciiMath two, so 3 characters of TeX and 5 of
        // AsciiMath both come to 7 and TeX is returned.
        const CString texForm = "\\(" + tex + "\\)";
        const CString asciiForm = "`" + ascii + "`";
        if (tex.isEmpty())
            return asciiForm;
        if (ascii.isEmpty())
            return texForm;
        // The delimited AsciiMath form must be strictly shorter; TeX wins a tie.
        return ascii.length() + 2 < tex.length() + 4 ? asciiForm : texForm;
    }
    default:
        return CString();
    }
}

CString MPrintable::markup(int notation)
{
    return CString();
}

QList<MPrintable*> MPrintable::childPrintables()
{
    return {};
}

int MPrintable::maxDigitCount()
{
    int most = 0;
    const QList<MPrintable*> children = childPrintables();
    for (MPrintable* child : children) {
        if (child)
            most = std::max(most, child->maxDigitCount());
    }
    return most;
}

int MPrintable::maxDecimalPlaces()
{
    int most = 0;
    const QList<MPrintable*> children = childPrintables();
    for (MPrintable* child : children) {
        if (child)
            most = std::max(most, child->maxDecimalPlaces());
    }
    return most;
}

MLayoutBox MPrintable::measure()
{
    if (const MLayoutBox* known = knownMeasure())
        return *known;
    MScratchContext ctx;
    // The box is expected in twips, so the scratch context gets its twip mapping before paint()
    // runs.
    ctx->setupTwipMapping(0, 1.0);
    int origin[2] = {0, 0};
    return paint(ctx.get(), origin, 1);
}
