#pragma once
// The client item of an embedded object. Embedded objects cannot be run on
// this platform, so the item is a keeper: it holds the object's archived
// content exactly as read, so that a drawing read and written again loses
// nothing, offers the object's extent when it is known and lets its element
// draw a placeholder. A new object cannot be created.
// The item owns its element (CJOleData); the document's item list owns the
// item. Record: the byte count (32-bit) and the kept content.

#include "core/document/CDocItem.h"
#include "platform/WinTypes.h"

#include <QByteArray>

class CJOleData;
class CVrdDoc;

class CVrdCntrItem : public CDocItem {
    VRD_DECLARE_SERIAL(CVrdCntrItem)
public:
    // Content larger than this is refused on reading (no object of a
    // drawing comes near it).
    static constexpr quint32 kMaxContentBytes = 1u << 30;
    // The message shown when an object cannot be created.
    static const QString kCreateFailedText;

    // Made by class name while reading: no document, no element.
    CVrdCntrItem() = default;
    CVrdCntrItem(CVrdDoc* document, CJOleData* element);
    // Deletes the element after clearing its pointer back to this item.
    ~CVrdCntrItem() override;

    // Inserting a new object: always fails on this platform after the
    // message; returns null.
    static CVrdCntrItem* InsertNewObject(CVrdDoc& document);

    // --- Links ---
    CVrdDoc* GetDocument() const { return m_document; }
    void SetDocument(CVrdDoc* document) { m_document = document; }
    // The element is owned; setting another does not delete the former.
    void SetOleData(CJOleData* element) { m_element = element; }
    CJOleData* GetOleData() const { return m_element; }

    // --- Content and extent ---
    const QByteArray& Content() const { return m_content; }
    void SetContent(const QByteArray& content) { m_content = content; }
    BOOL IsBlank() const override { return m_content.isEmpty() ? TRUE : FALSE; }
    // The object's size in HIMETRIC (0.01 mm); FALSE when it is not known.
    BOOL GetExtent(CSize& extent) const;
    void SetExtent(const CSize& extent);
    // Makes this item's object a copy of the source item's: its kept
    // content and its extent. FALSE, nothing changed, for the item itself.
    BOOL CreateCloneFrom(const CVrdCntrItem& source);

    // Matches the element's rectangle to the extent: a new element (empty
    // rectangle) gets it at (100, 100), another keeps its top-left corner.
    // FALSE when the layer is missing, the extent unknown or unchanged.
    BOOL UpdateExtent();
    // Asks every view to redraw the item.
    void InvalidateItem();

    void Serialize(CArchive& ar) override;

private:
    CVrdDoc* m_document = nullptr;
    CJOleData* m_element = nullptr;
    QByteArray m_content;
    CSize m_extent;
    bool m_extentKnown = false;
};
