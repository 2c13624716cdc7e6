// The ENTITIES section formatted on threads: real drawings written with
// several threads and short runs give the bytes one thread gives, and an
// entity that cannot be written fails the write either way.

#include "DxfImportSupport.h"

#include <QFile>

namespace {

struct Written {
    bool read = false;
    bool ok = false;
    QByteArray bytes;
};

// Reads the sample and writes its model again the given way; `spoil`
// breaks the entity in the middle first (a layer name with a line break).
Written ReadAndWrite(const QByteArray& sample, int threads, int run, bool spoil = false)
{
    Written written;
    QByteArray in = sample;
    QBuffer device(&in);
    device.open(QIODevice::ReadOnly);
    CDrexaert converter(device);
    written.read = converter.ReadDxfFile() != FALSE;
    if (!written.read) {
        return written;
    }
    const auto& entities = converter.Model().entities;
    if (spoil && !entities.empty()) {
        entities[entities.size() / 2]->SetDxfEntities(QStringLiteral("1F"), QStringLiteral("bad\nlayer"));
    }
    // The converter writes to the device it reads from: the same device,
    // now over the output.
    device.close();
    device.setBuffer(&written.bytes);
    device.open(QIODevice::WriteOnly);
    converter.SetEntityWriting(threads, run);
    written.ok = converter.WriteDxfFile() != FALSE;
    return written;
}

QByteArray Sample(const char* name)
{
    QFile file(QStringLiteral(VRD_SAMPLES_DIR "/dxf/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ThreadedEntityWrite : public ::testing::TestWithParam<const char*> {};

TEST_P(ThreadedEntityWrite, GivesTheBytesOfOneThread)
{
    const QByteArray sample = Sample(GetParam());
    if (sample.isEmpty()) {
        GTEST_SKIP() << "sample missing: " << GetParam();
    }
    const Written plain = ReadAndWrite(sample, 1, CDrexaert::kEntityRun);
    ASSERT_TRUE(plain.read);
    ASSERT_TRUE(plain.ok);
    for (const auto& [threads, run] : {std::pair{4, 7}, std::pair{3, 1}, std::pair{8, 100000}}) {
        const Written threaded = ReadAndWrite(sample, threads, run);
        EXPECT_TRUE(threaded.ok) << threads << " threads, runs of " << run;
        EXPECT_TRUE(threaded.bytes == plain.bytes) << threads << " threads, runs of " << run;
    }
}

TEST_P(ThreadedEntityWrite, AnEntityThatCannotBeWrittenFailsAtTheSamePlace)
{
    const QByteArray sample = Sample(GetParam());
    if (sample.isEmpty()) {
        GTEST_SKIP() << "sample missing: " << GetParam();
    }
    const Written plain = ReadAndWrite(sample, 1, CDrexaert::kEntityRun, true);
    ASSERT_TRUE(plain.read);
    EXPECT_FALSE(plain.ok);
    const Written threaded = ReadAndWrite(sample, 4, 5, true);
    EXPECT_FALSE(threaded.ok);
    // What reached the device depends on when the buffer was last handed
    // over; either is the beginning of the same stream.
    const QByteArray& shorter = threaded.bytes.size() < plain.bytes.size() ? threaded.bytes : plain.bytes;
    const QByteArray& longer = threaded.bytes.size() < plain.bytes.size() ? plain.bytes : threaded.bytes;
    EXPECT_TRUE(longer.startsWith(shorter));
}

INSTANTIATE_TEST_SUITE_P(Samples, ThreadedEntityWrite,
                         ::testing::Values("acadsharp_sample_AC1015_ascii.dxf", "ezdxf_hatches_2.dxf",
                                           "librecad_dim_sample.dxf"));

}  // namespace
