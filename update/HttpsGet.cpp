/*
 * Performs one HTTPS GET and blocks until it ends, while a local event loop serves the network and
 * the timers. Body bytes of a 200 response go to the caller's sink piece by piece. Two time
 * limits, a cancel question and the sink itself can abort the request; each leaves a flag, and
 * after the loop the flags, the status and the network error are turned into one result.
 */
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
    // A redirect is not followed, so the Authorization header isn't carried to another address; a
    // 302 ends up as the error text "HTTP 302".
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    if (!user.isEmpty()) {
        // Sent with the first request rather than after a challenge. User "a" with password "b"
        // gives "a:b", encoded as "YTpi".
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

// `transferred` is set when the whole response arrived with status 200 and the sink took all of
// it. Sink refusal and cancelling return no error text, so the caller must recognise those two
// itself.
HttpsGetResult HttpsGet::Run(const QUrl& url, const QString& user, const QString& password,
                             const HttpsGetOptions& options, const Sink& sink)
{
    HttpsGetResult result;
    if (url.scheme() != QLatin1String("https") || !url.isValid() || url.host().isEmpty()) {
        // The password would travel in clear text, and nothing unchecked may arrive.
        result.errorText = QStringLiteral("HTTPS 以外のアドレスには接続しません。");
        return result;
    }
    // A manager of its own: no connection, credential or cookie outlives the request.
    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager.get(MakeRequest(url, user, password, options));

    QEventLoop loop;
    // Restarted at each sign of progress, so it measures silence; `overall` is started once and
    // limits even a slow but steady transfer.
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(options.noProgressLimitMs);
    QTimer overall;
    overall.setSingleShot(true);
    overall.setInterval(options.overallLimitMs);
    QTimer cancelPoll;
    cancelPoll.setInterval(kCancelPollMs);
    bool timedOut = false;
    bool finished = false;

    // Gives 0 as long as no response header has arrived, since an absent attribute converts to 0.
    const auto statusOf = [reply] {
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        idle.start();
        // Read even when the bytes are then dropped, so the body of an error response doesn't pile
        // up in the reply.
        const QByteArray piece = reply->readAll();
        if (statusOf() != 200 || result.sinkRefused) {
            return;   // the body of a refusal is not wanted
        }
        if (!sink(piece)) {
            // The flag is set before the abort because aborting can run the other handlers at
            // once, and a piece arriving then must not reach the sink.
            result.sinkRefused = true;
            reply->abort();
        }
    });
    const auto progress = [&] { idle.start(); };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, progress);
    QObject::connect(reply, &QNetworkReply::encrypted, &loop, progress);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, progress);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, progress);
    bool overran = false;
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(&overall, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        overran = true;
        reply->abort();
    });
    QObject::connect(&cancelPoll, &QTimer::timeout, &loop, [&] {
        // The function is called without a test for null because this timer is started only when
        // one was given. After a yes the question isn't repeated.
        if (!result.cancelled && options.cancelRequested()) {
            result.cancelled = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    idle.start();
    overall.start();
    if (options.cancelRequested) {
        cancelPoll.start();
    }
    // A reply that has already finished would not send `finished` again, and the loop would wait
    // for the overall limit.
    if (!reply->isFinished()) {
        // The caller's modal window takes input only when it can cancel;
        // otherwise nothing the user does can run in the middle of the transfer.
        loop.exec(options.cancelRequested ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    assert(finished || reply->isFinished());
    idle.stop();
    overall.stop();
    cancelPoll.stop();

    result.status = statusOf();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // -1 means the server announced no length, which differs from an announced 0.
    result.reportedLength = length.isValid() ? length.toLongLong() : -1;
    // Bytes may remain that no readyRead handler took. They are passed on only for a response that
    // ended well, so a sink that refused or a cancelled caller gets nothing more.
    if (!timedOut && !result.cancelled && !result.sinkRefused && result.status == 200 && reply->error() == QNetworkReply::NoError) {
        // Whatever arrived with the end of the response.
        const QByteArray rest = reply->readAll();
        if (!rest.isEmpty() && !sink(rest)) {
            result.sinkRefused = true;
        }
    }
    // The order matters: an abort also leaves a network error in the reply, so the cause recorded
    // in the flags is asked first. The status comes before the network error, so a missing file
    // reads "HTTP 404" and not the library's sentence.
    if (result.cancelled) {
        // The caller asked for it and needs no text.
    } else if (overran) {
        result.errorText = QStringLiteral("受信が制限時間内に終わらないため中止しました。");
    } else if (timedOut) {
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
    // Deleted directly, as the loop has ended and no handler of the reply is running. It goes
    // before the manager and the timers its handlers refer to.
    delete reply;
    return result;
}
