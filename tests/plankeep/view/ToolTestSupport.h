#pragma once
// What every tool test needs: the process-wide code tables and the
// class-wide tool state put back afterwards, an in-memory profile, a
// document and the test view showing it, and a tool that opens the base
// class's protected operations to the tests.

#include "core/document/CVrdDoc.h"
#include "core/view/CCadFunc.h"
#include "figures/codes/CodeTablesGuard.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"
#include "tests/plankeep/view/TestToolView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A plain tool with the protected operations and state made public.
class ProbeTool : public CCadFunc {
public:
    using CCadFunc::DrawingMousePoint;
    using CCadFunc::DrawProcessPoint;
    using CCadFunc::Grid;
    using CCadFunc::GridDivisionsX;
    using CCadFunc::GridDivisionsY;
    using CCadFunc::GridPitchX;
    using CCadFunc::GridPitchY;
    using CCadFunc::InitializeSnapMode;
    using CCadFunc::ResizeCurrentScale;
    using CCadFunc::ResizeDataScale;
    int CurrentSnapKind() const { return m_currentSnapKind; }
    CDPoint CurrentSnapPoint() const { return m_currentSnapPoint; }
    void SetCurrentSnap(int kind, const CDPoint& point)
    {
        m_currentSnapKind = kind;
        m_currentSnapPoint = point;
    }
    COLORREF RubberBandColor() const { return m_rubberBandColor; }
};

class ToolTest : public ::testing::Test {
protected:
    ToolTest() { CCadFunc::ResetClassState(); }
    ~ToolTest() override { CCadFunc::ResetClassState(); }

    // A new document read from the profile as it is now, shown in the view.
    CVrdDoc& NewDocument()
    {
        m_doc = std::make_unique<CVrdDoc>();
        m_view.SetDocument(m_doc.get());
        return *m_doc;
    }
    CVrdDoc& Doc() { return m_doc ? *m_doc : NewDocument(); }

    // The snap kinds enabled in the profile (the others off), snapping on.
    void EnableSnapKinds(const std::vector<int>& kinds)
    {
        static const char* const keys[] = {"SnapDot",       "SnapTip",     "SnapMiddle", "SnapCenter",   "SnapQuart",
                                            "SnapIntersect", "SnapTangent", "SnapOnline", "SnapPerpendic"};
        const QString section = QStringLiteral("SnapModeProperty");
        Profile::WriteProfileInt(section, QStringLiteral("SnapState"), 1);
        for (int kind = 1; kind <= 9; ++kind) {
            Profile::WriteProfileInt(section, QString::fromLatin1(keys[kind - 1]), 0);
        }
        for (int kind : kinds) {
            Profile::WriteProfileInt(section, QString::fromLatin1(keys[kind - 1]), 1);
        }
    }

    // Free mode with snapping: cross cursor shown, no grid, no orthogonal mode.
    static void FreeSnapMode()
    {
        CCadFunc::c_bCrsCursor = TRUE;
        CCadFunc::c_bOnGrid = FALSE;
        CCadFunc::c_bRectangular = FALSE;
        CCadFunc::c_bSnapOn = TRUE;
    }

    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
    std::unique_ptr<CVrdDoc> m_doc;
    TestToolView m_view;
};
