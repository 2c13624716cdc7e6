#pragma once
// An HTTPS server on 127.0.0.1 for the tests of the update client, running
// in the test's own event loop (the client's transfers process it while
// they wait). Its certificates are made by openssl into a temporary folder
// when a test suite starts; nothing secret is kept in the source tree.
//
// It logs every request that arrived over TLS and answers with the response
// set for its path: any status, extra headers, a body sent whole or in small
// writes, a connection dropped after some bytes, or silence.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslServer>
#include <QString>

struct TestResponse {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool sendContentLength = true;
    int pieceBytes = 0;        // 0: the body in one write
    int pieceIntervalMs = 5;   // pause between pieces
    qsizetype dropAfter = -1;  // close after this many body bytes (the length still claims all)
    bool stall = false;        // send the headers, then nothing

    static TestResponse Plain(int status, QByteArray body)
    {
        TestResponse response;
        response.status = status;
        response.body = std::move(body);
        return response;
    }
};

struct LoggedRequest {
    QByteArray requestLine;    // "GET /path HTTP/1.1"
    QByteArray authorization;  // the Authorization header's value
    QByteArray allHeaders;
};

// Files made by MakeCertificates in its folder.
struct TestCertificates {
    QString caCertificate;          // the authority the client trusts
    QString otherCaCertificate;     // an authority that signed nothing here
    QString serverCertificate;      // for 127.0.0.1, signed by the authority
    QString serverKey;
    QString wrongHostCertificate;   // for "wrong.example", signed by the authority
    QString wrongHostKey;

    // Runs openssl; false (with the reason) when it cannot.
    bool Make(const QString& folder, QString* error);
};

class TestHttpsServer : public QObject {
    Q_OBJECT
public:
    TestHttpsServer(const QString& certificatePath, const QString& keyPath);
    bool IsListening() const { return m_server.isListening(); }
    quint16 Port() const { return m_server.serverPort(); }
    QString HostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }

    void SetResponse(const QByteArray& path, const TestResponse& response) { m_responses[path] = response; }
    const QList<LoggedRequest>& Requests() const { return m_requests; }
    // Connections whose TLS handshake failed (a plain-HTTP client, or a
    // client that refused the certificate).
    int FailedHandshakes() const { return m_failedHandshakes; }

private:
    void Accept();
    void Answer(QSslSocket* socket, const QByteArray& request);
    void SendBody(QSslSocket* socket, QByteArray body, int pieceBytes, int intervalMs, qsizetype dropAfter);

    QSslServer m_server;
    QHash<QByteArray, TestResponse> m_responses;
    QList<LoggedRequest> m_requests;
    int m_failedHandshakes = 0;
};
