/*
 * Edits a text string and leaves the decision to close to the dialog object. The constructor runs
 * OnInitDialog before reading EditText, then shows the text fully selected, so typing replaces it.
 * The buttons pass the current text to the dialog's handlers.
 */
#include "core/dialogs/widgets/JCharWindow.h"

#include "core/dialogs/CJCharDlg.h"
#include "core/dialogs/widgets/DialogControls.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

JCharWindow::JCharWindow(CJCharDlg& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, QStringLiteral("文字入力"));
    m_dialog.OnInitDialog();
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("5008"));
    m_edit->setPlainText(m_dialog.EditText());
    m_edit->selectAll();

    QPushButton* ok = DialogControls::Button(this, QStringLiteral("OK"), 1);
    // Enter typed in the multi-line edit starts a new line; the default button answers it when the
    // focus is elsewhere.
    ok->setDefault(true);
    QPushButton* cancel = DialogControls::Button(this, QStringLiteral("キャンセル"), 2);
    QPushButton* style = DialogControls::Button(this, QStringLiteral("文字情報設定"), 5009);
    connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The handler gets the text as it stands in the edit, before any OK.
    connect(style, &QPushButton::clicked, this,
            [this] { m_dialog.OnBnClickedBtnCharInfo(m_edit->toPlainText()); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(style);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_edit, 1);
    layout->addLayout(buttons);
    m_edit->setFocus();
}

void JCharWindow::OnOk()
{
    // Any answer but IDOK keeps the window and its text.
    if (m_dialog.OnBnClickedOk(m_edit->toPlainText()) == IDOK) {
        accept();
    }
}
