#pragma once
// Where the password of the update area is kept: the desktop's secret store,
// never the profile, a file or a log. The client asks the installed store;
// tests install one of their own.

#include <QString>

class UpdateSecretStore {
public:
    virtual ~UpdateSecretStore() = default;
    // The stored password of `user`; false when there is none or the store
    // cannot be reached.
    virtual bool ReadPassword(const QString& user, QString& password) = 0;
    virtual bool WritePassword(const QString& user, const QString& password) = 0;
};

// The desktop's secret service through QtKeychain, under one service name.
class KeychainSecretStore : public UpdateSecretStore {
public:
    bool ReadPassword(const QString& user, QString& password) override;
    bool WritePassword(const QString& user, const QString& password) override;
};

namespace UpdateSecrets {

// Installs a store (not owned); null restores the keychain store. Returns
// the previous one (null for the keychain store).
UpdateSecretStore* Install(UpdateSecretStore* store);
UpdateSecretStore& Current();

}  // namespace UpdateSecrets
