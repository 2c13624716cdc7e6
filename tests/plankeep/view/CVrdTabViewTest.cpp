/*
 * Drives the tabbed view both headless, by calling its mouse and timer handlers directly, and
 * inside a real widget with a tab bar and mouse clicks. The fixture supplies one document and two
 * recording panes, and sends the backup folder to a temporary directory. Tab index i starts out
 * standing for layer code i + 1, so switching tabs also changes the document's current layer. Grid
 * snapping, the timer counter and the selection prototype are process-wide state, so the fixture
 * resets them around each test. Auto-save settings must be in the profile before a tab view is
 * created.
 */
#include "core/view/CVrdTabView.h"

#include "core/document/CVrdDoc.h"
#include "core/view/CCadFunc.h"
#include "core/view/CSelectData.h"
#include "core/view/CVrdView.h"
#include "core/view/ViewPanes.h"
#include "core/widgets/VrdTabWidget.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/codes/CodeTablesGuard.h"
#include "platform/FileSystem.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

// The views put the process-wide selection prototype into point selection;
// other tests expect it inactive.
void ResetSelectionPrototype()
{
    if (CSelectData* selection = CSelectData::SelectClassType(1)) {
        selection->SetSelectDataType(SELECT_NONE);
    }
}

// Records the last document and view it was given and the latest value written for each property
// ID. Clearing empties the map, so values.at() throws, and the test fails, when a read-out was not
// written since.
class FakePropertyPane : public ViewPropertyPane {
public:
    void SetActiveDocument(CVrdDoc* document) override { activeDocument = document; }
    void UpdatePropWnd() override {}
    void SetActiveView(CVrdView* view) override { activeView = view; }
    void ChangePropertyValue(UINT propertyId, double value) override { values[propertyId] = value; }
    void ClearPropWnd() override { values.clear(); }

    CVrdDoc* activeDocument = nullptr;
    CVrdView* activeView = nullptr;
    std::map<UINT, double> values;
};

class FakeGroupPane : public LayerGroupPane {
public:
    void SetActiveDocument(CVrdDoc* document) override { activeDocument = document; }
    void SetActiveView(CVrdView* view) override { activeView = view; }
    void FillLayerGroup() override {}
    void ClearGroupWnd() override {}

    CVrdDoc* activeDocument = nullptr;
    CVrdView* activeView = nullptr;
};

// Members are destroyed in reverse order, so the code tables, the memory profile and the temporary
// folder, declared before the document, outlive it.
class TabViewTest : public ::testing::Test {
protected:
    TabViewTest()
    {
        CCadFunc::ResetClassState();
        // Timer IDs are drawn from this static counter. Without the reset they would depend on
        // which tests ran earlier, and the expected IDs 1 and 2 and the name "temporary1" would
        // not hold.
        CVrdTabView::c_nTimCnt = 0;
        FileSystem::RedirectKnownFolder(FileSystem::KnownFolder::LocalAppData, m_folder.path());
        EXPECT_TRUE(m_doc.OnNewDocument());
    }
    ~TabViewTest() override
    {
        // The destructor body runs while the members still exist, so the redirection ends before
        // the temporary folder is deleted.
        ResetSelectionPrototype();
        FileSystem::RedirectKnownFolder(FileSystem::KnownFolder::LocalAppData, QString());
        CCadFunc::ResetClassState();
    }

    // A headless tab view whose first view has a 1000 x 700 client.
    std::unique_ptr<CVrdTabView> MakeTabView()
    {
        auto tabView = std::make_unique<CVrdTabView>(&m_doc, &m_pane, &m_groups);
        EXPECT_EQ(tabView->OnCreate(), 0);
        // Every tab's view is sized, not just the first, and before its OnInitialUpdate. Tab 0 is
        // activated only after all of them are ready.
        for (int i = 0; i < tabView->TabCount(); ++i) {
            tabView->TabView(i)->SetClientSize(1000, 700);
            tabView->TabView(i)->OnInitialUpdate();
        }
        tabView->OnActivateView(0);
        return tabView;
    }

    // Ends in a slash, so the tests append file names directly.
    QString BackupFolder() const { return m_folder.path() + QStringLiteral("/Tavrel/Pondera/backup/"); }

    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
    QTemporaryDir m_folder;
    CVrdDoc m_doc;
    FakePropertyPane m_pane;
    FakeGroupPane m_groups;
};

}  // namespace

TEST_F(TabViewTest, NewTabViewGivesThePaneToItsDocument)
{
    const auto tabView = MakeTabView();
    ASSERT_EQ(tabView->TabCount(), 6);
    EXPECT_EQ(m_doc.GetPropertyPane(), &m_pane);
    EXPECT_EQ(m_pane.activeDocument, &m_doc);
    EXPECT_EQ(m_groups.activeDocument, &m_doc);
}

// A tab shows its layer's name; a layer keeps the name the drawing gave it,
// and only a layer without one is named after its tab. Opening a window on
// a drawing changes nothing the user has to save.
TEST_F(TabViewTest, TabsShowTheLayersNamesAndNameOnlyLayersWithout)
{
    // Entry i belongs to layer code i + 1. The empty entries are layers 2 and 4, which must come
    // out as "レイヤ2" and "レイヤ4". The sixth is named "レイヤ9" to show that a given name is kept even
    // when it looks like a default one for another tab.
    const QString names[] = {QStringLiteral("壁"), QString(), QStringLiteral("寸法"),
                             QString(), QStringLiteral("芯"), QStringLiteral("レイヤ9")};
    CDrawLayerMap table = m_doc.LayerTable();
    for (UINT code = 1; code <= 6; ++code) {
        table[code].SetDrawLayer(names[code - 1], TRUE, FALSE, table[code].LayerScale());
    }
    m_doc.SetLayerTable(table);
    // Cleared after the table is stored, so the later check sees only what opening the tab view
    // does to the flag.
    m_doc.SetModifiedFlag(FALSE);
    // Owns the views; the factory hands out raw pointers. It is declared before the tab view and
    // therefore outlives it.
    std::vector<std::unique_ptr<CVrdView>> views;
    QStringList labels;
    CVrdTabView tabView(&m_doc, &m_pane, &m_groups);
    // Has to be set before OnCreate, which builds the tabs. Inserting at the index relies on tabs
    // being made in ascending order, since a list accepts no insertion past its end; the label
    // setter below replaces an existing entry instead.
    tabView.SetViewFactory([&](const QString& label, int index) {
        labels.insert(index, label);
        views.push_back(std::make_unique<CVrdView>(&m_doc));
        return views.back().get();
    });
    tabView.SetLabelSetter([&labels](int index, const QString& label) { labels[index] = label; });
    ASSERT_EQ(tabView.OnCreate(), 0);
    const QStringList expected = {QStringLiteral("壁"), QStringLiteral("レイヤ2"), QStringLiteral("寸法"),
                                  QStringLiteral("レイヤ4"), QStringLiteral("芯"), QStringLiteral("レイヤ9")};
    EXPECT_EQ(labels, expected);
    for (UINT code = 1; code <= 6; ++code) {
        CDrawLayer layer;
        ASSERT_TRUE(m_doc.SearchLayerData(code, layer));
        EXPECT_EQ(layer.LayerName(), expected[static_cast<qsizetype>(code - 1)]) << code;
    }
    EXPECT_FALSE(m_doc.IsModified());

    // A layer renamed elsewhere is renamed on its tab when the views hear of it.
    CDrawLayer third;
    // The rename is made on a local record and reaches the document only through ChangeLayerData,
    // which also sets the modified flag.
    ASSERT_TRUE(m_doc.SearchLayerData(3, third));
    third.RenameLayer(QStringLiteral("文字"));
    EXPECT_TRUE(m_doc.ChangeLayerData(3, third));
    EXPECT_TRUE(m_doc.IsModified());
    m_doc.UpdateAllViews(nullptr);
    EXPECT_EQ(labels[2], QStringLiteral("文字"));
    EXPECT_EQ(tabView.TabLabel(2), QStringLiteral("文字"));
}

TEST_F(TabViewTest, ClickOnTheThirdTabMakesLayerThreeCurrentAndCarriesTheCommandState)
{
    VrdTabWidget widget(&m_doc, &m_pane, &m_groups);
    widget.resize(800, 600);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    CVrdTabView& tabView = widget.TabView();
    CVrdView* first = tabView.TabView(0);
    first->SetZoomState(TRUE, CVrdView::kZoomUp);
    // Takes over the zoom state of the first view; the tab switch below must then apply it to the
    // third view, which was never put in zoom mode itself.
    tabView.SetCommandState(first);

    QTabBar* bar = widget.tabBar();
    // Tab indexes count from 0 and layer codes from 1, so the tab at index 2 makes layer 3
    // current.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
    EXPECT_EQ(widget.currentIndex(), 2);
    EXPECT_EQ(m_doc.LayerCode(), 3u);
    CVrdView* third = tabView.TabView(2);
    EXPECT_TRUE(third->IsZoomMode());
    EXPECT_EQ(third->ZoomType(), CVrdView::kZoomUp);
    EXPECT_EQ(m_pane.activeView, third);
    EXPECT_EQ(m_groups.activeView, third);
}

TEST_F(TabViewTest, FixedAngleKeepsPointsOnTheHorizontalUntilTheNextLeftClick)
{
    auto tabView = MakeTabView();
    CVrdView* view = tabView->GetActiveView();
    // With the grid on, the cursor could snap away from the mouse position and blur the comparison
    // of Y values.
    CCadFunc::c_bOnGrid = FALSE;
    const CPoint pick(400, 400);
    tabView->OnLButtonDown(0, pick);
    const CDPoint picked = tabView->GetCursorPoint();
    EXPECT_TRUE(m_doc.IsFixedFirstPoint());
    // The angle is fixed only after the first click, which supplies the point it is measured from.
    // Angle 0 is the horizontal through that point.
    m_doc.SetFixAngle1(0.0);
    m_doc.SetStateAngle(TRUE);
    // One move goes right and up from (400, 400), the other left and down, so both directions
    // along the horizontal are covered.
    for (const CPoint& move : {CPoint(600, 300), CPoint(200, 500)}) {
        view->OnMouseMove(0, move);
        EXPECT_NEAR(tabView->GetCursorPoint().Y(), picked.Y(), 1e-6);
    }
    tabView->OnLButtonDown(0, CPoint(600, 300));
    EXPECT_FALSE(m_doc.IsChangeAngle());
    tabView->OnMouseMove(0, CPoint(500, 200));
    // Client y runs downward and drawing Y upward: moving from client y 400 to 200 must raise Y
    // once the angle no longer holds it.
    EXPECT_GT(tabView->GetCursorPoint().Y(), picked.Y() + 1.0);
}

TEST_F(TabViewTest, RightClickRemovesOnlyTheLastPickedPoint)
{
    auto tabView = MakeTabView();
    tabView->OnLButtonDown(0, CPoint(100, 100));
    tabView->OnLButtonDown(0, CPoint(200, 200));
    ASSERT_EQ(tabView->PickedPoints(), 2);
    tabView->OnRButtonDown(0, CPoint(200, 200));
    EXPECT_EQ(tabView->PickedPoints(), 1);
    // One point is still left, so the first point stays fixed; it is released only when the count
    // reaches 0.
    EXPECT_TRUE(m_doc.IsFixedFirstPoint());
    tabView->OnRButtonDown(0, CPoint(200, 200));
    EXPECT_EQ(tabView->PickedPoints(), 0);
    EXPECT_FALSE(m_doc.IsFixedFirstPoint());
}

TEST_F(TabViewTest, WithoutPickedPointTheReadOutsShowTheAbsolutePoint)
{
    auto tabView = MakeTabView();
    CCadFunc::c_bOnGrid = FALSE;
    tabView->OnMouseMove(0, CPoint(500, 300));
    const CDPoint cursor = tabView->GetCursorPoint();
    // IDs 21 and 22 receive the cursor's X and Y; 23 and 24 must be written too, as 0, because
    // at() throws for a missing entry.
    EXPECT_DOUBLE_EQ(m_pane.values.at(21), cursor.X());
    EXPECT_DOUBLE_EQ(m_pane.values.at(22), cursor.Y());
    EXPECT_DOUBLE_EQ(m_pane.values.at(23), 0.0);
    EXPECT_DOUBLE_EQ(m_pane.values.at(24), 0.0);
}

TEST_F(TabViewTest, BackupNamesFollowTheFileNameInTheBackupFolder)
{
    auto tabView = MakeTabView();
    const struct {
        const char* path;
        // Only the part after the last dot is replaced, so "a.b.vrd" becomes "a.b.$rd". The last
        // case needs the backslash to count as a folder separator on every platform.
        const char* name;
    } cases[] = {{"/d/plan.vrd", "plan.$rd"}, {"/d/site.dxf", "site.$rd"}, {"/d/a.b.vrd", "a.b.$rd"},
                 {"C:\\d\\win.vrd", "win.$rd"}};
    for (const auto& c : cases) {
        m_doc.SetPathName(QString::fromUtf8(c.path));
        QString path;
        ASSERT_TRUE(tabView->GetAutoSaveFileName(path)) << c.path;
        EXPECT_EQ(path, BackupFolder() + QString::fromUtf8(c.name));
    }
    // The temporary folder starts out empty, so the backup directory must have been created along
    // the way.
    EXPECT_TRUE(QFileInfo(BackupFolder()).isDir());
}

TEST_F(TabViewTest, TimersAreNumberedAcrossTabViewsAndFollowTheProfile)
{
    auto first = MakeTabView();
    auto second = MakeTabView();
    EXPECT_EQ(first->TimerID(), 1u);
    EXPECT_EQ(second->TimerID(), 2u);
    QString path;
    ASSERT_TRUE(first->GetAutoSaveFileName(path));
    // The document has no path yet, so the name is built from the timer's number instead.
    EXPECT_EQ(path, BackupFolder() + QStringLiteral("temporary1.$rd"));

    const struct {
        int interval;
        int state;
        UINT milliseconds;
        // The interval is in minutes and is raised to at least one: 5 gives 5 * 60000 = 300000 ms,
        // while 0 and -3 both give 60000. With SaveState 0 the interval is still worked out, but
        // the timer ID stays 0.
        bool timer;
    } cases[] = {{5, 1, 300000, true}, {0, 1, 60000, true}, {-3, 1, 60000, true}, {5, 0, 300000, false}};
    for (const auto& c : cases) {
        Profile::WriteProfileInt(QStringLiteral("AutoSave"), QStringLiteral("IntervalTime"), c.interval);
        Profile::WriteProfileInt(QStringLiteral("AutoSave"), QStringLiteral("SaveState"), c.state);
        auto tabView = MakeTabView();
        EXPECT_EQ(tabView->Interval(), c.milliseconds) << c.interval;
        EXPECT_EQ(tabView->TimerID() != 0, c.timer) << c.state;
    }
}

TEST_F(TabViewTest, BackupKeepsPathModifiedFlagAndSelection)
{
    auto tabView = MakeTabView();
    const UINT id = m_doc.AddDrawData(CDSline(0, 0, 100, 100, 1, 1, 1, 1, 0));
    m_doc.SetSelectDataID(id);
    m_doc.SetPathName(QStringLiteral("/d/plan.vrd"));
    m_doc.SetModifiedFlag(TRUE);
    // Calling the handler with the view's own timer ID runs the backup at once, without waiting
    // for the interval.
    tabView->OnTimer(tabView->TimerID());
    EXPECT_TRUE(QFileInfo::exists(BackupFolder() + QStringLiteral("plan.$rd")));
    // Writing the backup must not act like saving under a new name: the path stays, the drawing
    // still counts as unsaved and the selection survives.
    EXPECT_EQ(m_doc.GetPathName(), QStringLiteral("/d/plan.vrd"));
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.IsDataSelected(id));
    EXPECT_EQ(tabView->GetActiveView()->StatusText(), QStringLiteral("自動保存を行いました。"));
}

TEST_F(TabViewTest, TabContextMenuOffersAddAndRemove)
{
    Profile::WriteProfileInt(QStringLiteral("AutoSave"), QStringLiteral("SaveState"), 0);
    VrdTabWidget widget(&m_doc, &m_pane, &m_groups);
    widget.resize(800, 600);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QTabBar* bar = widget.tabBar();
    // This point lies on the page below the tab bar, where no menu is offered.
    EXPECT_EQ(widget.ContextMenuAt(QPoint(400, 400)), nullptr);
    QMenu* menu = widget.ContextMenuAt(bar->mapTo(&widget, bar->tabRect(1).center()));
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("追加(&A)"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("削除(&D)"));

    // With six tabs already open, adding leaves the count at six.
    actions[0]->trigger();
    EXPECT_EQ(widget.count(), 6);
    // The menu was opened over tab 1, and that tab is also made current, so layer 2's tab is the
    // one removed. Layers 1, 3, 4, 5 and 6 remain, which puts layer 5 at index 3.
    widget.setCurrentIndex(1);
    actions[1]->trigger();
    EXPECT_EQ(widget.count(), 5);
    EXPECT_EQ(widget.TabView().TabCount(), 5);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(3).center());
    EXPECT_EQ(m_doc.LayerCode(), 5u);  // the fourth tab left is layer 5's
    // The caller owns the returned menu.
    delete menu;
}
