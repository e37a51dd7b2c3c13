#pragma once

#include <QHash>
#include <QString>

// Named secrets (passwords, keys) kept out of the settings file. GUI thread only.
class MSecretStore
{
public:
    virtual ~MSecretStore() = default;

    // False when the secret does not exist or cannot be read; value is then empty.
    virtual bool read(const QString& name, QString& value) = 0;
    virtual bool write(const QString& name, const QString& value) = 0;
    virtual bool remove(const QString& name) = 0;
    // Whether what is written outlives this run.
    virtual bool isPersistent() const = 0;

    // The program's store: the desktop keyring unless another store was installed.
    static MSecretStore& instance();
    // Installs store (not owned) in place of the keyring; null restores the keyring.
    static void setInstance(MSecretStore* store);
};

// Secrets held in memory for this run only; what tests install.
class MMemorySecretStore : public MSecretStore
{
public:
    ~MMemorySecretStore() override;
    bool read(const QString& name, QString& value) override;
    bool write(const QString& name, const QString& value) override;
    bool remove(const QString& name) override;
    bool isPersistent() const override { return false; }

private:
    QHash<QString, QString> m_secrets;
};

// The desktop keyring; without a secret service it keeps the secrets in memory for this run and
// says so once in the log.
class MKeychainSecretStore : public MSecretStore
{
public:
    bool read(const QString& name, QString& value) override;
    bool write(const QString& name, const QString& value) override;
    bool remove(const QString& name) override;
    bool isPersistent() const override { return !m_unavailable; }

private:
    void fallBackToMemory();

    bool m_unavailable = false;
    MMemorySecretStore m_memory;
};
