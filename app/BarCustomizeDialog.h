#pragma once
// The tool-bar customisation: shows or hides each tool bar and pane of the
// main window, and returns every tool bar to its original layout.

#include <QDialog>

#include <functional>

class QMainWindow;

class BarCustomizeDialog : public QDialog {
public:
    BarCustomizeDialog(QMainWindow& frame, std::function<void()> resetAll, QWidget* parent);
};
