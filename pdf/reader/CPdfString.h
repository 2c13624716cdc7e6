#pragma once
// A PDF string, literal "(...)" or hexadecimal "<...>". The text is the
// decoded bytes read as code page 932 up to the first NUL; the bytes are the
// decoded bytes of a literal string (NULs included) or the digits of a
// hexadecimal string as they stand in the file.

#include "pdf/reader/CPdfObj.h"

#include <QByteArray>
#include <QString>

class CPdfString : public CPdfObj {
    VRD_DECLARE_DYNCREATE(CPdfString)
public:
    CPdfString() { m_type = CPdfParse::kString; }
    CPdfString(const CPdfString& other) : CPdfObj(other), m_text(other.m_text), m_bytes(other.m_bytes) {}
    CPdfString& operator=(const CPdfString& other);

    using CPdfObj::Copy;
    using CPdfObj::Equals;
    CPdfObj* CreateClone() const override;
    BOOL SetValue(const char* bytes, UINT length) override;
    // Empties the text; the bytes stay.
    void SetEmpty() override;
    BOOL IsEmpty() const override;
    virtual void Copy(const CPdfString& other);
    // Texts and types; the bytes are not compared.
    virtual BOOL Equals(const CPdfString& other) const;

    bool operator==(const CPdfString& other) const { return Equals(other) != FALSE; }
    bool operator!=(const CPdfString& other) const { return Equals(other) == FALSE; }

    const QString& GetElement() const { return m_text; }
    ULONG GetSize() const { return static_cast<ULONG>(m_bytes.size()); }
    // Copies the bytes into the caller's buffer, resized to the byte count.
    BOOL GetValue(QByteArray& buffer) const;
    const QByteArray& GetBytes() const { return m_bytes; }

protected:
    void CopyValue(const QByteArray& bytes) { m_bytes = bytes; }

private:
    QString m_text;
    QByteArray m_bytes;
};
