#pragma once
// The downloader's one window, "Fetchmere": a progress bar and "キャンセル".
// As soon as it is shown it runs the work it was given, and then ends as
// accepted when the work started the installed program, else as rejected.
// While the work runs the window stays responsive: "キャンセル" (or closing
// the window) asks the work to stop, which it learns from CancelRequested.
// Its context menu opens the About box.

#include <QDialog>

#include <functional>

class QProgressBar;
class QPushButton;

class CFetchmereDlg : public QDialog {
    Q_OBJECT
public:
    // `work` returns true when the installed program was started.
    explicit CFetchmereDlg(std::function<bool()> work, QWidget* parent = nullptr);

    QProgressBar* Progress() const { return m_ctrlProgress; }
    QPushButton* CancelButton() const { return m_cancel; }
    // True once the user asked to stop the running work.
    bool CancelRequested() const { return m_cancelRequested; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RunWork();
    void ShowAbout();

    std::function<bool()> m_work;
    QProgressBar* m_ctrlProgress = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_started = false;
    bool m_working = false;
    bool m_cancelRequested = false;
};
