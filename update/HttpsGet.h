#pragma once
// One GET over HTTPS for the update client, run to its end on the calling
// thread: the certificate is checked against the trusted authorities and the
// host name and TLS errors are never ignored; redirects are not followed;
// nothing is cached; the credentials go only into this one request; a
// transfer with no progress for the no-progress limit is cut off. While it
// runs, events other than user input are processed (so the window repaints).

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>

struct HttpsGetOptions {
    // Authorities trusted instead of the system's; empty trusts the system's.
    QList<QSslCertificate> trustedAuthorities;
    // Milliseconds without any progress after which the transfer fails.
    int noProgressLimitMs = 30000;
};

struct HttpsGetResult {
    bool transferred = false;   // a complete response arrived (any status)
    bool sinkRefused = false;   // the sink stopped the transfer
    int status = 0;             // HTTP status, 0 when none arrived
    qint64 reportedLength = -1; // the response's Content-Length, -1 without
    QString errorText;          // why the transfer failed, when it did
};

class HttpsGet {
public:
    // Receives the body of a status-200 response piece by piece; returns
    // false to stop the transfer.
    using Sink = std::function<bool(const QByteArray& piece)>;

    // `url` must be an https URL. User and password go into a Basic
    // authorization header when the user is not empty.
    static HttpsGetResult Run(const QUrl& url, const QString& user, const QString& password,
                              const HttpsGetOptions& options, const Sink& sink);
};
