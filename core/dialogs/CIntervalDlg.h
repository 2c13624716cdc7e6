#pragma once
// Dialog 2049 "等間隔線分": the spacing and number of equally spaced
// parallel lines, how the base line is given (0 drawn from start to end
// point, 1 an element picked) and an optional check box (hidden while its
// text is empty). The number is an unsigned integer field.

#include "core/dialogs/ModalDialog.h"

#include <QString>

class CIntervalDlg : public ModalDialog {
public:
    static constexpr UINT IDD = 2049;

    CIntervalDlg() : ModalDialog(IDD) {}

    // Millimetres.
    void SetIntervalValue(double spacing) { m_spacing = spacing; }
    double GetIntervalValue() const { return m_spacing; }
    void SetIntervalNumber(unsigned number) { m_number = number; }
    unsigned GetIntervalNumber() const { return m_number; }
    void SetSpecifyElement(int method) { m_method = method; }
    int IsSpecifyElement() const { return m_method; }
    void SetOneElExFuncState(int state) { m_exFuncState = state; }
    int IsExFuncState() const { return m_exFuncState; }
    void SetOneElExFuncString(const QString& text) { m_exFuncString = text; }
    const QString& ExFuncString() const { return m_exFuncString; }

    // OK: 0 when "基準線描画（起点→終点）" is checked, else 1 when
    // "要素指示（線分または円弧）" is; unchanged for neither.
    void OnBnClickedOk(BOOL drawChecked, BOOL pickChecked);

private:
    int m_method = 1;
    double m_spacing = 0.0;
    unsigned m_number = 0;
    int m_exFuncState = 0;
    QString m_exFuncString;
};
