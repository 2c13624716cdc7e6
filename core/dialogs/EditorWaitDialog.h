#pragma once
// The box shown while the program waits for the image editor it started:
// "画像編集ソフトの終了を待っています。" with "キャンセル". Its window closes
// with OK by itself once the editor has ended; Cancel stops the waiting.
// It watches the process, which the caller owns and keeps alive while the
// box runs.

#include "core/dialogs/ModalDialog.h"

#include <QString>

class QProcess;

class EditorWaitDialog : public ModalDialog {
public:
    static constexpr UINT IDD = 2350;

    explicit EditorWaitDialog(QProcess& process) : ModalDialog(IDD), m_process(process) {}

    QString Text() const { return QStringLiteral("画像編集ソフトの終了を待っています。"); }
    QProcess& Process() const { return m_process; }
    // Whether the editor has ended (also when it never ran).
    bool HasEnded() const;
    // Waits in a local event loop, so that windows repaint, until the
    // editor has ended; what a presenter without a window does.
    void WaitForEnd() const;

private:
    QProcess& m_process;
};
