/*
 * Drives a headless drawing view with synthetic mouse, wheel and key events and checks what comes
 * out: the events a tool receives, the view's zoom and origin, its screen image and the document's
 * undo steps. The fixture builds document, tab view and view in that order. A recording tool
 * stands where a drawing command would, so a test can tell input that the view kept for itself
 * from input it passed on. Grid, cross cursor, orthogonal mode and the selection prototype are
 * class-wide state shared between tests, so the fixture resets them at both ends or on the way
 * out.
 */
#include "core/view/CVrdView.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "core/document/CVrdDoc.h"
#include "core/view/CCadFunc.h"
#include "core/view/CSelectData.h"
#include "core/view/CVrdTabView.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolStandIn.h"
#include "core/view/ViewInputDriver.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/codes/CVrdTracker.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CDSline.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"
#include "tests/figbase/elements/PictureTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <utility>
#include <vector>

namespace {

// The selection object is fetched by number from the class, not from a view, so a mode set in one
// test would still be there in the next. The lookup may give null, in which case there is nothing
// to reset.
void ResetSelectionPrototype()
{
    if (CSelectData* selection = CSelectData::SelectClassType(1)) {
        selection->SetSelectDataType(SELECT_NONE);
    }
}

// A tool that records what it receives, with the points; it can take the
// next key for itself.
class RecordingTool : public CCadFunc {
public:
    void OnKeyDown(ToolView*, UINT key, UINT, UINT) override
    {
        // Recorded before the cancel is considered, so a key the tool takes still shows up in the
        // list.
        keys.push_back(key);
        if (cancelNextKey) {
            // Tells the view that the tool has used the key. The request is good for one key:
            // cancelNextKey drops back to false, and the next key goes through as usual.
            ChangeKeyCancel(TRUE);
            cancelNextKey = false;
        }
    }
    void OnLButtonDown(ToolView*, UINT, const CDPoint& p) override { Record(ToolEvent::leftDown, p); }
    void OnLButtonUp(ToolView*, UINT, const CDPoint& p) override { Record(ToolEvent::leftUp, p); }
    void OnLButtonDblClk(ToolView*, UINT, const CDPoint& p) override { Record(ToolEvent::leftDoubleClick, p); }
    void OnMouseMove(ToolView*, UINT, const CDPoint& p) override { Record(ToolEvent::mouseMove, p); }
    void OnMouseWheel(ToolView*, UINT, short, const CDPoint& p) override { Record(ToolEvent::mouseWheel, p); }
    void OnRButtonDown(ToolView*, UINT, const CDPoint& p) override { Record(ToolEvent::rightDown, p); }
    void OnRButtonUp(ToolView*, UINT, const CDPoint& p) override { Record(ToolEvent::rightUp, p); }

    // Leaves out the points so that a whole gesture can be compared with an expected sequence in
    // one step.
    std::vector<ToolEvent> Events() const
    {
        std::vector<ToolEvent> kinds;
        for (const auto& event : events) {
            kinds.push_back(event.first);
        }
        return kinds;
    }

    // In order of arrival; tests read the last entry or clear the list between cases.
    std::vector<std::pair<ToolEvent, CDPoint>> events;
    std::vector<UINT> keys;
    bool cancelNextKey = false;

private:
    void Record(ToolEvent kind, const CDPoint& point) { events.emplace_back(kind, point); }
};

// A headless tab view over a new A3 drawing at 1/100; its first view has a
// 1000 x 700 client and is in point selection after its first update.
class ViewInputTest : public ::testing::Test {
protected:
    ViewInputTest()
    {
        // Static members outlive a fixture, so they are put back before the document and the view
        // are made and can read them.
        CCadFunc::ResetClassState();
        CVrdTabView::c_nTimCnt = 0;
        // The members are built before this body runs, so m_profile already exists when the
        // setting is written. It has to be written before the tab view is created.
        Profile::WriteProfileInt(QStringLiteral("AutoSave"), QStringLiteral("SaveState"), 0);
        EXPECT_TRUE(m_doc.OnNewDocument());
        m_tabView = std::make_unique<CVrdTabView>(&m_doc, nullptr, nullptr);
        EXPECT_EQ(m_tabView->OnCreate(), 0);
        m_view = m_tabView->TabView(0);
        m_view->SetResolution(96, 96);
        // Resolution and client size come before the first update. Tests depend on these numbers:
        // the middle of the window is pixel (500, 350), and 96 dots per inch fixes how large a
        // millimetre is on screen.
        m_view->SetClientSize(1000, 700);
        m_view->OnInitialUpdate();
        m_tabView->OnActivateView(0);
        // Grid, orthogonal mode and snapping off: points pass unchanged.
        CCadFunc::c_bOnGrid = FALSE;
        m_view->SetViewOnGrid(FALSE);
    }
    ~ViewInputTest() override
    {
        // The tool is taken away while the view still exists, because m_view points into the tab
        // view and dangles once that is reset. The shared state is cleared last, after the view
        // that used it has gone.
        m_view->SetCurrentTool(nullptr);
        m_tabView.reset();
        ResetSelectionPrototype();
        CCadFunc::ResetClassState();
    }

    // Returns the id the document gave the line, by which a test selects it or looks it up again.
    UINT AddLine(double x1, double y1, double x2, double y2)
    {
        CDSline line(CDPoint(x1, y1), CDPoint(x2, y2));
        return m_doc.AddDrawData(line);
    }

    // A picture of 10 x 10 pixels at 1000 pixels per metre (10 mm square
    // before the layer scale) at the plot point, selected.
    CVrdPicture* AddSelectedPicture(const CDPoint& plot)
    {
        CVrdPicture picture = picturetest::MakePicture(10, 10, 24, 1000);
        picture.SetImagePos(plot, 1.0, 1.0, 0.0);
        picture.ChangeLayerCode(1);
        const UINT id = m_doc.AddDrawData(picture);
        m_doc.SetSelectDataID(id);
        // The pointer handed back is the one in the document's picture map, not the local picture,
        // which ends with this function. The document keeps ownership, and an undo or redo can
        // replace the picture, so the pointer must not be used after one.
        CVrdPicture* stored = nullptr;
        EXPECT_TRUE(m_doc.PictureMap().Lookup(id, stored));
        // Selection is kept in two places, the document's list of ids and the picture's own state,
        // and both are set here.
        stored->ChangeSelectState(1);
        // Adding the picture must not count as a change, so that a later check of the modified
        // flag speaks only of the drag.
        m_doc.SetModifiedFlag(FALSE);
        return stored;
    }

    // What starting a drawing tool leaves: the tool current, the selection tool inactive.
    void StartTool()
    {
        m_view->SelectionTool()->SetSelectDataType(SELECT_NONE);
        m_view->SetCurrentTool(&m_tool);
    }

    double LayerScale(UINT code)
    {
        CDrawLayer layer;
        EXPECT_TRUE(m_doc.SearchLayerData(code, layer));
        return layer.LayerScale();
    }

    // Declaration order matters: tables, profile and message recorder are built before the
    // document and destroyed after it, and the document likewise outlives the tab view that holds
    // its address.
    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
    CVrdDoc m_doc;
    std::unique_ptr<CVrdTabView> m_tabView;
    // Borrowed from the tab view, which owns it; valid only until m_tabView is reset.
    CVrdView* m_view = nullptr;
    RecordingTool m_tool;
};

}  // namespace

TEST_F(ViewInputTest, PointsReachTheToolUnchangedInTheOrderOfAClickAndADoubleClick)
{
    StartTool();
    ViewInputDriver driver(*m_view);
    const CDPoint p(12345.678, 9876.543);
    driver.Move(p);
    driver.DoubleClick(p);
    driver.RightClick(p);
    // The second press of a double click arrives as a double-click event in place of a second left
    // down, yet it has its own release. That makes seven events: one move, four for the double
    // click and two for the right click.
    const std::vector<ToolEvent> expected = {ToolEvent::mouseMove,       ToolEvent::leftDown, ToolEvent::leftUp,
                                             ToolEvent::leftDoubleClick, ToolEvent::leftUp,   ToolEvent::rightDown,
                                             ToolEvent::rightUp};
    EXPECT_EQ(m_tool.Events(), expected);
    for (const auto& [kind, point] : m_tool.events) {
        // The coordinates have fractions far finer than a pixel, so equality shows that they were
        // not rounded to the pixel grid on the way.
        EXPECT_DOUBLE_EQ(point.X(), p.X()) << static_cast<int>(kind);
        EXPECT_DOUBLE_EQ(point.Y(), p.Y()) << static_cast<int>(kind);
    }
    EXPECT_EQ(m_tabView->GetCursorPoint(), p);

    // The wheel zooms first and then hands the tool the point under the
    // mouse, within a pixel (about 29 mm of drawing at this zoom).
    const int zoom = m_view->Zoom();
    driver.Wheel(p, 120);
    EXPECT_GT(m_view->Zoom(), zoom);
    ASSERT_EQ(m_tool.events.back().first, ToolEvent::mouseWheel);
    EXPECT_NEAR(m_tool.events.back().second.X(), p.X(), 30.0);
    EXPECT_NEAR(m_tool.events.back().second.Y(), p.Y(), 30.0);
}

TEST_F(ViewInputTest, ZoomWindowTakesTwoCornersAndGivesBackCrossCursorAndGrid)
{
    StartTool();
    // Both are switched on first; otherwise giving back the old values could not be told from
    // merely leaving them off.
    CCadFunc::c_bCrsCursor = TRUE;
    CCadFunc::c_bOnGrid = TRUE;
    ViewInputDriver driver(*m_view);
    const int zoom = m_view->Zoom();

    m_view->StartZoomMode(CVrdView::kZoomWindow);
    EXPECT_FALSE(CCadFunc::c_bCrsCursor);
    EXPECT_FALSE(CCadFunc::c_bOnGrid);
    const CDPoint first(5000, 5000);
    const CDPoint second(15000, 12000);
    // A full click places the first corner. The second corner is taken on the press, and the zoom
    // itself happens on the release, which also ends the mode.
    driver.Click(first);
    EXPECT_EQ(m_view->ZoomStep(), CVrdView::kZoomCornerPlaced);
    driver.Move(second);
    driver.LeftDown(second);
    EXPECT_EQ(m_view->ZoomStep(), CVrdView::kZoomSecondCorner);
    driver.LeftUp(second);

    EXPECT_FALSE(m_view->IsZoomMode());
    EXPECT_EQ(m_view->ZoomStep(), CVrdView::kZoomIdle);
    EXPECT_GT(m_view->Zoom(), zoom);
    // The corners were whole pixels before a zoom of about 3.5 times.
    const CPoint centre = driver.DevicePoint(CDPoint(10000, 8500));
    EXPECT_NEAR(centre.x, 500, 4);
    EXPECT_NEAR(centre.y, 350, 4);
    EXPECT_TRUE(CCadFunc::c_bCrsCursor);
    EXPECT_TRUE(CCadFunc::c_bOnGrid);
    // While the zoom mode runs it keeps the mouse to itself, although a tool is current.
    EXPECT_TRUE(m_tool.events.empty());
}

TEST_F(ViewInputTest, RightClickWhileDraggingErasesTheBandAndASecondOneLeaves)
{
    ViewInputDriver driver(*m_view);
    m_view->Paint();
    // A deep copy, because later drawing changes the screen image.
    const QImage before = m_view->Screen().copy();
    const int zoom = m_view->Zoom();

    m_view->StartZoomMode(CVrdView::kZoomWindow);
    driver.Click(CDPoint(5000, 5000));
    driver.Move(CDPoint(20000, 15000));
    EXPECT_NE(m_view->Screen(), before);
    driver.RightDown(CDPoint(20000, 15000));
    // Pixel for pixel the same as before the band was drawn. The first right press only drops the
    // placed corner: the mode stays on and waits for a first corner again.
    EXPECT_EQ(m_view->Screen(), before);
    EXPECT_TRUE(m_view->IsZoomMode());
    EXPECT_EQ(m_view->ZoomStep(), CVrdView::kZoomFirstCorner);

    driver.RightDown(CDPoint(20000, 15000));
    EXPECT_FALSE(m_view->IsZoomMode());
    EXPECT_EQ(m_view->Zoom(), zoom);
}

// Fault: the view drew the tools' not-XOR figures before the elements (and
// not the selection tool's rectangle at all), so a band across a line,
// repainted while the command ran, left marks once it was erased again.
TEST_F(ViewInputTest, BandAcrossALineRepaintedAndErasedLeavesAFreshPaint)
{
    // Keeps the cross cursor out of the images being compared.
    CCadFunc::c_bCrsCursor = FALSE;
    // Runs across the full 42000 mm width at height 15000, between the band's corners at 5000 and
    // 25000, so both upright sides of the band cross it.
    AddLine(0, 15000, 42000, 15000);
    m_view->Paint();
    const QImage fresh = m_view->Screen().copy();
    // Repaints happen only when asked for, as on screen between two events.
    m_view->SetRepaintRequest([](const QRect&) {});

    ViewInputDriver driver(*m_view);
    m_view->SelectionTool()->SetSelectDataType(SELECT_WINDOW);
    driver.Click(CDPoint(5000, 5000));
    driver.Move(CDPoint(30000, 25000));
    EXPECT_NE(m_view->Screen(), fresh);
    // The band is still up during this repaint. The press that follows erases it, which matches
    // the fresh image only if the repaint left the band in the state the erasing expects.
    m_view->Paint();
    driver.RightDown(CDPoint(30000, 25000));
    EXPECT_EQ(m_view->Screen(), fresh);

    // The zoom window's band alike.
    m_view->StartZoomMode(CVrdView::kZoomWindow);
    driver.Click(CDPoint(5000, 5000));
    driver.Move(CDPoint(30000, 25000));
    m_view->Paint();
    driver.RightDown(CDPoint(30000, 25000));
    EXPECT_EQ(m_view->Screen(), fresh);
}

TEST_F(ViewInputTest, ZoomUpAndBackStayActiveWithinTheLimits)
{
    ViewInputDriver driver(*m_view);
    // The steps are a factor of 1.25 up and 0.75 back, with fractions dropped: 100, 125, 156.25
    // gives 156, and 100, 75, 56.25 gives 56. Near the ends the limits 100000 and 10 take over:
    // 99000 would become 123750, and 11 would become 8.
    const struct {
        int type;
        int from;
        int after1;
        int after2;
    } cases[] = {
        {CVrdView::kZoomUp, 99000, 100000, 100000},
        {CVrdView::kZoomUp, 100, 125, 156},
        {CVrdView::kZoomBack, 100, 75, 56},
        {CVrdView::kZoomBack, 11, 10, 10},
    };
    for (const auto& c : cases) {
        m_view->SetZoom(c.from);
        m_view->StartZoomMode(c.type);
        driver.Click(CDPoint(10000, 10000));
        EXPECT_EQ(m_view->Zoom(), c.after1) << c.type << " from " << c.from;
        EXPECT_TRUE(m_view->IsZoomMode());
        driver.Click(CDPoint(10000, 10000));
        EXPECT_EQ(m_view->Zoom(), c.after2) << c.type << " from " << c.from;
        // With no corner pending, a single right click is enough to leave.
        driver.RightClick(CDPoint(10000, 10000));
        EXPECT_FALSE(m_view->IsZoomMode());
    }
}

TEST_F(ViewInputTest, DeleteRemovesTheSelectionOnceWithOneUndoStep)
{
    const UINT id = AddLine(0, 0, 1000, 1000);
    AddLine(0, 1000, 1000, 0);
    ViewInputDriver driver(*m_view);

    driver.Key(CVrdView::kKeyDelete);  // nothing selected
    // Adding the two lines left no undo step either, so the counts below belong to the Delete key
    // alone.
    EXPECT_EQ(m_doc.UndoCount(), 0);

    m_doc.SetSelectDataID(id);
    // A repeat from a held key is ignored, and the selection survives it.
    driver.Key(CVrdView::kKeyDelete, 1, CVrdView::kKeyAutoRepeat);
    EXPECT_TRUE(m_doc.IsDataSelected(id));
    EXPECT_EQ(m_doc.UndoCount(), 0);

    driver.Key(CVrdView::kKeyDelete);
    CDSline line;
    EXPECT_FALSE(m_doc.GetDrawData(id, line));
    EXPECT_EQ(m_doc.UndoCount(), 1);
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
}

TEST_F(ViewInputTest, ArrowsPanAHundredPixelsUnlessTheToolTakesTheKey)
{
    ViewInputDriver driver(*m_view);
    // The shift is that of the view origin, whose y runs against the device's: the Up key lowers
    // it by 100, which moves the picture down on screen.
    const struct {
        UINT key;
        CPoint shift;
    } arrows[] = {
        {CVrdView::kKeyLeft, CPoint(100, 0)},
        {CVrdView::kKeyRight, CPoint(-100, 0)},
        {CVrdView::kKeyUp, CPoint(0, -100)},
        {CVrdView::kKeyDown, CPoint(0, 100)},
    };
    for (const auto& arrow : arrows) {
        const CPoint origin = m_view->ViewOrigin();
        // Sent as an auto-repeat: unlike Delete, a held arrow key goes on panning.
        driver.Key(arrow.key, 1, CVrdView::kKeyAutoRepeat);
        EXPECT_EQ(m_view->ViewOrigin(), CPoint(origin.x + arrow.shift.x, origin.y + arrow.shift.y)) << arrow.key;
    }

    StartTool();
    m_tool.cancelNextKey = true;
    const CPoint origin = m_view->ViewOrigin();
    driver.Key(CVrdView::kKeyLeft);
    EXPECT_EQ(m_view->ViewOrigin(), origin);
    // The view clears the tool's flag once it has obeyed it; if it stayed set, the second press
    // below would not pan.
    EXPECT_FALSE(m_tool.IsKeyCancel());
    driver.Key(CVrdView::kKeyLeft);
    EXPECT_EQ(m_view->ViewOrigin(), CPoint(origin.x + 100, origin.y));
    EXPECT_EQ(m_tool.keys, (std::vector<UINT>{CVrdView::kKeyLeft, CVrdView::kKeyLeft}));
}

TEST_F(ViewInputTest, MiddleClickTogglesGridDragPansDoubleClickTogglesBothOnce)
{
    ViewInputDriver driver(*m_view);
    const CDPoint p(10000, 10000);

    // The fixture left the grid off, so one click turns it on, in the view and in the class-wide
    // switch.
    driver.MiddleDown(p);
    driver.MiddleUp(p);
    EXPECT_TRUE(m_view->IsViewOnGrid());
    EXPECT_TRUE(CCadFunc::c_bOnGrid);

    const CPoint origin = m_view->ViewOrigin();
    // Taken before the drag, because the pan changes which pixel p falls on.
    const CPoint device = driver.DevicePoint(p);
    driver.MiddleDown(p);
    m_view->OnMouseMove(CVrdView::kMiddleButton, device);
    m_view->OnMouseMove(CVrdView::kMiddleButton, CPoint(device.x + 30, device.y + 20));
    driver.MiddleUp(p);
    // Moving 30 right and 20 down adds 30 to x and takes 20 from y. The release after a drag must
    // not toggle the grid as a click does.
    EXPECT_EQ(m_view->ViewOrigin(), CPoint(origin.x + 30, origin.y - 20));
    EXPECT_TRUE(m_view->IsViewOnGrid());

    // A window sends down, up, double click, up.
    driver.MiddleDown(p);
    driver.MiddleUp(p);
    driver.MiddleDoubleClick(p);
    driver.MiddleUp(p);
    // The grid was on, so one toggle leaves it off. Had the last release toggled it too, it would
    // be on again.
    EXPECT_FALSE(m_view->IsViewOnGrid());
    EXPECT_FALSE(CCadFunc::c_bOnGrid);
    EXPECT_TRUE(CCadFunc::c_bRectangular);
}

TEST_F(ViewInputTest, RightReleaseOpensTheMenuOnlyInPointOrWindowSelection)
{
    std::vector<CPoint> menus;
    m_view->SetContextMenuRequest([&](CPoint screen) { menus.push_back(screen); });
    // The offset makes client and screen points differ, so a menu request that passed on the
    // client point would be noticed.
    m_view->SetScreenMapping([](CPoint client) { return CPoint(client.x + 1000, client.y + 2000); });
    m_view->SetCurrentTool(&m_tool);
    ViewInputDriver driver(*m_view);
    const CDPoint p(10000, 10000);
    const CPoint device = driver.DevicePoint(p);
    const struct {
        SELECTDATA mode;
        bool menu;
    } cases[] = {{SELECT_POINT, true}, {SELECT_WINDOW, true}, {SELECT_NONE, false}, {SELECT_CROSS, false}};
    for (const auto& c : cases) {
        menus.clear();
        m_tool.events.clear();
        m_view->SelectionTool()->SetSelectDataType(c.mode);
        driver.RightUp(p);
        // Stops here on a wrong count, since menus[0] is read next.
        ASSERT_EQ(menus.size(), c.menu ? 1u : 0u) << c.mode;
        if (c.menu) {
            EXPECT_EQ(menus[0], CPoint(device.x + 1000, device.y + 2000));
        }
        // The tool gets the release in all four modes, whether or not a menu opens.
        EXPECT_EQ(m_tool.Events(), std::vector<ToolEvent>{ToolEvent::rightUp});
    }
}

TEST_F(ViewInputTest, PromptsComeFromTheStringTableAndReachTheFrame)
{
    QString shown;
    m_view->SetMessageTextSink([&](const QString& text) { shown = text; });
    // The prompt from the table is shown with the command's name in brackets before it; the
    // overload with text alone shows that text as it is.
    m_view->SetTxtStatusBar(CoreStrings::kPromptStartPoint, QStringLiteral("直線"));
    EXPECT_EQ(m_view->GetStatusbarText(), QStringLiteral("[直線] 起点を指示してください。"));
    EXPECT_EQ(shown, m_view->GetStatusbarText());
    m_view->SetTxtStatusBar(QStringLiteral("テキスト"));
    EXPECT_EQ(shown, QStringLiteral("テキスト"));
}

TEST_F(ViewInputTest, CursorIsBlankWhileTheCrossCursorIsShown)
{
    ViewInputDriver driver(*m_view);
    const CPoint device = driver.DevicePoint(CDPoint(10000, 10000));
    // Starts as a shape the view should not choose here, so the arrow below shows that the shape
    // is filled in even when the call returns false.
    CVrdView::CursorShape shape = CVrdView::CursorShape::sizeAll;
    EXPECT_FALSE(m_view->OnSetCursor(CCadFunc::kHitClient, device, shape));
    EXPECT_EQ(shape, CVrdView::CursorShape::arrow);
    CCadFunc::c_bCrsCursor = TRUE;
    EXPECT_TRUE(m_view->OnSetCursor(CCadFunc::kHitClient, device, shape));
    EXPECT_EQ(shape, CVrdView::CursorShape::blank);
    // Outside the client area the cross cursor has no say, and the call returns false again.
    EXPECT_FALSE(m_view->OnSetCursor(CCadFunc::kHitClient + 1, device, shape));
}

TEST_F(ViewInputTest, ClickOnAnEmbeddedObjectSelectsItAndSkipsTheTool)
{
    auto* element = new CJOleData(CDRect(100, 100, 200, 150), 1);
    auto* item = new CVrdCntrItem(&m_doc, element);
    // Item and element point at each other: the item is built with the element, and the element is
    // told its item. Both are handed to the document and not deleted here.
    element->SetCntrItem(item);
    m_doc.AddItem(item);
    const UINT id = m_doc.AddDrawData(element);
    ASSERT_NE(id, 0u);
    m_doc.SetModifiedFlag(FALSE);
    m_view->SetCurrentTool(&m_tool);
    ViewInputDriver driver(*m_view);

    // Element millimetres times the layer scale are drawing millimetres.
    const double scale = LayerScale(1);
    // The middle of the element's rectangle: (100 + 200) / 2 = 150 and (100 + 150) / 2 = 125, then
    // scaled to drawing millimetres.
    const CDPoint inside(150 * scale, 125 * scale);
    EXPECT_EQ(m_view->HitTestItems(driver.DevicePoint(inside)), item);
    driver.Click(inside);
    EXPECT_EQ(m_view->GetSelection(), item);
    EXPECT_TRUE(m_doc.IsDataSelected(id));
    EXPECT_EQ(element->IsDataSelect(), 1);
    EXPECT_TRUE(m_tool.events.empty());
    // Selecting is not a change to the document; the flag was cleared after the object was added.
    EXPECT_FALSE(m_doc.IsModified());

    // Dragging the middle moves it; the document is modified.
    driver.LeftDown(inside);
    EXPECT_TRUE(m_view->IsTracking());
    // 50 element millimetres to the right: the left edge goes from 100 to 150 and the width stays
    // 100. The tolerance of 2 allows for the mouse moving in whole pixels.
    driver.Move(CDPoint(inside.X() + 50 * scale, inside.Y()));
    driver.LeftUp(CDPoint(inside.X() + 50 * scale, inside.Y()));
    EXPECT_FALSE(m_view->IsTracking());
    EXPECT_NEAR(element->GetOlePosition().Left(), 150, 2);
    EXPECT_NEAR(element->GetOlePosition().Width(), 100, 2);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_tool.events.empty());
    // The move is one undo step: undo puts the object back, redo moves it again.
    EXPECT_EQ(m_doc.UndoCount(), 1);
    m_doc.DataUndo();
    // Undo gives back the old position itself, so no pixel rounding is allowed for. The element
    // pointer stays usable through undo and redo here.
    EXPECT_NEAR(element->GetOlePosition().Left(), 100, 1e-9);
    m_doc.DataRedo();
    EXPECT_NEAR(element->GetOlePosition().Left(), 150, 2);

    // An object on a hidden layer is never hit.
    CDrawLayer layer;
    ASSERT_TRUE(m_doc.SearchLayerData(1, layer));
    layer.SetDrawLayer(layer.LayerName(), FALSE, FALSE, layer.LayerScale());
    m_doc.ChangeLayerData(1, layer);
    // After the redo the object spans 150 to 250, so 200 is its middle and only the hidden layer
    // can explain a miss.
    EXPECT_EQ(m_view->HitTestItems(driver.DevicePoint(CDPoint(200 * scale, 125 * scale))), nullptr);
}

TEST_F(ViewInputTest, DraggingACornerOfASelectedPictureResizesItWithItsRatio)
{
    // At a layer scale of 100 the picture is 10 mm of paper, 151 pixels at 400 %.
    CDrawLayer layer;
    ASSERT_TRUE(m_doc.SearchLayerData(1, layer));
    layer.ChangeLayerScale(100.0);
    m_doc.ChangeLayerData(1, layer);
    // 10 mm / 25.4 x 96 is 37.8 pixels, four times that about 151: room enough for the handles to
    // lie apart from the middle.
    m_view->SetZoom(400);
    m_view->SetViewOrigin(CPoint(100, 100));
    CVrdPicture* picture = AddSelectedPicture(CDPoint(10, 10));
    ViewInputDriver driver(*m_view);
    CDRect drawn;
    ASSERT_TRUE(picture->GetDrawRect(drawn));
    CVrdTracker tracker;
    const CRect device = m_view->SetupTracker(picture, &tracker);
    ASSERT_GT(device.Width(), 40);
    EXPECT_EQ(tracker.m_nStyle, CRectTracker::solidLine | CRectTracker::resizeInside);

    // The cursor over the bottom-right handle is the diagonal one.
    const CPoint handle = tracker.HandleRect(CRectTracker::hitBottomRight).CenterPoint();
    CVrdView::CursorShape shape = CVrdView::CursorShape::arrow;
    EXPECT_TRUE(m_view->OnSetCursor(CCadFunc::kHitClient, handle, shape));
    EXPECT_EQ(shape, CVrdView::CursorShape::sizeNWSE);

    // Drag the handle 30 pixels right and down: the ratio keeps it square.
    m_view->OnLButtonDown(CVrdView::kLeftButton, handle);
    EXPECT_TRUE(m_view->IsTracking());
    m_view->OnMouseMove(CVrdView::kLeftButton, CPoint(handle.x + 30, handle.y + 30));
    m_view->OnLButtonUp(0, CPoint(handle.x + 30, handle.y + 30));
    CDRect resized;
    ASSERT_TRUE(picture->GetDrawRect(resized));
    // 30 pixels on about 151 is growth of some 20 %, well clear of the 5 % asked for.
    EXPECT_GT(resized.Width(), drawn.Width() * 1.05);
    EXPECT_NEAR(resized.Width(), resized.Height(), resized.Width() * 0.02);
    EXPECT_NEAR(picture->GetRatioX(), picture->GetRatioY(), 0.02);
    EXPECT_DOUBLE_EQ(picture->GetRotateAngle(), 0.0);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ViewInputTest, DraggingAPictureIsOneUndoStepAndAPressAloneTakesNone)
{
    m_view->SetZoom(400);
    CVrdPicture* picture = AddSelectedPicture(CDPoint(10, 10));
    UINT id = 0;
    // The helper returns only the pointer, so the id is found by comparing addresses in the map.
    // An id of 0 means no match.
    m_doc.PictureMap().ForEach([&](UINT key, const CVrdPicture* stored) { id = stored == picture ? key : id; });
    ASSERT_NE(id, 0u);
    CDRect before;
    ASSERT_TRUE(picture->GetDrawRect(before));
    CVrdTracker tracker;
    const CPoint middle = m_view->SetupTracker(picture, &tracker).CenterPoint();
    // Undo and redo replace the document's pictures: look the picture up each time.
    const auto drawRectOf = [&](CDRect& rect) {
        const CVrdPicture* stored = m_doc.Pictures().Find(id);
        return stored != nullptr && stored->GetDrawRect(rect);
    };

    // A press and release on the spot changes nothing.
    m_view->OnLButtonDown(CVrdView::kLeftButton, middle);
    ASSERT_TRUE(m_view->IsTracking());
    m_view->OnLButtonUp(0, middle);
    // The press does start tracking, so it is the release without movement that must leave both
    // the undo list and the modified flag alone.
    EXPECT_EQ(m_doc.UndoCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());

    m_view->OnLButtonDown(CVrdView::kLeftButton, middle);
    m_view->OnMouseMove(CVrdView::kLeftButton, CPoint(middle.x + 40, middle.y));
    m_view->OnLButtonUp(0, CPoint(middle.x + 40, middle.y));
    EXPECT_EQ(m_doc.UndoCount(), 1);
    EXPECT_TRUE(m_doc.IsModified());
    CDRect after;
    ASSERT_TRUE(drawRectOf(after));
    EXPECT_GT(after.Left(), before.Left() + 1.0);
    EXPECT_NEAR(after.Width(), before.Width(), 0.05);  // within a pixel's rounding

    CDRect rect;
    m_doc.DataUndo();
    ASSERT_TRUE(drawRectOf(rect));
    // Undo and redo bring back the stored rectangles exactly, so they are compared without a
    // tolerance.
    EXPECT_TRUE(rect == before);
    m_doc.DataRedo();
    ASSERT_TRUE(drawRectOf(rect));
    EXPECT_TRUE(rect == after);
}
