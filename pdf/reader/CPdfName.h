#pragma once
// A PDF name, kept with its leading "/": one UTF-16 unit per byte carrying
// the byte's value (no code page), "#" and two hexadecimal digits one unit.

#include "pdf/reader/CPdfObj.h"

#include <QString>

class CPdfName : public CPdfObj {
    VRD_DECLARE_DYNCREATE(CPdfName)
public:
    CPdfName() { m_type = CPdfParse::kName; }
    CPdfName(const CPdfName& other) : CPdfObj(other), m_text(other.m_text) {}
    CPdfName& operator=(const CPdfName& other);

    using CPdfObj::Copy;
    using CPdfObj::Equals;
    CPdfObj* CreateClone() const override;
    BOOL SetValue(const char* bytes, UINT length) override;
    void SetEmpty() override;
    BOOL IsEmpty() const override;
    virtual void Copy(const CPdfName& other);
    virtual BOOL Equals(const CPdfName& other) const;

    bool operator==(const CPdfName& other) const { return Equals(other) != FALSE; }
    bool operator!=(const CPdfName& other) const { return Equals(other) == FALSE; }

    const QString& GetElement() const { return m_text; }

private:
    QString m_text;
};
