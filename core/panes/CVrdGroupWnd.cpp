/*
 * Shows the active document's groups and layers as a tree and keeps its selection in step with the
 * document. The pane registers as a listener of one document at a time; a layer-table hint
 * rebuilds the tree, while a current-layer hint only moves the selection. Items carry codes, and
 * records are looked up in the document by those codes during filling. Selecting an item runs the
 * same handlers as a user's click would, so m_filling marks the selections that come from a
 * refill.
 */
#include "core/panes/CVrdGroupWnd.h"

#include "core/document/CVrdDoc.h"
#include "core/panes/LayerTreeDelegate.h"
#include "core/panes/LayerTreeItems.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTreeWidgetItemIterator>

namespace {

const QString kFloor = QStringLiteral("階");
const QString kFloorWaterSupply = QStringLiteral("階給水");
const QString kFloorDrainage = QStringLiteral("階排水");

// "1階" passes, "1階給水" and "1階排水" do not. The second pass of FillLayerGroup tests for "階" alone, so
// those two fail there as well.
bool IsFloorGroup(const QString& name)
{
    return name.contains(kFloor) && !name.contains(kFloorWaterSupply) && !name.contains(kFloorDrainage);
}

}  // namespace

CVrdGroupWnd::CVrdGroupWnd(QWidget* parent) : QDockWidget(QStringLiteral("グループ"), parent)
{
    setObjectName(QStringLiteral("GroupPane"));
    m_tree = new CVrdTreeCtrl(this);
    setWidget(m_tree);
    setFocusProxy(m_tree);

    m_menu = new QMenu(QStringLiteral("設定"), this);
    QAction* add = m_menu->addAction(QStringLiteral("レイヤ追加(&A)"));
    add->setData(kAddLayerCommand);
    QAction* remove = m_menu->addAction(QStringLiteral("レイヤ削除(&D)"));
    remove->setData(kRemoveLayerCommand);
    connect(add, &QAction::triggered, this, [this] { OnSetupTreeAdd(); });
    connect(remove, &QAction::triggered, this, [this] { OnSetupTreeDel(); });

    connect(m_tree, &CVrdTreeCtrl::itemPartClicked, this, &CVrdGroupWnd::OnItemPartClicked);
    // The rule, the signals and the edit handlers all call back into this object, so whatever is
    // attached here must also be detached in the destructor.
    m_tree->Selection().SetRule([this](const QModelIndex& current, const QModelIndex& wanted,
                                       SelectionCause cause) { return SelectionRule(current, wanted, cause); });
    connect(&m_tree->Selection(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnSelectionChanged(); });
    m_tree->Delegate().SetEditHandlers([this](const QModelIndex& index) { OnBeginLabelEdit(index); },
                                       [this](const QModelIndex& index, const QString& text) {
                                           OnEndLabelEdit(index, text);
                                       });
}

CVrdGroupWnd::~CVrdGroupWnd()
{
    // The tree outlives this part of the pane: a label still being edited
    // is committed and the selection cleared while the widget goes, and
    // neither may reach the pane's handlers any more.
    m_tree->Delegate().SetEditHandlers({}, {});
    m_tree->Selection().SetRule({});
    m_tree->Selection().disconnect(this);
    m_tree->disconnect(this);
    // The document is not owned and may live on; it must not keep a pointer to a destroyed
    // listener.
    if (m_document) {
        m_document->RemoveListener(this);
    }
}

void CVrdGroupWnd::SetActiveDocument(CVrdDoc* document)
{
    // Returning early keeps the pane from being removed and added again for the same document. A
    // change of document does not refill the tree: that takes a call of FillLayerGroup or a
    // layer-table hint. Null just detaches the pane.
    if (document == m_document) {
        return;
    }
    if (m_document) {
        m_document->RemoveListener(this);
    }
    m_document = document;
    if (m_document) {
        m_document->AddListener(this);
    }
}

void CVrdGroupWnd::OnDocumentUpdate(COleDocument& document, DocumentListener* sender, INT_PTR hint,
                                    CObject* hintObject)
{
    (void)sender;
    (void)hintObject;
    if (&document != m_document) {
        return;
    }
    if (hint == CVrdDoc::kHintLayerTables) {
        FillLayerGroup();
    } else if (hint == CVrdDoc::kHintCurrentLayer) {
        // The current layer is found by its code: another layer of the same
        // name must not be selected in its place.
        const UINT code = m_document->LayerCode();
        QTreeWidgetItem* item =
            FirstLayerItem([code](const QTreeWidgetItem* candidate) { return LayerTreeItems::Code(candidate) == code; });
        if (item) {
            // m_filling is false here, so this counts as a real selection. If no item has the
            // code, the selection stays as it was.
            m_tree->setCurrentItem(item);
            ShowAndUnlock(item);
        }
    }
}

void CVrdGroupWnd::OnDocumentClosing(COleDocument& document)
{
    if (&document != m_document) {
        return;
    }
    // Dropping the pointer here keeps the destructor and SetActiveDocument from using the closed
    // document later. It is already null when the tree is emptied.
    m_document->RemoveListener(this);
    m_document = nullptr;
    m_view = nullptr;
    ClearGroupWnd();
}

// ----- Filling -------------------------------------------------------------

void CVrdGroupWnd::ClearGroupWnd()
{
    m_tree->clear();
}

void CVrdGroupWnd::FillLayerGroup()
{
    if (m_document == nullptr) {
        return;
    }
    // Set before clearing, because emptying the tree can change the selection too, and held until
    // the current layer's item is selected.
    m_filling = true;
    ClearGroupWnd();
    CDrawGroupMap groups;
    m_document->GetGroupTable(groups);
    const UINT count = static_cast<UINT>(groups.GetCount());
    // Floor groups first, then the groups without "階"; a group of a floor's
    // water supply or drainage is never listed.
    for (UINT code = 1; code <= count; ++code) {
        // With codes 1 "1階", 2 "外構", 3 "1階給水" and 4 "2階", the roots come out as 1, 4, 2, and code
        // 3 gets no root. A code without a record is skipped.
        if (const CDrawGroup* group = groups.PLookup(code); group && IsFloorGroup(group->GroupName())) {
            ListGroup(code, *group, MissingLayers::listEmpty);
        }
    }
    for (UINT code = 1; code <= count; ++code) {
        if (const CDrawGroup* group = groups.PLookup(code); group && !group->GroupName().contains(kFloor)) {
            ListGroup(code, *group, MissingLayers::leaveOut);
        }
    }
    SelectCurrentLayerItem();
    m_filling = false;
}

// The missing argument governs only the group's own layers; those of its sub-groups are listed
// even without a record.
void CVrdGroupWnd::ListGroup(UINT code, const CDrawGroup& group, MissingLayers missing)
{
    const bool current = code == m_document->GroupCode();
    QTreeWidgetItem* root = LayerTreeItems::MakeItem(TreeItemKind::group, code, group.GroupName(),
                                                     group.IsGroupShow(), group.IsGroupLock());
    // The root joins the tree before its children are made, since setExpanded works only on an
    // item that is already in a tree widget.
    m_tree->addTopLevelItem(root);
    ListLayers(root, group, missing);
    CUIntArray inGroups;
    group.GroupInGroup(inGroups);
    for (qsizetype i = 0; i < inGroups.GetSize(); ++i) {
        CDrawGroup inner;
        // Sub-groups get no name test, so a "1階給水" nested in a floor group does appear below it.
        if (!m_document->SearchGroupData(inGroups[i], inner)) {
            continue;
        }
        QTreeWidgetItem* item = LayerTreeItems::MakeItem(TreeItemKind::group, inGroups[i], inner.GroupName(),
                                                         inner.IsGroupShow(), inner.IsGroupLock());
        root->addChild(item);
        // One level only: a sub-group lists its layers, never its own sub-groups.
        ListLayers(item, inner, MissingLayers::listEmpty);
        if (current) {
            item->setExpanded(true);
        }
    }
    if (current) {
        root->setExpanded(true);
    }
}

void CVrdGroupWnd::ListLayers(QTreeWidgetItem* parent, const CDrawGroup& group, MissingLayers missing)
{
    CUIntArray layers;
    group.GroupElement(layers);
    for (qsizetype i = 0; i < layers.GetSize(); ++i) {
        CDrawLayer layer;
        // The lookup must stay the first operand: it fills the layer in both modes. Without a
        // record, listEmpty still adds an item with the code and a default layer's name and
        // states.
        if (!m_document->SearchLayerData(layers[i], layer) && missing == MissingLayers::leaveOut) {
            continue;
        }
        parent->addChild(LayerTreeItems::MakeItem(TreeItemKind::layer, layers[i], layer.LayerName(),
                                                  layer.IsLayerShow(), layer.IsLayerLock()));
    }
}

// A layer may be listed under several groups, so its code alone is not enough. With layer 5 under
// groups 1 and 2 and group 2 current, the item under group 1 is passed over. If nothing fits, no
// item is selected.
void CVrdGroupWnd::SelectCurrentLayerItem()
{
    const UINT groupCode = m_document->GroupCode();
    const UINT layerCode = m_document->LayerCode();
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItemIterator it(m_tree); *it && !found; ++it) {
        QTreeWidgetItem* item = *it;
        if (!LayerTreeItems::IsLayer(item) || LayerTreeItems::Code(item) != layerCode) {
            continue;
        }
        // Only below the current group: its own layers or a sub-group's.
        QTreeWidgetItem* root = item;
        // Climbs to the top level, so a layer in a sub-group is judged by the root group and not
        // by the sub-group's code.
        while (root->parent()) {
            root = root->parent();
        }
        if (LayerTreeItems::Code(root) == groupCode) {
            found = item;
        }
    }
    if (found) {
        m_tree->setCurrentItem(found);
    }
}

QTreeWidgetItem* CVrdGroupWnd::FirstLayerItem(const std::function<bool(const QTreeWidgetItem*)>& matches) const
{
    // Visits items in tree order, including those in collapsed groups, so the first match is the
    // topmost one.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (LayerTreeItems::IsLayer(*it) && matches(*it)) {
            return *it;
        }
    }
    return nullptr;
}

BOOL CVrdGroupWnd::OnChangeActiveLayer(const QString& layerName)
{
    QTreeWidgetItem* item =
        FirstLayerItem([&layerName](const QTreeWidgetItem* candidate) { return candidate->text(0) == layerName; });
    if (item == nullptr) {
        return FALSE;
    }
    m_tree->setCurrentItem(item);
    ShowAndUnlock(item);
    return TRUE;
}

// This is the first root in the tree, not the document's current group: with roots "1階" and "2階"
// and the second one current, it still gives "1階".
BOOL CVrdGroupWnd::GetActiveGroup(CDrawGroup& group) const
{
    const QTreeWidgetItem* first = m_tree->topLevelItem(0);
    if (m_document == nullptr || !LayerTreeItems::IsGroup(first)) {
        return FALSE;
    }
    return m_document->SearchGroupData(LayerTreeItems::Code(first), group);
}

void CVrdGroupWnd::contextMenuEvent(QContextMenuEvent* event)
{
    m_menu->exec(event->globalPos());
    // Accepting the event keeps it from going on to the parent widgets, which could open a menu of
    // their own.
    event->accept();
}
