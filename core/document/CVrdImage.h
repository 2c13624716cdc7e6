#pragma once
// An embedded picture element: an OLE element whose record holds no client
// item. It has every field and operation of CJOleData, so the document keeps
// it in its OLE arrays beside the embedded objects; nothing creates one but
// an archive that names the class. Reading gives it a blank item of its
// own, which owns it as an item owns its element and is never written.
// Record: the base element record alone (selected flag written as 0).

#include "core/document/CJOleData.h"

class CVrdImage : public CJOleData {
    VRD_DECLARE_SERIAL(CVrdImage)
public:
    CVrdImage() = default;
    // Layer as given, the other codes 1, not selected, no item.
    CVrdImage(const CDRect& position, UINT layer) : CJOleData(position, layer) {}
    ~CVrdImage() override = default;

    void Serialize(CArchive& ar) override;
};
