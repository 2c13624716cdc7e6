/*
 * Reads and writes passwords by wrapping QtKeychain's asynchronous jobs in a blocking call,
 * RunJob. UpdateSecrets::Current hands out the installed store or, when none is set, a keychain
 * store created on first use.
 */
#include "update/UpdateSecretStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace {

// One entry per user of the update area.
const QString kServiceName = QStringLiteral("Tavrel Inc. Wendmoor update area");

UpdateSecretStore* g_installed = nullptr;

// Runs a keychain job to its end on the calling thread; user input waits.
bool RunJob(QKeychain::Job& job)
{
    // The jobs live on the callers' stacks, so they must not delete themselves.
    job.setAutoDelete(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    job.start();
    // Should the job finish inside start(), quit() has run before the loop began and has no effect
    // on it; exec() would then wait for good.
    if (!finished) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return job.error() == QKeychain::NoError;
}

}  // namespace

bool KeychainSecretStore::ReadPassword(const QString& user, QString& password)
{
    QKeychain::ReadPasswordJob job(kServiceName);
    job.setKey(user);
    if (!RunJob(job)) {
        return false;
    }
    password = job.textData();
    return true;
}

bool KeychainSecretStore::WritePassword(const QString& user, const QString& password)
{
    QKeychain::WritePasswordJob job(kServiceName);
    job.setKey(user);
    job.setTextData(password);
    return RunJob(job);
}

namespace UpdateSecrets {

UpdateSecretStore* Install(UpdateSecretStore* store)
{
    UpdateSecretStore* previous = g_installed;
    g_installed = store;
    return previous;
}

UpdateSecretStore& Current()
{
    static KeychainSecretStore keychain;
    return g_installed ? *g_installed : keychain;
}

}  // namespace UpdateSecrets
