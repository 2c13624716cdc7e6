/*
 * Carries a document through new, open, save and close, and passes changes on to its listeners.
 * Opening and saving run the virtual Serialize through an archive, and the path, title and
 * modified flag change only after that has succeeded. Listeners are borrowed and must remove
 * themselves before they die, while items in the list belong to the document and are deleted with
 * it.
 */
#include "core/document/COleDocument.h"

#include "platform/CArchive.h"
#include "platform/CException.h"
#include "platform/ErrorMessage.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"

#include <QFile>
#include <QHash>

#include <algorithm>

VRD_IMPLEMENT_DYNAMIC(COleDocument, CObject)

namespace {

// The number the next untitled document of a type takes, from 1.
int NextUntitledNumber(const QString& typeName)
{
    // Shared by all documents of the process. A name seen for the first time starts at 0 and is
    // raised before use, so it yields 1, then 2; numbers are not given back when a document
    // closes.
    static QHash<QString, int> counters;
    return ++counters[typeName];
}

}  // namespace

COleDocument::COleDocument(QString typeName) : m_typeName(std::move(typeName)) {}

COleDocument::~COleDocument()
{
    // Deleting a client item also deletes its element. An item's destructor must not call
    // RemoveItem, as that would change the list during this loop. The derived document's own
    // members are already gone here.
    for (CDocItem* item : m_items) {
        delete item;
    }
}

void COleDocument::SetPathName(const QString& path)
{
    m_pathName = path;
    m_title = FileSystem::FileName(path);
}

BOOL COleDocument::OnNewDocument()
{
    m_pathName.clear();
    m_title = m_typeName + QString::number(NextUntitledNumber(m_typeName));
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL COleDocument::OnOpenDocument(const QString& path)
{
    return ReadNativeFile(path);
}

BOOL COleDocument::OnSaveDocument(const QString& path)
{
    return WriteNativeFile(path);
}

void COleDocument::OnCloseDocument()
{
    // A listener may remove itself while it is told.
    const std::vector<DocumentListener*> listeners = m_listeners;
    // The loop runs over the copy, so a listener removed by another one during the round is still
    // called and has to stay alive until the round ends.
    for (DocumentListener* listener : listeners) {
        listener->OnDocumentClosing(*this);
    }
    m_listeners.clear();
}

void COleDocument::AddListener(DocumentListener* listener)
{
    // A listener added twice would hear each change twice; null and repeated entries are ignored.
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
}

void COleDocument::RemoveListener(DocumentListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void COleDocument::UpdateAllViews(DocumentListener* sender, INT_PTR hint, CObject* hintObject)
{
    const std::vector<DocumentListener*> listeners = m_listeners;
    for (DocumentListener* listener : listeners) {
        if (listener != sender) {
            listener->OnDocumentUpdate(*this, sender, hint, hintObject);
        }
    }
}

void COleDocument::AddItem(CDocItem* item)
{
    // An item listed twice would be deleted twice by the destructor.
    if (item && std::find(m_items.begin(), m_items.end(), item) == m_items.end()) {
        m_items.push_back(item);
    }
}

void COleDocument::RemoveItem(CDocItem* item)
{
    m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
}

void COleDocument::Serialize(CArchive& ar)
{
    (void)ar;
}

BOOL COleDocument::ReadNativeFile(const QString& path)
{
    const QString fileName = FileSystem::FileName(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The file is looked for only after the open has failed, to tell a missing file from one
        // that may not be read.
        const CFileException error(file.exists() ? CFileException::accessDenied : CFileException::fileNotFound,
                                   path);
        Messages::ShowMessage(Messages::OpenFailedText(fileName, error.GetErrorMessage()), Messages::Icon::Error);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::load);
        ar.SetFileName(path);
        Serialize(ar);
        // Closed inside the try block, so that an error raised while finishing the archive also
        // fails the open.
        ar.Close();
    } catch (const std::exception& error) {
        // Out of memory and a reader's standard exception fail the open as
        // a damaged file does: the drawing is read apart and taken over
        // only once it is complete.
        Messages::ShowMessage(Messages::OpenFailedText(fileName, ErrorMessageOf(error)), Messages::Icon::Error);
        return FALSE;
    }
    SetPathName(path);
    // Comes after Serialize, because taking over the content may have marked the document
    // modified.
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL COleDocument::WriteNativeFile(const QString& path, SavedPath savedPath)
{
    try {
        FileSystem::SaveAtomically(path, [this, &path](QIODevice& device) {
            CArchive ar(&device, CArchive::store);
            ar.SetFileName(path);
            Serialize(ar);
            // The archive has to finish writing before the lambda returns and SaveAtomically goes
            // on with the device.
            ar.Close();
        });
    } catch (const CException& error) {
        Messages::ShowMessage(Messages::SaveFailedText(FileSystem::FileName(path), error.GetErrorMessage()),
                              Messages::Icon::Error);
        return FALSE;
    }
    if (savedPath == SavedPath::adopt) {
        SetPathName(path);
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}
