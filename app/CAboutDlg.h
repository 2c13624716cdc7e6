#pragma once
// The About box, "バージョン情報 Selbrook": the program's icon, its name
// with the version text, a copyright line and OK.

#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // Object name of the label that shows the version.
    static constexpr char kVersionLabelName[] = "aboutVersion1000";

    CAboutDlg(const QString& versionText, QWidget* parent);
    QString VersionLabelText() const;

private:
    QLabel* m_stcVersion;
};
