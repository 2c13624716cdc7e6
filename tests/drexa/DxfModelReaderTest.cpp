/*
 * Feeds drawings built in memory, and the files of a sample folder, to DxfModelReader and checks
 * the DxfModel it fills: decoded names, kept records, counts of skipped ones, byte positions of
 * block contents and the outcome. Most tests go through ReadModel, which reduces the outcome to
 * success or failure; where the kind of failure matters they use ReadOutcomeOf or the reader
 * itself. The encoding tests join raw bytes by hand because their names must stand in the
 * drawing's own encoding, while the others describe their input as Groups. Each read gets a fresh
 * model, so counts and sizes belong to that read alone.
 */
#include "dxf/DxfModelReader.h"

#include "dxf/CDxfBgnBlk.h"
#include "dxf/CDxfFile.h"
#include "dxf/CDxfLayer.h"
#include "dxf/CDxfText.h"
#include "dxf/DxfModel.h"
#include "dxf/DxfTextEncoding.h"

#include "DxfTestSupport.h"
#include "platform/MessageRecorder.h"

#include <QDir>
#include <QFile>

#include <thread>

#include <gtest/gtest.h>

using DxfTest::Groups;
using DxfTest::MakeBytes;
using DxfTest::Reader;

namespace {

// The stream is destroyed on return, so whatever the tests examine afterwards must be held by the
// model itself.
ReadOutcome ReadOutcomeOf(const QByteArray& bytes, DxfModel& model)
{
    Reader reader(bytes, false);
    return DxfModelReader(*reader.file, model).Read();
}

// Both failure outcomes become FALSE; use ReadOutcomeOf where it matters whether the user saw a
// message.
BOOL ReadModel(const QByteArray& bytes, DxfModel& model)
{
    return ReadOutcomeOf(bytes, model) == ReadOutcome::read ? TRUE : FALSE;
}

// Builds a drawing with one layer whose name goes in byte for byte, in whatever encoding the
// caller chose. A null codePage leaves $DWGCODEPAGE out altogether, which is a different case from
// naming an unknown page.
QByteArray LayerFile(const char* version, const char* codePage, const QByteArray& layerName)
{
    QByteArray bytes = "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\n" + QByteArray(version) + "\r\n";
    if (codePage != nullptr) {
        bytes += "  9\r\n$DWGCODEPAGE\r\n  3\r\n" + QByteArray(codePage) + "\r\n";
    }
    bytes += "  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nTABLE\r\n  2\r\nLAYER\r\n 70\r\n1\r\n"
             "  0\r\nLAYER\r\n  2\r\n" + layerName + "\r\n 70\r\n0\r\n 62\r\n7\r\n  0\r\nENDTAB\r\n"
             "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    return bytes;
}

}  // namespace

TEST(DxfModelReader, TextIsDecodedWithTheDrawingsEncoding)
{
    struct Case {
        const char* version;
        const char* codePage;
        QByteArray layerBytes;
        QString expected;
    };
    // AC1021 and AC1032 are read as UTF-8, even where a code page is named. The older versions
    // follow $DWGCODEPAGE, and fall back to code page 932 when it is absent or unknown. The bytes
    // 95 C7 are 壁 in code page 932, and E9 is é in 1252. In the AC1009 case with a trailing 5C,
    // that byte must come back as a backslash.
    const Case cases[] = {
        {"AC1021", "ANSI_1252", QStringLiteral("壁").toUtf8(), QStringLiteral("壁")},
        {"AC1032", nullptr, QStringLiteral("é").toUtf8(), QStringLiteral("é")},
        {"AC1015", "ANSI_1252", "\xe9", QStringLiteral("é")},
        {"AC1015", "ANSI_932", "\x95\xc7", QStringLiteral("壁")},
        {"AC1012", "dos932", "\x95\xc7", QStringLiteral("壁")},
        {"AC1009", nullptr, "\x95\xc7\\", QStringLiteral("壁\\")},
        {"AC1009", "NO_SUCH_PAGE", "\x95\xc7", QStringLiteral("壁")},
    };
    for (const Case& c : cases) {
        DxfModel model;
        ASSERT_EQ(ReadModel(LayerFile(c.version, c.codePage, c.layerBytes), model), 1) << c.version;
        // Fatal on purpose, since the next line indexes the first item.
        ASSERT_EQ(model.tableItems.size(), 1u);
        // codePage may be null here; a gtest message prints a null pointer as text instead of
        // reading through it.
        EXPECT_EQ(model.tableItems[0]->GetParticularName(), c.expected) << c.version << " " << c.codePage;
    }
}

TEST(DxfModelReader, EqualNameBytesAreDecodedWithEachDrawingsEncoding)
{
    // Entity layer names are shared between records by their bytes; the
    // same bytes read later in a drawing of another code page must still be
    // decoded with that drawing's code page.
    struct Case {
        const char* version;
        const char* codePage;
        QByteArray layerBytes;
        QString expected;
    };
    // The order matters: 95 C7 is read under 932, then under 1252, then under 932 again, so a name
    // remembered from one drawing would show up wrongly in the next. In 1252 the two bytes are a
    // bullet and Ç. The UTF-8 form of 壁 is E5 A3 81; in 1252 the first two are å and £, and 81 has
    // no character, hence the question mark.
    const Case cases[] = {
        {"AC1015", "ANSI_932", "\x95\xc7", QStringLiteral("壁")},
        {"AC1015", "ANSI_1252", "\x95\xc7", QStringLiteral("\u2022\u00c7")},
        {"AC1021", nullptr, QStringLiteral("壁").toUtf8(), QStringLiteral("壁")},
        {"AC1015", "ANSI_1252", QStringLiteral("壁").toUtf8(), QStringLiteral("\u00e5\u00a3?")},
        {"AC1015", "ANSI_932", "\x95\xc7", QStringLiteral("壁")},
    };
    for (const Case& c : cases) {
        QByteArray bytes = "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\n" + QByteArray(c.version) +
                           "\r\n";
        if (c.codePage != nullptr) {
            bytes += "  9\r\n$DWGCODEPAGE\r\n  3\r\n" + QByteArray(c.codePage) + "\r\n";
        }
        bytes += "  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
        // Two records use the same bytes as layer name (8) and as line type name (6), so sharing
        // is exercised within a record as well as between records.
        for (int i = 0; i < 2; ++i) {
            bytes += "  0\r\nLINE\r\n  8\r\n" + c.layerBytes + "\r\n  6\r\n" + c.layerBytes + "\r\n";
        }
        bytes += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
        DxfModel model;
        ASSERT_EQ(ReadModel(bytes, model), 1) << c.version;
        ASSERT_EQ(model.entities.size(), 2u);
        for (const auto& entity : model.entities) {
            EXPECT_EQ(entity->GetLayerName(), c.expected) << c.version << " " << c.codePage;
            EXPECT_EQ(entity->GetPenTypeName(), c.expected) << c.version << " " << c.codePage;
        }
    }
}

TEST(DxfModelReader, RecordsOutliveTheThreadThatReadThem)
{
    // Records share their texts with the reading thread's caches, which end
    // with the thread; the records keep theirs.
    const Groups groups = {{0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {8, "壁"}, {6, "DASHED"}, {330, "1F"},
                           {100, "AcDbEntity"}, {100, "AcDbText"}, {7, "ROMANS"}, {1, "A"}, {100, "AcDbText"},
                           {0, "ENDSEC"}, {0, "EOF"}};
    DxfModel model;
    BOOL read = 0;
    // The result is only stored here and asserted after join, because a fatal assertion inside the
    // lambda would leave just the lambda. The join also makes it valid to read the model without a
    // lock, and guarantees that the thread's caches are gone before the texts are examined.
    std::thread reader([&] { read = ReadModel(MakeBytes(groups), model); });
    reader.join();
    ASSERT_EQ(read, 1);
    ASSERT_EQ(model.entities.size(), 1u);
    const auto* text = dynamic_cast<const CDxfText*>(model.entities[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetEntityType(), QStringLiteral("TEXT"));
    EXPECT_EQ(text->GetLayerName(), QStringLiteral("壁"));
    EXPECT_EQ(text->GetPenTypeName(), QStringLiteral("DASHED"));
    EXPECT_EQ(text->GetOwnerHandle(), QStringLiteral("1F"));
    // The input holds 100/AcDbText twice: the first fills marker 2 and the second, after the text
    // value, fills marker 3.
    EXPECT_EQ(text->GetSubClassMarker2(), QStringLiteral("AcDbText"));
    EXPECT_EQ(text->GetStyleName(), QStringLiteral("ROMANS"));
    EXPECT_EQ(text->GetSubClassMarker3(), QStringLiteral("AcDbText"));
}

TEST(DxfModelReader, EncodingNamesMapToIconv)
{
    // The version decides first: AC1021 gives UTF-8 although ANSI_932 is named. Below that, the
    // number in the page name is carried over, so dos850 becomes CP850, and an empty name gives
    // CP932.
    EXPECT_EQ(DxfTextEncoding::ForDrawing("AC1014", "ANSI_932"), "CP932");
    EXPECT_EQ(DxfTextEncoding::ForDrawing("AC1012", "dos850"), "CP850");
    EXPECT_EQ(DxfTextEncoding::ForDrawing("AC1018", ""), "CP932");
    EXPECT_EQ(DxfTextEncoding::ForDrawing("AC1021", "ANSI_932"), "UTF-8");
}

TEST(DxfModelReader, UnknownSectionsAndRecordsArePassedOver)
{
    const Groups groups = {{0, "SECTION"}, {2, "THUMBNAILIMAGE"}, {90, "4"}, {310, "00FF"}, {0, "ENDSEC"},
                           {999, "comment"},
                           {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "A"},
                           {0, "MYRECORD"}, {2, "B"}, {0, "LAYER"}, {2, "C"}, {0, "ENDTAB"}, {0, "ENDSEC"},
                           {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "0"}, {0, "3DFACE"}, {8, "0"},
                           {0, "ENDSEC"}, {0, "EOF"}};
    DxfModel model;
    ASSERT_EQ(ReadModel(MakeBytes(groups), model), 1);
    // The two items are layers A and C. The 2/"B" group goes with the unknown MYRECORD, and the
    // layer after it must still be read.
    EXPECT_EQ(model.tableItems.size(), 2u);
    // A skipped section counts once under its own name, however many groups it holds; records
    // count under their type name.
    EXPECT_EQ(model.skipped.value("THUMBNAILIMAGE"), 1);
    EXPECT_EQ(model.skipped.value("MYRECORD"), 1);
    ASSERT_EQ(model.entities.size(), 1u);
    EXPECT_EQ(model.entities[0]->GetEntityType(), QStringLiteral("LINE"));
    EXPECT_EQ(model.skipped.value("3DFACE"), 1);
}

TEST(DxfModelReader, BlockEntitiesAreReadWithTheirPosition)
{
    // The input is split just before the first entity, so the length of the head is the byte
    // offset at which the 0/LINE pair begins.
    const Groups head = {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {8, "0"}, {2, "B1"}, {70, "0"}};
    const Groups rest = {{0, "LINE"}, {8, "0"}, {0, "VIEWPORT"}, {8, "0"}, {0, "ENDBLK"}, {8, "0"},
                         {0, "BLOCK"}, {8, "0"}, {2, "EMPTY"}, {0, "ENDBLK"}, {8, "0"},
                         {0, "ENDSEC"}, {0, "EOF"}};
    const QByteArray headBytes = MakeBytes(head);
    DxfModel model;
    ASSERT_EQ(ReadModel(headBytes + MakeBytes(rest), model), 1);
    // BLOCK and ENDBLK are stored as separate records, so two blocks give four.
    EXPECT_EQ(model.blocks.size(), 4u);
    // EMPTY contains no entity and therefore gets no position, yet it still has an empty entity
    // list, as checked below.
    EXPECT_EQ(model.blockEntityPositions.size(), 1);
    EXPECT_EQ(model.blockEntityPositions.value("B1"), static_cast<quint64>(headBytes.size()));
    ASSERT_EQ(model.blockEntities.at("B1").size(), 1u);
    EXPECT_EQ(model.blockEntities.at("B1")[0]->GetEntityType(), QStringLiteral("LINE"));
    EXPECT_TRUE(model.blockEntities.at("EMPTY").empty());
    EXPECT_EQ(model.skipped.value("VIEWPORT"), 1);
    EXPECT_TRUE(model.entities.empty());
}

TEST(DxfModelReader, ABlockFirstEntityOfAnUnknownKindStillMarksItsPosition)
{
    const Groups head = {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {8, "0"}, {2, "B1"}};
    const Groups rest = {{0, "3DFACE"}, {8, "0"}, {0, "CIRCLE"}, {8, "0"}, {40, "1.0"}, {0, "ENDBLK"},
                         {0, "LINE"}, {8, "0"}, {0, "ENDSEC"}, {0, "EOF"}};
    const QByteArray headBytes = MakeBytes(head);
    DxfModel model;
    ASSERT_EQ(ReadModel(headBytes + MakeBytes(rest), model), 1);
    // The position is that of the skipped 3DFACE, not of the CIRCLE that is kept: it marks where
    // the block's content starts, whether or not the first entity is known.
    EXPECT_EQ(model.blockEntityPositions.value("B1"), static_cast<quint64>(headBytes.size()));
    ASSERT_EQ(model.blockEntities.at("B1").size(), 1u);
    EXPECT_EQ(model.skipped.value("3DFACE"), 1);
    EXPECT_EQ(model.skipped.value("LINE"), 1);   // after ENDBLK: in no block
}

// The outcome tells a caller whether the user has been told: a cut between
// records shows nothing, damage inside a record and a binary file show the
// read error once, and an empty file is an empty drawing.
TEST(DxfModelReader, OutcomeTellsWhetherTheFailureWasShown)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        ReadOutcome outcome;
        QStringList messages;
    };
    const Case cases[] = {
        {"cut before EOF", MakeBytes({{0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}}), ReadOutcome::failedSilently,
         {}},
        {"empty file", QByteArray(), ReadOutcome::read, {}},
        {"binary", QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22), ReadOutcome::failedShown,
         {QStringLiteral("読込エラー： 0 行でエラーが発生しました.\n処理を中止します.")}},
        {"end inside a record", MakeBytes({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"},
                                           {0, "LAYER"}, {2, "A"}}),
         ReadOutcome::failedShown, {QStringLiteral("読込エラー： 12 行でエラーが発生しました.\n処理を中止します.")}},
    };
    for (const Case& c : cases) {
        // Created before the read and anew for each case, so Texts holds just the messages of this
        // case.
        MessageRecorder recorder;
        DxfModel model;
        EXPECT_EQ(ReadOutcomeOf(c.bytes, model), c.outcome) << c.name;
        EXPECT_EQ(recorder.Texts(), c.messages) << c.name;
    }
}

TEST(DxfModelReader, EverySampleReadsToItsEnd)
{
    // The macro is joined to "/dxf" by the preprocessor's literal concatenation, so the build must
    // define it as a string literal.
    const QDir folder(QStringLiteral(VRD_SAMPLES_DIR "/dxf"));
    if (!folder.exists()) {
        GTEST_SKIP() << "sample folder missing: " << VRD_SAMPLES_DIR;
    }
    const QStringList names = folder.entryList({"*.dxf", "*.DXF"}, QDir::Files, QDir::Name);
    // A missing folder skips the test, but a folder without any drawing fails it; otherwise the
    // loop would pass without checking anything.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        MessageRecorder recorder;
        // The stream is built here and not through the helper because it is asked below whether
        // the file was binary.
        CDxfFile stream(&file);
        DxfModel model;
        const ReadOutcome read = DxfModelReader(stream, model).Read();
        if (stream.IsBinaryDxf()) {
            EXPECT_EQ(read, ReadOutcome::failedShown) << name.toStdString();
            EXPECT_EQ(recorder.Texts().size(), 1) << name.toStdString();
        } else {
            EXPECT_EQ(read, ReadOutcome::read) << name.toStdString();
            EXPECT_TRUE(recorder.Texts().isEmpty()) << name.toStdString();
        }
    }
}

TEST(DxfModelReader, TruncatedSamplesFailCleanly)
{
    const QDir folder(QStringLiteral(VRD_SAMPLES_DIR "/dxf"));
    if (!folder.exists()) {
        GTEST_SKIP() << "sample folder missing: " << VRD_SAMPLES_DIR;
    }
    for (const QString& name : folder.entryList({"*.dxf", "*.DXF"}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.size() > 100000 || !file.open(QIODevice::ReadOnly)) {
            continue;   // the small files cover every path; keeps the suite fast
        }
        const QByteArray bytes = file.readAll();
        // A cut after 0/"EOF" only drops what follows the drawing.
        const qsizetype eofEnd =
            bytes.startsWith("AutoCAD Binary DXF") ? bytes.size() + 1 : bytes.indexOf("\nEOF") + 4;
        // Cuts after one to four fifths of the file; the whole file is left to the previous test.
        for (int part = 1; part < 5; ++part) {
            MessageRecorder recorder;
            DxfModel model;
            const qsizetype cut = bytes.size() * part / 5;
            // A cut reads successfully only if it keeps the complete "\nEOF", whose four
            // characters eofEnd includes. In a file of 1000 bytes with eofEnd at 650, the cuts at
            // 200, 400 and 600 must fail and the one at 800 must succeed. For a binary file eofEnd
            // lies beyond the size, so every cut must fail.
            EXPECT_EQ(ReadModel(bytes.left(cut), model), cut >= eofEnd ? 1 : 0) << name.toStdString() << " cut at " << cut;
        }
    }
}
