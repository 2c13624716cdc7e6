/*
 * Puts keys and a display on a CCalculator that does the arithmetic and holds the state. The
 * constructor lays out the keys, then initialises the calculator and shows its first text. Button
 * clicks and handled keyboard keys follow the same path: call the calculator's handler, then copy
 * its DisplayText to the label through ShowDisplay. OK asks the calculator for the answer that
 * closes the window.
 */
#include "core/dialogs/widgets/CalculatorWindow.h"

#include "core/dialogs/CCalculator.h"
#include "core/dialogs/widgets/DialogControls.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Keeps a reference and not a copy, so the calculator must outlive the window; the caller can read
// the result from it afterwards.
CalculatorWindow::CalculatorWindow(CCalculator& calculator, QWidget* parent)
    : QDialog(parent), m_calculator(calculator)
{
    DialogControls::SetUpWindow(this, QStringLiteral("電卓"));
    QFont font(QStringLiteral("MS UI Gothic"));
    font.setPointSize(10);
    setFont(font);

    m_display = DialogControls::Label(this, QString(), 5228);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without this a label does not paint its own background, and the white set in the palette
    // would not show.
    m_display->setAutoFillBackground(true);
    QPalette palette = m_display->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    m_display->setPalette(palette);
    m_display->setMinimumHeight(24);

    auto* grid = new QGridLayout;
    AddKey(grid, 0, 1, QStringLiteral("Back"), 5227, [](CCalculator& c) { c.OnBnClickedCalcBtnBack(); });
    AddKey(grid, 0, 3, QStringLiteral("CE"), 5230, [](CCalculator& c) { c.OnBnClickedCalcBtnErase(); });
    AddKey(grid, 0, 4, QStringLiteral("C"), 5232, [](CCalculator& c) { c.OnBnClickedCalcBtnClear(); });
    // Rows of keys as on the dialog.
    const int digitRows[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int digit = digitRows[row][column];
            // The array position gives the place below the top row of keys: row 0, column 0 holds
            // 7, which goes to grid row 1, column 0.
            QPushButton* key = DialogControls::Button(this, QString::number(digit), CCalculator::DigitKeyId(digit));
            // The digit is captured by value because the loop variable is gone by the time the key
            // is clicked.
            connect(key, &QPushButton::clicked, this, [this, digit] {
                m_calculator.OnBnClickedCalcBtnNumber(digit);
                ShowDisplay();
            });
            grid->addWidget(key, row + 1, column);
        }
    }
    AddKey(grid, 1, 3, QStringLiteral("/"), 5225, [](CCalculator& c) { c.OnBnClickedCalcBtnSlash(); });
    AddKey(grid, 1, 4, QStringLiteral("√"), 5226, [](CCalculator& c) { c.OnBnClickedCalcBtnRoot(); });
    AddKey(grid, 2, 3, QStringLiteral("*"), 5220, [](CCalculator& c) { c.OnBnClickedCalcBtnAsterisk(); });
    AddKey(grid, 2, 4, QStringLiteral("%"), 5221, [](CCalculator& c) { c.OnBnClickedCalcBtnPercent(); });
    AddKey(grid, 3, 3, QStringLiteral("-"), 5215, [](CCalculator& c) { c.OnBnClickedCalcBtnMinus(); });
    AddKey(grid, 3, 4, QStringLiteral("1/x"), 5216, [](CCalculator& c) { c.OnBnClickedCalcBtnInverse(); });
    QPushButton* zero = DialogControls::Button(this, QStringLiteral("0"), CCalculator::DigitKeyId(0));
    connect(zero, &QPushButton::clicked, this, [this] {
        m_calculator.OnBnClickedCalcBtnNumber(0);
        ShowDisplay();
    });
    grid->addWidget(zero, 4, 0);
    AddKey(grid, 4, 1, QStringLiteral("+/-"), 5208, [](CCalculator& c) { c.OnBnClickedCalcBtnSign(); });
    AddKey(grid, 4, 2, QStringLiteral("."), 5209, [](CCalculator& c) { c.OnBnClickedCalcBtnDot(); });
    AddKey(grid, 4, 3, QStringLiteral("+"), 5210, [](CCalculator& c) { c.OnBnClickedCalcBtnPlus(); });
    AddKey(grid, 4, 4, QStringLiteral("="), 5211, [](CCalculator& c) { c.OnBnClickedCalcBtnEqual(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_display);
    layout->addLayout(grid);
    // Acceptance goes to OnOk and not straight to accept, so the calculator has its say before the
    // window closes.
    layout->addWidget(DialogControls::OkCancel(this, [this] { OnOk(); }));
    // The keys take no focus, so Enter and Escape reach the window itself.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // Done after every button exists: findChildren searches nested widgets too, so OK and
        // Cancel are covered along with the keys.
        button->setFocusPolicy(Qt::NoFocus);
        button->setDefault(false);
    }

    // The calculator is initialised before its text is read for the first time.
    m_calculator.OnInitDialog();
    ShowDisplay();
}

// Adds a key whose click runs press on the shared calculator and refreshes the display. The lambda
// stores a copy of press, since the reference refers to a temporary made from the caller's lambda
// that ends with the call.
void CalculatorWindow::AddKey(QGridLayout* grid, int row, int column, const QString& text, int id,
                              const std::function<void(CCalculator&)>& press)
{
    QPushButton* key = DialogControls::Button(this, text, id);
    connect(key, &QPushButton::clicked, this, [this, press] {
        press(m_calculator);
        ShowDisplay();
    });
    grid->addWidget(key, row, column);
}

void CalculatorWindow::ShowDisplay()
{
    m_display->setText(m_calculator.DisplayText());
}

void CalculatorWindow::OnOk()
{
    // The calculator decides: an answer other than IDOK closes the window as rejected, although
    // the user pressed OK.
    if (m_calculator.OnBnClickedOk() == IDOK) {
        accept();
    } else {
        reject();
    }
}

// Maps the keyboard to the same handlers as the buttons. The square root, percent and sign keys
// have no case here and need the mouse.
void CalculatorWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Qt numbers the digit keys consecutively, so the difference is the digit itself: Key_7 -
    // Key_0 is 7.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        m_calculator.OnBnClickedCalcBtnNumber(key - Qt::Key_0);
    } else {
        switch (key) {
        case Qt::Key_Backspace:
            m_calculator.OnBnClickedCalcBtnBack();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter works as "=" and does not close the window, as it could in a plain QDialog
            // with a default button.
            m_calculator.OnBnClickedCalcBtnEqual();
            break;
        case Qt::Key_Escape:
            // Escape clears the calculation. Handling it here keeps it from QDialog, which would
            // reject the window.
            m_calculator.OnBnClickedCalcBtnClear();
            break;
        case Qt::Key_Delete:
            m_calculator.OnBnClickedCalcBtnErase();
            break;
        case Qt::Key_R:
            m_calculator.OnBnClickedCalcBtnInverse();
            break;
        case Qt::Key_Asterisk:
            m_calculator.OnBnClickedCalcBtnAsterisk();
            break;
        case Qt::Key_Plus:
            m_calculator.OnBnClickedCalcBtnPlus();
            break;
        case Qt::Key_Minus:
            m_calculator.OnBnClickedCalcBtnMinus();
            break;
        case Qt::Key_Period:
            m_calculator.OnBnClickedCalcBtnDot();
            break;
        case Qt::Key_Slash:
            m_calculator.OnBnClickedCalcBtnSlash();
            break;
        default:
            // Other keys keep the dialog's usual behaviour. The early return skips the refresh and
            // leaves the event's acceptance to the base class.
            QDialog::keyPressEvent(event);
            return;
        }
    }
    ShowDisplay();
    // Marks the key as used, so it is not passed on to a parent widget.
    event->accept();
}
