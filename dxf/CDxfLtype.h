#pragma once
// An LTYPE table record: the common part plus description, alignment code,
// dash count, pattern length and the dash items as two parallel lists
// (entry i of the lengths and of the types describe one dash).

#include "dxf/CDxfTabItem.h"

#include "platform/CArray.h"

class CDxfLtype : public CDxfTabItem {
    VRD_DECLARE_DYNCREATE(CDxfLtype)
public:
    CDxfLtype() : CDxfTabItem("LTYPE", "AcDbLinetypeTableRecord") {}

    // --- Record operations ---
    BOOL Copy(const CDxfTabItem& source) override;
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfTabItem& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfLtype& source);
    virtual BOOL Equals(const CDxfLtype& other) const;
    bool operator==(const CDxfLtype& other) const { return Equals(other) != 0; }
    bool operator!=(const CDxfLtype& other) const { return Equals(other) == 0; }

    // --- Values ---
    void SetDxfLtype(const QString& handle, const QString& name, LONG flags, const QString& comment,
                     LONG positionCode, LONG dashItemNumber, double patternLength,
                     const CArray<double>& dashLengths, const CArray<LONG>& dashTypes);
    const QString& GetLtypeComment() const { return m_comment; }
    LONG GetPositionCode() const { return m_positionCode; }
    LONG GetDashItemNumber() const { return m_dashItemNumber; }
    double GetPatternLength() const { return m_patternLength; }
    // Replace the caller's array with the list; 0 when the list is empty.
    BOOL GetDashLength(CArray<double>& lengths) const;
    BOOL GetDashType(CArray<LONG>& types) const;

protected:
    void BeginOwnGroups() override;
    void ReadOwnGroup(CDxfFile& file) override;

private:
    QString m_comment;            // 3
    LONG m_positionCode = 0;      // 72, 65 ('A') in every file written
    LONG m_dashItemNumber = 0;    // 73, written as stored
    double m_patternLength = 0;   // 40
    CArray<double> m_dashLengths; // 49
    CArray<LONG> m_dashTypes;     // 74
};
