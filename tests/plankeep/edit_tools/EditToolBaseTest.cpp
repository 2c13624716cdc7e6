// The editing-tool base and the single-element base: classification of the
// selection, datum picks, layer space and write-back.
#include "core/edit_tools/CGeomEdit.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

namespace edittest {

namespace {

// The picks and copies of the single-element base, read from outside.
class OpenGeomEdit : public CGeomEdit {
public:
    using CGeomEdit::m_bCircle1;
    using CGeomEdit::m_bCline2;
    using CGeomEdit::m_bSline1;
    using CGeomEdit::m_Circle1;
    using CGeomEdit::m_Cline1;
    using CGeomEdit::m_nDataID1;
    using CGeomEdit::m_nDataID2;
    using CGeomEdit::m_Sline1;
    using CGeomEdit::m_Arc1;

    bool NoFlagSet() const
    {
        return !m_bSline1 && !m_bSline2 && !m_bCline1 && !m_bCline2 && !m_bCircle1 && !m_bCircle2 && !m_bArc1
               && !m_bArc2;
    }
    bool EveryCopyEmpty() const
    {
        return m_Sline1.IsSlineEmpty() && m_Sline2.IsSlineEmpty() && m_Cline1.IsClineEmpty() && m_Cline2.IsClineEmpty()
               && m_Circle1.IsDataEmpty() && m_Circle2.IsDataEmpty() && m_Arc1.IsArcEmpty() && m_Arc2.IsArcEmpty();
    }
};

class EditToolBaseTest : public EditToolTest {
protected:
    CDataEdit m_edit;
    OpenGeomEdit m_geom;
};

}  // namespace

TEST_F(EditToolBaseTest, SelectionGivesItsPickCode)
{
    const UINT line = AddLine({0, 0, 100, 0});
    const UINT line2 = AddLine({0, 10, 100, 10});
    const UINT circle = AddCircle(50, 50, 10);
    const UINT circle2 = AddCircle(80, 50, 10);
    const UINT ellipse = m_doc.AddDrawData(CDEllipse(0, 80, 10, 5, 0, 1, 1, 1, 1, 0));
    const UINT polyline = AddPolyline({{0, 30}, {20, 30}, {20, 40}});
    const UINT measure = m_doc.AddDrawData(property_samples::MakeLineMeasure(200, 1, CJChar()));
    struct Case {
        std::vector<UINT> selected;
        UINT base;
        int single;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{line}, 1, 1},
        {{line, line2}, 2, 2},
        {{circle}, 5, 5},
        {{circle, circle2}, 6, 11},
        {{line, circle}, 11, 11},
        {{ellipse}, 11, 11},
        {{line, polyline}, 11, 9},
        {{polyline, line}, 11, 9},
        {{measure}, 18, 18},
        {{line, circle, ellipse}, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case with " << c.selected.size() << " first " << (c.selected.empty() ? 0 : c.selected[0]));
        DeselectAll();
        for (UINT id : c.selected) {
            m_doc.SetSelectDataID(id);
        }
        EXPECT_EQ(m_edit.IsSelectedData(m_view), c.base);
        EXPECT_EQ(m_geom.GetPickedElements(m_view), c.single);
    }

    // The typed copies: a line and a polyline; a dimension gives its ID only.
    DeselectAll();
    Select({line, polyline});
    ASSERT_EQ(m_geom.GetPickedElements(m_view), 9);
    EXPECT_TRUE(m_geom.m_bSline1 && m_geom.m_bCline2);
    EXPECT_EQ(m_geom.m_nDataID1, line);
    EXPECT_EQ(m_geom.m_nDataID2, polyline);
    EXPECT_TRUE(LineIs(m_geom.m_Sline1, {0, 0, 100, 0}));
    DeselectAll();
    Select({measure});
    ASSERT_EQ(m_geom.GetPickedElements(m_view), 18);
    EXPECT_EQ(m_geom.m_nDataID1, measure);
    EXPECT_TRUE(m_geom.NoFlagSet());
    EXPECT_TRUE(m_geom.EveryCopyEmpty());
    DeselectAll();
    Select({circle, circle2});
    ASSERT_EQ(m_geom.GetPickedElements(m_view), 11);
    EXPECT_TRUE(m_geom.NoFlagSet());
    m_geom.InitializeFunc(m_view);
    EXPECT_EQ(m_geom.m_nDataID1, 0u);
    EXPECT_TRUE(m_geom.EveryCopyEmpty());
    EXPECT_EQ(m_doc.SelectDataNumber(), 2);
}

// The selection phase begins with an empty selection and lasts until the
// tool ends it, whatever gets selected meanwhile.
TEST_F(EditToolBaseTest, SelectingLastsOnceBegun)
{
    const UINT line = AddLine({0, 0, 100, 0});
    Select({line});
    EXPECT_FALSE(m_edit.IsDataSelecting(m_view));
    DeselectAll();
    EXPECT_TRUE(m_edit.IsDataSelecting(m_view));
    Select({line});
    EXPECT_TRUE(m_edit.IsDataSelecting(m_view));
    m_edit.InitializeFunc(m_view);
    EXPECT_FALSE(m_edit.IsDataSelecting(m_view));
    EXPECT_TRUE(Selected(line));
}

// A quantity given in the view reaches an element in its layer's space;
// an unusable scale counts as the repaired scale, never as a division by 0.
TEST_F(EditToolBaseTest, ViewQuantitiesAreScaledIntoTheLayerSpace)
{
    ASSERT_EQ(m_doc.DrawScale(), 100);
    SetLayerScale(2, 50);
    SetLayerScale(3, 0);
    const CDSline onHalf(0, 0, 1, 0, 2, 1, 1, 1, 0);
    const CDSline onZero(0, 0, 1, 0, 3, 1, 1, 1, 0);
    const CDSline onMissing(0, 0, 1, 0, 999, 1, 1, 1, 0);
    struct Case {
        const CDSline* element;
        CDPoint point;
        CDSize size;
    };
    const Case cases[] = {
        {&onHalf, {5, 10}, {5, 0}},
        {&onZero, {10, 20}, {10, 0}},
        // A missing layer reads as a default record, of scale 1.
        {&onMissing, {0.1, 0.2}, {0.1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element->LayerCode());
        const CDPoint point = m_edit.CalcDatumPoint(m_view, c.element, CDPoint(10, 20));
        const CDSize size = m_edit.CalcMoveSize(m_view, c.element, CDSize(10, 0));
        EXPECT_DOUBLE_EQ(point.X(), c.point.X());
        EXPECT_DOUBLE_EQ(point.Y(), c.point.Y());
        EXPECT_DOUBLE_EQ(size.CX(), c.size.CX());
        EXPECT_DOUBLE_EQ(size.CY(), c.size.CY());
    }
}

// Datum picks by kind: only the masked kinds are picked; an empty mask
// picks nothing but still leaves the point unfiltered.
TEST_F(EditToolBaseTest, DatumPicksTakeOnlyTheKindsOfTheMask)
{
    const UINT line = AddLine({0, 0, 100, 0});
    const UINT circle = AddCircle(50, 10, 10);   // touches the line at (50, 0)
    struct Case {
        DWORD mask;
        std::vector<UINT> picked;
    };
    const Case cases[] = {
        {0, {}},
        {CDataEdit::kPickSline, {line}},
        {CDataEdit::kPickCircle, {circle}},
        {CDataEdit::kPickSline | CDataEdit::kPickCircle, {line, circle}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        DeselectAll();
        CCadFunc::CrossCursorOn();
        CCadFunc::SetAdhereGridState(TRUE);
        EXPECT_TRUE(m_edit.SelectOneDatumData(m_view, 0, CDPoint(50, 0), c.mask));
        EXPECT_FALSE(CCadFunc::c_bCrsCursor);
        EXPECT_FALSE(CCadFunc::c_bOnGrid);
        EXPECT_EQ(m_doc.SelectDataNumber(), static_cast<int>(c.picked.size()));
        for (UINT id : c.picked) {
            EXPECT_TRUE(Selected(id)) << id;
        }
    }
    // With one element selected the first pick refuses; the second pick
    // without the control key replaces an element of a masked kind.
    DeselectAll();
    Select({line});
    EXPECT_FALSE(m_edit.SelectOneDatumData(m_view, 0, CDPoint(50, 20), CDataEdit::kPickCircle));
    EXPECT_EQ(m_doc.SelectDataNumber(), 1);
    EXPECT_TRUE(m_edit.SelectSndDatumData(m_view, 0, CDPoint(50, 20), CDataEdit::kPickCircle));
    EXPECT_TRUE(Selected(line));
    EXPECT_TRUE(Selected(circle));
    EXPECT_TRUE(m_edit.CancelSelectedData(m_view));
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
}

TEST_F(EditToolBaseTest, FirstAndSecondElementPicks)
{
    const UINT line = AddLine({0, 0, 100, 0});
    // Far apart: the test view shows the whole sheet at 1/100, about 43 mm a pixel.
    const UINT other = AddLine({0, 5000, 100, 5000});
    Select({line});
    EXPECT_FALSE(m_geom.SelectFirstElement(m_view, 0, CDPoint(50, 5000), CDataEdit::kPickSline));
    EXPECT_TRUE(Selected(line));
    EXPECT_FALSE(Selected(other));

    // The second pick adds; on the selected element it takes it away.
    EXPECT_TRUE(m_geom.SelectSecondElement(m_view, 0, CDPoint(50, 5000), CDataEdit::kPickSline));
    EXPECT_EQ(m_doc.SelectDataNumber(), 2);
    EXPECT_FALSE(m_geom.SelectSecondElement(m_view, 0, CDPoint(50, 0), CDataEdit::kPickSline));
    DeselectAll();
    Select({line});
    EXPECT_TRUE(m_geom.SelectSecondElement(m_view, 0, CDPoint(50, 0), CDataEdit::kPickSline));
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);

    // A first pick on an empty selection.
    EXPECT_TRUE(m_geom.SelectFirstElement(m_view, 0, CDPoint(50, 5000), CDataEdit::kPickSline));
    EXPECT_TRUE(Selected(other));
    EXPECT_EQ(m_doc.SelectDataNumber(), 1);
}

// An edited copy is stored over its element; an empty one deletes it.
TEST_F(EditToolBaseTest, WriteBackStoresOrDeletes)
{
    const UINT kept = AddLine({0, 0, 100, 0});
    const UINT gone = AddLine({0, 10, 100, 10});
    const UINT arc = m_doc.AddDrawData(CDArc(0, 0, 10, 0, 0, 90, 1, 1, 1, 1, 0));
    Select({kept});
    CDSline edited(0, 0, 50, 0, 1, 1, 1, 1, 1);
    m_geom.UpdateSlineData(m_view, kept, edited);
    CDSline stored;
    ASSERT_TRUE(m_doc.GetDrawData(kept, stored));
    EXPECT_TRUE(LineIs(stored, {0, 0, 50, 0}));
    EXPECT_EQ(stored.IsDataSelect(), 0);

    m_geom.UpdateSlineData(m_view, gone, CDSline(5, 5, 5, 5, 1, 1, 1, 1, 0));
    EXPECT_EQ(m_doc.GetDrawData(gone), nullptr);
    m_geom.UpdateArcData(m_view, arc, CDArc(0, 0, 0, 0, 0, 90, 1, 1, 1, 1, 0));
    EXPECT_EQ(m_doc.GetDrawData(arc), nullptr);
    EXPECT_TRUE(m_doc.IsModified());
}

}  // namespace edittest
