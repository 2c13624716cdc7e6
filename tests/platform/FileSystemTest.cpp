/*
 * Checks saving a file through a writer callback, splitting and rebuilding path strings, and
 * looking up, redirecting and creating folders. The save and folder tests work on real files in a
 * temporary directory of their own, while the path helpers are pure string functions run over
 * tables of cases. A save is judged by the bytes read back and also by the folder's full listing,
 * so a leftover file counts as a failure. Redirected folders outlast the call that sets them, so
 * the test that redirects them also restores them.
 */
#include "platform/FileSystem.h"

#include "platform/CException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace FileSystem;

namespace {

// A file that cannot be opened reads as empty, so comparing with non-empty content also fails when
// the file is missing.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden and system entries are listed too, so that a leftover temporary file shows up even under
// a dotted name.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(SaveAtomically, SaveThatFailsHalfWayLeavesThePreviousFileByteIdentical)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("図面.vrd"));
    // The zero byte in the middle is why the length is passed explicitly: built from the pointer
    // alone, the array would end there. The minus one drops the literal's terminator.
    static const char kPrevious[] = "CREATED BY TAVREL_CAD\0\x01\x02 previous drawing";
    const QByteArray previous(kPrevious, sizeof kPrevious - 1);
    SaveBytesAtomically(path, previous);

    // Writes a good deal before it throws, so the save is abandoned with output already handed to
    // the device.
    const auto halfWriter = [](QIODevice& device) {
        device.write(QByteArray(100000, 'x'));
        throw std::runtime_error("writer gave up");
    };
    EXPECT_THROW(SaveAtomically(path, halfWriter), std::runtime_error);

    EXPECT_EQ(ReadAll(path), previous);
    EXPECT_EQ(Entries(folder.path()), QStringList{QStringLiteral("図面.vrd")});   // no temporary file behind
}

TEST(SaveAtomically, CompleteSaveReplacesTheFileAndLeavesNothingElse)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("plan.vrd"));
    // The old content is longer than the new 11 bytes, so writing over it without truncating would
    // leave a tail of 'a'.
    SaveBytesAtomically(path, QByteArray(5000, 'a'));
    SaveAtomically(path, [](QIODevice& device) {
        device.write("new ");
        device.write("drawing");
    });
    EXPECT_EQ(ReadAll(path), QByteArray("new drawing"));
    EXPECT_EQ(Entries(folder.path()), QStringList{QStringLiteral("plan.vrd")});
}

TEST(SaveAtomically, UnwritablePlaceFailsWithAFileExceptionNamingIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString inMissingFolder = folder.filePath(QStringLiteral("missing/plan.vrd"));
    const QString onAFolder = folder.filePath(QStringLiteral("plan.vrd"));
    // Makes a directory under the very name to be saved, so the target exists but cannot be
    // replaced by a file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("plan.vrd")));

    const std::pair<QString, CFileException::Cause> cases[] = {
        {inMissingFolder, CFileException::badPath},
        {onAFolder, CFileException::accessDenied},
    };
    // Each save must throw; one that returns is recorded as a failure and the loop goes on to the
    // next case.
    for (const auto& [path, cause] : cases) {
        try {
            SaveBytesAtomically(path, "x");
            ADD_FAILURE() << "saved " << path.toStdString();
        } catch (const CFileException& error) {
            EXPECT_EQ(error.m_cause, cause) << path.toStdString();
            EXPECT_EQ(error.m_strFileName, path);
        }
    }
    // Only the directory made above remains: the failed saves neither created the missing parent
    // nor left a partial file.
    EXPECT_EQ(Entries(folder.path()), QStringList{QStringLiteral("plan.vrd")});
    EXPECT_TRUE(QFileInfo(onAFolder).isDir());
}

TEST(PathHelpers, BothSeparatorsSplitFolderNameTitleAndExtension)
{
    struct Case {
        const char* path;
        const char* name;
        const char* title;
        const char* extension;
        const char* folder;
    };
    // The last dot of the name splits title from extension, so "valve.old.kpx" gives "valve.old"
    // and "kpx", and a dot in a folder such as "x.y" does not count. The folder loses its trailing
    // separator except at a root, where "/" and "D:\" keep it.
    const Case cases[] = {
        {"D:\\parts\\valve.old.kpx", "valve.old.kpx", "valve.old", "kpx", "D:\\parts"},
        {"/tmp/x.y/valve.old.kpx", "valve.old.kpx", "valve.old", "kpx", "/tmp/x.y"},
        {"/tmp/x.y/README", "README", "README", "", "/tmp/x.y"},
        {"C:\\mixed/dir\\plan.dxf", "plan.dxf", "plan", "dxf", "C:\\mixed/dir"},
        {"plan.", "plan.", "plan", "", ""},
        {"plan.JWW", "plan.JWW", "plan", "JWW", ""},
        {"/top.vrd", "top.vrd", "top", "vrd", "/"},
        {"D:\\top.vrd", "top.vrd", "top", "vrd", "D:\\"},
        {"/tmp/folder/", "", "", "", "/tmp/folder"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(FileName(path), QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(FileTitle(path), QString::fromUtf8(c.title)) << c.path;
        EXPECT_EQ(Extension(path), QString::fromUtf8(c.extension)) << c.path;
        EXPECT_EQ(Folder(path), QString::fromUtf8(c.folder)) << c.path;
    }
}

TEST(PathHelpers, ReplaceExtensionChangesOnlyTheFileNamesLastExtension)
{
    // The extension is given without its dot. A name that has none gains one, and an empty
    // extension takes the dot away too, so "plan.old.vrd" becomes "plan.old".
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"C:\\doc\\plan.vrd", "$rd", "C:\\doc\\plan.$rd"},
        {"/home/a.b/plan", "$rd", "/home/a.b/plan.$rd"},
        {"/home/a.b\\plan", "$rd", "/home/a.b\\plan.$rd"},
        {"plan.old.vrd", "", "plan.old"},
    };
    for (const auto& [path, extension, expected] : cases) {
        EXPECT_EQ(ReplaceExtension(QString::fromUtf8(path), QString::fromUtf8(extension)), QString::fromUtf8(expected))
            << path;
    }
}

TEST(KnownFolders, RedirectedFolderIsUsedUntilRestored)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (KnownFolder known : {KnownFolder::LocalAppData, KnownFolder::Fonts, KnownFolder::ProgramFolder}) {
        const QString before = KnownFolderPath(known);
        RedirectKnownFolder(known, folder.path());
        EXPECT_EQ(KnownFolderPath(known), folder.path());
        // An empty path ends the redirection. Left in place, it would point later tests at a
        // directory deleted with this one.
        RedirectKnownFolder(known, QString());
        EXPECT_EQ(KnownFolderPath(known), before);
    }
    // Without an application object the program folder is the executable's.
    EXPECT_TRUE(QFileInfo(KnownFolderPath(KnownFolder::ProgramFolder) + QStringLiteral("/test_platform")).isFile());
}

TEST(KnownFolders, EnsureFolderCreatesMissingParentsAndAcceptsAnExistingFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString backup = folder.filePath(QStringLiteral("Tavrel/Pondera/backup"));
    EXPECT_TRUE(EnsureFolder(backup));
    EXPECT_TRUE(QFileInfo(backup).isDir());
    EXPECT_TRUE(EnsureFolder(backup));
    // The temporary QFile closes at the end of the statement and leaves an empty file, whose path
    // EnsureFolder must then refuse.
    ASSERT_TRUE(QFile(folder.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly));
    EXPECT_FALSE(EnsureFolder(folder.filePath(QStringLiteral("file"))));
    EXPECT_FALSE(EnsureFolder(QString()));
}
