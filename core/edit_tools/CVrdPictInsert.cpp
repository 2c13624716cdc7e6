/*
 * Gets a picture from an outside image editor or from a handed-over image and lets a left click
 * put it into the drawing. StartDialog runs the editor through RunEditor and loads its bitmap with
 * CreateVrdPicture, the same entry a ready image takes; BeginPlacing then starts the placing.
 * Mouse, wheel and redraw events go to the base class's preview functions, and DrawPreviewAt
 * supplies the outline. m_outline is derived from m_pPicture, so it is emptied when a new picture
 * is loaded. OnLButtonDown stores the picture and resets the tool.
 */
#include "core/edit_tools/CVrdPictInsert.h"

#include "core/dialogs/EditorWaitDialog.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocumentPainting.h"
#include "core/document/WaitCursor.h"
#include "core/edit_tools/PictureImage.h"
#include "core/view/ToolView.h"
#include "figures/codes/CDrawLayer.h"
#include "platform/CDC.h"
#include "platform/CPen.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <sys/stat.h>

VRD_IMPLEMENT_DYNCREATE(CVrdPictInsert, CDataInsert)

namespace {

// What tells a newly written exchange bitmap from one an earlier run left:
// any change of existence, file, size or modification time.
struct BitmapStamp {
    bool exists = false;
    dev_t device = 0;
    // A file replaced by another of the same size and time still differs here.
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const BitmapStamp& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size
               && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

BitmapStamp StampOf(const QString& path)
{
    BitmapStamp stamp;
    struct stat status {};
    // When stat fails the defaults stay, so two failed looks compare equal and count as nothing
    // written.
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        stamp.exists = true;
        stamp.device = status.st_dev;
        stamp.inode = status.st_ino;
        stamp.size = status.st_size;
        stamp.modified = status.st_mtim;
    }
    return stamp;
}

// The denominator pictures are placed and drawn at; 0 counts as 1 in the
// paper conversions.
UINT PictureScale(const CVrdDoc& doc)
{
    return DocumentPainting::DeviceDrawScale(doc.DrawScale());
}

}  // namespace

CVrdPictInsert::CVrdPictInsert() : m_pPicture(std::make_unique<CVrdPicture>()) {}

CVrdPictInsert::CVrdPictInsert(INSTTYPE type) : CDataInsert(type), m_pPicture(std::make_unique<CVrdPicture>()) {}

CVrdPictInsert::~CVrdPictInsert() = default;

QString CVrdPictInsert::EditorProgramPath()
{
    return QDir(FileSystem::KnownFolderPath(FileSystem::KnownFolder::ProgramFolder))
        .filePath(QStringLiteral("lumivex"));
}

QString CVrdPictInsert::ExchangeBitmapPath()
{
    return QDir(FileSystem::KnownFolderPath(FileSystem::KnownFolder::LocalAppData))
        .filePath(QStringLiteral("Tavrel/Lumivex/1.0.0.0/imageTmp.bmp"));
}

void CVrdPictInsert::InitializeFunc(ToolView* view)
{
    CDataInsert::InitializeFunc(view);
    // Picture and outline are emptied together; an outline left over would be previewed for the
    // next picture.
    m_pPicture->ImageEmpty();
    m_outline.SetDRectEmpty();
}

BOOL CVrdPictInsert::CreateVrdPicture(const QImage& image)
{
    // ToPicture refuses a null or oversized image, and placing is then not started.
    if (!PictureImage::ToPicture(image, *m_pPicture)) {
        return FALSE;
    }
    m_outline.SetDRectEmpty();
    BeginPlacing();
    return TRUE;
}

// ----- The image editor ---------------------------------------------------

void CVrdPictInsert::StartDialog(ToolView* view)
{
    if (c_inType != kEditorPicture || view == nullptr) {
        return;
    }
    switch (RunEditor()) {
    case EditorRun::bitmapWritten: {
        const WaitCursor::Scope busy;
        // A bitmap that cannot be opened or decoded arrives as a null image, which
        // CreateVrdPicture refuses, so this one test covers reading and conversion.
        if (CreateVrdPicture(PictureImage::ReadBitmapFile(ExchangeBitmapPath()))) {
            return;
        }
        InitializeFunc(view);
        view->DefaultCommand();
        return;
    }
    case EditorRun::nothingWritten:
    // These two outcomes reset the tool first, then share the return to the default command with
    // the other two.
    case EditorRun::cancelled: InitializeFunc(view); [[fallthrough]];
    case EditorRun::ended:
    case EditorRun::failed: view->DefaultCommand(); return;
    }
}

CVrdPictInsert::EditorRun CVrdPictInsert::RunEditor()
{
    // Taken before the start; a stamp taken later could already include a quick editor's bitmap,
    // and the run would seem to have written nothing.
    const BitmapStamp before = StampOf(ExchangeBitmapPath());
    // Started by its absolute path, without arguments, shell or pipes.
    auto editor = std::make_unique<QProcess>();
    editor->setProgram(EditorProgramPath());
    editor->setArguments({});
    editor->setStandardInputFile(QProcess::nullDevice());
    editor->setStandardOutputFile(QProcess::nullDevice());
    editor->setStandardErrorFile(QProcess::nullDevice());
    editor->start(QIODevice::NotOpen);
    // -1 sets no time limit: the call returns once the program runs or has failed to start.
    if (!editor->waitForStarted(-1)) {
        FormatErrorMessage(editor->errorString());
        return EditorRun::failed;
    }
    EditorWaitDialog wait(*editor);
    // The box shows only while the editor runs; a quick editor has ended
    // once its end has been read.
    editor->waitForFinished(0);
    if (!wait.HasEnded()) {
        const int answer = wait.DoModal();
        // An OK alone is not enough; the process must also have ended, because its exit status is
        // read below.
        if (answer != IDOK || !wait.HasEnded()) {
            // The user stops waiting; the editor goes on by itself and is
            // reaped when it ends (or ended with the program).
            QProcess* running = editor.release();
            // Destroying a running QProcess kills its program, so the object leaves the
            // unique_ptr, belongs to the application and is deleted on its finished signal.
            running->setParent(QCoreApplication::instance());
            QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
            return EditorRun::cancelled;
        }
    }
    // After a crash or a non-zero exit code the bitmap is not looked at, even if the editor wrote
    // one.
    if (editor->exitStatus() != QProcess::NormalExit || editor->exitCode() != 0) {
        return EditorRun::ended;
    }
    // With no file before and one after, the stamps differ in exists and the result is
    // bitmapWritten; an untouched old file gives equal stamps and nothingWritten.
    return StampOf(ExchangeBitmapPath()) == before ? EditorRun::nothingWritten : EditorRun::bitmapWritten;
}

// ----- Preview and placing --------------------------------------------------

void CVrdPictInsert::DrawPreviewAt(ToolView* view, CDC* pDC, const CDPoint& origin)
{
    const CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    CDrawLayer layer;
    // The layer's data is not used further; the lookup just makes sure the current layer exists
    // before an outline is shown.
    if (doc == nullptr || !doc->SearchLayerData(doc->LayerCode(), layer)) {
        return;
    }
    // Measured on the first call after a load; later calls shift the kept outline to the cursor.
    if (m_outline.IsDRectEmpty()) {
        CDRect drawRect;
        if (!m_pPicture->GetDrawRect(drawRect)) {
            return;
        }
        // Rounded to the view's logical grid, so that every drawing of the
        // outline falls on the same pixels.
        const CRect logical = RealSizeToPaperSize(PictureScale(*doc), drawRect);
        m_outline = ScaleSizeToRealSize(&logical);
        m_outline.NormalizeDRect();
    }
    CDRect rect = m_outline;
    rect.OffsetDRect(origin);
    const CRect device = RealSizeToScaleSize(rect);
    // Polyline does not close a figure, so the first corner is repeated as the fifth point.
    const CPoint corners[5] = {CPoint(device.left, device.top), CPoint(device.right, device.top),
                               CPoint(device.right, device.bottom), CPoint(device.left, device.bottom),
                               CPoint(device.left, device.top)};
    CPen pen(PS_SOLID, 1, m_rubberBandColor);
    CPen* oldPen = pDC->SelectObject(&pen);
    // With this mode a second drawing of the same outline restores the pixels, which is how a
    // preview can be erased without a repaint.
    const int oldRop = pDC->SetROP2(R2_NOTXORPEN);
    pDC->Polyline(corners, 5);
    pDC->SetROP2(oldRop);
    // The old pen goes back before the local pen is destroyed, so the context never keeps a
    // deleted pen.
    pDC->SelectObject(oldPen);
}

void CVrdPictInsert::OnLButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    CVrdDoc* doc = view ? view->GetDocument() : nullptr;
    if (m_nStep != kPlacingStep || doc == nullptr) {
        return;
    }
    // The click on the view's logical grid, in paper millimetres.
    const CDPoint plot = PaperSizeToRealSize(PictureScale(*doc), RealSizeToScaleSize(point));
    m_pPicture->SetImagePos(plot, 1.0, 1.0, 0.0);
    m_pPicture->ChangeLayerCode(doc->LayerCode());
    if (!m_pPicture->IsDataEmpty()) {
        // The undo step is opened before the picture is added, so undoing takes the picture out
        // again; an empty picture opens no step.
        doc->SetUndoList();
        doc->AddDrawData(*m_pPicture);
    }
    // Has to follow AddDrawData, since it empties the working picture.
    InitializeFunc(view);
    view->Invalidate();
}

void CVrdPictInsert::OnMouseMove(ToolView* view, UINT, const CDPoint& point)
{
    PreviewMove(view, point);
}

// A wheel turn is treated as a move to its point, so both share one preview path.
void CVrdPictInsert::OnMouseWheel(ToolView* view, UINT, short, const CDPoint& point)
{
    PreviewMove(view, point);
}

void CVrdPictInsert::RedrawTmpData(ToolView* view, CDC* pDC)
{
    PreviewRedraw(view, pDC);
}

void CVrdPictInsert::OnRButtonDown(ToolView* view, UINT, const CDPoint& point)
{
    PreviewRightDown(view, point);
}

void CVrdPictInsert::OnRButtonUp(ToolView* view, UINT, const CDPoint&)
{
    PreviewRightUp(view);
}
