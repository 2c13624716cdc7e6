/*
 * Places a part read from a file into the drawing with two clicks. StartDialog loads the file into
 * m_pParts and fits its text sizes to the drawing. Until the second click the preview works on
 * copies; the first click stores the position in m_workingPoints[0], the second shifts and turns
 * the part itself, and AddPartsToDocument stores its figures. m_nStep tells which click is due and
 * how the preview is drawn. m_partsScale has to match the text sizes held in m_pParts, so after
 * loading SizeTextsFor changes both together.
 */
#include "core/edit_tools/CExtPartsInsert.h"

#include "core/dialogs/PartFigureCopies.h"
#include "core/dialogs/PartsFileDialog.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/document/WaitCursor.h"
#include "core/edit_tools/HatchOutlineLinks.h"
#include "core/view/ToolScales.h"
#include "core/view/ToolView.h"
#include "figures/elements/CAngleMeasure.h"
#include "figures/elements/CCompFigure.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CDArc.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDEllipse.h"
#include "figures/elements/CDEllipseArc.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CDSpline.h"
#include "figures/elements/CDiametMeasure.h"
#include "figures/elements/CDotMarker.h"
#include "figures/elements/CDrawerLine.h"
#include "figures/elements/CExternalParts.h"
#include "figures/elements/CHatchPaint.h"
#include "figures/elements/CHatchValue.h"
#include "figures/elements/CJChar.h"
#include "figures/elements/CLineMeasure.h"
#include "figures/elements/CRadiusMeasure.h"
#include "figures/elements/PartFigureKinds.h"
#include "figures/geometry/CGeometry.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/CException.h"
#include "platform/Messages.h"

#include <QFile>

#include <cmath>
#include <map>
#include <new>

VRD_IMPLEMENT_DYNCREATE(CExtPartsInsert, CDataInsert)

namespace {

constexpr UINT kInsertSpaceKey = 32;
// Bit 14 of a key's flags: the key repeats while held down.
constexpr UINT kInsertAutoRepeat = 0x4000;
// The longest reason a message quotes.
constexpr qsizetype kMaxReadReasonLength = 255;
// The scale a part without a usable register scale counts as registered at.
constexpr double kDefaultRegisterScale = 100.0;
// The kind flag of a compound figure made of a part.
constexpr UINT kPartGroupFlag = CCompoundData::kPlainGroup;

// The runtime classes are compared for identity, so a figure of a class derived from T does not
// match; null gives false.
template <class T>
bool IsExactly(const CFigureData* figure)
{
    return figure != nullptr && figure->GetRuntimeClass() == RuntimeClassOf<T>();
}

// Stores the figure when it is exactly of class T; true when it was one.
template <class T>
bool StoreAs(CVrdDoc& doc, const CFigureData* figure, UINT& id)
{
    if (!IsExactly<T>(figure)) {
        return false;
    }
    const T& typed = static_cast<const T&>(*figure);
    // An empty figure, or one on a missing layer, is not stored.
    id = doc.IsStorableDrawData(typed) ? doc.AddDrawData(typed) : 0;
    // True even when id is 0: the class was found, so the caller's chain must stop although
    // nothing was stored.
    return true;
}

// The kinds a part puts into the drawing besides outlines and hatches.
UINT StorePlainFigure(CVrdDoc& doc, const CFigureData* figure)
{
    // The chain ends at the first matching class, so a figure is added at most once; the ID stays
    // 0 for a class outside the list.
    UINT id = 0;
    (void)(StoreAs<CDotMarker>(doc, figure, id) || StoreAs<CDSline>(doc, figure, id) ||
           StoreAs<CDCline>(doc, figure, id) || StoreAs<CDCircle>(doc, figure, id) ||
           StoreAs<CDArc>(doc, figure, id) || StoreAs<CDEllipse>(doc, figure, id) ||
           StoreAs<CDEllipseArc>(doc, figure, id) || StoreAs<CDSpline>(doc, figure, id) ||
           StoreAs<CJChar>(doc, figure, id) || StoreAs<CLineMeasure>(doc, figure, id) ||
           StoreAs<CAngleMeasure>(doc, figure, id) || StoreAs<CRadiusMeasure>(doc, figure, id) ||
           StoreAs<CDiametMeasure>(doc, figure, id) || StoreAs<CDrawerLine>(doc, figure, id) ||
           StoreAs<CHatchPaint>(doc, figure, id) || StoreAs<CHatchValue>(doc, figure, id));
    return id;
}

bool IsPartMeasure(const CFigureData* figure)
{
    return IsExactly<CLineMeasure>(figure) || IsExactly<CAngleMeasure>(figure) ||
           IsExactly<CRadiusMeasure>(figure) || IsExactly<CDiametMeasure>(figure) || IsExactly<CDrawerLine>(figure);
}

bool IsCurve(const CFigureData* figure)
{
    return IsExactly<CDSline>(figure) || IsExactly<CDCline>(figure) || IsExactly<CDCircle>(figure) ||
           IsExactly<CDArc>(figure) || IsExactly<CDEllipse>(figure) || IsExactly<CDEllipseArc>(figure) ||
           IsExactly<CDSpline>(figure);
}

}  // namespace

CExtPartsInsert::CExtPartsInsert() : m_pParts(std::make_unique<CExternalParts>()) {}

CExtPartsInsert::CExtPartsInsert(INSTTYPE type) : CDataInsert(type), m_pParts(std::make_unique<CExternalParts>()) {}

// Defined here because the header only forward-declares CExternalParts, and unique_ptr needs the
// complete type to delete it.
CExtPartsInsert::~CExtPartsInsert() = default;

// Also runs after a finished insertion and a failed load, so the next insertion has to read its
// file again.
void CExtPartsInsert::InitializeFunc(ToolView* view)
{
    CDataInsert::InitializeFunc(view);
    m_nPointIndex = 0;
    m_pParts->SetEmpty();
}

// ----- Loading ----------------------------------------------------------------

void CExtPartsInsert::StartDialog(ToolView* view)
{
    PartsFileDialog open(PartsFileDialog::Mode::open);
    bool loaded = false;
    // Cancel, a failed read and a part without content all leave loaded false and end the tool
    // below. ReadPartsFile reports its own failures, so only the empty part needs a message here.
    if (open.DoModal() == IDOK && ReadPartsFile(open.Path())) {
        if (m_pParts->IsEmpty()) {
            Messages::ShowMessage(QStringLiteral("空の部品ファイルです。"), Messages::Icon::Warning);
        } else {
            loaded = true;
        }
    }
    if (!loaded) {
        InitializeFunc(view);
        view->DefaultCommand();
        view->Invalidate();
        return;
    }
    m_nPointIndex = 0;
    BeginPlacing();
    CVrdDoc* doc = view->GetDocument();
    const double documentScale = doc != nullptr ? ToolScales::DocumentScale(*doc) : kDefaultRegisterScale;
    double registered = m_pParts->GetRegisterScale();
    // The value comes from the file and becomes the dividend of the text factor, so NaN, infinity,
    // zero and negative values give way to 100.
    if (!(std::isfinite(registered) && registered > 0.0)) {
        registered = kDefaultRegisterScale;
    }
    // This must be set before SizeTextsFor, which works out its factor from it. A part registered
    // at 100 and put into a drawing at 50 gets the text factor 100 / 50 = 2.
    m_partsScale = registered;
    SizeTextsFor(documentScale);
}

BOOL CExtPartsInsert::ReadPartsFile(const QString& path)
{
    // Emptied before the open, so that a file that cannot be opened does not leave the previous
    // part in place.
    m_pParts->SetEmpty();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::ShowMessage(QStringLiteral("エラーのためファイルをオープンできません: ") +
                                  file.errorString().left(kMaxReadReasonLength),
                              Messages::Icon::Warning);
        return FALSE;
    }
    WaitCursor::Scope busy;
    try {
        // A file of zero bytes is not an error: the archive is skipped, the result is TRUE and the
        // part stays empty, which StartDialog then reports.
        if (file.size() != 0) {
            CArchive ar(&file, CArchive::load);
            ar.SetFileName(path);
            m_pParts->Serialize(ar);
            ar.Close();
        }
        return TRUE;
    } catch (const CException& failure) {
        FormatErrorMessage(failure.GetErrorMessage().left(kMaxReadReasonLength));
    } catch (const std::bad_alloc&) {
        FormatErrorMessage(QStringLiteral("メモリが不足しています。"));
    }
    // Both handlers come through here, since an exception in mid-read can leave the part half
    // filled.
    m_pParts->SetEmpty();
    return FALSE;
}

void CExtPartsInsert::SizeTextsFor(double scale)
{
    // The factor is relative to the present size, so successive calls multiply up: 100 to 50 gives
    // 2, then 50 to 200 gives 0.25, together 0.5 = 100 / 200. An unchanged scale leaves the texts
    // alone.
    if (scale != m_partsScale) {
        m_pParts->ChangeJCharSize(m_partsScale / scale);
        m_partsScale = scale;
    }
}

// ----- Events -------------------------------------------------------------------

void CExtPartsInsert::RedrawTmpData(ToolView* view, CDC* pDC)
{
    PreviewRedraw(view, pDC);
}

void CExtPartsInsert::OnKeyDown(ToolView* view, UINT key, UINT, UINT flags)
{
    // Space counts only while the part still follows the cursor; once the position is fixed, the
    // insertion point can no longer change.
    if (m_nStep != kPlacingStep || key != kInsertSpaceKey || (flags & kInsertAutoRepeat) != 0 ||
        m_pParts->GetPointCount() == 0) {
        return;
    }
    m_nPointIndex = m_pParts->PosChangeParts(m_nPointIndex);
    view->Invalidate();
}

void CExtPartsInsert::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    if (m_nStep == kPlacingStep) {
        m_workingPoints[0] = point;
        m_nStep = kTurningStep;
        return;
    }
    if (m_nStep != kTurningStep) {
        return;
    }
    const CDPoint position = m_workingPoints[0];
    // A click on the position itself inserts the part unturned.
    const double angle = point == position ? 0.0 : CGeometry().GetLineAngle(position, point);
    *m_pParts += CDSize(position.X(), position.Y());
    // The shift comes first so that the part's origin lies on the position and the rotation leaves
    // it there. With position (10, 0) and a counterclockwise quarter turn, a point at (5, 0) goes
    // to (15, 0) and then to (10, 5); turning first would take it to (10, -5) and then to (20,
    // -5).
    m_pParts->RotatePoint(position, angle);
    if (CVrdDoc* doc = view->GetDocument()) {
        // Opened before the first figure is added, so that one undo takes back the whole part with
        // its group.
        doc->SetUndoList();
        AddPartsToDocument(view);
    }
    InitializeFunc(view);
    view->Invalidate();
}

void CExtPartsInsert::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    PreviewMove(view, point);
}

void CExtPartsInsert::OnMouseWheel(ToolView* view, UINT, short, const CDPoint& point)
{
    PreviewMove(view, point);
}

void CExtPartsInsert::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    PreviewRightDown(view, point);
}

void CExtPartsInsert::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    PreviewRightUp(view);
}

// ----- Preview --------------------------------------------------------------------

void CExtPartsInsert::DrawPreviewAt(ToolView* view, CDC* pDC, const CDPoint& point)
{
    CVrdDoc* doc = view != nullptr ? view->GetDocument() : nullptr;
    if (doc == nullptr || pDC == nullptr) {
        return;
    }
    CPen* pen = doc->SelectDrawPen(0, 1, 1, 1, FALSE, m_rubberBandColor);
    CPen* previousPen = pen != nullptr ? pDC->SelectObject(pen) : nullptr;
    // With this mode the same image drawn a second time erases itself, so two calls with the same
    // point and step have to draw alike. The old mode and pen are put back below.
    const int previousRop = pDC->SetROP2(R2_NOTXORPEN);
    if (m_nStep == kTurningStep) {
        const CDPoint position = m_workingPoints[0];
        const double angle = point == position ? 0.0 : CGeometry().GetLineAngle(position, point);
        DrawPartsImage(view, pDC, position, angle);
    } else {
        DrawPartsImage(view, pDC, point, 0.0);
    }
    pDC->SetROP2(previousRop);
    if (previousPen != nullptr) {
        pDC->SelectObject(previousPen);
    }
}

// Works on fresh copies at each call, so that preview moves do not pile up in the part. The text
// sizes are the exception: SizeTextsFor changes the part itself, and the second click stores it at
// that size.
void CExtPartsInsert::DrawPartsImage(ToolView* view, CDC* pDC, const CDPoint& point, double angle)
{
    CVrdDoc* doc = view->GetDocument();
    CDrawLayer layer;
    if (doc == nullptr || !doc->SearchLayerData(doc->LayerCode(), layer)) {
        return;
    }
    // Has to come before the copies are made, or they would show the old text sizes.
    SizeTextsFor(ToolScales::LayerScale(*doc, doc->LayerCode()));
    const PartFigureCopies copies(*m_pParts);
    const UINT windowScale = static_cast<UINT>(c_nWndScale);
    const UINT layerScale = DocumentPainting::TruncatedLayerScale(layer.LayerScale());
    const CDSize offset(point.X(), point.Y());
    // Shifts first and then turns about the point, in the same order as the second click, so the
    // preview shows the place the figures will get.
    const auto place = [&](CFigureData& figure) {
        if (const PartFigureKind* kind = PartFigureKinds::Find(&figure); kind != nullptr && kind->move != nullptr) {
            kind->move(figure, offset);
        }
        if (angle != 0.0) {
            figure.RotatePoint(point, angle);
        }
    };
    // Outlines first: the hatches' clip regions are built of them.
    for (qsizetype i = 0; i < copies.Count(); ++i) {
        if (auto* outline = dynamic_cast<CCompoundCurve*>(copies.At(i))) {
            place(*outline);
        }
    }
    // Hatches in a part name their outlines by position in the part, not by data ID, so the lookup
    // goes to the copies, which are already placed.
    const CHatching::CurveLookup findOutline = [&copies](UINT position) {
        return dynamic_cast<const CCompoundCurve*>(copies.AtPosition(position));
    };
    const COLORREF band = m_rubberBandColor;
    for (qsizetype i = 0; i < copies.Count(); ++i) {
        CFigureData* copy = copies.At(i);
        if (copy == nullptr) {
            continue;   // a kind a part cannot copy (a picture, a compound figure)
        }
        if (IsExactly<CDotMarker>(copy)) {
            place(*copy);
            copy->DrawShape(pDC, windowScale, layerScale, layerScale, 0, band, 0, 0);
        } else if (IsCurve(copy) || IsExactly<CJChar>(copy) || IsPartMeasure(copy)) {
            place(*copy);
            copy->InitializeDrawElements(windowScale, layerScale, layer);
            if (IsExactly<CJChar>(copy)) {
                copy->DrawShape(pDC, windowScale, layerScale, layerScale, 0, 0, 1, band);
            } else if (IsPartMeasure(copy)) {
                copy->DrawShape(pDC, windowScale, layerScale, layerScale, 0, band, 0, band);
            } else {
                copy->DrawShape(pDC, windowScale, layerScale, layerScale, 0, band, 0, 0);
            }
        } else if (IsExactly<CHatchPaint>(copy) || IsExactly<CHatchValue>(copy)) {
            // A solid fill follows its outlines (its kind has no move); a
            // line hatching has a place of its own.
            place(*copy);
            auto* hatch = static_cast<CHatching*>(copy);
            if (hatch->CreateHatchingFrame(pDC, windowScale, 1.0, findOutline)) {
                hatch->DrawShape(pDC, windowScale, layerScale, layerScale, 0, band, 0, 0);
            }
        }
    }
}

// ----- Storing ----------------------------------------------------------------------

void CExtPartsInsert::AddPartsToDocument(ToolView* view)
{
    CVrdDoc* doc = view->GetDocument();
    if (doc == nullptr) {
        return;
    }
    const PartFigureCopies copies(*m_pParts);
    // The data ID each outline received, by its 1-based position in the part.
    std::map<UINT, UINT> outlineIds;
    for (qsizetype i = 0; i < copies.Count(); ++i) {
        if (const auto* outline = dynamic_cast<const CCompoundCurve*>(copies.At(i))) {
            if (doc->IsStorableDrawData(*outline)) {
                // Positions count every figure, not just outlines. An outline at index 2 has
                // position 3; if the document gives it ID 57, a hatch naming 3 will then name 57.
                outlineIds.emplace(static_cast<UINT>(i + 1), doc->AddDrawData(*outline));
            }
        }
    }
    const auto storedOutline = [&outlineIds](UINT position) -> UINT {
        const auto found = outlineIds.find(position);
        return found != outlineIds.end() ? found->second : 0;
    };
    const UINT layerCode = doc->LayerCode();
    CUIntArray members;
    for (qsizetype i = 0; i < copies.Count(); ++i) {
        CFigureData* copy = copies.At(i);
        // Outlines are stored; kinds a part cannot copy come as null.
        if (copy == nullptr || dynamic_cast<const CCompoundCurve*>(copy)) {
            continue;
        }
        // The layer recorded in the part need not exist in this drawing; the current one is set
        // before StorePlainFigure, which skips figures on a missing layer.
        copy->ChangeLayerCode(layerCode);
        // A hatching whose frame was not stored would name whatever element
        // has that ID in the drawing: it is left out.
        if (auto* hatch = dynamic_cast<CHatching*>(copy); hatch && !HatchOutlineLinks::Renumber(*hatch, storedOutline)) {
            continue;
        }
        if (const UINT id = StorePlainFigure(*doc, copy); id != 0) {
            members.Add(id);
        }
    }
    if (members.IsEmpty()) {
        return;
    }
    CCompFigure group;
    // The figures already carry their final coordinates, so the position and angle of the
    // insertion are not handed to the group.
    group.SetCompFigure(m_pParts->GetName(), members, kPartGroupFlag, 0, FALSE, CDPoint(0.0, 0.0), 0.0, 1.0, 1.0);
    doc->AddDrawData(group);
}
