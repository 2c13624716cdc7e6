#include "app/CSelbrookApp.h"
#include "app/UpdateCheck.h"

#include "AppTestSupport.h"
#include "platform/FileSystem.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"
#include "update/CVrdActivation.h"
#include "update/UpdateSignature.h"

#include <QDir>

#include <gtest/gtest.h>

using Messages::Answer;
using Messages::Buttons;

namespace {

const QString kUpToDate = QStringLiteral("ご利用中のバージョンは最新版です。");
const QString kFailed = QStringLiteral("最新版の確認に失敗しました。");
// The major number sits in the low word and the minor in the high word, so 2.10 is 0x000A0002.
constexpr DWORD kLocal = PackedVersion(2, 10);   // 2.1.0.1

// The script is captured by value, so the factory can outlive the argument, and each call makes a
// fresh client with the same answers.
UpdateClientFactory ClientOf(ScriptedUpdateClient::Script script)
{
    return [script] { return std::make_unique<ScriptedUpdateClient>(script); };
}

// The program of these tests is built with a publisher's key; the scripted
// clients never check a signature with it.
const QByteArray kAnyKey(64, 'a');

// Without an installed key Run() ends as notConfigured, so the other outcomes could not be
// reached.
class UpdateKeyEnvironment : public ::testing::Environment {
public:
    void SetUp() override { UpdateSignature::InstallPublicKey(kAnyKey); }
    void TearDown() override { UpdateSignature::InstallPublicKey({}); }
};
// Registration happens while statics are initialised, before the tests run. GoogleTest takes
// ownership of the object, so it must not be deleted here; the variable exists only to make the
// call happen.
[[maybe_unused]] ::testing::Environment* const g_updateKey = ::testing::AddGlobalTestEnvironment(new UpdateKeyEnvironment);

}  // namespace

// The words are printed as signed numbers: in 0xFFFF0001 the low word gives 1 and the high word
// 0xFFFF gives -1, hence "1.-1". Zero counts as no version: the function returns false and leaves
// the caller's string as it was.
TEST(FormatVersionText, MajorDotMinorWordAndNothingForZero)
{
    const struct {
        DWORD version;
        const char* text;
    } cases[] = {
        {PackedVersion(2, 10), "2.10"},
        {PackedVersion(2, 20), "2.20"},
        {PackedVersion(3, 0), "3.0"},
        {0xFFFF0001u, "1.-1"},
    };
    for (const auto& c : cases) {
        QString text;
        EXPECT_TRUE(CSelbrookApp::FormatVersionText(c.version, text));
        EXPECT_EQ(text, QString::fromLatin1(c.text));
    }
    QString unchanged = QStringLiteral("前の文字");
    EXPECT_FALSE(CSelbrookApp::FormatVersionText(0, unchanged));
    EXPECT_EQ(unchanged, QStringLiteral("前の文字"));
}

TEST(UpdateCheck, OfferIsAskedWithBothVersionsAndYesOrNo)
{
    MessageRecorder recorder;
    recorder.Script({Answer::No});
    RecordingLauncher launcher(true);
    bool closed = false;
    // The script holds whether the fetch succeeds, the product name, the server's version and the
    // client's own error message.
    UpdateCheck check(QStringLiteral("Wendmoor"), kLocal, ClientOf({true, QStringLiteral("Wendmoor"), PackedVersion(2, 20), {}}),
                      launcher, [&closed] { closed = true; });
    EXPECT_EQ(check.Run(), UpdateCheck::Outcome::declined);
    ASSERT_EQ(recorder.Requests().size(), 1);
    EXPECT_EQ(recorder.Requests()[0].text,
              QStringLiteral("最新版をご利用いただけます。\r\n\r\n現在のバージョン：2.10\r\n最新のバージョン：2.20\r\n\r\n"
                             "最新版にアップデートしますか？"));
    EXPECT_EQ(recorder.Requests()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(recorder.Requests()[0].icon, Messages::Icon::Information);
    EXPECT_TRUE(launcher.Started().isEmpty());
    EXPECT_FALSE(closed);
    // The version found stays readable after the user declines.
    EXPECT_EQ(check.LatestVersion(), PackedVersion(2, 20));
}

// Versions must be compared major first, not as raw DWORDs. 1.90 packs to 0x005A0001, which is a
// larger number than 0x000A0002 for 2.10, and 3.0 packs to just 3; a raw comparison would get both
// rows wrong. The product name must match including case, and a local major below 2, which covers
// the unread version 0, gets no offer.
TEST(UpdateCheck, OnlyANewerVersionOfTheSameProductIsOfferedToMajorTwoAndUp)
{
    const struct {
        const char* name;
        DWORD local;
        QString product;
        DWORD server;
        bool offered;
    } cases[] = {
        {"newer minor", kLocal, QStringLiteral("Wendmoor"), PackedVersion(2, 20), true},
        {"newer major", kLocal, QStringLiteral("Wendmoor"), PackedVersion(3, 0), true},
        {"same version", kLocal, QStringLiteral("Wendmoor"), PackedVersion(2, 10), false},
        {"older version", kLocal, QStringLiteral("Wendmoor"), PackedVersion(1, 90), false},
        {"another product", kLocal, QStringLiteral("Fetchmere"), PackedVersion(9, 0), false},
        {"product name case", kLocal, QStringLiteral("wendmoor"), PackedVersion(9, 0), false},
        {"local major 1", PackedVersion(1, 90), QStringLiteral("Wendmoor"), PackedVersion(2, 20), false},
        {"local version unread", 0, QStringLiteral("Wendmoor"), PackedVersion(2, 20), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder recorder;
        recorder.Script({Answer::No});
        RecordingLauncher launcher(true);
        // The close callback is left empty, since no row reaches the step that closes the window.
        UpdateCheck check(QStringLiteral("Wendmoor"), c.local, ClientOf({true, c.product, c.server, {}}), launcher, {});
        const UpdateCheck::Outcome outcome = check.Run();
        ASSERT_EQ(recorder.Requests().size(), 1);
        if (c.offered) {
            EXPECT_EQ(outcome, UpdateCheck::Outcome::declined);
            EXPECT_TRUE(recorder.Requests()[0].text.startsWith(QStringLiteral("最新版をご利用いただけます。")));
        } else {
            EXPECT_EQ(outcome, UpdateCheck::Outcome::upToDate);
            EXPECT_EQ(recorder.Requests()[0].text, kUpToDate);
            EXPECT_EQ(recorder.Requests()[0].buttons, Buttons::Ok);
        }
    }
}

// A fetch that succeeds but carries version 0 counts as a failure, not as up to date. If the
// client has a message of its own, it comes first and the general failure text second.
TEST(UpdateCheck, AFailedCheckIsReportedAsAFailureAfterTheClientsMessage)
{
    const struct {
        const char* name;
        ScriptedUpdateClient::Script script;
        QStringList messages;
    } cases[] = {
        {"no connection", {false, {}, 0, QStringLiteral("接続できません。")}, {QStringLiteral("接続できません。"), kFailed}},
        {"incomplete file", {true, QStringLiteral("Wendmoor"), 0, {}}, {kFailed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder recorder;
        RecordingLauncher launcher(true);
        UpdateCheck check(QStringLiteral("Wendmoor"), kLocal, ClientOf(c.script), launcher, {});
        EXPECT_EQ(check.Run(), UpdateCheck::Outcome::failed);
        EXPECT_EQ(recorder.Texts(), c.messages);
        EXPECT_EQ(check.LatestVersion(), 0u);
    }
}

TEST(UpdateCheck, WithoutAnUpdateServerTheLibraryClientSendsNothingAndTheCheckFails)
{
    Profile::MemoryProfile profile;   // no "Update"/"Host"
    MessageRecorder recorder;
    RecordingLauncher launcher(true);
    UpdateCheck check(QStringLiteral("Wendmoor"), kLocal, [] { return std::make_unique<ActivationUpdateClient>(); },
                      launcher, {});
    EXPECT_EQ(check.Run(), UpdateCheck::Outcome::failed);
    // The size is asserted first because back() and front() need a non-empty list. The client's
    // own text is not fixed here, only that it does not claim the program is up to date.
    ASSERT_EQ(recorder.Texts().size(), 2) << recorder.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(recorder.Texts().back(), kFailed);
    EXPECT_NE(recorder.Texts().front(), kUpToDate);
}

// The window closes only if the launcher reports success; otherwise the outcome is notStarted and
// the program stays open.
TEST(UpdateCheck, YesStartsTheDownloaderBesideTheProgramAndClosesTheWindow)
{
    for (const bool starts : {true, false}) {
        SCOPED_TRACE(starts ? "downloader started" : "downloader missing");
        MessageRecorder recorder;
        recorder.Script({Answer::Yes});
        RecordingLauncher launcher(starts);
        int closes = 0;
        UpdateCheck check(QStringLiteral("Wendmoor"), kLocal, ClientOf({true, QStringLiteral("Wendmoor"), PackedVersion(3, 0), {}}),
                          launcher, [&closes] { ++closes; });
        EXPECT_EQ(check.Run(), starts ? UpdateCheck::Outcome::started : UpdateCheck::Outcome::notStarted);
        // The downloader is named by its full path in the program folder, which matters because
        // DetachedDownloaderLauncher refuses relative names.
        const QString expected =
            QDir(FileSystem::KnownFolderPath(FileSystem::KnownFolder::ProgramFolder)).filePath(QStringLiteral("fetchmere"));
        // The launcher records the attempt in both passes, even when it is told to fail.
        EXPECT_EQ(launcher.Started(), QStringList{expected});
        EXPECT_TRUE(QDir::isAbsolutePath(launcher.Started().value(0)));
        EXPECT_EQ(closes, starts ? 1 : 0);
        // Only the offer: a downloader that did not start is not reported.
        EXPECT_EQ(recorder.Requests().size(), 1);
    }
}

TEST(UpdateCheck, WithoutThePublishersKeyItSaysUpdatesAreNotConfiguredAndConnectsToNothing)
{
    UpdateSignature::InstallPublicKey({});
    MessageRecorder recorder;
    RecordingLauncher launcher(true);
    int clientsMade = 0;
    // Counting the factory's calls shows that the key is checked before any client is made.
    UpdateCheck check(QStringLiteral("Wendmoor"), kLocal, [&clientsMade] {
        ++clientsMade;
        return std::make_unique<ActivationUpdateClient>();
    }, launcher, {});
    const UpdateCheck::Outcome outcome = check.Run();
    // The key goes back before the expectations, so the tests that follow find it installed
    // whatever happens here.
    UpdateSignature::InstallPublicKey(kAnyKey);
    EXPECT_EQ(outcome, UpdateCheck::Outcome::notConfigured);
    EXPECT_EQ(recorder.Texts(), QStringList{CVrdActivation::NotConfiguredText()});
    EXPECT_EQ(recorder.Requests()[0].icon, Messages::Icon::Information);
    EXPECT_EQ(clientsMade, 0);
    EXPECT_TRUE(launcher.Started().isEmpty());
}

// The three names fail for different reasons: not absolute, absolute but missing, and existing but
// a folder.
TEST(DetachedDownloaderLauncher, RefusesRelativeNamesAndMissingFiles)
{
    DetachedDownloaderLauncher launcher;
    EXPECT_FALSE(launcher.Start(QStringLiteral("fetchmere")));
    EXPECT_FALSE(launcher.Start(QStringLiteral("/nonexistent-folder/fetchmere")));
    EXPECT_FALSE(launcher.Start(QDir::tempPath()));   // a folder, not a program
}
