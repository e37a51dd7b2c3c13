#pragma once

// Hands a downloaded installer package to the platform's installer, only after hashing the file
// once more. On Windows the installer is "msiexec /i <package>"; elsewhere it is the program named
// by the setting "Update/InstallerProgram", started without a shell with the package as its one
// argument, and nothing is started without that setting.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Starts a program detached; true when it started. Tests replace it to record what would start.
using MInstallerStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
// An empty starter brings the real one back.
void setInstallerStarter(MInstallerStarter starter);

// The installer program of this platform; empty when there is none.
QString installerProgram();
// The SHA-256 of a file's contents; empty when it cannot be read.
QByteArray fileSha256(const QString& path);
// Starts the installer on the package when its SHA-256 is expectedSha256; false, with nothing
// started, when the file differs, cannot be read, or no installer program exists.
bool launchInstaller(const QString& packagePath, const QByteArray& expectedSha256);
