/*
 * Overwrites all twelve fields of a heading from a legacy document, keeping nothing it held
 * before.
 */
#include "mheading.h"

#include "mmfcdocument.h"

void MHeading::assignFromLegacy(const MMFCDocument& legacy)
{
    subtitle = legacy.subtitle;
    title = legacy.title;
    nameLabel = legacy.nameLabel;
    dateLabel = legacy.dateLabel;
    periodLabel = legacy.periodLabel;
    additionalLabel = legacy.additionalLabel;
    // Copied without a range check, whereas the heading dialog's spin box holds 1 to 99.
    version = legacy.docVersion;
    includeName = legacy.includeNameLine != 0;
    includeDate = legacy.includeDateLine != 0;
    includePeriod = legacy.includePeriodLine != 0;
    includeAdditional = legacy.includeAdditionalField != 0;
    includeVersion = legacy.includeVersion != 0;
}
