/*
 * Makes short-lived certificates with the openssl program and serves prepared responses over TLS
 * to the update tests. A connection that completes its handshake reaches Accept, which gathers
 * bytes up to the blank line after the headers; Answer logs the request and looks up the response
 * by path, and SendBody writes the body and closes. All of it runs on signals and timers, so
 * nothing moves unless the event loop of the thread runs. The certificates must exist before a
 * server is constructed, because the constructor reads the files at once.
 */
#include "tests/updock/TestHttpsServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

namespace {

// Runs openssl in the folder, so the file names in the arguments can be relative. A program that
// cannot be started, runs longer than two minutes, crashes or returns a nonzero code counts as
// failure, and error then holds the arguments and what openssl wrote to its error output.
bool RunOpenssl(const QString& folder, const QStringList& arguments, QString* error)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("openssl %1: %2").arg(arguments.join(QLatin1Char(' ')),
                                                      QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    return true;
}

// Writes a self-signed certificate and its key as name.crt and name.key. The key is left
// unencrypted (-nodes) because nobody is there to type a passphrase. Three days of validity
// outlast the two days of the certificates it signs.
bool MakeAuthority(const QString& folder, const QString& name, QString* error)
{
    return RunOpenssl(folder,
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"),
                       name + QStringLiteral(".crt"), QStringLiteral("-days"), QStringLiteral("3"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=") + name, QStringLiteral("-addext"),
                       QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                       QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                      error);
}

bool MakeLeaf(const QString& folder, const QString& name, const QString& altName, QString* error)
{
    QFile extensions(QDir(folder).filePath(name + QStringLiteral(".ext")));
    if (!extensions.open(QIODevice::WriteOnly)) {
        *error = extensions.errorString();
        return false;
    }
    extensions.write("basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n"
                     "subjectAltName=" + altName.toLatin1() + "\n");
    // Closing writes the buffered text to disk; openssl opens the file by name and would otherwise
    // find it incomplete.
    extensions.close();
    return RunOpenssl(folder,
                      {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                       name + QStringLiteral(".key"), QStringLiteral("-out"), name + QStringLiteral(".csr"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=") + name},
                      error) &&
           RunOpenssl(folder,
                      {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), name + QStringLiteral(".csr"),
                       QStringLiteral("-CA"), QStringLiteral("ca.crt"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                       QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                       name + QStringLiteral(".ext"), QStringLiteral("-out"), name + QStringLiteral(".crt")},
                      error);
}

QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

}  // namespace

// The paths are filled in first, so they are set even when openssl fails; the result tells whether
// the files exist. The authority has to come before the two leaves it signs, and the chain stops
// at the first failure, which keeps that step's message in error.
bool TestCertificates::Make(const QString& folder, QString* error)
{
    const QDir dir(folder);
    caCertificate = dir.filePath(QStringLiteral("ca.crt"));
    otherCaCertificate = dir.filePath(QStringLiteral("otherca.crt"));
    serverCertificate = dir.filePath(QStringLiteral("server.crt"));
    serverKey = dir.filePath(QStringLiteral("server.key"));
    wrongHostCertificate = dir.filePath(QStringLiteral("wronghost.crt"));
    wrongHostKey = dir.filePath(QStringLiteral("wronghost.key"));
    return MakeAuthority(folder, QStringLiteral("ca"), error) && MakeAuthority(folder, QStringLiteral("otherca"), error) &&
           MakeLeaf(folder, QStringLiteral("server"), QStringLiteral("IP:127.0.0.1"), error) &&
           MakeLeaf(folder, QStringLiteral("wronghost"), QStringLiteral("DNS:wrong.example"), error);
}

TestHttpsServer::TestHttpsServer(const QString& certificatePath, const QString& keyPath)
{
    QFile certificateFile(certificatePath);
    QFile keyFile(keyPath);
    certificateFile.open(QIODevice::ReadOnly);
    keyFile.open(QIODevice::ReadOnly);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(certificateFile.readAll(), QSsl::Pem));
    // The key type has to match what MakeLeaf creates, an elliptic curve key.
    configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem));
    // The server asks its clients for no certificate; checking the server's certificate is the
    // client's part.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(configuration);
    // QSslServer announces a connection here after its handshake is done, so plain HTTP clients
    // never reach the request log.
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, &TestHttpsServer::Accept);
    connect(&m_server, &QSslServer::handshakeInterruptedOnError, this, [this](QSslSocket*, const QSslError&) {
        ++m_failedHandshakes;
    });
    connect(&m_server, &QSslServer::errorOccurred, this, [this](QSslSocket*, QAbstractSocket::SocketError error) {
        // Other socket errors, such as a client closing the connection, are no handshake failures
        // and are not counted.
        if (error == QAbstractSocket::SslHandshakeFailedError) {
            ++m_failedHandshakes;
        }
    });
    // Port 0 lets the system choose a free port, so test runs side by side do not collide; Port()
    // gives the chosen one afterwards.
    m_server.listen(QHostAddress::LocalHost, 0);
}

void TestHttpsServer::Accept()
{
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket* pending = m_server.nextPendingConnection()) {
        auto* socket = qobject_cast<QSslSocket*>(pending);
        // A request can arrive in several reads, so its bytes are kept per connection. The buffer
        // lives as long as the socket and is deleted when the socket is destroyed.
        auto* buffer = new QByteArray;
        connect(socket, &QObject::destroyed, this, [buffer] { delete buffer; });
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QIODevice::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end >= 0 && !buffer->isEmpty()) {
                // The two extra bytes keep the line end of the last header and leave out the blank
                // line.
                const QByteArray request = buffer->left(end + 2);
                buffer->clear();
                Answer(socket, request);
            }
        });
        // Bytes that came before readyRead was connected may bring no further signal, so the
        // handler is started by hand; without this the client could wait for an answer until its
        // time limit.
        if (socket->bytesAvailable() > 0) {
            emit socket->readyRead();
        }
    }
}

void TestHttpsServer::Answer(QSslSocket* socket, const QByteArray& request)
{
    LoggedRequest logged;
    logged.allHeaders = request;
    const QList<QByteArray> lines = request.split('\n');
    logged.requestLine = lines.value(0).trimmed();
    for (const QByteArray& line : lines) {
        // Header names are compared in lower case because HTTP ignores their case. The value is
        // cut from the original line, so its own case is kept.
        if (line.toLower().startsWith("authorization:")) {
            logged.authorization = line.mid(line.indexOf(':') + 1).trimmed();
        }
    }
    // Logged before the response is chosen, so requests for unknown paths and stalled ones appear
    // in the log too.
    m_requests.append(logged);
    const QList<QByteArray> parts = logged.requestLine.split(' ');
    // For "GET /a HTTP/1.1" this is "/a", exactly the key given to SetResponse; a query string
    // would be part of it. A malformed line gives an empty path.
    const QByteArray path = parts.value(1);
    TestResponse response;
    if (m_responses.contains(path)) {
        response = m_responses.value(path);
    } else {
        response.status = 404;
        response.body = "not here";
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " " + ReasonPhrase(response.status) + "\r\n";
    // The length is that of the full body even when dropAfter cuts it: with 1000 bytes and
    // dropAfter 300 the client is promised 1000 and gets 300, which is how it can notice the loss.
    if (response.sendContentLength) {
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    }
    for (const auto& [name, value] : response.headers) {
        head += name + ": " + value + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    // The socket stays open without a body, so the connection lasts until the client gives up or
    // the server goes away.
    if (response.stall) {
        return;
    }
    SendBody(socket, response.body, response.pieceBytes, response.pieceIntervalMs, response.dropAfter);
}

// Sends one piece and schedules itself for the rest: 10 bytes in pieces of 4 go out as 4, 4 and 2,
// and the connection closes after the last. A pieceBytes of 0 or less sends everything at once.
void TestHttpsServer::SendBody(QSslSocket* socket, QByteArray body, int pieceBytes, int intervalMs, qsizetype dropAfter)
{
    // The cut comes before the division into pieces. A dropAfter that is negative or not below the
    // body's size changes nothing.
    if (dropAfter >= 0 && dropAfter < body.size()) {
        body.truncate(dropAfter);
    }
    if (pieceBytes <= 0 || body.size() <= pieceBytes) {
        socket->write(body);
        socket->disconnectFromHost();
        return;
    }
    socket->write(body.left(pieceBytes));
    // Pushes the piece out now; left in the buffer, it could be joined with the next one.
    socket->flush();
    const QByteArray rest = body.mid(pieceBytes);
    // The next piece after a pause, so that the client sees separate reads.
    QTimer::singleShot(intervalMs, socket, [this, socket, rest, pieceBytes, intervalMs] {
        // The cut is already made, so the rest goes on with -1. The socket is the timer's context:
        // if the client leaves and the socket is deleted, the waiting piece is dropped and no dead
        // pointer is used.
        SendBody(socket, rest, pieceBytes, intervalMs, -1);
    });
}
