#pragma once
// A DIMSTYLE table record: the common part (handle in group 105) plus the
// dimension variables, kept by their group codes: strings 3-7 and 340-344,
// reals 40-48 and 140-148, integers 71-79, 170-179, 270-289, 371 and 372.

#include "dxf/CDxfTabItem.h"

#include <array>

class CDxfDimstyle : public CDxfTabItem {
    VRD_DECLARE_DYNCREATE(CDxfDimstyle)
public:
    CDxfDimstyle() : CDxfTabItem("DIMSTYLE", "AcDbDimStyleTableRecord") {}

    // --- Record operations ---
    BOOL Copy(const CDxfTabItem& source) override;
    BOOL Equals(const CDxfTabItem& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfDimstyle& source);
    virtual BOOL Equals(const CDxfDimstyle& other) const;
    bool operator==(const CDxfDimstyle& other) const { return Equals(other) != 0; }
    bool operator!=(const CDxfDimstyle& other) const { return Equals(other) == 0; }

    // --- Values ---
    void SetDxfDimstyle(const QString& handle, const QString& name, LONG flags) { SetDxfTableItem(handle, name, flags); }
    // A variable by its group code; the setters return 0 for a code that is
    // not a variable of that type, the getters then give 0 or empty.
    BOOL SetDimString(int code, const QString& value);
    BOOL SetDimReal(int code, double value);
    BOOL SetDimInt(int code, LONG value);
    QString GetDimString(int code) const;
    double GetDimReal(int code) const;
    LONG GetDimInt(int code) const;

protected:
    void ReadOwnGroup(CDxfFile& file) override;

private:
    static int StringSlot(int code);
    static int RealSlot(int code);
    static int IntSlot(int code);

    std::array<QString, 10> m_strings;   // 3-7, 340-344
    std::array<double, 18> m_reals{};    // 40-48, 140-148
    std::array<LONG, 41> m_ints{};       // 71-79, 170-179, 270-289, 371-372
};
