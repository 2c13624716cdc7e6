#pragma once
// Small builders for the dialog windows. Every control is named after its
// control ID (objectName "5131"), so the program and its tests find it the
// same way; texts are the dialogs' own.

#include <QString>

#include <functional>

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace DialogControls {

QLabel* Label(QWidget* parent, const QString& text, int id = 0);
QLineEdit* Edit(QWidget* parent, int id);
QPushButton* Button(QWidget* parent, const QString& text, int id);
QRadioButton* Radio(QWidget* parent, const QString& text, int id);
QCheckBox* Check(QWidget* parent, const QString& text, int id);
// "OK" (1, the default button) and "キャンセル" (2), wired to the window's
// own OK handler and to reject.
QDialogButtonBox* OkCancel(QDialog* dialog, const std::function<void()>& onOk);
// The calculator button "電　　卓".
QPushButton* CalculatorButton(QWidget* parent, int id);
// A window without the context-help button, captioned.
void SetUpWindow(QDialog* dialog, const QString& caption);

}  // namespace DialogControls
