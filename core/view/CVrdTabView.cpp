/*
 * Runs several drawing views as layer tabs over one document and handles the active view's mouse
 * input. AddLayer gets a view from the factory and ties the layer code to a tab ID; OnActivateView
 * goes back from the ID to the code to make that layer current. A left press, move or wheel turn
 * passes through CalcCursorPoint, the cross cursor and CalcCursorPoint again, and ends in
 * m_ptCursor, with m_arrPoint holding the picks that lengths and angles start from.
 * SetCommandState must record the old view before a tab change, and OnCreate must run before
 * OnTimer can write a backup.
 */
#include "core/view/CVrdTabView.h"

#include "core/document/CVrdDoc.h"
#include "core/document/OptionProfileKeys.h"
#include "core/draw_tools/CDataDraw.h"
#include "core/edit_tools/CDataEdit.h"
#include "core/view/CCrossCursor.h"
#include "core/view/CSelectData.h"
#include "core/view/CVrdView.h"
#include "core/view/CoreStrings.h"
#include "core/view/ViewPanes.h"
#include "figures/codes/CDrawLayer.h"
#include "platform/CDC.h"
#include "platform/FileSystem.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

UINT CVrdTabView::c_nTimCnt = 0;
const QString CVrdTabView::kBackupFolder = QStringLiteral("Tavrel/Pondera/backup/");

namespace {

// Backup interval unit: the profile gives minutes.
constexpr UINT kMillisecondsPerMinute = 60000;

}  // namespace

CVrdTabView::CVrdTabView(CVrdDoc* document, ViewPropertyPane* propertyPane, LayerGroupPane* groupPane)
    : m_document(document),
      m_pPropWnd(propertyPane),
      m_pGroupWnd(groupPane),
      m_pCrossCursor(std::make_unique<CCrossCursor>())
{
    m_mapLayerTab.InitHashTable(17);
    CDataEdit::c_edType = 0;
    CDataDraw::c_drType = 0;
    m_pCrossCursor->CrossCursorOff();
    if (m_document) {
        m_document->AddListener(this);
        if (m_pPropWnd) {
            m_document->SetPropertyPane(m_pPropWnd);
        }
    }
    // The default factory keeps its views alive in m_ownViews and hands out plain pointers. It
    // reads m_document when called, not now, and the captured `this` stays valid because the class
    // cannot be copied.
    m_factory = [this](const QString&, int) {
        m_ownViews.push_back(std::make_unique<CVrdView>(m_document));
        return m_ownViews.back().get();
    };
}

CVrdTabView::~CVrdTabView()
{
    if (m_document) {
        m_document->RemoveListener(this);
    }
}

int CVrdTabView::OnCreate()
{
    if (CreateClientView() == -1) {
        return -1;
    }
    // 0 stands for no timer: the numbers come from ++c_nTimCnt and start at 1, and OnTimer refuses
    // 0. The interval is worked out either way; 10 minutes give 600000 ms.
    m_nTimerID = 0;
    // An interval below one minute would write a backup on every tick of a
    // busy session; it counts as one minute.
    const int minutes = std::max(OptionProfileKeys::kIntervalTime.Read(), 1);
    m_nInterval = static_cast<UINT>(minutes) * kMillisecondsPerMinute;
    if (OptionProfileKeys::kSaveState.Read() == 1) {
        m_nTimerID = ++c_nTimCnt;
    }
    return 0;
}

void CVrdTabView::OnDocumentUpdate(COleDocument& document, DocumentListener* sender, INT_PTR hint,
                                   CObject* hintObject)
{
    (void)sender;
    (void)hint;
    (void)hintObject;
    if (&document != m_document) {
        return;
    }
    // A layer renamed in the pane or the layer dialog is renamed on its tab.
    RefreshTabLabels();
    CVrdView* view = GetActiveView();
    if (view == nullptr) {
        return;
    }
    if (m_pPropWnd) {
        m_pPropWnd->SetActiveView(view);
    }
    m_pCrossCursor->InitializeFunc(view);
    if (CCadFunc::c_bCrsCursor) {
        CCadFunc::c_bOnGrid = view->IsViewOnGrid();
    }
    m_pCrossCursor->SetGridState(m_document->GridPitchX(), m_document->GridPitchY(), m_document->GridDivNumX(),
                                 m_document->GridDivNumY());
    m_pCrossCursor->SetGridAngle(view->GridAngle1(), view->GridAngle2());
}

void CVrdTabView::OnDocumentClosing(COleDocument& document)
{
    if (&document == m_document) {
        m_document->RemoveListener(this);
        // With the pointer null, the destructor skips the document and the handlers that need it
        // return early.
        m_document = nullptr;
    }
}

// ----- Tabs ----------------------------------------------------------------

int CVrdTabView::CreateClientView()
{
    if (m_pPropWnd) {
        m_pPropWnd->SetActiveDocument(m_document);
    }
    if (m_pGroupWnd) {
        m_pGroupWnd->SetActiveDocument(m_document);
    }
    int result = 0;
    // A tab that fails does not stop the others, but the result is still -1. Layer 1 goes to index
    // 0 and layer 6 to index 5. Once all six exist, a second call gives -1, as each code already
    // has its map entry.
    for (int i = 1; i <= kLayerTabs; ++i) {
        if (AddLayer(static_cast<UINT>(i), DefaultLayerLabel(static_cast<UINT>(i)), i - 1) == -1) {
            result = -1;
        }
    }
    return result;
}

QString CVrdTabView::DefaultLayerLabel(UINT code)
{
    return QStringLiteral("レイヤ%1").arg(code);
}

int CVrdTabView::AddClientView(const QString& label, int index)
{
    CVrdView* view = m_factory ? m_factory(label, index) : nullptr;
    if (view == nullptr || index < 0) {
        return -1;
    }
    // An index past the end is brought back to it: 9 with three tabs becomes 3. Both vectors take
    // the insertion at the same place because a position must name the same tab in each.
    const auto at = std::min<std::size_t>(static_cast<std::size_t>(index), m_views.size());
    m_views.insert(m_views.begin() + static_cast<std::ptrdiff_t>(at), view);
    m_tabIds.insert(m_tabIds.begin() + static_cast<std::ptrdiff_t>(at), m_nextTabId++);
    view->SetDocument(m_document);
    view->SetTemporaryFigures([this](CDC* dc) { OnDraw(dc); });
    view->SetTabView(this);
    if (m_activeIndex < 0) {
        m_activeIndex = 0;
    }
    return static_cast<int>(at);
}

int CVrdTabView::AddLayer(UINT code, const QString& label, int index)
{
    UINT tabId = 0;
    if (m_mapLayerTab.Lookup(code, tabId)) {
        return -1;
    }
    // A layer of the drawing keeps its name and the tab shows it; only a
    // layer without a name takes the label as its name. Naming it is part
    // of showing the drawing, not an edit: the modified flag stays.
    CDrawLayer layer;
    const bool held = m_document && m_document->SearchLayerData(code, layer);
    const bool named = held && !layer.LayerName().isEmpty();
    const int added = AddClientView(named ? layer.LayerName() : label, index);
    if (added == -1) {
        return -1;
    }
    // The map holds the tab ID and not the index, because inserting or removing a tab shifts the
    // indices behind it.
    m_mapLayerTab.SetAt(code, static_cast<UINT>(GetTabID(added)));
    if (!held) {
        return 0;
    }
    if (!named && !label.isEmpty()) {
        const BOOL modified = m_document->IsModified();
        layer.SetDrawLayer(label, layer.IsLayerShow(), layer.IsLayerLock(), layer.LayerScale());
        m_document->ChangeLayerData(code, layer);
        m_document->SetModifiedFlag(modified);
    }
    return added;
}

QString CVrdTabView::TabLabel(int index) const
{
    const int tabId = GetTabID(index);
    if (tabId < 0) {
        return {};
    }
    // The map leads from layer code to tab ID, so the way back is a walk over its entries.
    // GetNextAssoc moves pos on, and pos is null after the last entry.
    for (POSITION pos = m_mapLayerTab.GetStartPosition(); pos != nullptr;) {
        UINT code = 0;
        UINT id = 0;
        m_mapLayerTab.GetNextAssoc(pos, code, id);
        if (id == static_cast<UINT>(tabId)) {
            CDrawLayer layer;
            if (m_document && m_document->SearchLayerData(code, layer) && !layer.LayerName().isEmpty()) {
                return layer.LayerName();
            }
            return DefaultLayerLabel(code);
        }
    }
    return {};
}

void CVrdTabView::RefreshTabLabels()
{
    if (!m_labelSetter) {
        return;
    }
    for (int index = 0; index < TabCount(); ++index) {
        const QString label = TabLabel(index);
        if (!label.isEmpty()) {
            m_labelSetter(index, label);
        }
    }
}

CVrdView* CVrdTabView::TabView(int index) const
{
    return index >= 0 && index < TabCount() ? m_views[static_cast<std::size_t>(index)] : nullptr;
}

int CVrdTabView::GetTabID(int index) const
{
    return index >= 0 && index < TabCount() ? m_tabIds[static_cast<std::size_t>(index)] : -1;
}

int CVrdTabView::GetActiveTabID() const
{
    return GetTabID(m_activeIndex);
}

void CVrdTabView::OnActivateView(int index)
{
    CVrdView* view = TabView(index);
    if (view == nullptr) {
        return;
    }
    m_activeIndex = index;
    const UINT tabId = static_cast<UINT>(GetTabID(index));
    UINT layerCode = 0;
    for (POSITION pos = m_mapLayerTab.GetStartPosition(); pos != nullptr;) {
        UINT code = 0;
        UINT id = 0;
        m_mapLayerTab.GetNextAssoc(pos, code, id);
        layerCode = code;
        if (id == tabId) {
            break;
        }
    }
    if (m_document) {
        m_document->SetLayerCode(layerCode);
    }
    // The recorded state goes into the view first, so the panes and the cross cursor get a view
    // with the carried tool already set. Before anything is recorded, the members hold no zoom
    // mode, zoom type 0 and a null tool.
    RelaidCommandState(view);
    if (m_pPropWnd) {
        m_pPropWnd->SetActiveView(view);
    }
    if (m_pGroupWnd) {
        m_pGroupWnd->SetActiveView(view);
    }
    m_pCrossCursor->InitializeFunc(view);
    if (CCadFunc::c_bCrsCursor) {
        CCadFunc::c_bOnGrid = view->IsViewOnGrid();
    }
    if (m_document) {
        m_pCrossCursor->SetGridState(m_document->GridPitchX(), m_document->GridPitchY(), m_document->GridDivNumX(),
                                     m_document->GridDivNumY());
    }
    m_pCrossCursor->SetGridAngle(view->GridAngle1(), view->GridAngle2());
}

void CVrdTabView::OnSetupTabDel()
{
    if (m_activeIndex < 0 || m_activeIndex >= TabCount()) {
        return;
    }
    const auto at = static_cast<std::ptrdiff_t>(m_activeIndex);
    CVrdView* view = m_views[static_cast<std::size_t>(at)];
    // The view is not deleted here, so its paint callback and its pointer to this tab view are
    // cleared before it leaves the vectors.
    view->SetTemporaryFigures({});
    view->SetTabView(nullptr);
    m_views.erase(m_views.begin() + at);
    m_tabIds.erase(m_tabIds.begin() + at);
    // The index stays and so names the next tab, unless the rightmost one was removed: with six
    // tabs, removing index 5 gives min(5, 5 - 1) = 4. Only the index moves here; the current layer
    // and the panes are set in OnActivateView.
    m_activeIndex = TabCount() > 0 ? std::min(m_activeIndex, TabCount() - 1) : -1;
}

// ----- Command state ------------------------------------------------------

void CVrdTabView::SetCommandState(CVrdView* view)
{
    if (view == nullptr) {
        return;
    }
    m_bCmdZoomMode = view->IsZoomMode();
    m_nCmdZoomType = view->ZoomType();
    m_pCmdCadFunc = view->CurrentTool();
    m_pCmdSelectData = view->SelectionTool();
}

void CVrdTabView::RelaidCommandState(CVrdView* view)
{
    if (view == nullptr) {
        return;
    }
    view->SetZoomState(m_bCmdZoomMode, m_nCmdZoomType);
    // The tool is passed on as the same object, while the view keeps its own selection tool and
    // takes over only the type. The recorded pointers are not owned, so their objects must still
    // exist here.
    view->SetCurrentTool(m_pCmdCadFunc);
    if (m_pCmdSelectData && view->SelectionTool()) {
        view->SelectionTool()->SetSelectDataType(m_pCmdSelectData->GetSelectDataType());
    }
}

// ----- Cursor point -------------------------------------------------------

void CVrdTabView::InitializeCoordinate()
{
    m_ptCursor = CDPoint(0.0, 0.0);
    m_sizeLine = CDSize(0.0, 0.0);
    m_arrPoint.clear();
}

// Applies the typed constraints to the point in place, each step working on the result of the one
// before. TRUE means that a constraint was in force, even if the point did not move; with FALSE
// the point is as it came.
BOOL CVrdTabView::CalcCursorPoint(CDPoint& point) const
{
    if (m_document == nullptr) {
        return FALSE;
    }
    BOOL applied = FALSE;
    if (m_document->IsChangeCoordX()) {
        point.SetX(m_document->GetFixCoordX());
        applied = TRUE;
    }
    if (m_document->IsChangeCoordY()) {
        point.SetY(m_document->GetFixCoordY());
        applied = TRUE;
    }
    if (!m_arrPoint.empty()) {
        const CDPoint& last = m_arrPoint.back();
        const double pi = std::acos(-1.0);
        // The fixed length keeps the cursor's direction from the last pick. From (0, 0) with
        // length 10, the point (3, 4) becomes (6, 8); a cursor exactly on the last pick has angle
        // 0 and goes to (10, 0).
        if (m_document->IsChangeLength()) {
            const double radians = GetLineAngle(point) * pi / 180.0;
            const double length = m_document->GetFixLength();
            point = CDPoint(last.X() + std::cos(radians) * length, last.Y() + std::sin(radians) * length);
            applied = TRUE;
        }
        // Length and angle together need two passes. With the last pick at (0, 0), length 100,
        // angle 90 and the cursor at 30 degrees, the first pass gives (86.6, 50) and then the foot
        // (0, 50); a second pass starts on the fixed direction and gives (0, 100).
        if (m_document->IsChangeAngle()) {
            const double radians = m_document->GetFixAngle() * pi / 180.0;
            // The foot of the perpendicular on the fixed direction through the last point.
            const double ux = std::cos(radians);
            const double uy = std::sin(radians);
            const double along = (point.X() - last.X()) * ux + (point.Y() - last.Y()) * uy;
            point = CDPoint(last.X() + along * ux, last.Y() + along * uy);
            applied = TRUE;
        }
    }
    return applied;
}

// Before the first pick the size runs from the origin and equals the point. With the last pick at
// (10, 10), the point (13, 14) gives the size (3, 4), a GetLineLength of 5 and a GetLineAngle of
// about 53.13.
void CVrdTabView::SetLineSize(const CDPoint& point)
{
    if (m_arrPoint.empty()) {
        m_sizeLine = CDSize(point.X(), point.Y());
    } else {
        m_sizeLine = CDSize(point.X() - m_arrPoint.back().X(), point.Y() - m_arrPoint.back().Y());
    }
}

double CVrdTabView::GetLineLength(const CDPoint& point) const
{
    if (m_arrPoint.empty()) {
        return 0.0;
    }
    return std::hypot(point.X() - m_arrPoint.back().X(), point.Y() - m_arrPoint.back().Y());
}

double CVrdTabView::GetLineAngle(const CDPoint& point) const
{
    if (m_arrPoint.empty()) {
        return 0.0;
    }
    double degrees = std::atan2(point.Y() - m_arrPoint.back().Y(), point.X() - m_arrPoint.back().X()) * 180.0
                   / std::acos(-1.0);
    // atan2 reaches from -180 to 180 degrees, so -90 becomes 270 here. A tiny negative angle can
    // round up to exactly 360, which the return turns into 0, so the result stays below 360.
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    return degrees >= 360.0 ? 0.0 : degrees;
}

CDPoint CVrdTabView::DrawingPoint(CPoint device) const
{
    // Without an active view the origin comes back. It has no effect, as the handlers called with
    // it return on the same test.
    CVrdView* view = GetActiveView();
    return view ? view->DeviceToDrawing(device) : CDPoint();
}

void CVrdTabView::OnLButtonDown(UINT flags, CPoint point)
{
    OnLButtonDown(flags, DrawingPoint(point));
}

void CVrdTabView::OnLButtonUp(UINT flags, CPoint point)
{
    OnLButtonUp(flags, DrawingPoint(point));
}

void CVrdTabView::OnMouseMove(UINT flags, CPoint point)
{
    OnMouseMove(flags, DrawingPoint(point));
}

void CVrdTabView::OnRButtonDown(UINT flags, CPoint point)
{
    OnRButtonDown(flags, DrawingPoint(point));
}

void CVrdTabView::OnMouseWheel(UINT flags, short delta, const CDPoint& point)
{
    CVrdView* view = GetActiveView();
    if (view == nullptr || m_document == nullptr) {
        return;
    }
    CDPoint p = point;
    CalcCursorPoint(p);
    m_pCrossCursor->OnMouseWheel(view, flags, delta, p);
    m_ptCursor = m_pCrossCursor->GetCursorPointNow();
    // The second pass puts a typed constraint back if the cross cursor has moved the point.
    CalcCursorPoint(m_ptCursor);
}

BOOL CVrdTabView::OnSetCursor(CVrdView* view, UINT hitTest)
{
    if (view == nullptr || view != GetActiveView() || hitTest != CCadFunc::kHitClient) {
        return FALSE;
    }
    return m_pCrossCursor->OnSetCursor(view, CCadFunc::kHitClient, 0) ? TRUE : FALSE;
}

void CVrdTabView::OnNcHitTest()
{
    if (CVrdView* view = GetActiveView()) {
        SetCommandState(view);
    }
}

void CVrdTabView::OnLButtonDown(UINT flags, const CDPoint& point)
{
    CVrdView* view = GetActiveView();
    if (view == nullptr || m_document == nullptr) {
        return;
    }
    CDPoint p = point;
    const BOOL constrained = CalcCursorPoint(p);
    // Grid adherence is off during the call for a constrained point, so that snapping does not
    // pull it from the typed value. The flag is static, so its old value is put back right after.
    const BOOL onGrid = CCadFunc::c_bOnGrid;
    if (constrained) {
        CCadFunc::c_bOnGrid = FALSE;
    }
    m_pCrossCursor->OnLButtonDown(view, flags, p);
    m_ptCursor = m_pCrossCursor->GetCursorPointNow();
    CCadFunc::c_bOnGrid = onGrid;
    CalcCursorPoint(m_ptCursor);
    // The constraints hold for one pick. They are cleared only after CalcCursorPoint above has
    // read them for the last time.
    m_document->SetStateCoordX(FALSE);
    m_document->SetStateCoordY(FALSE);
    m_document->SetStateLength(FALSE);
    m_document->SetStateAngle(FALSE);
    if (m_arrPoint.empty()) {
        m_document->SetStateFirstPoint(TRUE);
    }
    m_arrPoint.push_back(m_ptCursor);
}

void CVrdTabView::OnLButtonUp(UINT flags, const CDPoint& point)
{
    if (CVrdView* view = GetActiveView()) {
        m_pCrossCursor->OnLButtonUp(view, flags, point);
        m_ptCursor = m_pCrossCursor->GetCursorPointNow();
    }
}

void CVrdTabView::OnLButtonDblClk(UINT flags, const CDPoint& point)
{
    if (CVrdView* view = GetActiveView()) {
        m_pCrossCursor->OnLButtonDblClk(view, flags, point);
        m_ptCursor = m_pCrossCursor->GetCursorPointNow();
    }
}

void CVrdTabView::OnMouseMove(UINT flags, const CDPoint& point)
{
    CVrdView* view = GetActiveView();
    if (view == nullptr || m_document == nullptr) {
        return;
    }
    CDPoint p = point;
    CalcCursorPoint(p);
    m_pCrossCursor->OnMouseMove(view, flags, p);
    m_ptCursor = m_pCrossCursor->GetCursorPointNow();
    CalcCursorPoint(m_ptCursor);
    if (m_pPropWnd) {
        SetLineSize(m_ptCursor);
        // A constrained field is left alone so that the read-out does not overwrite the typed
        // value. SetLineSize has to come first, as the X and Y fields show m_sizeLine, the offset
        // from the last pick.
        if (!m_document->IsChangeCoordX()) {
            m_pPropWnd->ChangePropertyValue(ViewPropertyPane::kCursorX, m_sizeLine.CX());
        }
        if (!m_document->IsChangeCoordY()) {
            m_pPropWnd->ChangePropertyValue(ViewPropertyPane::kCursorY, m_sizeLine.CY());
        }
        if (!m_document->IsChangeLength()) {
            m_pPropWnd->ChangePropertyValue(ViewPropertyPane::kCursorLength, GetLineLength(m_ptCursor));
        }
        if (!m_document->IsChangeAngle()) {
            m_pPropWnd->ChangePropertyValue(ViewPropertyPane::kCursorAngle, GetLineAngle(m_ptCursor));
        }
    }
}

void CVrdTabView::OnRButtonDown(UINT flags, const CDPoint& point)
{
    CVrdView* view = GetActiveView();
    if (view == nullptr || m_document == nullptr) {
        return;
    }
    m_document->SetStateCoordX(FALSE);
    m_document->SetStateCoordY(FALSE);
    // The right button takes back the latest pick, so the one before it becomes the base again.
    // When the list runs empty, the first-point state set by OnLButtonDown is undone.
    if (!m_arrPoint.empty()) {
        m_arrPoint.pop_back();
        if (m_arrPoint.empty()) {
            m_document->SetStateFirstPoint(FALSE);
        }
    }
    m_pCrossCursor->OnRButtonDown(view, flags, point);
    m_ptCursor = m_pCrossCursor->GetCursorPointNow();
}

void CVrdTabView::OnMButtonUp()
{
    if (CVrdView* view = GetActiveView()) {
        view->SetViewOnGrid(view->IsViewOnGrid() ? FALSE : TRUE);
        CCadFunc::c_bOnGrid = view->IsViewOnGrid();
    }
}

void CVrdTabView::OnMButtonDblClk()
{
    if (GetActiveView()) {
        OnMButtonUp();
        CCadFunc::c_bRectangular = CCadFunc::c_bRectangular ? FALSE : TRUE;
    }
}

void CVrdTabView::OnDraw(CDC* dc)
{
    if (CVrdView* view = GetActiveView()) {
        m_pCrossCursor->RedrawTmpData(view, dc);
    }
}

// ----- Automatic backup ---------------------------------------------------

BOOL CVrdTabView::GetAutoSaveFileName(QString& path) const
{
    // Cleared first and set only at the end, so the path is empty whenever the result is FALSE.
    path.clear();
    if (m_document == nullptr) {
        return FALSE;
    }
    const QString localData = FileSystem::KnownFolderPath(FileSystem::KnownFolder::LocalAppData);
    if (localData.isEmpty()) {
        return FALSE;
    }
    QString name;
    if (!m_document->GetPathName().isEmpty()) {
        // The file name follows the last '/' or '\', so every path gets a backup.
        name = FileSystem::FileName(m_document->GetPathName());
        // Only the part after the last dot is replaced: plan.v2.abc becomes plan.v2.$rd. A name
        // without a dot gives FALSE, and OnTimer then writes nothing.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot < 0) {
            return FALSE;
        }
        name = name.left(dot) + QStringLiteral(".$rd");
    } else {
        // Without a path the timer number keeps the names of several tab views apart, as in
        // temporary1.$rd and temporary2.$rd.
        name = QStringLiteral("temporary%1.$rd").arg(m_nTimerID);
    }
    QString folder = localData;
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    folder += kBackupFolder;
    if (!FileSystem::EnsureFolder(folder)) {
        return FALSE;
    }
    path = folder + name;
    return TRUE;
}

void CVrdTabView::OnTimer(UINT id)
{
    QString path;
    // The test for 0 is needed because m_nTimerID is 0 without auto-save and would match.
    // GetAutoSaveFileName gives FALSE without a document, so m_document is not null below.
    if (id == 0 || id != m_nTimerID || !GetAutoSaveFileName(path)) {
        return;
    }
    // Read before the save and put back after it, so that a backup does not make unsaved edits
    // look saved.
    const BOOL modified = m_document->IsModified();
    // The native save empties the selection set; a backup must leave the
    // user's selection as it was.
    CUIntArray selected;
    const BOOL anySelected = m_document->SelectDataIDArray(selected);
    if (!m_document->OnAutoSaveDocument(path)) {
        return;
    }
    m_document->SetModifiedFlag(modified);
    if (anySelected) {
        for (qsizetype i = 0; i < selected.GetSize(); ++i) {
            // IDs that are still selected are passed over; only those the save dropped are set
            // again.
            if (!m_document->IsDataSelected(selected[i])) {
                m_document->SetSelectDataID(selected[i]);
            }
        }
    }
    if (CVrdView* view = GetActiveView()) {
        view->SetTxtStatusBar(StringTable::Text(CoreStrings::kAutoSaved));
    }
}
