#include "jww/CWallinert.h"

#include "jww/records/CDataBlock.h"
#include "jww/records/CDataMoji.h"
#include "jww/records/CDataSolid.h"

#include "figures/geometry/CDSize.h"
#include "figures/geometry/CGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

// Block inserts to compound figures. The members of an insert, nested
// inserts included, are converted afresh with the insert's placement
// applied, so the drawing holds them as ordinary elements under the
// compound figure's member IDs.
//
// A file may make definitions reach each other (a back-reference gives a
// definition that inserts itself, or two that insert each other): a
// definition already on the current nesting path is not expanded again,
// and nesting stops at kMaxBlockDepth.
//
// Before anything is converted, the inserts of the whole file are counted
// by the same walk without making elements: a file of 20 KB whose inserts
// each add half a million lines filled 2.9 GB in 23 s when only each
// insert was bounded. Past the converter's BlockLimits (a million elements
// or ten million member records over the whole file), the read fails.

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr int kMaxBlockDepth = 32;
// A definition's name carries the compound figure's type flag after it.
const QString kFlagMarker = QStringLiteral("@@SfigorgFlag@@");
constexpr UINT kPlainTypeFlag = 3;
constexpr UINT kLastTypeFlag = 4;

int GroupOf(const CData* data) { return static_cast<int>(std::min<UINT>(data->m_layerGroup, 0x7FFFFFFF)); }

bool Finite(const CDataBlock* b)
{
    return std::isfinite(b->m_x) && std::isfinite(b->m_y) && std::isfinite(b->m_scaleX) &&
           std::isfinite(b->m_scaleY) && std::isfinite(b->m_angle);
}

void SplitName(const QString& stored, QString& name, UINT& flag)
{
    const qsizetype mark = stored.lastIndexOf(kFlagMarker);
    name = stored;
    flag = kPlainTypeFlag;
    if (mark < 0) {
        return;
    }
    name = stored.left(mark);
    bool ok = false;
    const uint value = stored.mid(mark + kFlagMarker.size()).toUInt(&ok);
    flag = ok && value >= 1 && value <= kLastTypeFlag ? value : kPlainTypeFlag;
}

// The record as the class it is, or null. The walks below meet every
// member of every placed definition, up to millions of times: run-time class
// records compare by address, where a dynamic_cast compares type names.
template <class Record>
const Record* As(const CData* record)
{
    return record != nullptr && record->IsKindOf(Record::GetThisClass()) ? static_cast<const Record*>(record)
                                                                       : nullptr;
}

// At least as many elements as the conversion makes of a member record: a
// text with control sequences or trailing dots is split into texts of one
// character or more, a solid makes an outline and a fill.
std::uint64_t ElementsAtMost(const CData* member)
{
    if (const auto* record = As<CDataMoji>(member)) {
        const QString& text = record->m_text;
        const bool splits =
            text.contains(QLatin1Char('^')) || text.contains(QChar(0x30FB)) || text.contains(QChar(0xFF65));
        return 1 + (splits ? static_cast<std::uint64_t>(text.size()) : 0);
    }
    return As<CDataSolid>(member) != nullptr ? 2 : 1;
}

bool Placeable(const CDataBlock* insert)
{
    return Finite(insert) && insert->m_scaleX > 0.0 && insert->m_scaleY > 0.0 && insert->GetDataList() != nullptr;
}

}  // namespace

// What the counting walk has met so far, over the whole file.
struct CWallinert::BlockCount {
    struct Subtotal {
        std::uint64_t elements = 0;
        std::uint64_t steps = 0;
        int height = 0;   // nesting levels walked below the definition
    };
    std::vector<const CDataList*> path;
    std::uint64_t elements = 0;
    std::uint64_t steps = 0;
    // The walk below the current definition skipped a definition on the
    // path or stopped at the deepest nesting: its count may depend on the
    // path it was reached by.
    bool pathDependent = false;
    // The deepest nesting walked below the current definition.
    int deepest = 0;
    // Counts of definitions whose walk depended on no path: met again
    // where their nesting still fits, they count the same without a walk,
    // so that inserts nested wide and deep cost one walk per definition.
    std::map<const CDataList*, Subtotal> known;
    BlockLimits limits;
    bool Exceeded() const { return elements > limits.elements || steps > limits.memberRecords; }
};

struct CWallinert::BlockWalk {
    std::vector<const CDataList*> path;
    std::vector<UINT> ids;
    UINT made = 0;
    std::uint64_t steps = 0;
    BlockLimits limits;
    // False where the walk would not enter the definition: none, nested
    // too deep, or already on the path.
    bool Enters(const CDataList* definition, int depth) const
    {
        return definition != nullptr && depth <= kMaxBlockDepth &&
               std::find(path.begin(), path.end(), definition) == path.end();
    }
};

// A top-level insert takes the last non-empty definition with its number;
// a nested one the first definition with it, used only when not empty.
const CDataList* CWallinert::FindDefinition(std::int32_t number, bool lastNonEmpty) const
{
    if (number < 0) {
        return nullptr;
    }
    // Definitions are only ever appended, with their numbers set: those
    // added since the last look are indexed, so that every insert, nested
    // or not, finds its definition without a pass over all of them.
    if (m_definitionsIndexed > m_blockLists.GetSize()) {
        m_definitionsByNumber.clear();
        m_definitionsIndexed = 0;
    }
    for (; m_definitionsIndexed < m_blockLists.GetSize(); ++m_definitionsIndexed) {
        const CDataList* definition = m_blockLists.GetAt(m_definitionsIndexed);
        if (definition != nullptr && definition->m_number >= 0) {
            m_definitionsByNumber[definition->m_number].push_back(definition);
        }
    }
    const auto found = m_definitionsByNumber.find(number);
    if (found == m_definitionsByNumber.end()) {
        return nullptr;
    }
    // In list order; whether one is empty is asked now, as members may
    // have been added since it was indexed.
    const std::vector<const CDataList*>& same = found->second;
    if (!lastNonEmpty) {
        return same.front()->IsDataEmpty() ? nullptr : same.front();
    }
    for (auto it = same.rbegin(); it != same.rend(); ++it) {
        if (!(*it)->IsDataEmpty()) {
            return *it;
        }
    }
    return nullptr;
}

void CWallinert::CheckBlockExpansion(const CArchive& ar) const
{
    if (m_blockLists.IsEmpty()) {
        return;
    }
    BlockCount count;
    count.limits = m_blockLimits;
    for (qsizetype i = 0; i < m_records.GetSize() && !count.Exceeded(); ++i) {
        const auto* insert = As<CDataBlock>(m_records.GetAt(i));
        if (insert != nullptr && Placeable(insert)) {
            CountDefinition(FindDefinition(insert->GetDataList()->m_number, true), count, 0);
        }
    }
    if (count.Exceeded()) {
        ar.ThrowArchive(CArchiveException::genericException,
                        QStringLiteral("block inserts expand to more than %1 elements or %2 member records")
                            .arg(m_blockLimits.elements)
                            .arg(m_blockLimits.memberRecords));
    }
}

// Walks like FlattenDefinition, counting instead of converting; stops as
// soon as the count is past a limit.
void CWallinert::CountDefinition(const CDataList* definition, BlockCount& count, int depth) const
{
    if (definition == nullptr) {
        return;
    }
    if (depth > kMaxBlockDepth || std::find(count.path.begin(), count.path.end(), definition) != count.path.end()) {
        count.pathDependent = true;
        return;
    }
    if (const auto known = count.known.find(definition);
        known != count.known.end() && depth + known->second.height <= kMaxBlockDepth) {
        count.elements += known->second.elements;
        count.steps += known->second.steps;
        count.deepest = std::max(count.deepest, depth + known->second.height);
        return;
    }
    const BlockCount::Subtotal before{count.elements, count.steps};
    const bool pathDependentBefore = count.pathDependent;
    const int deepestBefore = count.deepest;
    count.pathDependent = false;
    count.deepest = depth;
    count.path.push_back(definition);
    for (qsizetype i = 0; i < definition->m_members.GetSize() && !count.Exceeded(); ++i) {
        ++count.steps;
        const CData* member = definition->m_members.GetAt(i);
        if (member == nullptr) {
            continue;
        }
        if (const auto* nested = As<CDataBlock>(member)) {
            if (Placeable(nested)) {
                CountDefinition(FindDefinition(nested->GetDataList()->m_number, false), count, depth + 1);
            }
            continue;
        }
        count.elements += ElementsAtMost(member);
    }
    count.path.pop_back();
    if (!count.pathDependent && !count.Exceeded()) {
        count.known.emplace(definition, BlockCount::Subtotal{count.elements - before.elements,
                                                             count.steps - before.steps, count.deepest - depth});
    }
    count.pathDependent = count.pathDependent || pathDependentBefore;
    count.deepest = std::max(count.deepest, deepestBefore);
}

// Converts the members of one definition placed at `origin` (drawing
// millimetres) with the ratios and the rotation (degrees) accumulated so far.
void CWallinert::FlattenDefinition(const CDataList* definition, const BlockPlacement& place, BlockWalk& walk,
                                   int depth)
{
    if (!walk.Enters(definition, depth)) {
        return;
    }
    walk.path.push_back(definition);
    for (qsizetype i = 0; i < definition->m_members.GetSize() && walk.made < walk.limits.elements &&
                          walk.steps < walk.limits.memberRecords;
         ++i) {
        ++walk.steps;
        const CData* member = definition->m_members.GetAt(i);
        if (member == nullptr) {
            continue;
        }
        if (const auto* nested = As<CDataBlock>(member)) {
            // An insert the walk would not enter costs no placement: a file
            // can hold millions of them that all lead back up the path.
            const CDataList* inner = Placeable(nested) ? FindDefinition(nested->GetDataList()->m_number, false)
                                                       : nullptr;
            if (!walk.Enters(inner, depth + 1)) {
                continue;
            }
            // The nested insertion point in the outer definition's frame,
            // then placed like any other member point.
            const int group = GroupOf(nested);
            const CDPoint point = GroupPoint(group, nested->m_x, nested->m_y);
            const CDPoint groupOrigin = GroupOrigin(group);
            CDPoint at(place.origin.X() + (point.X() - groupOrigin.X()) * place.ratioX,
                       place.origin.Y() + (point.Y() - groupOrigin.Y()) * place.ratioY);
            CGeometry().RotatePoint(place.degrees, place.origin, at);
            BlockPlacement innerPlace{at, place.ratioX * nested->m_scaleX, place.ratioY * nested->m_scaleY,
                                      place.degrees + nested->m_angle * kDegreesPerRadian};
            FlattenDefinition(inner, innerPlace, walk, depth + 1);
            continue;
        }
        const int group = GroupOf(member);
        const CDPoint origin = GroupOrigin(group);
        const CDSize offset(place.origin.X() - origin.X(), place.origin.Y() - origin.Y());
        const UINT first = *m_idTarget;
        if (ConvertVrdData(member, &offset, place.ratioX, place.ratioY) == 0) {
            continue;
        }
        for (UINT id = first; id != *m_idTarget; ++id) {
            if (place.degrees != 0.0) {
                RotateStored(id, place.origin, place.degrees);
            }
            // A fill follows its outline by ID and is no member of its own.
            if (std::get<ElementMap<CHatchPaint>*>(m_targets)->PLookup(id) == nullptr) {
                walk.ids.push_back(id);
            }
            ++walk.made;
        }
    }
    walk.path.pop_back();
}

void CWallinert::RotateStored(UINT id, const CDPoint& centre, double degrees)
{
    std::apply(
        [&](auto*... maps) {
            (void)((... || [&](auto* map) {
                auto* figure = map->PLookup(id);
                if (figure == nullptr) {
                    return false;
                }
                figure->RotatePoint(centre, degrees);
                return true;
            }(maps)));
        },
        m_targets);
}

CDPoint CWallinert::GroupPoint(int group, double x, double y) const
{
    ConvertVrdCoordinate(group, x, y);
    return CDPoint(x, y);
}

BOOL CWallinert::ConvertVrdData(const CDataBlock* data, CCompFigure& figure)
{
    if (data == nullptr || m_blockLists.IsEmpty() || !Placeable(data)) {
        return FALSE;
    }
    const CDataList* definition = FindDefinition(data->GetDataList()->m_number, true);
    if (definition == nullptr) {
        return FALSE;
    }
    const int group = GroupOf(data);
    const CDPoint at = GroupPoint(group, data->m_x, data->m_y);
    const double degrees = data->m_angle * kDegreesPerRadian;
    BlockWalk walk;
    walk.limits = m_blockLimits;
    FlattenDefinition(definition, BlockPlacement{at, data->m_scaleX, data->m_scaleY, degrees}, walk, 0);
    if (walk.ids.empty()) {
        return FALSE;
    }
    CUIntArray ids;
    for (const UINT id : walk.ids) {
        ids.Add(id);
    }
    QString name;
    UINT flag = kPlainTypeFlag;
    SplitName(definition->m_name, name, flag);
    figure.SetCompFigureEmpty();
    figure.SetCompFigure(name, ids, flag, ConvertVrdLayer(data), FALSE, at, degrees, data->m_scaleX, data->m_scaleY);
    return TRUE;
}
