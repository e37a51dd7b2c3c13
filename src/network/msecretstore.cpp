/*
 * Keeps named secrets in the desktop keyring and moves to a memory store when the keyring fails.
 * Callers get a store from instance(), and each keyring call runs one QtKeychain job in a nested
 * event loop, so the asynchronous job looks synchronous. The first failure other than a missing
 * entry sets m_unavailable, which is not reset: from then on read, write and remove all go to
 * m_memory.
 */
#include "msecretstore.h"

#include "checksums.h"
#include "mlogfile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

MSecretStore* installedSecretStore = nullptr;
constexpr int keychainJobTimeoutMs = 10000;

QString keychainService()
{
    return QCoreApplication::organizationName() + QLatin1Char('/') + QCoreApplication::applicationName();
}

// Runs a keychain job to its end; true when it ended without an error.
bool runKeychainJob(QKeychain::Job& job)
{
    // The callers keep the job on their stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    // Without a secure backend the job fails instead of storing the secret as plain text.
    job.setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&loop, &finished] {
        finished = true;
        loop.quit();
    });
    // A secret service that does not answer counts as none.
    QTimer::singleShot(keychainJobTimeoutMs, &loop, &QEventLoop::quit);
    job.start();
    // A job that ended inside start() has already called quit(), which does nothing before exec();
    // entering the loop then would wait out the full 10 seconds.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // After a timeout the job may not have set an error yet, so finished has to be tested too.
    return finished && job.error() == QKeychain::NoError;
}

} // namespace

MSecretStore& MSecretStore::instance()
{
    if (installedSecretStore)
        return *installedSecretStore;
    static MKeychainSecretStore keychain;
    return keychain;
}

void MSecretStore::setInstance(MSecretStore* store)
{
    installedSecretStore = store;
}

// Memory ---------------------------------------------------------------------------------------

MMemorySecretStore::~MMemorySecretStore()
{
    for (QString& value : m_secrets)
        wipeString(value);
}

bool MMemorySecretStore::read(const QString& name, QString& value)
{
    const auto it = m_secrets.constFind(name);
    if (it == m_secrets.constEnd()) {
        value.clear();
        return false;
    }
    value = *it;
    return true;
}

bool MMemorySecretStore::write(const QString& name, const QString& value)
{
    auto it = m_secrets.find(name);
    // The old value must be wiped before insert() replaces it, as it cannot be reached afterwards.
    if (it != m_secrets.end())
        wipeString(*it);
    m_secrets.insert(name, value);
    return true;
}

bool MMemorySecretStore::remove(const QString& name)
{
    auto it = m_secrets.find(name);
    if (it == m_secrets.end())
        return false;
    wipeString(*it);
    m_secrets.erase(it);
    return true;
}

// Keyring --------------------------------------------------------------------------------------

void MKeychainSecretStore::fallBackToMemory()
{
    if (m_unavailable)
        return;
    m_unavailable = true;
    if (MLogFile* log = MLogFile::application())
        log->add(1, CString("No secret service is available: secrets are kept in memory for this run only"));
}

bool MKeychainSecretStore::read(const QString& name, QString& value)
{
    if (m_unavailable)
        return m_memory.read(name, value);
    QKeychain::ReadPasswordJob job(keychainService());
    job.setKey(name);
    if (runKeychainJob(job)) {
        value = job.textData();
        return true;
    }
    value.clear();
    // A missing entry is an ordinary answer from a working keyring, so it does not cause the
    // switch to memory.
    if (job.error() != QKeychain::EntryNotFound)
        fallBackToMemory();
    return false;
}

bool MKeychainSecretStore::write(const QString& name, const QString& value)
{
    if (!m_unavailable) {
        QKeychain::WritePasswordJob job(keychainService());
        job.setKey(name);
        job.setTextData(value);
        if (runKeychainJob(job))
            return true;
        // Any failed write switches stores, so the value written below is found by later reads in
        // this run.
        fallBackToMemory();
    }
    return m_memory.write(name, value);
}

bool MKeychainSecretStore::remove(const QString& name)
{
    if (m_unavailable)
        return m_memory.remove(name);
    QKeychain::DeletePasswordJob job(keychainService());
    job.setKey(name);
    if (runKeychainJob(job))
        return true;
    if (job.error() != QKeychain::EntryNotFound)
        fallBackToMemory();
    // Before the switch m_memory is empty, since writes reach it only afterwards, so this returns
    // false here.
    return m_memory.remove(name);
}
