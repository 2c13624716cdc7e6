/*
 * Holds a program's names and packed versions, and fills them from a program file, an archive or
 * the caller. Text versions pass through VersionStringToNumber and then PackVersion; the number
 * getters undo the packing. The rename and change operations first ask IsInfoEmpty and refuse
 * values that would make complete information incomplete. Assignment and copy construction both go
 * through Copy.
 */
#include "update/CVrdAppInfo.h"

#include "platform/CArchive.h"
#include "platform/CException.h"
#include "platform/Numbers.h"
#include "update/ProgramInfoSection.h"

#include <QStringList>

VRD_IMPLEMENT_DYNCREATE(CVrdAppInfo, CObject)

namespace {

// Reads the low 16 bits as a signed number: 0x000A gives 10, 0xFFFF gives -1. Higher bits are
// dropped, so callers shift the word they want down first.
int SignExtend16(DWORD word)
{
    return static_cast<int>(static_cast<std::int16_t>(static_cast<std::uint16_t>(word & 0xFFFFu)));
}

}  // namespace

CVrdAppInfo::CVrdAppInfo() = default;

// While the constructor runs, the virtual call reaches this class's Copy, not an override in a
// derived class.
CVrdAppInfo::CVrdAppInfo(const CVrdAppInfo& other) : CObject(other)
{
    Copy(other);
}

CVrdAppInfo::~CVrdAppInfo() = default;

// Both branches must keep the same order and widths, as the stored form has no field names. The
// versions travel as 32-bit values whatever type DWORD is, hence the locals when reading.
void CVrdAppInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strCompanyName << m_strProductName << m_strOrgFileName;
        ar << std::uint32_t{m_dwProductVersion} << std::uint32_t{m_dwOrgFileVersion};
    } else {
        ar >> m_strCompanyName >> m_strProductName >> m_strOrgFileName;
        std::uint32_t productVersion = 0;
        std::uint32_t fileVersion = 0;
        ar >> productVersion >> fileVersion;
        m_dwProductVersion = productVersion;
        m_dwOrgFileVersion = fileVersion;
    }
}

void CVrdAppInfo::SetVrdAppInformation(const QString& companyName, const QString& productName,
                                       const QString& orgFileName, DWORD productVersion, DWORD orgFileVersion)
{
    m_strCompanyName = companyName;
    m_strProductName = productName;
    m_strOrgFileName = orgFileName;
    m_dwProductVersion = productVersion;
    m_dwOrgFileVersion = orgFileVersion;
}

// Afterwards the rename and change operations refuse to act; the fields must be set as a whole
// again.
void CVrdAppInfo::SetVrdAppInfoEmpty()
{
    SetVrdAppInformation({}, {}, {}, 0, 0);
}

int CVrdAppInfo::GetPrimaryNumberProdVer() const { return SignExtend16(m_dwProductVersion); }
int CVrdAppInfo::GetPrimaryNumberFileVer() const { return SignExtend16(m_dwOrgFileVersion); }
int CVrdAppInfo::GetSecondaryNumberProdVer() const { return SignExtend16(m_dwProductVersion >> 16); }
int CVrdAppInfo::GetSecondaryNumberFileVer() const { return SignExtend16(m_dwOrgFileVersion >> 16); }

// TRUE as soon as one of the five fields is missing, not just when all are: three names with file
// version 0 still count as empty.
BOOL CVrdAppInfo::IsInfoEmpty() const
{
    const bool complete = !m_strCompanyName.isEmpty() && !m_strProductName.isEmpty() &&
                          !m_strOrgFileName.isEmpty() && m_dwProductVersion != 0 && m_dwOrgFileVersion != 0;
    return complete ? FALSE : TRUE;
}

BOOL CVrdAppInfo::IsDataEmpty() const
{
    return IsInfoEmpty();
}

void CVrdAppInfo::Copy(const CVrdAppInfo& other)
{
    if (&other == this) {
        return;
    }
    SetVrdAppInformation(other.m_strCompanyName, other.m_strProductName, other.m_strOrgFileName,
                         other.m_dwProductVersion, other.m_dwOrgFileVersion);
}

BOOL CVrdAppInfo::Equals(const CVrdAppInfo& other) const
{
    if (&other == this) {
        return TRUE;
    }
    return (m_strCompanyName == other.m_strCompanyName && m_strProductName == other.m_strProductName &&
            m_strOrgFileName == other.m_strOrgFileName && m_dwProductVersion == other.m_dwProductVersion &&
            m_dwOrgFileVersion == other.m_dwOrgFileVersion)
               ? TRUE
               : FALSE;
}

CVrdAppInfo& CVrdAppInfo::operator=(const CVrdAppInfo& other)
{
    Copy(other);
    return *this;
}

// An empty name is refused because it would make the information incomplete and block later
// changes. The other rename operations follow the same rule.
BOOL CVrdAppInfo::RenameCompanyName(const QString& name)
{
    if (name.isEmpty() || IsInfoEmpty()) {
        return FALSE;
    }
    m_strCompanyName = name;
    return TRUE;
}

BOOL CVrdAppInfo::RenameProductName(const QString& name)
{
    if (name.isEmpty() || IsInfoEmpty()) {
        return FALSE;
    }
    m_strProductName = name;
    return TRUE;
}

BOOL CVrdAppInfo::RenameOrgFileName(const QString& name)
{
    if (name.isEmpty() || IsInfoEmpty()) {
        return FALSE;
    }
    m_strOrgFileName = name;
    return TRUE;
}

// Takes an already packed value. Zero is refused because it marks a missing version.
BOOL CVrdAppInfo::ChangeProductVersion(DWORD version)
{
    if (version == 0 || IsInfoEmpty()) {
        return FALSE;
    }
    m_dwProductVersion = version;
    return TRUE;
}

BOOL CVrdAppInfo::ChangeOrgFileVersion(DWORD version)
{
    if (version == 0 || IsInfoEmpty()) {
        return FALSE;
    }
    m_dwOrgFileVersion = version;
    return TRUE;
}

BOOL CVrdAppInfo::ChangeProductVersion(int major, int second)
{
    if (major <= 0 || second < 0) {
        return FALSE;
    }
    // PackVersion returns a DWORD, which selects the one-argument overload, so its zero and
    // completeness tests apply here too. Major 2 and second 10 arrive there as 0x000A0002.
    return ChangeProductVersion(PackVersion(major, second));
}

BOOL CVrdAppInfo::ChangeOrgFileVersion(int major, int second)
{
    if (major <= 0 || second < 0) {
        return FALSE;
    }
    return ChangeOrgFileVersion(PackVersion(major, second));
}

// Masking keeps an oversized second number out of the major's word. A second number of 40000 is
// stored as 0x9C40, which the signed getter reads back as -25536.
DWORD CVrdAppInfo::PackVersion(int major, int second)
{
    return (static_cast<DWORD>(static_cast<unsigned>(second) & 0xFFFFu) << 16) |
           (static_cast<DWORD>(static_cast<unsigned>(major) & 0xFFFFu));
}

BOOL CVrdAppInfo::VersionStringToNumber(const QString& text, int& major, int& second)
{
    if (text.isEmpty()) {
        return FALSE;
    }
    QList<int> numbers;
    // Empty parts are skipped, so "2..1.0" reads as 2, 1, 0.
    for (const QString& piece : text.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        // Like atoi: leading blanks and a sign, up to the first other character.
        numbers.append(static_cast<int>(Numbers::ParseLong(piece)));
        // `major` is written before the count is known, so a text such as "2.1" changes it and
        // then throws. Callers that must keep old values pass locals.
        if (numbers.size() == 1) {
            major = numbers.front();
        }
        if (numbers.size() == 3) {
            break;
        }
    }
    if (numbers.size() < 3) {
        throw CInvalidArgException(QStringLiteral("version text \"%1\" has fewer than three numbers").arg(text));
    }
    major = numbers[0];
    // In 64 bits, then truncated like the packing: huge numbers cannot overflow here.
    second = static_cast<int>(static_cast<std::uint32_t>(static_cast<long long>(numbers[1]) * 10 + numbers[2]));
    return TRUE;
}

BOOL CVrdAppInfo::ReadVrdAppInformation(const QString& path)
{
    if (path.isEmpty()) {
        return FALSE;
    }
    ProgramInfoSection::Values values;
    if (!ProgramInfoSection::ReadFile(path, values)) {
        return FALSE;
    }
    // The names are taken before the version texts are checked. When a version text is then
    // refused, the object holds the new names with the old versions.
    m_strCompanyName = values.companyName;
    m_strProductName = values.productName;
    m_strOrgFileName = values.originalFilename;
    int productMajor = 0;
    int productSecond = 0;
    int fileMajor = 0;
    int fileSecond = 0;
    // A program stamped with a short version text is a damaged file to the
    // caller, who reads its own program at start-up: FALSE, not an exception.
    try {
        if (!VersionStringToNumber(values.productVersion, productMajor, productSecond) ||
            !VersionStringToNumber(values.fileVersion, fileMajor, fileSecond)) {
            return FALSE;
        }
    } catch (const CInvalidArgException&) {
        return FALSE;
    }
    // Assigned after both texts have parsed, so a bad file version does not leave a new product
    // version behind.
    m_dwProductVersion = PackVersion(productMajor, productSecond);
    m_dwOrgFileVersion = PackVersion(fileMajor, fileSecond);
    return TRUE;
}
