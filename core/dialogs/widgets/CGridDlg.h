#pragma once
// The grid dialog (2200 "グリッド"): grid shown, pitches in whole
// millimetres, divisions of each pitch (1 to 20 on their spins), "ＸＹ連動"
// (Y follows X) and the list of pitch pairs kept in the profile with
// "追加", "変更" and "削除". "適用" stores everything as the defaults of
// "Grid Style" and "Grid Select List" and leaves the dialog open; OK hands
// the values to the caller and writes no profile.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

class CGridDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinDivisions = 1;
    static constexpr int kMaxDivisions = 20;

    explicit CGridDlg(QWidget* parent = nullptr);

    // The members the caller sets before showing and reads after OK.
    bool m_bShowGrid = false;
    bool m_bXYLinked = false;
    double m_dPitchX = 0.0;
    double m_dPitchY = 0.0;
    int m_nDivideX = 1;
    int m_nDivideY = 1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    // "<x>,<y>" of the pitch edits, each as "%.1f" of its whole number.
    QString FormatPitchPair() const;
    // The selected pair's pitches into the edits.
    void OnCbnSelchangeComboPitch();
    void OnBnClickedCheckLinked();
    void OnBnClickedButtonAdd();
    void OnBnClickedButtonChange();
    void OnBnClickedButtonDelete();
    void OnBnClickedButtonApply();
    void OnOk();
    void ReadEdits();

    bool m_initialised = false;
    QCheckBox* m_show = nullptr;
    QCheckBox* m_linked = nullptr;
    QLineEdit* m_pitchX = nullptr;
    QLineEdit* m_pitchY = nullptr;
    QSpinBox* m_divideX = nullptr;
    QSpinBox* m_divideY = nullptr;
    QComboBox* m_pairs = nullptr;
};
