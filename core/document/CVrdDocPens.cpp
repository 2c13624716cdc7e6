/*
 * Builds GDI pens on demand and keeps them in m_drawPens, which owns them, under a key packed from
 * colour, mode, type and width. Slot arrays in front of that map hold borrowed pointers to pens of
 * colour mode 0, so a repeated request can skip the map. A DrawPenRunSlots gives the current
 * thread its own slots for its lifetime, and misses then go to the shared map under m_drawPenLock.
 * Scale and table contents are not part of the key, so cached pens keep their old look until
 * InitializeDrawPen.
 */
#include "core/document/CVrdDoc.h"

#include <algorithm>

namespace {

constexpr DWORD kGeometricKeyBits = 0xF0;
constexpr UINT kSolidPenType = 1;

}  // namespace

thread_local CVrdDoc::DrawPenSlots* CVrdDoc::t_runPenSlots = nullptr;

// Remembers the previous slots so that nested runs on one thread restore them in reverse order;
// penSlots must outlive this object.
CVrdDoc::DrawPenRunSlots::DrawPenRunSlots(DrawPenSlots& penSlots) : m_previous(t_runPenSlots)
{
    t_runPenSlots = &penSlots;
}

CVrdDoc::DrawPenRunSlots::~DrawPenRunSlots()
{
    t_runPenSlots = m_previous;
}

// One byte each: colour 7, mode 0, type 1, width 2 gives 0x02010007, or 0xF2010007 when geometric.
// In one-pixel mode the width drops out, so pens differing only in width are shared.
DWORD CVrdDoc::DrawPenKey(UINT colorCode, UINT colorMode, UINT penType, UINT penWidth, BOOL geometric) const
{
    DWORD widthBits = m_alwaysOnePixel ? 0 : (penWidth & 0xFF);
    if (geometric) {
        widthBits |= kGeometricKeyBits;
    }
    return (colorCode & 0xFF) | ((colorMode & 0xFF) << 8) | ((penType & 0xFF) << 16) | (widthBits << 24);
}

CPen* CVrdDoc::SelectDrawPen(UINT colorCode, UINT colorMode, UINT penType, UINT penWidth, BOOL geometric,
                             COLORREF color)
{
    DrawPenSlots* runSlots = t_runPenSlots;
    // No lock is taken on this path, so it must not overlap with runs on other threads.
    if (runSlots == nullptr) {
        return SelectDrawPenIn(m_drawPenSlots, colorCode, colorMode, penType, penWidth, geometric, color);
    }
    // A pen found before by this run needs no lock: the pens of colour mode
    // 0 stay where they are until the document's pens are renewed, which a
    // walk never does.
    const DWORD key = DrawPenKey(colorCode, colorMode, penType, penWidth, geometric);
    const DrawPenSlot& slot = (*runSlots)[(key ^ (key >> 8) ^ (key >> 16) ^ (key >> 24)) % runSlots->size()];
    if (colorMode == 0 && slot.pen != nullptr && slot.key == key) {
        return slot.pen;
    }
    const std::lock_guard lock(m_drawPenLock);
    return SelectDrawPenIn(*runSlots, colorCode, colorMode, penType, penWidth, geometric, color);
}

CPen* CVrdDoc::SelectDrawPenIn(DrawPenSlots& penSlots, UINT colorCode, UINT colorMode, UINT penType, UINT penWidth,
                               BOOL geometric, COLORREF color)
{
    const DWORD key = DrawPenKey(colorCode, colorMode, penType, penWidth, geometric);
    DrawPenSlot& slot = penSlots[(key ^ (key >> 8) ^ (key >> 16) ^ (key >> 24)) % penSlots.size()];
    if (colorMode == 0 && slot.pen != nullptr && slot.key == key) {
        return slot.pen;
    }
    const auto cached = m_drawPens.find(key);
    if (cached != m_drawPens.end()) {
        if (colorMode == 0) {
            slot = {key, cached->second.get()};
            return slot.pen;
        }
        // Outside mode 0 the same key can come with another colour, so the cached pen counts only
        // if its real colour matches. Otherwise AddDrawPen replaces it, which deletes the pen
        // handed out earlier.
        LOGPEN logPen;
        if (!cached->second->GetLogPen(&logPen)) {
            return nullptr;
        }
        if (logPen.lopnColor == color) {
            return cached->second.get();
        }
    }
    if (!AddDrawPen(colorCode, colorMode, penType, penWidth, geometric, color)) {
        return nullptr;
    }
    return m_drawPens[key].get();
}

BOOL CVrdDoc::AddDrawPen(UINT colorCode, UINT colorMode, UINT penType, UINT penWidth, BOOL geometric,
                         COLORREF color)
{
    COLORREF penColor = color;
    // A table colour wins over the one passed in; mode 0 accepts nothing else.
    if (const CDrawColor* tableColor = m_colors.PLookup(colorCode)) {
        penColor = tableColor->GetColor();
    } else if (colorMode == 0) {
        return FALSE;
    }
    const CDrawPenType* type = m_penTypes.PLookup(penType);
    if (!type) {
        return FALSE;
    }
    const UINT drawScale = static_cast<UINT>(std::max(m_drawScale, 0));
    LONG width = 0;
    if (!m_alwaysOnePixel) {
        const CDrawPenWidth* widthRecord = m_penWidths.PLookup(penWidth);
        if (!widthRecord) {
            return FALSE;
        }
        width = CFigureData::RealSizeToPaperSize(kWindowScale, drawScale, widthRecord->PenWidth());
    }

    auto pen = std::make_unique<CPen>();
    BOOL made = FALSE;
    if (!geometric) {
        made = pen->CreatePen(PS_SOLID, static_cast<int>(width), penColor);
    } else {
        LOGBRUSH brush{BS_SOLID, penColor, 0};
        if (penType == kSolidPenType) {
            made = pen->CreatePen(PS_GEOMETRIC, static_cast<int>(width), &brush);
        } else {
            CPitchArray pitches;
            type->PenPitch(pitches);
            const qsizetype count = std::min<qsizetype>(type->PenSegment(), pitches.GetSize());
            std::vector<DWORD> styles;
            for (qsizetype i = 0; i < count; ++i) {
                const LONG entry = CFigureData::RealSizeToPaperSize(kWindowScale, drawScale, pitches[i]);
                styles.push_back(static_cast<DWORD>(std::max<LONG>(entry, 0)));
            }
            made = pen->CreatePen(PS_GEOMETRIC | PS_USERSTYLE, static_cast<int>(width), &brush,
                                  static_cast<int>(styles.size()), styles.data());
        }
    }
    if (!made) {
        return FALSE;
    }
    // The assignment below may destroy a pen, so the borrowed pointers go first. Run slots can
    // stay: they hold mode 0 pens, which are added only when absent and so not replaced here.
    m_drawPenSlots.fill({});
    m_drawPens[DrawPenKey(colorCode, colorMode, penType, penWidth, geometric)] = std::move(pen);
    return TRUE;
}

void CVrdDoc::InitializeDrawPen()
{
    // Run slots are not cleared here, so no run may still be using its own.
    m_drawPenSlots.fill({});
    m_drawPens.clear();
}
