// The update path as a user meets it, with real parts on this machine only:
// the program's update check (the update library's client, the detached
// launcher) against a Python HTTPS server with a test authority, the
// downloader program with the test build's key built in, a cabinet made by
// gcab and signed by scripts/sign-update, and a stand-in program that says
// its version. A refused update leaves the old program as it was and
// starting; a new program that does not start is replaced by the old one.
// The server ends by itself after its lifetime, the downloader after the
// profile's time limit, the stand-in at once.

#include "app/DownloaderLauncher.h"
#include "app/UpdateCheck.h"
#include "app/UpdateClient.h"
#include "platform/FileSystem.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"
#include "tests/fetchmere/CabinetTestSupport.h"
#include "tests/updock/TestHttpsServer.h"
#include "update/AppInfoFile.h"
#include "update/CVrdActivation.h"
#include "update/UpdateSecretStore.h"
#include "update/UpdateSignature.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

namespace {

// Expected word for word, both for a signature by a foreign key and for a cabinet that does not
// match its signed information.
const QString kDamaged = QStringLiteral("受信したファイルが壊れているため処理を中止します。");
// One server process serves the whole suite, so all tests together have to finish within this
// time.
constexpr int kServerLifetimeSeconds = 58;
// The longest that one WaitFor call polls for a log line.
constexpr int kDownloaderWaitMs = 25000;

QByteArray ReadAll(const QString& path)
{
    // A missing file reads as empty, which lets the callers poll for files that another process
    // has yet to write.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed assertion here leaves only this helper; the calling test runs on, though it is marked
// as failed.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

mode_t ModeOf(const QString& path)
{
    struct stat status {};
    // Keeps the permission bits together with set-user-id, set-group-id and sticky. A file that
    // cannot be examined gives 0, which matches none of the expected modes.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

// Runs a program to its end (at most 20 s) and gives its standard output.
QString RunToEnd(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // This is also false when the program could not be started. The exit code is then left as the
    // caller set it, so callers that test it begin with -1.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("<no end>");
    }
    // A crash is reported as -1, so it cannot pass for a normal end with code 0.
    if (exitCode != nullptr) {
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Keeps the password in memory for the check that runs in this process, whatever the user name.
// The downloader is a process of its own and gets its password from the environment.
class PasswordStore : public UpdateSecretStore {
public:
    bool ReadPassword(const QString&, QString& password) override
    {
        password = m_password;
        return true;
    }
    bool WritePassword(const QString&, const QString& password) override
    {
        m_password = password;
        return true;
    }

private:
    QString m_password;
};

// The real launcher, after a step of the test: the server's files can
// change between the program's check and the downloader's own.
class LauncherAfter : public DownloaderLauncher {
public:
    explicit LauncherAfter(std::function<void()> before) : m_before(std::move(before)) {}
    bool Start(const QString& absolutePath) override
    {
        // Runs to its end before the downloader is started, so the downloader is certain to meet
        // the changed files. An empty function means no change.
        if (m_before) {
            m_before();
        }
        return m_real.Start(absolutePath);
    }

private:
    std::function<void()> m_before;
    DetachedDownloaderLauncher m_real;
};

// The server, the certificates and the signed offer are made once for the suite. Each test gets a
// new folder with an old installation, its own settings and a fresh copy of the good offer on the
// server. A test calls CheckForUpdate, which starts the downloader as a separate process, then
// follows that process through the log files it leaves in the folder.
class UpdatePath : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_shared = new QTemporaryDir;
        s_certificates = new TestCertificates;
        QString error;
        if (!s_certificates->Make(s_shared->path(), &error)) {
            // Kept as text instead of failing here, so that SetUp can stop every test and show the
            // reason.
            s_setupError = error;
            return;
        }
        const QDir shared(s_shared->path());
        ASSERT_TRUE(shared.mkpath(QStringLiteral("root")));
        s_server = new QProcess;
        const QString portFile = shared.filePath(QStringLiteral("port"));
        s_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        s_server->start(QStringLiteral("python3"),
                        {QStringLiteral(UPDATE_SERVER_SCRIPT), QStringLiteral("--cert"), s_certificates->serverCertificate,
                         QStringLiteral("--key"), s_certificates->serverKey, QStringLiteral("--root"),
                         shared.filePath(QStringLiteral("root")), QStringLiteral("--port-file"), portFile,
                         QStringLiteral("--auth"), QStringLiteral("member:s3cret"), QStringLiteral("--log"),
                         shared.filePath(QStringLiteral("requests.log")), QStringLiteral("--lifetime"),
                         QString::number(kServerLifetimeSeconds)});
        // The port file is the sign that the server is up. The loop also ends when the server
        // process has stopped, so a failed start does not use up the full 15 seconds.
        QDeadlineTimer deadline(15000);
        while (!QFile::exists(portFile) && !deadline.hasExpired() && s_server->state() != QProcess::NotRunning) {
            QThread::msleep(20);
        }
        // Yields 0 for a missing file as well as for text that is not a number; both count as a
        // server that did not start.
        s_port = ReadAll(portFile).toInt();
        if (s_port == 0) {
            s_setupError = QStringLiteral("the update server did not start");
            return;
        }
        // The offer of 2.2.0.0, signed by the test build's key, and the same
        // signed by another key: made once, as Python starts slowly on a busy
        // machine.
        s_cabinet = MakeCabinet(shared.path(), {{QStringLiteral("wendmoor"), ReadAll(QStringLiteral(STANDIN_NEW))},
                                                {QStringLiteral("readme.txt"), "new readme"}});
        // A second, properly generated key: the signature made with it is well formed, and only
        // the key differs from the one the downloader has built in.
        const QString otherKey = shared.filePath(QStringLiteral("other-key.pem"));
        int code = -1;
        RunToEnd(QStringLiteral("openssl"), {QStringLiteral("genpkey"), QStringLiteral("-algorithm"),
                                             QStringLiteral("ED25519"), QStringLiteral("-out"), otherKey}, &code);
        s_signedInfo = SignedInfo(s_cabinet, QStringLiteral(TEST_UPDATE_KEY_FILE));
        s_otherSignedInfo = SignedInfo(s_cabinet, otherKey);
        if (s_cabinet.isEmpty() || code != 0 || s_signedInfo.isEmpty() || s_otherSignedInfo.isEmpty()) {
            s_setupError = QStringLiteral("the offer could not be made");
        }
    }

    // The version-information file of 2.2.0.0 announcing `cabinet`, signed
    // by scripts/sign-update with `keyFile`; empty when that failed.
    static QByteArray SignedInfo(const QByteArray& cabinet, const QString& keyFile)
    {
        CVrdAppInfo info;
        info.SetVrdAppInformation(QStringLiteral("Tavrel"), QStringLiteral("Wendmoor"), QStringLiteral("wendmoor"),
                                  0x00140002, 0x00140002);   // 2.2.0.0
        // The same two work files are overwritten by each call, so the calls have to come one
        // after another.
        const QDir work(s_shared->path());
        const QString cabinetPath = work.filePath(QStringLiteral("sign.cab"));
        const QString infoPath = work.filePath(QStringLiteral("sign.dat"));
        QFile cabinetFile(cabinetPath);
        QFile infoFile(infoPath);
        if (!cabinetFile.open(QIODevice::WriteOnly) || cabinetFile.write(cabinet) != cabinet.size() ||
            !infoFile.open(QIODevice::WriteOnly) || infoFile.write(AppInfoFile::Write(info)) <= 0) {
            return {};
        }
        // Closing writes out what is still buffered; the script, a separate process, would
        // otherwise read incomplete files.
        cabinetFile.close();
        infoFile.close();
        int code = -1;
        const QString output = RunToEnd(QStringLiteral("python3"),
                                        {QStringLiteral(SIGN_UPDATE_SCRIPT), keyFile, cabinetPath, infoPath}, &code);
        if (code != 0) {
            ADD_FAILURE() << output.toStdString();
            return {};
        }
        // Read only after the script has ended, because the signed form is found in the same file
        // that went in unsigned.
        return ReadAll(infoPath);
    }

    static void TearDownTestSuite()
    {
        // Stays null when the setup stopped before the server was made. The process is ended
        // before its object is deleted, and the shared folder goes last because the server works
        // with files in it.
        if (s_server != nullptr) {
            s_server->terminate();
            if (!s_server->waitForFinished(5000)) {
                s_server->kill();
                s_server->waitForFinished();
            }
        }
        delete s_server;
        s_server = nullptr;
        delete s_certificates;
        delete s_shared;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_setupError.isEmpty()) << s_setupError.toStdString();
        ASSERT_TRUE(m_folder.isValid());
        const QDir folder(m_folder.path());
        m_program = folder.filePath(QStringLiteral("program"));
        ASSERT_TRUE(folder.mkpath(QStringLiteral("program")));
        // The installed program as it is before the update.
        InstallFile(QStringLiteral(TEST_FETCHMERE), QStringLiteral("fetchmere"));
        InstallFile(QStringLiteral(STANDIN_OLD), QStringLiteral("wendmoor"));
        WriteAll(ProgramPath("readme.txt"), "old readme");
        // The state that a refused or undone update has to bring back, so it is taken when the old
        // installation is complete and before a downloader can run.
        m_before = Snapshot();

        // Where both programs keep their settings and data, and what the
        // downloader of the test is told.
        const QString config = folder.filePath(QStringLiteral("config"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
        qputenv("VRD_TEST_AUTHORITY", QFile::encodeName(s_certificates->caCertificate));
        qputenv("VRD_TEST_UPDATE_PASSWORD", "s3cret");
        qputenv("VRD_TEST_MESSAGE_LOG", QFile::encodeName(folder.filePath(QStringLiteral("messages.log"))));
        qputenv("VRD_STANDIN_REPORT", QFile::encodeName(folder.filePath(QStringLiteral("started.log"))));
        // Points the settings of this process at the same folder that XDG_CONFIG_HOME gives to the
        // started programs.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
        m_previousName = Profile::ApplicationName();
        Profile::SetApplicationName(QLatin1String(CVrdActivation::kProfileApplicationName));
        const QString section = QLatin1String(CVrdActivation::kProfileSection);
        Profile::WriteProfileString(section, QLatin1String(CVrdActivation::kHostEntry), QStringLiteral("127.0.0.1:%1").arg(s_port));
        Profile::WriteProfileString(section, QLatin1String(CVrdActivation::kUserEntry), QStringLiteral("member"));
        Profile::WriteProfileInt(section, QLatin1String(CVrdActivation::kNoProgressEntry), 2);
        // This limit is what ends the download from the slow server.
        Profile::WriteProfileInt(section, QLatin1String(CVrdActivation::kTimeLimitEntry), 3);
        // The earlier store is remembered, since m_store is a member of the test object and must
        // not stay installed after it is gone.
        m_previousStore = UpdateSecrets::Install(&m_store);
        m_store.WritePassword(QStringLiteral("member"), QStringLiteral("s3cret"));
        FileSystem::RedirectKnownFolder(FileSystem::KnownFolder::ProgramFolder, m_program);
        ASSERT_TRUE(UpdateSignature::InstallPublicKey(QByteArrayLiteral(TEST_UPDATE_PUBLIC_KEY)));

        // The server offers 2.2.0.0, signed with the test build's key.
        for (const QString& name : QDir(Root()).entryList(QDir::Files)) {
            // The folder is shared by the suite, so files of an earlier test, such as a mode file
            // for the cabinet, would otherwise still affect this one.
            QFile::remove(QDir(Root()).filePath(name));
        }
        Offer(s_cabinet, s_signedInfo);
        // The request log grows over the whole suite; this count marks where the requests of this
        // test begin.
        m_requestsBefore = Requests().size();
    }

    void TearDown() override
    {
        // Key, folder, store and application name are settings of the whole process, so each is
        // put back before the next test. The store has to be replaced while m_store still exists.
        UpdateSignature::InstallPublicKey({});
        FileSystem::RedirectKnownFolder(FileSystem::KnownFolder::ProgramFolder, {});
        UpdateSecrets::Install(m_previousStore);
        Profile::SetApplicationName(m_previousName);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "VRD_TEST_AUTHORITY", "VRD_TEST_UPDATE_PASSWORD",
                                 "VRD_TEST_MESSAGE_LOG", "VRD_STANDIN_REPORT"}) {
            qunsetenv(name);
        }
    }

    static QString Root() { return QDir(s_shared->path()).filePath(QStringLiteral("root")); }
    QString ProgramPath(const char* name) const { return QDir(m_program).filePath(QString::fromLatin1(name)); }

    void InstallFile(const QString& from, const QString& name)
    {
        const QString to = QDir(m_program).filePath(name);
        ASSERT_TRUE(QFile::copy(from, to));
        // Sets the mode outright, so the later comparisons with 0755 do not depend on the
        // permissions of the built files.
        ASSERT_EQ(::chmod(QFile::encodeName(to).constData(), 0755), 0);
    }

    // Puts a cabinet and its signed information in place together. A test that wants the two to
    // disagree passes an unfitting pair or rewrites just one of the files.
    static void Offer(const QByteArray& cabinet, const QByteArray& info)
    {
        WriteAll(QDir(Root()).filePath(QStringLiteral("ZrUpdate.CAB")), cabinet);
        WriteAll(QDir(Root()).filePath(QStringLiteral("appZrInfo2.dat")), info);
    }

    QStringList Requests() const
    {
        return QString::fromUtf8(ReadAll(QDir(s_shared->path()).filePath(QStringLiteral("requests.log"))))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList LogLines(const char* name) const
    {
        // A log that does not exist yet gives an empty list.
        return QString::fromUtf8(ReadAll(QDir(m_folder.path()).filePath(QString::fromLatin1(name))))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Waits until a line of the log starts with `prefix`; the lines then.
    QStringList WaitFor(const char* log, const QString& prefix) const
    {
        QDeadlineTimer deadline(kDownloaderWaitMs);
        // Polls, because the downloader is detached and this process has no handle to wait on. All
        // lines are returned, not just the matching one, so that a caller can also see that
        // nothing else was logged. After the time limit the test is marked as failed and gets
        // whatever lines there are.
        while (!deadline.hasExpired()) {
            const QStringList lines = LogLines(log);
            for (const QString& line : lines) {
                if (line.startsWith(prefix)) {
                    return lines;
                }
            }
            QThread::msleep(50);
        }
        ADD_FAILURE() << "no line " << prefix.toStdString() << " in " << log;
        return LogLines(log);
    }

    // The program's update check, answered Yes, with the downloader started
    // by the real launcher after `beforeStart`.
    UpdateCheck::Outcome CheckForUpdate(std::function<void()> beforeStart = {})
    {
        // Host and user come from the profile entries that SetUp wrote. The test's authority is
        // added as trusted, since the server's certificate was issued by it.
        HttpsGetOptions options = CVrdActivation::ProfileOptions();
        options.trustedAuthorities = QSslCertificate::fromPath(s_certificates->caCertificate);
        MessageRecorder recorder;
        recorder.Script({Messages::Answer::Yes});
        LauncherAfter launcher(std::move(beforeStart));
        // Reset on each call, as one test runs the check several times.
        m_closed = false;
        // The version passed in is older than the offered one, so the check has something to
        // offer. Closing the program is replaced by setting a flag, which keeps the test process
        // alive.
        UpdateCheck check(QStringLiteral("Wendmoor"), 0x000A0002,   // 2.1.0.1
                          [options] { return std::make_unique<ActivationUpdateClient>(options); }, launcher,
                          [this] { m_closed = true; });
        // An outcome of started means only that the downloader was launched; its own result has to
        // be awaited through the logs.
        const UpdateCheck::Outcome outcome = check.Run();
        m_checkMessages = recorder.Texts();
        return outcome;
    }

    // Maps each path below the program folder to its content, so a changed, added or missing file
    // makes two snapshots differ. Modes are not part of it, which is why the tests check them
    // separately.
    QHash<QString, QByteArray> Snapshot() const
    {
        QHash<QString, QByteArray> files;
        for (const QString& name : FilesBelow(m_program)) {
            files.insert(name, ReadAll(QDir(m_program).filePath(name)));
        }
        return files;
    }

    // Plain pointers, so that TearDownTestSuite decides when these are destroyed rather than the
    // end of the process.
    static QTemporaryDir* s_shared;
    static TestCertificates* s_certificates;
    static QProcess* s_server;
    static int s_port;
    static QString s_setupError;
    static QByteArray s_cabinet;
    static QByteArray s_signedInfo;
    static QByteArray s_otherSignedInfo;

    QTemporaryDir m_folder;
    QString m_program;
    QHash<QString, QByteArray> m_before;
    PasswordStore m_store;
    UpdateSecretStore* m_previousStore = nullptr;
    QString m_previousName;
    qsizetype m_requestsBefore = 0;
    QStringList m_checkMessages;
    bool m_closed = false;
};

QTemporaryDir* UpdatePath::s_shared = nullptr;
TestCertificates* UpdatePath::s_certificates = nullptr;
QProcess* UpdatePath::s_server = nullptr;
int UpdatePath::s_port = 0;
QString UpdatePath::s_setupError;
QByteArray UpdatePath::s_cabinet;
QByteArray UpdatePath::s_signedInfo;
QByteArray UpdatePath::s_otherSignedInfo;

TEST_F(UpdatePath, TheCheckFindsTheNewerVersionAndTheDownloaderInstallsAndStartsIt)
{
    ASSERT_EQ(CheckForUpdate(), UpdateCheck::Outcome::started);
    EXPECT_TRUE(m_closed);
    ASSERT_EQ(m_checkMessages.size(), 1);
    EXPECT_TRUE(m_checkMessages[0].contains(QStringLiteral("最新のバージョン：2.20")));

    // The new program itself says it started.
    EXPECT_EQ(WaitFor("started.log", QStringLiteral("wendmoor")), QStringList{QStringLiteral("wendmoor 2.2.0.0")});
    // The exit line standing alone also shows that the downloader had no message to give.
    EXPECT_EQ(WaitFor("messages.log", QStringLiteral("exit:")), QStringList{QStringLiteral("exit: 0")});
    // The program must be executable after the update and the text file must not be, although both
    // come from the same cabinet.
    EXPECT_EQ(ModeOf(ProgramPath("wendmoor")), 0755u);
    EXPECT_EQ(ModeOf(ProgramPath("readme.txt")), 0644u);
    EXPECT_EQ(ReadAll(ProgramPath("readme.txt")), "new readme");
    // The full list shows that no backup or work file stays behind, and that the downloader, which
    // is not in the cabinet, is still there.
    EXPECT_EQ(FilesBelow(m_program), (QStringList{QStringLiteral("fetchmere"), QStringLiteral("readme.txt"),
                                                  QStringLiteral("wendmoor")}));
    // This run adds a line of its own to started.log, so it has to come after the check that the
    // log holds exactly one.
    EXPECT_EQ(RunToEnd(ProgramPath("wendmoor"), {}), QStringLiteral("wendmoor 2.2.0.0"));

    // The check's request, then the downloader's two: with the host, user
    // and password that the program keeps.
    const QStringList requests = Requests().mid(m_requestsBefore);
    // The downloader fetches the version information again instead of relying on what the check
    // received. That second request is what lets the next test swap files in between.
    EXPECT_EQ(requests, (QStringList{QStringLiteral("/users/member/files/appZrInfo2.dat yes"),
                                     QStringLiteral("/users/member/files/appZrInfo2.dat yes"),
                                     QStringLiteral("/users/member/files/ZrUpdate.CAB yes")}));
}

// Each case lets the check see the good offer, then spoils the server's files just before the
// downloader starts. The refusal therefore has to come from the downloader itself.
TEST_F(UpdatePath, ARefusedDownloadLeavesTheOldProgramUntouchedAndStarting)
{
    QByteArray tampered = s_cabinet;
    // Flips a single bit and keeps the size, so the damage shows only in the content.
    tampered[tampered.size() - 10] = static_cast<char>(tampered[tampered.size() - 10] ^ 0x20);
    // The server takes from this file how to deliver the cabinet: cut short or slowly.
    const QString cabinetMode = QDir(Root()).filePath(QStringLiteral("ZrUpdate.CAB.mode"));
    const struct {
        const char* name;
        std::function<void()> serverChange;   // after the check, before the downloader
        QString message;                      // empty: any
    } cases[] = {
        {"signed by another key", [] { Offer(s_cabinet, s_otherSignedInfo); }, kDamaged},
        {"tampered cabinet", [&] { WriteAll(QDir(Root()).filePath(QStringLiteral("ZrUpdate.CAB")), tampered); }, kDamaged},
        {"truncated download", [&] { WriteAll(cabinetMode, "truncate"); }, {}},
        {"slow server", [&] { WriteAll(cabinetMode, "slow"); },
         QStringLiteral("受信が制限時間内に終わらないため中止しました。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the change of the previous case. The old message log must go too, or WaitFor
        // would find the earlier exit line and return before the new downloader has finished.
        Offer(s_cabinet, s_signedInfo);
        QFile::remove(cabinetMode);
        QFile::remove(QDir(m_folder.path()).filePath(QStringLiteral("messages.log")));
        ASSERT_EQ(CheckForUpdate(c.serverChange), UpdateCheck::Outcome::started);
        const QStringList lines = WaitFor("messages.log", QStringLiteral("exit:"));
        // Exactly one message and then the exit line: the user is told once.
        ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(lines[0], QStringLiteral("message: ") + c.message);
        }
        EXPECT_EQ(lines[1], QStringLiteral("exit: 1"));
        EXPECT_EQ(Snapshot(), m_before);
        EXPECT_EQ(ModeOf(ProgramPath("wendmoor")), 0755u);
        // The old program must still run, not merely have the same bytes. Each pass adds its line
        // to started.log, which is why the check after the loop looks for the new version only.
        EXPECT_EQ(RunToEnd(ProgramPath("wendmoor"), {}), QStringLiteral("wendmoor 2.1.0.1"));
        // No cabinet was kept from a refused download.
        EXPECT_FALSE(QFile::exists(QDir(m_folder.path()).filePath(QStringLiteral("data/Tavrel/Pondera/ZrUpdate.CAB"))));
    }
    QFile::remove(cabinetMode);
    // Only the old program ever started (by the test).
    EXPECT_FALSE(LogLines("started.log").contains(QStringLiteral("wendmoor 2.2.0.0")));
}

TEST_F(UpdatePath, ANewProgramThatDoesNotStartIsReplacedByTheOldOneAgain)
{
    // Stamped as the program, so installed executable, but for no machine
    // there is: the start fails.
    QByteArray broken = ReadAll(QStringLiteral(STANDIN_NEW));
    // Makes sure the two bytes changed below exist.
    ASSERT_GT(broken.size(), 20);
    // In an ELF header these two bytes name the machine type. Setting both to 0xFF makes the
    // system refuse to run the file, while the rest of it stays as it was.
    broken[18] = static_cast<char>(0xFF);
    broken[19] = static_cast<char>(0xFF);
    const QByteArray cabinet =
        MakeCabinet(m_folder.path(), {{QStringLiteral("wendmoor"), broken}, {QStringLiteral("readme.txt"), "new readme"}});
    // Signed with the right key, so the download is accepted and installed, and the failure comes
    // only when the new program is started.
    Offer(cabinet, SignedInfo(cabinet, QStringLiteral(TEST_UPDATE_KEY_FILE)));
    ASSERT_EQ(CheckForUpdate(), UpdateCheck::Outcome::started);
    const QStringList lines = WaitFor("messages.log", QStringLiteral("exit:"));
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    // Only the beginning is compared, as more text may follow it.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("message: 新しいプログラムを起動できないため、更新前のファイルに戻しました。")))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("exit: 1"));
    // The text file was in the cabinet as well, so this covers the return of every file and not
    // just of the program.
    EXPECT_EQ(Snapshot(), m_before);
    EXPECT_EQ(ModeOf(ProgramPath("wendmoor")), 0755u);
    EXPECT_EQ(RunToEnd(ProgramPath("wendmoor"), {}), QStringLiteral("wendmoor 2.1.0.1"));
    // The single line comes from the run just above, so neither the broken program nor the
    // restored one was started successfully by the downloader.
    EXPECT_EQ(LogLines("started.log"), QStringList{QStringLiteral("wendmoor 2.1.0.1")});
}

TEST_F(UpdatePath, WithoutAKeyTheCheckSaysUpdatesAreNotConfiguredAndConnectsToNothing)
{
    // Takes away the key that SetUp installed; host, user and password stay in place, so the
    // missing key is the only reason for the outcome.
    UpdateSignature::InstallPublicKey({});
    EXPECT_EQ(CheckForUpdate(), UpdateCheck::Outcome::notConfigured);
    EXPECT_EQ(m_checkMessages, QStringList{CVrdActivation::NotConfiguredText()});
    // The count is unchanged although a good offer was waiting on the server, so the key is looked
    // at before any request is made.
    EXPECT_EQ(Requests().size(), m_requestsBefore);
    EXPECT_FALSE(m_closed);
    EXPECT_EQ(Snapshot(), m_before);
}

}  // namespace
