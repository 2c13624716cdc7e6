#pragma once
// JWW block insert: insertion point, X and Y scale, rotation (radians) and
// the number of the inserted definition. The insert owns one CDataList that
// stands for its definition and holds that number; the conversion fills it
// from the definition list.
//
// Empty when a scale is not positive or its list is missing or empty.

#include "jww/records/CData.h"
#include "jww/records/CDataList.h"

#include <memory>

class CDataBlock : public CData {
    VRD_DECLARE_SERIAL(CDataBlock)
public:
    CDataBlock();
    ~CDataBlock() override;
    CDataBlock(const CDataBlock&) = delete;
    CDataBlock& operator=(const CDataBlock&) = delete;

    // --- Record operations ---
    void SetDataEmpty() override;
    BOOL IsDataEmpty() const override;
    using CData::Copy;
    using CData::Equals;
    void Copy(const CDataBlock& src);
    BOOL Equals(const CDataBlock& other) const;

    void Serialize(CArchive& ar) override;

    // The definition this insert stands for, or null.
    CDataList* GetDataList() const { return m_list.get(); }

    double m_x = 0.0;
    double m_y = 0.0;
    double m_scaleX = 0.0;
    double m_scaleY = 0.0;
    double m_angle = 0.0;

private:
    std::unique_ptr<CDataList> m_list;
};
