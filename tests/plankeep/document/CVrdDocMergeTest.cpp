/*
 * Checks how a document takes in outside content by pasting, by merging and through a converter.
 * Incoming elements get new IDs, so the first tests follow the references between figures,
 * hatchings, islands, pictures and arrows, and see that those to elements which were not stored
 * disappear. FakeConverter then fills a separate DrawingContent and ends in a chosen way. The
 * document commits that content only after a complete read; until then the drawing and the
 * process-wide tables must stay as they were.
 */
#include "DocumentTestSupport.h"
#include "NativeFileTestSupport.h"

#include "core/document/ContentConverter.h"
#include "core/document/DocArchive.h"
#include "core/document/DrawingContent.h"
#include "figures/elements/CHatchPaint.h"
#include "platform/CException.h"
#include "tests/figbase/elements/PictureTestSupport.h"

#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace {

// Copied to a vector so that a comparison covers the order of the members as well as their values.
std::vector<UINT> Members(const CCompFigure& figure)
{
    CUIntArray ids;
    figure.ElementDataID(ids);
    return std::vector<UINT>(ids.GetData(), ids.GetData() + ids.GetSize());
}

std::vector<UINT> IslandsOf(const CHatching& hatching)
{
    CUIntArray ids;
    hatching.GetHollowOutShapeID(ids);
    return std::vector<UINT>(ids.GetData(), ids.GetData() + ids.GetSize());
}

// Builds the bytes of a copied selection: the element maps, then an empty list of OLE elements,
// then an empty picture store. The parts must keep this order, because SelectedDataSerialize reads
// them back from one stream.
QByteArray ClipboardContentOf(ElementStores& maps)
{
    return ArchiveBytes([&](CArchive& ar) {
        DocArchive::SerializeElementMaps(ar, maps);
        DocArchive::WriteOleElements(ar, {});
        PictureStore none;
        none.Serialize(ar);
    });
}

}  // namespace

// A figure may name an element that was empty on copying: nothing is stored
// for it, so the figure must not name whatever ID the counter offered
// (the next stored element, or the figure itself).
TEST_F(DocumentTest, PastedFigureNamesOnlyTheMembersThatWereStored)
{
    // The array starts sorted, so next_permutation runs through all six orders. The order matters
    // because elements may be read by ID, and a figure can come before or after the members it
    // names.
    std::array<UINT, 3> ids{1, 2, 3};   // empty line, line, figure
    do {
        ElementStores maps;
        // Start and end coincide, which makes this the empty line that will not be stored.
        maps.Map<CDSline>()[ids[0]] = MakeLine(5, 5, 5, 5);
        maps.Map<CDSline>()[ids[1]] = MakeLine(0, 1, 10, 1);
        maps.Map<CCompFigure>()[ids[2]] = MakeFigure(QStringLiteral("F"), {ids[0], ids[1]});
        CVrdDoc target;
        ASSERT_TRUE(target.OnNewDocument());
        // Moves the counter well past the content's IDs 1 to 3, so an old ID left in the figure
        // cannot pass for a new one.
        target.SetDrawDataID(40);
        ReadArchive(ClipboardContentOf(maps), [&target](CArchive& ar) { target.SelectedDataSerialize(ar); });

        ASSERT_EQ(target.DrawDataMap<CDSline>().GetCount(), 1);
        ASSERT_EQ(target.DrawDataMap<CCompFigure>().GetCount(), 1);
        UINT lineId = 0;
        // The new ID is not known beforehand, so it is taken from the only line in the map.
        target.DrawDataMap<CDSline>().ForEach([&lineId](UINT id, const CDSline&) { lineId = id; });
        target.DrawDataMap<CCompFigure>().ForEach([&](UINT, const CCompFigure& figure) {
            EXPECT_EQ(Members(figure), std::vector<UINT>{lineId})
                << "empty " << ids[0] << ", line " << ids[1] << ", figure " << ids[2];
        });
    } while (std::next_permutation(ids.begin(), ids.end()));
}

// References to elements of the content that were not stored are dropped:
// a hatching whose frame was empty is not stored, an empty island leaves
// the list, and a figure left without members is not stored either.
TEST_F(DocumentTest, MergeDropsReferencesToElementsThatWereNotStored)
{
    DrawingContent content;
    content.stores.Map<CCompoundCurve>()[1] = CCompoundCurve();   // empty frame
    content.stores.Map<CCompoundCurve>()[2] = MakeOutline(10);
    content.stores.Map<CCompoundCurve>()[3] = CCompoundCurve();   // empty island
    CHatchPaint lostFrame;
    // The fill names the empty curve 1 as its frame and so has nothing left to fill.
    lostFrame.SetHatchingPaint(1, 0, CUIntArray(), 1, 1, 0);
    content.stores.Map<CHatchPaint>()[4] = lostFrame;
    // Frame 2 is stored and island 3 is not, so this hatching survives with a shorter list.
    content.stores.Map<CHatchValue>()[5] = MakeLineHatching(2, {3});
    // The loss carries on: frame 1 is empty, so fill 4 is dropped, and the figure whose only
    // member is 4 goes as well.
    content.stores.Map<CCompFigure>()[6] = MakeFigure(QStringLiteral("G"), {4});
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // The result maps old IDs to new ones and holds no entry for what was dropped.
    const DataIdMap ids = doc.MergeContent(content);

    EXPECT_EQ(ids.size(), 2u);   // the outline 2 and the line hatching 5
    EXPECT_EQ(doc.DrawDataMap<CHatchPaint>().GetCount(), 0);
    EXPECT_EQ(doc.DrawDataMap<CCompFigure>().GetCount(), 0);
    CHatchValue hatching;
    ASSERT_TRUE(doc.GetDrawData(ids.at(5), hatching));
    EXPECT_EQ(hatching.GetFrameShapeID(), ids.at(2));
    EXPECT_TRUE(IslandsOf(hatching).empty());
}

TEST_F(DocumentTest, MergedElementsReferEachOtherByTheirNewIds)
{
    DrawingContent content;
    content.stores.Map<CCompoundCurve>()[10] = MakeOutline(10);
    content.stores.Map<CCompoundCurve>()[11] = MakeOutline(2);
    CHatchPaint fill;
    fill.SetHatchingPaint(10, 1, Ids({11}), 1, 1, 0);
    content.stores.Map<CHatchPaint>()[12] = fill;
    content.stores.Map<CDSline>()[20] = MakeLine(0, 1, 10, 1);
    content.stores.Map<CDSline>()[21] = MakeLine(0, 2, 10, 2);
    // The outer figure names figure 22, whose ID is lower than its own, next to a plain line; both
    // references have to be translated.
    content.stores.Map<CCompFigure>()[23] = MakeFigure(QStringLiteral("Outer"), {20, 22});
    content.stores.Map<CCompFigure>()[22] = MakeFigure(QStringLiteral("Inner"), {21});
    // Pictures sit in a store of their own but draw on the same ID numbering, hence the entry for
    // 30 in the same map.
    content.pictures.SetCopy(30, picturetest::MakePicture(4, 4, 24, 1000));
    // The arrow is kept beside the line and not in it, under the line's old ID 20, so it has to be
    // moved to the new ID. The lambda accepts any ID.
    content.arrows.Set(20, 3, CVrdDoc::kEndArrow, [](UINT) { return true; });

    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.AddDrawData(MakeLine(0, 9, 9, 9));   // the drawing's own element keeps ID 1
    const DataIdMap ids = doc.MergeContent(content);

    for (UINT oldId : {10u, 11u, 12u, 20u, 21u, 22u, 23u, 30u}) {
        ASSERT_EQ(ids.count(oldId), 1u) << oldId;
        EXPECT_TRUE(doc.IsDataIDInUse(ids.at(oldId))) << oldId;
        // ID 1 belongs to the line already in the drawing, so no merged element may take it.
        EXPECT_GT(ids.at(oldId), 1u) << oldId;
    }
    EXPECT_EQ(ids.size(), 8u);
    CHatchPaint mergedFill;
    ASSERT_TRUE(doc.GetDrawData(ids.at(12), mergedFill));
    EXPECT_EQ(mergedFill.GetFrameShapeID(), ids.at(10));
    EXPECT_EQ(IslandsOf(mergedFill), std::vector<UINT>{ids.at(11)});
    CCompFigure outer;
    ASSERT_TRUE(doc.GetDrawData(ids.at(23), outer));
    // Members keep their order, the line before the inner figure.
    EXPECT_EQ(Members(outer), (std::vector<UINT>{ids.at(20), ids.at(22)}));
    CCompFigure inner;
    ASSERT_TRUE(doc.GetDrawData(ids.at(22), inner));
    EXPECT_EQ(Members(inner), std::vector<UINT>{ids.at(21)});
    CVrdPicture picture;
    EXPECT_TRUE(doc.GetDrawData(ids.at(30), picture));
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(ids.at(20), CVrdDoc::kEndArrow), 3u);
    // The drawing's own line and the two merged ones.
    EXPECT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 3);
}

namespace {

// A converter that fills part of the content, then ends as told.
class FakeConverter : public ContentConverter {
public:
    // The two failures differ in who informs the user: after a silent one the document has to,
    // after the other the converter already has.
    enum class Ending { complete, failSilently, failWithMessage, throwDamage };
    explicit FakeConverter(Ending ending) : m_ending(ending) {}

    // Fills paper, layer and one line before it looks at the ending, so that a failure leaves
    // half-filled content which the document must throw away.
    ReadOutcome ReadContent(QIODevice& stream, DrawingContent& content) override
    {
        // Kept so the test can see that the converter received the whole file.
        m_bytes = stream.readAll();
        content.paper.SetDrawingPaper(QStringLiteral("変換図面"), 4, 1);
        content.layers[1] = CDrawLayer(QStringLiteral("変換レイヤ"), TRUE, FALSE, 50.0);
        content.stores.Map<CDSline>()[1] = MakeLine(0, 0, 10, 0);
        content.nextId = 2;
        if (m_ending == Ending::complete) {
            content.stores.Map<CDSline>()[2] = MakeLine(0, 5, 10, 5);
            content.nextId = 3;
        }
        // What the process-wide table holds while the converter works.
        CDrawCode::c_pCode->SearchLayerData(1, m_globalLayerWhileReading);
        switch (m_ending) {
        case Ending::complete:
            return ReadOutcome::read;
        case Ending::failSilently:
            return ReadOutcome::failedSilently;
        case Ending::failWithMessage:
            Messages::ShowMessage(QStringLiteral("変換できません。"));
            return ReadOutcome::failedShown;
        case Ending::throwDamage:
            // Leaves by exception instead of a result, which the document has to catch and report
            // itself.
            throw CArchiveException(CArchiveException::badIndex, QStringLiteral("x.cnv"));
        }
        // Reached only if the ending is none of the listed values.
        return ReadOutcome::failedSilently;
    }

    QByteArray m_bytes;
    CDrawLayer m_globalLayerWhileReading;

private:
    Ending m_ending;
};

}  // namespace

TEST_F(DocumentTest, FailedConverterLeavesTheDrawingAsItWasAndTellsOnce)
{
    QTemporaryDir dir;
    const QString source = WriteFile(dir, "drawing.cnv", QByteArray("converter bytes"));
    for (FakeConverter::Ending ending : {FakeConverter::Ending::failSilently, FakeConverter::Ending::failWithMessage,
                                         FakeConverter::Ending::throwDamage}) {
        CVrdDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        // Two lines put the counter at 3, the value expected again after the failed open.
        doc.AddDrawData(MakeLine(0, 3, 3, 3));
        doc.AddDrawData(MakeLine(0, 4, 4, 4));
        doc.SetPathName(dir.filePath("mine.vrd"));
        CDrawLayer layerBefore;
        ASSERT_TRUE(doc.SearchLayerData(1, layerBefore));
        CDrawLayer globalBefore;
        ASSERT_TRUE(CDrawCode::c_pCode->SearchLayerData(1, globalBefore));
        const QString paperBefore = doc.DrawingPaper().DrawingName();
        // Drops earlier messages so that the count below covers the open alone.
        m_messages.Clear();

        FakeConverter converter(ending);
        EXPECT_FALSE(doc.OpenWithConverter(source, converter));
        EXPECT_EQ(converter.m_bytes, QByteArray("converter bytes"));
        // One message for each ending, whether it comes from the document or from the converter; a
        // second one would mean both had spoken.
        EXPECT_EQ(m_messages.Texts().size(), 1) << static_cast<int>(ending);
        EXPECT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 2);
        EXPECT_EQ(doc.GetDrawDataID(), 3u);
        EXPECT_EQ(doc.GetPathName(), dir.filePath("mine.vrd"));
        // The unsaved additions remain unsaved, so a failed open must not clear the flag.
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.DrawingPaper().DrawingName(), paperBefore);
        CDrawLayer layerAfter;
        ASSERT_TRUE(doc.SearchLayerData(1, layerAfter));
        EXPECT_EQ(layerAfter.LayerName(), layerBefore.LayerName());
        // The layer is compared in the process-wide table too, since the converter had already
        // named its own layer 1 differently.
        CDrawLayer globalAfter;
        ASSERT_TRUE(CDrawCode::c_pCode->SearchLayerData(1, globalAfter));
        EXPECT_EQ(globalAfter.LayerName(), globalBefore.LayerName());
    }
}

TEST_F(DocumentTest, CompleteConverterContentIsCommittedAndOnlyThenReachesTheProcessTables)
{
    QTemporaryDir dir;
    const QString source = WriteFile(dir, "drawing.cnv", QByteArray("converter bytes"));
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CDrawLayer globalBefore;
    ASSERT_TRUE(CDrawCode::c_pCode->SearchLayerData(1, globalBefore));
    // If the names were equal from the start, the later comparison could not show that anything
    // had been committed.
    ASSERT_NE(globalBefore.LayerName(), QStringLiteral("変換レイヤ"));
    m_messages.Clear();

    FakeConverter converter(FakeConverter::Ending::complete);
    ASSERT_TRUE(doc.OpenWithConverter(source, converter));
    // Read from inside the converter after it had set its own layer name, this still shows the old
    // one, so filling the content does not touch the shared table.
    EXPECT_EQ(converter.m_globalLayerWhileReading.LayerName(), globalBefore.LayerName());
    EXPECT_TRUE(m_messages.Texts().isEmpty());
    EXPECT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 2);
    // Taken over from the content's nextId.
    EXPECT_EQ(doc.GetDrawDataID(), 3u);
    EXPECT_EQ(doc.DrawingPaper().DrawingName(), QStringLiteral("変換図面"));
    CDrawLayer layer;
    ASSERT_TRUE(doc.SearchLayerData(1, layer));
    EXPECT_EQ(layer.LayerName(), QStringLiteral("変換レイヤ"));
    CDrawLayer globalAfter;
    ASSERT_TRUE(CDrawCode::c_pCode->SearchLayerData(1, globalAfter));
    EXPECT_EQ(globalAfter.LayerName(), QStringLiteral("変換レイヤ"));
    // A successful open adopts the source path and leaves the drawing unmodified, unlike the
    // failed ones above.
    EXPECT_EQ(doc.GetPathName(), source);
    EXPECT_FALSE(doc.IsModified());
}
