/*
 * Stores the checks as 0 or 1 and the codes, then overwrites the layer's place with the code found
 * by name.
 */
#include "core/dialogs/CChngAttrDlg.h"

#include "core/dialogs/LayerChoice.h"

void CChngAttrDlg::OnBnClickedOk(const int changes[4], const UINT codes[4], const QString& layerName)
{
    for (int i = 0; i < 4; ++i) {
        m_change[i] = changes[i] != 0 ? 1 : 0;
        m_code[i] = codes[i];
    }
    m_code[CChgAttrExDlg::layer] = LayerChoice::CodeNamed(m_doc, layerName);
}
