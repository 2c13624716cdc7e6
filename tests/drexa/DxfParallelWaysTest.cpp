// Writing long record lists on the worker pool gives the bytes that writing
// one record at a time gives.

#include "DxfTestSupport.h"

#include "dxf/CDrexaert.h"
#include "dxf/CDxfFile.h"
#include "dxf/DxfModel.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// An ENTITIES-only file of `count` lines, texts (Japanese) and circles.
QByteArray EntitiesFile(int count)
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
    }
    groups.insert(groups.end(), {{0, "ENDSEC"}, {0, "EOF"}});
    return DxfTest::MakeBytes(groups);
}

}  // namespace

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
