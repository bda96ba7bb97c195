#include "secure_storage_plugin.h"

#include "platform_registry.h"
#include "secure_store.h"

#include <qt6keychain/keychain.h>

#include <QPointer>

namespace {

const QString kService = QStringLiteral("Ribolta");

QString jobError(const QKeychain::Job &job)
{
    return QStringLiteral("%1 (%2)").arg(job.errorString()).arg(int(job.error()));
}

// A keychain job must not be deleted while the keyring may still answer it: the Secret Service library calls
// back into the job itself, however late the answer comes (a keyring daemon that has just started may take
// long), so a job deleted early would be called after its end. The jobs therefore belong to no object: each
// deletes itself once answered, and may outlive the store, which ends with the engine as the program exits.
// Their answers reach the store's callbacks only while the store lives: Qt drops a connection whose receiver
// is gone.
class KeychainSecureStore : public SecureStore
{
public:
    void read(const QString &key, QObject *context, std::function<void(const ReadResult &)> done) override
    {
        auto *job = new QKeychain::ReadPasswordJob(kService);
        job->setAutoDelete(true);
        job->setKey(key);
        QPointer<QObject> guard(context);
        connect(job, &QKeychain::Job::finished, this, [guard, done](QKeychain::Job *finished) {
            if (!guard)
                return;
            ReadResult result;
            if (finished->error() == QKeychain::NoError) {
                result.found = true;
                result.value = static_cast<QKeychain::ReadPasswordJob *>(finished)->textData();
            } else if (finished->error() != QKeychain::EntryNotFound) {
                result.error = jobError(*finished);
            }
            done(result);
        });
        job->start();
    }

    void write(
        const QString &key, const QString &value, QObject *context, std::function<void(const QString &)> done) override
    {
        auto *job = new QKeychain::WritePasswordJob(kService);
        job->setAutoDelete(true);
        job->setKey(key);
        job->setTextData(value);
        finishWith(job, context, std::move(done));
        job->start();
    }

    void remove(const QString &key, QObject *context, std::function<void(const QString &)> done) override
    {
        auto *job = new QKeychain::DeletePasswordJob(kService);
        job->setAutoDelete(true);
        job->setKey(key);
        finishWith(job, context, std::move(done));
        job->start();
    }

private:
    void finishWith(QKeychain::Job *job, QObject *context, std::function<void(const QString &)> done)
    {
        QPointer<QObject> guard(context);
        connect(job, &QKeychain::Job::finished, this, [guard, done](QKeychain::Job *finished) {
            if (!guard)
                return;
            const bool ok = finished->error() == QKeychain::NoError || finished->error() == QKeychain::EntryNotFound;
            done(ok ? QString() : jobError(*finished));
        });
    }
};

} // namespace

void registerSecureStoragePlugin(PlatformRegistry &registry)
{
    registry.registerInterface(QString::fromLatin1(SecureStore::interfaceName), new KeychainSecureStore);
}
