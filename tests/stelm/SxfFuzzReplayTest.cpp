// Every input kept from fuzzing the SXF readers runs through its entry again.

#include "fuzz/entries/FuzzSxfP21.h"
#include "fuzz/entries/FuzzSxfSfc.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct Corpus {
    const char* folder;
    void (*entry)(const uint8_t*, size_t);
};

class FuzzReplay : public ::testing::TestWithParam<Corpus> {};

// Nothing is expected of an entry's result, as it returns void; the test passes when each call
// comes back.
TEST_P(FuzzReplay, EveryKeptInputRunsToItsEnd)
{
    const QDir folder(QStringLiteral(VRD_FUZZ_DATA_DIR "/") + QString::fromLatin1(GetParam().folder));
    const QStringList files = folder.entryList(QDir::Files);
    // A missing folder lists no files either, so a wrong path fails here instead of passing with
    // nothing replayed.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        SCOPED_TRACE(name.toStdString());
        GetParam().entry(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    }
}

// The folder name doubles as the test name, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Entries, FuzzReplay,
    ::testing::Values(Corpus{"fuzz_sxf_p21", FuzzSxfP21}, Corpus{"fuzz_sxf_sfc", FuzzSxfSfc}),
    [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
