/*
 * Moves the selected elements through an archive in both directions. Storing copies the selection
 * into temporary stores and writes element maps, OLE elements and pictures, in that order; loading
 * reads the three parts in the same order into separate content, which joins the drawing only at
 * the end. A change to one order needs the same change in the other.
 */
#include "core/document/CVrdDoc.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
#include "core/document/DocArchive.h"
#include "core/document/DrawingContent.h"
#include "platform/CArchive.h"

void CVrdDoc::SelectedDataSerialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ElementStores content;
        PictureStore pictures;
        std::vector<CJOleData*> oleElements;
        CUIntArray ids;
        SelectDataIDArray(ids);
        for (qsizetype i = 0; i < ids.GetSize(); ++i) {
            const UINT id = ids[i];
            const bool found = m_stores.AnyMap([&]<class T>(const ElementMap<T>& map) {
                const T* element = map.PLookup(id);
                if (!element) {
                    return false;
                }
                T& copy = content.Map<T>()[id];
                copy = *element;
                // Only the copy is deselected; the element in the drawing keeps its selection.
                copy.ChangeSelectState(0);
                return true;
            });
            if (found) {
                continue;
            }
            if (const CVrdPicture* picture = m_pictures.Find(id)) {
                pictures.SetCopy(id, *picture);
                continue;
            }
            for (qsizetype index = 0; index < m_oleIds.GetSize(); ++index) {
                if (m_oleIds[index] == id) {
                    // The ID and element arrays run in parallel: an ID at index 2 belongs to the
                    // element at index 2. Pointers are collected here, not copies.
                    oleElements.push_back(m_oleElements.GetAt(index));
                }
            }
        }
        DocArchive::SerializeElementMaps(ar, content);
        DocArchive::WriteOleElements(ar, oleElements);
        pictures.Serialize(ar);
        return;
    }

    // Everything is read before anything is added, so that content that
    // cannot be read leaves the drawing as it was.
    DrawingContent content;
    ReadClipboardContent(ar, content);
    MergeContent(content);
}

void CVrdDoc::ReadClipboardContent(CArchive& ar, DrawingContent& content)
{
    DocArchive::SerializeElementMaps(ar, content.stores);
    content.ole = DocArchive::ReadOleElements(ar);
    content.pictures.Serialize(ar);
}
