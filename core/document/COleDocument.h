#pragma once
// The document frame of a drawing, without any window: its path and title,
// the default title of a new document ("name" plus a running number), the
// modified flag, new, open, save and close with native archives, the views
// that listen to it and its list of items (which it owns). Failures to open
// or save show the program's standard prompt and return FALSE.

#include "core/document/CDocItem.h"
#include "core/document/DocumentListener.h"
#include "platform/CObject.h"

#include <QString>

#include <vector>

class CArchive;

class COleDocument : public CObject {
    VRD_DECLARE_DYNAMIC(COleDocument)
public:
    ~COleDocument() override;
    COleDocument(const COleDocument&) = delete;
    COleDocument& operator=(const COleDocument&) = delete;

    // --- Path and title ---
    const QString& GetPathName() const { return m_pathName; }
    // Also makes the file name the title.
    void SetPathName(const QString& path);
    const QString& GetTitle() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }

    // --- Modified flag ---
    BOOL IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified ? TRUE : FALSE; }

    // --- Life cycle ---
    // No path, not modified, the default title with the next number.
    virtual BOOL OnNewDocument();
    // Reads the file through Serialize; on success the path is the document's.
    virtual BOOL OnOpenDocument(const QString& path);
    // Writes the file through Serialize (the old file stays whole when the
    // write fails); on success the path is the document's and the modified
    // flag is cleared.
    virtual BOOL OnSaveDocument(const QString& path);
    // Tells the listeners the document is closing.
    virtual void OnCloseDocument();

    // --- Views ---
    void AddListener(DocumentListener* listener);
    void RemoveListener(DocumentListener* listener);
    // Every listener but the sender hears of the change.
    void UpdateAllViews(DocumentListener* sender, INT_PTR hint = 0, CObject* hintObject = nullptr);

    // --- Items (owned) ---
    void AddItem(CDocItem* item);
    // Detaches the item without deleting it; the caller owns it then.
    void RemoveItem(CDocItem* item);
    const std::vector<CDocItem*>& Items() const { return m_items; }

protected:
    // `typeName` is the name new documents are titled after.
    explicit COleDocument(QString typeName);

    // Native reading and writing of the whole document.
    void Serialize(CArchive& ar) override;
    // Native reading and saving as the framework does them, with its prompts.
    BOOL ReadNativeFile(const QString& path);
    // A saved copy elsewhere (a backup) leaves the document's own path as it is.
    enum class SavedPath { adopt, keep };
    BOOL WriteNativeFile(const QString& path, SavedPath savedPath = SavedPath::adopt);

private:
    QString m_typeName;
    QString m_pathName;
    QString m_title;
    BOOL m_modified = FALSE;
    std::vector<DocumentListener*> m_listeners;
    std::vector<CDocItem*> m_items;
};
