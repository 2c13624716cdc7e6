// Converting the entities while the file is read (ReadAndConvertDxfFile)
// gives what reading first and converting after gives: the same elements
// under the same IDs, the same tables and paper, the same messages.

#include "DxfImportSupport.h"

#include "platform/CArchive.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using DxfTest::Groups;
using DxfTest::Imported;
using Way = Imported::Way;

// Every element of every map with its ID, the layer table, the paper and
// the counter, as bytes.
QByteArray Bytes(Imported& imported)
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    {
        CArchive ar(&device, CArchive::store);
        auto write = [&ar](auto& map) {
            ar << static_cast<quint32>(map.GetCount());
            map.ForEach([&ar](UINT id, auto& element) {
                ar << static_cast<quint32>(id);
                element.Serialize(ar);
            });
        };
        write(imported.dots);
        write(imported.lines);
        write(imported.polylines);
        write(imported.circles);
        write(imported.arcs);
        write(imported.ellipses);
        write(imported.ellipseArcs);
        write(imported.splines);
        write(imported.texts);
        write(imported.figures);
        write(imported.leaders);
        write(imported.fills);
        write(imported.outlines);
        write(imported.layers);
        imported.paper.Serialize(ar);
        ar << static_cast<quint32>(imported.nextId);
    }
    return bytes;
}

// A POLYLINE of `count` vertices and its SEQEND.
Groups PolylineGroups(int count, double y)
{
    Groups groups = {{0, "POLYLINE"}, {8, "配管"}, {66, "1"}, {70, "0"}};
    for (int i = 0; i < count; ++i) {
        groups.insert(groups.end(), {{0, "VERTEX"}, {8, "配管"}, {10, QString::number(i * 0.5)},
                                     {20, QString::number(y + i % 7)}, {42, i % 5 == 0 ? "0.25" : "0"}});
    }
    groups.push_back({0, "SEQEND"});
    return groups;
}

// `count` entities of the kinds converted while reading, with long
// polylines whose vertices run past the reader's chunks of records.
Groups PlainEntities(int count)
{
    Groups groups;
    for (int i = 0; i < count; ++i) {
        const QString at = QString::number(i * 0.25);
        switch (i % 8) {
        case 0:
            groups.insert(groups.end(), {{0, "LINE"}, {8, "壁"}, {62, "1"}, {10, at}, {20, "1.5"}, {11, "7"}, {21, at}});
            break;
        case 1:
            groups.insert(groups.end(), {{0, "TEXT"}, {8, "文字"}, {10, at}, {20, "2"}, {40, "3.5"},
                                         {1, QStringLiteral("寸法 %1").arg(i)}});
            break;
        case 2:
            groups.insert(groups.end(), {{0, "CIRCLE"}, {8, "0"}, {6, "DASHED"}, {10, at}, {20, at}, {40, "12.5"}});
            break;
        case 3:
            groups.insert(groups.end(), {{0, "ARC"}, {8, "壁"}, {10, at}, {20, "4"}, {40, "3"}, {50, "10"}, {51, "200"}});
            break;
        case 4:
            groups.insert(groups.end(), {{0, "LWPOLYLINE"}, {8, "0"}, {90, "3"}, {70, "1"}, {10, at}, {20, "0"},
                                         {42, "0.5"}, {10, "3"}, {20, at}, {10, "5"}, {20, "6"}});
            break;
        case 5: {
            const Groups polyline = PolylineGroups(i % 1000 == 997 ? 1500 : 3 + i % 4, i);
            groups.insert(groups.end(), polyline.begin(), polyline.end());
            break;
        }
        case 6:
            groups.insert(groups.end(), {{0, "POINT"}, {8, "0"}, {10, at}, {20, "9"}});
            break;
        default:
            groups.insert(groups.end(), {{0, "ELLIPSE"}, {8, "0"}, {10, at}, {20, "3"}, {11, "4"}, {21, "1"},
                                         {40, "0.5"}, {41, "0"}, {42, "6.283185307179586"}});
            break;
        }
    }
    return groups;
}

const Groups kLayers = DxfTest::Layers({{0, "LAYER"}, {2, "壁"}, {70, "0"}, {62, "3"}, {6, "CONTINUOUS"},
                                        {0, "LAYER"}, {2, "文字"}, {70, "0"}, {62, "5"}, {6, "CONTINUOUS"},
                                        {0, "LAYER"}, {2, "配管"}, {70, "0"}, {62, "-2"}, {6, "CONTINUOUS"}});

QByteArray WithEof(Groups groups)
{
    groups.push_back({0, "EOF"});
    return DxfTest::MakeBytes(groups);
}

}  // namespace

class DxfConvertWhileReading : public DxfTest::DrexaertTest {
protected:
    bool m_elementsExpected = true;

    // Both ways on the bytes: the same result and the same messages.
    void ExpectSameBothWays(const QByteArray& bytes, bool read = true)
    {
        m_messages.Clear();
        Imported after(bytes, CDrexaert::kMaxExpandedElements, CDrexaert::EntityRecords::released, Way::afterRead);
        const QStringList afterMessages = m_messages.Texts();
        m_messages.Clear();
        Imported whileReading(bytes, CDrexaert::kMaxExpandedElements, CDrexaert::EntityRecords::released,
                              Way::whileReading);
        EXPECT_EQ(m_messages.Texts(), afterMessages);
        EXPECT_EQ(after.read, read);
        EXPECT_EQ(whileReading.read, read);
        // After a failed read the other way converted nothing: the borrowed
        // maps, tables, paper and counter are as they were given.
        EXPECT_EQ(Bytes(whileReading), Bytes(after));
        EXPECT_EQ(whileReading.nextId > 1, read && m_elementsExpected);
    }
};

TEST_F(DxfConvertWhileReading, GivesTheElementsOfConvertingAfterTheRead)
{
    struct Case {
        const char* name;
        Groups entities;
    };
    const Groups block = DxfTest::Block("柱", 1.0, 2.0, DxfTest::LineGroups(0, 0, 5, 5));
    const Groups mtext = {{0, "MTEXT"}, {5, "2F0"}, {8, "文字"}, {10, "1"}, {20, "2"}, {40, "2.5"},
                          {1, "引出し注記"}};
    const Groups leader = {{0, "LEADER"}, {8, "0"}, {340, "2F0"}, {76, "2"}, {10, "0"}, {20, "0"},
                           {10, "5"},     {20, "5"}};
    const Case cases[] = {
        // Every record converted while the file is read.
        {"plain", PlainEntities(4000)},
        // A leader's text before the leader, then a block insert: the
        // conversion stops at the MTEXT, the rest converts after the read.
        {"annotation first",
         DxfTest::Join({PlainEntities(3000), mtext, PlainEntities(2000), leader, DxfTest::Insert("柱", 3, 4),
                        PlainEntities(2000)})},
        // Stopped at an insert right after a polyline that crosses a chunk.
        {"insert after polylines", DxfTest::Join({PlainEntities(1030), DxfTest::Insert("柱", 3, 4), PlainEntities(50)})},
        {"empty section", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_elementsExpected = !c.entities.empty();
        ExpectSameBothWays(WithEof(DxfTest::Join({DxfTest::Section("TABLES", kLayers),
                                                   DxfTest::Section("BLOCKS", block),
                                                   DxfTest::Section("ENTITIES", c.entities)})));
    }
}

// Sections after the entities that change how they convert: the file is
// read again and converted after the read, with the same result.
TEST_F(DxfConvertWhileReading, ReadsAgainWhenTablesOrEntitiesFollowTheEntities)
{
    const Groups entities = DxfTest::Section("ENTITIES", PlainEntities(3000));
    const Groups cases[] = {
        DxfTest::Join({entities, DxfTest::Section("TABLES", kLayers)}),
        DxfTest::Join({DxfTest::Section("TABLES", kLayers), entities,
                       DxfTest::Section("BLOCKS", DxfTest::Block("柱", 0, 0, DxfTest::LineGroups(0, 0, 1, 1)))}),
        DxfTest::Join({DxfTest::Section("TABLES", kLayers), entities, entities}),
        // Only passed-over sections after the entities: nothing read again.
        DxfTest::Join({DxfTest::Section("TABLES", kLayers), entities, DxfTest::Section("OBJECTS", {}),
                       DxfTest::Section("THUMBNAILIMAGE", {{90, "0"}})}),
    };
    for (const Groups& groups : cases) {
        ExpectSameBothWays(WithEof(groups));
    }
}

// A file cut among its entities fails both ways with the same message,
// shown on the calling thread, and changes nothing borrowed.
TEST_F(DxfConvertWhileReading, FailsAsTheReadDoesAmongTheEntities)
{
    const QByteArray whole = WithEof(DxfTest::Join({DxfTest::Section("TABLES", kLayers),
                                                    DxfTest::Section("ENTITIES", PlainEntities(5000))}));
    // Inside a record, its last value missing: the read error is shown once.
    const qsizetype insideRecord = whole.indexOf("\r\n 10\r\n", whole.size() * 3 / 4) + 7;
    ExpectSameBothWays(whole.left(insideRecord), false);
    EXPECT_EQ(m_messages.Texts().size(), 1);
    // Between two records.
    const qsizetype betweenRecords = whole.indexOf("\r\n  0\r\n", whole.size() / 2) + 2;
    ExpectSameBothWays(whole.left(betweenRecords), false);
    // Cut inside a TABLES section after the entities: failed, not read
    // again, its message shown once.
    const QByteArray tablesAfter = WithEof(DxfTest::Join({DxfTest::Section("ENTITIES", PlainEntities(2000)),
                                                          DxfTest::Section("TABLES", kLayers)}));
    ExpectSameBothWays(tablesAfter.left(tablesAfter.lastIndexOf("\r\n 62\r\n") + 8), false);
    EXPECT_EQ(m_messages.Texts().size(), 1);
}

TEST_F(DxfConvertWhileReading, SampleFilesConvertAlikeBothWays)
{
    const QDir folder(QStringLiteral(VRD_SAMPLES_DIR "/dxf"));
    if (!folder.exists()) {
        GTEST_SKIP() << "sample folder missing: " << VRD_SAMPLES_DIR;
    }
    int files = 0;
    for (const QString& name : folder.entryList({QStringLiteral("*.dxf")}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(name.toStdString());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        m_messages.Clear();
        const Imported kept(bytes);
        m_elementsExpected = kept.nextId > 1;
        ExpectSameBothWays(bytes, kept.read);
        ++files;
    }
    EXPECT_GT(files, 0);
}
