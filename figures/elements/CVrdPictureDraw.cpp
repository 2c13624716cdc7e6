// Drawing of a picture: the visible part of its pixel rows stretched onto
// the device, blended with the constant alpha on screen, opaque on paper.

#include "figures/elements/CVrdPicture.h"

#include "figures/codes/CVrdTracker.h"
#include "platform/CBitmap.h"
#include "platform/CDC.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

const char* const kCopyFailedText = "memcpy_s 関数実行時エラー";

// Logical coordinates are kept within half the LONG range, so the width of
// any rectangle made from them fits a LONG.
constexpr long long kCoordinateLimit = INT32_MAX / 2;

// The tracker measures its frame and handles in device pixels: while it
// draws, logical units are device pixels, and the mapping is put back after.
class DeviceUnitsScope {
public:
    explicit DeviceUnitsScope(CDC* pDC)
        : m_pDC(pDC), m_mode(pDC->GetMapMode()), m_windowOrg(pDC->GetWindowOrg()),
          m_viewportOrg(pDC->GetViewportOrg()), m_windowExt(pDC->GetWindowExt()),
          m_viewportExt(pDC->GetViewportExt())
    {
        m_pDC->SetMapMode(MM_TEXT);
        m_pDC->SetWindowOrg(0, 0);
        m_pDC->SetViewportOrg(0, 0);
    }
    ~DeviceUnitsScope()
    {
        m_pDC->SetMapMode(m_mode);
        // The window extent first: an isotropic mapping adjusts the viewport to it.
        m_pDC->SetWindowExt(m_windowExt);
        m_pDC->SetViewportExt(m_viewportExt);
        m_pDC->SetWindowOrg(m_windowOrg);
        m_pDC->SetViewportOrg(m_viewportOrg);
    }
    DeviceUnitsScope(const DeviceUnitsScope&) = delete;
    DeviceUnitsScope& operator=(const DeviceUnitsScope&) = delete;

private:
    CDC* m_pDC;
    int m_mode;
    CPoint m_windowOrg;
    CPoint m_viewportOrg;
    CSize m_windowExt;
    CSize m_viewportExt;
};

LONG ClampCoordinate(long long value)
{
    return static_cast<LONG>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

// a * b / c rounded half away from zero in 128 bits, saturated to a LONG;
// the 64-bit form of MulDiv that the sizes below need. 0 for c = 0.
LONG ScaleRound(long long a, long long b, long long c)
{
    if (c == 0) {
        return 0;
    }
    __int128 product = static_cast<__int128>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    if (product < 0) {
        product = -product;
    }
    const __int128 divisor = c < 0 ? -static_cast<__int128>(c) : c;
    __int128 quotient = (product + divisor / 2) / divisor;
    if (negative) {
        quotient = -quotient;
    }
    return static_cast<LONG>(std::clamp<__int128>(quotient, INT32_MIN, INT32_MAX));
}

void ShowCopyFailed()
{
    Messages::ShowMessage(QString::fromUtf8(kCopyFailedText), Messages::Icon::Warning, Messages::Buttons::Ok);
}

// Copies count bytes; shows the copy-failure message and returns false when
// the source is missing or either side is shorter than count.
bool CheckedCopy(BYTE* target, std::size_t targetSize, const void* source, std::size_t sourceSize,
                 std::size_t count)
{
    if (source == nullptr || count > targetSize || count > sourceSize) {
        ShowCopyFailed();
        return false;
    }
    if (count != 0) {
        std::memcpy(target, source, count);
    }
    return true;
}

}  // namespace

BOOL CVrdPicture::FlipImageVertically()
{
    const long long imageBytes = ImageBytes();
    const long long rows = std::llabs(static_cast<long long>(m_height));
    if (imageBytes <= 0 || rows == 0) {
        return FALSE;
    }
    const auto size = static_cast<std::size_t>(imageBytes);
    std::vector<BYTE> copy(size);
    if (!CheckedCopy(copy.data(), size, GetPixelData(), m_pixels.size(), size)) {
        return FALSE;
    }
    const std::size_t rowBytes = size / static_cast<std::size_t>(rows);
    for (long long i = 0; i < rows; ++i) {
        std::memcpy(m_pixels.data() + i * rowBytes, copy.data() + (rows - 1 - i) * rowBytes, rowBytes);
    }
    return TRUE;
}

std::vector<BYTE> CVrdPicture::BuildDrawBlock(CDC* pDC, DWORD& infoLength) const
{
    const long long imageBytes = ImageBytes();
    if (imageBytes <= 0) {
        ShowCopyFailed();
        return {};
    }
    DWORD length = 0;
    BITMAPINFO* info = CreateBmpInfo(length, pDC, 0);
    if (info == nullptr) {
        return {};
    }
    const std::size_t tableBytes = static_cast<std::size_t>(length) - sizeof(BITMAPINFOHEADER);
    std::vector<BYTE> block(length + static_cast<std::size_t>(imageBytes));
    std::memcpy(block.data(), info, length);
    DeleteBmpInfo(info);
    if (!m_colorTable.empty() &&
        !CheckedCopy(block.data() + sizeof(BITMAPINFOHEADER), tableBytes, m_colorTable.data(),
                     m_colorTable.size() * sizeof(RGBQUAD), tableBytes)) {
        return {};
    }
    if (!CheckedCopy(block.data() + length, block.size() - length, GetPixelData(), m_pixels.size(),
                     static_cast<std::size_t>(imageBytes))) {
        return {};
    }
    infoLength = length;
    return block;
}

std::unique_ptr<CBitmap> CVrdPicture::CreateImageHandle(CDC* pDC) const
{
    DWORD infoLength = 0;
    const std::vector<BYTE> block = BuildDrawBlock(pDC, infoLength);
    if (block.empty()) {
        return nullptr;
    }
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->CreateFromDib(reinterpret_cast<const BITMAPINFO*>(block.data()), block.data() + infoLength,
                               infoLength, block.size() - infoLength)) {
        return nullptr;
    }
    return bitmap;
}

BOOL CVrdPicture::Draw(CDC* pDC, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                       int srcHeight) const
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr) {
        return FALSE;
    }
    DWORD infoLength = 0;
    const std::vector<BYTE> block = BuildDrawBlock(pDC, infoLength);
    if (block.empty()) {
        return FALSE;
    }
    const int result = pDC->StretchDIBits(x, y, width, height, srcX, srcY, srcWidth, srcHeight,
                                          block.data() + infoLength, block.size() - infoLength,
                                          reinterpret_cast<const BITMAPINFO*>(block.data()), infoLength,
                                          DIB_RGB_COLORS, SRCCOPY);
    return result != GDI_ERROR ? TRUE : FALSE;
}

BOOL CVrdPicture::DrawShape(CDC* pDC, const UINT& wndScale, const UINT& drwScale, const UINT& /*layerScale*/,
                            int /*tipMarkers*/, COLORREF /*penColor*/, int /*fill*/, COLORREF /*fillColor*/)
{
    if (pDC == nullptr) {
        return FALSE;
    }
    const std::unique_ptr<CBitmap> bitmap = CreateImageHandle(pDC);
    if (!bitmap) {
        return FALSE;
    }
    CRect clip;
    pDC->GetClipBox(&clip);
    clip.NormalizeRect();

    const long long x0 = RealSizeToPaperSize(wndScale, drwScale, m_plot.X());
    const long long y0 = RealSizeToPaperSize(wndScale, drwScale, m_plot.Y());
    // Logical units per metre of the picture. Formed in 64 bits: in 32 the
    // product wraps as soon as the two scales exceed 4294967 together.
    const long long unitsPerMetre = static_cast<long long>(wndScale) * drwScale * 1000;
    if (m_pelsX == 0 || m_pelsY == 0) {
        return FALSE;
    }
    const LONG w = ScaleRound(m_width, unitsPerMetre, m_pelsX);
    const LONG h = ScaleRound(m_height, unitsPerMetre, m_pelsY);
    const long long drawWidth = Numbers::RoundHalfUp(w * m_ratioX);
    const long long drawHeight = Numbers::RoundHalfUp(h * m_ratioY);

    CRect destination(ClampCoordinate(x0), ClampCoordinate(y0), ClampCoordinate(x0 + drawWidth),
                      ClampCoordinate(y0 + drawHeight));
    destination.NormalizeRect();
    CRect visible;
    if (!visible.IntersectRect(clip, destination)) {
        return FALSE;
    }
    const LONG srcX = ScaleRound(visible.left - x0, m_width, drawWidth);
    const LONG srcY = ScaleRound(visible.top - y0, m_height, drawHeight);
    const LONG srcWidth = ScaleRound(visible.Width(), m_width, drawWidth);
    const LONG srcHeight = ScaleRound(visible.Height(), m_height, drawHeight);

    if (pDC->IsPrinting()) {
        return Draw(pDC, visible.left, visible.top, visible.Width(), visible.Height(), srcX, srcY, srcWidth,
                    srcHeight);
    }

    CDC memory;
    if (!memory.CreateCompatibleDC(pDC)) {
        return FALSE;
    }
    CBitmap* previous = memory.SelectObject(bitmap.get());
    BLENDFUNCTION blend;
    blend.BlendOp = AC_SRC_OVER;
    blend.SourceConstantAlpha = GetAlpha();
    blend.AlphaFormat = 0;
    const BOOL blended = pDC->AlphaBlend(visible.left, visible.top, visible.Width(), visible.Height(), &memory,
                                         srcX, srcY, srcWidth, srcHeight, blend);
    if (previous != nullptr) {
        memory.SelectObject(previous);
    }
    if (!blended) {
        return FALSE;
    }
    if (IsDataSelect() != 0) {
        DrawFrame(pDC, destination);
    }
    return TRUE;
}

void CVrdPicture::DrawFrame(CDC* pDC, const CRect& logicalRect)
{
    CRect device = logicalRect;
    pDC->LPtoDP(&device);
    device.NormalizeRect();
    if (device.IsRectEmpty()) {
        return;
    }
    // A solid frame with resize handles inside, keeping the picture's ratio
    // when a corner is dragged.
    const CVrdTracker tracker(device, CRectTracker::solidLine | CRectTracker::resizeInside);
    const DeviceUnitsScope deviceUnits(pDC);
    tracker.Draw(pDC);
}
