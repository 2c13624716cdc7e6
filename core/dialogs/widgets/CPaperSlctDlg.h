#pragma once
// The paper dialog (2008): the paper chosen by its text in a sorted list
// with an edit field, a free size in millimetres and the orientation. The
// size edits are enabled only for "自由サイズ", the orientation only for a
// sheet of fixed size once the list is used. A text that names no sheet
// counts as the free size (code 9). The caller reads the members after OK.

#include "platform/WinTypes.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;

class CPaperSlctDlg : public QDialog {
    Q_OBJECT
public:
    // The code of the free size.
    static constexpr UINT kFreePaper = 9;

    explicit CPaperSlctDlg(QWidget* parent = nullptr);

    // The text of a paper code (A0-A5 0-5, B0-B5 10-15, free 9); empty for
    // any other code.
    static QString PaperText(UINT code);

    // A code without a text leaves the paper text as it is.
    void SetPaperType(UINT code);
    // The code whose text equals the paper text exactly; 9 for any other.
    UINT PaperType() const;
    QString PaperText() const { return m_strPaper; }
    void SetPaperFreeSizeX(double width) { m_dFreeX = width; }
    void SetPaperFreeSizeY(double height) { m_dFreeY = height; }
    double PaperFreeSizeX() const { return m_dFreeX; }
    double PaperFreeSizeY() const { return m_dFreeY; }
    // 0 portrait, 1 landscape.
    void SetPaperOrient(UINT orient) { m_nOrient = orient; }
    UINT PaperOrient() const { return m_nOrient; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void OnCbnSelchangeComboPapertype();
    void OnBnClickedOk();

    QString m_strPaper;
    double m_dFreeX = 0.0;
    double m_dFreeY = 0.0;
    UINT m_nOrient = 0;
    bool m_initialised = false;
    QComboBox* m_papers = nullptr;
    QLineEdit* m_freeX = nullptr;
    QLineEdit* m_freeY = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
};
