#pragma once
// Dialog 2075 "属性変更": the simple form of the attribute dialog, only the
// attributes to give ("線種属性": layer, colour, pen type, pen width, each
// set only when checked; all four start checked). The caller sets the
// document (its layer table fills the layer list) and the codes, runs it
// and reads flags and codes back after OK; a name no table knows gives 0.

#include "core/dialogs/CChgAttrExDlg.h"

class CChngAttrDlg : public ModalDialog {
public:
    static constexpr UINT IDD = 2075;
    using Attribute = CChgAttrExDlg::Attribute;

    CChngAttrDlg() : ModalDialog(IDD) {}

    void SetDocument(CVrdDoc* doc) { m_doc = doc; }
    CVrdDoc* Document() const { return m_doc; }
    void SetLayerCode(UINT code) { m_code[CChgAttrExDlg::layer] = code; }
    void SetColorCode(UINT code) { m_code[CChgAttrExDlg::color] = code; }
    void SetTypeCode(UINT code) { m_code[CChgAttrExDlg::penType] = code; }
    void SetWidthCode(UINT code) { m_code[CChgAttrExDlg::penWidth] = code; }
    UINT GetLayerCode() const { return m_code[CChgAttrExDlg::layer]; }
    UINT GetColorCode() const { return m_code[CChgAttrExDlg::color]; }
    UINT GetTypeCode() const { return m_code[CChgAttrExDlg::penType]; }
    UINT GetWidthCode() const { return m_code[CChgAttrExDlg::penWidth]; }
    int IsLayerChange() const { return m_change[CChgAttrExDlg::layer]; }
    int IsColorChange() const { return m_change[CChgAttrExDlg::color]; }
    int IsTypeChange() const { return m_change[CChgAttrExDlg::penType]; }
    int IsWidthChange() const { return m_change[CChgAttrExDlg::penWidth]; }

    // --- The run ---
    UINT Code(Attribute attribute) const { return m_code[attribute]; }
    // OK: the checks, the codes of the pen lists' entries (colour, pen
    // type, pen width at their places; the layer's place is not read) and
    // the name of the layer entry.
    void OnBnClickedOk(const int changes[4], const UINT codes[4], const QString& layerName);

private:
    CVrdDoc* m_doc = nullptr;
    int m_change[4] = {1, 1, 1, 1};
    UINT m_code[4] = {1, 1, 1, 1};
};
