#pragma once
// JWW block definition: block number, referenced flag, creation time, name
// and the member records. The members are not owned: they belong to the
// JwwRecordStore of the read that made them (or of the converter that
// built them), and copies of a definition share them.
//
// Empty when the block number is negative or there is no member.

#include "jww/records/CData.h"

#include "platform/CObArray.h"

#include <QString>

#include <cstdint>

class CDataList : public CData {
    VRD_DECLARE_SERIAL(CDataList)
public:
    using MemberArray = CTypedPtrArray<CObArray, CData*>;

    CDataList();
    ~CDataList() override;

    // --- Record operations ---
    // Forgets the members and takes the current time.
    void SetDataEmpty() override;
    BOOL IsDataEmpty() const override;
    using CData::Copy;
    using CData::Equals;
    // Shares the source's members.
    void Copy(const CDataList& src);
    // Also needs the very same member objects in the same order.
    BOOL Equals(const CDataList& other) const;

    // Members are loaded into the read scope's store as they are created, so
    // that a load failing half way frees each of them once.
    void Serialize(CArchive& ar) override;

    std::int32_t m_number = -1;
    std::int32_t m_referenced = 0;
    // Seconds since 1970. The files carry the low 32 bits.
    std::int64_t m_time = 0;
    QString m_name;
    MemberArray m_members;

private:
    void LoadMembers(CArchive& ar);
};
