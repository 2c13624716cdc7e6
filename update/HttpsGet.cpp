#include "update/HttpsGet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

#include <cassert>

namespace {

QNetworkRequest MakeRequest(const QUrl& url, const QString& user, const QString& password,
                            const HttpsGetOptions& options)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    if (!user.isEmpty()) {
        request.setRawHeader("Authorization", "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64());
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    if (!options.trustedAuthorities.isEmpty()) {
        // Replaces the system's authorities, and stops them loading on demand.
        tls.setCaCertificates(options.trustedAuthorities);
    }
    request.setSslConfiguration(tls);
    return request;
}

}  // namespace

HttpsGetResult HttpsGet::Run(const QUrl& url, const QString& user, const QString& password,
                             const HttpsGetOptions& options, const Sink& sink)
{
    assert(url.scheme() == QLatin1String("https"));
    HttpsGetResult result;
    // A manager of its own: no connection, credential or cookie outlives the request.
    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager.get(MakeRequest(url, user, password, options));

    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(options.noProgressLimitMs);
    bool timedOut = false;
    bool finished = false;

    const auto statusOf = [reply] {
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        idle.start();
        const QByteArray piece = reply->readAll();
        if (statusOf() != 200 || result.sinkRefused) {
            return;   // the body of a refusal is not wanted
        }
        if (!sink(piece)) {
            result.sinkRefused = true;
            reply->abort();
        }
    });
    const auto progress = [&] { idle.start(); };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, progress);
    QObject::connect(reply, &QNetworkReply::encrypted, &loop, progress);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, progress);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, progress);
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    idle.start();
    if (!reply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    assert(finished || reply->isFinished());
    idle.stop();

    result.status = statusOf();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    result.reportedLength = length.isValid() ? length.toLongLong() : -1;
    if (!timedOut && !result.sinkRefused && result.status == 200 && reply->error() == QNetworkReply::NoError) {
        // Whatever arrived with the end of the response.
        const QByteArray rest = reply->readAll();
        if (!rest.isEmpty() && !sink(rest)) {
            result.sinkRefused = true;
        }
    }
    if (timedOut) {
        result.errorText = QStringLiteral("サーバーの応答が途絶えたため中止しました。");
    } else if (result.sinkRefused) {
        // The sink's owner says why.
    } else if (result.status != 0 && result.status != 200) {
        result.errorText = QStringLiteral("HTTP %1").arg(result.status);
    } else if (reply->error() != QNetworkReply::NoError) {
        result.errorText = reply->errorString();
    } else if (result.status == 0) {
        result.errorText = QStringLiteral("サーバーから応答がありません。");
    } else {
        result.transferred = true;
    }
    delete reply;
    return result;
}
