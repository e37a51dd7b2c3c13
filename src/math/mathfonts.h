#pragma once

#include <QFont>
#include <QHash>
#include <QMutex>
#include <QPen>
#include <QString>

#include <atomic>

class MPaintContext;

// Math fonts are sized in the twip-based logical unit: pixel size 240 is 12 points.

// Per-thread default math fonts ----------------------------------------------

// One font slot per thread, keyed by the thread identifier. Slots and their fonts belong to the
// cache; a slot is kept when its thread ends and reused by a later thread with the same identifier.
class MThreadFontCache
{
public:
    MThreadFontCache();
    ~MThreadFontCache();

    MThreadFontCache(const MThreadFontCache&) = delete;
    MThreadFontCache& operator=(const MThreadFontCache&) = delete;

    // The calling thread's slot (null until filled), created on first use. The mutex is held only
    // for a thread's first lookup (and the first after a clear): the thread remembers its slot.
    QFont** fontSlot();
    // Deletes every font and slot. Fonts must go while the GUI application still exists, so the
    // process-wide cache is cleared from a post routine of the application object.
    void clear();

private:
    QMutex m_mutex;
    QHash<Qt::HANDLE, QFont**> m_slots;
    // Unique to this cache until its next clear, so that a slot a thread remembers from another
    // cache or from before a clear is not used.
    std::atomic<quint64> m_id;
};

// The process-wide cache; cleared automatically when the application object is destroyed.
MThreadFontCache& threadFontCache();

// Makes "Times New Roman" and "Arial" resolve to their metric-compatible Linux faces
// (Tinos or Liberation Serif, Arimo or Liberation Sans). Called once at start-up.
void pinFontSubstitutions();

// The calling thread's default math font ("Times New Roman", pixel size 240, PreferQuality),
// created on first use. Shared by every caller on the thread, so it is handed out read-only: copy
// it to change it.
const QFont* defaultMathFont();
// Changes the style strategy of the calling thread's default math font; later text of the thread
// is drawn with it.
void setDefaultMathFontStyleStrategy(QFont::StyleStrategy strategy);
// A copy of the default math font at pixel size 320, for pages and headings.
QFont largeMathFont();

// Derived fonts (copies) ----------------------------------------------------------

// Pixel size x 2 / 3, for exponents, indices and limits.
QFont scriptFont(const QFont& font);
QFont italicFont(const QFont& font);
QFont uprightFont(const QFont& font);
// Pixel size num x size / den; an unchanged copy when den is 0.
QFont scaledFont(const QFont& font, int num, int den);
int fontPixelSize(const QFont& font);

// The names of the style-strategy flags set in flags, "|"-separated.
QString styleStrategyText(int flags);

// Metrics by fixed ratios -------------------------------------------------------

// Pixel size x 274 / 240 rounded (x 293 / 240 for the Symbol family); -1 when it overflows.
int fontLineHeight(const QFont& font);
int lineHeightThreeFifths(const QFont& font);
int lineHeightSevenEighteenths(const QFont& font);
int ruleLineWidth(const QFont& font);
int superscriptRise(const QFont& font);

// Measured metrics (nothing is drawn) ---------------------------------------------

int spaceWidth(MPaintContext* ctx, const QFont& font);
int letterMWidth(MPaintContext* ctx, const QFont& font);
int halfLetterXWidth(MPaintContext* ctx, const QFont& font);
int halfLetterHHeight(MPaintContext* ctx, const QFont& font);
int letterXDescent(MPaintContext* ctx, const QFont& font);
// How far the math axis lies above the baseline, less the ascent of a blank.
int mathAxisOffset(MPaintContext* ctx, const QFont& font);
// The drop of a script's baseline below the base text's.
int scriptBaselineOffset(MPaintContext* ctx, const QFont& font);

// A pen for fraction bars and radical tops: the context's pen colour, ruleLineWidth wide,
// miter joins, flat caps.
QPen ruleLinePen(MPaintContext* ctx, const QFont& font);

// Extra space around italic variable letters -----------------------------------
// letter is a variable's 8-bit code: an ASCII letter or a special code (1 pi, 2 theta, 3 infinity).

int leadingLetterGap(int w, int letter);
int trailingLetterGap(int w, int letter);
