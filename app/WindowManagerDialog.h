#pragma once
// The windows dialog: lists the drawing windows of the MDI area and
// activates or closes the chosen ones.

#include <QDialog>

class QListWidget;
class QMdiArea;

class WindowManagerDialog : public QDialog {
public:
    WindowManagerDialog(QMdiArea* area, QWidget* parent);

private:
    void Fill();
    void ActivateChosen();
    void CloseChosen();

    QMdiArea* m_area;
    QListWidget* m_list;
};
