// Extraction is all or nothing: a refused entry name or a damaged cabinet
// writes nothing; the files replaced are kept until the installation ends;
// only the programs named by their own program information are executable.

#include "fetchmere/CabinetExtractor.h"
#include "fetchmere/CabinetInstallation.h"
#include "tests/fetchmere/CabinetTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <gtest/gtest.h>

namespace {

class CabinetExtraction : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running. The target lies one level below the
    // temporary root, so a name that climbs out with "../" lands in the root, where the tests can
    // still see it.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_target = m_root.filePath(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(m_target));
    }
    // The path is the same on each call and WriteOnly truncates, so a later cabinet replaces the
    // earlier one. The QFile closes on return, which flushes the bytes before Extract() reads
    // them. The cabinet lies beside the target, not in it, so listings of the target hold only
    // what extraction put there.
    QString WriteCabinet(const QByteArray& bytes)
    {
        const QString path = m_root.filePath(QStringLiteral("ZrUpdate.CAB"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir m_root;
    QString m_target;
};

TEST_F(CabinetExtraction, ThreeFilesArePlacedReplacingOldOnes)
{
    const QByteArray cabinet = MakeCabinet(m_root.path(), {{QStringLiteral("wendmoor"), "program"},
                                                           {QStringLiteral("lib/libupdock.so"), "library"},
                                                           {QStringLiteral("readme.txt"), QByteArray(5000, 'r')}});
    ASSERT_FALSE(cabinet.isEmpty());
    {
        // The inner block closes the file, so the old content is on disk before the cabinet is
        // extracted over it.
        QFile old(QDir(m_target).filePath(QStringLiteral("wendmoor")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old program");
    }
    const CabinetExtractor::Result result = CabinetExtractor::Extract(WriteCabinet(cabinet), m_target);
    ASSERT_TRUE(result.extracted) << result.errorText.toStdString();
    const QDir target(m_target);
    // The placed paths come in the order of the cabinet's entries, whereas FilesBelow() sorts.
    // Here wendmoor is first, but in the sorted list further down it is last.
    EXPECT_EQ(result.placedPaths, (QStringList{target.filePath(QStringLiteral("wendmoor")),
                                               target.filePath(QStringLiteral("lib/libupdock.so")),
                                               target.filePath(QStringLiteral("readme.txt"))}));
    QFile program(target.filePath(QStringLiteral("wendmoor")));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_EQ(program.readAll(), "program");
    // The old program is kept beside until the installation ends.
    EXPECT_EQ(FilesBelow(m_target).size(), 4);
    // Three placed files and the one kept old program made four. Commit() ends the installation
    // and drops the kept file, which leaves exactly the three names from the cabinet.
    result.installation->Commit();
    EXPECT_EQ(FilesBelow(m_target),
              (QStringList{QStringLiteral("lib/libupdock.so"), QStringLiteral("readme.txt"), QStringLiteral("wendmoor")}));
}

TEST_F(CabinetExtraction, ProgramsNamedByTheirProgramInformationAreExecutableAllElseNot)
{
    // The same program bytes go in under two names. Only the entry whose name agrees with the
    // program information inside it may become executable, so "renamed" stays at 0644, and so does
    // the script, whatever its first line says.
    QFile stamped(QStringLiteral(STAMPED_WENDMOOR));
    ASSERT_TRUE(stamped.open(QIODevice::ReadOnly));
    const QByteArray program = stamped.readAll();
    const QByteArray cabinet = MakeCabinet(m_root.path(), {{QStringLiteral("wendmoor"), program},
                                                           {QStringLiteral("renamed"), program},
                                                           {QStringLiteral("libupdock.so"), "library"},
                                                           {QStringLiteral("tool"), "#!/bin/sh\n"}});
    ASSERT_FALSE(cabinet.isEmpty());
    // With a mask of 0077 a file simply created as 0755 would end as 0700, so the expected modes
    // show that they are set explicitly. The mask belongs to the whole process and is put back
    // before the first ASSERT that could leave the test.
    const mode_t oldMask = ::umask(0077);   // the modes do not depend on the mask
    const CabinetExtractor::Result result = CabinetExtractor::Extract(WriteCabinet(cabinet), m_target);
    ::umask(oldMask);
    ASSERT_TRUE(result.extracted) << result.errorText.toStdString();
    const struct {
        const char* name;
        mode_t mode;
    } expected[] = {{"wendmoor", 0755}, {"renamed", 0644}, {"libupdock.so", 0644}, {"tool", 0644}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(QDir(m_target).filePath(QString::fromLatin1(e.name))).constData(), &status), 0);
        // st_mode also holds the file type; 07777 keeps the permission bits together with the
        // set-id and sticky bits, so an unexpected one of those fails the test too.
        EXPECT_EQ(status.st_mode & 07777, e.mode);
    }
}

TEST_F(CabinetExtraction, RollBackPutsTheOldFilesBackAndRemovesTheNewOnes)
{
    const QDir target(m_target);
    {
        QFile old(target.filePath(QStringLiteral("wendmoor")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old program");
    }
    // These flags amount to 0755. The isExecutable() check at the end relies on them: rolling back
    // must restore the old file's mode as well as its content.
    ASSERT_TRUE(QFile::setPermissions(target.filePath(QStringLiteral("wendmoor")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const QByteArray cabinet = MakeCabinet(m_root.path(), {{QStringLiteral("wendmoor"), "new program"},
                                                           {QStringLiteral("sub/new.txt"), "new"}});
    const CabinetExtractor::Result result = CabinetExtractor::Extract(WriteCabinet(cabinet), m_target);
    ASSERT_TRUE(result.extracted) << result.errorText.toStdString();
    // wendmoor had a predecessor, which returns, while sub/new.txt had none and must vanish.
    // FilesBelow() lists files only, so this check says nothing about an empty "sub" folder.
    EXPECT_TRUE(result.installation->RollBack());
    EXPECT_EQ(FilesBelow(m_target), QStringList{QStringLiteral("wendmoor")});
    QFile program(target.filePath(QStringLiteral("wendmoor")));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_EQ(program.readAll(), "old program");
    EXPECT_TRUE(QFileInfo(program).isExecutable());
}

TEST_F(CabinetExtraction, OneHostileNameWritesNothingAnywhere)
{
    // Both names of a case have the same length because RenameEntry() overwrites in place:
    // "xx/evil" and "../evil" are 7 bytes, "a/bb/cc/evil" and its backslash form are 12. The last
    // case first enters "a" and then climbs two levels, so it ends one level above the target.
    struct Case {
        QByteArray madeAs;
        QByteArray hostile;
    };
    const Case cases[] = {
        {"xx/evil", "../evil"},
        {"xabs/evil", "/abs/evil"},
        {"a/bb/cc/evil", "a\\..\\..\\evil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostile.toStdString());
        // The harmless entry comes first. An extractor that checked names only as it reached them
        // would already have written good.txt when it met the hostile one.
        const QByteArray cabinet = MakeCabinet(
            m_root.path(), {{QStringLiteral("good.txt"), "good"}, {QString::fromLatin1(c.madeAs), "evil"}});
        const QString cabinetPath = WriteCabinet(RenameEntry(cabinet, c.madeAs, c.hostile));
        // Taken after the cabinet was written and gcab's source folder removed, so a later
        // difference can only come from Extract().
        const QStringList before = FilesBelow(m_root.path());
        const CabinetExtractor::Result result = CabinetExtractor::Extract(cabinetPath, m_target);
        EXPECT_FALSE(result.extracted);
        EXPECT_FALSE(result.errorText.isEmpty());
        EXPECT_TRUE(result.placedPaths.isEmpty());
        EXPECT_EQ(FilesBelow(m_root.path()), before);
        // Unlike FilesBelow(), this listing includes folders, so even an empty folder left behind
        // in the target is noticed.
        EXPECT_TRUE(QDir(m_target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        EXPECT_FALSE(QFile::exists(QStringLiteral("/abs/evil")));
    }
}

TEST_F(CabinetExtraction, DamagedOrForeignFilesPlaceNothing)
{
    const QByteArray cabinet = MakeCabinet(m_root.path(), {{QStringLiteral("a.txt"), QByteArray(20000, 'a')},
                                                           {QStringLiteral("b.txt"), "b"}});
    ASSERT_FALSE(cabinet.isEmpty());
    QByteArray corrupted = cabinet;
    // XOR with 0x55 flips four bits of one byte near the end. The length stays the same, so this
    // damage cannot be noticed by size, unlike the halved cabinet.
    corrupted[corrupted.size() - 20] = static_cast<char>(corrupted[corrupted.size() - 20] ^ 0x55);
    const QByteArray inputs[] = {QByteArray(), QByteArray("not a cabinet at all"), cabinet.left(cabinet.size() / 2),
                                 corrupted};
    for (const QByteArray& bytes : inputs) {
        const CabinetExtractor::Result result = CabinetExtractor::Extract(WriteCabinet(bytes), m_target);
        EXPECT_FALSE(result.extracted);
        EXPECT_FALSE(result.errorText.isEmpty());
        EXPECT_TRUE(QDir(m_target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }
    // Nothing was written under this name, so a cabinet that cannot be opened must also be
    // reported through the result.
    EXPECT_FALSE(CabinetExtractor::Extract(m_root.filePath(QStringLiteral("missing.cab")), m_target).extracted);
}

}  // namespace
