/*
 * Holds the single list that static registrars fill before main, created on first call so their
 * order doesn't matter, and supplies the output folder.
 */
#include "testregistry.h"

#include <QDir>
#include <QStandardPaths>

std::vector<VeltoTestEntry>& veltoTestEntries()
{
    static std::vector<VeltoTestEntry> entries;
    return entries;
}

QString veltoTestOutputDir()
{
    QString dir = qEnvironmentVariable("VELTO_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::currentPath() + QStringLiteral("/test-output");
    QDir().mkpath(dir);
    return dir;
}
