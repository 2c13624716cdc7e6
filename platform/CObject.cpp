#include "platform/CObject.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// Registrations run from static initialisers of several shared libraries, and
// lookups may come from any thread, so the table sits behind one mutex and is
// made on first use (never before the first registration).
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, const CRuntimeClass*> byName;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

}  // namespace

const CRuntimeClass CObject::classCObject = {"CObject", 0xFFFFu, nullptr, nullptr};

static const RuntimeClassRegistration s_registration_CObject(&CObject::classCObject);

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// The first registration of a name wins: a second class of the same name
// cannot silently change what an archive creates.
void CRuntimeClass::Register(const CRuntimeClass* rtc)
{
    if (!rtc || !rtc->m_lpszClassName) {
        return;
    }
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    registry.byName.emplace(rtc->m_lpszClassName, rtc);
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name)
{
    if (!name) {
        return nullptr;
    }
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    const auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : found->second;
}

const CRuntimeClass* CRuntimeClass::FromName(const QString& name)
{
    return FromName(name.toLatin1().constData());
}

CObject* CRuntimeClass::CreateObject(const char* name)
{
    const CRuntimeClass* rtc = FromName(name);
    return rtc ? rtc->CreateObject() : nullptr;
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* rtc) const
{
    return GetRuntimeClass()->IsDerivedFrom(rtc);
}

bool CObject::IsSerializable() const
{
    return GetRuntimeClass()->IsSerializable();
}
