#include "platform/CObArray.h"

#include <vector>

// Every object takes at least its 16-bit tag.
static constexpr quint64 kMinObjectBytes = 2;

void CObArray::SerializeObjects(CArchive& ar, const CRuntimeClass* elementClass)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<quint64>(GetSize()));
        for (CObject* object : *this) {
            ar.WriteObject(object);
        }
        return;
    }
    RemoveAll();
    const quint64 count = ar.ReadCountChecked(kMinObjectBytes);
    // Objects this load created: the array does not own them, so a failed
    // load must delete them itself. A back-reference is not among them (the
    // archive's running index grows only when an object is created).
    std::vector<CObject*> created;
    try {
        for (quint64 i = 0; i < count; ++i) {
            const quint32 indexBefore = ar.RunningIndex();
            CObject* object = ar.ReadObject(elementClass);
            if (ar.RunningIndex() != indexBefore) {
                created.push_back(object);
            }
            Add(object);
        }
    } catch (...) {
        for (CObject* object : created) {
            delete object;
        }
        RemoveAll();
        throw;
    }
}
