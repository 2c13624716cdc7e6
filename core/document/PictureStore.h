#pragma once
// The pictures of a drawing, keyed by data ID; the store owns each picture.
// Undo snapshots hold the pictures as shared, unchangeable copies, so that
// snapshots taken while a picture stays the same share one copy of its
// pixels instead of copying them for every step.
// In a build without the picture element the store stays empty and refuses
// to read a file that holds pictures.

#include "platform/CMap.h"
#include "platform/WinTypes.h"

#include <memory>

class CArchive;
class CVrdPicture;

class PictureStore {
public:
    using SharedPicture = std::shared_ptr<const CVrdPicture>;
    using SharedMap = CMap<UINT, UINT, SharedPicture, const SharedPicture&>;

    PictureStore() = default;
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;
    PictureStore(PictureStore&& other) noexcept { m_pictures.Swap(other.m_pictures); }
    PictureStore& operator=(PictureStore&& other) noexcept;
    ~PictureStore() { RemoveAll(); }

    // --- Entries ---
    qsizetype GetCount() const { return m_pictures.GetCount(); }
    bool IsEmpty() const { return m_pictures.IsEmpty(); }
    bool Contains(UINT id) const { return m_pictures.Contains(id); }
    const CVrdPicture* Find(UINT id) const;
    // Stores a copy with the selected state cleared, replacing an earlier one.
    void SetCopy(UINT id, const CVrdPicture& picture);
    // Deletes the picture; FALSE when the ID has none.
    BOOL Remove(UINT id);
    void RemoveAll();
    UINT HighestId() const;
    static bool IsPictureEmpty(const CVrdPicture& picture);
    template <class F>
    void ForEach(F&& f) const
    {
        m_pictures.ForEach([&f](UINT id, CVrdPicture* picture) { f(id, static_cast<const CVrdPicture&>(*picture)); });
    }

    // --- Snapshots ---
    // Shares every picture; a picture equal to the one `previous` holds
    // under the same ID reuses that copy.
    SharedMap Share(const SharedMap* previous) const;
    // Replaces the pictures with new copies of the shared ones.
    void Restore(const SharedMap& shared);

    // The owning map itself, for the document's per-kind operations. Entries
    // removed through it must be deleted by the caller.
    CMap<UINT, UINT, CVrdPicture*, CVrdPicture*>& Raw() { return m_pictures; }
    const CMap<UINT, UINT, CVrdPicture*, CVrdPicture*>& Raw() const { return m_pictures; }

    // Map of pictures: count, then key and picture record per entry.
    void Serialize(CArchive& ar);

private:
    CMap<UINT, UINT, CVrdPicture*, CVrdPicture*> m_pictures;
};
