#pragma once
// The tab view of a drawing: one drawing view per layer tab over the same
// document. It owns the cross cursor, turns the active view's mouse points
// into the cursor point in millimetres under the constraints typed into the
// property pane, writes the live read-outs back into the pane, makes a
// tab's layer current when the tab becomes active and carries the command
// state (tool, zoom command, selection mode) from tab to tab, and writes
// automatic backups. Runs without a window: views come from a factory the
// caller may replace (the widget makes real tabs). Document, panes and
// views made by the factory are not owned.

#include "core/document/DocumentListener.h"
#include "figures/geometry/CDPoint.h"
#include "figures/geometry/CDSize.h"
#include "platform/CMap.h"
#include "platform/WinTypes.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CCadFunc;
class CCrossCursor;
class CDC;
class CSelectData;
class CVrdDoc;
class CVrdView;
class LayerGroupPane;
class ViewPropertyPane;

class CVrdTabView : public DocumentListener {
public:
    // Number of layer tabs and the format of their labels.
    static constexpr int kLayerTabs = 6;
    // The last auto-save timer number given out, for all tab views.
    static UINT c_nTimCnt;
    // The backup folder below the local application data folder.
    static const QString kBackupFolder;
    // Makes a view for a new tab with the label at the index; null on failure.
    using ViewFactory = std::function<CVrdView*(const QString& label, int index)>;
    // Shows a new label on the tab at the index.
    using LabelSetter = std::function<void(int index, const QString& label)>;

    CVrdTabView(CVrdDoc* document, ViewPropertyPane* propertyPane, LayerGroupPane* groupPane);
    ~CVrdTabView() override;
    CVrdTabView(const CVrdTabView&) = delete;
    CVrdTabView& operator=(const CVrdTabView&) = delete;

    void SetViewFactory(ViewFactory factory) { m_factory = std::move(factory); }
    void SetLabelSetter(LabelSetter setter) { m_labelSetter = std::move(setter); }
    // The six layer tabs and the auto-save timer; -1 when a tab fails.
    int OnCreate();

    // --- Document ---
    CVrdDoc* GetDocument() const { return m_document; }
    void OnDocumentUpdate(COleDocument& document, DocumentListener* sender, INT_PTR hint,
                          CObject* hintObject) override;
    void OnDocumentClosing(COleDocument& document) override;
    ViewPropertyPane* GetPropertyWnd() const { return m_pPropWnd; }
    LayerGroupPane* GetGroupWnd() const { return m_pGroupWnd; }

    // --- Tabs ---
    // Tabs for layers 1 to 6, each labelled with its layer's name.
    int CreateClientView();
    int AddClientView(const QString& label, int index);
    // A tab for the layer, labelled with the layer's name; `label` names a
    // layer that has none (and labels its tab). The tab index, 0 when the
    // drawing has no such layer, -1 when the layer has a tab or none could
    // be made.
    int AddLayer(UINT code, const QString& label, int index);
    // "レイヤN": the label of layer N when it has no name.
    static QString DefaultLayerLabel(UINT code);
    // The name of the tab's layer; empty for a tab without one.
    QString TabLabel(int index) const;
    // Every tab's label set to its layer's name again.
    void RefreshTabLabels();
    int TabCount() const { return static_cast<int>(m_views.size()); }
    CVrdView* TabView(int index) const;
    // Tab IDs are given out in creation order and never reused.
    int GetTabID(int index) const;
    int GetActiveTabID() const;
    CVrdView* GetActiveView() const { return TabView(m_activeIndex); }
    // The tab at the index became active.
    void OnActivateView(int index);
    // Removes the active tab; its layer keeps its entry in the map.
    void OnSetupTabDel();

    // --- Command state carried between tabs ---
    void SetCommandState(CVrdView* view);
    void RelaidCommandState(CVrdView* view);

    // --- Cursor point (device points of the active view) ---
    CDPoint GetCursorPoint() const { return m_ptCursor; }
    void InitializeCoordinate();
    BOOL CalcCursorPoint(CDPoint& point) const;
    void SetLineSize(const CDPoint& point);
    double GetLineLength(const CDPoint& point) const;
    double GetLineAngle(const CDPoint& point) const;
    int PickedPoints() const { return static_cast<int>(m_arrPoint.size()); }
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    // The same handlers after the device-to-millimetre step: the point is
    // the active view's mouse point in drawing millimetres.
    void OnLButtonDown(UINT flags, const CDPoint& point);
    void OnLButtonUp(UINT flags, const CDPoint& point);
    void OnLButtonDblClk(UINT flags, const CDPoint& point);
    void OnMouseMove(UINT flags, const CDPoint& point);
    void OnMouseWheel(UINT flags, short delta, const CDPoint& point);
    void OnRButtonDown(UINT flags, const CDPoint& point);
    // TRUE over the active view's client area (hit code 1) while the cross
    // cursor is shown: the window then shows no cursor image.
    BOOL OnSetCursor(CVrdView* view, UINT hitTest);
    // Records the active view's command state.
    void OnNcHitTest();
    // Middle button on the tab view itself: the active view's grid
    // adherence is switched (and the tools follow it); a double click also
    // switches orthogonal mode. Nothing without an active view.
    void OnMButtonUp();
    void OnMButtonDblClk();
    // The cross cursor's figures on a view's paint.
    void OnDraw(CDC* dc);
    CCrossCursor* CrossCursor() const { return m_pCrossCursor.get(); }

    // --- Automatic backup ---
    UINT TimerID() const { return m_nTimerID; }
    UINT Interval() const { return m_nInterval; }
    BOOL GetAutoSaveFileName(QString& path) const;
    // A tick of the timer with the number.
    void OnTimer(UINT id);

private:
    CDPoint DrawingPoint(CPoint device) const;

    CVrdDoc* m_document = nullptr;
    BOOL m_bCmdZoomMode = FALSE;
    int m_nCmdZoomType = 0;
    CCadFunc* m_pCmdCadFunc = nullptr;
    CSelectData* m_pCmdSelectData = nullptr;
    UINT m_nTimerID = 0;
    UINT m_nInterval = 0;
    ViewPropertyPane* m_pPropWnd = nullptr;
    LayerGroupPane* m_pGroupWnd = nullptr;
    std::unique_ptr<CCrossCursor> m_pCrossCursor;
    CDPoint m_ptCursor;
    CDSize m_sizeLine;
    std::vector<CDPoint> m_arrPoint;
    CMap<UINT, UINT, UINT, UINT> m_mapLayerTab{10};

    ViewFactory m_factory;
    LabelSetter m_labelSetter;
    std::vector<std::unique_ptr<CVrdView>> m_ownViews;
    // The tabs in order, with their IDs.
    std::vector<CVrdView*> m_views;
    std::vector<int> m_tabIds;
    int m_nextTabId = 0;
    int m_activeIndex = -1;
};
