#pragma once

#include "cstring.h"
#include "mversion.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Which edition of the program is running, and everything that depends on it:
// product names, document extension, file-dialog filters, update addresses, version.
class MProgramInfo
{
public:
    // The edition and version this program is built as.
    static constexpr int buildEditionId = 2;
    static MVersion buildVersion() { return MVersion(3, 7, 0, 0); }

    MProgramInfo();

    // Sets version and edition, fills the edition's fields and the application's identity.
    void initialize();
    // Fills names, extension, update addresses and filters for an edition (1 to 7).
    void loadEdition(int id);

    // Two-letter edition code plus one further letter.
    CString productCode() const;
    // Identity sent with online-service requests; the platform tag is the application's ("Win").
    QJsonObject productJson(const QString& platformTag = QStringLiteral("Win")) const;
    // "<clientName> for <product> (...)", the agent text of web requests.
    QString userAgent(const QString& clientName) const;

    static QString platformName();
    static QString buildArchitecture();
    static QString currentArchitecture();

    // Translated short product name of an edition; empty outside 1 to 7.
    static QString translatedShortName(int id);

    int editionId = 0;
    CString fullName;
    QString fullNameTranslated;
    CString shortName;
    QString shortNameTranslated;
    MVersion version;
    QString openFilter;
    QString saveFilter;
    QString extension;
    QString updateManifestPath;
    QString updateNotesPage;
};

// "arm64" gives "ARM64", "x86_64" gives "x64", anything else the empty text.
QString architectureText(const QString& cpuArchitecture);

// The "*.xxx" patterns of a file-dialog filter text, in order, duplicates kept.
QStringList extractFilePatterns(const QString& filterText);
