/*
 * Stores the dimension variables in three arrays, one for each value type, and reaches them by
 * group code. StringSlot, RealSlot and IntSlot turn a code into an array index or -1, and the
 * setters, getters and ReadOwnGroup all go through them. Writing runs over code ranges in a fixed
 * order and fetches the values with the getters. A new code therefore needs a slot, room in its
 * array and, if it is to be exported, a place in the write table.
 */
#include "dxf/CDxfDimstyle.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfDimstyle, CDxfTabItem)

int CDxfDimstyle::StringSlot(int code)
{
    if (code >= 3 && code <= 7) {
        return code - 3;
    }
    if (code >= 340 && code <= 344) {
        // The second range follows the five slots of 3-7, so 340 gives slot 5 and 344 gives 9, the
        // last one.
        return code - 340 + 5;
    }
    return -1;
}

int CDxfDimstyle::RealSlot(int code)
{
    if (code >= 40 && code <= 48) {
        return code - 40;
    }
    if (code >= 140 && code <= 148) {
        // Slots 0-8 belong to 40-48, so 140 gives 9 and 148 gives 17, the end of the 18 reals.
        return code - 140 + 9;
    }
    return -1;
}

// The four ranges are packed without gaps: 71-79 take slots 0-8, 170-179 take 9-18, 270-289 take
// 19-38, and 371 and 372 take 39 and 40. Widening one range shifts the offsets of those after it
// and the size of m_ints.
int CDxfDimstyle::IntSlot(int code)
{
    if (code >= 71 && code <= 79) {
        return code - 71;
    }
    if (code >= 170 && code <= 179) {
        return code - 170 + 9;
    }
    if (code >= 270 && code <= 289) {
        return code - 270 + 19;
    }
    if (code == 371 || code == 372) {
        return code - 371 + 39;
    }
    return -1;
}

BOOL CDxfDimstyle::Copy(const CDxfTabItem& source)
{
    if (const auto* style = dynamic_cast<const CDxfDimstyle*>(&source)) {
        return Copy(*style);
    }
    // A source of another table type supplies only the common part; the variables here stay as
    // they are.
    return CDxfTabItem::Copy(source);
}

BOOL CDxfDimstyle::Equals(const CDxfTabItem& other) const
{
    const auto* style = dynamic_cast<const CDxfDimstyle*>(&other);
    return style != nullptr && Equals(*style);
}

BOOL CDxfDimstyle::Copy(const CDxfDimstyle& source)
{
    *this = source;
    return 1;
}

BOOL CDxfDimstyle::Equals(const CDxfDimstyle& other) const
{
    return CDxfTabItem::Equals(other) && m_strings == other.m_strings && m_reals == other.m_reals &&
           m_ints == other.m_ints;
}

BOOL CDxfDimstyle::SetDimString(int code, const QString& value)
{
    const int slot = StringSlot(code);
    if (slot < 0) {
        return 0;
    }
    m_strings[static_cast<size_t>(slot)] = value;
    return 1;
}

BOOL CDxfDimstyle::SetDimReal(int code, double value)
{
    const int slot = RealSlot(code);
    if (slot < 0) {
        return 0;
    }
    m_reals[static_cast<size_t>(slot)] = value;
    return 1;
}

BOOL CDxfDimstyle::SetDimInt(int code, LONG value)
{
    const int slot = IntSlot(code);
    if (slot < 0) {
        return 0;
    }
    m_ints[static_cast<size_t>(slot)] = value;
    return 1;
}

QString CDxfDimstyle::GetDimString(int code) const
{
    const int slot = StringSlot(code);
    return slot < 0 ? QString() : m_strings[static_cast<size_t>(slot)];
}

double CDxfDimstyle::GetDimReal(int code) const
{
    const int slot = RealSlot(code);
    return slot < 0 ? 0.0 : m_reals[static_cast<size_t>(slot)];
}

LONG CDxfDimstyle::GetDimInt(int code) const
{
    const int slot = IntSlot(code);
    return slot < 0 ? 0 : m_ints[static_cast<size_t>(slot)];
}

BOOL CDxfDimstyle::ReadDxfData(CDxfFile* file)
{
    return ReadRecord(file);
}

void CDxfDimstyle::ReadOwnGroup(CDxfFile& file)
{
    const int code = file.GetGroupCode();
    // The code ranges of the three types do not overlap, so the order of the tests does not affect
    // the result. A code without a slot is ignored.
    if (int slot = StringSlot(code); slot >= 0) {
        m_strings[static_cast<size_t>(slot)] = file.GetStringValue();
    } else if (slot = RealSlot(code); slot >= 0) {
        file.GetRealValue(m_reals[static_cast<size_t>(slot)]);
    } else if (slot = IntSlot(code); slot >= 0) {
        file.GetIntValue(m_ints[static_cast<size_t>(slot)]);
    }
}

BOOL CDxfDimstyle::WriteDxfData(CDxfFile* file)
{
    if (!CDxfTabItem::WriteDxfData(file)) {
        return 0;
    }
    struct Run {
        int first;
        int last;
        enum { Text, Real, Integer } type;
    };
    // 148, 79, 179, 276-279, 289 and 341-344 are kept but not written.
    static constexpr Run kRuns[] = {
        {3, 7, Run::Text},        {40, 48, Run::Real},      {140, 147, Run::Real},   {71, 78, Run::Integer},
        {170, 178, Run::Integer}, {270, 275, Run::Integer}, {280, 288, Run::Integer},
    };
    // Variables that were never set are written too, as 0 or an empty string, so each record
    // carries all 54 codes of the table. Codes 371 and 372 are in no run.
    for (const Run& run : kRuns) {
        for (int code = run.first; code <= run.last; ++code) {
            const BOOL written = run.type == Run::Text   ? file->WriteString(code, GetDimString(code))
                                 : run.type == Run::Real ? file->WriteReal(code, GetDimReal(code))
                                                         : file->WriteInt(code, GetDimInt(code));
            if (!written) {
                return 0;
            }
        }
    }
    // The reference is bound to the member itself, and 340 is left out when empty, unlike the
    // strings 3-7, which are written regardless.
    const QString& textStyle = m_strings[static_cast<size_t>(StringSlot(340))];
    return textStyle.isEmpty() ? 1 : file->WriteString(340, textStyle);
}
