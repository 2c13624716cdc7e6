#pragma once
// Version information of a program: company, product and original file
// name, and the packed product and file versions. Complete when all three
// names are set and both versions are non-zero; the rename and change
// operations act only on complete information.
//
// A packed version keeps the major number in the low word and minor * 10 +
// build in the high word, each taken to 16 bits ("2.1.0.1" is 0x000A0002).

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QString>

class CArchive;

class CVrdAppInfo : public CObject {
    VRD_DECLARE_DYNCREATE(CVrdAppInfo)
public:
    CVrdAppInfo();
    CVrdAppInfo(const CVrdAppInfo& other);
    ~CVrdAppInfo() override;

    // The three names, then the product and the file version.
    void Serialize(CArchive& ar) override;

    // --- Setting and reading the fields ---
    void SetVrdAppInformation(const QString& companyName, const QString& productName, const QString& orgFileName,
                              DWORD productVersion, DWORD orgFileVersion);
    void SetVrdAppInfoEmpty();
    const QString& GetCompanyName() const { return m_strCompanyName; }
    const QString& GetProductName() const { return m_strProductName; }
    const QString& GetOrgFileName() const { return m_strOrgFileName; }
    DWORD GetProductVersion() const { return m_dwProductVersion; }
    DWORD GetOrgFileVersion() const { return m_dwOrgFileVersion; }
    // Low and high word of the versions, sign-extended from 16 bits.
    int GetPrimaryNumberProdVer() const;
    int GetPrimaryNumberFileVer() const;
    int GetSecondaryNumberProdVer() const;
    int GetSecondaryNumberFileVer() const;

    // --- Completeness, copying and comparing ---
    BOOL IsInfoEmpty() const;
    virtual BOOL IsDataEmpty() const;
    virtual void Copy(const CVrdAppInfo& other);
    // Names compare case-sensitively.
    virtual BOOL Equals(const CVrdAppInfo& other) const;
    BOOL operator==(const CVrdAppInfo& other) const { return Equals(other); }
    BOOL operator!=(const CVrdAppInfo& other) const { return !Equals(other); }
    CVrdAppInfo& operator=(const CVrdAppInfo& other);

    // --- Changing complete information (FALSE and no change otherwise) ---
    BOOL RenameCompanyName(const QString& name);
    BOOL RenameProductName(const QString& name);
    BOOL RenameOrgFileName(const QString& name);
    BOOL ChangeProductVersion(DWORD version);
    BOOL ChangeOrgFileVersion(DWORD version);
    // major > 0 and second >= 0, packed as (second << 16) | major.
    BOOL ChangeProductVersion(int major, int second);
    BOOL ChangeOrgFileVersion(int major, int second);

    // Fills all five fields from the information stamped into the program
    // file at `path` (the ".vrdinfo" section, see ProgramInfoSection.h).
    // FALSE for a missing or damaged file, a file without the section or
    // its "041104b0" block, and a version text of fewer than three numbers;
    // on FALSE the versions keep their old values.
    BOOL ReadVrdAppInformation(const QString& path);

protected:
    // "a.b.c" or "a.b.c.d" to major and second number (b * 10 + c). FALSE for
    // an empty text (outputs untouched); CInvalidArgException for fewer than
    // three numbers.
    static BOOL VersionStringToNumber(const QString& text, int& major, int& second);
    static DWORD PackVersion(int major, int second);

private:
    QString m_strCompanyName;
    QString m_strProductName;
    QString m_strOrgFileName;
    DWORD m_dwProductVersion = 0;
    DWORD m_dwOrgFileVersion = 0;
};
