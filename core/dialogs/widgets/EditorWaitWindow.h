#pragma once
// The window of EditorWaitDialog: the waiting text and "キャンセル". It
// runs its own event loop, so the program's windows keep painting while the
// image editor runs, and accepts by itself once the editor has ended.

#include <QDialog>

class EditorWaitDialog;

class EditorWaitWindow : public QDialog {
    Q_OBJECT
public:
    explicit EditorWaitWindow(EditorWaitDialog& dialog, QWidget* parent = nullptr);
};
