#pragma once
// An item kept in a document's item list (the embedded-object client items
// derive from it). The document owns the items in its list.

#include "platform/CObject.h"

class CDocItem : public CObject {
    VRD_DECLARE_DYNAMIC(CDocItem)
public:
    CDocItem() = default;
    ~CDocItem() override = default;
    CDocItem(const CDocItem&) = delete;
    CDocItem& operator=(const CDocItem&) = delete;

    // A blank item holds nothing worth saving.
    virtual BOOL IsBlank() const { return FALSE; }
};
