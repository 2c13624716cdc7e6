#pragma once
// A named compound: an element that groups other elements of the drawing by
// listing their data IDs in order. It owns no geometry and no members: the
// document looks the IDs up in its maps to draw or measure the members. A
// data type flag of 3 marks a plain group; other flags a placed figure (see
// CCompFigure). Transforms, line and draw elements do nothing here.
// Record: the base record, the name, the flag, the ID count and the IDs.

#include "figures/elements/CFigureData.h"

#include <QString>

class CCompoundData : public CFigureData {
    VRD_DECLARE_SERIAL(CCompoundData)
public:
    static constexpr UINT kPlainGroup = 3;

    CCompoundData() = default;
    CCompoundData(const CCompoundData& other);
    CCompoundData& operator=(const CCompoundData& other);
    ~CCompoundData() override = default;

    // --- Reading ---
    const QString& CompoundDataName() const { return m_name; }
    UINT DataTypeFlag() const { return m_dataTypeFlag; }
    // FALSE (out untouched) when there are no IDs; else out gets them in order.
    BOOL ElementDataID(CUIntArray& out) const;
    BOOL IsCompoundDataElement(UINT id) const;
    BOOL IsCompoundDataEmpty() const;
    // A compound holds only member IDs, so a point cannot be tested against
    // the members here: always FALSE.
    BOOL PtInCompoundData(const CDPoint& point) const;

    // --- Changing (values stored unchecked) ---
    void RenameCompoundName(const QString& name) { m_name = name; }
    void ChangeDataTypeFlag(UINT flag) { m_dataTypeFlag = flag; }
    void ChangeElementDataID(const CUIntArray& ids);
    // Appends the ID and returns its index.
    int AddElementDataID(UINT id);
    // Removes the last ID, if any.
    void DelElementDataID();

    // --- Typed copy and comparison (the flag is not compared) ---
    using CFigureData::Copy;
    using CFigureData::Equals;
    void Copy(const CCompoundData& other);
    BOOL Equals(const CCompoundData& other) const;
    bool operator==(const CCompoundData& other) const { return Equals(other) != 0; }
    bool operator!=(const CCompoundData& other) const { return !Equals(other); }

    // --- Overrides ---
    void InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer,
                                const CDRectArray* rects = nullptr) override;
    // Empty when the name is empty or there are no IDs.
    BOOL IsDataEmpty() const override;
    // Both stored corners of the circumscribed rectangle lie in rect.
    BOOL LineInRect(const CDRect& rect) const override;

    void Serialize(CArchive& ar) override;

protected:
    // Colour, pen type, pen width and font 1; layer 0 becomes 1.
    void SetCompoundData(const QString& name, const CUIntArray& ids, UINT flag, UINT layer, BOOL select);
    void SetCompoundDataEmpty();

private:
    QString m_name;
    UINT m_dataTypeFlag = kPlainGroup;
    CUIntArray m_ids;
};
