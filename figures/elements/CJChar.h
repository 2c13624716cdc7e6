#pragma once
// The text element: lines of characters (separated by "\n") placed at a text
// point, with character height, width, spacing and line spacing in paper
// millimetres, a rotation and a slant in degrees, one of nine base points
// of the text box, font attributes and a GDI character set. Its line
// elements are always the 2 mm square around the text point, which carries
// the point through the layer scaling. The outline (the text box as a closed
// five-point polygon in drawing millimetres) and the display data are laid
// out by InitializeDrawElements; the editing operations leave them as they
// were. Record: base record, text point, marker "## START JCHAR DATA ##",
// version word, text, sizes, codes, background clip, outline (an older
// layout without marker, version and clip is still read).

#include "figures/elements/CFigureData.h"
#include "figures/geometry/CDSize.h"

#include <QString>

using CPointArray = CArray<CPoint, const CPoint&>;

class CJChar : public CFigureData {
    VRD_DECLARE_SERIAL(CJChar)
public:
    // Assignment copies every field unchanged, so a map may load an
    // archived element where it is stored.
    using ArchiveLoadsInPlace = CJChar;

    // Record version written by every store.
    static constexpr UINT kDataVersion = 0x0101270F;
    // The string that opens the fields of the current record layout.
    static const QString& DataMarker();

    // --- Construction (values stored as passed, no range checks) ---
    CJChar() = default;
    // Base codes 1, not selected, character set 128.
    CJChar(const QString& text, const CDPoint& textPoint, double height, double width, double space,
           double lineSpace, double rotAngle, double slant, UINT basePt, UINT direct, BOOL bold, BOOL italic,
           BOOL underline, BOOL bkClip);
    // Pen type and pen width codes 1.
    CJChar(const QString& text, const CDPoint& textPoint, double height, double width, double space,
           double lineSpace, double rotAngle, double slant, UINT basePt, UINT direct, BOOL bold, BOOL italic,
           BOOL underline, UINT layer, UINT color, UINT font, int select, UINT charset, BOOL bkClip);
    CJChar(const CJChar& other);
    CJChar& operator=(const CJChar& other);

    // --- Setting (SetCharEmpty first, then as the matching constructor) ---
    void SetChar(const QString& text, const CDPoint& textPoint, double height, double width, double space,
                 double lineSpace, double rotAngle, double slant, UINT basePt, UINT direct, BOOL bold,
                 BOOL italic, BOOL underline, BOOL bkClip);
    void SetChar(const QString& text, const CDPoint& textPoint, double height, double width, double space,
                 double lineSpace, double rotAngle, double slant, UINT basePt, UINT direct, BOOL bold,
                 BOOL italic, BOOL underline, UINT layer, UINT color, UINT font, int select, UINT charset,
                 BOOL bkClip);
    void SetChar(const CJChar& other) { Copy(other); }
    // Everything back to the defaults except the data version.
    void SetCharEmpty();
    // The outline becomes the points; the rectangle their bounding box.
    void SetCircumRectPoints(const CDPointArray& points);

    // --- Fields ---
    const QString& CharData() const { return m_text; }
    CDPoint PtText() const { return m_textPoint; }
    double Height() const { return m_height; }
    double Width() const { return m_width; }
    double Space() const { return m_space; }
    double LineSpace() const { return m_lineSpace; }
    double RotAngle() const { return m_rotAngle; }
    double Slant() const { return m_slant; }
    UINT BasePt() const { return m_basePt; }
    UINT Direct() const { return m_direct; }
    BOOL IsWeight() const { return m_bold; }
    BOOL IsItalic() const { return m_italic; }
    BOOL IsUnderline() const { return m_underline; }
    UINT Charset() const { return m_charset; }
    BOOL IsBkClip() const { return m_bkClip; }
    UINT DataVersion() const { return m_version; }
    const CDPointArray& OutlinePoints() const { return m_outline; }
    // Display data of the last layout: the text point in logical units and
    // the four sizes times the layer factor.
    CPoint DevTextOrigin() const { return m_devOrigin; }
    double DispHeight() const { return m_dispHeight; }
    double DispWidth() const { return m_dispWidth; }
    double DispSpace() const { return m_dispSpace; }
    double DispLineSpace() const { return m_dispLineSpace; }

    // --- Changing one field: each returns the old value and stores the new
    // one only when it lies in its range and differs ---
    BOOL ChangeCharData(const QString& text);
    // Rebuilds the line elements; the outline stays.
    CDPoint ChangeTextPoint(const CDPoint& point);
    double ChangeHeight(double value);       // > 0
    double ChangeWidth(double value);        // > 0
    double ChangeSpace(double value);        // >= 0
    double ChangeLineSpace(double value);    // >= 0
    double ChangeRotAngle(double value);     // [0, 360)
    double ChangeSlant(double value);        // [-85, 85]
    UINT ChangeBasePt(UINT code);            // 1..9
    UINT ChangeDirect(UINT code);            // 1 or 2
    // FALSE (nothing stored) for an empty text.
    BOOL ChangeWeight(BOOL flag);
    BOOL ChangeItalic(BOOL flag);
    BOOL ChangeUnderline(BOOL flag);
    BOOL ChangeBkClip(BOOL flag);

    // No characters, or a height or width of exactly 0.
    BOOL IsCharEmpty() const;

    // --- Moving (the outline moves along) ---
    CJChar& operator+=(const CDSize& d);
    CJChar& operator-=(const CDSize& d);
    CJChar operator+(const CDSize& d) const;
    CJChar operator-(const CDSize& d) const;
    // With positionOnly the text point is scaled and the outline moved
    // along, the character sizes kept.
    void ModifySize(const CDPoint& base, double ratio, BOOL positionOnly);

    // --- Layout (logical units; factors a and b turn paper millimetres
    // into logical units as floor(a * v * b + 0.5)) ---
    // The lines: each but the last trimmed, empty lines at the end dropped.
    void CharToCharacters(CStringArray& lines) const;
    // Measured with the context's current font (no spacing added).
    LONG CharHeight(CDC* pDC) const;
    LONG CharLength(CDC* pDC) const;
    // From the sizes.
    LONG CharHeight(const UINT& a, const UINT& b) const;
    LONG CharLength(const UINT& a, const UINT& b) const;
    // The text box around the origin for the base point ((0,0,0,0) for a
    // base point outside 1..9); Y up, so top > bottom.
    CRect CharRect(CDC* pDC, const CPoint& origin) const;
    CRect CharRect(const UINT& a, const UINT& b, const CPoint& origin) const;
    // The box turned about the origin by tenths of a degree, as a closed
    // five-point polygon from its top-left corner.
    void CharRectPoints(CDC* pDC, const CPoint& origin, LONG angleTenths, CPointArray& points) const;
    void CharRectPoints(const UINT& a, const UINT& b, const CPoint& origin, LONG angleTenths,
                        CPointArray& points) const;

    // --- Typed copy and comparison ---
    using CFigureData::Copy;
    using CFigureData::Equals;
    virtual void Copy(const CJChar& other);
    // Background clip, outline, version and display data are not compared.
    virtual BOOL Equals(const CJChar& other) const;
    bool operator==(const CJChar& other) const { return Equals(other) != 0; }
    bool operator!=(const CJChar& other) const { return !Equals(other); }

    // --- Overrides ---
    // Lays the text out for the draw parameters: display sizes, device text
    // origin, outline, rectangle and the one outline polyline.
    void InitializeDrawElements(UINT wndScale, UINT drwScale, const CDrawLayer& layer,
                                const CDRectArray* rects = nullptr) override;
    BOOL IsDataEmpty() const override { return IsCharEmpty(); }
    void RotatePoint(const CDPoint& centre, double angle) override;
    // Moves the box to the mirrored place of its centre without turning it
    // over, and keeps the rotation readable (never strictly in (90, 270)).
    void ReversalPoint(const CDPoint& a, const CDPoint& b) override;
    void ModifySize(const CDPoint& base, double ratio) override;
    void Resize(const CDPoint& base, double ratioX, double ratioY) override;
    BOOL LineOnRect(const CDRect& rect) const override;
    BOOL LineInRect(const CDRect& rect) const override;
    // Each character by its own text output along the rotated base line; the
    // fill switch draws the outline instead. Uses the layer scale, not the
    // drawing scale.
    BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int tipMarkers,
                   COLORREF penColor, int fill, COLORREF fillColor) override;

    void Serialize(CArchive& ar) override;

protected:
    void InitializeLineElements() override;

private:
    // Puts the display sizes in place of the four sizes for one layout or
    // drawing call, and the sizes back when it ends (on every path).
    class DisplaySizesInPlace {
    public:
        explicit DisplaySizesInPlace(CJChar& text);
        ~DisplaySizesInPlace();
        DisplaySizesInPlace(const DisplaySizesInPlace&) = delete;
        DisplaySizesInPlace& operator=(const DisplaySizesInPlace&) = delete;

    private:
        CJChar& m_text;
        double m_height, m_width, m_space, m_lineSpace;
    };

    void SetFields(const QString& text, const CDPoint& textPoint, double height, double width, double space,
                   double lineSpace, double rotAngle, double slant, UINT basePt, UINT direct, BOOL bold,
                   BOOL italic, BOOL underline, BOOL bkClip);
    // Rectangle from the outline, then the line elements.
    void OutlineChanged();
    void MoveBy(double dx, double dy);
    CRect BoxAround(LONG length, LONG height, const CPoint& origin) const;
    static void TurnBox(const CRect& box, const CPoint& origin, LONG angleTenths, CPointArray& points);
    // Logical units of one character along its line: a full-width character
    // takes the width, any other half of it.
    static LONG Advance(QChar ch, UINT a, UINT b, double width);
    // The draw elements become the one polyline of the device outline.
    void SetOutlineDrawElements(const CPointArray& devicePoints);
    // Text output of every character; FALSE when nothing was output or an
    // output failed.
    BOOL DrawCharacters(CDC* pDC, UINT wndScale, UINT layerScale) const;
    // Cuts the outline out of the context's clip region.
    BOOL ClipBackground(CDC* pDC) const;

    QString m_text;
    CDPoint m_textPoint;
    double m_height = 0.0;
    double m_width = 0.0;
    double m_space = 0.0;
    double m_lineSpace = 0.0;
    double m_rotAngle = 0.0;
    double m_slant = 0.0;
    UINT m_basePt = 1;
    UINT m_direct = 1;
    BOOL m_bold = FALSE;
    BOOL m_italic = FALSE;
    BOOL m_underline = FALSE;
    UINT m_charset = 128;
    BOOL m_bkClip = FALSE;
    // Beside the other 32-bit fields, where it needs no padding.
    UINT m_version = kDataVersion;
    CDPointArray m_outline;
    CPoint m_devOrigin;
    double m_dispHeight = 0.0;
    double m_dispWidth = 0.0;
    double m_dispSpace = 0.0;
    double m_dispLineSpace = 0.0;
};
