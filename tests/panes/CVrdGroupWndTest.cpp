#include "core/panes/CVrdGroupWnd.h"

#include "GroupPaneTestSupport.h"
#include "core/panes/LayerTreeImages.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <functional>
#include <utility>

namespace {

using LayerTreeItems::IsChecked;
using LayerTreeItems::Image;

}  // namespace

// Floor groups come first in code order, then the groups without "階"; a
// floor's water supply or drainage group is never listed.
TEST_F(GroupPaneTest, ListsFloorGroupsFirstAndNeverAFloorsWaterOrDrainage)
{
    struct Case {
        std::vector<GroupSpec> groups;
        QStringList listed;
    };
    const Case cases[] = {
        {{{"1階", {1}}, {"2階", {2}}, {"屋根", {3}}, {"1階給水", {4}}}, {"1階", "2階", "屋根"}},
        {{{"屋根", {1}}, {"1階", {2}}}, {"1階", "屋根"}},
        {{{"倉庫", {1}}, {"2階排水", {2}}, {"3階", {3}}, {"外構", {4}}}, {"3階", "倉庫", "外構"}},
    };
    for (const Case& c : cases) {
        SetGroups(c.groups);
        m_pane.FillLayerGroup();
        EXPECT_EQ(RootTexts(), c.listed);
    }
    QTreeWidgetItem* group = Tree().topLevelItem(0);
    EXPECT_TRUE(group->font(0).bold());
    EXPECT_FALSE(group->child(0)->font(0).bold());
}

TEST_F(GroupPaneTest, ListsOwnLayersThenSubGroupsWithTheirLayers)
{
    SetGroups({{"1階", {1, 2}, {2}}, {"設備", {3, 4}}});
    m_pane.FillLayerGroup();
    QTreeWidgetItem* floor = GroupItem(1);
    ASSERT_EQ(floor->childCount(), 3);
    EXPECT_EQ(floor->child(0)->text(0), "レイヤ1");
    EXPECT_EQ(floor->child(1)->text(0), "レイヤ2");
    QTreeWidgetItem* sub = floor->child(2);
    EXPECT_TRUE(LayerTreeItems::IsGroup(sub));
    EXPECT_EQ(sub->text(0), "設備");
    ASSERT_EQ(sub->childCount(), 2);
    EXPECT_EQ(LayerTreeItems::Code(sub->child(1)), 4u);
}

// A refill shows the document; it changes nothing in it.
TEST_F(GroupPaneTest, TheCurrentGroupOpensWithTheCurrentLayerSelected)
{
    CDrawLayer hidden = Layer(20);
    hidden.ChangeShowState(FALSE);
    m_doc.ChangeLayerData(20, hidden);
    m_doc.SetGroupCode(2);
    m_doc.SetLayerCode(20);
    m_pane.FillLayerGroup();
    EXPECT_EQ(SelectedLayer(), 20u);
    EXPECT_EQ(LayerTreeItems::Code(Selected()->parent()), 2u);
    for (int i = 0; i < Tree().topLevelItemCount(); ++i) {
        EXPECT_EQ(Tree().topLevelItem(i)->isExpanded(), i == 1) << i;
    }
    EXPECT_FALSE(Layer(20).IsLayerShow());
    EXPECT_FALSE(IsChecked(LayerItem(20)));
}

// The group's check box hides or shows it with everything below it, and
// the sub-group's own record is stored too, so a refill shows the same.
TEST_F(GroupPaneTest, AGroupsCheckBoxHidesItsLayersAndSubGroups)
{
    SetGroups({{"1階", {1, 2}, {2}}, {"設備", {3, 4}}, {"屋根", {5}}});
    m_pane.FillLayerGroup();
    ClickCheckBox(GroupItem(1));
    for (UINT code : {1u, 2u, 3u, 4u}) {
        EXPECT_FALSE(Layer(code).IsLayerShow()) << code;
        EXPECT_FALSE(IsChecked(LayerItem(code))) << code;
    }
    EXPECT_TRUE(Layer(5).IsLayerShow());
    EXPECT_FALSE(Group(1).IsGroupShow());
    EXPECT_FALSE(Group(2).IsGroupShow());
    EXPECT_TRUE(Group(3).IsGroupShow());
    EXPECT_EQ(SelectedLayer(), 1u);
    m_pane.FillLayerGroup();
    EXPECT_FALSE(IsChecked(GroupItem(1)));
    EXPECT_FALSE(IsChecked(GroupItem(2)));
    ClickCheckBox(GroupItem(1));
    for (UINT code : {1u, 2u, 3u, 4u}) {
        EXPECT_TRUE(Layer(code).IsLayerShow()) << code;
    }
    EXPECT_TRUE(Group(2).IsGroupShow());
}

// Showing, hiding, locking and renaming are saved with the drawing, so each
// marks it modified; selecting a shown layer only makes it current.
TEST_F(GroupPaneTest, LayerChangesMarkTheDrawingModifiedAndSelectingDoesNot)
{
    SetGroups({{"1階", {1, 2}}, {"設備", {3}}});
    m_pane.FillLayerGroup();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"hide a layer", [&] { ClickCheckBox(LayerItem(2)); }},
        {"show it again", [&] { ClickCheckBox(LayerItem(2)); }},
        {"lock a layer", [&] { ClickImage(LayerItem(2)); }},
        {"hide a group", [&] { ClickCheckBox(GroupItem(2)); }},
        {"lock a group", [&] { ClickImage(GroupItem(1)); }},
        {"rename a layer",
         [&] {
             Tree().editItem(LayerItem(1));
             auto* editor = Tree().viewport()->findChild<QLineEdit*>();
             ASSERT_NE(editor, nullptr);
             editor->setText(QStringLiteral("壁"));
             QTest::keyClick(editor, Qt::Key_Return);
             QCoreApplication::processEvents();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
    };
    for (const auto& [name, change] : changes) {
        m_doc.SetModifiedFlag(FALSE);
        change();
        EXPECT_TRUE(m_doc.IsModified()) << name;
    }
    ClickCheckBox(GroupItem(2));
    ASSERT_TRUE(Layer(3).IsLayerShow());
    m_doc.SetModifiedFlag(FALSE);
    ClickLabel(LayerItem(3));
    EXPECT_EQ(m_doc.LayerCode(), 3u);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(Layer(1).LayerName(), QStringLiteral("壁"));
}

TEST_F(GroupPaneTest, LockImagesLockAndUnlockWithoutSelecting)
{
    SetGroups({{"1階", {1, 2}, {2}}, {"設備", {3}}});
    m_pane.FillLayerGroup();
    ClickImage(LayerItem(2));
    EXPECT_TRUE(Layer(2).IsLayerLock());
    EXPECT_EQ(Image(LayerItem(2)), LayerTreeImages::kLocked);
    EXPECT_EQ(SelectedLayer(), 1u);
    ClickImage(LayerItem(2));
    EXPECT_FALSE(Layer(2).IsLayerLock());

    ClickImage(GroupItem(1));
    EXPECT_TRUE(Group(1).IsGroupLock());
    EXPECT_TRUE(Group(2).IsGroupLock());
    for (UINT code : {1u, 2u, 3u}) {
        EXPECT_TRUE(Layer(code).IsLayerLock()) << code;
        EXPECT_EQ(Image(LayerItem(code)), LayerTreeImages::kLocked) << code;
    }
    EXPECT_EQ(SelectedLayer(), 1u);
}

// Two layers of one name: every action reaches the record of the item's own code.
TEST_F(GroupPaneTest, ItemsActOnTheirOwnCodeWhenNamesRepeat)
{
    SetGroups({{"1階", {1, 2}}});
    RenameLayer(1, "壁");
    RenameLayer(2, "壁");
    m_pane.FillLayerGroup();
    ClickCheckBox(LayerItem(2));
    EXPECT_TRUE(Layer(1).IsLayerShow());
    EXPECT_FALSE(Layer(2).IsLayerShow());
    ClickLabel(LayerItem(2));
    EXPECT_EQ(m_doc.LayerCode(), 2u);
    // Selecting the hidden layer made it shown again.
    EXPECT_TRUE(Layer(2).IsLayerShow());
    EXPECT_TRUE(IsChecked(LayerItem(2)));
}

TEST_F(GroupPaneTest, ClicksSelectLayersButNeverGroups)
{
    SetGroups({{"1階", {1, 2}}, {"2階", {3}}});
    m_pane.FillLayerGroup();
    ClickLabel(GroupItem(1));
    EXPECT_EQ(SelectedLayer(), 1u);
    ClickLabel(LayerItem(2));
    EXPECT_EQ(SelectedLayer(), 2u);
    EXPECT_EQ(m_doc.LayerCode(), 2u);
    ClickLabel(GroupItem(2));
    EXPECT_EQ(SelectedLayer(), 2u);
}

// The keys skip group items: down into a group's first item, up to the item above the group.
TEST_F(GroupPaneTest, KeysStepOverGroupItems)
{
    SetGroups({{"1階", {1, 2}, {3}}, {"2階", {4, 5}}, {"設備", {6}}});
    m_doc.SetGroupCode(1);
    m_doc.SetLayerCode(1);
    m_pane.FillLayerGroup();
    struct Step {
        Qt::Key key;
        UINT selected;
    };
    const Step steps[] = {
        {Qt::Key_Up, 1},    // the first group has nothing above it
        {Qt::Key_Down, 2},  // layer to layer
        {Qt::Key_Down, 6},  // into the sub-group
        {Qt::Key_Up, 2},    // out of the sub-group to the layer before it
        {Qt::Key_Down, 6},
        {Qt::Key_Down, 4},  // into the next, closed group
        {Qt::Key_Up, 6},    // to the item shown just above that group
    };
    for (const Step& step : steps) {
        QTest::keyClick(&Tree(), step.key);
        EXPECT_EQ(SelectedLayer(), step.selected) << step.key;
        EXPECT_EQ(m_doc.LayerCode(), step.selected);
    }
}

// Above a closed group the item shown just above is the group item itself,
// which is selected without changing the current layer.
TEST_F(GroupPaneTest, DownFromAGroupsLastLayerAndUpAgain)
{
    SetGroups({{"1階", {1, 2}}, {"2階", {3}}});
    m_doc.SetLayerCode(2);
    m_pane.FillLayerGroup();
    QTest::keyClick(&Tree(), Qt::Key_Down);
    EXPECT_EQ(SelectedLayer(), 3u);
    QTest::keyClick(&Tree(), Qt::Key_Up);
    EXPECT_EQ(SelectedLayer(), 2u);
    QTest::keyClick(&Tree(), Qt::Key_Down);
    GroupItem(1)->setExpanded(false);
    QTest::keyClick(&Tree(), Qt::Key_Up);
    EXPECT_EQ(Selected(), GroupItem(1));
    EXPECT_EQ(m_doc.LayerCode(), 3u);
}

// Enter keeps the typed label, Escape cancels it, an empty label keeps the
// name, and a group's label changes only the tree.
TEST_F(GroupPaneTest, LabelEditsRenameTheLayer)
{
    SetGroups({{"1階", {1, 2}}});
    m_pane.FillLayerGroup();
    struct Case {
        TreeItemKind kind;
        UINT code;
        QString typed;
        Qt::Key end;
        QString label;
        QString recordName;
    };
    const Case cases[] = {
        {TreeItemKind::layer, 1, "基礎", Qt::Key_Return, "基礎", "基礎"},
        {TreeItemKind::layer, 1, "", Qt::Key_Return, "基礎", "基礎"},
        {TreeItemKind::layer, 2, "梁", Qt::Key_Escape, "レイヤ2", "レイヤ2"},
        {TreeItemKind::group, 1, "一階", Qt::Key_Enter, "一階", "1階"},
    };
    for (const Case& c : cases) {
        QTreeWidgetItem* item = Item(c.kind, c.code);
        Tree().editItem(item);
        auto* editor = Tree().viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // Japanese text comes through the input method, not as key strokes.
        editor->setText(c.typed);
        QTest::keyClick(editor, c.end);
        // The view ends an edit through a queued call and deletes the editor later.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(item->text(0), c.label) << c.typed.toStdString();
        const QString stored = c.kind == TreeItemKind::layer ? Layer(c.code).LayerName() : Group(c.code).GroupName();
        EXPECT_EQ(stored, c.recordName) << c.typed.toStdString();
    }
}

// User layers: the lowest code from 241 to 256 the first group lacks,
// worked out from the drawing; nothing once it holds all sixteen.
TEST_F(GroupPaneTest, SixteenAddsGiveTheUserLayersAndASeventeenthNothing)
{
    m_pane.FillLayerGroup();
    for (int i = 1; i <= 16; ++i) {
        m_pane.OnSetupTreeAdd();
        const UINT code = 240u + static_cast<UINT>(i);
        EXPECT_EQ(Layer(code).LayerName(), QStringLiteral("新規レイヤ%1").arg(i));
        EXPECT_EQ(SelectedLayer(), code);
        EXPECT_EQ(m_doc.LayerCode(), code);
    }
    const std::vector<UINT> full = GroupLayers(1);
    ASSERT_EQ(full.size(), 32u);
    EXPECT_EQ(full.back(), 256u);
    const int items = ItemCount();
    m_pane.OnSetupTreeAdd();
    EXPECT_EQ(GroupLayers(1), full);
    EXPECT_EQ(ItemCount(), items);

    Tree().setCurrentItem(LayerItem(243));
    m_pane.OnSetupTreeDel();
    EXPECT_EQ(Layer(243).LayerName(), "レイヤ243");
    EXPECT_EQ(SelectedLayer(), 244u);
    EXPECT_EQ(LayerItem(243, 0)->parent(), GroupItem(16));
    m_pane.OnSetupTreeAdd();
    EXPECT_EQ(Layer(243).LayerName(), "新規レイヤ3");
    const std::vector<UINT> after = GroupLayers(1);
    EXPECT_EQ(std::count(after.begin(), after.end(), 243u), 1);
    EXPECT_EQ(after.size(), 32u);

    CVrdDoc second;
    second.OnNewDocument();
    m_pane.SetActiveDocument(&second);
    m_pane.FillLayerGroup();
    m_pane.OnSetupTreeAdd();
    CDrawLayer layer;
    second.SearchLayerData(241, layer);
    EXPECT_EQ(layer.LayerName(), "新規レイヤ1");
    m_pane.SetActiveDocument(&m_doc);
}

TEST_F(GroupPaneTest, RemovingAnOrdinaryLayerKeepsItsName)
{
    SetGroups({{"1階", {1, 2, 3}}, {"2階", {4, 5}}});
    m_pane.FillLayerGroup();
    Tree().setCurrentItem(LayerItem(3));
    m_pane.OnSetupTreeDel();
    EXPECT_EQ(GroupLayers(1), (std::vector<UINT>{1, 2}));
    EXPECT_EQ(Layer(3).LayerName(), "レイヤ3");
    EXPECT_EQ(LayerItem(3), nullptr);
    EXPECT_EQ(SelectedLayer(), 2u);
    // A layer goes from the group it is listed under.
    Tree().setCurrentItem(LayerItem(4));
    m_pane.OnSetupTreeDel();
    EXPECT_EQ(GroupLayers(2), (std::vector<UINT>{5}));
    EXPECT_EQ(GroupLayers(1), (std::vector<UINT>{1, 2}));
}

TEST_F(GroupPaneTest, TheContextMenuCarriesItsTwoCommands)
{
    QMenu* menu = m_pane.ContextMenu();
    EXPECT_EQ(menu->title(), "設定");
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "レイヤ追加(&A)");
    EXPECT_EQ(actions[0]->data().toInt(), CVrdGroupWnd::kAddLayerCommand);
    EXPECT_EQ(actions[1]->text(), "レイヤ削除(&D)");
    EXPECT_EQ(actions[1]->data().toInt(), CVrdGroupWnd::kRemoveLayerCommand);
    m_pane.FillLayerGroup();
    actions[0]->trigger();
    EXPECT_EQ(SelectedLayer(), 241u);
    actions[1]->trigger();
    EXPECT_EQ(Layer(241).LayerName(), "レイヤ241");
}

TEST_F(GroupPaneTest, OnChangeActiveLayerSelectsTheNamedLayerAndShowsIt)
{
    CDrawLayer locked = Layer(7);
    locked.ChangeShowState(FALSE);
    locked.ChangeLockState(TRUE);
    m_doc.ChangeLayerData(7, locked);
    m_pane.FillLayerGroup();
    EXPECT_TRUE(m_pane.OnChangeActiveLayer("レイヤ7"));
    EXPECT_EQ(SelectedLayer(), 7u);
    EXPECT_EQ(m_doc.LayerCode(), 7u);
    EXPECT_TRUE(Layer(7).IsLayerShow());
    EXPECT_FALSE(Layer(7).IsLayerLock());
    EXPECT_EQ(Image(LayerItem(7)), LayerTreeImages::kUnlocked);
    EXPECT_FALSE(m_pane.OnChangeActiveLayer("存在しない"));
}

// The document's hints: tables edited refill the tree, a chosen current
// layer is selected by its code.
TEST_F(GroupPaneTest, DocumentHintsRefillOrSelect)
{
    m_pane.FillLayerGroup();
    CDrawGroup group = Group(3);
    group.RenameGroup("3階");
    m_doc.ChangeGroupData(3, group);
    m_doc.UpdateAllViews(nullptr, CVrdDoc::kHintLayerTables);
    EXPECT_EQ(RootTexts().value(0), "3階");

    RenameLayer(40, "レイヤ41");
    CDrawLayer hidden = Layer(41);
    hidden.ChangeShowState(FALSE);
    m_doc.ChangeLayerData(41, hidden);
    m_doc.SetLayerCode(41);
    m_doc.UpdateAllViews(nullptr, CVrdDoc::kHintCurrentLayer);
    EXPECT_EQ(SelectedLayer(), 41u);
    EXPECT_TRUE(Layer(41).IsLayerShow());

    m_doc.UpdateAllViews(nullptr);
    EXPECT_EQ(SelectedLayer(), 41u);
    m_doc.OnCloseDocument();
    EXPECT_EQ(m_pane.GetActiveDocument(), nullptr);
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
}
