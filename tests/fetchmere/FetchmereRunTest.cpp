// The downloader's run against a local HTTPS server, with a launcher that
// only records: a verified cabinet is extracted into the program's folder
// and the installed program started; any failure before that extracts
// nothing and starts nothing; a failed start puts the old files back. The
// whole path with real processes is tested in tests/updatepath.

#include "fetchmere/CFetchmereDlg.h"
#include "fetchmere/FetchmereRun.h"
#include "fetchmere/ProgramLauncher.h"
#include "platform/FileSystem.h"
#include "tests/fetchmere/CabinetTestSupport.h"
#include "tests/updock/UpdateTestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Stands in for starting a process: it notes each path it is given and answers with `starts`, so a
// test can choose whether the start succeeds.
class RecordingLauncher : public ProgramLauncher {
public:
    bool Start(const QString& absolutePath) override
    {
        started << absolutePath;
        return starts;
    }
    QStringList started;
    bool starts = true;
};

class Downloader : public UpdateServerTest {
protected:
    // The base fixture is set up first, then both known folders are pointed into the test's own
    // folder so that a run does not touch the user's files. Only the program folder is created;
    // m_local is just a path until a test or the run creates it.
    void SetUp() override
    {
        UpdateServerTest::SetUp();
        m_local = m_folder.filePath(QStringLiteral("local"));
        m_program = m_folder.filePath(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(m_program));
        FileSystem::RedirectKnownFolder(FileSystem::KnownFolder::LocalAppData, m_local);
        FileSystem::RedirectKnownFolder(FileSystem::KnownFolder::ProgramFolder, m_program);
    }
    void TearDown() override
    {
        // The redirections are held by FileSystem, not by the fixture, and would otherwise still
        // point into this test's folder when the next test starts.
        FileSystem::RedirectKnownFolder(FileSystem::KnownFolder::LocalAppData, {});
        FileSystem::RedirectKnownFolder(FileSystem::KnownFolder::ProgramFolder, {});
    }
    // The server offers `cabinet`, announced with the facts of `announced`.
    void Offer(const QByteArray& cabinet, const QByteArray& announced)
    {
        CVrdAppInfo info;
        info.SetVrdAppInformation(QStringLiteral("Tavrel"), QStringLiteral("Wendmoor"), QStringLiteral("wendmoor"), 0x000B0002,
                                  0x000B0002);
        // The version file is signed over the facts of `announced`, while the body served below is
        // `cabinet`. Passing the same bytes twice gives a valid offer; passing different ones
        // gives a correctly signed file that the download does not match.
        m_server->SetResponse(AreaPath("appZrInfo2.dat"), TestResponse::Plain(200, m_key.SignedFile(info, announced)));
        TestResponse download = TestResponse::Plain(200, cabinet);
        download.pieceBytes = 1000;
        m_server->SetResponse(AreaPath("ZrUpdate.CAB"), download);
    }
    bool Run(std::function<bool()> cancelRequested = {})
    {
        // The same cancel function goes to the client, which does the transfer, and to the run
        // itself, so both see a click. The default is an empty function, which stands for a run
        // without cancelling.
        CVrdActivation client = Client(30000, 60000, cancelRequested);
        // Lines are appended to m_lines and not cleared between runs, so a test that runs twice
        // would see the output of both.
        const FetchmereRun run{&client, &m_launcher, [this](const QString& line) { m_lines << line; }, cancelRequested};
        return run.Run();
    }
    void WriteProgramFile(const QString& name, const QByteArray& content)
    {
        QFile file(QDir(m_program).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // A missing file and an empty one both give an empty array; tests that need to tell them apart
    // use FilesBelow().
    QByteArray ProgramFile(const QString& name) const
    {
        QFile file(QDir(m_program).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString LocalCabinet() const { return m_local + QStringLiteral("/Tavrel/Pondera/ZrUpdate.CAB"); }

    QString m_local;
    QString m_program;
    RecordingLauncher m_launcher;
    QStringList m_lines;
};

TEST_F(Downloader, VerifiedCabinetIsExtractedAndTheProgramStarted)
{
    const QByteArray cabinet = MakeCabinet(m_folder.path(), {{QStringLiteral("wendmoor"), "program"},
                                                             {QStringLiteral("libupdock.so"), "library"},
                                                             {QStringLiteral("data/table.txt"), "table"}});
    ASSERT_FALSE(cabinet.isEmpty());
    Offer(cabinet, cabinet);
    // An existing local folder does not stop the run.
    ASSERT_TRUE(QDir().mkpath(m_local + QStringLiteral("/Tavrel/Pondera")));

    ASSERT_TRUE(Run());
    const QDir program(m_program);
    // The lines follow the cabinet's order and each ends with its own newline, whereas the file
    // list checked next is sorted.
    EXPECT_EQ(m_lines, (QStringList{QStringLiteral("Extracted %1\n").arg(program.filePath(QStringLiteral("wendmoor"))),
                                    QStringLiteral("Extracted %1\n").arg(program.filePath(QStringLiteral("libupdock.so"))),
                                    QStringLiteral("Extracted %1\n").arg(program.filePath(QStringLiteral("data/table.txt")))}));
    EXPECT_EQ(FilesBelow(m_program), (QStringList{QStringLiteral("data/table.txt"), QStringLiteral("libupdock.so"),
                                                  QStringLiteral("wendmoor")}));
    // The launcher must receive the absolute path in the program folder, and exactly once.
    EXPECT_EQ(m_launcher.started, QStringList{program.absoluteFilePath(QStringLiteral("wendmoor"))});
    EXPECT_TRUE(m_messages.Texts().isEmpty());
    EXPECT_TRUE(QFile::exists(LocalCabinet()));   // kept, as before
}

TEST_F(Downloader, HostileEntryNameExtractsNothingAndStartsNothing)
{
    const QByteArray made = MakeCabinet(m_folder.path(), {{QStringLiteral("wendmoor"), "program"},
                                                          {QStringLiteral("xx/evil"), "evil"}});
    // The program folder lies directly below m_folder, so "../evil" would come out as
    // m_folder/evil, which is checked further down.
    const QByteArray cabinet = RenameEntry(made, "xx/evil", "../evil");
    // The renamed cabinet is also the announced one. Download and verification therefore succeed,
    // and the refusal has to come from the extraction, as the message caption confirms.
    Offer(cabinet, cabinet);
    EXPECT_FALSE(Run());
    EXPECT_TRUE(m_launcher.started.isEmpty());
    // The first entry has a harmless name, but no "Extracted" line may appear for it either, since
    // nothing was placed.
    EXPECT_TRUE(m_lines.isEmpty());
    EXPECT_TRUE(FilesBelow(m_program).isEmpty());
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("evil"))));
    ASSERT_EQ(m_messages.Requests().size(), 1);
    EXPECT_EQ(m_messages.Requests()[0].caption, QStringLiteral("SetupIterateCabinet() Error :"));
}

TEST_F(Downloader, FailedDownloadLeavesAnOldCabinetUnextracted)
{
    // The old cabinet is intact and could be extracted. A run that ignored the failed download and
    // took whatever lies at the local path would install "planted".
    const QByteArray old = MakeCabinet(m_folder.path(), {{QStringLiteral("wendmoor"), "planted"}});
    ASSERT_TRUE(QDir().mkpath(m_local + QStringLiteral("/Tavrel/Pondera")));
    {
        QFile file(LocalCabinet());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const QByteArray fresh = MakeCabinet(m_folder.path(), {{QStringLiteral("wendmoor"), "fresh"}});
    // The server's cabinet does not match what the version file announces.
    Offer(fresh, fresh + "x");
    // The announced facts describe one byte more than the server sends, so the cabinet arrives in
    // full and only then fails verification.
    EXPECT_FALSE(Run());
    EXPECT_TRUE(m_launcher.started.isEmpty());
    EXPECT_TRUE(FilesBelow(m_program).isEmpty());
    QFile kept(LocalCabinet());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The refused download must not have overwritten the cabinet that was already there.
    EXPECT_EQ(kept.readAll(), old);
    EXPECT_EQ(m_messages.Texts().size(), 1);

    // The cabinet itself missing on the server: the same.
    m_messages.Clear();
    // Only the cabinet's response is replaced. The version file from Offer() still stands, so the
    // run gets as far as asking for the cabinet and then meets the 404.
    m_server->SetResponse(AreaPath("ZrUpdate.CAB"), TestResponse::Plain(404, "gone"));
    EXPECT_FALSE(Run());
    EXPECT_TRUE(m_launcher.started.isEmpty());
    EXPECT_TRUE(FilesBelow(m_program).isEmpty());
}

TEST_F(Downloader, VersionFileWithoutCabinetFactsInstallsNothing)
{
    CVrdAppInfo info;
    info.SetVrdAppInformation(QStringLiteral("Tavrel"), QStringLiteral("Wendmoor"), QStringLiteral("wendmoor"), 1, 1);
    // Written from the info alone, without the signed cabinet facts that Offer() adds. The cabinet
    // is still served below, so nothing but the run's own decision keeps it from being fetched.
    m_server->SetResponse(AreaPath("appZrInfo2.dat"), TestResponse::Plain(200, AppInfoFile::Write(info)));
    m_server->SetResponse(AreaPath("ZrUpdate.CAB"),
                          TestResponse::Plain(200, MakeCabinet(m_folder.path(), {{QStringLiteral("wendmoor"), "x"}})));
    EXPECT_FALSE(Run());
    EXPECT_EQ(m_server->Requests().size(), 1);   // the cabinet was never asked for
    EXPECT_TRUE(m_launcher.started.isEmpty());
    EXPECT_TRUE(FilesBelow(m_program).isEmpty());
}

TEST_F(Downloader, FailedStartPutsEveryOldFileBackAndSaysSo)
{
    WriteProgramFile(QStringLiteral("wendmoor"), "old program");
    WriteProgramFile(QStringLiteral("libupdock.so"), "old library");
    const QByteArray cabinet = MakeCabinet(m_folder.path(), {{QStringLiteral("wendmoor"), "new program"},
                                                             {QStringLiteral("libupdock.so"), "new library"},
                                                             {QStringLiteral("data/new.txt"), "new"}});
    Offer(cabinet, cabinet);
    // Download, verification and extraction still succeed, so all three new files are in place
    // when the start fails and has to be undone.
    m_launcher.starts = false;
    EXPECT_FALSE(Run());
    EXPECT_EQ(m_launcher.started.size(), 1);
    // The two replaced files are back, and data/new.txt, which had no predecessor, is gone.
    EXPECT_EQ(FilesBelow(m_program), (QStringList{QStringLiteral("libupdock.so"), QStringLiteral("wendmoor")}));
    EXPECT_EQ(ProgramFile(QStringLiteral("wendmoor")), "old program");
    EXPECT_EQ(ProgramFile(QStringLiteral("libupdock.so")), "old library");
    ASSERT_EQ(m_messages.Texts().size(), 1);
    // Only the beginning of the message is compared, so text after this sentence does not affect
    // the test.
    EXPECT_TRUE(m_messages.Texts()[0].startsWith(QStringLiteral("新しいプログラムを起動できないため、更新前のファイルに戻しました。")));

    // Started after all: the new files stay and nothing old is left beside them.
    m_messages.Clear();
    // The server still holds the same offer, so the second run repeats the whole path over the
    // restored old files.
    m_launcher.starts = true;
    EXPECT_TRUE(Run());
    EXPECT_EQ(ProgramFile(QStringLiteral("wendmoor")), "new program");
    EXPECT_EQ(FilesBelow(m_program), (QStringList{QStringLiteral("data/new.txt"), QStringLiteral("libupdock.so"),
                                                  QStringLiteral("wendmoor")}));
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

TEST_F(Downloader, CancelInTheWindowStopsTheDownloadAndWritesNothing)
{
    WriteProgramFile(QStringLiteral("wendmoor"), "old program");
    // gcab is called with compression, and 100000 zero bytes would shrink to almost nothing. The
    // transfer would then be over before the click, so the content has to be noise.
    QByteArray incompressible(100000, '\0');
    quint32 state = 12345;
    for (char& byte : incompressible) {
        // A linear congruential generator with a fixed seed gives the same bytes on each run. The
        // unsigned product wraps modulo 2^32 by definition, and the top byte is taken because the
        // low bits of such a generator repeat quickly.
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    const QByteArray cabinet = MakeCabinet(m_folder.path(), {{QStringLiteral("wendmoor"), incompressible}});
    // Guards the timing below: 50000 bytes in pieces of 100 are 500 pieces, at 50 ms each about 25
    // seconds, far beyond the click at 800 ms.
    ASSERT_GT(cabinet.size(), 50000);
    Offer(cabinet, cabinet);
    TestResponse slow = TestResponse::Plain(200, cabinet);
    slow.pieceBytes = 100;
    slow.pieceIntervalMs = 50;   // about a minute in all
    m_server->SetResponse(AreaPath("ZrUpdate.CAB"), slow);

    // The dialog takes its work in the constructor, but the work has to ask that same dialog about
    // cancelling. The lambda therefore captures this pointer by reference; it is null until the
    // dialog exists, and null counts as not cancelled.
    const CFetchmereDlg* shown = nullptr;
    const auto cancelRequested = [&shown] { return shown != nullptr && shown->CancelRequested(); };
    CFetchmereDlg dialog([&] { return Run(cancelRequested); });
    shown = &dialog;
    // The user clicks as the dialog sees it: through its own input, mid-transfer.
    QTimer::singleShot(800, &dialog, [&dialog] { QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton); });
    // The download runs inside exec(). The timer and the click are delivered only if events are
    // handled while the transfer waits, so a blocking transfer would not be cancelled here.
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(dialog.CancelRequested());
    EXPECT_TRUE(m_launcher.started.isEmpty());
    // A cancel is the user's own wish, so unlike a failed download it brings up no message.
    EXPECT_TRUE(m_messages.Texts().isEmpty());
    EXPECT_EQ(FilesBelow(m_program), QStringList{QStringLiteral("wendmoor")});
    EXPECT_EQ(ProgramFile(QStringLiteral("wendmoor")), "old program");
    EXPECT_TRUE(FilesBelow(m_local).isEmpty());   // no cabinet, no temporary file
    // The last request being the cabinet's shows that the cancel came after the download had been
    // asked for, not while the version file was fetched.
    const QString requested = QString::fromLatin1(m_server->Requests().last().requestLine);
    EXPECT_TRUE(requested.contains(QStringLiteral("ZrUpdate.CAB")));
}

}  // namespace
