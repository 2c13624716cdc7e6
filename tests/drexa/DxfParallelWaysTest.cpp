// Reading the ENTITIES section and writing long record lists on the worker
// pool give what reading and writing one record at a time give: the same
// outcome, messages, line count, records, values and bytes.

#include "DxfTestSupport.h"

#include "dxf/CDrexaert.h"
#include "dxf/CDxfFile.h"
#include "dxf/DxfEntityRuns.h"
#include "dxf/DxfModel.h"
#include "dxf/DxfModelReader.h"
#include "platform/CException.h"
#include "platform/MessageRecorder.h"
#include "platform/WorkerPool.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Everything a read leaves that the parallel way could change: each entity
// as its kind and the bytes it writes (every value it keeps).
struct ReadResult {
    ReadOutcome outcome = ReadOutcome::failedSilently;
    QStringList messages;
    int lines = 0;
    QMap<QString, int> skipped;
    std::vector<std::string> entities;

    bool operator==(const ReadResult&) const = default;
};

ReadResult Read(const QByteArray& bytes, size_t runMinimum)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    MessageRecorder recorder;
    CDxfFile file(&buffer);
    DxfModel model;
    DxfModelReader reader(file, model);
    reader.SetEntityRunMinimum(runMinimum);
    ReadResult result;
    result.outcome = reader.Read();
    result.messages = recorder.Texts();
    result.lines = file.GetLineCount();
    result.skipped = model.skipped;
    for (const std::unique_ptr<CDxfEntities>& entity : model.entities) {
        CDxfFile out{CDxfFile::Collecting{}};
        std::string written = entity->GetEntityType().toStdString() + '|';
        try {
            written += entity->WriteDxfData(&out) ? "written|" : "refused|";
        } catch (const CException&) {
            written += "thrown|";
        }
        result.entities.push_back(written + out.CollectedWrites());
    }
    return result;
}

constexpr size_t kOneByOne = std::numeric_limits<size_t>::max();

// An ENTITIES-only file of `count` lines, texts (Japanese) and circles.
QByteArray EntitiesFile(int count, const DxfTest::Groups& extra = {})
{
    DxfTest::Groups groups = {{0, "SECTION"}, {2, "ENTITIES"}};
    for (int i = 0; i < count; ++i) {
        const QString at = QString::number(i * 0.25);
        switch (i % 3) {
        case 0:
            groups.insert(groups.end(), {{0, "LINE"}, {8, "壁"}, {10, at}, {20, "1.5"}, {11, "7"}, {21, at}});
            break;
        case 1:
            groups.insert(groups.end(), {{0, "TEXT"}, {8, "文字"}, {10, at}, {20, "2"}, {40, "3.5"},
                                         {1, QStringLiteral("寸法 %1").arg(i)}});
            break;
        default:
            groups.insert(groups.end(), {{0, "CIRCLE"}, {8, "0"}, {62, "3"}, {10, at}, {20, at}, {40, "12.5"}});
            break;
        }
        if (i == count / 2) {
            groups.insert(groups.end(), extra.begin(), extra.end());
        }
    }
    groups.insert(groups.end(), {{0, "ENDSEC"}, {0, "EOF"}});
    return DxfTest::MakeBytes(groups);
}

bool HasWorkers() { return WorkerPool::Shared().Workers() > 0; }

}  // namespace

TEST(DxfParallelWays, EverySampleReadsAsOneByOne)
{
    const QDir folder(QStringLiteral(VRD_SAMPLES_DIR "/dxf"));
    if (!folder.exists()) {
        GTEST_SKIP() << "sample folder missing: " << VRD_SAMPLES_DIR;
    }
    for (const QString& name : folder.entryList({"*.dxf", "*.DXF"}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        const ReadResult oneByOne = Read(bytes, kOneByOne);
        EXPECT_TRUE(Read(bytes, 1) == oneByOne) << name.toStdString();
        // Cut files: the section's end is missing, the runs give up and the
        // one-by-one read shows its message at its line.
        if (bytes.size() < 100000) {
            for (int part = 1; part < 4; ++part) {
                const QByteArray cut = bytes.left(bytes.size() * part / 4);
                EXPECT_TRUE(Read(cut, 1) == Read(cut, kOneByOne)) << name.toStdString() << " cut " << part;
            }
        }
    }
}

TEST(DxfParallelWays, GeneratedFilesReadAsOneByOne)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const QByteArray whole = EntitiesFile(3000);
    const Case cases[] = {
        {"whole", whole},
        // An application group left open swallows the next 0 group: an
        // entity then reads past where a run would end.
        {"open application group", EntitiesFile(3000, {{0, "POINT"}, {102, "{APP"}, {0, "LINE"}, {10, "1"}})},
        {"unknown kinds", EntitiesFile(3000, {{0, "WIPEOUT"}, {8, "0"}, {0, "3DFACE"}, {10, "1"}})},
        {"cut inside an entity", whole.left(whole.size() / 2)},
        {"no ENDSEC", whole.left(whole.lastIndexOf("ENDSEC") - 5)},
        {"damaged code line", QByteArray(whole).replace(whole.size() / 2, 0, "\r\n")},
    };
    for (const Case& c : cases) {
        const ReadResult oneByOne = Read(c.bytes, kOneByOne);
        EXPECT_TRUE(Read(c.bytes, 1) == oneByOne) << c.name;
    }
    EXPECT_EQ(Read(whole, 1).entities.size(), 3000u);
}

TEST(DxfParallelWays, RunsReadOnlyWhereEachEndsAtTheNext)
{
    if (!HasWorkers()) {
        GTEST_SKIP() << "one core: the section is always read one by one";
    }
    struct Case {
        const char* name;
        QByteArray bytes;
        DxfEntityRuns::Result result;
    };
    const Case cases[] = {
        {"plain", EntitiesFile(400), DxfEntityRuns::Result::read},
        {"open application group", EntitiesFile(400, {{0, "POINT"}, {102, "{APP"}, {0, "LINE"}, {10, "1"}}),
         DxfEntityRuns::Result::notRead},
    };
    for (const Case& c : cases) {
        DxfTest::Reader reader(c.bytes, false);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(reader.file->ReadGroup()) << c.name;   // SECTION, ENTITIES, the first entity
        }
        const int lines = reader.file->GetLineCount();
        DxfModel model;
        EXPECT_EQ(DxfEntityRuns::Read(*reader.file, model, 1), c.result) << c.name;
        if (c.result == DxfEntityRuns::Result::read) {
            EXPECT_TRUE(reader.file->IsStringValue("ENDSEC")) << c.name;
            EXPECT_EQ(model.entities.size(), 400u) << c.name;
            EXPECT_EQ(reader.file->GetLineCount(), Read(c.bytes, kOneByOne).lines - 2) << c.name;
        } else {
            // Back on the first entity, as if nothing had been tried.
            EXPECT_TRUE(reader.file->IsStringValue("LINE")) << c.name;
            EXPECT_EQ(reader.file->GetLineCount(), lines) << c.name;
            EXPECT_TRUE(model.entities.empty()) << c.name;
        }
    }
}

TEST(DxfParallelWays, LongListsWriteTheBytesOfOneByOne)
{
    // Enough entities for the formatting on threads, across several
    // batches; the converter reads them and writes its model back after
    // the bytes it read (the device is its one stream).
    const QByteArray source = EntitiesFile(20000);
    QByteArray data = source;
    QBuffer device(&data);
    device.open(QIODevice::ReadWrite);
    CDrexaert converter(device);
    ASSERT_TRUE(converter.ReadDxfFile());
    ASSERT_EQ(converter.Model().entities.size(), 20000u);

    QByteArray expected;
    QBuffer expectedDevice(&expected);
    expectedDevice.open(QIODevice::WriteOnly);
    CDxfFile oneByOne(&expectedDevice);
    for (const std::unique_ptr<CDxfEntities>& entity : converter.Model().entities) {
        ASSERT_TRUE(entity->WriteDxfData(&oneByOne));
    }

    ASSERT_TRUE(device.seek(device.size()));
    ASSERT_TRUE(converter.WriteDxfFile());
    const QByteArray saved = data.mid(source.size());
    const QByteArray sectionStart = "  2\r\nENTITIES\r\n";
    const qsizetype at = saved.indexOf(sectionStart);
    ASSERT_GE(at, 0);
    EXPECT_TRUE(saved.mid(at + sectionStart.size(), expected.size()) == expected);
    EXPECT_TRUE(saved.mid(at + sectionStart.size() + expected.size()).startsWith("  0\r\nENDSEC\r\n"));
}
