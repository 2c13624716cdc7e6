#pragma once
// The handle of a DXF record as it was read or set: a text, held as a number
// when it is the plain form of one (upper-case hexadecimal digits without a
// leading zero, at most 16) and as the text itself otherwise, so that the
// text given back is always the text given. Most records of a drawing carry
// such a handle; as numbers they need no string of their own each.

#include <QString>

#include <memory>
#include <string_view>

class DxfHandle {
public:
    DxfHandle() = default;
    DxfHandle(const DxfHandle& other);
    DxfHandle& operator=(const DxfHandle& other);
    DxfHandle(DxfHandle&&) noexcept = default;
    DxfHandle& operator=(DxfHandle&&) noexcept = default;
    ~DxfHandle();

    // --- Setting ---
    void Set(const QString& text);
    // The file bytes of a value that decodes to text; the text is made only
    // when the bytes are not a plain number.
    template <class MakeText>
    void SetBytes(std::string_view bytes, MakeText makeText)
    {
        if (!SetNumber(bytes)) {
            SetText(makeText());
        }
    }

    // --- Values ---
    QString Text() const;
    bool operator==(const DxfHandle& other) const;

private:
    // Holds the number of the bytes when they are its plain form.
    bool SetNumber(std::string_view bytes);
    void SetText(const QString& text);

    // 0 with no text is the empty handle; a text held means a text handle.
    quint64 m_number = 0;
    std::unique_ptr<QString> m_text;
};
