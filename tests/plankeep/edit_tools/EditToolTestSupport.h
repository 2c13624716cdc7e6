#pragma once
// The editing tools as a user drives them, on the headless view of the
// drawing-tool tests: commands through the command layer, scripts of
// mouse and key input in drawing millimetres. Every test starts from the
// same class-wide tool state: the command types, the preview delay and
// what the working prototypes keep are put back, before and after.

#include "core/draw_tools/CDataDraw.h"
#include "core/edit_tools/CBasicEdit.h"
#include "core/edit_tools/CDataEdit.h"
#include "core/edit_tools/CDataInsert.h"
#include "core/view/ToolStandIn.h"
#include "core/view/ViewCommandIds.h"
#include "tests/plankeep/document/PropertySamples.h"
#include "tests/plankeep/draw_tools/DrawToolTestSupport.h"

#include <initializer_list>

namespace edittest {

using drawtest::Ends;
using drawtest::LineIs;

inline constexpr UINT kParallelCopyCommand = 42033;
inline constexpr UINT kParallelMoveCommand = 42036;

// One user input of a script.
enum class Act { click, ctrlClick, move, wheel, rightClick, key };
struct Input {
    Act act;
    CDPoint point;
    // The wheel's turn, or the virtual key.
    int value = 0;
};

class EditToolTest : public drawtest::DrawToolTest {
protected:
    EditToolTest() { ResetToolState(); }
    ~EditToolTest() override { ResetToolState(); }

    // Class-wide tool state beyond CCadFunc's, and the working state of
    // every built prototype (stand-ins keep their record of events).
    void ResetToolState()
    {
        CDataDraw::c_drType = 0;
        CDataEdit::c_edType = 0;
        CDataInsert::c_inType = 0;
        CBasicEdit::c_previewDelay = 0;
        for (qsizetype i = 0; i < CDataEdit::c_editList.GetCount(); ++i) {
            CDataEdit* tool = CDataEdit::c_editList.GetAt(i);
            if (!dynamic_cast<ToolStandIn<CDataEdit>*>(tool)) {
                tool->InitializeFunc(m_view);
            }
        }
        for (qsizetype i = 0; i < CDataDraw::c_drawList.GetCount(); ++i) {
            CDataDraw* tool = CDataDraw::c_drawList.GetAt(i);
            if (!dynamic_cast<ToolStandIn<CDataDraw>*>(tool)) {
                tool->InitializeFunc(m_view);
            }
        }
    }

    // Plays a script; a click goes where the mouse was moved first, as a
    // real mouse reaches its point before it clicks.
    void Script(std::initializer_list<Input> inputs)
    {
        ViewInputDriver driver(*m_view);
        for (const Input& input : inputs) {
            switch (input.act) {
            case Act::click:
                driver.Move(input.point);
                driver.Click(input.point);
                break;
            case Act::ctrlClick:
                driver.Move(input.point, CCadFunc::kControlKey);
                driver.Click(input.point, CCadFunc::kControlKey);
                break;
            case Act::move: driver.Move(input.point); break;
            case Act::wheel: driver.Wheel(input.point, static_cast<short>(input.value)); break;
            case Act::rightClick:
                driver.Move(input.point);
                driver.RightClick(input.point);
                break;
            case Act::key: driver.Key(static_cast<UINT>(input.value)); break;
            }
        }
    }
    // `count` moves in equal steps from `from` to `to`, `to` last.
    void Moves(const CDPoint& from, const CDPoint& to, int count)
    {
        ViewInputDriver driver(*m_view);
        for (int i = 1; i <= count; ++i) {
            driver.Move(CDPoint(from.X() + (to.X() - from.X()) * i / count, from.Y() + (to.Y() - from.Y()) * i / count));
        }
    }

    // --- Fixture drawings (attribute codes 1 unless given) ---
    UINT AddLine(const Ends& ends, UINT layer = 1)
    {
        return m_doc.AddDrawData(CDSline(ends.x1, ends.y1, ends.x2, ends.y2, layer, 1, 1, 1, 0));
    }
    UINT AddCircle(double x, double y, double radius, UINT layer = 1)
    {
        return m_doc.AddDrawData(CDCircle(x, y, radius, layer, 1, 1, 1, 0));
    }
    UINT AddPolyline(std::initializer_list<CDPoint> points, UINT layer = 1)
    {
        return m_doc.AddDrawData(CDCline(property_samples::Points(points), layer, 1, 1, 1, 0));
    }
    UINT AddGroup(std::initializer_list<UINT> members)
    {
        CUIntArray ids;
        for (UINT id : members) {
            ids.Add(id);
        }
        CCompFigure figure;
        figure.SetCompFigure(QStringLiteral("group"), ids, 0, 1, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
        return m_doc.AddDrawData(figure);
    }
    void Select(std::initializer_list<UINT> ids)
    {
        for (UINT id : ids) {
            m_doc.SetSelectDataID(id);
        }
    }
    void DeselectAll()
    {
        CUIntArray ids;
        m_doc.SelectDataIDArray(ids);
        for (qsizetype i = 0; i < ids.GetSize(); ++i) {
            m_doc.DelSelectDataID(ids[i]);
        }
    }
    bool Selected(UINT id) const { return m_doc.IsDataSelected(id) != FALSE; }
    // A layer's scale, and the document's scale denominator by the
    // scale of the current layer (layer 1 unless changed).
    void SetLayerScale(UINT code, double scale)
    {
        CDrawLayer layer;
        ASSERT_TRUE(m_doc.SearchLayerData(code, layer));
        layer.ChangeLayerScale(scale);
        ASSERT_TRUE(m_doc.ChangeLayerData(code, layer));
    }
    // The IDs of every stored element above `after`, ascending.
    std::vector<UINT> IdsAbove(UINT after) const
    {
        std::vector<UINT> ids;
        m_doc.Stores().ForEachMap([&](const auto& map) {
            map.ForEach([&](UINT id, const auto&) {
                if (id > after) {
                    ids.push_back(id);
                }
            });
        });
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Deletes every stored element, for the next case of a table.
    void ClearDrawing()
    {
        for (UINT id : IdsAbove(0)) {
            m_doc.DelDrawData(id);
        }
    }
    std::vector<UINT> MembersOf(UINT figureId) const
    {
        CCompFigure figure;
        EXPECT_TRUE(m_doc.GetDrawData(figureId, figure));
        CUIntArray ids;
        figure.ElementDataID(ids);
        return std::vector<UINT>(ids.GetData(), ids.GetData() + ids.GetSize());
    }
};

}  // namespace edittest
