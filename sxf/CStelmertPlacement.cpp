// Placements of composite figures ("SFIG_LOCATE"). The first placement of a
// figure moves, scales and turns the members stored for it; each further
// placement of the same figure stores a fresh copy of the figure as it was
// before its first placement (members, nested figures and fill outlines
// under new data IDs) and places that copy, so that every placement stays
// a figure of its own.

#include "sxf/CStelmert.h"

#include "figures/geometry/CGeometry.h"
#include "platform/Codepage.h"
#include "platform/Messages.h"
#include "sxf/io/SxfRecords.h"

#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Member kinds: every map but the outlines, in lookup order.
constexpr size_t kMemberKinds = 17;

template <class T>
constexpr bool kIsFill = std::is_same_v<T, CHatchValue> || std::is_same_v<T, CHatchPaint>;

template <class M>
M& Deref(M* map)
{
    return *map;
}
template <class M>
M& Deref(M& map)
{
    return map;
}

// f(element) for the element of the first member kind that holds `id`;
// false when none does.
template <class Tuple, class F, size_t... I>
bool VisitMemberIn(Tuple& maps, UINT id, F& f, std::index_sequence<I...>)
{
    auto visit = [&](auto& map) {
        if (auto* element = map.PLookup(id)) {
            f(*element);
            return true;
        }
        return false;
    };
    return (visit(Deref(std::get<I>(maps))) || ...);
}

template <class Tuple, class F>
bool VisitMember(Tuple& maps, UINT id, F&& f)
{
    return VisitMemberIn(maps, id, f, std::make_index_sequence<kMemberKinds>{});
}

// The frame and island outline IDs of a fill.
template <class Fill>
std::vector<UINT> OutlinesOf(const Fill& fill)
{
    std::vector<UINT> ids{fill.GetFrameShapeID()};
    CUIntArray islands;
    if (fill.GetHollowOutShapeID(islands)) {
        for (qsizetype i = 0; i < islands.GetSize(); ++i) {
            ids.push_back(islands[i]);
        }
    }
    return ids;
}

std::vector<UINT> MembersOf(const CCompFigure& figure)
{
    std::vector<UINT> ids;
    CUIntArray members;
    if (figure.ElementDataID(members)) {
        for (qsizetype i = 0; i < members.GetSize(); ++i) {
            ids.push_back(members[i]);
        }
    }
    return ids;
}

}  // namespace

UINT CStelmert::VrdFromSxfSfigloc(void*& record)
{
    const auto* placement = static_cast<const Sfigloc_StructDF*>(record);
    if (!placement) {
        return 0;
    }
    const QString name = Codepage::FromCp932(placement->name, static_cast<qsizetype>(
                                                                  strnlen(placement->name, kSxfTextSize)));
    UINT id = 0;
    if (!FindFigureByName(name, id)) {
        return 0;
    }
    const auto placed = m_placedFigures.find(id);
    if (placed == m_placedFigures.end()) {
        auto copy = std::make_unique<FigureCopy>();
        // Past the copy limit the first placement is made all the same;
        // only further placements of this figure are not.
        m_placedFigures[id] = KeepFigureCopy(id, *copy) ? std::move(copy) : nullptr;
    } else {
        if (!placed->second) {
            return 0;
        }
        id = CopyPlacedFigure(*placed->second, id);
        if (id == 0) {
            return 0;
        }
    }
    CCompFigure* figure = MapOf<CCompFigure>().PLookup(id);
    if (!figure) {
        return 0;
    }
    figure->ChangeLayerCode(static_cast<UINT>(placement->layer));
    figure->ChangePlotPoint(CDPoint(placement->x, placement->y));
    figure->ChangeRotAngle(placement->angle);
    figure->ChangeRatioX(placement->ratio_x);
    figure->ChangeRatioY(placement->ratio_y);
    ResizeCompoundData(*figure);
    return id;
}

const CCompFigure* CStelmert::FindFigureByName(const QString& name, UINT& id) const
{
    const CCompFigure* found = nullptr;
    std::get<Map<CCompFigure>*>(m_maps)->ForEach([&](UINT key, const CCompFigure& figure) {
        if (!found && !m_copiedFigures.contains(key) && figure.CompoundDataName() == name) {
            found = &figure;
            id = key;
        }
    });
    return found;
}

void CStelmert::ResizeCompoundData(CCompFigure& figure)
{
    if (figure.IsCompoundDataEmpty()) {
        return;
    }
    const CGeometry geometry;
    const CDPoint base = figure.PlotPoint();
    const double angle = figure.RotAngle();
    const double ratioX = figure.RatioX();
    const double ratioY = figure.RatioY();
    const bool moved = !(base == CDPoint(0.0, 0.0));
    const bool rotated = geometry.DiscrimSub(angle, 0.0) != 0.0;
    const bool scaledX = geometry.DiscrimSub(ratioX, 1.0) != 0.0;
    const bool scaledY = geometry.DiscrimSub(ratioY, 1.0) != 0.0;
    if (moved) {
        figure.ChangePlotPoint(CDPoint(0.0, 0.0));
    }
    if (rotated) {
        figure.ChangeRotAngle(0.0);
    }
    if (scaledX) {
        figure.ChangeRatioX(1.0);
    }
    if (scaledY) {
        figure.ChangeRatioY(1.0);
    }
    if (!moved && !rotated && !scaledX && !scaledY) {
        return;
    }
    auto place = [&]<class T>(T& element) {
        if (moved) {
            element += CDSize(base.X(), base.Y());
        }
        if (scaledX || scaledY) {
            element.Resize(base, ratioX, ratioY);
        }
        if (rotated) {
            element.RotatePoint(base, angle);
        }
    };
    // Each member and each outline is placed once, even when a damaged file
    // names it twice.
    std::vector<UINT> members = MembersOf(figure);
    std::set<UINT> seenMembers;
    std::set<UINT> seenOutlines;
    for (size_t i = 0; i < members.size(); ++i) {
        const UINT id = members[i];
        if (!seenMembers.insert(id).second) {
            continue;
        }
        VisitMember(m_maps, id, [&]<class T>(T& element) {
            if constexpr (std::is_same_v<T, CCompFigure>) {
                // Nested members follow the outer placement; the inner
                // figure's own placement stays.
                const std::vector<UINT> inner = MembersOf(element);
                members.insert(members.end(), inner.begin(), inner.end());
            } else if constexpr (kIsFill<T>) {
                // The fill follows its outlines; its angles and spacings stay.
                for (const UINT outlineId : OutlinesOf(element)) {
                    CCompoundCurve* outline = MapOf<CCompoundCurve>().PLookup(outlineId);
                    if (outline && seenOutlines.insert(outlineId).second) {
                        place(*outline);
                    }
                }
            } else {
                place(element);
            }
        });
    }
}

bool CStelmert::KeepFigureCopy(UINT figureId, FigureCopy& copy)
{
    std::vector<UINT> ids{figureId};
    std::set<UINT> seen;
    bool full = false;
    auto count = [&]() {
        if (m_copiedElements >= kMaxCopiedElements) {
            full = true;
            return false;
        }
        ++m_copiedElements;
        return true;
    };
    for (size_t i = 0; i < ids.size() && !full; ++i) {
        const UINT id = ids[i];
        if (!seen.insert(id).second) {
            continue;
        }
        VisitMember(m_maps, id, [&]<class T>(T& element) {
            if (!count()) {
                return;
            }
            std::get<Map<T>>(copy.maps).SetAt(id, element);
            if constexpr (std::is_same_v<T, CCompFigure>) {
                const std::vector<UINT> inner = MembersOf(element);
                ids.insert(ids.end(), inner.begin(), inner.end());
            } else if constexpr (kIsFill<T>) {
                for (const UINT outlineId : OutlinesOf(element)) {
                    const CCompoundCurve* outline = MapOf<CCompoundCurve>().PLookup(outlineId);
                    auto& outlines = std::get<Map<CCompoundCurve>>(copy.maps);
                    if (outline && !outlines.Contains(outlineId) && count()) {
                        outlines.SetAt(outlineId, *outline);
                    }
                }
            }
        });
    }
    if (full) {
        if (!m_copyLimitShown) {
            m_copyLimitShown = true;
            Messages::ShowMessage(kCopyLimitText, Messages::Icon::Warning);
        }
        return false;
    }
    return true;
}

UINT CStelmert::CopyPlacedFigure(const FigureCopy& copy, UINT id)
{
    qsizetype total = 0;
    std::apply([&total](const auto&... maps) { ((total += maps.GetCount()), ...); }, copy.maps);
    if (total > kMaxCopiedElements - m_copiedElements) {
        if (!m_copyLimitShown) {
            m_copyLimitShown = true;
            Messages::ShowMessage(kCopyLimitText, Messages::Icon::Warning);
        }
        return 0;
    }
    m_copiedElements += total;
    // Every element of the copy gets its new ID first, so that figures and
    // fills can be pointed at their members' and outlines' new IDs.
    std::unordered_map<UINT, UINT> newIds;
    std::apply([&](const auto&... maps) {
        (maps.ForEach([&](UINT oldId, const auto&) { newIds.emplace(oldId, TakeDataID()); }), ...);
    }, copy.maps);
    auto renamed = [&newIds](UINT oldId) {
        const auto found = newIds.find(oldId);
        return found == newIds.end() ? oldId : found->second;
    };
    std::apply([&]<class... M>(const M&... maps) {
        auto copyKind = [&]<class T>(const Map<T>& map) {
            map.ForEach([&](UINT oldId, const T& element) {
                T moved(element);
                if constexpr (std::is_same_v<T, CCompFigure>) {
                    CUIntArray members;
                    for (const UINT member : MembersOf(element)) {
                        members.Add(renamed(member));
                    }
                    moved.ChangeElementDataID(members);
                    m_copiedFigures.insert(newIds.at(oldId));
                } else if constexpr (kIsFill<T>) {
                    const std::vector<UINT> outlines = OutlinesOf(element);
                    moved.ChangeFrameShapeID(renamed(outlines.front()));
                    CUIntArray islands;
                    for (size_t i = 1; i < outlines.size(); ++i) {
                        islands.Add(renamed(outlines[i]));
                    }
                    moved.ChangeHollowOutShape(static_cast<UINT>(islands.GetSize()), islands);
                }
                MapOf<T>().SetAt(newIds.at(oldId), moved);
            });
        };
        (copyKind(maps), ...);
    }, copy.maps);
    return newIds.at(id);
}
