/*
 * Lets the user re-edit a text and its attributes, reporting each kind of change to the dialog
 * object while the window is open. The constructor fills the string and the style panel, gives the
 * offered character set to the dialog and only then connects the signals. OnOk collects the final
 * fields, passes them over in one call and then runs the dialog's own OK step before closing.
 */
#include "core/dialogs/widgets/JCharEditWindow.h"

#include "core/dialogs/CJCharEditDlg.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/dialogs/widgets/TextStylePanel.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

JCharEditWindow::JCharEditWindow(CJCharEditDlg& dialog, const CFontComboBox::FontSource& fonts, QWidget* parent)
    : QDialog(parent), m_dialog(dialog)
{
    DialogControls::SetUpWindow(this, QStringLiteral("文字再編集"));
    auto* stringGroup = new QGroupBox(QStringLiteral("文字列"), this);
    m_string = new QPlainTextEdit(stringGroup);
    m_string->setObjectName(QStringLiteral("5297"));
    m_string->setPlainText(dialog.String());
    m_string->setMaximumHeight(80);
    auto* stringLayout = new QVBoxLayout(stringGroup);
    stringLayout->addWidget(m_string);

    m_panel = new TextStylePanel(dialog.Values(), fonts, this);
    // The character set the font offers is what the dialog holds from now.
    m_dialog.TakeOfferedCharset(m_panel->Charset());

    // Connected after the filling, so only the user's changes count.
    connect(m_string, &QPlainTextEdit::textChanged, this, [this] { m_dialog.OnEnChangeEditBox(0); });
    // Edit box 0 is the string, so the panel's size fields are shifted by one: size index 0 is
    // reported as 1.
    connect(m_panel, &TextStylePanel::sizeEdited, this, [this](int index) { m_dialog.OnEnChangeEditBox(index + 1); });
    connect(m_panel, &TextStylePanel::styleClicked, this, [this](int style) {
        // The style number is used directly as an index, so this order must match
        // TextStylePanel::Style and its values must stay within 0 to 2.
        const CJCharEditDlg::Change changes[3] = {CJCharEditDlg::italic, CJCharEditDlg::weight,
                                                  CJCharEditDlg::underline};
        m_dialog.ChangeStyle(changes[style], m_panel->IsStyleOn(TextStylePanel::Style(style)));
    });
    connect(m_panel, &TextStylePanel::directionChanged, this,
            [this] { m_dialog.ChangeDirection(m_panel->Direction()); });
    connect(m_panel, &TextStylePanel::basePointClicked, this,
            [this] { m_dialog.ChangeBasePoint(m_panel->BasePoint()); });
    // The code passed is the one the dialog already holds, not one for the newly chosen face; that
    // code is obtained from SelectFontCode at OK.
    connect(m_panel, &TextStylePanel::fontChosen, this,
            [this] { m_dialog.ChangeFont(m_dialog.Values().fontCode); });
    connect(m_panel, &TextStylePanel::charsetChosen, this, [this] { m_dialog.ChangeCharset(m_panel->Charset()); });
    connect(m_panel, &TextStylePanel::colorChosen, this, [this] { m_dialog.ChangeColor(m_panel->ColorCode()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stringGroup);
    layout->addWidget(m_panel);
    layout->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
}

void JCharEditWindow::OnOk()
{
    // Sizes are checked first, so a refused size returns before SelectFontCode can add a face to
    // the font table.
    double sizes[4] = {};
    if (!m_panel->TakeSizes(sizes)) {
        return;
    }
    // The chosen face joins the process-wide font table (once; not past
    // its limit), and the code is that of its name there.
    m_dialog.TakeFields(m_string->toPlainText(), sizes, m_panel->BasePoint(), m_panel->SelectFontCode());
    // This must follow TakeFields, which hands over the string, sizes, base point and font code.
    m_dialog.OnBnClickedOk();
    accept();
}
