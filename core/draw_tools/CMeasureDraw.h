#pragma once
// Base of the dimension and leader tools. It holds the dimension style read
// from the profile section "Measure Style" (at a dimension's first click
// and again at its final one, so the stored element follows the style in
// force then), the switches a tool hands to the dimension it builds, the
// formatting of a measured value and the value text along a segment. It
// registers no type of its own.

#include "core/draw_tools/CDataDraw.h"

#include <QString>

#include <functional>
#include <initializer_list>

class CDSline;
class CJChar;

class CMeasureDraw : public CDataDraw {
    VRD_DECLARE_DYNCREATE(CMeasureDraw)
public:
    // The style of the profile section "Measure Style". The three gaps are
    // paper millimetres: the tools multiply them by the current layer's
    // scale; text sizes go to the text unscaled.
    struct MeasureStyle {
        double height = 0.0;
        double width = 0.0;
        double space = 0.0;
        BOOL bold = FALSE;
        BOOL italic = FALSE;
        int places = 3;
        // 0 millimetres, 1 centimetres, 2 metres.
        int units = 0;
        // Read and kept; the value text does not depend on it.
        BOOL zeroVisible = FALSE;
        BOOL comma = FALSE;
        // 1 half away from zero, 2 down, 3 up.
        int roundState = 1;
        // Read and kept; every arrow a tool sets is drawn.
        BOOL arrowVisible1 = TRUE;
        BOOL arrowVisible2 = TRUE;
        double assistOffset = 0.0;
        double assistOverHeight = 0.0;
        double valueFloat = 0.0;
    };
    // What a value measures: a length takes the unit, an angle never does,
    // nor does a value reported in its own unit (millimetres, square metres).
    enum class ValueKind { length, angle, ownUnit };

    CMeasureDraw() = default;
    explicit CMeasureDraw(DRAWTYPE type) : CDataDraw(type) {}

    // --- Element switches (no command of the program sets them) ---
    void SetDrawStateAssist(int shown1, int shown2);
    void SetDrawStateArrow1(UINT code, UINT inOut, double magnification);
    void SetDrawStateArrow2(UINT code, UINT inOut, double magnification);
    void SetDrawStateValue(int shown) { m_bDrawValue = shown; }
    void SetDrawMeasureData(int shown1, int shown2, UINT code1, UINT inOut1, double magnification1, UINT code2,
                            UINT inOut2, double magnification2, int valueShown);
    int IsDrawAssist1() const { return m_bDrawAssist1; }
    int IsDrawAssist2() const { return m_bDrawAssist2; }
    UINT GetDrawArrowCode1() const { return m_nArrowCode1; }
    UINT GetDrawArrowIOCode1() const { return m_nArrowIOCode1; }
    double GetDrawArrowMag1() const { return m_dArrowMag1; }
    UINT GetDrawArrowCode2() const { return m_nArrowCode2; }
    UINT GetDrawArrowIOCode2() const { return m_nArrowIOCode2; }
    double GetDrawArrowMag2() const { return m_dArrowMag2; }
    int IsDrawValue() const { return m_bDrawValue; }

    const MeasureStyle& GetMeasureStyle() const { return m_style; }
    // The base start, then the element switches back to no assist lines,
    // arrow codes 1 without in/out codes, magnifications 1 and no value.
    void InitializeFunc(ToolView* view) override;

protected:
    // Reads the style; the font code becomes that of the style's face name
    // (0 when the font table lacks it), the arrow codes, magnifications and
    // assist switches those of the style.
    void InitializeElement();
    // The value as the text of a dimension (unit, rounding, places,
    // thousands separators of the style).
    void ConvertValueToString(double value, QString& text, ValueKind kind = ValueKind::length) const;
    // The value text standing on the segment's midpoint and reading along
    // it; emptied for a value of 0 or an empty segment.
    void SetMeasureValue(double value, const CDSline& segment, CJChar& text) const;
    // The value text of every dimension: the style's sizes and faces, base
    // point bottom centre, horizontal writing.
    void SetValueText(CJChar& text, const QString& value, const CDPoint& position, double angle) const;

    // The first click of every dimension: the document's codes, the style,
    // the tool's in/out codes and the value shown; the working dimension
    // takes the codes (the value text the style's font).
    void BeginDimension(ToolView* view, UINT inOut1, UINT inOut2, CFigureData& working);
    // The first click of a dimension on a picked element: begun as above
    // with in/out codes 1 and inOut2 and no extension lines, then the
    // element at the point picked. The kind picked (IsSelectedData), 0 for
    // none; a kind not accepted shows the message, starts the tool again
    // and gives 0.
    UINT PickDimensionDatum(ToolView* view, UINT flags, const CDPoint& point, UINT inOut2, CFigureData& working,
                            std::initializer_list<UINT> accepted, const QString& wrongPick);
    // The first click of the dimensions of two clicked points (linear,
    // angle at a centre): begun with in/out codes 1 and 1, the point the
    // first pick and both band points, the band on.
    void BeginTwoPointDimension(ToolView* view, const CDPoint& point, CFigureData& working);
    // A move with the band on: the band follows the point, which in the
    // second point's step is the second pick as well.
    void MoveTwoPointBand(ToolView* view, const CDPoint& point, DRAWSTEP secondPointStep);
    // The scale of the tool's current layer; FALSE when the document's
    // layer table lacks the layer, and then nothing is built.
    BOOL CurrentLayerScale(ToolView* view, double& scale) const;
    // The font code of the value text (the style's, after InitializeElement).
    UINT MeasureFontCode() const { return m_nMeasureFonCode; }
    // Stores the dimension (one undo step, none when the document will not
    // store it, no arrow-map entry) and starts the tool again; the datum
    // point switch stays as it was.
    template <class Element>
    void StoreDimension(ToolView* view, const Element& element);
    // The final click: BandCurrent() at the position, the style read
    // again, the working dimension rebuilt there and stored.
    template <class Element>
    void StoreDimensionAt(ToolView* view, const CDPoint& position, const Element& working,
                          const std::function<void(const CDPoint&)>& buildAt);

    // --- Drawing ---
    // The dimension in its own colours at the scale of its layer (pen and
    // raster operation as the caller set them); nothing when the context
    // is null or the document lacks that layer.
    void DrawAtLayerScale(ToolView* view, CDC* pDC, CFigureData& dimension) const;
    // The band of the figure that figureAt gives for a point: mode 1 draws
    // it at the previous band point, then at the current one, and moves
    // on; 4 draws it at the previous point, 7 at the current one; 6 builds
    // it at the current point without drawing. A working dimension built
    // by figureAt thus ends as built at the latest point.
    void DrawBandAt(ToolView* view, CDC* pDC, const std::function<CFigureData*(const CDPoint&)>& figureAt);
    // The band of the segment from the first pick to the band points,
    // normalised (the step before the dimension's position).
    void DrawSegmentBand(ToolView* view, CDC* pDC);

private:
    int m_bDrawAssist1 = 0;
    int m_bDrawAssist2 = 0;
    UINT m_nArrowCode1 = 1;
    UINT m_nArrowIOCode1 = 0;
    double m_dArrowMag1 = 1.0;
    UINT m_nArrowCode2 = 1;
    UINT m_nArrowIOCode2 = 0;
    double m_dArrowMag2 = 1.0;
    int m_bDrawValue = 0;
    MeasureStyle m_style;
    UINT m_nMeasureFonCode = 1;
};

template <class Element>
void CMeasureDraw::StoreDimension(ToolView* view, const Element& element)
{
    const BOOL datumOn = c_bDatumOn;
    ElementBatch batch;
    batch.Add(element);
    StoreElements(view, batch);
    ChangeStateDatumPoint(datumOn);
}

template <class Element>
void CMeasureDraw::StoreDimensionAt(ToolView* view, const CDPoint& position, const Element& working,
                                    const std::function<void(const CDPoint&)>& buildAt)
{
    BandCurrent() = position;
    InitializeElement();
    buildAt(position);
    StoreDimension(view, working);
}
