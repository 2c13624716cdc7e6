// Every kept input of the JWW fuzz entry runs through the entry again, so
// that a fault once found stays fixed.

#include "WallinTestSupport.h"

#include "fuzz/entries/FuzzJwwFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace WallinTest;

namespace {

QString InputDir()
{
    return QStringLiteral(VRD_FUZZ_DATA_DIR "/fuzz_jww_file");
}

QByteArray Input(const QString& name)
{
    QFile file(InputDir() + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(FuzzJwwFileReplayTest, EveryKeptInputRunsThroughTheEntry)
{
    const QStringList names = QDir(InputDir()).entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = Input(name);
        FuzzJwwFile(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    }
}

TEST(FuzzJwwFileReplayTest, KeptDamagesFailWithTheArchiveError)
{
    struct Case {
        const char* name;
        CArchiveException::Cause cause;
    };
    const Case cases[] = {
        {"bad_magic.jww", CArchiveException::genericException},
        // A 43 KB file of 400 inserts, each expanding to half a million lines:
        // within the bound of one insert, far past that of one file.
        {"block_bomb.jww", CArchiveException::genericException},
        {"cut_in_second_definition.jww", CArchiveException::endOfFile},
        {"nested_definitions.jww", CArchiveException::genericException},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = Input(QLatin1String(c.name));
        ASSERT_FALSE(bytes.isEmpty()) << c.name;
        EXPECT_EQ(ReadFailure(bytes), c.cause) << c.name;
    }
}

// The limits of block expansion are the converter's: lowered, they refuse a
// file the limits of an open read whole, through the same check.
TEST(FuzzJwwFileReplayTest, LoweredBlockLimitsRefuseWhatAnOpenReads)
{
    const QByteArray bytes = Input(QStringLiteral("block_cycles.jww"));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(ReadFailure(bytes), CArchiveException::none);
    CWallinert converter;
    converter.SetBlockLimits({0, 1});   // it places one line
    try {
        ReadJww(bytes, converter);
        ADD_FAILURE() << "read past the lowered limits";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::genericException);
    }
}
