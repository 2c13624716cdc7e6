/*
 * Moves or copies the selected elements as a block, from a base point to a clicked place. While
 * the selection is being made, mouse events go to the selection tool; a right click then leads on
 * to the base point. That click loads unselected copies of the elements into m_copies, keyed by
 * their source ID, and each mouse move shifts these copies and previews them in not-XOR. The
 * placing click writes them over their originals or adds them as new elements, then loads the
 * block again so that another place can follow. Throughout, m_workingPoints[0] is the base, [3]
 * the point the copies now stand at and [4] the cursor.
 */
#include "core/edit_tools/CBasicEdit.h"

#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/view/CSelectData.h"
#include "core/view/CoreStrings.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "platform/CDC.h"
#include "platform/CPen.h"

#include <type_traits>

VRD_IMPLEMENT_DYNCREATE(CBasicEdit, CDataEdit)

UINT CBasicEdit::c_previewDelay = 0;

namespace {

// Kinds whose copies stay where they are when the block is shifted: a
// solid fill has no geometry of its own, it follows its outline.
template <class T>
constexpr bool kShifted = !std::is_same_v<T, CHatchPaint>;

// Kinds drawn with the geometric pen in the preview.
template <class T>
constexpr bool kGeometricPen = std::is_same_v<T, CDSpline> || std::is_same_v<T, CLineMeasure>
                               || std::is_same_v<T, CAngleMeasure> || std::is_same_v<T, CRadiusMeasure>
                               || std::is_same_v<T, CDiametMeasure> || std::is_same_v<T, CDrawerLine>;

// The layer record of an element, a default record when the code is unknown.
CDrawLayer CopyLayer(const CVrdDoc& doc, const CFigureData& element)
{
    // A failed search may not have left a usable record, so the defaults are set explicitly.
    CDrawLayer layer;
    if (!doc.SearchLayerData(element.LayerCode(), layer)) {
        layer = CDrawLayer();
    }
    return layer;
}

// Points a copied hatching at the copies of its frame and islands.
template <class Hatch>
void RedirectCopiedHatching(Hatch& hatching, const CMap<UINT, UINT, UINT, UINT>& newIds)
{
    // An outline with no entry in the map was not copied, and the hatching goes on referring to
    // the original. With 12 mapped to 40, a frame ID of 12 becomes 40, while a frame ID of 15
    // without an entry stays 15.
    UINT mapped = 0;
    if (newIds.Lookup(hatching.GetFrameShapeID(), mapped)) {
        hatching.ChangeFrameShapeID(mapped);
    }
    CUIntArray islands;
    if (!hatching.GetHollowOutShapeID(islands)) {
        return;
    }
    for (qsizetype i = 0; i < islands.GetSize(); ++i) {
        if (newIds.Lookup(islands[i], mapped)) {
            islands[i] = mapped;
        }
    }
    if (!islands.IsEmpty()) {
        hatching.ChangeHollowOutShape(static_cast<UINT>(islands.GetSize()), islands);
    }
}

}  // namespace

CBasicEdit::CBasicEdit()
{
    ClearTemporaryData();
}

CBasicEdit::CBasicEdit(EDITTYPE type) : CDataEdit(type)
{
    ClearTemporaryData();
}

CBasicEdit::~CBasicEdit() = default;

QString CBasicEdit::ToolName() const
{
    return ClassType() == kParallelMove ? QStringLiteral("平行移動") : QStringLiteral("平行複写");
}

void CBasicEdit::ClearTemporaryData()
{
    // The copies and the ID map belong to one block and are dropped together, so no source ID
    // leads to a copy made earlier.
    m_copies.RemoveAll();
    m_mapNewID.RemoveAll();
}

void CBasicEdit::InitializeFunc(ToolView* view)
{
    CDataEdit::InitializeFunc(view);
    m_bTmpShown = FALSE;
    m_ptBase = CDPoint(0.0, 0.0);
    ClearTemporaryData();
}

void CBasicEdit::RedrawTmpData(ToolView* view, CDC* pDC)
{
    // Nothing may be drawn while m_bTmpShown is FALSE: OnMouseMove erases the old image only when
    // the flag is set, so one drawn here would stay behind.
    if (CurrentStep() == Step::basePoint || !m_bTmpShown) {
        return;
    }
    const int kept = m_rubberBandMode;
    m_rubberBandMode = kRubberBandDraw;
    DrawTempData(view, pDC, m_workingPoints[4]);
    m_rubberBandMode = kept;
}

// ----- The block ----------------------------------------------------------

void CBasicEdit::SaveSelectedData(ToolView* view)
{
    ClearTemporaryData();
    const CVrdDoc* doc = view->GetDocument();
    CUIntArray ids;
    if (!doc || !doc->SelectDataIDArray(ids)) {
        return;
    }
    for (qsizetype i = 0; i < ids.GetSize(); ++i) {
        const UINT id = ids[i];
        // The kind behind an ID is not known beforehand, so each typed map is tried until the
        // document gives the element as that type.
        m_copies.AnyMap([&]<class T>(ElementMap<T>& map) {
            T copy;
            if (!doc->GetDrawData(id, copy)) {
                return false;
            }
            // Copies are held unselected, so elements added by a copy do not join the selection;
            // MoveSelectedData sets the state again where the original has it.
            copy.ChangeSelectState(0);
            map.SetAt(id, copy);
            return true;
        });
    }
}

// Shifts the copies by a difference, not to a position, so from must be the point they stand at
// now; any other point would leave them offset from the cursor. CalcMoveSize is asked for each
// copy separately, as it takes the element into account.
void CBasicEdit::DataShiftParallel(ToolView* view, const CDPoint& from, const CDPoint& to)
{
    const CDSize size(to.X() - from.X(), to.Y() - from.Y());
    m_copies.ForEachMap([&]<class T>(ElementMap<T>& map) {
        if constexpr (kShifted<T>) {
            map.ForEach([&](UINT, T& copy) { copy += CalcMoveSize(view, &copy, size); });
        }
    });
}

void CBasicEdit::MoveSelectedData(ToolView* view)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    m_copies.ForEachMap([&]<class T>(ElementMap<T>& map) {
        map.ForEach([&](UINT id, T& copy) {
            // The select state is read from the stored element before that element is replaced.
            const CFigureData* stored = doc->GetDrawData(id);
            if (stored && stored->IsDataSelect()) {
                copy.ChangeSelectState(1);
            }
            // The ID stays the same, so hatchings and compound figures that refer to this element
            // still find it.
            doc->ChangeDrawData(id, copy);
        });
        // The block is used up here, which is why the caller loads it again after a move.
        map.RemoveAll();
    });
}

void CBasicEdit::CopySelectedData(ToolView* view)
{
    CVrdDoc* doc = view->GetDocument();
    if (!doc) {
        return;
    }
    // Stores one copy; only a copy the document kept gets an entry, so that
    // no reference is ever led to an element that is not there.
    auto store = [&]<class T>(UINT sourceId, T& copy) {
        const UINT id = doc->AddDrawData(copy);
        if (id == 0 || doc->DrawDataMap<T>().PLookup(id) == nullptr) {
            return;
        }
        // Later kinds read this entry to redirect their references, so it has to be made as soon
        // as the element is stored.
        m_mapNewID.SetAt(sourceId, id);
        if constexpr (ElementKindTraits<T>::carriesArrows) {
            // Arrow codes are read from the document by element ID, so each end is carried over
            // separately from the source; 0 means no arrow there.
            for (int end : {CVrdDoc::kStartArrow, CVrdDoc::kEndArrow}) {
                const UINT code = doc->GetArrowCodeOfDrawData(sourceId, end);
                if (code != 0) {
                    doc->AddArrowCodeOfDrawData(id, code, end);
                }
            }
        }
    };
    auto copyKind = [&]<class T>(ElementMap<T>& map) {
        map.ForEach([&](UINT sourceId, T& copy) {
            // References are changed before the copy is stored, while it can still be edited here.
            if constexpr (ElementKindTraits<T>::isHatching) {
                RedirectCopiedHatching(copy, m_mapNewID);
            }
            if constexpr (ElementKindTraits<T>::isCompound) {
                CUIntArray members;
                // Members without a stored copy are left out, unlike hatching outlines, which fall
                // back on the original. Members 5, 6 and 7, with only 5 and 7 mapped to 50 and 51,
                // become 50 and 51.
                CUIntArray kept;
                copy.ElementDataID(members);
                for (qsizetype i = 0; i < members.GetSize(); ++i) {
                    UINT mapped = 0;
                    if (m_mapNewID.Lookup(members[i], mapped)) {
                        kept.Add(mapped);
                    }
                }
                copy.ChangeElementDataID(kept);
            }
            store(sourceId, copy);
        });
        map.RemoveAll();
    };
    // Plain kinds first, then outlines, fills and hatchings (which refer to
    // outlines), and last the compound figures (which refer to all).
    m_copies.ForEachMap([&]<class T>(ElementMap<T>& map) {
        if constexpr (!ElementKindTraits<T>::isHatching && !ElementKindTraits<T>::isCompound
                      && ElementKindTraits<T>::kind != ElementKind::compoundCurve) {
            copyKind(map);
        }
    });
    // Each of these calls depends on the map entries made before it. Stored ahead of its outline,
    // a hatching would find no entry and stay tied to the source.
    copyKind(m_copies.Map<CCompoundCurve>());
    copyKind(m_copies.Map<CHatchPaint>());
    copyKind(m_copies.Map<CHatchValue>());
    copyKind(m_copies.Map<CCompFigure>());
}

// ----- Preview ------------------------------------------------------------

void CBasicEdit::DrawingProcEdit(ToolView* view, CDC* pDC, COLORREF color)
{
    DrawCopies(view, pDC, m_copies, color);
}

void CBasicEdit::DrawCopies(ToolView* view, CDC* pDC, EditCopyStores& copies, COLORREF color)
{
    CVrdDoc* doc = view->GetDocument();
    if (!pDC || !doc) {
        return;
    }
    UINT windowScale = CVrdDoc::kWindowScale;
    const UINT drawScale = DocumentPainting::DeviceDrawScale(doc->DrawScale());
    const ElementMap<CCompoundCurve>& outlines = copies.Map<CCompoundCurve>();
    // Outlines are looked up among the copies, not in the document, so a previewed hatching
    // follows the shifted outline.
    const CHatching::CurveLookup findOutline = [&outlines](UINT id) { return outlines.PLookup(id); };
    copies.ForEachMap([&]<class T>(ElementMap<T>& map) {
        // Compound figures and outlines are not drawn themselves; the outlines serve here only as
        // frames for the hatchings.
        if constexpr (ElementKindTraits<T>::isCompound || ElementKindTraits<T>::kind == ElementKind::compoundCurve) {
            return;
        } else {
            map.ForEach([&](UINT, T& copy) {
                const CDrawLayer layer = CopyLayer(*doc, copy);
                UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
                if constexpr (ElementKindTraits<T>::isHatching) {
                    // Brings layer size to drawing size: a drawing scale of 100 on a layer scale
                    // of 50 gives 2.0. A layer scale of 0 or less gives 1.0 instead of a division
                    // by 0.
                    const double ratio = layer.LayerScale() > 0.0 ? drawScale / layer.LayerScale() : 1.0;
                    if (copy.CreateHatchingFrame(pDC, windowScale, ratio, findOutline)) {
                        copy.DrawShape(pDC, windowScale, drawScale, layerScale, 0, color, 0, 0);
                    }
                } else if constexpr (ElementKindTraits<T>::kind == ElementKind::dotMarker) {
                    // Markers are kept at paper size: a copy at the drawing's size is drawn.
                    const double ratio = layer.LayerScale() > 0.0 ? drawScale / layer.LayerScale() : 1.0;
                    // The scaling is done on a throwaway copy; applied to the kept one, it would
                    // build up with every preview and end up in the document.
                    T scaled(copy);
                    scaled.ModifySize(CDPoint(0.0, 0.0), ratio);
                    scaled.DrawShape(pDC, windowScale, drawScale, drawScale, 0, color, 0, 0);
                } else {
                    copy.InitializeDrawElements(windowScale, drawScale, layer);
                    const bool text = ElementKindTraits<T>::kind == ElementKind::text;
                    // Text gets pen type 1 and width 1 instead of codes of its own.
                    CPen* pen = doc->SelectDrawPen(0, 1, text ? 1 : copy.TypeCode(), text ? 1 : copy.WidthCode(),
                                                   kGeometricPen<T> ? TRUE : FALSE, color);
                    CPen* previous = pen ? pDC->SelectObject(pen) : nullptr;
                    copy.DrawShape(pDC, windowScale, drawScale, layerScale, 0, color, text ? 1 : 0, text ? color : 0);
                    if (previous) {
                        pDC->SelectObject(previous);
                    }
                }
            });
        }
    });
}

// In not-XOR, drawing the same image twice restores the pixels. A redraw therefore draws the block
// where it stands, shifts it and draws it again. The shift has to come between the two, and [3]
// must then take the new point or the next difference would be wrong. Without a context nothing is
// drawn, but a redraw still shifts the copies.
void CBasicEdit::DrawTempData(ToolView* view, CDC* pDC, const CDPoint& point)
{
    const int previousRop = pDC ? pDC->SetROP2(R2_NOTXORPEN) : 0;
    switch (m_rubberBandMode) {
    case kRubberBandRedraw:
        DrawingProcEdit(view, pDC, m_rubberBandColor);
        DataShiftParallel(view, m_workingPoints[3], point);
        DrawingProcEdit(view, pDC, m_rubberBandColor);
        m_workingPoints[3] = point;
        break;
    case kRubberBandDraw:
        DrawingProcEdit(view, pDC, m_rubberBandColor);
        break;
    default:
        break;
    }
    if (pDC) {
        pDC->SetROP2(previousRop);
    }
}

void CBasicEdit::DrawOnClient(ToolView* view, int mode)
{
    // The mode stays set after the call, and the point drawn to is [4], so callers store the
    // cursor there first.
    m_rubberBandMode = mode;
    const std::unique_ptr<CDC> dc = view->GetClientDC();
    if (dc) {
        view->OnPrepareDC(dc.get());
    }
    DrawTempData(view, dc.get(), m_workingPoints[4]);
}

// ----- Events -------------------------------------------------------------

void CBasicEdit::ShowStepPrompt(ToolView* view, Step step) const
{
    switch (step) {
    case Step::basePoint:
        ShowPrompt(view, CoreStrings::kPromptBasePoint, ToolName());
        break;
    case Step::place:
        ShowPrompt(view,
                   ClassType() == kParallelMove ? CoreStrings::kPromptDestination : CoreStrings::kPromptPlacePosition,
                   ToolName());
        break;
    }
}

void CBasicEdit::ShowSelectPrompt(ToolView* view) const
{
    ShowPrompt(view, CoreStrings::kPromptSelectElementsRightClick, ToolName());
}

void CBasicEdit::OnLButtonDown(ToolView* view, UINT flags, const CDPoint& point)
{
    // Until the selection is finished, a click belongs to the selection tool, which is started
    // afresh in point selection each time.
    if (IsDataSelecting(view)) {
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        CSelectData* selecter = GetSelecter();
        selecter->InitializeFunc(view);
        selecter->SetSelectDataType(SELECT_POINT);
        selecter->OnLButtonDown(view, flags, point);
        return;
    }
    switch (CurrentStep()) {
    case Step::basePoint:
        ChangeStateDatumPoint(TRUE);
        SetStep(Step::place);
        m_bTmpDraw = TRUE;
        // All three points start equal because the copies loaded below still stand at their
        // original places.
        m_workingPoints[0] = point;
        m_workingPoints[3] = point;
        m_workingPoints[4] = point;
        SaveSelectedData(view);
        ShowStepPrompt(view, Step::place);
        break;
    case Step::place: {
        CVrdDoc* doc = view->GetDocument();
        if (!doc) {
            return;
        }
        // One undo step is opened before the whole block is written, so a single undo takes back
        // all of its elements.
        doc->SetUndoList();
        if (ClassType() == kParallelMove) {
            MoveSelectedData(view);
            // The stored elements now stand where the copies did, so the fresh copies already
            // match [3] and need no shift.
            SaveSelectedData(view);
        } else {
            m_mapNewID.RemoveAll();
            CopySelectedData(view);
            // The originals have not moved, so the reloaded copies stand at the base again and are
            // shifted from [0], not from the last place. With the base at X 10 and a click at 40
            // they go 30 to the right, ready for the next place.
            SaveSelectedData(view);
            m_workingPoints[3] = point;
            DataShiftParallel(view, m_workingPoints[0], m_workingPoints[3]);
        }
        // The repaint removes the preview, so the next mouse move must not try to erase it.
        m_bTmpShown = FALSE;
        view->Invalidate();
        break;
    }
    }
}

void CBasicEdit::OnLButtonUp(ToolView* view, UINT flags, const CDPoint& point)
{
    if (IsDataSelecting(view)) {
        GetSelecter()->OnLButtonUp(view, flags, point);
    }
}

void CBasicEdit::OnMouseMove(ToolView* view, UINT flags, const CDPoint& point)
{
    if (IsDataSelecting(view)) {
        GetSelecter()->OnMouseMove(view, flags, point);
        return;
    }
    if (CurrentStep() != Step::place || !m_bTmpDraw) {
        return;
    }
    m_workingPoints[4] = point;
    if (m_bTmpShown) {
        DrawOnClient(view, kRubberBandRedraw);
        return;
    }
    // Before the preview is shown the copies still follow the cursor unseen, so the first image
    // appears at the right place.
    DataShiftParallel(view, m_workingPoints[3], point);
    m_workingPoints[3] = point;
    // The preview waits for kPreviewDelay moves. The counter is static, so it is shared by all
    // objects of the class and goes back to 0 only here.
    if (++c_previewDelay >= kPreviewDelay) {
        c_previewDelay = 0;
        m_bTmpShown = TRUE;
        DrawOnClient(view, kRubberBandDraw);
    }
}

void CBasicEdit::OnMouseWheel(ToolView* view, UINT flags, short delta, const CDPoint& point)
{
    // The wheel matters only during selection; at the other steps the block does not react to it.
    if (IsDataSelecting(view)) {
        GetSelecter()->OnMouseWheel(view, flags, delta, point);
    }
}

void CBasicEdit::OnRButtonDown(ToolView* view, UINT, const CDPoint&)
{
    const CVrdDoc* doc = view->GetDocument();
    if (IsDataSelecting(view)) {
        // A right click ends the selection only if something is selected; with nothing selected it
        // leaves the tool for the default command.
        if (doc && doc->SelectDataNumber() > 0) {
            m_bSelecting = FALSE;
            CrossCursorOn();
            SetAdhereGridState(view->IsViewOnGrid());
            ShowStepPrompt(view, Step::basePoint);
            view->Invalidate();
        } else {
            view->DefaultCommand();
        }
        return;
    }
    switch (CurrentStep()) {
    case Step::basePoint:
        // One step back from the base point gives up the selection and asks for a new one.
        GetSelecter()->CancelAllData(view);
        CrossCursorOff();
        SetAdhereGridState(FALSE);
        ShowSelectPrompt(view);
        view->Invalidate();
        ChangeStateDatumPoint(FALSE);
        break;
    case Step::place:
        // Drops the copies and returns to the base point. Elements already placed stay, as the
        // document is written only by the placing click.
        InitializeFunc(view);
        ShowStepPrompt(view, Step::basePoint);
        view->Invalidate();
        break;
    }
}
