#pragma once
// Dialog 2201: two labelled decimal values with their units and a
// calculator button that acts on the field that last had the focus. The
// caller reads both values after OK and checks their ranges itself.

#include "core/dialogs/ModalDialog.h"

#include <QString>

class CTwoElement : public ModalDialog {
public:
    static constexpr UINT IDD = 2201;

    CTwoElement() : ModalDialog(IDD) {}

    // --- Texts: each TRUE for a non-empty text ---
    BOOL SetTwoElTitle(const QString& title);
    BOOL SetTwoElDataTitle1(const QString& title);
    BOOL SetTwoElDataTitle2(const QString& title);
    BOOL SetTwoElDataUnit1(const QString& unit);
    BOOL SetTwoElDataUnit2(const QString& unit);
    const QString& Title() const { return m_title; }
    const QString& DataTitle1() const { return m_dataTitle1; }
    const QString& DataTitle2() const { return m_dataTitle2; }
    const QString& DataUnit1() const { return m_dataUnit1; }
    const QString& DataUnit2() const { return m_dataUnit2; }

    // --- Values ---
    void SetTwoElData1(double value) { m_value1 = value; }
    void SetTwoElData2(double value) { m_value2 = value; }
    double TwoElementData1() const { return m_value1; }
    double TwoElementData2() const { return m_value2; }

private:
    QString m_title;
    QString m_dataTitle1;
    QString m_dataTitle2;
    QString m_dataUnit1;
    QString m_dataUnit2;
    double m_value1 = 0.0;
    double m_value2 = 0.0;
};
