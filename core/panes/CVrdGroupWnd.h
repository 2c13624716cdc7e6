#pragma once
// The layer-group pane: a dockable pane of the main frame, caption
// "グループ", that lists the active drawing's groups as a tree, floor groups
// first, each with its own layers and then its sub-groups. A check box
// shows or hides, a lock image locks or unlocks a layer or a group with
// everything below it; selecting a layer makes it current; editing a
// layer's label renames it; the context menu adds and removes user layers
// (codes 241 to 256). Every item carries its group or layer code and every
// handler acts on the code. The frame owns the pane; the document and the
// view are not owned: the pane listens to its document (the hints of the
// layer command and of an import that chose the current layer) and forgets
// it when it closes.

#include "core/document/DocumentListener.h"
#include "core/panes/CVrdTreeCtrl.h"
#include "core/view/ViewPanes.h"
#include "figures/codes/CDrawGroup.h"

#include <QDockWidget>

#include <functional>

class CDrawLayer;
class QMenu;

class CVrdGroupWnd : public QDockWidget, public LayerGroupPane, public DocumentListener {
    Q_OBJECT
public:
    static constexpr int kPaneId = 42182;
    static constexpr int kContextMenuId = 2087;
    static constexpr int kAddLayerCommand = 42187;
    static constexpr int kRemoveLayerCommand = 42188;
    // The user layers: the codes Add gives out.
    static constexpr UINT kFirstUserLayer = 241;
    static constexpr UINT kLastUserLayer = 256;

    explicit CVrdGroupWnd(QWidget* parent = nullptr);
    ~CVrdGroupWnd() override;
    CVrdGroupWnd(const CVrdGroupWnd&) = delete;
    CVrdGroupWnd& operator=(const CVrdGroupWnd&) = delete;

    // --- The drawing shown ---
    void SetActiveDocument(CVrdDoc* document) override;
    void SetActiveView(CVrdView* view) override { m_view = view; }
    CVrdDoc* GetActiveDocument() const { return m_document; }
    CVrdView* GetActiveView() const { return m_view; }

    // --- The tree ---
    // Lists the document's groups again: floor groups (names with "階" but
    // not "階給水" or "階排水") first, then the groups without "階"; the
    // current group expanded with the current layer selected. Nothing
    // without a document; the document does not change.
    void FillLayerGroup() override;
    void ClearGroupWnd() override;
    // Selects the first layer item of that exact name, as a selection by
    // the user would, and makes the layer shown and unlocked; FALSE when no
    // layer item has the name.
    BOOL OnChangeActiveLayer(const QString& layerName);
    // The record of the first root item's group; FALSE when there is none.
    BOOL GetActiveGroup(CDrawGroup& group) const;
    CVrdTreeCtrl& Tree() const { return *m_tree; }

    // --- Commands of the context menu ---
    // Gives the first group the lowest user layer its list lacks, named
    // "新規レイヤN" (N = code - 240), shown and unlocked, and selects it;
    // nothing when the list holds all sixteen.
    void OnSetupTreeAdd();
    // Takes the selected layer out of the group it is listed under; a user
    // layer gets back the name "レイヤ" and its code. The next or else the
    // previous item is selected.
    void OnSetupTreeDel();
    // The menu "設定" with the two commands (their IDs as action data).
    QMenu* ContextMenu() const { return m_menu; }

    // --- The document ---
    void OnDocumentUpdate(COleDocument& document, DocumentListener* sender, INT_PTR hint,
                          CObject* hintObject) override;
    void OnDocumentClosing(COleDocument& document) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Filling (CVrdGroupWnd.cpp).
    enum class MissingLayers { listEmpty, leaveOut };
    void ListGroup(UINT code, const CDrawGroup& group, MissingLayers missing);
    void ListLayers(QTreeWidgetItem* parent, const CDrawGroup& group, MissingLayers missing);
    QTreeWidgetItem* FirstLayerItem(const std::function<bool(const QTreeWidgetItem*)>& matches) const;
    void SelectCurrentLayerItem();

    // Clicks, selection and labels (CVrdGroupWndActions.cpp).
    enum class ItemState { shown, locked };
    void OnItemPartClicked(QTreeWidgetItem* item, TreeItemPart part);
    // Sets the state on the item and in its record, which is stored.
    void ApplyToLayer(QTreeWidgetItem* item, ItemState state, BOOL on);
    void ApplyToGroup(QTreeWidgetItem* item, ItemState state, BOOL on);
    // Every item of the layer shows its record again (a layer may be listed
    // under several groups).
    void RefreshLayerItems(UINT code);
    QModelIndex SelectionRule(const QModelIndex& current, const QModelIndex& wanted, SelectionCause cause) const;
    void OnSelectionChanged();
    // Makes the item's layer shown and unlocked; TRUE when it stored a change.
    BOOL ShowAndUnlock(QTreeWidgetItem* item);
    void OnBeginLabelEdit(const QModelIndex& index);
    void OnEndLabelEdit(const QModelIndex& index, const QString& text);
    QTreeWidgetItem* SelectedItem() const;
    void UpdateViews();

    CVrdTreeCtrl* m_tree = nullptr;
    QMenu* m_menu = nullptr;
    // The label and the layer code (0 for a group) of the item being edited.
    QString m_editLabel;
    UINT m_editLayerCode = 0;
    CVrdDoc* m_document = nullptr;
    CVrdView* m_view = nullptr;
    // While the tree is refilled, selecting the current layer's item is the
    // tree showing the document, not a change of it.
    bool m_filling = false;
};
