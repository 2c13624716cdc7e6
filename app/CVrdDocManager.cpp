/*
 * Carries drawings from the file dialog to a window and on to saving and closing. Opening and
 * creating both build a document, let it load or initialise itself, and hand it to Keep, which
 * stores it and asks the installed opener for a window. Saving prompts for a path only when none
 * is known or the caller insists, and SaveModified puts its question in front of that. The two
 * installed callbacks must be set before the first drawing is made, since an unset one is skipped.
 */
#include "app/CVrdDocManager.h"

#include "core/document/CVrdDoc.h"
#include "platform/Messages.h"

#include <QFileDialog>
#include <QFileInfo>

const QString CVrdDocManager::kNativeFilterName = QStringLiteral("Orvix Files (*.vrd)");
const QString CVrdDocManager::kNativeExtension = QStringLiteral(".vrd");

namespace {

const QString kAllFilesFilter = QStringLiteral("すべてのファイル (*.*)");
const QString kAskToSaveText = QStringLiteral("%1 への変更を保存しますか?");
const QString kSaveAsTitle = QStringLiteral("名前を付けて保存");

}  // namespace

CVrdDocManager::CVrdDocManager() = default;

CVrdDocManager::~CVrdDocManager()
{
    // Goes through CloseAllDocuments instead of leaving the vector to free the drawings, so that
    // each remaining one still gets its OnCloseDocument call.
    CloseAllDocuments();
}

QStringList CVrdDocManager::FileFilters()
{
    return {kNativeFilterName,
            QStringLiteral("DxfFiles (*.dxf)"),
            QStringLiteral("SxfFiles (*.p21)"),
            QStringLiteral("SxfFiles (*.sfc)"),
            QStringLiteral("Jw_cad Files (*.jww)"),
            kAllFilesFilter};
}

// The returned pointer owns the dialog even when a parent is given: deleting the dialog first
// takes it off the parent's child list, so it is not deleted twice.
std::unique_ptr<QFileDialog> CVrdDocManager::MakeFileDialog(DialogMode mode, const QString& title, QWidget* parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent, title);
    dialog->setAcceptMode(mode == DialogMode::open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(mode == DialogMode::open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setNameFilters(FileFilters());
    dialog->selectNameFilter(kNativeFilterName);
    // A name typed without extension while the native filter is chosen becomes a ".vrd" name.
    dialog->setDefaultSuffix(kNativeExtension.mid(1));
    return dialog;
}

QString CVrdDocManager::FilterExtension(const QString& filter)
{
    // "DxfFiles (*.dxf)" gives "dxf"; the all-files filter gives none.
    const qsizetype star = filter.lastIndexOf(QLatin1String("(*."));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    if (star < 0 || close < star + 3) {
        return QString();
    }
    // In "DxfFiles (*.dxf)" star is 9 and close is 15, so this takes 3 characters from position
    // 12.
    const QString extension = filter.mid(star + 3, close - star - 3);
    return extension == QLatin1String("*") ? QString() : extension;
}

// `fileName` is both the suggestion and the result. It stays untouched when the user cancels.
BOOL CVrdDocManager::DoPromptFileName(QString& fileName, const QString& title, DialogMode mode, QWidget* parent)
{
    std::unique_ptr<QFileDialog> dialog = MakeFileDialog(mode, title, parent);
    if (!fileName.isEmpty()) {
        dialog->selectFile(fileName);
    }
    // A name typed without extension takes the chosen filter's (the native
    // one for all files), so the overwrite question names the file written.
    QFileDialog* shown = dialog.get();
    // The dialog is sender and context at once, so the connection ends with it and the captured
    // pointer cannot outlive it.
    QObject::connect(shown, &QFileDialog::filterSelected, shown, [shown](const QString& filter) {
        const QString extension = FilterExtension(filter);
        shown->setDefaultSuffix(extension.isEmpty() ? kNativeExtension.mid(1) : extension);
    });
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return FALSE;
    }
    fileName = dialog->selectedFiles().constFirst();
    return TRUE;
}

QString CVrdDocManager::RetryName(const QString& path)
{
    // Only the file name's last dot counts: "/d/work.2015/plan" has none.
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // A name without a dot gives -1, which is never above slash. "/d/plan.dxf" has slash 2 and dot
    // 7, so it becomes "/d/plan.vrd".
    if (dot > slash) {
        return path.left(dot) + kNativeExtension;
    }
    return path + kNativeExtension;
}

CVrdDoc* CVrdDocManager::OpenDocumentFile(const QString& path)
{
    // Only a missing file is looked for under the native name, and only
    // when that one exists: the user hears once, about the file asked for.
    if (!QFileInfo::exists(path)) {
        const QString retry = RetryName(path);
        if (retry != path && QFileInfo::exists(retry)) {
            return OpenOnce(retry);
        }
    }
    return OpenOnce(path);
}

bool CVrdDocManager::IsPdfPath(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

// The local pointer owns the document until loading has succeeded. A failed open therefore
// destroys it without it ever entering m_documents or receiving OnCloseDocument.
CVrdDoc* CVrdDocManager::OpenOnce(const QString& path)
{
    std::unique_ptr<CVrdDoc> document = MakeDocument();
    if (IsPdfPath(path)) {
        // A PDF file comes into a new drawing through the import.
        if (!document->OnNewDocument() || !document->PdfOpenDocument(path)) {
            return nullptr;
        }
    } else if (!document->OnOpenDocument(path)) {
        return nullptr;
    }
    return Keep(std::move(document));
}

CVrdDoc* CVrdDocManager::OnFileNew()
{
    std::unique_ptr<CVrdDoc> document = MakeDocument();
    if (!document->OnNewDocument()) {
        return nullptr;
    }
    return Keep(std::move(document));
}

std::unique_ptr<CVrdDoc> CVrdDocManager::MakeDocument()
{
    auto document = std::make_unique<CVrdDoc>();
    if (m_setupDocument) {
        m_setupDocument(*document);
    }
    return document;
}

CVrdDoc* CVrdDocManager::Keep(std::unique_ptr<CVrdDoc> document)
{
    // Taken before the move empties `document`. It stays valid when the vector grows, because only
    // the owning pointers are moved and not the drawing itself.
    CVrdDoc* kept = document.get();
    m_documents.push_back(std::move(document));
    // The drawing is already listed while the opener runs. Without an opener it is kept with no
    // window; if the opener refuses, CloseDocument deletes it and `kept` dangles.
    if (m_openWindow && !m_openWindow(*kept)) {
        CloseDocument(kept);
        return nullptr;
    }
    return kept;
}

BOOL CVrdDocManager::DoSave(CVrdDoc& document, bool askForName, QWidget* parent)
{
    QString path = document.GetPathName();
    if (askForName || path.isEmpty()) {
        // The title is only a suggestion for a drawing that has no path yet; "save as" on a named
        // drawing suggests its present path.
        if (path.isEmpty()) {
            path = document.GetTitle();
        }
        if (!DoPromptFileName(path, kSaveAsTitle, DialogMode::save, parent)) {
            return FALSE;
        }
    }
    return document.OnSaveDocument(path);
}

// TRUE means that the caller may go on and close the drawing; nothing is closed here.
BOOL CVrdDocManager::SaveModified(CVrdDoc& document, QWidget* parent)
{
    if (!document.IsModified()) {
        return TRUE;
    }
    const QString name = document.GetPathName().isEmpty() ? document.GetTitle()
                                                          : QFileInfo(document.GetPathName()).fileName();
    switch (Messages::ShowMessage(kAskToSaveText.arg(name), Messages::Icon::Warning,
                                  Messages::Buttons::YesNoCancel)) {
    case Messages::Answer::Yes:
        // Only a drawing without a path brings up the dialog here, and cancelling that dialog
        // gives FALSE, just like Cancel in the question.
        return DoSave(document, false, parent);
    case Messages::Answer::No:
        return TRUE;
    default:
        return FALSE;
    }
}

void CVrdDocManager::CloseDocument(CVrdDoc* document)
{
    for (auto it = m_documents.begin(); it != m_documents.end(); ++it) {
        if (it->get() == document) {
            // Taken out of the list before it is told, so a nested call for the same drawing finds
            // nothing to close. The erase invalidates `it`, hence the return, which also destroys
            // the drawing.
            std::unique_ptr<CVrdDoc> closing = std::move(*it);
            m_documents.erase(it);
            closing->OnCloseDocument();
            return;
        }
    }
}

void CVrdDocManager::CloseAllDocuments()
{
    // Works from the back without holding an iterator, since CloseDocument erases from this
    // vector. Unsaved changes are not asked about here, so SaveModified has to come first.
    while (!m_documents.empty()) {
        CloseDocument(m_documents.back().get());
    }
}
