#pragma once
// What the update check asks of the update client: fetch the server's
// version-information file and hand out what it holds. The program uses the
// update library's client (ActivationUpdateClient); tests script their own.
// A client lives for one check.

#include "platform/WinTypes.h"
#include "update/CVrdActivation.h"

#include <QString>

#include <functional>
#include <memory>

class CVrdAppInfo;

class UpdateClient {
public:
    virtual ~UpdateClient() = default;
    // TRUE when a complete version-information file was read; FALSE after
    // the client's own message (no server set up, no connection, a status
    // other than 200, an empty, malformed or incomplete file).
    virtual BOOL CheckInternetData(const QString& fileName) = 0;
    // The version information read; FALSE when it is incomplete.
    virtual BOOL GetAppInfoData(CVrdAppInfo& appInfo) const = 0;
};

// Makes the client of one check.
using UpdateClientFactory = std::function<std::unique_ptr<UpdateClient>()>;

// The update library's HTTPS client on the profile's update area, with the
// profile's limits unless given other connection options.
class ActivationUpdateClient : public UpdateClient {
public:
    ActivationUpdateClient() = default;
    explicit ActivationUpdateClient(const HttpsGetOptions& options) { m_activation.SetConnectionOptions(options); }
    BOOL CheckInternetData(const QString& fileName) override;
    BOOL GetAppInfoData(CVrdAppInfo& appInfo) const override;

private:
    CVrdActivation m_activation;
};
