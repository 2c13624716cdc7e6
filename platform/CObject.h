#pragma once
// Run-time class information and the serializable object base.
//
// Every class that an archive may create by name registers a CRuntimeClass
// when its library loads (a static object made by VRD_IMPLEMENT_SERIAL). The
// registry maps the class name to its schema, base class and factory.

#include "platform/WinTypes.h"

#include <QString>

#include <type_traits>

class CArchive;
class CObject;

// Schema numbers carry this flag when a class accepts any stored schema.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;

struct CRuntimeClass {
    const char* m_lpszClassName;
    UINT m_wSchema;                    // 0xFFFF: not serializable
    CObject* (*m_pfnCreateObject)();   // null: not creatable by name
    const CRuntimeClass* m_pBaseClass; // null for CObject itself

    CObject* CreateObject() const;     // null when the class is not creatable
    // Inline: the readers that sort every record of a large file by its
    // class ask it several times a record (KindCast).
    bool IsDerivedFrom(const CRuntimeClass* base) const
    {
        for (const CRuntimeClass* rtc = this; rtc; rtc = rtc->m_pBaseClass) {
            if (rtc == base) {
                return true;
            }
        }
        return false;
    }
    bool IsSerializable() const { return m_wSchema != 0xFFFFu && m_pfnCreateObject != nullptr; }
    // Schema without the versionable flag.
    UINT Schema() const { return m_wSchema & ~VERSIONABLE_SCHEMA; }
    bool IsVersionable() const { return (m_wSchema & VERSIONABLE_SCHEMA) != 0; }

    // Registry by name. Registration happens from static initialisers; lookups
    // return null for unknown names.
    static void Register(const CRuntimeClass* rtc);
    static const CRuntimeClass* FromName(const char* name);
    static const CRuntimeClass* FromName(const QString& name);
    static CObject* CreateObject(const char* name);
};

// Registers a run-time class when constructed (one static instance per class).
struct RuntimeClassRegistration {
    explicit RuntimeClassRegistration(const CRuntimeClass* rtc) { CRuntimeClass::Register(rtc); }
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    // Writes or reads the object's own record. The base writes nothing.
    virtual void Serialize(CArchive& ar);
    bool IsKindOf(const CRuntimeClass* rtc) const;
    bool IsSerializable() const;

    static const CRuntimeClass classCObject;
    using ThisClass = CObject;
    static const CRuntimeClass* GetThisClass() { return &classCObject; }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// The run-time class of a class named by a template parameter, where
// RUNTIME_CLASS cannot paste the name. The class must declare its own
// run-time class: one that inherits its base's would pass for the base.
template <class T>
const CRuntimeClass* RuntimeClassOf()
{
    static_assert(std::is_same_v<typename T::ThisClass, T>, "the class must declare its own run-time class");
    return T::GetThisClass();
}

// The object as a T when it is a T or of a class derived from T, else null:
// what dynamic_cast answers, told by the run-time classes. A dynamic_cast
// that fails compares the type names of the classes up the hierarchy letter
// by letter (GCC's type_info within shared libraries); this compares
// pointers, which the readers that sort every record of a large file by its
// class feel. T must declare its own run-time class; a class derived from it
// that declares none is told by the nearest declared base, still T or below.
template <class T>
const T* KindCast(const CObject* object)
{
    return object != nullptr && object->GetRuntimeClass()->IsDerivedFrom(RuntimeClassOf<T>())
               ? static_cast<const T*>(object)
               : nullptr;
}

// Declarations inside a class body.
#define VRD_DECLARE_DYNAMIC(class_name)                                   \
public:                                                                   \
    static const CRuntimeClass class##class_name;                         \
    using ThisClass = class_name;                                         \
    static const CRuntimeClass* GetThisClass() { return &class##class_name; } \
    const CRuntimeClass* GetRuntimeClass() const override;

#define VRD_DECLARE_DYNCREATE(class_name)                                 \
    VRD_DECLARE_DYNAMIC(class_name)                                       \
    static CObject* CreateObject();

#define VRD_DECLARE_SERIAL(class_name) VRD_DECLARE_DYNCREATE(class_name)

// Definitions in the class's .cpp file. The registration object is what makes
// a serializable class known to archives as soon as its library is loaded.
#define VRD_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, pfnNew) \
    const CRuntimeClass class_name::class##class_name = {                       \
        #class_name, schema, pfnNew, RUNTIME_CLASS(base_class_name)};           \
    const CRuntimeClass* class_name::GetRuntimeClass() const                    \
    {                                                                           \
        return RUNTIME_CLASS(class_name);                                       \
    }                                                                           \
    static const RuntimeClassRegistration s_registration_##class_name(          \
        RUNTIME_CLASS(class_name));

#define VRD_IMPLEMENT_DYNAMIC(class_name, base_class_name)                      \
    VRD_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFFu, nullptr)

#define VRD_IMPLEMENT_DYNCREATE(class_name, base_class_name)                    \
    CObject* class_name::CreateObject() { return new class_name; }              \
    VRD_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFFu,            \
                               class_name::CreateObject)

#define VRD_IMPLEMENT_SERIAL(class_name, base_class_name, schema)               \
    CObject* class_name::CreateObject() { return new class_name; }              \
    VRD_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema,             \
                               class_name::CreateObject)
