/*
 * Covers undo and redo of whole-document snapshots: SetUndoList records the state before a change,
 * DataUndo returns to it and DataRedo goes forward again. A snapshot brings back elements, the ID
 * counter, arrow codes, pictures and embedded objects, but not the selection. Taking one also
 * consults the installed MemoryProbe and may drop the oldest snapshots, so FixedProbe supplies
 * steady figures where the count or an undo matters. The last test reads memory figures from
 * proc-style text and from the running process.
 */
#include "DocumentTestSupport.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "core/document/MemoryProbe.h"
#include "core/document/ProcMemoryProbe.h"
#include "tests/figbase/elements/PictureTestSupport.h"

namespace {

// Fixed memory figures; a figure of -1 is unknown.
class FixedProbe : public MemoryProbe {
public:
    FixedProbe(long long workingSet, int load) : m_workingSet(workingSet), m_load(load)
    {
        // Install returns the probe it replaces, and the destructor puts that one back. Nested
        // probes must therefore end in reverse order, which local variables do by themselves.
        m_previous = MemoryProbe::Install(this);
    }
    ~FixedProbe() override { MemoryProbe::Install(m_previous); }
    bool WorkingSetBytes(quint64& bytes) const override
    {
        // A figure of -1 still writes a huge number here, so a caller has to go by the returned
        // false and ignore the value.
        bytes = static_cast<quint64>(m_workingSet);
        return m_workingSet >= 0;
    }
    bool MemoryLoadPercent(unsigned& percent) const override
    {
        percent = static_cast<unsigned>(m_load);
        return m_load >= 0;
    }

private:
    long long m_workingSet;
    int m_load;
    const MemoryProbe* m_previous = nullptr;
};

// Two pictures made with the same x are Equal, so a restored picture can be compared with a newly
// made one, while different x values tell pictures apart.
CVrdPicture MakeTestPicture(double x)
{
    CVrdPicture picture = picturetest::MakePicture(5, 3, 24, 1000);
    picture.SetImagePos(CDPoint(x, 0), 1.0, 1.0, 0.0);
    return picture;
}

}  // namespace

TEST_F(DocumentTest, UndoRemovesADrawnLineAndRedoBringsItBackUnderItsId)
{
    // Keeps the real memory load of the machine from dropping the snapshot this test needs.
    FixedProbe calm(0, 10);
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    for (int i = 0; i < 4; ++i) {
        doc.AddDrawData(MakeLine(0, i, 10, i));
    }
    doc.SetUndoList();
    EXPECT_EQ(doc.AddDrawData(MakeLine(0, 9, 10, 9)), 5u);
    doc.AddArrowCodeOfDrawData(5, 3, CVrdDoc::kStartArrow);

    doc.DataUndo();
    EXPECT_EQ(doc.GetDrawData(5u), nullptr);
    EXPECT_EQ(doc.GetDrawDataID(), 5u);
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(5, CVrdDoc::kStartArrow), 0u);
    EXPECT_TRUE(doc.GetStateRedo());

    doc.DataRedo();
    CDSline line;
    EXPECT_TRUE(doc.GetDrawData(5u, line));
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(5, CVrdDoc::kStartArrow), 3u);
    EXPECT_EQ(doc.GetDrawDataID(), 6u);
}

TEST_F(DocumentTest, EraseAllThenUndoRestoresElementsCounterArrowsPicturesAndObjects)
{
    FixedProbe calm(0, 10);
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const UINT first = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    doc.AddDrawData(MakeLine(0, 1, 10, 1));
    doc.AddArrowCodeOfDrawData(first, 2, CVrdDoc::kEndArrow);
    const UINT picture = doc.AddDrawData(MakeTestPicture(7));
    const UINT object = AddEmbeddedObject(doc);
    // The two lines have 1 and 2, the picture 3 and the object 4, so the counter stands at 5 when
    // everything is erased.
    ASSERT_EQ(object, 4u);
    doc.SetSelectDataID(first);
    doc.SetSelectDataID(picture);

    // There is no SetUndoList call before this: EraseAllData records its own snapshot, which the
    // DataUndo below goes back to.
    doc.EraseAllData();
    EXPECT_TRUE(doc.IsDocDataEmpty());
    EXPECT_TRUE(doc.Items().empty());
    EXPECT_EQ(doc.GetDrawDataID(), 1u);
    // The counter has restarted at 1, so this line takes the ID of an erased one. It must not pick
    // up the arrow that ID had.
    EXPECT_EQ(doc.AddDrawData(MakeLine(5, 5, 6, 6)), 1u);
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(1, CVrdDoc::kEndArrow), 0u);

    doc.DataUndo();
    EXPECT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 2);
    EXPECT_EQ(doc.GetDrawDataID(), 5u);
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(first, CVrdDoc::kEndArrow), 2u);
    // Restored elements are never selected.
    doc.DrawDataMap<CDSline>().ForEach([](UINT, const CDSline& line) { EXPECT_EQ(line.IsDataSelect(), 0); });
    CVrdPicture restored;
    ASSERT_TRUE(doc.GetDrawData(picture, restored));
    EXPECT_TRUE(restored.Equals(MakeTestPicture(7)));
    EXPECT_EQ(restored.IsDataSelect(), 0);
    ASSERT_EQ(doc.OleDataIds().GetSize(), 1);
    EXPECT_EQ(doc.OleDataIds()[0], object);
    ASSERT_EQ(doc.Items().size(), 1u);
    EXPECT_EQ(doc.Items()[0], doc.OleData(0)->GetCntrItem());

    // Redo erases again: the item leaves the list once more, so that a
    // save does not write an object the drawing no longer shows.
    doc.DataRedo();
    // Redo returns to the state at the moment of the undo, so the one line is that drawn after the
    // erasure.
    EXPECT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 1);
    EXPECT_EQ(doc.PictureMap().GetCount(), 0);
    EXPECT_EQ(doc.OleDataIds().GetSize(), 0);
    EXPECT_TRUE(doc.Items().empty());
}

// Snapshots hold the pictures, so inserting or deleting a picture is undone
// like any other change.
TEST_F(DocumentTest, InsertingAPictureIsUndoneAndRedone)
{
    FixedProbe calm(0, 10);
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const UINT kept = doc.AddDrawData(MakeTestPicture(1));
    doc.SetUndoList();
    const UINT inserted = doc.AddDrawData(MakeTestPicture(9));

    doc.DataUndo();
    EXPECT_EQ(doc.PictureMap().GetCount(), 1);
    EXPECT_TRUE(doc.PictureMap().Contains(kept));
    // The counter steps back to the ID the inserted picture had, which redo then fills with the
    // same picture.
    EXPECT_EQ(doc.GetDrawDataID(), inserted);

    doc.DataRedo();
    CVrdPicture picture;
    ASSERT_TRUE(doc.GetDrawData(inserted, picture));
    EXPECT_TRUE(picture.Equals(MakeTestPicture(9)));

    doc.SetSelectDataID(kept);
    doc.SetUndoList();
    ASSERT_TRUE(doc.DeleteSelectedData());
    EXPECT_FALSE(doc.PictureMap().Contains(kept));
    doc.DataUndo();
    ASSERT_TRUE(doc.GetDrawData(kept, picture));
    EXPECT_TRUE(picture.Equals(MakeTestPicture(1)));
}

TEST_F(DocumentTest, DeletedEmbeddedObjectComesBackWithItsItem)
{
    FixedProbe calm(0, 10);
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const UINT object = AddEmbeddedObject(doc);
    CVrdCntrItem* item = doc.OleData(0)->GetCntrItem();
    doc.SetSelectDataID(object);
    doc.SetUndoList();
    ASSERT_TRUE(doc.DeleteSelectedData());
    EXPECT_EQ(doc.OleDataIds().GetSize(), 0);
    EXPECT_TRUE(doc.Items().empty());

    doc.DataUndo();
    ASSERT_EQ(doc.OleDataIds().GetSize(), 1);
    EXPECT_EQ(doc.OleDataIds()[0], object);
    // The pointer is the one fetched before the deletion: undo brings back the same item and not a
    // copy.
    EXPECT_EQ(doc.OleData(0)->GetCntrItem(), item);
    ASSERT_EQ(doc.Items().size(), 1u);
    EXPECT_EQ(doc.Items()[0], item);
}

TEST_F(DocumentTest, DeletingASelectedHatchingTakesItsFrameButNotItsIslands)
{
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const UINT frame = doc.AddDrawData(MakeOutline(10));
    const UINT island = doc.AddDrawData(MakeOutline(2));
    CUIntArray islands;
    islands.Add(island);
    CHatchPaint fill;
    fill.SetHatchingPaint(frame, 1, islands, 1, 1, 0);
    const UINT hatching = doc.AddDrawData(fill);
    // Only the hatching is selected. The deletion follows its reference to the frame, while the
    // island outline stays as an element of its own.
    doc.SetSelectDataID(hatching);
    ASSERT_TRUE(doc.DeleteSelectedData());
    EXPECT_EQ(doc.DrawDataMap<CHatchPaint>().GetCount(), 0);
    EXPECT_FALSE(doc.DrawDataMap<CCompoundCurve>().Contains(frame));
    EXPECT_TRUE(doc.DrawDataMap<CCompoundCurve>().Contains(island));
}

TEST_F(DocumentTest, UndoWithNothingToUndoOnlyEmptiesTheSelection)
{
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const UINT id = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    doc.SetSelectDataID(id);
    doc.SetModifiedFlag(FALSE);
    // Adding a line takes no snapshot by itself, so both lists are empty here. The calls clear the
    // selection in the document and on the element but leave the elements, the counter and the
    // modified flag alone.
    doc.DataUndo();
    doc.DataRedo();
    EXPECT_EQ(doc.SelectDataNumber(), 0);
    EXPECT_EQ(doc.GetDrawData(id)->IsDataSelect(), 0);
    EXPECT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 1);
    EXPECT_EQ(doc.GetDrawDataID(), 2u);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.GetStateUndo());
    EXPECT_FALSE(doc.GetStateRedo());
}

TEST_F(DocumentTest, DrawingWithOnlyArrowCodesLeftIsEmpty)
{
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const UINT id = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    doc.AddArrowCodeOfDrawData(id, 3, CVrdDoc::kStartArrow);
    ASSERT_TRUE(doc.DelDrawData(id));
    // DelDrawData leaves the arrow code behind, and IsDocDataEmpty does not count such leftovers.
    EXPECT_EQ(doc.GetArrowCodeOfDrawData(id, CVrdDoc::kStartArrow), 3u);
    EXPECT_TRUE(doc.IsDocDataEmpty());
}

TEST_F(DocumentTest, DeletingTheSelectionIsUndoneWithTheElementUnselected)
{
    FixedProbe calm(0, 10);
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const UINT id = doc.AddDrawData(MakeLine(0, 0, 10, 0));
    doc.SetModifiedFlag(FALSE);
    EXPECT_FALSE(doc.DeleteSelectedData());
    EXPECT_FALSE(doc.IsModified());

    doc.SetSelectDataID(id);
    // The line is selected when the snapshot is taken, so the undo has to clear the mark on the
    // element it restores.
    doc.SetUndoList();
    EXPECT_TRUE(doc.DeleteSelectedData());
    EXPECT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 0);
    EXPECT_EQ(doc.SelectDataNumber(), 0);
    doc.DataUndo();
    CDSline line;
    ASSERT_TRUE(doc.GetDrawData(id, line));
    EXPECT_EQ(line.IsDataSelect(), 0);
}

// The working set is in bytes and the load in percent, with -1 for unknown. snapshotsBefore is the
// number of SetUndoList calls made first; undoAfter is the undo count expected after one more
// under pressure.
struct PressureCase {
    const char* name;
    long long workingSet;
    int load;
    int snapshotsBefore;
    qsizetype undoAfter;
};

class UndoPressureTest : public DocumentTest, public ::testing::WithParamInterface<PressureCase> {};

TEST_P(UndoPressureTest, MemoryPressureDropsTheOldestSnapshot)
{
    const PressureCase param = GetParam();
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    {
        // The inner block ends the calm probe before the next one is installed. Three snapshots,
        // less one for the undo, plus one more, leave three; the undo in between also creates a
        // redo state.
        FixedProbe calm(0, 10);
        for (int i = 0; i < param.snapshotsBefore; ++i) {
            doc.SetUndoList();
        }
        doc.DataUndo();
        doc.SetUndoList();
    }
    const qsizetype before = doc.UndoCount();
    FixedProbe pressure(param.workingSet, param.load);
    // The new snapshot makes four, and each limit reached drops one: a working set above 1,800,000
    // KiB, or a load of 90 and not yet 89. One limit leaves three, both leave two, and unknown
    // figures count as no pressure.
    doc.SetUndoList();
    EXPECT_EQ(doc.UndoCount(), param.undoAfter) << param.name << " from " << before;
    EXPECT_FALSE(doc.GetStateRedo());
}

// 1,843,201,024 bytes is the first working set above 1,800,000 KiB.
INSTANTIATE_TEST_SUITE_P(
    Figures, UndoPressureTest,
    ::testing::Values(PressureCase{"calm", 1843200000, 89, 3, 4}, PressureCase{"working set", 1843201024, 10, 3, 3},
                      PressureCase{"load", 0, 90, 3, 3}, PressureCase{"both", 1843201024, 95, 3, 2},
                      PressureCase{"unknown figures", -1, -1, 3, 4}));

TEST_F(DocumentTest, MemoryPressureOnAnEmptyListDropsTheNewSnapshot)
{
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    FixedProbe pressure(1843201024, 95);
    // With no older snapshot to drop, the new one goes itself, so the next change cannot be
    // undone.
    doc.SetUndoList();
    EXPECT_FALSE(doc.GetStateUndo());
}

TEST(ProcMemoryProbe, ReadsTheFiguresOfProcFiles)
{
    quint64 kib = 0;
    // The value is found past the tab and spaces and returned in KiB as written, without
    // conversion to bytes.
    EXPECT_TRUE(ProcMemoryProbe::FindKibibytes("Name:\tx\nVmRSS:\t  2048 kB\n", "VmRSS", kib));
    EXPECT_EQ(kib, 2048u);
    EXPECT_FALSE(ProcMemoryProbe::FindKibibytes("VmHWM: 1 kB\n", "VmRSS", kib));
    unsigned percent = 0;
    // The load is the part not available: (1000 - 250) / 1000 = 75 percent. MemFree is not used;
    // it would give nearly 100.
    EXPECT_TRUE(ProcMemoryProbe::LoadFromMeminfo("MemTotal: 1000 kB\nMemFree: 1 kB\nMemAvailable: 250 kB\n", percent));
    EXPECT_EQ(percent, 75u);
    // A total of 0 has to be refused, since the percentage divides by it.
    EXPECT_FALSE(ProcMemoryProbe::LoadFromMeminfo("MemTotal: 0 kB\nMemAvailable: 0 kB\n", percent));
    quint64 bytes = 0;
    // This reads the figures of the running test process, so it needs a system that provides the
    // proc files.
    EXPECT_TRUE(ProcMemoryProbe().WorkingSetBytes(bytes));
    EXPECT_GT(bytes, 0u);
}
