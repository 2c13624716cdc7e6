#pragma once
// Arrays of object pointers that archives write in the object form.
//
// CObArray holds CObject pointers it does not own (the same object may sit
// in several places). Serialize writes the count and then each object with
// its class tag, so a repeated pointer becomes a back-reference and loads as
// the same object. A load that fails deletes the objects it created and
// leaves the array empty. CTypedPtrArray<CObArray, T*> adds typed access and
// loads only objects of class T (or derived from it).

#include "platform/CArchive.h"
#include "platform/CArray.h"
#include "platform/CObject.h"

class CObArray : public CArray<CObject*, CObject*> {
public:
    void Serialize(CArchive& ar) { SerializeObjects(ar, RUNTIME_CLASS(CObject)); }

protected:
    // Loads only objects whose class derives from elementClass.
    void SerializeObjects(CArchive& ar, const CRuntimeClass* elementClass);
};

template <class BASE_CLASS, class TYPE>
class CTypedPtrArray;

template <class BASE_CLASS, class T>
class CTypedPtrArray<BASE_CLASS, T*> : public BASE_CLASS {
public:
    // --- Typed access ---
    T* GetAt(qsizetype i) const { return static_cast<T*>(BASE_CLASS::GetAt(i)); }
    T* operator[](qsizetype i) const { return GetAt(i); }
    void SetAt(qsizetype i, T* object) { BASE_CLASS::SetAt(i, object); }
    void SetAtGrow(qsizetype i, T* object) { BASE_CLASS::SetAtGrow(i, object); }
    qsizetype Add(T* object) { return BASE_CLASS::Add(object); }
    void InsertAt(qsizetype i, T* object, qsizetype count = 1) { BASE_CLASS::InsertAt(i, object, count); }

    // A stored object of another class is refused before it is created.
    void Serialize(CArchive& ar) { this->SerializeObjects(ar, RuntimeClassOf<T>()); }
};
