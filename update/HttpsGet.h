#pragma once
// One GET over HTTPS for the update client, run to its end on the calling
// thread: the certificate is checked against the trusted authorities and the
// host name and TLS errors are never ignored; redirects are not followed;
// nothing is cached; the credentials go only into this one request; a
// transfer with no progress for the no-progress limit, or still running at
// the overall limit, is cut off. A URL other than https is refused before
// anything is sent. While it runs, events other than user input are
// processed (so the window repaints); with a cancel question, user input too,
// so the caller's modal window can ask to stop.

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
    // Milliseconds after which the transfer fails however it progresses.
    int overallLimitMs = 600000;
    // Asked every kCancelPollMs; true stops the transfer at once. Empty: the
    // transfer cannot be cancelled and user input waits.
    std::function<bool()> cancelRequested;
};

struct HttpsGetResult {
    bool transferred = false;   // a complete response arrived (any status)
    bool sinkRefused = false;   // the sink stopped the transfer
    bool cancelled = false;     // the caller asked to stop
    int status = 0;             // HTTP status, 0 when none arrived
    qint64 reportedLength = -1; // the response's Content-Length, -1 without
    QString errorText;          // why the transfer failed, when it did
};

class HttpsGet {
public:
    // Receives the body of a status-200 response piece by piece; returns
    // false to stop the transfer.
    using Sink = std::function<bool(const QByteArray& piece)>;
    // How often the cancel question is asked while a transfer runs.
    static constexpr int kCancelPollMs = 50;

    // Only an https URL is fetched; any other fails without a connection.
    // User and password go into a Basic authorization header when the user
    // is not empty.
    static HttpsGetResult Run(const QUrl& url, const QString& user, const QString& password,
                              const HttpsGetOptions& options, const Sink& sink);
};
