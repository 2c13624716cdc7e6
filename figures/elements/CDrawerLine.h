#pragma once
// The leader: a polyline path whose first point is the arrow end, one
// arrowhead from the arrow table that is always drawn there, and the
// finished leader text. Path and text are owned, never null and always
// archived; the leader's own line elements stay empty. Record: base, path,
// text, arrow code, magnification, text flag.

#include "figures/elements/CDCline.h"
#include "figures/elements/CJChar.h"

#include <memory>

class CDrawerLine : public CFigureData {
    VRD_DECLARE_SERIAL(CDrawerLine)
public:
    CDrawerLine();
    CDrawerLine(const CDrawerLine& other);
    CDrawerLine& operator=(const CDrawerLine& other);
    ~CDrawerLine() override;

    // --- Setting ---
    // The parts keep their own codes.
    void SetDrawerLine(const CDCline& path, UINT arrowCode, double magnification, BOOL showValue,
                       const CJChar& text);
    // Stores the six into the leader unchecked; the path and the text get
    // the codes and the select state (the path font 1, the text pen type
    // and width 1).
    void SetDrawerLine(const CDCline& path, UINT arrowCode, double magnification, BOOL showValue,
                       const CJChar& text, UINT layer, UINT color, UINT penType, UINT penWidth, UINT font,
                       BOOL select);
    void SetDrawerLine(const CDrawerLine& other) { Copy(other); }
    void SetDrawerLineEmpty();

    // --- Reading ---
    const CDCline& DrawerLine() const { return *m_path; }
    const CJChar& DrawerValue() const { return *m_text; }
    UINT ArrowCode() const { return m_arrowCode; }
    double ArrowMagnification() const { return m_magnification; }
    BOOL IsDrawerValue() const { return m_showValue; }
    // (0, 0) for a path without points.
    CDPoint DrawerLineStartPoint() const;
    CDPoint DrawerLineEndPoint() const;
    BOOL IsDrawerLineEmpty() const { return m_path->IsClineEmpty(); }

    // --- Changing ---
    BOOL ChangeDrawerLine(const CDCline& path);
    // Unchecked; the previous value.
    UINT ChangeArrowCode(UINT code);
    double ChangeArrowMagnification(double magnification);
    BOOL ChangeStateDrawerValue(BOOL flag);
    // FALSE for an empty text or one of zero height or width.
    BOOL ChangeDrawerValue(const CJChar& text);

    // --- Moving ---
    CDrawerLine& operator+=(const CDSize& d);
    CDrawerLine& operator-=(const CDSize& d);
    CDrawerLine operator+(const CDSize& d) const;
    CDrawerLine operator-(const CDSize& d) const;

    // --- Typed copy and comparison ---
    using CFigureData::Copy;
    using CFigureData::Equals;
    void Copy(const CDrawerLine& other);
    BOOL Equals(const CDrawerLine& other) const;
    bool operator==(const CDrawerLine& other) const { return Equals(other) != 0; }
    bool operator!=(const CDrawerLine& other) const { return !Equals(other); }

    // --- Overrides ---
    UINT ChangeLayerCode(UINT code) override;
    UINT ChangeColorCode(UINT code) override;
    UINT ChangeTypeCode(UINT code) override;
    UINT ChangeWidthCode(UINT code) override;
    UINT ChangeFontCode(UINT code) override;
    int ChangeSelectState(int state) override;
    void InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer,
                                const CDRectArray* rects = nullptr) override;
    BOOL IsDataEmpty() const override { return m_path->IsDataEmpty(); }
    void RotatePoint(const CDPoint& centre, double angle) override;
    void ReversalPoint(const CDPoint& a, const CDPoint& b) override;
    void ModifySize(const CDPoint& base, double ratio) override;
    void Resize(const CDPoint& base, double ratioX, double ratioY) override;
    BOOL LineOnRect(const CDRect& rect) const override;
    BOOL LineInRect(const CDRect& rect) const override;
    // Nothing, FALSE, for a path of fewer than two points; else the path,
    // the arrowhead at its first point pointing away from the path, and the
    // text; TRUE.
    BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int tipMarkers,
                   COLORREF penColor, int fill, COLORREF fillColor) override;

    void Serialize(CArchive& ar) override;

protected:
    void InitializeLineElements() override;

private:
    std::unique_ptr<CDCline> m_path;
    UINT m_arrowCode = 1;
    double m_magnification = 1.0;
    BOOL m_showValue = FALSE;
    std::unique_ptr<CJChar> m_text;
};
