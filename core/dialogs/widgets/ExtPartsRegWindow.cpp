/*
 * Edits a part's name and text turning beside a live preview, with a CExtPartsRegDlg holding the
 * data and doing the work. The radios and the preview call the dialog while the window is open,
 * but the name stays in its edit until OK. The dialog is held by reference and is used at each
 * repaint, so it must outlive the window.
 */
#include "core/dialogs/widgets/ExtPartsRegWindow.h"

#include "core/dialogs/CExtPartsRegDlg.h"
#include "core/dialogs/widgets/DcPreviewFrame.h"
#include "core/dialogs/widgets/DialogControls.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

ExtPartsRegWindow::ExtPartsRegWindow(CExtPartsRegDlg& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, QStringLiteral("部品登録"));

    auto* nameGroup = new QGroupBox(QStringLiteral("部品名"), this);
    m_name = DialogControls::Edit(nameGroup, CExtPartsRegDlg::kNameEdit);
    m_name->setText(dialog.Name());
    (new QVBoxLayout(nameGroup))->addWidget(m_name);

    auto* turnGroup = new QGroupBox(QStringLiteral("文字列回転"), this);
    QRadioButton* horizontal =
        DialogControls::Radio(turnGroup, QStringLiteral("常に水平"), CExtPartsRegDlg::kHorizontalRadio);
    QRadioButton* rotate =
        DialogControls::Radio(turnGroup, QStringLiteral("図形と共に回転"), CExtPartsRegDlg::kRotateRadio);
    (dialog.IsRotateChecked() ? rotate : horizontal)->setChecked(true);
    auto* turnLayout = new QVBoxLayout(turnGroup);
    turnLayout->addWidget(horizontal);
    turnLayout->addWidget(rotate);
    // The clicked signal comes from the user and not from setChecked, so showing the opening state
    // does not call these handlers. A click reaches the dialog at once, without waiting for OK.
    connect(horizontal, &QRadioButton::clicked, this, [this] { m_dialog.OnBnClickedRadioHorizontal(); });
    connect(rotate, &QRadioButton::clicked, this, [this] { m_dialog.OnBnClickedRadioRotate(); });

    m_preview = new DcPreviewFrame(this);
    m_preview->setObjectName(QString::number(CExtPartsRegDlg::kPreview));
    m_preview->setFixedSize(240, 180);
    // Runs inside the frame's paint event, so DrawPreview should only draw and must not open a
    // window or force a repaint.
    m_preview->SetPainter([this](CDC& dc, const CRect& client) { m_dialog.DrawPreview(dc, client); });

    auto* left = new QVBoxLayout;
    left->addWidget(nameGroup);
    left->addWidget(turnGroup);
    left->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(m_preview);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
}

void ExtPartsRegWindow::OnOk()
{
    // The name goes first because OnBnClickedOk takes no arguments and must find it in the dialog.
    // If that call returns false the window stays open with the entry intact for another try.
    m_dialog.SetName(m_name->text());
    if (m_dialog.OnBnClickedOk()) {
        accept();
    }
}
