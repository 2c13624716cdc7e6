#pragma once
// The program's document manager: it owns the open drawings, offers the
// native format and the four exchange formats in every open and save
// dialog, retries a failed open under the native extension, and makes new
// drawings without asking for a document type. A window opener that the
// main frame installs shows each new or opened drawing; the drawing reads
// or writes the format that its file name's extension names.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CVrdDoc;
class QFileDialog;
class QWidget;

class CVrdDocManager {
public:
    // The drawing template's document strings.
    static const QString kNativeFilterName;   // "Orvix Files (*.vrd)"
    static const QString kNativeExtension;    // ".vrd"
    // Shows a drawing in a window; false when no window could be made.
    using WindowOpener = std::function<bool(CVrdDoc& document)>;
    enum class DialogMode { open, save };

    CVrdDocManager();
    ~CVrdDocManager();
    CVrdDocManager(const CVrdDocManager&) = delete;
    CVrdDocManager& operator=(const CVrdDocManager&) = delete;

    void SetWindowOpener(WindowOpener opener) { m_openWindow = std::move(opener); }
    // What every new document gets before it reads anything (the frame's
    // property pane).
    void SetDocumentSetup(std::function<void(CVrdDoc&)> setup) { m_setupDocument = std::move(setup); }

    // --- File dialogs ---
    // The six filters in order: native, DXF, P21, SFC, JWW, all files.
    static QStringList FileFilters();
    // The dialog for opening or saving, not yet shown: the six filters with
    // the native one selected, default suffix "vrd".
    static std::unique_ptr<QFileDialog> MakeFileDialog(DialogMode mode, const QString& title, QWidget* parent);
    // The extension a filter such as "DxfFiles (*.dxf)" names, without its
    // dot; empty for the all-files filter.
    static QString FilterExtension(const QString& filter);
    // Shows the dialog; on OK the chosen path replaces `fileName` (TRUE). A
    // name typed without extension gets the chosen filter's.
    BOOL DoPromptFileName(QString& fileName, const QString& title, DialogMode mode, QWidget* parent);

    // --- Opening and new drawings ---
    // The name a failed open is retried under: the file name's extension
    // replaced by ".vrd" (appended when it has none).
    static QString RetryName(const QString& path);
    // Opens the file; a missing one whose RetryName exists opens under that
    // name instead. A PDF file is imported into a new drawing. A failure
    // shows the drawing's own message, once; null then.
    CVrdDoc* OpenDocumentFile(const QString& path);
    // Whether the path names a PDF file (by its extension, in any case).
    static bool IsPdfPath(const QString& path);
    // A new untitled drawing in a window; null when that fails.
    CVrdDoc* OnFileNew();

    // --- Saving and closing ---
    // Saves under the drawing's path, or asks for one (always with
    // `askForName`); FALSE when cancelled or the save failed.
    BOOL DoSave(CVrdDoc& document, bool askForName, QWidget* parent);
    // For a modified drawing asks "...への変更を保存しますか?": Yes saves,
    // No discards; FALSE for Cancel or a failed save.
    BOOL SaveModified(CVrdDoc& document, QWidget* parent);
    // Tells the drawing it closes and deletes it; its windows must be gone.
    void CloseDocument(CVrdDoc* document);
    void CloseAllDocuments();
    const std::vector<std::unique_ptr<CVrdDoc>>& Documents() const { return m_documents; }

private:
    CVrdDoc* OpenOnce(const QString& path);
    std::unique_ptr<CVrdDoc> MakeDocument();
    CVrdDoc* Keep(std::unique_ptr<CVrdDoc> document);

    std::vector<std::unique_ptr<CVrdDoc>> m_documents;
    WindowOpener m_openWindow;
    std::function<void(CVrdDoc&)> m_setupDocument;
};
