#pragma once
// Shared setup of the hatch-line tests: a document whose layer 1 has the
// scale of the drawing (so display and element millimetres agree) and
// whose layer 2 has half of it, and comparisons of line lists.

#include "tests/plankeep/document/DocumentTestSupport.h"

#include <string>
#include <vector>

struct Segment {
    double x1, y1, x2, y2;
};

class HatchToolTest : public DocumentTest {
protected:
    HatchToolTest()
    {
        CDrawLayer layer;
        m_doc.SearchLayerData(1, layer);
        layer.ChangeLayerScale(m_doc.DrawScale());
        m_doc.ChangeLayerData(1, layer);
        m_doc.SearchLayerData(2, layer);
        layer.ChangeLayerScale(m_doc.DrawScale() / 2.0);
        m_doc.ChangeLayerData(2, layer);
    }

    void SetLayerState(UINT code, BOOL show, BOOL lock)
    {
        CDrawLayer layer;
        m_doc.SearchLayerData(code, layer);
        layer.ChangeShowState(show);
        layer.ChangeLockState(lock);
        m_doc.ChangeLayerData(code, layer);
    }

    CVrdDoc m_doc;
};

inline CDPointArray Points(std::initializer_list<CDPoint> points)
{
    CDPointArray array;
    for (const CDPoint& p : points) {
        array.Add(p);
    }
    return array;
}

inline std::string Describe(const CDSlineArray& lines)
{
    std::string text;
    for (const CDSline& line : lines) {
        text += "(" + std::to_string(line.StartPtX()) + ", " + std::to_string(line.StartPtY()) + ")-("
                + std::to_string(line.EndPtX()) + ", " + std::to_string(line.EndPtY()) + ") ";
    }
    return text;
}

// The lines match the segments in order, each end within 0.0001.
inline ::testing::AssertionResult SameLines(const CDSlineArray& lines, const std::vector<Segment>& expected)
{
    bool same = lines.GetSize() == static_cast<qsizetype>(expected.size());
    for (qsizetype i = 0; same && i < lines.GetSize(); ++i) {
        const Segment& e = expected[static_cast<size_t>(i)];
        same = std::fabs(lines[i].StartPtX() - e.x1) < 1e-4 && std::fabs(lines[i].StartPtY() - e.y1) < 1e-4
               && std::fabs(lines[i].EndPtX() - e.x2) < 1e-4 && std::fabs(lines[i].EndPtY() - e.y2) < 1e-4;
    }
    if (same) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << Describe(lines);
}
