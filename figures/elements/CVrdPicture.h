#pragma once
// A raster picture placed in the drawing: a device-independent bitmap
// (header fields, optional colour table, pixel rows padded to 32-bit words)
// with a plot point in millimetres, two magnifications, a rotation angle
// (kept, not drawn) and a constant alpha for screen drawing. The picture
// owns its colour table and pixel rows; every copy gets its own. Its record
// embeds a complete BMP file image, whose sizes are checked on loading
// against named limits and the bytes left before anything is allocated.

#include "figures/elements/CFigureData.h"
#include "figures/geometry/CDSize.h"
#include "platform/BitmapHeaders.h"
#include "platform/CArchive.h"

#include <memory>
#include <vector>

class CBitmap;

class CVrdPicture : public CFigureData {
    VRD_DECLARE_SERIAL(CVrdPicture)
public:
    // Limits of a loaded bitmap; larger claims are refused, not allocated.
    static constexpr long long kMaxSide = 1LL << 16;
    static constexpr long long kMaxPixels = 1LL << 27;
    // Info header plus colour table (or masks) of one record.
    static constexpr long long kMaxInfoBlock = 1LL << 20;

    CVrdPicture() = default;
    CVrdPicture(const CVrdPicture& other);
    CVrdPicture& operator=(const CVrdPicture& other);
    ~CVrdPicture() override = default;

    // --- Content ---
    // Stores the fields with the height negated; recomputes the rectangle.
    void SetImageInfo(LONG width, LONG height, WORD bitsPixel, DWORD compression, LONG pelsPerMeterX,
                      LONG pelsPerMeterY, DWORD usedColors, DWORD importantColors);
    void SetImageInfo(const BITMAPINFO* info);
    // Copy colour-count entries / image-size bytes; nothing for null or 0.
    void SetColorTable(const RGBQUAD* table);
    void SetPixelData(const void* pixels);
    void SetImagePos(const CDPoint& plot, double ratioX, double ratioY, double angle);
    // Ignored for an empty picture.
    void SetAlpha(BYTE alpha);
    // Back to the empty image; format, codes and rectangle are kept.
    void ImageEmpty();
    // Reverses the order of the pixel rows; FALSE (after the copy-failure
    // message) when the pixel rows are missing or shorter than the image.
    BOOL FlipImageVertically();

    // --- Header blocks ---
    // |height| x row bytes (rows padded to 32-bit words), saturated at the
    // DWORD range.
    DWORD CalcImageSize() const;
    // A zero-filled block of 40 + 4 x colour count + extra bytes whose
    // first 40 hold the info header; with a device context the resolutions
    // are the device's. Null when the block would be absurdly large.
    BITMAPINFO* CreateBmpInfo(DWORD& length, CDC* pDC, DWORD extra) const;
    void DeleteBmpInfo(BITMAPINFO* info) const;

    // --- Reading ---
    BYTE GetAlpha() const { return static_cast<BYTE>(m_alpha & 0xFF); }
    int GetFormat() const { return m_format; }
    LONG GetWidth() const { return m_width; }
    LONG GetHeight() const { return m_height; }
    WORD GetBitsPixel() const { return m_bitsPixel; }
    DWORD GetCompression() const { return m_compression; }
    LONG GetPelsPerMeterX() const { return m_pelsX; }
    LONG GetPelsPerMeterY() const { return m_pelsY; }
    // The effective count: used colours, or the default of the bit depth.
    DWORD GetUsedColors() const;
    DWORD GetImportantColors() const { return m_importantColors; }
    const RGBQUAD* GetColorTable() const { return m_colorTable.empty() ? nullptr : m_colorTable.data(); }
    const BYTE* GetPixelData() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    double GetRatioX() const { return m_ratioX; }
    double GetRatioY() const { return m_ratioY; }
    double GetRotateAngle() const { return m_angle; }
    const CDPoint& GetPlotPoint() const { return m_plot; }
    // From the plot point over the rectangle's size times the ratios;
    // FALSE (all zero) when the rectangle has no size.
    BOOL GetDrawRect(CDRect& rect) const;

    // --- Moving ---
    CVrdPicture& operator+=(const CDSize& d);
    CVrdPicture& operator-=(const CDSize& d);
    CVrdPicture operator+(const CDSize& d) const;
    CVrdPicture operator-(const CDSize& d) const;

    // --- Typed copy and comparison ---
    using CFigureData::Copy;
    using CFigureData::Equals;
    virtual void Copy(const CVrdPicture& other);
    virtual BOOL Equals(const CVrdPicture& other) const;
    bool operator==(const CVrdPicture& other) const { return Equals(other) != 0; }
    bool operator!=(const CVrdPicture& other) const { return !Equals(other); }

    // --- Overrides ---
    BOOL IsDataEmpty() const override;
    void RotatePoint(const CDPoint& centre, double angle) override;
    void ReversalPoint(const CDPoint& a, const CDPoint& b) override;
    void ModifySize(const CDPoint& base, double ratio) override;
    void Resize(const CDPoint& base, double ratioX, double ratioY) override;
    BOOL LineOnRect(const CDRect& rect) const override;
    BOOL LineInRect(const CDRect& rect) const override;
    // Draws the visible part of the picture from its pixel rows: blended
    // with the alpha on screen (with a resize frame when selected), opaque
    // on a printer. Only the device context, the window scale and the
    // drawing scale are used.
    BOOL DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& layerScale, int tipMarkers,
                   COLORREF penColor, int fill, COLORREF fillColor) override;

    void Serialize(CArchive& ar) override;

protected:
    void SetCircumRect() override;

    void EmptyColorTable() { m_colorTable.clear(); }
    void EmptyPixelData() { m_pixels.clear(); }
    BOOL CopyColorTable(const RGBQUAD* table);
    BOOL CopyPixelData(const void* pixels);
    void LoadPicture(CArchive& ar);
    void SavePicture(CArchive& ar) const;
    // A bitmap of the whole picture for the device context; null after the
    // copy-failure message or when no bitmap can be made.
    std::unique_ptr<CBitmap> CreateImageHandle(CDC* pDC) const;

private:
    // Stretches a source rectangle of the pixel rows onto the destination
    // (the printing path); FALSE when nothing could be drawn.
    BOOL Draw(CDC* pDC, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
              int srcHeight) const;
    // The header block with the colour table and the pixel rows behind it;
    // empty after the copy-failure message.
    std::vector<BYTE> BuildDrawBlock(CDC* pDC, DWORD& infoLength) const;
    // The resize frame of a selected picture around the logical rectangle.
    static void DrawFrame(CDC* pDC, const CRect& logicalRect);
    // Important colours as the header carries them (0 stands for all).
    DWORD EffectiveImportantColors() const;
    // Image size as a 64-bit count; -1 when the dimensions are invalid.
    long long ImageBytes() const;
    CDSize NaturalSize() const;
    void RecalcRect();
    void CopyFields(const CVrdPicture& other);

    int m_format = 1;
    DWORD m_alpha = 255;
    LONG m_width = 0;
    LONG m_height = 0;
    WORD m_bitsPixel = 0;
    DWORD m_compression = 0;
    LONG m_pelsX = 0;
    LONG m_pelsY = 0;
    DWORD m_usedColors = 0;
    DWORD m_importantColors = 0;
    std::vector<RGBQUAD> m_colorTable;   // empty: no table
    std::vector<BYTE> m_pixels;          // empty: no pixel data
    double m_ratioX = 1.0;
    double m_ratioY = 1.0;
    double m_angle = 0.0;
    CDPoint m_plot;
};

// Arrays and maps of picture pointers: loading creates a new picture for
// every element; the container's owner deletes them.
template <>
void SerializeElements<CVrdPicture*>(CArchive& ar, CVrdPicture** elements, qsizetype count);
