// The drawing view's editing, clipboard, selection, zoom and display commands.

#include "core/view/CVrdView.h"

#include "core/document/CVrdDoc.h"
#include "core/edit_tools/CDataInsert.h"
#include "core/view/CSelectData.h"
#include "core/view/CoreStrings.h"
#include "core/view/ViewClipboard.h"
#include "core/view/ViewToolServices.h"
#include "platform/CDC.h"
#include "platform/CException.h"
#include "platform/Messages.h"
#include "platform/StringTable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>

namespace {

// The insert type of the tool that places a pasted picture.
constexpr int kInsertClipboardPicture = 4;

}  // namespace

// ----- Undo, delete, erase ------------------------------------------------

void CVrdView::OnEditDrawUndo()
{
    if (m_document) {
        m_document->DataUndo();
        Invalidate();
    }
}

void CVrdView::OnEditDrawRedo()
{
    if (m_document) {
        m_document->DataRedo();
        Invalidate();
    }
}

void CVrdView::OnEditDelete()
{
    if (m_document) {
        // The snapshot has to come before the deletion, so that undo finds the elements still in
        // place. It is taken even if nothing is selected.
        m_document->SetUndoList();
        m_document->DeleteSelectedData();
        Invalidate();
    }
}

void CVrdView::OnEditErase()
{
    if (m_document == nullptr) {
        return;
    }
    const Messages::Answer answer = Messages::ShowMessage(QStringLiteral("全ての要素を削除しますがよろしいですか？"),
                                                          Messages::Icon::Warning, Messages::Buttons::OkCancel);
    // Any answer other than OK leaves the drawing and the undo list untouched.
    if (answer != Messages::Answer::Ok) {
        return;
    }
    m_document->EraseAllData();  // takes its own snapshot
    Invalidate();
}

// ----- Clipboard -----------------------------------------------------------

void CVrdView::OnEditCopy()
{
    if (m_document) {
        ViewClipboard::CopySelection(*m_document);
    }
}

void CVrdView::OnEditCut()
{
    // Copying comes first because the deletion removes the very elements that are to be copied.
    OnEditCopy();
    OnEditDelete();
}

void CVrdView::OnEditPaste()
{
    if (m_document == nullptr) {
        return;
    }
    // A snapshot in every case, also when nothing is pasted.
    m_document->SetUndoList();
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (data == nullptr) {
        return;
    }
    // The private format wins over an image when the clipboard offers both, so copied elements
    // come back as elements and not as a picture.
    if (data->hasFormat(ViewClipboard::kPrivateMimeType)) {
        // The clipboard is input from outside: a short or damaged block is
        // reported and adds nothing.
        try {
            ViewClipboard::PasteBlock(*m_document, data->data(ViewClipboard::kPrivateMimeType));
        } catch (const CException& error) {
            Messages::ShowMessage(error.GetErrorMessage(), Messages::Icon::Error);
            // The snapshot taken above remains on this path, and no repaint is requested.
            return;
        }
        Invalidate();
        return;
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        // The cast gives a null image when the clipboard data cannot be converted to QImage, so
        // hasImage() alone is not proof of a usable picture.
        if (image.isNull()) {
            Messages::ShowMessage(QStringLiteral("クリップボードを開くことが出来ません"), Messages::Icon::Warning);
            return;
        }
        // Has to run before the start, as it would otherwise reset the insert type and clear the
        // picture tool again.
        InitializeMenuType();
        StartInsertCommand(kInsertClipboardPicture);
        if (m_pCadFunc) {
            m_pCadFunc->CrossCursorOn();
            // Only a tool that implements PictureInsertTool receives the image. With any other
            // tool the insert command is still started, but without the picture.
            if (auto* pictureTool = dynamic_cast<PictureInsertTool*>(m_pCadFunc)) {
                pictureTool->CreateVrdPicture(image);
            }
        }
        Invalidate();
    }
}

// ----- Selection -----------------------------------------------------------

void CVrdView::OnEditSelectPoint()
{
    // This sets the selection mode to SELECT_NONE and drops the current tool, so the mode below
    // must be set after it. The check mark in the menu follows that mode.
    InitializeMenuType();
    if (m_pSelectData) {
        m_pSelectData->InitializeFunc(this);
        m_pSelectData->SetSelectDataType(SELECT_POINT);
        m_pSelectData->CrossCursorOff();
    }
    CCadFunc::c_bOnGrid = FALSE;
    SetTxtStatusBar(StringTable::Format(CoreStrings::kPromptSelectElement, QStringLiteral("要素選択")));
    Invalidate();
}

void CVrdView::OnEditSelectRect()
{
    InitializeMenuType();
    if (m_pSelectData) {
        m_pSelectData->InitializeFunc(this);
        m_pSelectData->SetSelectDataType(SELECT_WINDOW);
        m_pSelectData->CrossCursorOff();
    }
    CCadFunc::c_bOnGrid = FALSE;
    SetTxtStatusBar(StringTable::Format(CoreStrings::kPromptStartPoint, QStringLiteral("矩形選択")));
    Invalidate();
}

void CVrdView::OnEditSelectAll()
{
    if (m_pSelectData == nullptr) {
        return;
    }
    // The client area in logical units: what the window shows.
    const CPoint corner1 = DeviceToLogical(CPoint(0, 0));
    const CPoint corner2 = DeviceToLogical(CPoint(ClientWidth(), ClientHeight()));
    // The mapping may reverse an axis, so the corners are sorted. If they map to (0, 0) and (800,
    // -600), the rectangle runs from 0 to 800 in x and from -600 to 0 in y.
    const CRect window(std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y),
                       std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y));
    // The mode is saved before InitializeFunc() and put back at the end, because SELECT_ALL is
    // needed only for this one call. A user in rectangle selection stays in it.
    const SELECTDATA mode = m_pSelectData->GetSelectDataType();
    m_pSelectData->InitializeFunc(this);
    m_pSelectData->SetSelectDataType(SELECT_ALL);
    CDRect area = m_pSelectData->ScaleSizeToRealSize(&window);
    // The conversion to real size can also swap the edges, so the area is put in order once more
    // before it is searched.
    area.NormalizeDRect();
    m_pSelectData->SelectAllData(this, 0, area);
    m_pSelectData->SetSelectDataType(mode);
    Invalidate();
}

// ----- Zoom and display ----------------------------------------------------

void CVrdView::OnViewZoomAll()
{
    m_bZoomAll = TRUE;
    InitializeViewOrg();
    Invalidate();
}

void CVrdView::OnViewGrid()
{
    if (m_document) {
        // The state belongs to the document, and the menu's check mark reads the same value.
        // Without a document only the repaint remains.
        m_document->SetGridShowState(m_document->IsGridShow() ? FALSE : TRUE);
    }
    Invalidate();
}

void CVrdView::OnViewTippoint()
{
    m_bTipPoint = m_bTipPoint ? FALSE : TRUE;
    Invalidate();
}

// ----- Groups, hatchings, pictures -----------------------------------------

void CVrdView::OnDeditCancelgroup()
{
    // The same condition enables the menu entry. It is repeated here so that a call arriving by
    // another way does nothing without a selected group.
    if (m_document && m_document->IsSelectedCompData()) {
        m_document->CancelGroupData();
    }
}

void CVrdView::OnDrawHatchBreak()
{
    if (m_document && m_document->IsSelectedHatchValue()) {
        m_document->SeparateHatchValue();  // takes its own snapshot
    }
    Invalidate();
}

void CVrdView::OnInsertTransparency()
{
    if (m_document == nullptr) {
        return;
    }
    UINT id = 0;
    // The call also fills in the id, which is needed later to store the changed copy in place of
    // this picture.
    CVrdPicture* picture = m_document->SelectOnePicture(id);
    if (picture == nullptr) {
        Messages::ShowMessage(QStringLiteral("画像データを取得出来ませんでした"), Messages::Icon::Warning);
        DefaultCommand();
        return;
    }
    // The dialog works on a copy: OK stores a changed alpha as one undo
    // step through the document, Cancel leaves the drawing untouched.
    CVrdPicture copy;
    copy.Copy(*picture);
    std::unique_ptr<TransparencyDialog> dialog = TransparencyDialog::Create();
    // The dialog keeps working with this pointer, so the copy is declared before the dialog and is
    // destroyed after it.
    dialog->SetPicture(&copy);
    dialog->SetPaperColor(m_document->PaperColor());
    dialog->SetGridsColor(m_document->GridsColor());
    if (dialog->DoModal() != TransparencyDialog::kOk) {
        return;
    }
    // The original is read again after the dialog closes, so its pointer must remain valid while
    // the dialog runs. A change from 255 to 128 makes one snapshot and one replacement; OK with
    // 255 unchanged makes neither.
    if (copy.GetAlpha() != picture->GetAlpha()) {
        m_document->SetUndoList();
        m_document->ChangeDrawData(id, copy);
    }
    Invalidate();
}

// ----- Transparency dialog factory ------------------------------------------

namespace {

// Stands in for the dialog: shows nothing and answers Cancel.
class TransparencyDialogStandIn : public TransparencyDialog {
public:
    void SetPicture(CVrdPicture*) override {}
    void SetPaperColor(COLORREF) override {}
    void SetGridsColor(COLORREF) override {}
    // Answering Cancel makes OnInsertTransparency() return before it compares or stores anything.
    int DoModal() override { return kCancel; }
};

// The static inside the function is created on first use, so a factory can be installed even while
// other static objects are still being initialized. It starts out empty.
TransparencyDialog::Factory& InstalledFactory()
{
    static TransparencyDialog::Factory factory;
    return factory;
}

}  // namespace

// Returns the factory that was in place, so the caller can put it back later. Installing an empty
// one makes Create() use its fallback again.
TransparencyDialog::Factory TransparencyDialog::Install(Factory factory)
{
    Factory previous = std::move(InstalledFactory());
    InstalledFactory() = std::move(factory);
    return previous;
}

// The result is never null: a missing factory, or one that returns no dialog, leads to the
// fallback class. OnInsertTransparency() relies on this and uses the pointer without a test.
std::unique_ptr<TransparencyDialog> TransparencyDialog::Create()
{
    if (const Factory& factory = InstalledFactory()) {
        if (auto dialog = factory()) {
            return dialog;
        }
    }
    return std::make_unique<TransparencyDialogStandIn>();
}
