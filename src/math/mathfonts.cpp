/*
 * Supplies the fonts that math is laid out with and the distances derived from them. Each thread
 * gets its own default font through a slot in the shared cache, and callers copy that font to make
 * script, italic or scaled versions. Distances come in two kinds: fixed fractions of the pixel
 * size, which need no paint context, and sizes of sample letters measured through one. Fonts must
 * be sized in pixels, because the ratios start from pixelSize().
 */
#include "mathfonts.h"

#include "mathglyphs.h"
#include "mlayoutbox.h"
#include "mpaintcontext.h"
#include "numberfunctions.h"
#include "textruns.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

// The per-thread font cache ----------------------------------------------------

namespace {

// Never 0, never repeated.
quint64 nextFontCacheId()
{
    // Relaxed order is enough because only uniqueness counts. The first value handed out is 1,
    // which leaves 0 to mean "nothing remembered" in fontSlot().
    static std::atomic<quint64> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

MThreadFontCache::MThreadFontCache() : m_id(nextFontCacheId()) {}

MThreadFontCache::~MThreadFontCache()
{
    clear();
}

QFont** MThreadFontCache::fontSlot()
{
    struct Remembered
    {
        quint64 id = 0;
        QFont** slot = nullptr;
    };
    // There is one remembered slot per thread, not per cache, so a thread that alternates between
    // two caches takes the mutex at each change.
    thread_local Remembered remembered;
    if (remembered.id == m_id.load(std::memory_order_acquire))
        return remembered.slot;

    const Qt::HANDLE thread = QThread::currentThreadId();
    QMutexLocker locker(&m_mutex);
    QFont**& slot = m_slots[thread];
    if (!slot)
        slot = new QFont*(nullptr);
    // The id cannot change between the lookup and this line, because clear() replaces it under the
    // same mutex. Id and slot therefore belong together.
    remembered = {m_id.load(std::memory_order_relaxed), slot};
    return slot;
}

void MThreadFontCache::clear()
{
    QMutexLocker locker(&m_mutex);
    // The new id makes the slots that threads remember stale, so their next fontSlot() call goes
    // to the map. Pointers obtained before the clear must not be used after it.
    m_id.store(nextFontCacheId(), std::memory_order_release);
    for (QFont** slot : std::as_const(m_slots)) {
        delete *slot;
        delete slot;
    }
    m_slots.clear();
}

namespace {

// A free function without arguments, because that is the form qAddPostRoutine accepts.
void clearThreadFontCache()
{
    threadFontCache().clear();
}

} // namespace

MThreadFontCache& threadFontCache()
{
    static MThreadFontCache cache;
    // Qt's font system is gone once the application object has been destroyed.
    static const bool hooked = [] {
        qAddPostRoutine(clearThreadFontCache);
        return true;
    }();
    Q_UNUSED(hooked);
    return cache;
}

void pinFontSubstitutions()
{
    // Qt tries substitutes in the order they were inserted, so Tinos is preferred and Liberation
    // Serif is the fallback. The Arial pair works the same way.
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Tinos"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Arimo"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

const QFont* defaultMathFont()
{
    QFont** slot = threadFontCache().fontSlot();
    // No lock is needed to fill the slot, since it belongs to the calling thread.
    if (!*slot) {
        QFont* font = new QFont(QStringLiteral("Times New Roman"));
        font->setPixelSize(240);
        font->setStyleStrategy(QFont::PreferQuality);
        *slot = font;
    }
    return *slot;
}

void setDefaultMathFontStyleStrategy(QFont::StyleStrategy strategy)
{
    // Called only to make sure the slot holds a font. The change then goes through the slot
    // because defaultMathFont() returns a const pointer; copies taken earlier keep their old
    // strategy.
    defaultMathFont();
    (*threadFontCache().fontSlot())->setStyleStrategy(strategy);
}

QFont largeMathFont()
{
    QFont font(*defaultMathFont());
    font.setPixelSize(320);
    return font;
}

// Derived fonts --------------------------------------------------------------------

QFont scriptFont(const QFont& font)
{
    // Integer division rounds down: 240 gives 160, and a script of that script gives 106.
    QFont copy(font);
    copy.setPixelSize(font.pixelSize() * 2 / 3);
    return copy;
}

QFont italicFont(const QFont& font)
{
    QFont copy(font);
    copy.setStyle(QFont::StyleItalic);
    return copy;
}

QFont uprightFont(const QFont& font)
{
    QFont copy(font);
    copy.setStyle(QFont::StyleNormal);
    return copy;
}

QFont scaledFont(const QFont& font, int num, int den)
{
    QFont copy(font);
    // The product is formed in 64 bits so that a large num cannot overflow. Qt refuses pixel sizes
    // of 0 or less, so a result that truncates to 0 leaves the copy at its old size.
    if (den != 0)
        copy.setPixelSize(int(qint64(num) * font.pixelSize() / den));
    return copy;
}

int fontPixelSize(const QFont& font)
{
    return font.pixelSize();
}

QString styleStrategyText(int flags)
{
    static const struct
    {
        int flag;
        const char* name;
    } names[] = {
        {0x1, "| PreferDefault"},        {0x2, "| PreferBitmap"},  {0x4, "| PreferDevice"},
        {0x8, "| PreferOutline"},        {0x10, "| ForceOutline"}, {0x100, "| NoAntialias"},
        {0x800, "| NoSubpixelAntialias"}, {0x80, "| PreferAntialias"}, {0x8000, "| NoFontMerging"},
        {0x1000, "| PreferNoShaping"},   {0x20, "| PreferMatch"},  {0x40, "| PreferQuality"},
    };
    QString text;
    for (const auto& entry : names) {
        if (flags & entry.flag)
            text += QLatin1String(entry.name);
    }
    // Each name brings its own leading "| ", so only the first one is cut. Flags 0x41 give
    // "PreferDefault| PreferQuality".
    if (!text.isEmpty())
        text.remove(0, 2);
    return text;
}

// Metrics by fixed ratios ------------------------------------------------------------

int fontLineHeight(const QFont& font)
{
    // Size 240 gives 274, or 293 for a Symbol font; size 160 gives 183.
    return multiplyDivideRounded(font.pixelSize(), isSymbolFont(font) ? 293 : 274, 240);
}

int lineHeightThreeFifths(const QFont& font)
{
    return fontLineHeight(font) * 3 / 5;
}

int lineHeightSevenEighteenths(const QFont& font)
{
    // With size 240 this is 274 * 7 / 18 = 106, and the three-fifths height is 164.
    return fontLineHeight(font) * 7 / 18;
}

int ruleLineWidth(const QFont& font)
{
    // Size 240 gives 10. A line height below 25 gives 0, which QPen draws as a one-pixel cosmetic
    // line.
    return fontLineHeight(font) / 25;
}

int superscriptRise(const QFont& font)
{
    return font.pixelSize() * 7 / 12;
}

// Measured metrics ---------------------------------------------------------------------

namespace {

MLayoutBox measureText(MPaintContext* ctx, const QFont& font, const QString& text)
{
    MLayoutBox box;
    int origin[2] = {0, 0};
    return drawTextRun(box, ctx, font, text, origin, true);
}

} // namespace

int spaceWidth(MPaintContext* ctx, const QFont& font)
{
    return measureText(ctx, font, QStringLiteral(" ")).width();
}

int letterMWidth(MPaintContext* ctx, const QFont& font)
{
    return measureText(ctx, font, QStringLiteral("m")).width();
}

int halfLetterXWidth(MPaintContext* ctx, const QFont& font)
{
    return measureText(ctx, font, QStringLiteral("x")).width() / 2;
}

int halfLetterHHeight(MPaintContext* ctx, const QFont& font)
{
    return measureText(ctx, font, QStringLiteral("h")).height() / 2;
}

int letterXDescent(MPaintContext* ctx, const QFont& font)
{
    return measureText(ctx, font, QStringLiteral("x")).descent();
}

int mathAxisOffset(MPaintContext* ctx, const QFont& font)
{
    return lineHeightThreeFifths(font) - measureText(ctx, font, QStringLiteral(" ")).ascent();
}

int scriptBaselineOffset(MPaintContext* ctx, const QFont& font)
{
    // The glyph switch affects this value: in the Symbol font "Q" shows a capital theta, otherwise
    // it is a plain Q.
    const MLayoutBox symbolQ = measureText(ctx, symbolFontCopy(font, QFont::StyleNormal), QStringLiteral("Q"));
    const MLayoutBox scriptQ = measureText(ctx, scriptFont(font), QStringLiteral("Q"));
    return symbolQ.height() - lineHeightSevenEighteenths(font) - scriptQ.descent();
}

QPen ruleLinePen(MPaintContext* ctx, const QFont& font)
{
    // Only the colour is taken from the context's pen. Flat caps keep the rule from reaching past
    // its end points.
    return QPen(QBrush(ctx->pen().color()), ruleLineWidth(font), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// Letter gaps ------------------------------------------------------------------------------

int leadingLetterGap(int w, int letter)
{
    // Multiplying before dividing keeps precision: for w = 9, 'f' gets 36 / 5 = 7, not 4. Letters
    // not listed get no gap.
    switch (letter) {
    case 3:   // infinity
        return w / 3;
    case 'M':
    case 'N':
    case 'g':
    case 'x':
        return w / 5;
    case 'f':
        return 4 * w / 5;
    case 'j':
        return 3 * w / 5;
    case 'p':
        return w / 2;
    case 'y':
        return 2 * w / 5;
    default:
        return 0;
    }
}

int trailingLetterGap(int w, int letter)
{
    // Independent of the leading table: for w = 10, 'M' gets 2 in front and 4 behind.
    switch (letter) {
    case 1:   // pi
        return w / 4;
    case 2:   // theta
        return 11 * w / 20;
    case 'F':
    case 'H':
    case 'I':
    case 'J':
    case 'K':
    case 'S':
    case 'U':
    case 'V':
    case 'W':
    case 'X':
    case 'Y':
    case 'Z':
    case 'd':
        return w / 3;
    case 'M':
    case 'N':
        return 2 * w / 5;
    case 'T':
        return w / 2;
    case 'f':
        return 9 * w / 10;
    case 'j':
    case 'l':
        return w / 5;
    default:
        return 0;
    }
}
