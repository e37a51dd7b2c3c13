#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mintgeometry.h"
#include "mlayoutbox.h"
#include "mprintable.h"

#include <cstdint>

class CArchive;
class MPaintContext;
class MMFCDocument;
class MPreferences;

// The block at the top of an assignment's first page: subtitle and title on the left, the rows of
// labelled blanks (name; date, period, additional) and the version identifier on the right.
// Measured and drawn through the printable interface; stored as a key/value list.
class MHeading : public CObject, public MPrintable
{
    VELTO_DECLARE_SERIAL(MHeading)

public:
    // Six empty texts, version 0, every include flag clear.
    MHeading();
    MHeading(const MHeading& other);
    MHeading& operator=(const MHeading& other);
    ~MHeading() override;

    // Any text, the version or any include flag differs.
    bool differs(const MHeading& other) const;
    // The heading the preferences give new assignments: their texts and lines, version 1.
    static MHeading fromPreferences(const MPreferences& preferences);
    // No difference from the heading the preferences give new assignments (version 1).
    bool equalsPreferenceHeading(const MPreferences& preferences) const;
    // The heading part of an assignment read from a legacy layout: its six texts, version from its
    // document version, and each include flag set when the stored int is not 0.
    void assignFromLegacy(const MMFCDocument& legacy);

    // CObject: version 1, a key/value list; absent keys leave their fields.
    void serialize(CArchive& ar) override;
    void selfTest() override {}

    // MPrintable: the origin is not used; the lines are placed at the top of the content
    // rectangle of the application's document. The box's height is the room the heading takes.
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;

    // Where paint finds the content rectangle (twips, y upward, origin at the paper's top-left
    // corner). The document installs its own; without one, Letter with the default margins.
    using ContentRectSource = MIntRect (*)();
    static void setContentRectSource(ContentRectSource source);
    static MIntRect contentRect();

    CString subtitle;
    CString title;
    CString nameLabel;
    CString dateLabel;
    CString periodLabel;
    CString additionalLabel;
    std::int32_t version = 0;
    bool includeName = false;
    bool includeDate = false;
    bool includePeriod = false;
    bool includeAdditional = false;
    bool includeVersion = false;
};
