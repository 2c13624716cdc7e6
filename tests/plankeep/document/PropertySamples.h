/*
 * The Make functions build one figure value each and touch no document. AddOneOfEveryKind combines
 * them with figures it constructs directly, stores everything through AddDrawData and selects the
 * listed samples. IDs tie the steps together: an element that refers to another takes its ID, so
 * the referred element has to be stored first.
 */
#pragma once
// Small elements of every kind that the selection's properties reach, each
// on a given layer and with attribute codes 1, for the property and text
// size tests.

#include "tests/plankeep/document/DocumentTestSupport.h"

#include <functional>
#include <vector>

namespace property_samples {

// The one height fills two neighbouring arguments, so a caller who passes another height changes
// both together.
inline CJChar MakeText(double x, UINT layer, double height = 4.0)
{
    return CJChar(QStringLiteral("文字"), CDPoint(x, 0), height, height, 1.0, 0.0, 0.0, 0.0, 1, 1, FALSE, FALSE,
                  FALSE, layer, 1, 1, 0, 128, FALSE);
}

// Keeps the order of the list, which is the order of the vertices along a polyline; an empty list
// gives an empty array.
inline CDPointArray Points(std::initializer_list<CDPoint> points)
{
    CDPointArray out;
    for (const CDPoint& p : points) {
        out.Add(p);
    }
    return out;
}

inline CLineMeasure MakeLineMeasure(double x, UINT layer, const CJChar& value)
{
    CLineMeasure measure;
    // With x = 0 the dimension line runs from (0, 5) to (10, 5), and the extension lines rise from
    // y 0 to 6, one unit past it. The text is whatever the caller passes, not the length 10.
    measure.SetLineMeasure(CDSline(x, 5, x + 10, 5), TRUE, CDPoint(x, 0), CDSline(x, 0, x, 6), TRUE,
                           CDPoint(x + 10, 0), CDSline(x + 10, 0, x + 10, 6), 9, 1, CDPoint(x, 5), 1.0, 9, 1,
                           CDPoint(x + 10, 5), 1.0, TRUE, value, layer, 1, 1, 1, 1, FALSE);
    return measure;
}

inline CAngleMeasure MakeAngleMeasure(double x, UINT layer, const CJChar& value)
{
    CAngleMeasure measure;
    // A quarter arc of radius 10 from (x + 10, 0) to (x, 10). The flags ahead of the two extension
    // lines differ, TRUE then FALSE, so the sample covers both settings.
    measure.SetAngleMeasure(CDArc(x, 0, 10, 0, 0, 90), TRUE, CDPoint(x + 10, 0), CDSline(x + 9, 0, x + 10, 0), FALSE,
                            CDPoint(x, 10), CDSline(x, 9, x, 10), 6, 1, CDPoint(x + 10, 0), 1.0, 6, 1,
                            CDPoint(x, 10), 1.0, TRUE, value, layer, 1, 1, 1, 1, FALSE);
    return measure;
}

inline CRadiusMeasure MakeRadiusMeasure(double x, UINT layer, const CJChar& value)
{
    CRadiusMeasure measure;
    // Only the outer end (x + 10, 10) gets an arrow point; the diameter sample has one at both
    // ends.
    measure.SetRadiusMeasure(CDSline(x, 0, x + 10, 10), 6, 1, CDPoint(x + 10, 10), 1.0, TRUE, value, layer, 1, 1, 1,
                             1, FALSE);
    return measure;
}

inline CDiametMeasure MakeDiametMeasure(double x, UINT layer, const CJChar& value)
{
    CDiametMeasure measure;
    measure.SetDiametMeasure(CDSline(x, 0, x + 10, 10), 6, 1, CDPoint(x, 0), 1.0, 6, 1, CDPoint(x + 10, 10), 1.0,
                             TRUE, value, layer, 1, 1, 1, 1, FALSE);
    return measure;
}

inline CDrawerLine MakeLeader(double x, UINT layer, const CJChar& value)
{
    CDrawerLine leader;
    leader.SetDrawerLine(CDCline(Points({CDPoint(x, 0), CDPoint(x + 10, 10)})), 6, 1.0, TRUE, value, layer, 1, 1, 1,
                         1, FALSE);
    return leader;
}

// One stored element of a kind, named for the failure messages.
struct Sample {
    // Points at a string literal, so nothing has to free it.
    const char* kind;
    UINT id;
};

// One element of each of the 17 kinds the properties reach, all on layer 1
// and selected, plus the outline of the two hatchings and the member of
// the compound figure (neither selected).
inline std::vector<Sample> AddOneOfEveryKind(CVrdDoc& doc)
{
    const CJChar value = MakeText(0, 1);
    const UINT member = doc.AddDrawData(MakeLine(0, 20, 5, 20));
    // Both hatchings refer to this one outline. Its ID stays out of the samples, so the loop below
    // doesn't select it.
    const UINT frame = doc.AddDrawData(MakeOutline(10));
    CUIntArray members;
    members.Add(member);
    CCompFigure figure;
    figure.SetCompFigure(QStringLiteral("f"), members, 1, 1, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
    CHatchPaint fill;
    fill.SetHatchingPaint(frame, 0, CUIntArray(), 1, 1, 0);
    const CHatchValue hatching = MakeLineHatching(frame);

    // A braced list is evaluated from left to right, so the elements are stored in the order
    // written here.
    std::vector<Sample> samples = {
        {"dot marker", doc.AddDrawData(CDotMarker(5, 5, 1, 0.0, 1.0, 1, 1, 0))},
        {"line", doc.AddDrawData(MakeLine(0, 0, 10, 0))},
        {"polyline", doc.AddDrawData(CDCline(Points({CDPoint(0, 0), CDPoint(5, 5), CDPoint(10, 0)})))},
        {"circle", doc.AddDrawData(CDCircle(CDPoint(0, 0), 5.0))},
        {"arc", doc.AddDrawData(CDArc(CDPoint(0, 0), 5.0, 0, 10.0, 90.0))},
        {"ellipse", doc.AddDrawData(CDEllipse(CDPoint(0, 0), 5.0, 3.0, 0.0))},
        {"elliptic arc", doc.AddDrawData(CDEllipseArc(CDPoint(0, 0), 5.0, 3.0, 0.0, 0, 0.0, 90.0))},
        {"spline", doc.AddDrawData(
                       CDSpline(Points({CDPoint(0, 0), CDPoint(1, 1), CDPoint(2, 1), CDPoint(3, 0)})))},
        {"text", doc.AddDrawData(value)},
        {"compound figure", doc.AddDrawData(figure)},
        {"line dimension", doc.AddDrawData(MakeLineMeasure(0, 1, value))},
        {"angle dimension", doc.AddDrawData(MakeAngleMeasure(0, 1, value))},
        {"radius dimension", doc.AddDrawData(MakeRadiusMeasure(0, 1, value))},
        {"diameter dimension", doc.AddDrawData(MakeDiametMeasure(0, 1, value))},
        {"leader", doc.AddDrawData(MakeLeader(0, 1, value))},
        {"solid fill", doc.AddDrawData(fill)},
        {"line hatching", doc.AddDrawData(hatching)},
    };
    for (const Sample& sample : samples) {
        // An ID of 0 counts as a failed store. EXPECT_NE doesn't stop the function, so the
        // remaining kinds are still checked.
        EXPECT_NE(sample.id, 0u) << sample.kind;
        doc.SetSelectDataID(sample.id);
    }
    return samples;
}

}  // namespace property_samples
