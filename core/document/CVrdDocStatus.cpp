/*
 * Builds the texts for the frame's status panes; a method returns FALSE and leaves text alone when
 * its value is not set.
 */
#include "core/document/CVrdDoc.h"

// --- Status texts of the frame's panes ---

BOOL CVrdDoc::GetCurrentLayerName(QString& text) const
{
    if (m_layerCode < 1 || m_layerCode > static_cast<UINT>(CDrawCode::kMaxLayers)) {
        return FALSE;
    }
    const CDrawLayer* layer = FindLayer(m_layerCode);
    // A valid code without a layer record still returns TRUE, with an empty text.
    text = layer ? layer->LayerName() : QString();
    return TRUE;
}

BOOL CVrdDoc::GetCurrentGridPitch(QString& text) const
{
    if (m_gridPitchX <= 0 || m_gridPitchY <= 0) {
        return FALSE;
    }
    // Appends to text instead of replacing it: pitches 10 and 20 with divisions 5 and 4 add (10/5,
    // 20/4).
    text += QStringLiteral("(%1/%2, %3/%4)").arg(m_gridPitchX).arg(m_gridDivX).arg(m_gridPitchY).arg(m_gridDivY);
    return TRUE;
}

BOOL CVrdDoc::GetCurrentPaperType(QString& text) const
{
    if (m_paper.IsDrawingPaperEmpty()) {
        return FALSE;
    }
    m_paper.PaperName(text);
    return TRUE;
}

BOOL CVrdDoc::GetCurrentDrawScale(QString& text) const
{
    if (m_drawScale <= 0) {
        return FALSE;
    }
    text = QStringLiteral("S=1/%1").arg(m_drawScale);
    return TRUE;
}
