/*
 * Starts the platform's installer on a package once the file's SHA-256 matches the expected one.
 * launchInstaller checks its arguments, hashes the file and only then calls the starter, which is
 * the real detached start unless a replacement was set.
 */
#include "installerlauncher.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>

namespace {

MInstallerStarter& installerStarterOverride()
{
    static MInstallerStarter starter;
    return starter;
}

bool startInstallerDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments, QString());
}

} // namespace

void setInstallerStarter(MInstallerStarter starter)
{
    installerStarterOverride() = std::move(starter);
}

QString installerProgram()
{
#ifdef Q_OS_WIN
    return QStringLiteral("msiexec");
#else
    return QSettings().value(QStringLiteral("Update/InstallerProgram")).toString();
#endif
}

QByteArray fileSha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The hash reads the device piece by piece, so a large package is not loaded whole.
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result();
}

bool launchInstaller(const QString& packagePath, const QByteArray& expectedSha256)
{
    const QString program = installerProgram();
    // The size check matters: an empty expected hash would otherwise equal the empty result for an
    // unreadable file.
    if (program.isEmpty() || expectedSha256.size() != 32 || packagePath.isEmpty())
        return false;
    if (fileSha256(packagePath) != expectedSha256)
        return false;
#ifdef Q_OS_WIN
    // msiexec takes a leading slash as an option, so the path is given with backslashes.
    const QStringList arguments{QStringLiteral("/i"), QDir::toNativeSeparators(packagePath)};
#else
    const QStringList arguments{packagePath};
#endif
    const MInstallerStarter& starter = installerStarterOverride();
    return starter ? starter(program, arguments) : startInstallerDetached(program, arguments);
}
