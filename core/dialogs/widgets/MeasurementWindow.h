#pragma once
// The window of CMeasurementDlg (dialog 2090 "計測"): distance or area, and
// whether the measured value is placed.

#include <QDialog>

class CMeasurementDlg;
class QCheckBox;
class QRadioButton;

class MeasurementWindow : public QDialog {
    Q_OBJECT
public:
    MeasurementWindow(CMeasurementDlg& dialog, QWidget* parent = nullptr);

private:
    void OnOk();

    CMeasurementDlg& m_dialog;
    QRadioButton* m_distance = nullptr;
    QRadioButton* m_area = nullptr;
    QCheckBox* m_place = nullptr;
};
