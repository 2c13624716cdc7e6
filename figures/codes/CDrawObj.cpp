/*
 * Makes drawing objects from an element's codes and keeps each selected until one of its kind
 * replaces it or this object is destroyed. A Create method releases the earlier object, remembers
 * the context, looks up the codes, creates the new object and selects it last, keeping the pointer
 * it replaced. The three kinds share one context pointer, so pen, brush and font have to be made
 * for the same context, and that context must outlive this object.
 */
#include "figures/codes/CDrawObj.h"

#include "figures/codes/CDrawCode.h"
#include "figures/elements/CFigureData.h"
#include "platform/CDC.h"
#include "platform/Numbers.h"

#include <cmath>
#include <vector>

namespace {

// The solid line type: drawn without a dash style whatever its pitches.
constexpr UINT kSolidPenType = 1;

// An unknown colour code or an absent table falls back to the colour of a default CDrawColor, so a
// missing code does not stop a pen or brush.
COLORREF TableColor(UINT colorCode)
{
    const CDrawColor* color = CDrawCode::c_pCode != nullptr ? CDrawCode::c_pCode->FindColorData(colorCode) : nullptr;
    return color != nullptr ? color->GetColor() : CDrawColor().GetColor();
}

}  // namespace

VRD_IMPLEMENT_DYNCREATE(CDrawObj, CObject)

CDrawObj::CDrawObj()
    : m_pen(std::make_unique<CPen>()), m_brush(std::make_unique<CBrush>()), m_font(std::make_unique<CFont>())
{
}

CDrawObj::CDrawObj(UINT zoom, UINT scale) : CDrawObj()
{
    SetScale(zoom, scale);
}

CDrawObj::~CDrawObj()
{
    ReleaseFont();
    ReleaseBrush();
    ReleasePen();
}

void CDrawObj::SetScale(UINT zoom, UINT scale)
{
    if (zoom != 0) {
        m_zoom = static_cast<double>(zoom);
    }
    if (scale != 0) {
        m_scale = static_cast<double>(scale);
    }
}

LONG CDrawObj::LogicalLength(double millimetres) const
{
    // With zoom 10 and scale 1, 0.25 mm gives 2.5 and rounds up to 3; with both factors 1 it gives
    // 0.
    return Numbers::RoundHalfUp(millimetres * m_zoom * m_scale);
}

void CDrawObj::ReleasePen()
{
    // The replaced pen goes back first because GDI does not delete a pen that is still selected in
    // a context. The pointer is null when nothing was selected, so a repeated call selects
    // nothing.
    if (m_previousPen != nullptr && m_pDC != nullptr) {
        m_pDC->SelectObject(m_previousPen);
    }
    m_previousPen = nullptr;
    m_pen->DeleteObject();
}

void CDrawObj::ReleaseBrush()
{
    if (m_previousBrush != nullptr && m_pDC != nullptr) {
        m_pDC->SelectObject(m_previousBrush);
    }
    m_previousBrush = nullptr;
    m_brush->DeleteObject();
}

void CDrawObj::ReleaseFont()
{
    if (m_previousFont != nullptr && m_pDC != nullptr) {
        m_pDC->SelectObject(m_previousFont);
    }
    m_previousFont = nullptr;
    m_font->DeleteObject();
}

BOOL CDrawObj::CreateDrawPen(CDC* pDC, const CFigureData* element, BOOL dashed, COLORREF color)
{
    // Has to come before m_pDC is overwritten: the old pen is selected in the old context.
    ReleasePen();
    m_pDC = pDC;
    if (pDC == nullptr || element == nullptr || CDrawCode::c_pCode == nullptr) {
        return FALSE;
    }
    // A code that is not found leaves an empty record: black, no dashes, width 0.
    CDrawPenType penType;
    CDrawPenWidth penWidth;
    CDrawCode::c_pCode->SearchPnTypData(element->TypeCode(), penType);
    CDrawCode::c_pCode->SearchPnWdtData(element->WidthCode(), penWidth);
    // Since 0 means no override, black cannot be requested through the argument; it has to come
    // from the colour table.
    const COLORREF penColor = color != 0 ? color : TableColor(element->ColorCode());
    const LONG width = LogicalLength(penWidth.PenWidth());

    if (!dashed) {
        if (!m_pen->CreatePen(PS_SOLID, width, penColor)) {
            return FALSE;
        }
    } else {
        LOGBRUSH brush;
        brush.lbStyle = BS_SOLID;
        brush.lbColor = penColor;
        std::vector<DWORD> styles;
        CPitchArray pitches;
        const UINT segments = penType.PenSegment();
        // PenPitch runs before the size checks because it fills the array they measure; those
        // checks then bound the indexing below.
        const bool patterned = element->TypeCode() != kSolidPenType && penType.PenPitch(pitches) &&
                               segments > 0 && segments <= static_cast<UINT>(pitches.GetSize()) &&
                               segments <= static_cast<UINT>(CPen::kMaxUserStyles);
        if (patterned) {
            for (UINT i = 0; i < segments; ++i) {
                const double pitch = pitches[i];
                const LONG entry = LogicalLength(pitch);
                // One unusable pitch drops the whole pattern. At zoom and scale 1 a 0.25 mm gap
                // rounds to 0, so a pattern of 3.0 and 0.25 ends up solid. The negated test also
                // rejects NaN.
                if (!(pitch > 0.0) || entry <= 0) {
                    styles.clear();
                    break;
                }
                styles.push_back(static_cast<DWORD>(entry));
            }
        }
        // A pattern that cannot be a dash style would fail on every repaint;
        // such a pen type is drawn solid instead.
        const bool made = !styles.empty() &&
                          m_pen->CreatePen(static_cast<int>(PS_GEOMETRIC | PS_USERSTYLE), width, &brush,
                                           static_cast<int>(styles.size()), styles.data());
        if (!made && !m_pen->CreatePen(static_cast<int>(PS_GEOMETRIC | PS_SOLID), width, &brush)) {
            return FALSE;
        }
    }
    // Stored only on success, so after a failure ReleasePen has nothing to select back.
    m_previousPen = pDC->SelectObject(m_pen.get());
    return TRUE;
}

BOOL CDrawObj::CreateDrawBrush(CDC* pDC, const CFigureData* element, int, COLORREF color)
{
    ReleaseBrush();
    m_pDC = pDC;
    if (pDC == nullptr || element == nullptr) {
        return FALSE;
    }
    const COLORREF brushColor = color != 0 ? color : TableColor(element->ColorCode());
    if (!m_brush->CreateSolidBrush(brushColor)) {
        return FALSE;
    }
    m_previousBrush = pDC->SelectObject(m_brush.get());
    return TRUE;
}

BOOL CDrawObj::CreateDrawFont(CDC* pDC, const TextFont& text, BOOL rotated, COLORREF color)
{
    ReleaseFont();
    m_pDC = pDC;
    if (pDC == nullptr || CDrawCode::c_pCode == nullptr) {
        return FALSE;
    }
    const CDrawColor* colorRecord = CDrawCode::c_pCode->FindColorData(text.colorCode);
    const CDrawFont* fontRecord = CDrawCode::c_pCode->FindFontsData(text.fontCode);
    // A missing colour code refuses the font even when an override is given, unlike the pen and
    // brush.
    if (colorRecord == nullptr || fontRecord == nullptr) {
        return FALSE;
    }
    // Done before the font exists, so both changes remain even if CreateFontIndirect then fails.
    pDC->SetTextColor(color != 0 ? color : colorRecord->GetColor());
    pDC->SetBkMode(TRANSPARENT);

    // Text 4 mm wide at zoom 10 and scale 1 gets a font width of 20. With rotated set, an angle of
    // 30 gives escapement -300; a slant of 15 gives orientation 150 either way.
    LOGFONT description;
    description.lfHeight = LogicalLength(text.height);
    // The text's width is that of a full-width character; the font's is the average.
    description.lfWidth = LogicalLength(text.width * 0.5);
    // Tenths of a degree with the sign turned.
    description.lfEscapement = rotated ? Numbers::RoundHalfUp(-text.rotAngle * 10.0) : 0;
    description.lfOrientation = Numbers::RoundHalfUp(text.slant * 10.0);
    description.lfWeight = text.bold ? FW_BOLD : FW_NORMAL;
    description.lfItalic = static_cast<BYTE>(text.italic & 0xFF);
    description.lfUnderline = static_cast<BYTE>(text.underline & 0xFF);
    description.lfStrikeOut = 0;
    description.lfCharSet = static_cast<BYTE>(text.charset & 0xFF);
    description.lfOutPrecision = 0;
    description.lfClipPrecision = 0;
    description.lfQuality = 0;
    description.lfPitchAndFamily = FIXED_PITCH;
    // A face longer than the description holds is cut to its first 31 characters.
    description.SetFaceName(fontRecord->FontFaceName());
    if (!m_font->CreateFontIndirect(&description)) {
        return FALSE;
    }
    m_previousFont = pDC->SelectObject(m_font.get());
    return TRUE;
}
