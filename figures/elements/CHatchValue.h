#pragma once
// The line hatching: up to four families of parallel lines drawn through the
// hatch region. Family i is base line i (its start point anchors the family,
// its codes are those of the drawn lines), spacing i (perpendicular distance
// between neighbours, drawing units) and angle i (degrees). The transforms
// keep angles in [0, 360) and spacings positive. Record: the CHatching
// record, the line number, then the counted base lines, spacings, angles.

#include "figures/elements/CHatching.h"

using CHatchSpaceArray = CArray<double, double>;

class CHatchValue : public CHatching {
    VRD_DECLARE_SERIAL(CHatchValue)
public:
    static constexpr UINT kMaxFamilies = 4;

    CHatchValue() = default;
    CHatchValue(UINT frameId, UINT islandNumber, const CUIntArray& islandIds, UINT layer, UINT lineNumber,
                const CDSlineArray& baseLines, const CHatchSpaceArray& spaces, const CHatchSpaceArray& angles,
                int select);
    CHatchValue(const CHatchValue& other);
    CHatchValue& operator=(const CHatchValue& other);
    ~CHatchValue() override = default;

    // --- Setting ---
    void SetHatchingValue(UINT frameId, UINT islandNumber, const CUIntArray& islandIds, UINT layer,
                          UINT lineNumber, const CDSlineArray& baseLines, const CHatchSpaceArray& spaces,
                          const CHatchSpaceArray& angles, int select);
    void SetHatchingValue(const CHatchValue& other) { Copy(other); }
    void SetHatchingValueEmpty();

    // --- Families ---
    UINT GetHatchingLineNumber() const { return m_lineNumber; }
    // FALSE (out untouched) when the list is empty.
    BOOL GetHatchingLines(CDSlineArray& out) const;
    BOOL GetHatchingSpaces(CHatchSpaceArray& out) const;
    BOOL GetHatchingAngles(CHatchSpaceArray& out) const;
    // FALSE only when frame, line number and all three lists are present.
    BOOL IsHatchingValueEmpty() const;
    // FALSE when four families exist.
    BOOL AddHatchingLine(const CDSline& baseLine, double spacing, double angle);
    // Index from 1; FALSE without a frame, without families or for an index
    // outside 1..line number.
    BOOL ChangeHatchingLine(UINT index, const CDSline& baseLine, double spacing, double angle);
    BOOL RemoveHatchingLine(UINT index);

    // --- Typed copy and comparison (spacings and angles exactly) ---
    using CHatching::Copy;
    using CHatching::Equals;
    void Copy(const CHatchValue& other);
    BOOL Equals(const CHatchValue& other) const;
    bool operator==(const CHatchValue& other) const { return Equals(other) != 0; }
    bool operator!=(const CHatchValue& other) const { return !Equals(other); }

    // --- Moving the base lines ---
    CHatchValue& operator+=(const CDSize& d);
    CHatchValue& operator-=(const CDSize& d);
    CHatchValue operator+(const CDSize& d) const;
    CHatchValue operator-(const CDSize& d) const;

    // --- Overrides: codes go to every base line too ---
    UINT ChangeLayerCode(UINT code) override;
    UINT ChangeColorCode(UINT code) override;
    UINT ChangeTypeCode(UINT code) override;
    UINT ChangeWidthCode(UINT code) override;
    UINT ChangeFontCode(UINT code) override;
    int ChangeSelectState(int state) override;
    void InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer,
                                const CDRectArray* rects = nullptr) override;
    void RotatePoint(const CDPoint& centre, double angle) override;
    void ReversalPoint(const CDPoint& a, const CDPoint& b) override;
    void ModifySize(const CDPoint& base, double ratio) override;
    void Resize(const CDPoint& base, double ratioX, double ratioY) override;
    // Draws every family across the region built by CreateHatchingFrame and
    // consumes it; 0 and the region kept when there is nothing to draw or
    // the region is missing or empty. With the fill switch off the anchors
    // are scaled by drawing scale / layer scale.
    BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int tipMarkers,
                   COLORREF penColor, int fill, COLORREF fillColor) override;

    void Serialize(CArchive& ar) override;

protected:
    void InitializeLineElements() override;
    // Draws the members of one family that cross the clip box of the
    // context. Nothing for a spacing that is not finite and positive or an
    // angle that is not finite.
    void DrawingProcInfiniteLine(CDC* pDC, UINT wndScale, UINT drwScale, UINT layerScale, const CDSline& baseLine,
                                 double spacing, double angle, COLORREF penColor) const;

private:
    // Families for which all three lists have an entry.
    qsizetype FamilyCount() const;
    bool IsIndexValid(UINT index) const;

    UINT m_lineNumber = 0;
    CDSlineArray m_baseLines;
    CHatchSpaceArray m_spaces;
    CHatchSpaceArray m_angles;
};
