#pragma once
// Dialog 2207 "倍率指定": the magnification of a resize, typed directly or
// derived from a change of scale, from the current layer's scale "1/c" to
// one of 1/200, 1/100, 1/50, 1/30, 1/20, 1/10, 1/1 or a free 1/N. The
// dialog checks no ranges; the caller refuses what it cannot use.

#include "core/dialogs/ModalDialog.h"

#include <QString>

class CSizeMagDlg : public ModalDialog {
public:
    static constexpr UINT IDD = 2207;
    // Controls: the two mode radios, the magnification edit, the current
    // scale's label, the eight scale radios (number 1 first) and the free
    // denominator's edit.
    static constexpr int kDirectRadio = 5282;
    static constexpr int kScaleRadio = 5206;
    static constexpr int kMagnifEdit = 5283;
    static constexpr int kCurrentScaleLabel = 5284;
    static constexpr int kFirstScaleRadio = 5285;
    static constexpr int kDenominatorEdit = 5204;
    static constexpr unsigned kScaleCount = 8;
    // Modes of OnBnClickedRadMagnification.
    static constexpr int kModeDirect = 0;
    static constexpr int kModeScale = 1;

    CSizeMagDlg() : ModalDialog(IDD) {}

    void SetStateDirect(int direct) { m_direct = direct != 0 ? TRUE : FALSE; }
    BOOL IsStateDirect() const { return m_direct; }
    // 1 to 8; another number is taken as 1.
    void SetScaleNumber(unsigned number);
    unsigned GetSelectedScale() const { return m_scaleNumber; }
    // The magnification and the denominator c of the current scale; the
    // free denominator becomes the N that the magnification gives (c / m),
    // or c for a magnification of 0.
    void SetSizeMagnif(double magnification, long currentDenominator);
    double GetSizeMagnif() const { return m_magnification; }

    // --- What the window shows ---
    double DirectMagnif() const { return m_directMagnif; }
    double Denominator() const { return m_denominator; }
    const QString& CurrentScaleText() const { return m_currentScaleText; }
    // The text of scale number 1 to 7 ("1/200" ... "1/1"); "1/" for 8.
    static QString ScaleText(unsigned number);
    static int ScaleRadioId(unsigned number) { return kFirstScaleRadio + static_cast<int>(number) - 1; }

    // --- The window's events ---
    void OnBnClickedRadMagnification(int mode);
    void OnBnClickedRadDirectMag() { OnBnClickedRadMagnification(kModeDirect); }
    void OnBnClickedRadScaleMag() { OnBnClickedRadMagnification(kModeScale); }
    // Scale radio 0 to 7; the free denominator as typed (0 when the field
    // holds no number) counts for the last one only.
    void OnBnClickedRadScale(int index, double typedDenominator);
    // OK with the two fields as typed: in direct mode the magnification is
    // the typed one; in scale mode it follows from the checked scale.
    void OnBnClickedOk(double typedMagnif, double typedDenominator);

private:
    double MagnifOfScale(unsigned number) const;

    double m_directMagnif = 0.0;
    double m_denominator = 0.0;
    BOOL m_direct = TRUE;
    unsigned m_scaleNumber = 1;
    double m_magnification = 0.0;
    long m_currentDenominator = 0;
    QString m_currentScaleText;
};
