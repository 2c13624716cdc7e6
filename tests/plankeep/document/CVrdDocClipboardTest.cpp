/*
 * Copies the selected elements of one drawing into bytes, pastes them into another and checks IDs,
 * references, items and selection there. Copy and Paste make the same call, SelectedDataSerialize,
 * and the direction of the archive decides whether it writes or reads. Some tests select elements
 * in a source document, others fill ElementStores by hand and have ContentOf write them. Pasted
 * elements take consecutive IDs from the target's next one, so the expected numbers follow from
 * the paste order: outlines before hatchings, lines before compound figures, an inner figure
 * before the outer one.
 */
#include "DocumentTestSupport.h"
#include "NativeFileTestSupport.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "core/document/CVrdImage.h"
#include "core/document/DocArchive.h"
#include "tests/figbase/elements/PictureTestSupport.h"

#include <optional>

namespace {

// Only selected elements are written, so SetSelectDataID has to come first; with nothing selected
// the result is still a valid content.
QByteArray Copy(CVrdDoc& doc)
{
    return ArchiveBytes([&doc](CArchive& ar) { doc.SelectedDataSerialize(ar); });
}

// Content that ends too early makes this throw a CArchiveException.
void Paste(CVrdDoc& doc, const QByteArray& content)
{
    ReadArchive(content, [&doc](CArchive& ar) { doc.SelectedDataSerialize(ar); });
}

// Clipboard content built by hand: the element maps as given, no embedded
// object and the pictures.
QByteArray ContentOf(ElementStores& maps, PictureStore* pictures = nullptr)
{
    // The three parts have to be written in the order in which the document reads them: element
    // maps, embedded objects, pictures.
    return ArchiveBytes([&](CArchive& ar) {
        DocArchive::SerializeElementMaps(ar, maps);
        DocArchive::WriteOleElements(ar, {});
        // Without pictures an empty store is written all the same, because leaving the part out
        // would end the content too early for the reader.
        PictureStore none;
        (pictures ? *pictures : none).Serialize(ar);
    });
}

std::vector<UINT> Members(const CCompFigure& figure)
{
    CUIntArray ids;
    figure.ElementDataID(ids);
    return std::vector<UINT>(ids.GetData(), ids.GetData() + ids.GetSize());
}

// The pasted line that starts at height y.
UINT LineAt(const CVrdDoc& doc, double y)
{
    // Stays 0 when no line matches. Pasted lines get new IDs, so a test gives each line a height
    // of its own and finds it by that. The exact comparison works because the heights are whole
    // numbers that are stored and not calculated.
    UINT found = 0;
    doc.DrawDataMap<CDSline>().ForEach([&](UINT id, const CDSline& line) {
        if (line.StartPtY() == y) {
            found = id;
        }
    });
    return found;
}

// The pasted compound figure first named `name` (the document appends "_<ID>").
std::optional<std::pair<UINT, CCompFigure>> FigureNamed(const CVrdDoc& doc, const QString& name)
{
    std::optional<std::pair<UINT, CCompFigure>> found;
    doc.DrawDataMap<CCompFigure>().ForEach([&](UINT id, const CCompFigure& figure) {
        // The suffix is the figure's new ID: a figure B that is pasted as 43 has to be called
        // B_43. One that still carried its old number would not be found.
        if (figure.CompoundDataName() == name + QStringLiteral("_%1").arg(id)) {
            found.emplace(id, figure);
        }
    });
    return found;
}

}  // namespace

TEST_F(DocumentTest, PastedLineTakesTheNextIdsOfTheTargetDrawing)
{
    CVrdDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    source.SetDrawDataID(7);
    const UINT id = source.AddDrawData(MakeLine(1, 2, 30, 4));
    ASSERT_EQ(id, 7u);
    // This second line is not selected, so it must not turn up in the target.
    source.AddDrawData(MakeLine(0, 0, 5, 5));
    source.SetSelectDataID(id);
    const QByteArray content = Copy(source);

    CVrdDoc target;
    ASSERT_TRUE(target.OnNewDocument());
    target.SetDrawDataID(40);
    Paste(target, content);
    // The same bytes are pasted twice and each paste takes fresh IDs: 40, then 41, which leaves 42
    // as the next one.
    Paste(target, content);
    CDSline first;
    CDSline second;
    ASSERT_TRUE(target.GetDrawData(40u, first));
    ASSERT_TRUE(target.GetDrawData(41u, second));
    EXPECT_EQ(target.DrawDataMap<CDSline>().GetCount(), 2);
    EXPECT_TRUE(first.Equals(MakeLine(1, 2, 30, 4)));
    // The line was selected when it was copied, but arrives unselected.
    EXPECT_EQ(first.IsDataSelect(), 0);
    EXPECT_EQ(target.GetDrawDataID(), 42u);
}

TEST_F(DocumentTest, EmptySelectionCopiesAnEmptyContentThatPastesNothing)
{
    CVrdDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    source.AddDrawData(MakeLine(0, 0, 5, 5));
    const QByteArray content = Copy(source);

    CVrdDoc target;
    ASSERT_TRUE(target.OnNewDocument());
    Paste(target, content);
    EXPECT_TRUE(target.IsDocDataEmpty());
    EXPECT_EQ(target.GetDrawDataID(), 1u);
    // Pasting an empty content uses up no ID and does not mark the drawing as changed.
    EXPECT_FALSE(target.IsModified());
}

TEST_F(DocumentTest, UnreadableContentLeavesTheDrawingAsItWas)
{
    CVrdDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    for (int i = 0; i < 3; ++i) {
        source.SetSelectDataID(source.AddDrawData(MakeLine(0, i, 5, i)));
    }
    const QByteArray content = Copy(source);

    CVrdDoc target;
    ASSERT_TRUE(target.OnNewDocument());
    // The cut is at the very end, when the lines before it can already be read. The drawing stays
    // empty only if nothing is added until the whole content has been read.
    EXPECT_THROW(Paste(target, content.left(content.size() - 3)), CArchiveException);
    EXPECT_TRUE(target.IsDocDataEmpty());
    EXPECT_EQ(target.GetDrawDataID(), 1u);
}

TEST_F(DocumentTest, PastedEmbeddedObjectGetsAnItemOfItsOwnWithTheSameContent)
{
    CVrdDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    auto* element = new CJOleData(CDRect(0, 0, 20, 10), 1);
    auto* item = new CVrdCntrItem(&source, element);
    item->SetContent(QByteArray("spreadsheet"));
    element->SetCntrItem(item);
    source.AddItem(item);
    // The item has to be linked before this call, since an element without one counts as empty and
    // is not added.
    source.SetSelectDataID(source.AddDrawData(element));
    const QByteArray content = Copy(source);

    CVrdDoc target;
    ASSERT_TRUE(target.OnNewDocument());
    target.SetDrawDataID(10);
    Paste(target, content);
    ASSERT_EQ(target.OleDataIds().GetSize(), 1);
    EXPECT_EQ(target.OleDataIds()[0], 10u);
    const CVrdCntrItem* pasted = target.OleData(0)->GetCntrItem();
    ASSERT_NE(pasted, nullptr);
    // The target gets a second item with equal bytes. It belongs to the target document and is
    // registered there once, so neither drawing depends on the other's item.
    EXPECT_NE(pasted, item);
    EXPECT_EQ(pasted->Content(), QByteArray("spreadsheet"));
    EXPECT_EQ(pasted->GetDocument(), &target);
    EXPECT_EQ(target.Items().size(), 1u);
}

// A pasted picture element keeps its class, so that it is written without
// an item like the one it was copied from.
TEST_F(DocumentTest, PastedPictureElementStaysOne)
{
    CVrdDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    auto* image = new CVrdImage(CDRect(0, 0, 20, 10), 1);
    auto* holder = new CVrdCntrItem(&source, image);
    image->SetCntrItem(holder);
    source.AddItem(holder);
    source.SetSelectDataID(source.AddDrawData(image));
    const QByteArray content = Copy(source);

    CVrdDoc target;
    ASSERT_TRUE(target.OnNewDocument());
    Paste(target, content);
    ASSERT_EQ(target.OleDataIds().GetSize(), 1);
    EXPECT_TRUE(target.OleData(0)->IsKindOf(RUNTIME_CLASS(CVrdImage)));
    EXPECT_TRUE(target.OleData(0)->GetOlePosition() == CDRect(0, 0, 20, 10));
    target.SetSelectDataID(target.OleDataIds()[0]);
    // Copying the pasted element again must give the same bytes as the first copy. Both documents
    // are new and number their first element 1, so the IDs make no difference.
    EXPECT_EQ(Copy(target), content);
}

TEST_F(DocumentTest, InsertingANewObjectFailsWithItsMessage)
{
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(CVrdCntrItem::InsertNewObject(doc), nullptr);
    ASSERT_EQ(m_messages.Texts().size(), 1);
    EXPECT_EQ(m_messages.Texts()[0], CVrdCntrItem::kCreateFailedText);
    // A failed insertion must leave no item behind in the document.
    EXPECT_TRUE(doc.Items().empty());
}

TEST_F(DocumentTest, ItemExtentSizesANewElement)
{
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    auto* element = new CJOleData(CDRect(100, 100, 100, 100), 1);
    CVrdCntrItem item(&doc, element);
    element->SetCntrItem(&item);
    // No extent has been set yet, so there is nothing to size the element by and the call reports
    // no change.
    EXPECT_FALSE(item.UpdateExtent());
    item.SetExtent(CSize(5000, 3000));
    EXPECT_TRUE(item.UpdateExtent());
    // 5000 by 3000 hundredths of a millimetre are 50 by 30 mm, measured from the corner at (100,
    // 100).
    EXPECT_TRUE(element->GetOlePosition() == CDRect(100, 100, 150, 130));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentTest, PastedHatchingFollowsItsFrameOnlyWhenTheFrameComesAlong)
{
    struct Case {
        const char* name;
        bool frameSelected;
    };
    for (const Case& c : {Case{"hatching and frame", true}, Case{"hatching alone", false}}) {
        CVrdDoc source;
        ASSERT_TRUE(source.OnNewDocument());
        const UINT frame = source.AddDrawData(MakeOutline(10));
        const UINT island = source.AddDrawData(MakeOutline(2));
        CHatchPaint fill;
        // The hatching refers to its frame and its island by ID. The island is never selected, so
        // its ID cannot be mapped in either case.
        fill.SetHatchingPaint(frame, 1, Ids({island}), 1, 1, 0);
        const UINT hatching = source.AddDrawData(fill);
        ASSERT_NE(hatching, 0u);
        source.SetSelectDataID(hatching);
        if (c.frameSelected) {
            source.SetSelectDataID(frame);
        }
        const QByteArray content = Copy(source);

        CVrdDoc target;
        ASSERT_TRUE(target.OnNewDocument());
        target.SetDrawDataID(40);
        Paste(target, content);
        // The outline comes first and takes 40; the hatching follows.
        const UINT pastedHatching = c.frameSelected ? 41u : 40u;
        CHatchPaint pasted;
        ASSERT_TRUE(target.GetDrawData(pastedHatching, pasted)) << c.name;
        // When the frame is pasted too, the reference changes from its old ID to 40. Otherwise the
        // old ID is kept as it was.
        EXPECT_EQ(pasted.GetFrameShapeID(), c.frameSelected ? 40u : frame) << c.name;
        CUIntArray islands;
        ASSERT_TRUE(pasted.GetHollowOutShapeID(islands)) << c.name;
        EXPECT_EQ(islands[0], island) << c.name;
        EXPECT_EQ(target.DrawDataMap<CCompoundCurve>().GetCount(), c.frameSelected ? 1 : 0) << c.name;
    }
}

// Compound figure A holds line 3 and compound figure B (lines 4 and 5):
// B is added after its lines and A after B, whichever figure the queue
// meets first (the map order of their IDs decides that).
TEST_F(DocumentTest, NestedCompoundFiguresArePastedAfterTheirMembers)
{
    struct Case {
        UINT outer;
        UINT inner;
    };
    // Exchanging the two IDs makes the outer figure come first in the map once and last once; the
    // result has to be the same.
    for (const Case& c : {Case{7, 6}, Case{6, 7}}) {
        ElementStores maps;
        for (UINT id : {3u, 4u, 5u}) {
            // The old ID also serves as the line's height, so LineAt(target, 4) finds the line
            // that used to be number 4.
            maps.Map<CDSline>()[id] = MakeLine(0, id, 10, id);
        }
        maps.Map<CCompFigure>()[c.inner] = MakeFigure(QStringLiteral("B"), {4, 5});
        maps.Map<CCompFigure>()[c.outer] = MakeFigure(QStringLiteral("A"), {3, c.inner});
        CVrdDoc target;
        ASSERT_TRUE(target.OnNewDocument());
        target.SetDrawDataID(40);
        Paste(target, ContentOf(maps));

        const auto inner = FigureNamed(target, QStringLiteral("B"));
        const auto outer = FigureNamed(target, QStringLiteral("A"));
        ASSERT_TRUE(inner && outer) << "outer " << c.outer;
        EXPECT_EQ(Members(inner->second), (std::vector<UINT>{LineAt(target, 4), LineAt(target, 5)}));
        EXPECT_EQ(Members(outer->second), (std::vector<UINT>{LineAt(target, 3), inner->first}));
        // The three lines take 40 to 42, so B follows with 43 and A with 44, even where A had the
        // smaller ID in the content.
        EXPECT_EQ(inner->first, 43u);
        EXPECT_EQ(outer->first, 44u);
    }
}

// Members that no pasted element maps keep their IDs, and figures that name
// each other still end: every figure is added once.
TEST_F(DocumentTest, PasteEndsWhenCompoundFiguresKeepUnmappedMembers)
{
    ElementStores maps;
    maps.Map<CDSline>()[3] = MakeLine(0, 3, 10, 3);
    // Only 3 and the figures 10 to 14 are in the content; 97, 98 and 99 belong to nothing there. C
    // waits for A, which can be mapped, while D names both E and itself and E names D, so these
    // two can never have all their members mapped first.
    maps.Map<CCompFigure>()[10] = MakeFigure(QStringLiteral("A"), {3, 99});
    maps.Map<CCompFigure>()[11] = MakeFigure(QStringLiteral("B"), {98, 98});
    maps.Map<CCompFigure>()[12] = MakeFigure(QStringLiteral("C"), {97, 10});
    maps.Map<CCompFigure>()[13] = MakeFigure(QStringLiteral("D"), {14, 13});
    maps.Map<CCompFigure>()[14] = MakeFigure(QStringLiteral("E"), {13});
    CVrdDoc target;
    ASSERT_TRUE(target.OnNewDocument());
    target.SetDrawDataID(40);
    Paste(target, ContentOf(maps));

    EXPECT_EQ(target.DrawDataMap<CCompFigure>().GetCount(), 5);
    const auto a = FigureNamed(target, QStringLiteral("A"));
    const auto b = FigureNamed(target, QStringLiteral("B"));
    const auto c = FigureNamed(target, QStringLiteral("C"));
    const auto d = FigureNamed(target, QStringLiteral("D"));
    const auto e = FigureNamed(target, QStringLiteral("E"));
    ASSERT_TRUE(a && b && c && d && e);
    EXPECT_EQ(Members(a->second), (std::vector<UINT>{40, 99}));
    EXPECT_EQ(Members(b->second), (std::vector<UINT>{98, 98}));
    // C names A by its new ID, so A was added before it.
    EXPECT_EQ(Members(c->second), (std::vector<UINT>{97, a->first}));
    // D and E wait for each other: one goes first with the old ID, the
    // other then names its new one.
    const bool dFirst = d->first < e->first;
    EXPECT_EQ(Members(e->second), (std::vector<UINT>{dFirst ? d->first : 13u}));
    EXPECT_EQ(Members(d->second).front(), dFirst ? 14u : e->first);
}

// Content from outside may mark records selected; nothing pasted is selected.
TEST_F(DocumentTest, PastedElementsAndPicturesAreNeverSelected)
{
    ElementStores maps;
    CDSline line = MakeLine(0, 1, 10, 1);
    line.ChangeSelectState(1);
    maps.Map<CDSline>()[5] = line;
    PictureStore pictures;
    CVrdPicture picture = picturetest::MakePicture(4, 4, 24, 1000);
    pictures.SetCopy(6, picture);
    // The flag is set on the record inside the store, as that is the one written to the content.
    pictures.Raw()[6]->ChangeSelectState(1);
    CVrdDoc target;
    ASSERT_TRUE(target.OnNewDocument());
    Paste(target, ContentOf(maps, &pictures));

    // The line comes first and takes ID 1, the picture follows with 2.
    ASSERT_NE(target.GetDrawData(1u), nullptr);
    EXPECT_EQ(target.GetDrawData(1u)->IsDataSelect(), 0);
    CVrdPicture pasted;
    ASSERT_TRUE(target.GetDrawData(2u, pasted));
    EXPECT_EQ(pasted.IsDataSelect(), 0);
    // The document's own count has to agree with the flags of the single records.
    EXPECT_EQ(target.SelectDataNumber(), 0);
    EXPECT_TRUE(target.IsModified());
}
