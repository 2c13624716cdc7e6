/*
 * Keeps a group's name, its nested groups, its layers and its two flags, and reads two archive
 * layouts. A group counts as empty when it has no name or no layers; nested groups do not matter
 * for that. Both code lists are plain ordered arrays that share the helpers for removing and
 * copying out, and codes are not checked against any table here. The first string of a stored
 * record decides which layout is read.
 */
#include "figures/codes/CDrawGroup.h"

#include "platform/CArchive.h"

namespace {

const QString kGroupMarker = QStringLiteral("START GROUP DATA");

// Layout with the member-group list; records of the old layout hold 0.
constexpr LONG kCurrentVersion = 1;

// Takes out one occurrence and returns at once, so a code added twice is still there after one
// removal.
BOOL RemoveFirst(CUIntArray& codes, UINT code)
{
    for (qsizetype i = 0; i < codes.GetSize(); ++i) {
        if (codes[i] == code) {
            codes.RemoveAt(i);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CopyOut(const CUIntArray& codes, CUIntArray& out)
{
    // Cleared before the test, so on FALSE the caller is left with an empty array, not its former
    // contents.
    out.RemoveAll();
    if (codes.IsEmpty()) {
        return FALSE;
    }
    out.Copy(codes);
    return TRUE;
}

}  // namespace

VRD_IMPLEMENT_SERIAL(CDrawGroup, CObject, 1)

CDrawGroup::CDrawGroup() = default;

CDrawGroup::CDrawGroup(const QString& name, const CUIntArray& inGroups, const CUIntArray& layers,
                       BOOL show, BOOL lock)
{
    SetDrawGroup(name, inGroups, layers, show, lock);
}

// The version is not in the list, so a copy starts at 1 even when its source was read in the old
// layout.
CDrawGroup::CDrawGroup(const CDrawGroup& other)
    : CObject(),
      m_name(other.m_name),
      m_inGroups(other.m_inGroups),
      m_layers(other.m_layers),
      m_show(other.m_show),
      m_lock(other.m_lock)
{
}

CDrawGroup& CDrawGroup::operator=(const CDrawGroup& other)
{
    if (this != &other) {
        SetDrawGroup(other.m_name, other.m_inGroups, other.m_layers, other.m_show, other.m_lock);
    }
    return *this;
}

BOOL CDrawGroup::SetDrawGroup(const QString& name, const CUIntArray& inGroups, const CUIntArray& layers,
                              BOOL show, BOOL lock)
{
    m_name = name;
    m_inGroups.Copy(inGroups);
    m_layers.Copy(layers);
    m_show = show;
    m_lock = lock;
    // By now everything has been stored, so FALSE reports an empty group but does not undo the
    // change.
    return !m_name.isEmpty() && !m_layers.IsEmpty() ? TRUE : FALSE;
}

// The version is left as it is; the flags go back to shown and unlocked.
void CDrawGroup::SetDrawGroupEmpty()
{
    m_name.clear();
    m_inGroups.RemoveAll();
    m_layers.RemoveAll();
    m_show = TRUE;
    m_lock = FALSE;
}

BOOL CDrawGroup::IsDrawGroupEmpty() const
{
    return m_name.isEmpty() || m_layers.IsEmpty() ? TRUE : FALSE;
}

BOOL CDrawGroup::GroupInGroup(CUIntArray& inGroups) const
{
    return CopyOut(m_inGroups, inGroups);
}

BOOL CDrawGroup::GroupElement(CUIntArray& layers) const
{
    return CopyOut(m_layers, layers);
}

BOOL CDrawGroup::RenameGroup(const QString& name)
{
    if (m_name.isEmpty() || m_layers.IsEmpty() || name.isEmpty()) {
        return FALSE;
    }
    m_name = name;
    return TRUE;
}

qsizetype CDrawGroup::AddInGroupCode(UINT groupCode)
{
    // Appended without looking for the code first, so duplicates are possible and count in
    // comparisons.
    return m_inGroups.Add(groupCode);
}

BOOL CDrawGroup::RemoveInGroupCode(UINT groupCode)
{
    return RemoveFirst(m_inGroups, groupCode);
}

qsizetype CDrawGroup::AddGroupLayer(UINT layerCode)
{
    return m_layers.Add(layerCode);
}

BOOL CDrawGroup::RemoveGroupLayer(UINT layerCode)
{
    return RemoveFirst(m_layers, layerCode);
}

bool CDrawGroup::operator==(const CDrawGroup& other) const
{
    if (m_name != other.m_name || m_show != other.m_show || m_lock != other.m_lock) {
        return false;
    }
    // Position matters: 1, 2 and 2, 1 are different lists although they name the same codes.
    auto sameCodes = [](const CUIntArray& a, const CUIntArray& b) {
        if (a.GetSize() != b.GetSize()) {
            return false;
        }
        for (qsizetype i = 0; i < a.GetSize(); ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    };
    return sameCodes(m_inGroups, other.m_inGroups) && sameCodes(m_layers, other.m_layers);
}

void CDrawGroup::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A record read in the old layout holds version 0, but the member-group
        // list is always written, so the current version is written for it:
        // otherwise the list would be taken for the flags of the next record.
        ar << kGroupMarker;
        // Only the written number is raised; m_version itself stays, so Version() still gives 0
        // after an old record has been stored.
        ar << static_cast<std::int32_t>(m_version < kCurrentVersion ? kCurrentVersion : m_version);
        ar << m_name;
        ar << static_cast<std::int32_t>(m_show);
        ar << static_cast<std::int32_t>(m_lock);
        m_inGroups.Serialize(ar);
        m_layers.Serialize(ar);
        return;
    }
    QString first;
    ar >> first;
    // A record beginning with the marker goes on with version and name. In any other record the
    // string just read already is the name, so it is kept and the version set to 0.
    if (first == kGroupMarker) {
        std::int32_t version = 0;
        ar >> version;
        m_version = version;
        ar >> m_name;
    } else {
        m_version = 0;
        m_name = first;
    }
    // Read into 32-bit locals to match the width used when storing.
    std::int32_t show = 0;
    std::int32_t lock = 0;
    ar >> show >> lock;
    m_show = show;
    m_lock = lock;
    // An old record has its layer list right after the flags; reading nested groups there would
    // take the layers for groups and then run past the record.
    if (m_version >= kCurrentVersion) {
        m_inGroups.Serialize(ar);
    }
    m_layers.Serialize(ar);
}
