#pragma once
// What every document test needs: the process-wide code tables put back
// afterwards, an empty in-memory profile and a recorder for message boxes.

#include "core/document/CVrdDoc.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CCompFigure.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CHatchValue.h"
#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"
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

// A line hatching at 45 degrees, 2 apart, in the outline `frame`.
inline CHatchValue MakeLineHatching(UINT frame, std::initializer_list<UINT> islands = {})
{
    CDSlineArray baseLines;
    baseLines.Add(MakeLine(0, 0, 10, 0));
    CHatchSpaceArray spaces;
    spaces.Add(2.0);
    CHatchSpaceArray angles;
    angles.Add(45.0);
    const CUIntArray islandIds = Ids(islands);
    return CHatchValue(frame, static_cast<UINT>(islandIds.GetSize()), islandIds, 1, 1, baseLines, spaces,
                       angles, 0);
}

// An embedded object with its item in the document's item list; its data ID.
inline UINT AddEmbeddedObject(CVrdDoc& doc, UINT layer = 1)
{
    auto* element = new CJOleData(CDRect(0, 0, 20, 10), layer);
    auto* item = new CVrdCntrItem(&doc, element);
    item->SetContent(QByteArray("chart"));
    element->SetCntrItem(item);
    doc.AddItem(item);
    return doc.AddDrawData(element);
}
