#pragma once
// What every document test needs: the process-wide code tables put back
// afterwards, an empty in-memory profile and a recorder for message boxes.

#include "core/document/CVrdDoc.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CCompFigure.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <initializer_list>

class DocumentTest : public ::testing::Test {
protected:
    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
};

inline CDSline MakeLine(double x1, double y1, double x2, double y2, UINT layer = 1)
{
    return CDSline(x1, y1, x2, y2, layer, 1, 1, 1, 0);
}

// The IDs as an array, in the order given.
inline CUIntArray Ids(std::initializer_list<UINT> ids)
{
    CUIntArray out;
    for (UINT id : ids) {
        out.Add(id);
    }
    return out;
}

// A compound figure of the members, with no offset, turn or scaling.
inline CCompFigure MakeFigure(const QString& name, std::initializer_list<UINT> members)
{
    CCompFigure figure;
    figure.SetCompFigure(name, Ids(members), 1, 1, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
    return figure;
}

// A closed right triangle with legs of `size`, as a hatching outline.
inline CCompoundCurve MakeOutline(double size)
{
    CDPointArray corners;
    corners.Add(CDPoint(0, 0));
    corners.Add(CDPoint(size, 0));
    corners.Add(CDPoint(size, size));
    corners.Add(CDPoint(0, 0));
    CCompoundCurve outline;
    outline.SetCompoundCurve(CDCline(corners), 1);
    return outline;
}
