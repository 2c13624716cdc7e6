/*
 * Keeps the document's pictures as heap objects that m_pictures owns through raw pointers, each
 * under its data ID. Pictures are copied on the way in and on the way out, so callers and document
 * share none, except through SelectOnePicture and HitTestPicture, which hand out the stored object
 * itself. The selection queries read m_selection, whose IDs need not belong to pictures, while the
 * hit test goes by the picture's own flag.
 */
#include "core/document/CVrdDoc.h"

#include "core/document/DocumentPainting.h"
#include "platform/CDC.h"

#include <memory>

namespace {

// A heap copy of the picture through its typed copy.
std::unique_ptr<CVrdPicture> CopyPicture(const CVrdPicture& picture)
{
    auto copy = std::make_unique<CVrdPicture>();
    copy->Copy(picture);
    return copy;
}

}  // namespace

UINT CVrdDoc::AddDrawData(const CVrdPicture& picture)
{
    const UINT candidate = m_nextDataId;
    SetModifiedFlag();
    if (picture.IsDataEmpty()) {
        // Nothing is stored under this value; a caller has to check the map to tell it from a real
        // ID.
        return candidate;
    }
    // Copied before an ID is taken, so a copy that throws uses none up.
    auto copy = CopyPicture(picture);
    const UINT id = TakeDataID();
    if (id == 0) {
        return 0;
    }
    m_pictures.Raw()[id] = copy.release();
    return id;
}

// Overwrites the stored object in place, so pointers to it handed out earlier stay valid.
BOOL CVrdDoc::ChangeDrawData(UINT id, const CVrdPicture& picture)
{
    CVrdPicture* const* stored = m_pictures.Raw().PLookup(id);
    if (!stored || !*stored) {
        return FALSE;
    }
    (*stored)->Copy(picture);
    SetModifiedFlag();
    return TRUE;
}

BOOL CVrdDoc::GetDrawData(UINT id, CVrdPicture& picture) const
{
    CVrdPicture* const* stored = m_pictures.Raw().PLookup(id);
    if (!stored || !*stored) {
        return FALSE;
    }
    picture.Copy(**stored);
    return TRUE;
}

void CVrdDoc::EmptyPictureMap()
{
    m_pictures.Raw().ForEach([](UINT, CVrdPicture* picture) { delete picture; });
    m_pictures.Raw().RemoveAll();
}

void CVrdDoc::SetDrawDataMap(const CVrdPicturePtrMap& map)
{
    // The old pictures are deleted before the new ones are read, so map must not be the document's
    // own.
    EmptyPictureMap();
    map.ForEach([this](UINT id, CVrdPicture* picture) {
        if (picture && !picture->IsDataEmpty()) {
            m_pictures.Raw()[id] = CopyPicture(*picture).release();
        }
    });
    SetModifiedFlag();
    RaiseDrawDataIDPastUsedIDs();
}

BOOL CVrdDoc::GetDrawDataMap(CVrdPicturePtrMap& out) const
{
    if (m_pictures.Raw().IsEmpty()) {
        return FALSE;
    }
    // The caller's map is taken to own its pictures: the old ones are deleted, and the copies put
    // in are the caller's to delete. A document without pictures leaves it untouched.
    out.ForEach([](UINT, CVrdPicture* picture) { delete picture; });
    out.RemoveAll();
    m_pictures.Raw().ForEach([&out](UINT id, CVrdPicture* picture) {
        if (picture) {
            out[id] = CopyPicture(*picture).release();
        }
    });
    return TRUE;
}

BOOL CVrdDoc::SelectOneData(UINT& id, CVrdPicture& out) const
{
    if (m_pictures.Raw().IsEmpty() || m_selection.GetCount() != 1) {
        return FALSE;
    }
    // The ID is set even when the selected element turns out not to be a picture.
    id = m_selection.PGetFirstAssoc()->key;
    return GetDrawData(id, out);
}

CVrdPicture* CVrdDoc::SelectOnePicture(UINT& id)
{
    if (m_pictures.Raw().IsEmpty() || m_selection.GetCount() != 1) {
        return nullptr;
    }
    id = m_selection.PGetFirstAssoc()->key;
    CVrdPicture* const* stored = m_pictures.Raw().PLookup(id);
    return stored ? *stored : nullptr;
}

BOOL CVrdDoc::IsSelectedPictData() const
{
    for (const auto* entry = m_selection.PGetFirstAssoc(); entry; entry = m_selection.PGetNextAssoc(entry)) {
        if (m_pictures.Raw().Contains(entry->key)) {
            return TRUE;
        }
    }
    return FALSE;
}

CVrdPicture* CVrdDoc::HitTestPicture(CDC* dc, const CPoint& point)
{
    if (!dc) {
        return nullptr;
    }
    for (const auto* entry = m_pictures.Raw().PGetFirstAssoc(); entry; entry = m_pictures.Raw().PGetNextAssoc(entry)) {
        CVrdPicture* picture = entry->value;
        if (!picture || !picture->IsDataSelect()) {
            continue;
        }
        const CDrawLayer layer = LayerOrDefault(picture->LayerCode());
        if (layer.IsLayerLock() || !layer.IsLayerShow()) {
            continue;
        }
        // Pictures are drawn at the scale denominator whatever their layer's
        // scale, so they are hit where they are drawn.
        const UINT scale = DocumentPainting::DeviceDrawScale(m_drawScale);
        CDRect drawRect;
        picture->GetDrawRect(drawRect);
        CRect rect(CFigureData::RealSizeToPaperSize(kWindowScale, scale, drawRect.TopLeft()),
                   CFigureData::RealSizeToPaperSize(kWindowScale, scale, drawRect.BottomRight()));
        rect.NormalizeRect();
        dc->LPtoDP(&rect);
        // The mapping may flip an axis, and PtInRect needs ordered edges. The point is compared in
        // device units, and the right and bottom edges do not count as hits.
        rect.NormalizeRect();
        if (rect.PtInRect(point)) {
            return picture;
        }
    }
    return nullptr;
}
