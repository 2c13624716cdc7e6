/*
 * Edits a borrowed part's name and text rotation, writes the part to a file and paints its
 * preview. The typed name stays in the dialog until OK, while the rotation choice goes to the part
 * at once. OK runs in a fixed order: check the name, give it to the part, ask for a path, save; a
 * failure on the way keeps the dialog open. The preview draws copies of the part's figures on a
 * surface and forwards the finished picture to the control.
 */
#include "core/dialogs/CExtPartsRegDlg.h"

#include "core/dialogs/PartFigureCopies.h"
#include "core/dialogs/PartsFileDialog.h"
#include "core/dialogs/PreviewMapping.h"
#include "core/dialogs/PreviewSurface.h"
#include "figures/codes/CDrawLayer.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CAngleMeasure.h"
#include "figures/elements/CDiametMeasure.h"
#include "figures/elements/CDrawerLine.h"
#include "figures/elements/CExternalParts.h"
#include "figures/elements/CHatching.h"
#include "figures/elements/CLineMeasure.h"
#include "figures/elements/CRadiusMeasure.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/CException.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"

#include <cmath>

namespace {

// The preview draws at window scale 100 and scale 100.
constexpr UINT kPreviewScale = 100;
constexpr int kPointCircleRadius = 5000;
// The longest reason a message quotes.
constexpr qsizetype kMaxReasonLength = 255;

LONG PreviewUnits(double mm)
{
    // Adding a half before floor rounds to the nearest unit, with halves going up for either sign:
    // 0.125 gives 13 and -0.125 gives -12.
    return static_cast<LONG>(std::floor(mm * kPreviewScale + 0.5));
}

bool IsMeasure(const CFigureData* figure)
{
    return dynamic_cast<const CLineMeasure*>(figure) || dynamic_cast<const CAngleMeasure*>(figure) ||
           dynamic_cast<const CRadiusMeasure*>(figure) || dynamic_cast<const CDiametMeasure*>(figure) ||
           dynamic_cast<const CDrawerLine*>(figure);
}

void DrawPartFigures(CDC& dc, const CExternalParts& parts)
{
    // Preparing a figure for drawing changes it, so copies are used and the const part stays as it
    // is. The outline lookup holds a reference to them, so they must outlive the loop.
    const PartFigureCopies copies(parts);
    // Hatches name their outlines by 1-based position in the part.
    const CHatching::CurveLookup findOutline = [&copies](UINT position) {
        // A position that holds another kind of figure gives null, as the cast fails.
        return dynamic_cast<const CCompoundCurve*>(copies.AtPosition(position));
    };
    const CDrawLayer layer(QStringLiteral("tmp"), TRUE, FALSE, kPreviewScale);
    for (qsizetype i = 0; i < copies.Count(); ++i) {
        CFigureData* copy = copies.At(i);
        // Kinds a part cannot copy come as null.
        if (copy == nullptr || dynamic_cast<const CCompoundCurve*>(copy)) {
            continue;
        }
        copy->InitializeDrawElements(kPreviewScale, kPreviewScale, layer);
        if (auto* hatch = dynamic_cast<CHatching*>(copy)) {
            // The frame is built after the elements are initialized and before the hatch is drawn.
            // A hatch whose frame fails is left out, and the other figures still appear.
            if (!hatch->CreateHatchingFrame(&dc, kPreviewScale, 1.0, findOutline)) {
                continue;
            }
        }
        copy->DrawShape(&dc, kPreviewScale, kPreviewScale, kPreviewScale, 0, 0, IsMeasure(copy) ? 1 : 0, 0);
    }
}

}  // namespace

CExtPartsRegDlg::CExtPartsRegDlg(CExternalParts* parts) : ModalDialog(IDD), m_pParts(parts)
{
    if (m_pParts != nullptr) {
        m_strName = m_pParts->GetName();
    }
}

bool CExtPartsRegDlg::IsRotateChecked() const
{
    return m_pParts != nullptr && m_pParts->GetRotateFlag() == 1;
}

void CExtPartsRegDlg::OnBnClickedRadioHorizontal()
{
    if (m_pParts != nullptr) {
        m_pParts->SetRotateFlag(0);
    }
}

void CExtPartsRegDlg::OnBnClickedRadioRotate()
{
    if (m_pParts != nullptr) {
        m_pParts->SetRotateFlag(1);
    }
}

BOOL CExtPartsRegDlg::OnBnClickedOk()
{
    // Tested before the part is touched, so a refused name never reaches it.
    if (m_strName.isEmpty()) {
        Messages::ShowMessage(QStringLiteral("部品名を入力して下さい。"), Messages::Icon::Warning);
        return FALSE;
    }
    // Without a part there is nothing to save, and the dialog may close.
    if (m_pParts == nullptr) {
        return TRUE;
    }
    // The part keeps this name even when the save dialog is then cancelled.
    m_pParts->SetName(m_strName);
    PartsFileDialog save(PartsFileDialog::Mode::save, m_strName);
    if (save.DoModal() != IDOK) {
        return FALSE;
    }
    return SavePartsFile(*m_pParts, save.Path());
}

BOOL CExtPartsRegDlg::SavePartsFile(const CExternalParts& parts, const QString& path)
{
    // Set once the writer gets its device. The handler can so tell a file that could not be opened
    // from a failure while writing, and picks the message by it.
    bool opened = false;
    try {
        FileSystem::SaveAtomically(path, [&parts, &opened](QIODevice& device) {
            opened = true;
            CArchive ar(&device, CArchive::store);
            // Serialize needs a non-const part, hence the cast; the archive is opened for storing.
            const_cast<CExternalParts&>(parts).Serialize(ar);
            // Closed inside the writer, while the device is still there and before the file is
            // completed.
            ar.Close();
        });
        return TRUE;
    } catch (const CException& failure) {
        const QString reason = failure.GetErrorMessage().left(kMaxReasonLength);
        if (!opened) {
            Messages::ShowMessage(QStringLiteral("エラーのためファイルをオープンできません: ") + reason,
                                  Messages::Icon::Warning);
        } else {
            Messages::ShowMessage(reason, Messages::Icon::Information, Messages::Buttons::Ok,
                                  QStringLiteral("Error"));
        }
    }
    return FALSE;
}

void CExtPartsRegDlg::DrawPreview(CDC& dc, const CRect& clientRect) const
{
    PreviewSurface surface(dc, clientRect);
    CDC& target = surface.Target();
    target.FillSolidRect(&surface.PreviewRect(), RGB(255, 255, 255));
    if (m_pParts == nullptr) {
        // Without a part the control still gets the white background.
        surface.Forward();
        return;
    }
    const CDRect& bounds = m_pParts->GetBoundaryRect();
    CRect extent(PreviewUnits(bounds.Left()), PreviewUnits(bounds.Top()), PreviewUnits(bounds.Right()),
                 PreviewUnits(bounds.Bottom()));
    // Puts the edges in ascending order, whichever way the part's top and bottom run.
    extent.NormalizeRect();
    // An extent of nothing leaves the control as it was.
    if (extent.left == 0 && extent.top == 0 && extent.right == 0 && extent.bottom == 0) {
        return;
    }
    SetPreviewMapping(&target, surface.PreviewRect(), extent);
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    // The previous pen is kept so that it can be selected again before the local pens are
    // destroyed; a pen must not be deleted while a device context uses it.
    CPen* oldPen = target.SelectObject(&black);
    DrawPartFigures(target, *m_pParts);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    target.SelectObject(&red);
    // Without a fill the circles, drawn last, leave the figures beneath them visible.
    CGdiObject* oldBrush = target.SelectStockObject(NULL_BRUSH);
    const CDPointArray& points = m_pParts->GetPoints();
    for (qsizetype i = 0; i < points.GetSize(); ++i) {
        const LONG x = PreviewUnits(points[i].X()), y = PreviewUnits(points[i].Y());
        target.Ellipse(x - kPointCircleRadius, y - kPointCircleRadius, x + kPointCircleRadius, y + kPointCircleRadius);
    }
    if (oldBrush != nullptr) {
        target.SelectObject(static_cast<CBrush*>(oldBrush));
    }
    target.SelectObject(oldPen);
    surface.Forward();
}
