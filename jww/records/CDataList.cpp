/*
 * Keeps a block definition and loads its members under the ownership of the read scope's store.
 * The array holds plain pointers, so clearing or copying a definition neither frees nor clones a
 * record, and the store must outlive the lists that point into it. Serialize reads the
 * definition's own fields first, then LoadMembers reads the records one by one.
 */
#include "jww/records/CDataList.h"

#include "jww/records/JwwReadScope.h"
#include "jww/records/JwwRecordStore.h"
#include "platform/CArchive.h"

#include <ctime>

VRD_IMPLEMENT_SERIAL(CDataList, CData, VERSIONABLE_SCHEMA | 700)

namespace {
// Every member takes at least its 16-bit object tag.
constexpr quint64 kMinMemberBytes = 2;

std::int64_t Now()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}
}  // namespace

CDataList::CDataList() : m_time(Now()) {}

CDataList::~CDataList() = default;

void CDataList::SetDataEmpty()
{
    CData::SetDataEmpty();
    m_number = -1;
    m_referenced = 0;
    m_time = Now();
    m_name.clear();
    m_members.RemoveAll();
}

BOOL CDataList::IsDataEmpty() const
{
    return m_number < 0 || m_members.GetSize() == 0 ? TRUE : FALSE;
}

void CDataList::Copy(const CDataList& src)
{
    if (&src == this) {
        return;
    }
    CData::Copy(src);
    m_number = src.m_number;
    m_referenced = src.m_referenced;
    m_time = src.m_time;
    m_name = src.m_name;
    m_members.RemoveAll();
    for (qsizetype i = 0; i < src.m_members.GetSize(); ++i) {
        m_members.Add(src.m_members[i]);
    }
}

BOOL CDataList::Equals(const CDataList& other) const
{
    if (&other == this) {
        return TRUE;
    }
    // The time takes part, so two definitions alike in all else differ if they were made in
    // different seconds.
    if (!CData::Equals(other) || m_number != other.m_number || m_referenced != other.m_referenced
        || m_time != other.m_time || m_name != other.m_name || m_members.GetSize() != other.m_members.GetSize()) {
        return FALSE;
    }
    for (qsizetype i = 0; i < m_members.GetSize(); ++i) {
        if (m_members[i] != other.m_members[i]) {
            return FALSE;
        }
    }
    return TRUE;
}

void CDataList::Serialize(CArchive& ar)
{
    CData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_number << m_referenced << static_cast<std::uint32_t>(m_time) << m_name;
        m_members.Serialize(ar);
        return;
    }
    std::uint32_t time = 0;
    ar >> m_number >> m_referenced >> time >> m_name;
    // Widened from an unsigned word, so 0x80000000 becomes 2147483648 and not a negative time.
    m_time = time;
    LoadMembers(ar);
}

// Not through the array's own load: on a failure it would free only the
// objects it made itself, not what definitions read before had taken over.
void CDataList::LoadMembers(CArchive& ar)
{
    m_members.RemoveAll();
    // A named object, so it lasts through all the member reads and ends on return or on an
    // exception.
    const JwwReadScope::DefinitionLevel level;
    const quint64 count = ar.ReadCountChecked(kMinMemberBytes);
    if (count == 0) {
        return;
    }
    // Checked before the first object is read, as nothing could own it otherwise. A definition
    // without members has already returned and needs no store.
    JwwRecordStore* store = JwwReadScope::Store();
    if (!store) {
        ar.ThrowArchive(CArchiveException::genericException,
                        QStringLiteral("block definition members without an owner"));
    }
    for (quint64 i = 0; i < count; ++i) {
        const quint32 indexBefore = ar.RunningIndex();
        CData* member = ar.ReadObjectOf<CData>();
        // The index moves on when the archive creates an object, but not for a null or a reference
        // to an earlier one. A record met twice is thus adopted once, and freed once, yet listed
        // twice.
        if (ar.RunningIndex() != indexBefore) {
            store->Adopt(member);
        }
        // A stored null is nothing to convert.
        if (member) {
            m_members.Add(member);
        }
    }
}
