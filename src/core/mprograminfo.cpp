/*
 * Turns an edition number into the texts that depend on it: names, codes, extension, update paths
 * and file-dialog filters. A constant table holds one row per edition, and loadEdition copies a
 * row into the public fields, building the filters from that row and the others. initialize sets
 * the version and edition number first, then loads the row, then passes the resulting name to
 * QCoreApplication. productCode goes back to the table through editionId, while userAgent uses the
 * loaded name, so both depend on initialize having run.
 */
#include "mprograminfo.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace {

// The two names are untranslated source text: QT_TRANSLATE_NOOP only marks them for the
// translation tools, and translated() looks them up at run time.
struct EditionRow
{
    const char* fullName;
    const char* shortName;
    const char* code;         // upper case
    const char* lowerCode;    // forms the extension "ovx-" + lowerCode
    const char* olderExtension; // nullptr when the edition never had another
    const char* updateManifestPath;
    const char* updateNotesPage;
};

// The position is the edition id minus one, so reordering rows would change what each id means. Id
// 2 is the row with code "AL".
const EditionRow editions[7] = {
    {QT_TRANSLATE_NOOP("ProgramInfo", "Velto Pre-Algebra"), QT_TRANSLATE_NOOP("ProgramInfo", "Pre-Algebra"),
     "PR", "pr", "pr", "/updates/prealgebra.txt", "https://www.velto.invalid/notes/prealgebra.html"},
    {QT_TRANSLATE_NOOP("ProgramInfo", "Velto Algebra 1"), QT_TRANSLATE_NOOP("ProgramInfo", "Algebra 1"),
     "AL", "al", "al", "/updates/algebra1.txt", "https://www.velto.invalid/notes/algebra1.html"},
    {QT_TRANSLATE_NOOP("ProgramInfo", "Velto Algebra 2"), QT_TRANSLATE_NOOP("ProgramInfo", "Algebra 2"),
     "AT", "at", "at", "/updates/algebra2.txt", "https://www.velto.invalid/notes/algebra2.html"},
    {QT_TRANSLATE_NOOP("ProgramInfo", "Velto Geometry"), QT_TRANSLATE_NOOP("ProgramInfo", "Geometry"),
     "GM", "gm", "gm", "/updates/geometry.txt", "https://www.velto.invalid/notes/geometry.html"},
    {QT_TRANSLATE_NOOP("ProgramInfo", "Velto Trigonometry"), QT_TRANSLATE_NOOP("ProgramInfo", "Trigonometry"),
     "TR", "tr", nullptr, "/updates/trigonometry.txt", "https://www.velto.invalid/notes/trigonometry.html"},
    {QT_TRANSLATE_NOOP("ProgramInfo", "Velto Precalculus"), QT_TRANSLATE_NOOP("ProgramInfo", "Precalculus"),
     "PC", "pc", nullptr, "/updates/precalculus.txt", "https://www.velto.invalid/notes/precalculus.html"},
    {QT_TRANSLATE_NOOP("ProgramInfo", "Velto Calculus"), QT_TRANSLATE_NOOP("ProgramInfo", "Calculus"),
     "CL", "cl", nullptr, "/updates/calculus.txt", "https://www.velto.invalid/notes/calculus.html"},
};

constexpr int editionCount = 7;
const char productCodeLetter = 'D';
const char agentProgramText[] = "Velto Desktop";
const char agentPlatformText[] = "Qt";

// Gives nullptr outside 1 to 7, so an unset editionId of 0 never indexes the table.
const EditionRow* editionRow(int id)
{
    return id >= 1 && id <= editionCount ? &editions[id - 1] : nullptr;
}

// The context must stay "ProgramInfo", the same as in the QT_TRANSLATE_NOOP marks, or the lookup
// falls back to the source text.
QString translated(const char* text)
{
    return QCoreApplication::translate("ProgramInfo", text);
}

// The "ovx-" pattern must come first, because loadEdition takes just the first one for the save
// filter. Id 2 gives "*.ovx-al" and "*.al"; id 5 gives "*.ovx-tr" alone.
QStringList editionPatterns(const EditionRow& row)
{
    QStringList patterns{QStringLiteral("*.ovx-") + QLatin1String(row.lowerCode)};
    if (row.olderExtension)
        patterns << QStringLiteral("*.") + QLatin1String(row.olderExtension);
    return patterns;
}

QString filterEntry(const EditionRow& row, const QStringList& patterns)
{
    return translated(row.fullName) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

// Holds a placeholder version until initialize puts the built one in.
MProgramInfo::MProgramInfo()
    : version(0, 0, 0, 1)
{
}

void MProgramInfo::initialize()
{
    version = buildVersion();
    editionId = buildEditionId;
    // Must come before setApplicationName, which needs the fullName filled here. The untranslated
    // name is used, so the application name stays the same in every interface language.
    loadEdition(editionId);
    QCoreApplication::setOrganizationName(QStringLiteral("Velto Software"));
    QCoreApplication::setApplicationName(fullName.toQString());
    QCoreApplication::setOrganizationDomain(QStringLiteral("velto.invalid"));
}

// Replaces every field that depends on the edition but leaves editionId alone, so productCode
// still answers for the earlier id unless the caller changes that too. Translated fields and
// filters keep the language in force at the call and need another call after a language change.
void MProgramInfo::loadEdition(int id)
{
    const EditionRow* row = editionRow(id);
    if (row) {
        fullName = row->fullName;
        fullNameTranslated = translated(row->fullName);
        shortName = row->shortName;
        shortNameTranslated = translated(row->shortName);
        extension = QStringLiteral("ovx-") + QLatin1String(row->lowerCode);
        updateManifestPath = QLatin1String(row->updateManifestPath);
        updateNotesPage = QLatin1String(row->updateNotesPage);
    } else {
        // An unknown id clears the names and update addresses so that nothing of an earlier
        // edition remains. The save filter then stays empty, and the open filter lists all seven
        // editions.
        fullName = CString();
        fullNameTranslated.clear();
        shortName = CString();
        shortNameTranslated.clear();
        extension = QStringLiteral("ovx-err");
        updateManifestPath.clear();
        updateNotesPage.clear();
    }

    // The running edition's entry first, then every other edition in id order.
    QStringList openEntries;
    saveFilter.clear();
    if (row) {
        const QStringList patterns = editionPatterns(*row);
        // Saving offers just the current extension, while opening also accepts the older one. For
        // id 2 the save entry is "Velto Algebra 1 (*.ovx-al)" and the open entry "Velto Algebra 1
        // (*.ovx-al *.al)", when untranslated.
        saveFilter = filterEntry(*row, patterns.mid(0, 1));
        openEntries << filterEntry(*row, patterns);
    }
    for (int other = 1; other <= editionCount; ++other) {
        if (other != id)
            openEntries << filterEntry(editions[other - 1], editionPatterns(editions[other - 1]));
    }
    openFilter = openEntries.join(QStringLiteral(";;"));

    // Collected before the two catch-all entries are appended, so "*.*" does not end up among the
    // patterns of the "All Velto Software files" entry.
    const QStringList allPatterns = extractFilePatterns(openFilter);
    openFilter += QStringLiteral(";;") + translated(QT_TRANSLATE_NOOP("ProgramInfo", "All Velto Software files"))
        + QStringLiteral(" (") + allPatterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    openFilter += QStringLiteral(";;") + translated(QT_TRANSLATE_NOOP("ProgramInfo", "All files"))
        + QStringLiteral(" (*.*)");
}

// Edition 2 gives "ALD". With an editionId outside the table the result is the letter "D" alone.
CString MProgramInfo::productCode() const
{
    CString code;
    if (const EditionRow* row = editionRow(editionId))
        code = row->code;
    code += productCodeLetter;
    return code;
}

QJsonObject MProgramInfo::productJson(const QString& platformTag) const
{
    QJsonObject json;
    json.insert(QStringLiteral("OS"), platformTag);
    // Cuts off the letter productCode appended, so edition 2 is sent as "AL".
    json.insert(QStringLiteral("Product"), productCode().leftPart(2).toQString());
    json.insert(QStringLiteral("ProductVer"), version.packed());
    return json;
}

QString MProgramInfo::userAgent(const QString& clientName) const
{
    // The arg overload with several texts fills all places in one pass, so a "%2" inside
    // clientName is kept as text and not replaced.
    return QStringLiteral("%1 for %2 (%3 v%4 %5)")
        .arg(clientName, fullName.toQString(), QLatin1String(agentProgramText), version.print(2).toQString(),
             QLatin1String(agentPlatformText));
}

QString MProgramInfo::platformName()
{
    return QStringLiteral("Win32");
}

// Tells what the program was compiled for, whereas currentArchitecture tells what the machine
// runs. They can differ under emulation: an x64 build on an ARM64 machine.
QString MProgramInfo::buildArchitecture()
{
    return architectureText(QSysInfo::buildCpuArchitecture());
}

QString MProgramInfo::currentArchitecture()
{
    return architectureText(QSysInfo::currentCpuArchitecture());
}

QString MProgramInfo::translatedShortName(int id)
{
    const EditionRow* row = editionRow(id);
    return row ? translated(row->shortName) : QString();
}

QString architectureText(const QString& cpuArchitecture)
{
    if (cpuArchitecture == QLatin1String("arm64"))
        return QStringLiteral("ARM64");
    if (cpuArchitecture == QLatin1String("x86_64"))
        return QStringLiteral("x64");
    return QString();
}

// Scans for "*." and takes everything up to the next space or parenthesis, so "A (*.ovx-al *.al)"
// gives "*.ovx-al" and "*.al". A semicolon does not end a pattern; the filters built here close
// each entry with a parenthesis before ";;".
QStringList extractFilePatterns(const QString& filterText)
{
    QStringList patterns;
    qsizetype position = 0;
    for (;;) {
        const qsizetype hit = filterText.indexOf(QLatin1String("*."), position, Qt::CaseSensitive);
        if (hit < 0)
            break;
        qsizetype end = hit + 2;
        while (end < filterText.size()) {
            const QChar c = filterText.at(end);
            if (c == QLatin1Char(' ') || c == QLatin1Char('(') || c == QLatin1Char(')'))
                break;
            ++end;
        }
        // A bare "*." with nothing after it is dropped. The position still moves past it, so the
        // loop always advances.
        if (end > hit + 2)
            patterns << filterText.mid(hit, end - hit);
        position = end;
    }
    return patterns;
}
