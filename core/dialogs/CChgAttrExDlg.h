#pragma once
// Dialog 2095 "属性変更": the attributes elements must have now ("元属性":
// layer, colour, pen type, pen width, each a condition only when checked)
// and the attributes to give them ("変更線種属性", each set only when
// checked), for the selected elements or all of them. The caller sets the
// document (its layer table fills both layer lists), the present codes and
// the target, runs it and reads flags and codes back after OK. Codes come
// back from every list, checked or not; a name no table knows gives 0.

#include "core/dialogs/ModalDialog.h"

#include <QString>

class CVrdDoc;

class CChgAttrExDlg : public ModalDialog {
public:
    static constexpr UINT IDD = 2095;
    // The attributes, in the order of the check boxes and lists.
    enum Attribute { layer = 0, color = 1, penType = 2, penWidth = 3 };
    // Target: the selected elements or all of them.
    static constexpr UINT kSelectedData = 0;
    static constexpr UINT kAllData = 1;

    CChgAttrExDlg() : ModalDialog(IDD) {}

    void SetDocument(CVrdDoc* doc) { m_doc = doc; }
    CVrdDoc* Document() const { return m_doc; }
    // Each sets both the condition code and the new code.
    void SetLayerCode(UINT code) { SetBoth(layer, code); }
    void SetColorCode(UINT code) { SetBoth(color, code); }
    void SetTypeCode(UINT code) { SetBoth(penType, code); }
    void SetWidthCode(UINT code) { SetBoth(penWidth, code); }
    void SetDataChangeCondition(UINT target) { m_target = target; }

    // --- After OK ---
    int IsLayerCondition() const { return m_condition[layer]; }
    int IsColorCondition() const { return m_condition[color]; }
    int IsTypeCondition() const { return m_condition[penType]; }
    int IsWidthCondition() const { return m_condition[penWidth]; }
    int IsLayerChange() const { return m_change[layer]; }
    int IsColorChange() const { return m_change[color]; }
    int IsTypeChange() const { return m_change[penType]; }
    int IsWidthChange() const { return m_change[penWidth]; }
    UINT GetLayerConditionCode() const { return m_conditionCode[layer]; }
    UINT GetColorConditionCode() const { return m_conditionCode[color]; }
    UINT GetTypeConditionCode() const { return m_conditionCode[penType]; }
    UINT GetWidthConditionCode() const { return m_conditionCode[penWidth]; }
    UINT GetLayerCode() const { return m_newCode[layer]; }
    UINT GetColorCode() const { return m_newCode[color]; }
    UINT GetTypeCode() const { return m_newCode[penType]; }
    UINT GetWidthCode() const { return m_newCode[penWidth]; }
    UINT GetDataChangeCondition() const { return m_target; }

    // --- The run ---
    UINT ConditionCode(Attribute attribute) const { return m_conditionCode[attribute]; }
    UINT NewCode(Attribute attribute) const { return m_newCode[attribute]; }
    // OK: the checks, the codes of the pen lists' entries and the names of
    // the two layer entries (turned into codes by the document's lookup by
    // name, LayerChoice), and the target checked.
    void OnBnClickedOk(const int conditions[4], const int changes[4], const UINT conditionCodes[4],
                       const UINT newCodes[4], const QString& conditionLayer, const QString& newLayer, UINT target);

private:
    void SetBoth(Attribute attribute, UINT code)
    {
        m_conditionCode[attribute] = code;
        m_newCode[attribute] = code;
    }

    CVrdDoc* m_doc = nullptr;
    int m_condition[4] = {};
    int m_change[4] = {};
    UINT m_conditionCode[4] = {1, 1, 1, 1};
    UINT m_newCode[4] = {1, 1, 1, 1};
    UINT m_target = kSelectedData;
};
