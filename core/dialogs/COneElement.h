#pragma once
// Dialog 2002: one labelled decimal value with its unit, an optional check
// box (hidden while its text is empty) and a calculator button. The caller
// sets the texts and values, runs it and reads the value and the check
// box's state after OK; the range of the value is the caller's to check.

#include "core/dialogs/ModalDialog.h"

#include <QString>

class COneElement : public ModalDialog {
public:
    static constexpr UINT IDD = 2002;

    COneElement() : ModalDialog(IDD) {}

    // --- Texts: each TRUE for a non-empty text ---
    BOOL SetOneElTitle(const QString& title);
    BOOL SetOneElDataTitle(const QString& title);
    BOOL SetOneElDataUnit(const QString& unit);
    void SetOneElExFuncString(const QString& text) { m_exFuncString = text; }
    const QString& Title() const { return m_title; }
    const QString& DataTitle() const { return m_dataTitle; }
    const QString& DataUnit() const { return m_dataUnit; }
    const QString& ExFuncString() const { return m_exFuncString; }

    // --- Values ---
    void SetOneElData(double value) { m_value = value; }
    double OneElementData() const { return m_value; }
    void SetOneElExFuncState(int state) { m_exFuncState = state; }
    int IsExFuncState() const { return m_exFuncState; }

private:
    QString m_title;
    QString m_dataTitle;
    QString m_dataUnit;
    double m_value = 0.0;
    int m_exFuncState = 0;
    QString m_exFuncString;
};
