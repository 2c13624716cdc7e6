#include "figures/codes/COffScrBuf.h"

#include "platform/CDC.h"

#include <climits>

namespace {

// Hatch brushes repeat every 8 pixels.
constexpr LONG kBrushPattern = 8;

}  // namespace

VRD_IMPLEMENT_DYNCREATE(COffScrBuf, CObject)

COffScrBuf::COffScrBuf() : m_memory(std::make_unique<CDC>()), m_bitmap(std::make_unique<CBitmap>()) {}

COffScrBuf::~COffScrBuf() = default;

BOOL COffScrBuf::SetOffScreenBuffer(CDC* target, const CRect& rect)
{
    CRect area = rect;
    area.NormalizeRect();
    // Sizes are taken in 64 bits: the corners may lie far apart.
    const long long width = static_cast<long long>(area.right) - area.left;
    const long long height = static_cast<long long>(area.bottom) - area.top;
    if (target == nullptr || width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX) {
        return FALSE;
    }
    m_rect = area;
    m_memory->DeleteDC();
    m_previousBitmap = nullptr;
    if (!m_memory->CreateCompatibleDC(target)) {
        return FALSE;
    }
    // The bitmap of the last paint serves again while the size stays: a
    // 1600 x 1000 bitmap made, cleared and faulted in per paint took a
    // quarter of a whole-sheet frame of 100,000 lines. Its old pixels do
    // not matter, since every caller fills the area before drawing.
    const CSize kept = m_bitmap->GetBitmapDimension();
    if (kept.cx != width || kept.cy != height) {
        m_bitmap->DeleteObject();
        if (!m_bitmap->CreateCompatibleBitmap(target, static_cast<int>(width), static_cast<int>(height))) {
            return FALSE;
        }
    }
    m_memory->SetMapMode(target->GetMapMode());
    m_memory->SetViewportExt(target->GetViewportExt());
    m_memory->SetWindowExt(target->GetWindowExt());
    m_memory->SetViewportOrg(target->GetViewportOrg());
    m_memory->SetWindowOrg(target->GetWindowOrg());
    // Logical points of the target land on the same buffer pixel as they
    // would in the target's rectangle.
    m_memory->OffsetViewportOrg(-area.left, -area.top);
    m_previousBitmap = m_memory->SelectObject(m_bitmap.get());
    // The remainder takes the sign of the coordinate (-7 to 0 for a negative one).
    m_memory->SetBrushOrg(area.left % kBrushPattern, area.top % kBrushPattern);
    return TRUE;
}

BOOL COffScrBuf::ForwardToDC(CDC* target)
{
    if (target == nullptr) {
        return FALSE;
    }
    for (CDC* dc : {target, m_memory.get()}) {
        dc->SetViewportOrg(0, 0);
        dc->SetWindowOrg(0, 0);
        dc->SetMapMode(MM_TEXT);
    }
    const BOOL copied =
        target->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_memory.get(), 0, 0, SRCCOPY);
    if (m_previousBitmap != nullptr) {
        m_memory->SelectObject(m_previousBitmap);
        m_previousBitmap = nullptr;
    }
    return copied;
}

void COffScrBuf::DetachBuffer()
{
    m_memory->DeleteDC();
    m_previousBitmap = nullptr;
}
