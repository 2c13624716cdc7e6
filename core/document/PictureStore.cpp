/*
 * Keeps owned pictures behind raw pointers in a map, so SetCopy and Serialize call Remove before
 * they put a pointer under an ID. Share hands out constant copies and Restore builds new owned
 * ones from them, so later changes to the store leave a snapshot as it was. Without the picture
 * class, a second set of definitions keeps the interface and stores nothing.
 */
#include "core/document/PictureStore.h"

#include "platform/CArchive.h"

#if __has_include("figures/elements/CVrdPicture.h")
#include "figures/elements/CVrdPicture.h"
#define VRD_HAS_PICTURES 1
#else
#define VRD_HAS_PICTURES 0
#endif

namespace {

// The smallest record of one entry: the 32-bit key and one byte.
constexpr quint64 kMinEntryBytes = 5;

}  // namespace

PictureStore& PictureStore::operator=(PictureStore&& other) noexcept
{
    // Without this check a self-assignment would delete the store's own pictures. After the swap
    // the other store holds the emptied map.
    if (this != &other) {
        RemoveAll();
        m_pictures.Swap(other.m_pictures);
    }
    return *this;
}

const CVrdPicture* PictureStore::Find(UINT id) const
{
    CVrdPicture* const* found = m_pictures.PLookup(id);
    return found ? *found : nullptr;
}

UINT PictureStore::HighestId() const
{
    // An empty store gives 0.
    UINT highest = 0;
    m_pictures.ForEach([&highest](UINT id, CVrdPicture*) { highest = id > highest ? id : highest; });
    return highest;
}

#if VRD_HAS_PICTURES

bool PictureStore::IsPictureEmpty(const CVrdPicture& picture)
{
    return picture.IsDataEmpty() != FALSE;
}

void PictureStore::SetCopy(UINT id, const CVrdPicture& picture)
{
    // The copy is made before Remove, so the argument may be the very picture stored under this
    // ID.
    auto copy = std::make_unique<CVrdPicture>(picture);
    copy->ChangeSelectState(0);
    Remove(id);
    m_pictures[id] = copy.release();
}

BOOL PictureStore::Remove(UINT id)
{
    CVrdPicture* picture = nullptr;
    if (!m_pictures.Lookup(id, picture)) {
        return FALSE;
    }
    delete picture;
    m_pictures.RemoveKey(id);
    return TRUE;
}

void PictureStore::RemoveAll()
{
    m_pictures.ForEach([](UINT, CVrdPicture* picture) { delete picture; });
    m_pictures.RemoveAll();
}

PictureStore::SharedMap PictureStore::Share(const SharedMap* previous) const
{
    SharedMap shared;
    m_pictures.ForEach([&](UINT id, CVrdPicture* picture) {
        const SharedPicture* earlier = previous ? previous->PLookup(id) : nullptr;
        // An earlier copy is reused when it equals the current picture and is itself unselected;
        // otherwise a new copy is made and its selection cleared.
        if (earlier && *earlier && (*earlier)->Equals(*picture) && (*earlier)->IsDataSelect() == 0) {
            shared[id] = *earlier;
            return;
        }
        auto copy = std::make_shared<CVrdPicture>(*picture);
        copy->ChangeSelectState(0);
        shared[id] = std::move(copy);
    });
    return shared;
}

void PictureStore::Restore(const SharedMap& shared)
{
    RemoveAll();
    shared.ForEach([this](UINT id, const SharedPicture& picture) {
        if (picture) {
            SetCopy(id, *picture);
        }
    });
}

void PictureStore::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<quint64>(m_pictures.GetCount()));
        m_pictures.ForEach([&ar](UINT id, CVrdPicture* picture) {
            ar << static_cast<quint32>(id);
            picture->Serialize(ar);
        });
        return;
    }
    RemoveAll();
    const quint64 count = ar.ReadCountChecked(kMinEntryBytes);
    for (quint64 i = 0; i < count; ++i) {
        quint32 id = 0;
        ar >> id;
        // The unique_ptr frees the half-read picture if Serialize throws.
        auto picture = std::make_unique<CVrdPicture>();
        picture->Serialize(ar);
        // When an ID occurs twice in the archive, the later record replaces the earlier one, which
        // is deleted here.
        Remove(id);
        m_pictures[id] = picture.release();
    }
}

#else

bool PictureStore::IsPictureEmpty(const CVrdPicture&) { return true; }
void PictureStore::SetCopy(UINT, const CVrdPicture&) {}
BOOL PictureStore::Remove(UINT) { return FALSE; }
void PictureStore::RemoveAll() { m_pictures.RemoveAll(); }
PictureStore::SharedMap PictureStore::Share(const SharedMap*) const { return {}; }
void PictureStore::Restore(const SharedMap&) {}

void PictureStore::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(0);
    } else if (ar.ReadCountChecked(kMinEntryBytes) != 0) {
        // Without the class the records can be neither read nor skipped, so a count other than 0
        // ends the read.
        ar.ThrowArchive(CArchiveException::badClass, QStringLiteral("pictures cannot be read by this build"));
    }
}

#endif
