/*
 * Keeps a bitmap's header fields, colour table and pixel rows in memory, places them on the
 * drawing and stores them as a BMP image inside the figure's record. The header fields come first:
 * colour and pixel setters take their byte counts from them, and so do saving and loading. The
 * circumscribed rectangle is derived from the plot point, pixel counts and resolution, so moves
 * and transforms change the plot point and then recompute it. The two ratios stay out of that
 * rectangle and are applied when the drawing rectangle is asked for.
 */
#include "figures/elements/CVrdPicture.h"

#include "figures/geometry/CGeoLine.h"
#include "figures/geometry/CGeometry.h"
#include "figures/geometry/Tolerance.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

VRD_IMPLEMENT_SERIAL(CVrdPicture, CFigureData, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr long long kFileHeaderBytes = sizeof(BITMAPFILEHEADER);   // 14
constexpr long long kInfoHeaderBytes = sizeof(BITMAPINFOHEADER);   // 40

// Depth 0 is accepted because an empty picture has it: a null array slot is saved as such a
// picture and must load again.
bool IsDibDepth(WORD bits)
{
    return bits == 0 || bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Palette depths have 2 to the power of bits entries; at other depths a stored count of 0 means no
// table.
DWORD DefaultColorCount(WORD bits)
{
    switch (bits) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// Rotation after a turn or a mirror: above -0.0001 and not above
// 360 - 0.0001. A value loaded from a file may be huge or not finite; it is
// reduced first, so the loops below run at most twice.
double NormalizeAngle(double angle)
{
    // Without this test a NaN would never leave the second loop, since its comparison with the
    // tolerance stays false; fmod of an infinity gives NaN too.
    if (!std::isfinite(angle)) {
        return 0.0;
    }
    angle = std::fmod(angle, 360.0);
    // 530 is already 170 after fmod, and -90 becomes 270 in the second loop. 359.99995 is within
    // the tolerance of a full turn, so it becomes -0.00005 and stays there.
    while (angle - 360.0 > -Geo::kTolerance) {
        angle -= 360.0;
    }
    while (!(angle > -Geo::kTolerance)) {
        angle += 360.0;
    }
    return angle;
}

// Copies the bytes out instead of casting the pointer, so the offset needs no alignment for T. The
// caller guarantees that the block reaches past offset + sizeof(T).
template <class T>
T ReadValue(const BYTE* block, std::size_t offset)
{
    T value;
    std::memcpy(&value, block + offset, sizeof value);
    return value;
}

}  // namespace

CVrdPicture::CVrdPicture(const CVrdPicture& other) : CFigureData(other)
{
    // The base part is already copied by the initialiser, so only this class's own fields are
    // left; Copy would copy the base a second time.
    CopyFields(other);
}

CVrdPicture& CVrdPicture::operator=(const CVrdPicture& other)
{
    Copy(other);
    return *this;
}

void CVrdPicture::CopyFields(const CVrdPicture& other)
{
    m_format = other.m_format;
    m_alpha = other.m_alpha;
    m_width = other.m_width;
    m_height = other.m_height;
    m_bitsPixel = other.m_bitsPixel;
    m_compression = other.m_compression;
    m_pelsX = other.m_pelsX;
    m_pelsY = other.m_pelsY;
    m_usedColors = other.m_usedColors;
    m_importantColors = other.m_importantColors;
    m_colorTable = other.m_colorTable;
    m_pixels = other.m_pixels;
    m_ratioX = other.m_ratioX;
    m_ratioY = other.m_ratioY;
    m_angle = other.m_angle;
    m_plot = other.m_plot;
}

void CVrdPicture::Copy(const CVrdPicture& other)
{
    if (&other == this) {
        return;
    }
    CFigureData::Copy(other);
    CopyFields(other);
}

// --- Content ------------------------------------------------------------------------

void CVrdPicture::SetImageInfo(LONG width, LONG height, WORD bitsPixel, DWORD compression, LONG pelsPerMeterX,
                               LONG pelsPerMeterY, DWORD usedColors, DWORD importantColors)
{
    // A header height of 200 is kept as -200, which in a DIB means rows from the top down. The
    // pixel rows are not reordered here. CreateBmpInfo and LoadPicture carry the height with its
    // sign as it is, so only this route negates.
    m_width = width;
    // The negation of the most negative height does not exist; the
    // nearest height is taken.
    m_height = height == INT32_MIN ? INT32_MAX : -height;
    m_bitsPixel = bitsPixel;
    m_compression = compression;
    m_pelsX = pelsPerMeterX;
    m_pelsY = pelsPerMeterY;
    m_usedColors = usedColors;
    m_importantColors = importantColors;
    // Called directly and not through RecalcRect, which skips empty pictures: at this point the
    // pixels are usually not set yet, and IsDataEmpty itself needs a rectangle with a size.
    SetCircumRect();
}

void CVrdPicture::SetImageInfo(const BITMAPINFO* info)
{
    if (info == nullptr) {
        return;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    SetImageInfo(h.biWidth, h.biHeight, h.biBitCount, h.biCompression, h.biXPelsPerMeter, h.biYPelsPerMeter,
                 h.biClrUsed, h.biClrImportant);
}

void CVrdPicture::SetColorTable(const RGBQUAD* table)
{
    // The table must hold GetUsedColors() entries, so an 8-bit picture with a stored count of 0
    // reads 256. On null or a count of 0 the previous table stays.
    if (table == nullptr || GetUsedColors() == 0) {
        return;
    }
    CopyColorTable(table);
}

void CVrdPicture::SetPixelData(const void* pixels)
{
    // CalcImageSize also reports a size for dimensions beyond the limits; CopyPixelData then
    // refuses those through ImageBytes, and the old pixels stay.
    if (pixels == nullptr || CalcImageSize() == 0) {
        return;
    }
    CopyPixelData(pixels);
}

BOOL CVrdPicture::CopyColorTable(const RGBQUAD* table)
{
    const DWORD count = GetUsedColors();
    if (table == nullptr || count == 0) {
        return FALSE;
    }
    m_colorTable.assign(table, table + count);
    return TRUE;
}

BOOL CVrdPicture::CopyPixelData(const void* pixels)
{
    const long long size = ImageBytes();
    if (pixels == nullptr || size <= 0) {
        return FALSE;
    }
    // The source must hold the full padded image size, as its length cannot be checked here. The
    // bytes are copied, so the caller keeps its buffer.
    const BYTE* source = static_cast<const BYTE*>(pixels);
    m_pixels.assign(source, source + size);
    return TRUE;
}

void CVrdPicture::SetImagePos(const CDPoint& plot, double ratioX, double ratioY, double angle)
{
    m_plot = plot;
    m_ratioX = ratioX;
    m_ratioY = ratioY;
    m_angle = angle;
    SetCircumRect();
}

void CVrdPicture::SetAlpha(BYTE alpha)
{
    // Takes effect only once the header fields and the pixels are set, so it has to follow both
    // setters.
    if (!IsDataEmpty()) {
        m_alpha = alpha;
    }
}

void CVrdPicture::ImageEmpty()
{
    m_alpha = 255;
    m_width = 0;
    m_height = 0;
    m_bitsPixel = 0;
    m_compression = 0;
    m_pelsX = 0;
    m_pelsY = 0;
    m_usedColors = 0;
    m_importantColors = 0;
    m_colorTable.clear();
    m_pixels.clear();
    m_ratioX = 1.0;
    m_ratioY = 1.0;
    m_angle = 0.0;
    m_plot = CDPoint();
}

// --- Sizes ----------------------------------------------------------------------------

DWORD CVrdPicture::GetUsedColors() const
{
    return m_usedColors != 0 ? m_usedColors : DefaultColorCount(m_bitsPixel);
}

DWORD CVrdPicture::EffectiveImportantColors() const
{
    return m_importantColors != 0 ? m_importantColors : GetUsedColors();
}

long long CVrdPicture::ImageBytes() const
{
    const long long width = m_width;
    // Widened before taking the absolute value, because the most negative LONG has no positive
    // counterpart in 32 bits.
    const long long rows = std::llabs(static_cast<long long>(m_height));
    if (width < 0 || width > kMaxSide || rows > kMaxSide || width * rows > kMaxPixels) {
        return -1;
    }
    // Rows are rounded up to whole 32-bit words: 10 pixels at 24 bits are 240 bits, (240 + 31) /
    // 32 = 8 words, so 32 bytes a row and 160 for 5 rows.
    return rows * ((width * m_bitsPixel + 31) / 32) * 4;
}

DWORD CVrdPicture::CalcImageSize() const
{
    // Beyond the limits the size is computed all the same (in 64 bits) and
    // saturated, for callers that only report it.
    const long long rows = std::llabs(static_cast<long long>(m_height));
    const long long rowBytes = ((static_cast<long long>(m_width) * m_bitsPixel + 31) / 32) * 4;
    // A negative width ends here as well and reports 0.
    if (rowBytes <= 0) {
        return 0;
    }
    // Up to 2^31 rows of about 2^44 bytes would overflow 64 bits.
    const __int128 size = static_cast<__int128>(rows) * rowBytes;
    return size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<DWORD>(size);
}

CDSize CVrdPicture::NaturalSize() const
{
    // Pixels divided by pixels per metre, times 1000, gives millimetres rounded to whole ones: 300
    // pixels at 11811 per metre are 25.4, so 25. A negative height gives a negative CY.
    return CDSize(MulDiv(m_width, 1000, m_pelsX), MulDiv(m_height, 1000, m_pelsY));
}

void CVrdPicture::SetCircumRect()
{
    // A resolution of 0 gives no physical size, so the previous rectangle is left as it is.
    if (m_pelsX == 0 || m_pelsY == 0) {
        return;
    }
    const CDSize natural = NaturalSize();
    double left = m_plot.X();
    double right = m_plot.X() + natural.CX();
    double top = m_plot.Y();
    double bottom = m_plot.Y() + natural.CY();
    // The sides are ordered because a negative height runs the other way: 100 rows at 4000 per
    // metre from plot Y 50 give 50 to 25, stored as 25 to 50.
    if (left - right > Geo::kTolerance) {
        std::swap(left, right);
    }
    if (top - bottom > Geo::kTolerance) {
        std::swap(top, bottom);
    }
    SetCircumRectValue(CDRect(left, top, right, bottom));
}

void CVrdPicture::RecalcRect()
{
    // An empty picture keeps its old rectangle, though the transforms have already moved its plot
    // point.
    if (!IsDataEmpty()) {
        SetCircumRect();
    }
}

BOOL CVrdPicture::GetDrawRect(CDRect& rect) const
{
    const CDRect& circum = GetCircumRect();
    if (circum.Width() < Geo::kTolerance || circum.Height() < Geo::kTolerance) {
        rect.SetDRectEmpty();
        return FALSE;
    }
    // With the plot point at (10, 20), a 30 x 40 rectangle and ratios 2 and 0.5, the result runs
    // from (10, 20) to (70, 40). The rotation angle plays no part.
    rect.SetDRect(m_plot.X(), m_plot.Y(), m_plot.X() + circum.Width() * m_ratioX,
                  m_plot.Y() + circum.Height() * m_ratioY);
    return TRUE;
}

BOOL CVrdPicture::IsDataEmpty() const
{
    // Pixels alone are not enough: without a rectangle of some size the picture counts as empty,
    // and then SetAlpha and RecalcRect do nothing and both rectangle tests return FALSE.
    const CDRect& circum = GetCircumRect();
    return m_width == 0 || m_height == 0 || m_pixels.empty() || circum.Width() < Geo::kTolerance ||
                   circum.Height() < Geo::kTolerance
               ? TRUE
               : FALSE;
}

// --- Header block ------------------------------------------------------------------

BITMAPINFO* CVrdPicture::CreateBmpInfo(DWORD& length, CDC* pDC, DWORD extra) const
{
    // Summed in 64 bits, since a colour count near the DWORD limit times 4 would wrap to a small
    // block.
    const unsigned long long total = kInfoHeaderBytes + 4ULL * GetUsedColors() + extra;
    if (total > 0xFFFFFFFFULL) {
        length = 0;
        return nullptr;
    }
    // The block comes from calloc and must go back through DeleteBmpInfo. The table area stays
    // zero; callers that need colours add them themselves.
    auto* info = static_cast<BITMAPINFO*>(std::calloc(static_cast<std::size_t>(total), 1));
    if (info == nullptr) {
        length = 0;
        return nullptr;
    }
    length = static_cast<DWORD>(total);
    BITMAPINFOHEADER header;
    header.biWidth = m_width;
    header.biHeight = m_height;
    header.biBitCount = m_bitsPixel;
    header.biCompression = m_compression;
    header.biSizeImage = CalcImageSize();
    header.biXPelsPerMeter = m_pelsX;
    header.biYPelsPerMeter = m_pelsY;
    if (pDC != nullptr) {
        // Dots per inch become dots per metre: 96 x 10000 / 254 is 3779.5, rounded to 3780.
        header.biXPelsPerMeter = MulDiv(pDC->GetDeviceCaps(LOGPIXELSX), 10000, 254);
        header.biYPelsPerMeter = MulDiv(pDC->GetDeviceCaps(LOGPIXELSY), 10000, 254);
    }
    header.biClrUsed = GetUsedColors();
    header.biClrImportant = EffectiveImportantColors();
    std::memcpy(&info->bmiHeader, &header, sizeof header);
    return info;
}

void CVrdPicture::DeleteBmpInfo(BITMAPINFO* info) const
{
    std::free(info);
}

// --- Record -----------------------------------------------------------------------

void CVrdPicture::Serialize(CArchive& ar)
{
    CFigureData::Serialize(ar);
    if (ar.IsStoring()) {
        // Both branches must keep the same order: base data, format, alpha, bitmap, ratios, angle,
        // plot point. Alpha is written unsigned and read signed, but takes four bytes either way.
        ar << static_cast<std::int32_t>(m_format) << static_cast<std::uint32_t>(m_alpha);
        SavePicture(ar);
        ar << m_ratioX << m_ratioY << m_angle;
    } else {
        std::int32_t format = 0;
        std::int32_t alpha = 0;
        ar >> format >> alpha;
        m_format = format;
        // Only 0..255 means anything; drawing needs a byte.
        m_alpha = static_cast<DWORD>(std::clamp<std::int32_t>(alpha, 0, 255));
        LoadPicture(ar);
        ar >> m_ratioX >> m_ratioY >> m_angle;
    }
    m_plot.Serialize(ar);
}

void CVrdPicture::SavePicture(CArchive& ar) const
{
    const long long imageBytes = ImageBytes();
    // Tested before any bitmap byte is written, with the same limits as LoadPicture, so a stored
    // picture is not refused for its size on loading.
    if (imageBytes < 0 || !IsDibDepth(m_bitsPixel)) {
        ar.ThrowArchive(CArchiveException::genericException,
                        QStringLiteral("picture of %1 x %2 pixels at %3 bits cannot be stored")
                            .arg(m_width)
                            .arg(m_height)
                            .arg(m_bitsPixel));
    }
    const DWORD colors = GetUsedColors();
    const long long tableBytes = 4LL * colors;
    // The limit allows (1048576 - 40) / 4 = 262134 colours and is tested before the table buffer
    // below is allocated.
    if (kInfoHeaderBytes + tableBytes > kMaxInfoBlock) {
        ar.ThrowArchive(CArchiveException::genericException, QStringLiteral("colour table too large to store"));
    }
    BITMAPFILEHEADER file;
    // Offset of the pixel rows: 14 + 40 + 1024 = 1078 for 256 colours, or 54 without a table.
    // LoadPicture derives the header block's length from it.
    file.bfOffBits = static_cast<DWORD>(kFileHeaderBytes + kInfoHeaderBytes + tableBytes);
    // Fits a DWORD: at most 2^27 pixels of 4 bytes, plus a header block of at most 1 MB.
    file.bfSize = static_cast<DWORD>(file.bfOffBits + imageBytes);
    ar << WORD(file.bfType) << DWORD(file.bfSize) << WORD(file.bfReserved1) << WORD(file.bfReserved2)
       << DWORD(file.bfOffBits);

    DWORD length = 0;
    BITMAPINFO* info = CreateBmpInfo(length, nullptr, 0);
    if (info == nullptr) {
        ar.ThrowArchive(CArchiveException::genericException, QStringLiteral("picture header"));
    }
    // Only the 40 header bytes are taken from this block, as its table area is still zero; the
    // real colours follow below.
    ar.Write(&info->bmiHeader, kInfoHeaderBytes);
    DeleteBmpInfo(info);

    // A table or pixel buffer shorter than the header promises (header
    // fields changed after the data was set) is padded with zeros, so the
    // record always agrees with its own sizes.
    std::vector<RGBQUAD> table(colors);
    std::copy_n(m_colorTable.begin(), std::min<std::size_t>(m_colorTable.size(), colors), table.begin());
    ar.Write(table.data(), tableBytes);
    const auto pixelBytes = static_cast<std::size_t>(imageBytes);
    // A buffer longer than the header promises is cut. With 160 bytes promised and 100 held, 100
    // are written and 60 zeros follow.
    const std::size_t stored = std::min(m_pixels.size(), pixelBytes);
    ar.Write(m_pixels.data(), static_cast<qint64>(stored));
    if (stored < pixelBytes) {
        const std::vector<BYTE> padding(pixelBytes - stored, 0);
        ar.Write(padding.data(), static_cast<qint64>(padding.size()));
    }
}

void CVrdPicture::LoadPicture(CArchive& ar)
{
    // Type, file size and reserved words are not used.
    WORD type = 0;
    DWORD fileSize = 0;
    WORD reserved1 = 0;
    WORD reserved2 = 0;
    DWORD pixelOffset = 0;
    ar >> type >> fileSize >> reserved1 >> reserved2 >> pixelOffset;
    // The info block runs from the end of the file header to the pixel rows.
    const long long blockBytes = static_cast<long long>(pixelOffset) - kFileHeaderBytes;
    // The difference is signed, so an offset below 14 turns negative and is refused here too. An
    // offset of 1078 leaves 1064 bytes: the header and 256 colours.
    if (blockBytes < kInfoHeaderBytes) {
        ar.ThrowArchive(CArchiveException::genericException,
                        QStringLiteral("pixel offset %1 lies inside the bitmap headers").arg(pixelOffset));
    }
    if (blockBytes > kMaxInfoBlock) {
        ar.ThrowArchive(CArchiveException::genericException,
                        QStringLiteral("bitmap header block of %1 bytes").arg(blockBytes));
    }
    ar.EnsureAvailable(static_cast<quint64>(blockBytes));
    std::vector<BYTE> block(static_cast<std::size_t>(blockBytes));
    ar.Read(block.data(), blockBytes);

    m_width = ReadValue<LONG>(block.data(), offsetof(BITMAPINFOHEADER, biWidth));
    m_height = ReadValue<LONG>(block.data(), offsetof(BITMAPINFOHEADER, biHeight));
    m_bitsPixel = ReadValue<WORD>(block.data(), offsetof(BITMAPINFOHEADER, biBitCount));
    m_compression = ReadValue<DWORD>(block.data(), offsetof(BITMAPINFOHEADER, biCompression));
    m_pelsX = ReadValue<LONG>(block.data(), offsetof(BITMAPINFOHEADER, biXPelsPerMeter));
    m_pelsY = ReadValue<LONG>(block.data(), offsetof(BITMAPINFOHEADER, biYPelsPerMeter));
    m_usedColors = ReadValue<DWORD>(block.data(), offsetof(BITMAPINFOHEADER, biClrUsed));
    m_importantColors = ReadValue<DWORD>(block.data(), offsetof(BITMAPINFOHEADER, biClrImportant));
    // Emptied before the checks below, so a refused bitmap does not leave the former picture's
    // buffers beside the new header fields.
    m_colorTable.clear();
    m_pixels.clear();

    const long long imageBytes = ImageBytes();
    if (imageBytes < 0 || !IsDibDepth(m_bitsPixel)) {
        ar.ThrowArchive(CArchiveException::genericException,
                        QStringLiteral("bitmap of %1 x %2 pixels at %3 bits").arg(m_width).arg(m_height).arg(m_bitsPixel));
    }
    const long long tableBytes = 4LL * GetUsedColors();
    // The block may be longer than header and table, and the surplus is dropped. It must not be
    // shorter, or the table copy would read past its end.
    if (tableBytes > blockBytes - kInfoHeaderBytes) {
        ar.ThrowArchive(CArchiveException::genericException,
                        QStringLiteral("%1 colours do not fit a header block of %2 bytes")
                            .arg(GetUsedColors())
                            .arg(blockBytes));
    }
    if (tableBytes > 0) {
        const auto* table = reinterpret_cast<const RGBQUAD*>(block.data() + kInfoHeaderBytes);
        m_colorTable.assign(table, table + GetUsedColors());
    }
    if (imageBytes > 0) {
        // The archive already stands at the pixel rows, because the block read above ended at the
        // pixel offset.
        ar.EnsureAvailable(static_cast<quint64>(imageBytes));
        m_pixels.resize(static_cast<std::size_t>(imageBytes));
        ar.Read(m_pixels.data(), imageBytes);
    }
}

// --- Comparison --------------------------------------------------------------------

BOOL CVrdPicture::Equals(const CVrdPicture& other) const
{
    if (&other == this) {
        return TRUE;
    }
    // Colour counts are compared in their effective form: saving writes 256 for an 8-bit picture
    // whose stored count is 0, and the reloaded picture must still equal the original.
    if (m_format != other.m_format || m_alpha != other.m_alpha || m_width != other.m_width ||
        m_height != other.m_height || m_bitsPixel != other.m_bitsPixel || m_compression != other.m_compression ||
        m_pelsX != other.m_pelsX || m_pelsY != other.m_pelsY || GetUsedColors() != other.GetUsedColors() ||
        EffectiveImportantColors() != other.EffectiveImportantColors()) {
        return FALSE;
    }
    // A picture with a buffer never equals one without it.
    if (m_colorTable.size() != other.m_colorTable.size() || m_pixels.size() != other.m_pixels.size()) {
        return FALSE;
    }
    if (!m_colorTable.empty() &&
        std::memcmp(m_colorTable.data(), other.m_colorTable.data(), m_colorTable.size() * sizeof(RGBQUAD)) != 0) {
        return FALSE;
    }
    if (!m_pixels.empty() && std::memcmp(m_pixels.data(), other.m_pixels.data(), m_pixels.size()) != 0) {
        return FALSE;
    }
    if (m_ratioX != other.m_ratioX || m_ratioY != other.m_ratioY || m_angle != other.m_angle ||
        m_plot != other.m_plot) {
        return FALSE;
    }
    return CFigureData::Equals(other);
}

// --- Transforms and tests -------------------------------------------------------------

void CVrdPicture::RotatePoint(const CDPoint& centre, double angle)
{
    // Only the plot point turns about the centre; the picture's own turn is added to the angle, so
    // 350 plus 20 gives 10. The rectangle stays parallel to the axes.
    CGeometry().RotatePoint(angle, centre, m_plot);
    m_angle = NormalizeAngle(m_angle + angle);
    RecalcRect();
}

void CVrdPicture::ReversalPoint(const CDPoint& a, const CDPoint& b)
{
    // Two equal points define no mirror line, so nothing changes.
    if (a == b) {
        return;
    }
    CDPoint foot;
    if (!CGeoLine().PtPerpendicToLine(a, b, m_plot, foot)) {
        return;
    }
    // A half turn about the foot of the perpendicular is the mirror image of a point: across the X
    // axis, (3, 4) has its foot at (3, 0) and lands on (3, -4).
    CGeometry().RotatePoint(180.0, foot, m_plot);
    m_angle = NormalizeAngle(m_angle + 180.0);
    RecalcRect();
}

void CVrdPicture::ModifySize(const CDPoint& base, double ratio)
{
    // The plot point moves relative to the base, while the magnification goes into the ratios. The
    // circumscribed rectangle keeps its natural size and only follows the plot point.
    CGeometry().MovePtMagnif(ratio, base, m_plot);
    m_ratioX = ratio;
    m_ratioY = ratio;
    RecalcRect();
}

void CVrdPicture::Resize(const CDPoint& base, double ratioX, double ratioY)
{
    CGeometry().MovePtMagnif(CDSize(ratioX, ratioY), base, m_plot);
    m_ratioX = ratioX;
    m_ratioY = ratioY;
    RecalcRect();
}

CVrdPicture& CVrdPicture::operator+=(const CDSize& d)
{
    m_plot += d;
    // Recomputed without the RecalcRect test, so the rectangle also follows a picture that has no
    // pixels yet.
    SetCircumRect();
    return *this;
}

CVrdPicture& CVrdPicture::operator-=(const CDSize& d)
{
    m_plot -= d;
    SetCircumRect();
    return *this;
}

CVrdPicture CVrdPicture::operator+(const CDSize& d) const
{
    // The copy takes the colour table and pixel rows with it, so shifting in place is much cheaper
    // for a large picture.
    CVrdPicture moved(*this);
    moved += d;
    return moved;
}

CVrdPicture CVrdPicture::operator-(const CDSize& d) const
{
    CVrdPicture moved(*this);
    moved -= d;
    return moved;
}

BOOL CVrdPicture::LineInRect(const CDRect& rect) const
{
    CDRect drawRect;
    if (IsDataEmpty() || !GetDrawRect(drawRect)) {
        return FALSE;
    }
    // Two opposite corners suffice, since both rectangles are parallel to the axes.
    return rect.PtInDRect(m_plot) && rect.PtInDRect(drawRect.BottomRight()) ? TRUE : FALSE;
}

BOOL CVrdPicture::LineOnRect(const CDRect& rect) const
{
    if (IsDataEmpty()) {
        return FALSE;
    }
    if (LineInRect(rect)) {
        return TRUE;
    }
    CDRect drawRect;
    // The result needs no test: IsDataEmpty has already ruled out a rectangle without size, the
    // one case in which this fails.
    GetDrawRect(drawRect);
    // When the picture is not enclosed, the centre of the tested rectangle decides. For a picture
    // from 0 to 50, a rectangle from 30 to 60 has its centre at 45 and hits.
    return drawRect.PtInDRect(rect.CenterPoint());
}

template <>
void SerializeElements<CVrdPicture*>(CArchive& ar, CVrdPicture** elements, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        if (ar.IsStoring()) {
            // A null slot is written as an empty picture, so the count stays true.
            CVrdPicture empty;
            (elements[i] != nullptr ? elements[i] : &empty)->Serialize(ar);
        } else {
            // The unique_ptr frees the picture if reading throws. The slot gets it only once
            // complete, and whatever pointer the slot held before is overwritten without being
            // deleted.
            auto picture = std::make_unique<CVrdPicture>();
            picture->Serialize(ar);
            elements[i] = picture.release();
        }
    }
}
