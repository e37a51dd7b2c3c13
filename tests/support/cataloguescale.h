#pragma once

// The scale of the whole-catalogue checks (answer keys, labels, round trip, the teacher's dialog
// path). In the suite each check uses its own seeds and counts; a larger run by hand sets
//   VELTO_CHECK_SEED       the first seed (seeds the suite does not use, e.g. 100000)
//   VELTO_CHECK_QUESTIONS  questions per row
// (scripts/soak runs them so).

#include <QByteArray>
#include <QtGlobal>

struct CatalogueScale
{
    // The row's count of questions and its first seed.
    int count = 0;
    unsigned seed = 1;
};

// The row's own count and first seed, or those of the environment where set.
inline CatalogueScale catalogueScale(int ownCount, unsigned ownSeed)
{
    CatalogueScale scale{ownCount, ownSeed};
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("VELTO_CHECK_QUESTIONS", &ok);
    if (ok && count > 0)
        scale.count = count;
    const QByteArray seed = qgetenv("VELTO_CHECK_SEED");
    const unsigned base = seed.toUInt(&ok);
    if (ok)
        scale.seed = base + (ownSeed - 1);
    return scale;
}
