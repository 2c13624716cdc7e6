#include "core/dialogs/CSizeMagDlg.h"

namespace {

// The denominators of scale numbers 1 to 7.
constexpr double kScaleDenominators[7] = {200.0, 100.0, 50.0, 30.0, 20.0, 10.0, 1.0};

}  // namespace

void CSizeMagDlg::SetScaleNumber(unsigned number)
{
    m_scaleNumber = number >= 1 && number <= kScaleCount ? number : 1;
}

void CSizeMagDlg::SetSizeMagnif(double magnification, long currentDenominator)
{
    m_currentDenominator = currentDenominator;
    m_magnification = magnification;
    m_currentScaleText = QStringLiteral("1/%1").arg(currentDenominator);
    m_directMagnif = magnification;
    m_denominator = magnification == 0.0 ? static_cast<double>(currentDenominator)
                                         : static_cast<double>(currentDenominator) / magnification;
}

QString CSizeMagDlg::ScaleText(unsigned number)
{
    if (number >= 1 && number < kScaleCount) {
        return QStringLiteral("1/%1").arg(static_cast<int>(kScaleDenominators[number - 1]));
    }
    return QStringLiteral("1/");
}

double CSizeMagDlg::MagnifOfScale(unsigned number) const
{
    const double current = static_cast<double>(m_currentDenominator);
    if (number >= 1 && number < kScaleCount) {
        return current / kScaleDenominators[number - 1];
    }
    // A free denominator of 0 gives no finite magnification; the caller
    // refuses it.
    return current / m_denominator;
}

void CSizeMagDlg::OnBnClickedRadMagnification(int mode)
{
    m_direct = mode == kModeDirect ? TRUE : FALSE;
}

void CSizeMagDlg::OnBnClickedRadScale(int index, double typedDenominator)
{
    if (index < 0 || index >= static_cast<int>(kScaleCount)) {
        return;
    }
    m_scaleNumber = static_cast<unsigned>(index) + 1;
    if (m_scaleNumber == kScaleCount) {
        m_denominator = typedDenominator;
    }
    m_magnification = MagnifOfScale(m_scaleNumber);
}

void CSizeMagDlg::OnBnClickedOk(double typedMagnif, double typedDenominator)
{
    if (m_direct) {
        m_directMagnif = typedMagnif;
        m_magnification = typedMagnif;
        return;
    }
    if (m_scaleNumber == kScaleCount) {
        m_denominator = typedDenominator;
    }
    // Taken from the scale checked now, so that a magnification kept from
    // a use at another current scale is never handed back.
    m_magnification = MagnifOfScale(m_scaleNumber);
}
