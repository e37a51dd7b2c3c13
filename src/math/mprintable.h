#pragma once

#include "cstring.h"
#include "mlayoutbox.h"

#include <QList>

class MPaintContext;

// Markup notations; delimitedMarkup also takes the shorter-form mode.
enum MNotation : int {
    NotationTeX = 0,
    NotationAsciiMath = 1,
    NotationShorter = 2,   // delimitedMarkup only: the shorter of the two delimited forms
};

// Everything shown on a worksheet is measured, drawn and written as markup through this interface.
// CObject-based printables derive from CObject first and MPrintable second.
class MPrintable
{
public:
    virtual ~MPrintable();

    // Measures (measureOnly != 0) or draws the object with the left end of its baseline at origin
    // (two ints, x then y, in twips with y upward) and returns its box: width, height = ascent +
    // descent, descent below the baseline. Drawing leaves origin[0] advanced by the width drawn;
    // measuring leaves origin unchanged.
    virtual MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) = 0;
    // Whether markup of the notation means something.
    virtual bool supportsNotation(int notation);
    // The markup wrapped in its delimiters: mode 0 TeX in "\(" "\)", mode 1 AsciiMath in "`",
    // mode 2 the shorter of the two (TeX on a tie); empty when unsupported or for other modes.
    virtual CString delimitedMarkup(int mode);
    // TeX (0) or AsciiMath (1) text without delimiters; empty by default.
    virtual CString markup(int notation);
    // Printable sub-objects in display order; not owned by the list.
    virtual QList<MPrintable*> childPrintables();
    // The largest count among the children, 0 without children.
    virtual int maxDigitCount();
    virtual int maxDecimalPlaces();

    // The box measured on a fresh scratch context with the standard mapping at scale 1 and origin (0, 0).
    MLayoutBox measure();
    // The box measure() returns, when the object keeps it from an earlier measurement; else null.
    virtual const MLayoutBox* knownMeasure() const { return nullptr; }
};
