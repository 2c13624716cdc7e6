#include "DocumentTestSupport.h"
#include "NativeFileTestSupport.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "core/document/DocumentPainting.h"
#include "core/document/NativeContentReader.h"
#include "platform/CException.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CJChar.h"
#include "tests/figbase/elements/PictureTestSupport.h"

#include <QBuffer>
#include <QFile>

namespace {

QByteArray Utf16(const char* text)
{
    const QString s = QString::fromLatin1(text);
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

// A 6 x 4 pixel picture placed at (20, 30).
CVrdPicture MakeTestPicture()
{
    CVrdPicture picture = picturetest::MakePicture(6, 4, 24, 1000);
    picture.SetImagePos(CDPoint(20, 30), 1.0, 1.0, 0.0);
    return picture;
}

// A drawing with two lines, an arrow, an embedded object (ID 3) and a
// picture (ID 4).
void FillDrawing(CVrdDoc& doc)
{
    ASSERT_TRUE(doc.OnNewDocument());
    const UINT first = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    doc.AddDrawData(MakeLine(0, 5, 10, 5));
    doc.AddArrowCodeOfDrawData(first, 3, CVrdDoc::kEndArrow);
    auto* element = new CJOleData(CDRect(10, 10, 50, 30), 1);
    auto* item = new CVrdCntrItem(&doc, element);
    item->SetContent(QByteArray("object content \x01\x02", 17));
    element->SetCntrItem(item);
    doc.AddItem(item);
    ASSERT_NE(doc.AddDrawData(element), 0u);
    ASSERT_EQ(doc.AddDrawData(MakeTestPicture()), 4u);
}

}  // namespace

TEST_F(DocumentTest, NewDrawingIsWrittenWithMarkerVersionAndGroupsInMapOrder)
{
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    QTemporaryDir dir;
    const QString path = dir.filePath("new.vrd");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const QByteArray bytes = ReadFile(path);

    QByteArray head("\xFF\xFE\xFF\x15", 4);
    head += Utf16("CREATED BY TAVREL_CAD");
    head += QByteArray("\x02\x00\x00\x00", 4);
    EXPECT_EQ(bytes.left(head.size()), head);

    // The group table follows paper, scale index and counter: its records
    // come in the map's own order, which a reread reproduces.
    CVrdDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path));
    std::vector<UINT> written;
    std::vector<UINT> read;
    doc.GroupTable().ForEach([&](UINT code, const CDrawGroup&) { written.push_back(code); });
    again.GroupTable().ForEach([&](UINT code, const CDrawGroup&) { read.push_back(code); });
    EXPECT_EQ(written, read);
    EXPECT_EQ(again.FileVersion(), 2u);
}

TEST_F(DocumentTest, RoundTripKeepsEverythingTheFileCarries)
{
    CVrdDoc doc;
    FillDrawing(doc);
    QTemporaryDir dir;
    const QString path = dir.filePath("drawing.vrd");
    ASSERT_TRUE(doc.OnSaveDocument(path));

    CVrdDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path));
    EXPECT_EQ(again.DrawingPaper().DrawingName(), doc.DrawingPaper().DrawingName());
    EXPECT_EQ(again.DrawingPaper().PaperType(), 3u);
    EXPECT_EQ(again.ScaleIndex(), doc.ScaleIndex());
    EXPECT_EQ(again.GetDrawDataID(), doc.GetDrawDataID());
    EXPECT_EQ(again.LayerTable().GetCount(), doc.LayerTable().GetCount());
    EXPECT_EQ(again.DrawDataMap<CDSline>().GetCount(), 2);
    EXPECT_EQ(again.GetArrowCodeOfDrawData(1, CVrdDoc::kEndArrow), 3u);
    ASSERT_EQ(again.OleDataIds().GetSize(), 1);
    EXPECT_EQ(again.OleDataIds()[0], 3u);
    const CJOleData* element = again.OleData(0);
    ASSERT_NE(element->GetCntrItem(), nullptr);
    EXPECT_EQ(element->GetCntrItem()->Content(), QByteArray("object content \x01\x02", 17));
    EXPECT_TRUE(element->GetOlePosition() == CDRect(10, 10, 50, 30));
    CVrdPicture picture;
    ASSERT_TRUE(again.GetDrawData(4u, picture));
    EXPECT_TRUE(picture.Equals(MakeTestPicture()));
    EXPECT_EQ(again.PictureMap().GetCount(), 1);

    // Written again and read back, the drawing and the object's content stay.
    const QString second = dir.filePath("second.vrd");
    ASSERT_TRUE(again.OnSaveDocument(second));
    CVrdDoc third;
    ASSERT_TRUE(third.OnOpenDocument(second));
    EXPECT_EQ(third.DrawDataMap<CDSline>().GetCount(), 2);
    EXPECT_EQ(third.GetDrawDataID(), doc.GetDrawDataID());
    ASSERT_EQ(third.OleDataIds().GetSize(), 1);
    EXPECT_EQ(third.OleData(0)->GetCntrItem()->Content(), QByteArray("object content \x01\x02", 17));
    EXPECT_EQ(third.Items().size(), 1u);
    ASSERT_TRUE(third.GetDrawData(4u, picture));
    EXPECT_TRUE(picture.Equals(MakeTestPicture()));
}

TEST_F(DocumentTest, SavingAndBackupWritesEmptyTheSelection)
{
    for (const bool backup : {false, true}) {
        CVrdDoc doc;
        FillDrawing(doc);
        doc.SetSelectDataID(1);
        doc.SetSelectDataID(4);
        QTemporaryDir dir;
        ASSERT_TRUE(backup ? doc.OnAutoSaveDocument(dir.filePath("copy.$rd"))
                           : doc.OnSaveDocument(dir.filePath("copy.vrd")));
        EXPECT_EQ(doc.SelectDataNumber(), 0) << "backup " << backup;
        EXPECT_EQ(doc.GetDrawData(1u)->IsDataSelect(), 0) << "backup " << backup;
        CVrdPicture picture;
        ASSERT_TRUE(doc.GetDrawData(4u, picture));
        EXPECT_EQ(picture.IsDataSelect(), 0) << "backup " << backup;
    }
}

// A record may carry any selected flag and a figure name without its ID;
// what is read is unselected and every figure is named after its ID.
TEST_F(DocumentTest, ReadRecordsAreUnselectedAndFiguresNamedAfterTheirIds)
{
    CVrdDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    const UINT line = source.AddDrawData(CDSline(0, 0, 10, 0, 1, 77, 1, 1, 0));
    CUIntArray members;
    members.Add(line);
    CCompFigure door;
    door.SetCompFigure(QStringLiteral("door"), members, 3, 1, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
    const UINT figure = source.AddDrawData(door);
    ASSERT_EQ(figure, 2u);
    QTemporaryDir dir;
    ASSERT_TRUE(source.OnSaveDocument(dir.filePath("source.vrd")));
    QByteArray bytes = ReadFile(dir.filePath("source.vrd"));

    // The line's base record: layer 1, colour 77, pen type, width and font 1, selected 0.
    QByteArray record;
    for (quint32 value : {1u, 77u, 1u, 1u, 1u, 0u}) {
        record.append(reinterpret_cast<const char*>(&value), 4);
    }
    const qsizetype at = bytes.indexOf(record);
    ASSERT_GE(at, 0);
    bytes[at + 20] = 1;
    const QByteArray suffixed = Utf16("door_2");
    const qsizetype name = bytes.indexOf(suffixed);
    ASSERT_GE(name, 0);
    bytes.replace(name, suffixed.size(), Utf16("doorX2"));

    CVrdDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(WriteFile(dir, "patched.vrd", bytes)));
    ASSERT_NE(doc.GetDrawData(line), nullptr);
    EXPECT_EQ(doc.GetDrawData(line)->IsDataSelect(), 0);
    EXPECT_EQ(doc.SelectDataNumber(), 0);
    CCompFigure read;
    ASSERT_TRUE(doc.GetDrawData(figure, read));
    EXPECT_EQ(read.CompoundDataName(), QStringLiteral("doorX2_2"));
}

// Old layouts: the fields each version holds, built by hand.
struct OldFileCase {
    const char* name;
    bool marker;
    UINT version;
};

class OldFileTest : public DocumentTest, public ::testing::WithParamInterface<OldFileCase> {};

TEST_P(OldFileTest, OldLayoutsLoadWithTheFieldsTheyHold)
{
    const OldFileCase param = GetParam();
    const UINT major = param.version & 0xFFFF;
    const UINT minor = param.version >> 16;
    CDrawLayerMap layers;
    layers[1] = CDrawLayer(QStringLiteral("L1"), TRUE, FALSE, 1.0);
    const CDSline line = MakeLine(0, 0, 20, 0);
    const QByteArray bytes = ArchiveBytes([&](CArchive& ar) {
        CDrawingPaper paper(QStringLiteral("old drawing"), 4, 0);
        if (param.marker) {
            ar << CVrdDoc::kNativeFileMarker << static_cast<quint32>(param.version);
            paper.Serialize(ar);
        } else {
            // The first string is the drawing name; the paper record follows without it.
            ar << QStringLiteral("old drawing");
            ar << static_cast<quint32>(4) << static_cast<quint32>(0) << static_cast<qint32>(210)
               << static_cast<qint32>(297);
        }
        ar << static_cast<quint32>(9);   // scale index
        if (major == 1 && minor <= 36) {
            ar << static_cast<qint32>(50);
        }
        ar << static_cast<quint32>(2);   // next ID
        if (param.marker && (major >= 2 || minor >= 3)) {
            CDrawGroupMap groups;
            groups.Serialize(ar);
            layers.Serialize(ar);
        }
        if (param.marker && (major >= 2 || minor >= 31)) {
            CDrawColorMap().Serialize(ar);
            CDrawPenTypeMap().Serialize(ar);
            CDrawPenWidthMap().Serialize(ar);
        }
        if (param.marker && (major >= 2 || minor >= 36)) {
            CDrawFontMap().Serialize(ar);
        }
        for (int kind = 0; kind < 19; ++kind) {
            if (kind == 1) {
                ar.WriteCount(1);
                ar << static_cast<quint32>(1);
                CDSline copy = line;
                copy.Serialize(ar);
            } else {
                ar.WriteCount(0);
            }
        }
        ar.WriteCount(0);   // OLE IDs
        ar.WriteCount(0);   // OLE elements
        if (param.marker && major >= 2) {
            ar.WriteCount(0);   // pictures
        }
        if (param.marker && (major >= 2 || minor >= 36)) {
            ar.WriteCount(1);   // arrow codes
            ar << static_cast<quint32>(65537) << static_cast<quint32>(5);
        }
        if (param.marker && major == 1 && minor <= 1) {
            ar.WriteCount(1);
            ar << static_cast<quint32>(1);
            CDRect(0, 0, 1, 1).Serialize(ar);
        }
        ar << static_cast<quint32>(0);   // OLE items
    });
    QTemporaryDir dir;
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(WriteFile(dir, "old.vrd", bytes))) << param.name;
    EXPECT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 1);
    EXPECT_EQ(doc.ScaleIndex(), 9u);
    EXPECT_EQ(doc.DrawingPaper().DrawingName(), QStringLiteral("old drawing"));
    if (!param.marker) {
        EXPECT_EQ(doc.FileVersion(), 0u);
        EXPECT_EQ(doc.DrawingPaper().IsVersionState(), 1);
    }
    if (major == 1 && minor <= 36) {
        // Every layer takes the scale the old file stored.
        doc.LayerTable().ForEach([](UINT, const CDrawLayer& layer) { EXPECT_EQ(layer.LayerScale(), 50.0); });
    }
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(1, CVrdDoc::kEndArrow), (major >= 2 || minor >= 36) && param.marker ? 5u : 0u);

    // Written back, every old drawing takes the current layout.
    ASSERT_TRUE(doc.OnSaveDocument(dir.filePath("again.vrd")));
    CVrdDoc again;
    ASSERT_TRUE(again.OnOpenDocument(dir.filePath("again.vrd"))) << param.name;
    EXPECT_EQ(again.FileVersion(), 2u);
    EXPECT_EQ(again.DrawingPaper().DrawingName(), QStringLiteral("old drawing"));
    EXPECT_EQ(again.DrawDataMap<CDSline>().GetCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Versions, OldFileTest,
                         ::testing::Values(OldFileCase{"no marker", false, 0}, OldFileCase{"1.36", true, 1 | (36u << 16)},
                                           OldFileCase{"1.31", true, 1 | (31u << 16)},
                                           OldFileCase{"1.30", true, 1 | (30u << 16)},
                                           OldFileCase{"3.0", true, 3},
                                           OldFileCase{"1.1", true, 1 | (1u << 16)}));

namespace {

// Damaged forms of a whole native file: cut in half, cut by one byte, a
// group map claiming a million entries, and an OLE array holding an object
// of another class.
QList<QByteArray> DamagedNativeFiles(const QByteArray& whole)
{
    QByteArray million = ArchiveBytes([&](CArchive& ar) {
        ar << CVrdDoc::kNativeFileMarker << static_cast<quint32>(2);
        CDrawingPaper(QStringLiteral("x"), 3, 1).Serialize(ar);
        ar << static_cast<quint32>(8) << static_cast<quint32>(1);
        ar.WriteCount(1000000);
    });
    million += QByteArray(64, '\0');
    const QByteArray wrongClass = ArchiveBytes([&](CArchive& ar) {
        ar << QStringLiteral("name");
        CDrawingPaper paper;
        paper.SetOldVersion(QStringLiteral("name"), 1);
        paper.Serialize(ar);
        ar << static_cast<quint32>(8) << static_cast<quint32>(1);
        for (int kind = 0; kind < 19; ++kind) {
            ar.WriteCount(0);
        }
        ar.WriteCount(1);
        ar << static_cast<quint32>(1);
        ar.WriteCount(1);
        CDSline line = MakeLine(0, 0, 1, 1);
        ar.WriteObject(&line);
        ar << static_cast<quint32>(0);
    });
    return {whole.left(whole.size() / 2), whole.left(whole.size() - 1), million, wrongClass};
}

// A byte block that counts what its reader asks of it.
class CountingDevice : public QBuffer {
public:
    explicit CountingDevice(QByteArray* bytes) : QBuffer(bytes) {}
    qint64 m_readCalls = 0;
    qint64 m_bytesDelivered = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        ++m_readCalls;
        const qint64 read = QBuffer::readData(data, maxSize);
        m_bytesDelivered += read > 0 ? read : 0;
        return read;
    }
};

}  // namespace

TEST_F(DocumentTest, DamagedFilesFailWithThePromptAndLeaveNothing)
{
    CVrdDoc source;
    FillDrawing(source);
    QTemporaryDir dir;
    const QString path = dir.filePath("whole.vrd");
    ASSERT_TRUE(source.OnSaveDocument(path));

    for (const QByteArray& bytes : DamagedNativeFiles(ReadFile(path))) {
        CVrdDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.AddDrawData(MakeLine(0, 0, 3, 3));
        m_messages.Clear();
        EXPECT_FALSE(doc.OnOpenDocument(WriteFile(dir, "bad.vrd", bytes)));
        ASSERT_EQ(m_messages.Texts().size(), 1);
        EXPECT_TRUE(m_messages.Texts()[0].contains(QStringLiteral("bad.vrd")));
        // The drawing is as it was: one line, no object, its own counter.
        EXPECT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 1);
        EXPECT_EQ(doc.OleDataIds().GetSize(), 0);
        EXPECT_EQ(doc.GetDrawDataID(), 2u);
        EXPECT_TRUE(doc.Items().empty());
    }
}

// Two elements under one data ID would be changed and deleted together: a
// file that names an ID twice is refused, whether its IDs are small (checked
// in a bit set) or large (sorted).
TEST_F(DocumentTest, FileNamingADataIdTwiceIsRefused)
{
    const UINT ids[] = {7, (1u << 27) + 7};
    for (const UINT id : ids) {
        CVrdDoc source;
        ASSERT_TRUE(source.OnNewDocument());
        ElementMap<CDSline> lines;
        lines[id] = MakeLine(0, 0, 10, 0);
        lines[id + 1] = MakeLine(0, 5, 10, 5);
        source.SetDrawDataMap(lines);
        ElementMap<CDCircle> circles;
        circles[id + 2] = CDCircle(CDPoint(0, 0), 5.0);
        source.SetDrawDataMap(circles);
        QTemporaryDir dir;
        const QString distinct = dir.filePath("distinct.vrd");
        ASSERT_TRUE(source.OnSaveDocument(distinct));
        circles[id] = CDCircle(CDPoint(3, 3), 2.0);
        source.SetDrawDataMap(circles);
        const QString repeated = dir.filePath("repeated.vrd");
        ASSERT_TRUE(source.OnSaveDocument(repeated));

        CVrdDoc doc;
        EXPECT_TRUE(doc.OnOpenDocument(distinct)) << id;
        EXPECT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 2) << id;
        m_messages.Clear();
        CVrdDoc refusing;
        EXPECT_FALSE(refusing.OnOpenDocument(repeated)) << id;
        EXPECT_EQ(m_messages.Texts().size(), 1) << id;
    }
}

// A loaded drawing's texts are laid out on threads: each text's layout is
// the one it gets alone, whatever thread made it.
TEST_F(DocumentTest, TextsOfALoadedFileAreLaidOutAsOneByOne)
{
    CVrdDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    for (int i = 0; i < 6000; ++i) {
        const QString text = QStringLiteral("文字%1 text").arg(i).left(2 + i % 9);
        source.AddDrawData(CJChar(text, CDPoint(i % 97 * 31.0, i / 97 * 17.0), 2.0 + i % 5, 1.5 + i % 3, 0.5, 1.0,
                                  (i * 37) % 360, 0.0, 1 + i % 9, i % 2, i % 3 == 0, FALSE, FALSE, 1 + i % 3,
                                  1 + i % 8, 1, 0, 128, FALSE));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("texts.vrd");
    ASSERT_TRUE(source.OnSaveDocument(path));

    CVrdDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(doc.DrawDataMap<CJChar>().GetCount(), 6000);
    int differ = 0;
    doc.DrawDataMap<CJChar>().ForEach([&](UINT, const CJChar& loaded) {
        CJChar alone(loaded);
        alone.MarkDrawElementsStale();
        CDrawLayer layer;
        doc.SearchLayerData(loaded.LayerCode(), layer);
        alone.EnsureDrawElements(CVrdDoc::kWindowScale, DocumentPainting::DeviceDrawScale(doc.DrawScale()), layer);
        const CDRect& a = loaded.GetCircumRect();
        const CDRect& b = alone.GetCircumRect();
        const bool same = a.Left() == b.Left() && a.Top() == b.Top() && a.Right() == b.Right()
                          && a.Bottom() == b.Bottom() && loaded.DevicePoints() == alone.DevicePoints()
                          && !loaded.DevicePoints().empty();
        differ += same ? 0 : 1;
    });
    EXPECT_EQ(differ, 0);
}

// A damaged file costs no more than its own bytes: every byte is read at
// most once, each device read delivers at least one of them (a read loop
// stuck at the end would not), and a count the bytes cannot hold sizes
// nothing. The time this takes is measured in bench_native_file.
TEST_F(DocumentTest, ReadingADamagedFileIsBoundedByItsBytes)
{
    CVrdDoc source;
    FillDrawing(source);
    QTemporaryDir dir;
    const QString path = dir.filePath("whole.vrd");
    ASSERT_TRUE(source.OnSaveDocument(path));

    for (QByteArray bytes : DamagedNativeFiles(ReadFile(path))) {
        CountingDevice device(&bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        DrawingContent content;
        EXPECT_THROW(ReadNativeContent(device, content), CException);
        EXPECT_LE(device.m_bytesDelivered, bytes.size());
        EXPECT_LE(device.m_readCalls, device.m_bytesDelivered + 2);
        // A map entry takes at least 5 bytes of the file.
        EXPECT_LE(content.groups.GetCount(), bytes.size() / 5);
    }
}

TEST_F(DocumentTest, NativeFileReadsIntoAContentWithoutADocument)
{
    CVrdDoc source;
    FillDrawing(source);
    QTemporaryDir dir;
    const QString path = dir.filePath("whole.vrd");
    ASSERT_TRUE(source.OnSaveDocument(path));
    QByteArray bytes = ReadFile(path);

    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    DrawingContent content;
    ReadNativeContent(device, content);
    EXPECT_EQ(content.stores.Map<CDSline>().GetCount(), 2);
    EXPECT_EQ(content.oleIds.GetSize(), 1);
    EXPECT_EQ(content.pictures.GetCount(), 1);
    EXPECT_EQ(content.arrows.Get(1, CVrdDoc::kEndArrow), 3u);
    EXPECT_EQ(content.layers.GetCount(), source.LayerTable().GetCount());
    EXPECT_EQ(content.nextId, source.GetDrawDataID());
}

// An item whose record cannot be written, as when the disk fills up.
class UnwritableItem : public CDocItem {
    VRD_DECLARE_SERIAL(UnwritableItem)
public:
    void Serialize(CArchive&) override { throw CFileException(CFileException::diskFull); }
};
VRD_IMPLEMENT_SERIAL(UnwritableItem, CDocItem, 0)

TEST_F(DocumentTest, FailedSaveLeavesThePreviousFileWhole)
{
    CVrdDoc doc;
    FillDrawing(doc);
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.vrd");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const QByteArray before = ReadFile(path);

    doc.AddDrawData(MakeLine(0, 9, 9, 9));
    doc.AddItem(new UnwritableItem);
    m_messages.Clear();
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_EQ(m_messages.Texts().size(), 1);
    EXPECT_EQ(ReadFile(path), before);
}

// Arrow codes are filed under the low 16 bits of their element's ID, and an
// opened file gives a key to the lowest ID sharing those bits among the
// elements that carry arrows: a circle (no arrows) of a lower ID on the key
// takes nothing of the line's, and of two lines the lower ID keeps its own.
TEST_F(DocumentTest, OpenedArrowsGoToTheLowestIdThatCarriesArrows)
{
    CVrdDoc doc;
    doc.SetDrawDataID(5);
    const UINT circle = doc.AddDrawData(CDCircle(0, 0, 10));
    doc.SetDrawDataID(65541);
    const UINT line = doc.AddDrawData(MakeLine(0, 5, 10, 5));
    doc.AddArrowCodeOfDrawData(line, 7, CVrdDoc::kEndArrow);
    doc.SetDrawDataID(131078);
    const UINT otherLine = doc.AddDrawData(MakeLine(0, 9, 10, 9));
    doc.SetDrawDataID(6);
    const UINT lowLine = doc.AddDrawData(MakeLine(0, 12, 10, 12));
    doc.AddArrowCodeOfDrawData(lowLine, 2, CVrdDoc::kStartArrow);
    ASSERT_EQ(circle, 5u);
    ASSERT_EQ(otherLine, 131078u);

    QTemporaryDir dir;
    const QString path = dir.filePath("arrows.vrd");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CVrdDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path));
    EXPECT_EQ(again.GetArrowCodeOfDrawData(line, CVrdDoc::kEndArrow), 7u);
    EXPECT_EQ(again.GetArrowCodeOfDrawData(circle, CVrdDoc::kEndArrow), 0u);
    EXPECT_EQ(again.GetArrowCodeOfDrawData(lowLine, CVrdDoc::kStartArrow), 2u);
    EXPECT_EQ(again.GetArrowCodeOfDrawData(otherLine, CVrdDoc::kStartArrow), 0u);
}
