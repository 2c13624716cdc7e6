/*
 * Works on compound figures, which hold the IDs of their members and not the elements themselves.
 * The rectangle and the move both walk these IDs with a work queue and a set of visited IDs, so
 * nested figures are opened without recursion. The other methods query the selection, dissolve
 * selected figures while their members stay in the stores, and add IDs to figure names.
 */
#include "core/document/CVrdDoc.h"

#include <deque>
#include <unordered_set>
#include <vector>

namespace {

// Queues the direct members only; a nested figure is queued as an ID and opened when the walk
// reaches it.
void AppendMembers(const CCompoundData& figure, std::deque<UINT>& work)
{
    CUIntArray members;
    if (figure.ElementDataID(members)) {
        for (qsizetype i = 0; i < members.GetSize(); ++i) {
            work.push_back(members[i]);
        }
    }
}

}  // namespace

CDRect CVrdDoc::CalcCompFigCircumRect(const CCompFigure& figure) const
{
    CDRect result;
    std::deque<UINT> work;
    AppendMembers(figure, work);
    std::unordered_set<UINT> visited;
    while (!work.empty()) {
        const UINT id = work.front();
        work.pop_front();
        // This ends cycles. If A holds B and B holds A, a walk from A takes B, then A, then meets
        // B again and skips it, which empties the queue.
        if (!visited.insert(id).second) {
            continue;
        }
        m_stores.AnyMap([&]<class T>(const ElementMap<T>& map) {
            if constexpr (!ElementKindTraits<T>::storeOperations) {
                return false;
            } else {
                const T* element = map.PLookup(id);
                if (!element) {
                    return false;
                }
                if constexpr (ElementKindTraits<T>::isCompound) {
                    AppendMembers(*element, work);
                } else {
                    // The union is built apart and taken over only when UnionDRect reports
                    // success, so a failed union leaves the rectangle gathered so far.
                    CDRect merged;
                    if (merged.UnionDRect(result, element->GetCircumRect())) {
                        result = merged;
                    }
                }
                return true;
            }
        });
    }
    result.NormalizeDRect();
    return result;
}

void CVrdDoc::MoveCompoundData(const CCompFigure& figure, const CDSize& offset)
{
    // The outer figure's layer serves to build the draw elements of members at every depth; the
    // members' own layers are not consulted. If it is missing, nothing moves.
    const CDrawLayer* layer = FindLayer(figure.LayerCode());
    if (figure.IsCompFigureEmpty() || !layer) {
        return;
    }
    // An outline that two hatchings share, or one hatching names twice, moves once.
    std::unordered_set<UINT> movedOutlines;
    auto moveOutlines = [this, &offset, &movedOutlines](const CHatching& hatching) {
        for (UINT outline : ElementKindTraits<CHatchPaint>::OutlineIds(hatching)) {
            CCompoundCurve* curve = m_stores.Map<CCompoundCurve>().PLookup(outline);
            if (curve && movedOutlines.insert(outline).second) {
                *curve += offset;
            }
        }
    };
    std::deque<UINT> work;
    AppendMembers(figure, work);
    // A member reached twice (listed twice, or through a figure that
    // contains itself) moves once, and the walk ends.
    std::unordered_set<UINT> visited;
    while (!work.empty()) {
        const UINT id = work.front();
        work.pop_front();
        if (!visited.insert(id).second) {
            continue;
        }
        m_stores.AnyMap([&]<class T>(ElementMap<T>& map) {
            using Traits = ElementKindTraits<T>;
            if constexpr (!Traits::storeOperations) {
                return false;
            } else {
                T* element = map.PLookup(id);
                if (!element) {
                    return false;
                }
                // A hatch paint moves through its outlines alone, while other hatchings move
                // themselves and their outlines. An outline curve listed directly as a member is
                // found but not shifted here, because moveOutlines does that; shifting it in both
                // places would move it twice.
                if constexpr (Traits::isCompound) {
                    AppendMembers(*element, work);
                } else if constexpr (Traits::kind == ElementKind::hatchPaint) {
                    moveOutlines(*element);
                } else if constexpr (Traits::kind != ElementKind::compoundCurve) {
                    *element += offset;
                    // Must follow the shift, or the draw elements would be built from the old
                    // position.
                    if constexpr (Traits::hasDrawElements) {
                        BuildDrawElements(*element, *layer);
                    }
                    if constexpr (Traits::isHatching) {
                        moveOutlines(*element);
                    }
                }
                return true;
            }
        });
    }
}

// Stops at the first selected ID found in the figure store; an empty selection gives FALSE.
BOOL CVrdDoc::IsSelectedCompData() const
{
    const ElementMap<CCompFigure>& figures = m_stores.Map<CCompFigure>();
    for (const auto* entry = m_selection.PGetFirstAssoc(); entry; entry = m_selection.PGetNextAssoc(entry)) {
        if (figures.Contains(entry->key)) {
            return TRUE;
        }
    }
    return FALSE;
}

// Looks in the CHatchValue store only, so a selected CHatchPaint does not count.
BOOL CVrdDoc::IsSelectedHatchValue() const
{
    const ElementMap<CHatchValue>& hatchings = m_stores.Map<CHatchValue>();
    for (const auto* entry = m_selection.PGetFirstAssoc(); entry; entry = m_selection.PGetNextAssoc(entry)) {
        if (hatchings.Contains(entry->key)) {
            return TRUE;
        }
    }
    return FALSE;
}

void CVrdDoc::CancelGroupData()
{
    // Called while the figures are still in the store, and also when the selection turns out to
    // hold none.
    SetUndoList();
    // The IDs are gathered first, because removing them inside ForEach would change the selection
    // while it is being walked.
    std::vector<UINT> dissolved;
    m_selection.ForEach([&](UINT id, UINT) {
        if (m_stores.Map<CCompFigure>().Contains(id)) {
            dissolved.push_back(id);
        }
    });
    // Only the figure's own entry goes. Its members remain as elements, and a figure nested in it
    // remains a figure.
    for (UINT id : dissolved) {
        m_selection.RemoveKey(id);
        m_stores.Map<CCompFigure>().RemoveKey(id);
    }
    // The drawing changed, so closing it must offer to save; the pane
    // leaves the dissolved figures.
    if (!dissolved.empty()) {
        SetModifiedFlag();
        UpdateProperty();
    }
}

void CVrdDoc::RenameCompoundData()
{
    m_stores.Map<CCompFigure>().ForEach([](UINT id, CCompFigure& figure) {
        // Figure 12 named PLAN becomes PLAN_12; a second call finds _12 in the name and leaves it
        // alone.
        const QString suffix = QStringLiteral("_%1").arg(id);
        if (!figure.CompoundDataName().contains(suffix)) {
            figure.RenameCompoundName(figure.CompoundDataName() + suffix);
        }
    });
}
