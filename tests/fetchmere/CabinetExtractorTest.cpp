// Extraction is all or nothing: a refused entry name or a damaged cabinet
// writes nothing.

#include "fetchmere/CabinetExtractor.h"
#include "tests/fetchmere/CabinetTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CabinetExtraction : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_target = m_root.filePath(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(m_target));
    }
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
        QFile old(QDir(m_target).filePath(QStringLiteral("wendmoor")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old program");
    }
    const CabinetExtractor::Result result = CabinetExtractor::Extract(WriteCabinet(cabinet), m_target);
    ASSERT_TRUE(result.extracted) << result.errorText.toStdString();
    const QDir target(m_target);
    EXPECT_EQ(result.placedPaths, (QStringList{target.filePath(QStringLiteral("wendmoor")),
                                               target.filePath(QStringLiteral("lib/libupdock.so")),
                                               target.filePath(QStringLiteral("readme.txt"))}));
    EXPECT_EQ(FilesBelow(m_target),
              (QStringList{QStringLiteral("lib/libupdock.so"), QStringLiteral("readme.txt"), QStringLiteral("wendmoor")}));
    QFile program(target.filePath(QStringLiteral("wendmoor")));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_EQ(program.readAll(), "program");
}

TEST_F(CabinetExtraction, OneHostileNameWritesNothingAnywhere)
{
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
        const QByteArray cabinet = MakeCabinet(
            m_root.path(), {{QStringLiteral("good.txt"), "good"}, {QString::fromLatin1(c.madeAs), "evil"}});
        const QString cabinetPath = WriteCabinet(RenameEntry(cabinet, c.madeAs, c.hostile));
        const QStringList before = FilesBelow(m_root.path());
        const CabinetExtractor::Result result = CabinetExtractor::Extract(cabinetPath, m_target);
        EXPECT_FALSE(result.extracted);
        EXPECT_FALSE(result.errorText.isEmpty());
        EXPECT_TRUE(result.placedPaths.isEmpty());
        EXPECT_EQ(FilesBelow(m_root.path()), before);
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
    corrupted[corrupted.size() - 20] = static_cast<char>(corrupted[corrupted.size() - 20] ^ 0x55);
    const QByteArray inputs[] = {QByteArray(), QByteArray("not a cabinet at all"), cabinet.left(cabinet.size() / 2),
                                 corrupted};
    for (const QByteArray& bytes : inputs) {
        const CabinetExtractor::Result result = CabinetExtractor::Extract(WriteCabinet(bytes), m_target);
        EXPECT_FALSE(result.extracted);
        EXPECT_FALSE(result.errorText.isEmpty());
        EXPECT_TRUE(QDir(m_target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }
    EXPECT_FALSE(CabinetExtractor::Extract(m_root.filePath(QStringLiteral("missing.cab")), m_target).extracted);
}

}  // namespace
