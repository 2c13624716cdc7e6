#pragma once
// The rounded polyline: an open polyline whose interior corners are rounded
// with one radius per interior vertex. From the vertexes and radiuses it
// generates its drawn shape, straight elements under the even keys 0, 2, ...
// and fillet arcs under the odd keys 1, 3, ..., which it owns, stores and
// draws; every change of a vertex or a radius generates them again. With
// n >= 3 vertexes there are at least n - 2 radiuses. Record: the base
// record, the element number, the vertexes, the radiuses, then both maps.

#include "figures/elements/CDArc.h"
#include "figures/elements/CDSline.h"
#include "platform/CMap.h"

using CArcLineSlineMap = CMap<UINT, UINT, CDSline, CDSline&>;
using CArcLineArcMap = CMap<UINT, UINT, CDArc, CDArc&>;

class CArcLine : public CFigureData {
    VRD_DECLARE_SERIAL(CArcLine)
public:
    CArcLine() = default;
    CArcLine(const CDPointArray& vertexes, const CArray<double>& radiuses);
    CArcLine(const CDPointArray& vertexes, const CArray<double>& radiuses, UINT layer, UINT color,
             UINT penType, UINT penWidth, int select);
    // Copies the whole base part and the vertexes and radiuses; the shape is
    // generated anew.
    CArcLine(const CArcLine& other);
    // As SetArcLine(other): the font code becomes 1 and the shape is generated.
    CArcLine& operator=(const CArcLine& other);
    ~CArcLine() override = default;

    // --- Setting (each empties the element and its codes first) ---
    void SetArcLine(const CDPointArray& vertexes, const CArray<double>& radiuses);
    void SetArcLine(const CDPointArray& vertexes, const CArray<double>& radiuses, UINT layer, UINT color,
                    UINT penType, UINT penWidth, int select);
    void SetArcLine(const CArcLine& other);
    void SetArcLineEmpty();

    // --- Reading ---
    BOOL GetVertexes(CDPointArray& vertexes) const;
    BOOL GetRadiuses(CArray<double>& radiuses) const;
    BOOL GetSlineElement(CArcLineSlineMap& slines) const;
    BOOL GetArcElement(CArcLineArcMap& arcs) const;
    BOOL GetVertexPoint(int index, CDPoint& point) const;
    BOOL GetCornerRadius(int index, double& radius) const;
    CDPoint StartPt() const;
    CDPoint EndPt() const;
    // Along the vertexes; the roundings do not shorten it.
    double Length() const;
    UINT GetElementNumber() const { return m_elementNumber; }
    BOOL PtOnArcLine(const CDPoint& point) const;

    // --- Editing (each generates the shape again) ---
    BOOL ChangeVertexPoint(int index, const CDPoint& point);
    BOOL ChangeCornerRadius(int index, double radius);
    // The index of the new (or equal last) vertex; the radius belongs to the
    // corner at the vertex that was last before and is dropped for the first
    // two vertexes.
    int AddVertexPoint(const CDPoint& point, double radius);

    // --- Comparing and moving ---
    using CFigureData::Equals;
    // Vertexes and radiuses, codes, select state and rectangle; the generated
    // elements and the element number are not compared.
    virtual BOOL Equals(const CArcLine& other) const;
    bool operator==(const CArcLine& other) const { return Equals(other) != 0; }
    bool operator!=(const CArcLine& other) const { return !Equals(other); }
    CArcLine& operator+=(const CDSize& d);
    CArcLine& operator-=(const CDSize& d);
    CArcLine operator+(const CDSize& d) const;
    CArcLine operator-(const CDSize& d) const;

    // --- Overrides ---
    void InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer,
                                const CDRectArray* rects = nullptr) override;
    BOOL IsDataEmpty() const override;
    void RotatePoint(const CDPoint& centre, double angle) override;
    void ReversalPoint(const CDPoint& a, const CDPoint& b) override;
    // Scales the vertexes; the corner radiuses keep their size.
    void ModifySize(const CDPoint& base, double ratio) override;
    BOOL LineOnRect(const CDRect& rect) const override;
    BOOL LineInRect(const CDRect& rect) const override;
    BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int tipMarkers,
                   COLORREF penColor, int fill, COLORREF fillColor) override;

    void Serialize(CArchive& ar) override;

protected:
    // From the vertexes alone, as for a polyline.
    void SetCircumRect() override;

private:
    // Rounds each corner in vertex order; a radius list shorter than n - 2
    // raises CInvalidArgException at the first missing radius.
    BOOL SetArcLineShape();
    void GenerateAndBound();

    UINT m_elementNumber = 0;
    CDPointArray m_vertexes;
    CArray<double> m_radiuses;
    CArcLineSlineMap m_slines;
    CArcLineArcMap m_arcs;
};
