#pragma once
// A registered tool of a family whose own tool is not built yet: it holds
// its family's type number, changes nothing and records which events it
// received, in order. The registry builds one per such row of its tables;
// the tool itself takes its place there when it exists.

#include "core/view/CCadFunc.h"

#include <vector>

// The events a stand-in records.
enum class ToolEvent {
    initialize,
    startDialog,
    closeDialog,
    redraw,
    keyDown,
    leftDown,
    leftUp,
    leftDoubleClick,
    mouseMove,
    mouseWheel,
    rightDown,
    rightUp,
};

template <class Family>
class ToolStandIn : public Family {
public:
    explicit ToolStandIn(int type) : Family(type) {}

    const std::vector<ToolEvent>& ReceivedEvents() const { return m_events; }
    void ClearReceivedEvents() { m_events.clear(); }

    void InitializeFunc(ToolView* view) override
    {
        Family::InitializeFunc(view);
        m_events.push_back(ToolEvent::initialize);
    }
    void StartDialog(ToolView*) override { m_events.push_back(ToolEvent::startDialog); }
    void CloseDialog(ToolView*) override { m_events.push_back(ToolEvent::closeDialog); }
    void RedrawTmpData(ToolView*, CDC*) override { m_events.push_back(ToolEvent::redraw); }
    void OnKeyDown(ToolView*, UINT, UINT, UINT) override { m_events.push_back(ToolEvent::keyDown); }
    void OnLButtonDown(ToolView*, UINT, const CDPoint&) override { m_events.push_back(ToolEvent::leftDown); }
    void OnLButtonUp(ToolView*, UINT, const CDPoint&) override { m_events.push_back(ToolEvent::leftUp); }
    void OnLButtonDblClk(ToolView*, UINT, const CDPoint&) override { m_events.push_back(ToolEvent::leftDoubleClick); }
    void OnMouseMove(ToolView*, UINT, const CDPoint&) override { m_events.push_back(ToolEvent::mouseMove); }
    void OnMouseWheel(ToolView*, UINT, short, const CDPoint&) override { m_events.push_back(ToolEvent::mouseWheel); }
    void OnRButtonDown(ToolView*, UINT, const CDPoint&) override { m_events.push_back(ToolEvent::rightDown); }
    void OnRButtonUp(ToolView*, UINT, const CDPoint&) override { m_events.push_back(ToolEvent::rightUp); }

private:
    std::vector<ToolEvent> m_events;
};
