/*
 * Sets the view rectangle in drawing units and gives the user interface the names of the current
 * layer, colour, pen type, pen width, font and arrows. The layer name comes from the document's
 * own table, the others from the shared CDrawCode table. Each getter looks up the current code and
 * passes the result through TakeName.
 */
#include "core/document/CVrdDoc.h"

#include "core/document/CJOleData.h"
#include "core/document/CVrdCntrItem.h"

#include <algorithm>
#include <vector>

namespace {

// Replaces the name and tells whether there is one.
BOOL TakeName(QString& name, const QString& found)
{
    name = found;
    return found.isEmpty() ? FALSE : TRUE;
}

}  // namespace

void CVrdDoc::SetViewRect(const CRect* clip, int divisor)
{
    // Without a rectangle or with a zero divisor the previous view rectangle stays in force.
    if (!clip || divisor == 0) {
        return;
    }
    // Dividing as double keeps fractions: an edge at 15 with divisor 10 becomes 1.5, not 1. A
    // negative divisor swaps opposite edges, which the normalizing afterwards puts right.
    const double d = divisor;
    m_viewRect.SetDRect(clip->left / d, clip->top / d, clip->right / d, clip->bottom / d);
    m_viewRect.NormalizeDRect();
}

BOOL CVrdDoc::GetCurrentLayCode(QString& name) const
{
    const CDrawLayer* layer = FindLayer(m_layerCode);
    return TakeName(name, layer ? layer->LayerName() : QString());
}

BOOL CVrdDoc::GetCurrentColCode(QString& name) const
{
    CDrawColor color;
    return TakeName(name, CDrawCode::c_pCode->SearchColorData(m_colorCode, color) ? color.ColorShowName()
                                                                                   : QString());
}

BOOL CVrdDoc::GetCurrentTypCode(QString& name) const
{
    CDrawPenType penType;
    return TakeName(name, CDrawCode::c_pCode->SearchPnTypData(m_penTypeCode, penType) ? penType.PenTypeShowName()
                                                                                        : QString());
}

BOOL CVrdDoc::GetCurrentWdtCode(QString& name) const
{
    CDrawPenWidth penWidth;
    return TakeName(name, CDrawCode::c_pCode->SearchPnWdtData(m_penWidthCode, penWidth) ? penWidth.PenWidthName()
                                                                                         : QString());
}

BOOL CVrdDoc::GetCurrentFonCode(QString& name) const
{
    CDrawFont font;
    return TakeName(name, CDrawCode::c_pCode->SearchFontsData(m_fontCode, font) ? font.FontFaceName() : QString());
}

BOOL CVrdDoc::GetCurrentSrtArCode(QString& name) const
{
    CArrowShape arrow;
    return TakeName(name, CDrawCode::c_pCode->SearchArrowData(m_startArrowCode, arrow) ? arrow.ShapeShowName()
                                                                                       : QString());
}

BOOL CVrdDoc::GetCurrentEndArCode(QString& name) const
{
    CArrowShape arrow;
    return TakeName(name, CDrawCode::c_pCode->SearchArrowData(m_endArrowCode, arrow) ? arrow.ShapeShowName()
                                                                                     : QString());
}

