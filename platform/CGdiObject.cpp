#include "platform/CGdiObject.h"

HGDIOBJ CGdiObject::GetSafeHandle() const
{
    // The object's own address is unique while it lives, which is all a
    // handle has to be for the callers that compare or test it.
    return m_created ? reinterpret_cast<HGDIOBJ>(const_cast<CGdiObject*>(this)) : nullptr;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_created) {
        return FALSE;
    }
    ReleaseContents();
    m_created = false;
    return TRUE;
}
