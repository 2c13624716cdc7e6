// Each part compiles only while the platform layer lacks its own source, so
// the real implementation takes over as soon as it is merged.
// Minimal stand-ins for the platform services that this branch does not have
// yet (run-time classes, code pages, archive doubles), so the DXF tests link. They
// follow the platform headers' contracts closely enough for these tests.

#include "platform/CObject.h"
#include "platform/Codepage.h"

#include <QHash>

#include <iconv.h>

#include <cstring>

#if !__has_include("platform/CObject.cpp")
const CRuntimeClass CObject::classCObject = {"CObject", 0xFFFFu, nullptr, nullptr};
namespace {
QHash<QByteArray, const CRuntimeClass*>& Registry()
{
    static QHash<QByteArray, const CRuntimeClass*> registry;
    return registry;
}

}  // namespace

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }
void CObject::Serialize(CArchive&) {}
bool CObject::IsKindOf(const CRuntimeClass* rtc) const { return GetRuntimeClass()->IsDerivedFrom(rtc); }
bool CObject::IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }
CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
        if (c == base) {
            return true;
        }
    }
    return false;
}
void CRuntimeClass::Register(const CRuntimeClass* rtc) { Registry().insert(rtc->m_lpszClassName, rtc); }
const CRuntimeClass* CRuntimeClass::FromName(const char* name) { return Registry().value(name, nullptr); }
const CRuntimeClass* CRuntimeClass::FromName(const QString& name) { return FromName(name.toLatin1().constData()); }
CObject* CRuntimeClass::CreateObject(const char* name)
{
    const CRuntimeClass* rtc = FromName(name);
    return rtc ? rtc->CreateObject() : nullptr;
}

#endif

#if !__has_include("platform/Codepage.cpp")
namespace {
QByteArray Convert(const char* data, qsizetype size, const char* to, const char* from, char replacement)
{
    QByteArray out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return QByteArray(data, size);
    }
    char* in = const_cast<char*>(data);
    size_t inLeft = static_cast<size_t>(size);
    out.resize(size * 4 + 16);
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            if (errno == E2BIG) {
                break;
            }
            // Skip one unconvertible unit (two bytes of UTF-16).
            const size_t unit = std::strcmp(from, "UTF-16LE") == 0 ? 2 : 1;
            in += unit;
            inLeft -= std::min(unit, inLeft);
            if (std::strcmp(to, "UTF-16LE") == 0) {
                *outPtr++ = replacement;
                *outPtr++ = 0;
                outLeft -= 2;
            } else {
                *outPtr++ = replacement;
                --outLeft;
            }
        }
    }
    out.resize(out.size() - static_cast<qsizetype>(outLeft));
    iconv_close(cd);
    return out;
}
}  // namespace

namespace Codepage {
QByteArray ToCp932(const QString& text) { return Encode(text, "CP932"); }
QString FromCp932(const QByteArray& bytes) { return Decode(bytes, "CP932"); }
QString FromCp932(const char* data, qsizetype size) { return Decode(QByteArray(data, size), "CP932"); }
QByteArray Encode(const QString& text, const char* iconvName)
{
    return Convert(reinterpret_cast<const char*>(text.utf16()), text.size() * 2, iconvName, "UTF-16LE", '?');
}
QString Decode(const QByteArray& bytes, const char* iconvName)
{
    const QByteArray utf16 = Convert(bytes.constData(), bytes.size(), "UTF-16LE", iconvName, '?');
    return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
}
bool IsKnownEncoding(const char* iconvName)
{
    iconv_t cd = iconv_open("UTF-16LE", iconvName);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    iconv_close(cd);
    return true;
}
}  // namespace Codepage

#endif

#if !__has_include("platform/CArchive.cpp")
// The figure value types' records call these; the DXF tests never archive.
#include "platform/CArchive.h"
CArchive& CArchive::operator<<(double) { return *this; }
CArchive& CArchive::operator>>(double& value)
{
    value = 0;
    return *this;
}
#endif
