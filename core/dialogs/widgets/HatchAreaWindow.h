#pragma once
// The window of CHatchAreaDlg (dialog 2050 "ハッチング範囲指定"): one button
// per way of giving the area and "キャンセル"; no OK button, and Enter does
// nothing. "要素指示", "閉区間" and "設定" are always disabled, "範囲確定"
// while the area-selection state is nonzero.

#include <QDialog>

class CHatchAreaDlg;

class HatchAreaWindow : public QDialog {
    Q_OBJECT
public:
    HatchAreaWindow(CHatchAreaDlg& dialog, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Close(int answer);

    CHatchAreaDlg& m_dialog;
};
