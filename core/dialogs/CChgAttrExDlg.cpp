/*
 * Takes over the dialog's answers on OK: checks are reduced to 0 or 1, codes are copied, and layer
 * names are resolved through the document.
 */
#include "core/dialogs/CChgAttrExDlg.h"

#include "core/dialogs/LayerChoice.h"

void CChgAttrExDlg::OnBnClickedOk(const int conditions[4], const int changes[4], const UINT conditionCodes[4],
                                  const UINT newCodes[4], const QString& conditionLayer, const QString& newLayer,
                                  UINT target)
{
    for (int i = 0; i < 4; ++i) {
        m_condition[i] = conditions[i] != 0 ? 1 : 0;
        m_change[i] = changes[i] != 0 ? 1 : 0;
        m_conditionCode[i] = conditionCodes[i];
        m_newCode[i] = newCodes[i];
    }
    // Must follow the loop, which has just filled the layer places with the callers' codes.
    m_conditionCode[layer] = LayerChoice::CodeNamed(m_doc, conditionLayer);
    m_newCode[layer] = LayerChoice::CodeNamed(m_doc, newLayer);
    // A target other than the selected elements counts as all of them.
    m_target = target == kSelectedData ? kSelectedData : kAllData;
}
