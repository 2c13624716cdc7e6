#pragma once
// What the selection tests share: a selection tool with its protected
// state open, a property pane that counts its rebuilds, and a drawing shown
// whole in the test view (1 pixel is about 26.5 drawing millimetres, so the
// pick square reaches about 53 mm each way).

#include "core/document/PropertyPane.h"
#include "core/view/CSelectData.h"
#include "tests/plankeep/view/ToolTestSupport.h"

#include <functional>

class ProbeSelect : public CSelectData {
public:
    using CSelectData::GetRectSelectArea;
    using CSelectData::IsButtonDown;
    using CSelectData::IsOneElementSelected;
    using CSelectData::RectangleStep;
    using CSelectData::SetPointHitArea;
};

class CountingPane : public PropertyPane {
public:
    void SetActiveDocument(CVrdDoc* document) override { active = document; }
    void UpdatePropWnd() override { ++updates; }
    CVrdDoc* active = nullptr;
    int updates = 0;
};

class SelectToolTest : public ToolTest {
protected:
    // Layers of the cases: 1 plain, 2 hidden, 3 locked, 4 at scale 50.
    static constexpr UINT kHiddenLayer = 2;
    static constexpr UINT kLockedLayer = 3;
    static constexpr UINT kHalfScaleLayer = 4;

    SelectToolTest()
    {
        CVrdDoc& doc = Doc();
        doc.SetPropertyPane(&m_pane);
        // The whole client area: 1000 x 700 pixels of 26.46 mm.
        const CRect clip(0, 0, 2645833, 1852083);
        doc.SetViewRect(&clip, 100);
        ChangeLayer(kHiddenLayer, [](CDrawLayer& layer) { layer.ChangeShowState(FALSE); });
        ChangeLayer(kLockedLayer, [](CDrawLayer& layer) { layer.ChangeLockState(TRUE); });
        ChangeLayer(kHalfScaleLayer, [](CDrawLayer& layer) { layer.ChangeLayerScale(50.0); });
        StartMode(SELECT_POINT);
    }

    void ChangeLayer(UINT code, const std::function<void(CDrawLayer&)>& change)
    {
        CDrawLayer layer;
        Doc().SearchLayerData(code, layer);
        change(layer);
        Doc().ChangeLayerData(code, layer);
    }

    // As the view's selection commands: reset, then the mode.
    void StartMode(SELECTDATA mode)
    {
        m_tool.InitializeFunc(&m_view);
        m_tool.SetSelectDataType(mode);
    }

    UINT AddLine(double x1, double y1, double x2, double y2, UINT layer = 1)
    {
        return Doc().AddDrawData(CDSline(x1, y1, x2, y2, layer, 1, 1, 1, 0));
    }
    UINT AddText(const QString& text, const CDPoint& at, double height)
    {
        return Doc().AddDrawData(CJChar(text, at, height, height, 0.0, 0.0, 0.0, 0.0, 1, 1, FALSE, FALSE, FALSE, 1,
                                        1, 1, 0, 128, FALSE));
    }
    UINT AddDot(const CDPoint& at) { return Doc().AddDrawData(CDotMarker(at, 1, 0.0, 1.0, 1, 1, 0)); }
    UINT AddFigure(std::initializer_list<UINT> members, UINT layer = 1)
    {
        CUIntArray ids;
        for (UINT id : members) {
            ids.Add(id);
        }
        CCompFigure figure;
        figure.SetCompFigure(QStringLiteral("group"), ids, 0, layer, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
        return Doc().AddDrawData(figure);
    }
    // Rewrites a stored figure's member list (to build figures that
    // contain themselves).
    void SetMembers(UINT figureId, std::initializer_list<UINT> members)
    {
        CCompFigure figure;
        ASSERT_TRUE(Doc().GetDrawData(figureId, figure));
        CUIntArray ids;
        for (UINT id : members) {
            ids.Add(id);
        }
        figure.ChangeElementDataID(ids);
        ASSERT_TRUE(Doc().ChangeDrawData(figureId, figure));
    }

    void Click(const CDPoint& point, UINT flags = 0)
    {
        m_tool.OnLButtonDown(&m_view, flags, point);
        m_tool.OnLButtonUp(&m_view, flags, point);
    }
    void Drag(const CDPoint& from, const CDPoint& to, UINT flags = 0)
    {
        m_tool.OnLButtonDown(&m_view, flags, from);
        m_tool.OnMouseMove(&m_view, flags, CDPoint((from.X() + to.X()) / 2, (from.Y() + to.Y()) / 2));
        m_tool.OnMouseMove(&m_view, flags, to);
        m_tool.OnLButtonUp(&m_view, flags, to);
    }

    bool Selected(UINT id) { return Doc().IsDataSelected(id) != FALSE; }

    ProbeSelect m_tool;
    CountingPane m_pane;
};
