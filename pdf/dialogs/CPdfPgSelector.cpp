/*
 * Lets the user pick PDF pages and give each a layer and a scale. FillPageList builds one row for
 * each entry of m_pageSizes, and m_chosen, m_layers and m_scales are indexed by the same row
 * number. Check boxes reach m_chosen as they change, while layers and scales are read back from
 * the cells only on OK. The page sizes must be in place before the dialog is first shown, because
 * the list is filled once.
 */
#include "pdf/dialogs/CPdfPgSelector.h"

#include "pdf/dialogs/CEditListCtrl.h"
#include "pdf/pages/PageSelector.h"
#include "pdf/reader/CPdfParse.h"
#include "platform/FontMapper.h"
#include "platform/GdiTypes.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

// The dialog's layout in dialog units: a horizontal unit is a quarter of
// the font's average character width, a vertical one an eighth of its
// height.
struct DialogUnits {
    int baseX = 6;
    int baseY = 12;
    // Adding half the divisor rounds to the nearest pixel: with baseX 6, 5 units give (30 + 2) / 4
    // = 8 for an exact 7.5.
    int X(int units) const { return (units * baseX + 2) / 4; }
    int Y(int units) const { return (units * baseY + 4) / 8; }
    QRect Rect(int x, int y, int width, int height) const { return {X(x), Y(y), X(width), Y(height)}; }
};

DialogUnits UnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    DialogUnits units;
    // The 52 letters divided by 26 give twice the average width, and the + 1 before halving rounds
    // it. A total of 338 pixels gives 13, then 14 / 2 = 7 for an average of 6.5. The lower limit
    // of 1 keeps the layout from collapsing to nothing.
    units.baseX = std::max(1, (metrics.horizontalAdvance(letters) / 26 + 1) / 2);
    units.baseY = std::max(1, metrics.height());
    return units;
}

QPushButton* MakeButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // No button takes Enter: the dialog swallows it.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CPdfPgSelector::CPdfPgSelector(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("PDF ページセレクター"));
    QFont dialogFont = font();
    dialogFont.setFamilies(FontMapper::MapFace(QStringLiteral("MS UI Gothic"), SHIFTJIS_CHARSET).families);
    dialogFont.setPointSize(9);
    setFont(dialogFont);
    // The units are measured from the font just set, so the fixed positions below grow and shrink
    // with the text.
    const DialogUnits units = UnitsOf(dialogFont);

    m_list = new CEditListCtrl(this);
    m_list->setObjectName(QStringLiteral("8010"));
    m_list->setGeometry(units.Rect(12, 12, 222, 132));
    auto* allOn = MakeButton(QStringLiteral("全てON"), this);
    allOn->setObjectName(QStringLiteral("8011"));
    allOn->setGeometry(units.Rect(12, 156, 50, 14));
    auto* allOff = MakeButton(QStringLiteral("全てOFF"), this);
    allOff->setObjectName(QStringLiteral("8012"));
    allOff->setGeometry(units.Rect(66, 156, 50, 14));
    auto* ok = MakeButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(units.Rect(130, 156, 50, 14));
    auto* cancel = MakeButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(units.Rect(185, 156, 50, 14));
    setFixedSize(units.X(247), units.Y(181));

    connect(allOn, &QPushButton::clicked, this, &CPdfPgSelector::OnBnClickedAllOn);
    connect(allOff, &QPushButton::clicked, this, &CPdfPgSelector::OnBnClickedAllOff);
    connect(ok, &QPushButton::clicked, this, &CPdfPgSelector::OnBnClickedOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTableWidget::cellChanged, this, &CPdfPgSelector::OnItemChanged);
}

CPdfPgSelector::~CPdfPgSelector() = default;

void CPdfPgSelector::SetPdfPath(const QString& path)
{
    m_list->SetPdfPath(path);
}

void CPdfPgSelector::OnInitDialog()
{
    // showEvent calls this at every show. Without the flag, showing the dialog again would rebuild
    // the list and discard the user's choices.
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    FillPageList();
}

void CPdfPgSelector::showEvent(QShowEvent* event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

void CPdfPgSelector::FillPageList()
{
    // While this flag is set, OnItemChanged ignores cell changes caused by building the rows.
    m_filling = true;
    m_list->setRowCount(0);
    const auto count = static_cast<int>(m_pageSizes.size());
    // This call has to leave at least count entries in m_layers and m_scales, since the loop below
    // indexes both without a check.
    PageSelection::FillDefaults(count, m_chosen, m_layers, m_scales);
    m_list->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        auto* page = new QTableWidgetItem(QStringLiteral("%1ページ").arg(row + 1));
        // The flags leave out editing and add the check box, whose state OnItemChanged follows.
        page->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        page->setCheckState(Qt::Checked);
        m_list->setItem(row, CEditListCtrl::kPageColumn, page);
        m_list->setItem(row, CEditListCtrl::kSizeColumn, new QTableWidgetItem(m_pageSizes[row]));
        m_list->setItem(row, CEditListCtrl::kLayerColumn, new QTableWidgetItem(QString::number(m_layers[row])));
        m_list->setItem(row, CEditListCtrl::kScaleColumn, new QTableWidgetItem(QString::number(m_scales[row])));
    }
    m_filling = false;
}

void CPdfPgSelector::OnItemChanged(int row, int column)
{
    // Layer and scale edits raise the same signal and are skipped here, as OnBnClickedOk collects
    // them. The size test keeps a row without an entry in m_chosen from writing past its end.
    if (m_filling || column != CEditListCtrl::kPageColumn || row < 0 || static_cast<size_t>(row) >= m_chosen.size()) {
        return;
    }
    const QTableWidgetItem* page = m_list->item(row, column);
    m_chosen[static_cast<size_t>(row)] = page != nullptr && page->checkState() == Qt::Checked ? 1 : 0;
}

void CPdfPgSelector::CheckAll(bool chosen)
{
    // A refused value stops the whole action, so no box changes while the editor still waits for a
    // correction.
    if (!m_list->EndEdit(true)) {
        return;
    }
    for (int row = 0; row < m_list->rowCount(); ++row) {
        if (QTableWidgetItem* page = m_list->item(row, CEditListCtrl::kPageColumn)) {
            page->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Filling the vector directly makes the result independent of the change signals, which a box
    // already in the wanted state need not send.
    std::fill(m_chosen.begin(), m_chosen.end(), chosen ? 1 : 0);
    m_list->viewport()->update();
}

void CPdfPgSelector::OnBnClickedOk()
{
    // An edit still open is committed first, because the cells are read below; if it is refused,
    // the dialog stays open.
    if (!m_list->EndEdit(true)) {
        return;
    }
    // A cell that does not read as a whole number keeps the stored value.
    auto readCell = [this](int row, int column, std::vector<int>& values) {
        const QTableWidgetItem* cell = m_list->item(row, column);
        int value = 0;
        if (cell != nullptr && CPdfParse::TextToInteger(cell->text().toUtf8().constData(), 10, value)) {
            values[static_cast<size_t>(row)] = value;
        }
    };
    // The smaller count keeps readCell inside m_layers. It does not look at m_scales, which must
    // be at least as long.
    const int rows = std::min(m_list->rowCount(), static_cast<int>(m_layers.size()));
    for (int row = 0; row < rows; ++row) {
        readCell(row, CEditListCtrl::kLayerColumn, m_layers);
        readCell(row, CEditListCtrl::kScaleColumn, m_scales);
    }
    accept();
}

// QDialog itself would close on Escape and press a default button on Enter. Swallowing these keys
// keeps a stray key press, meant for a cell, from ending the dialog.
void CPdfPgSelector::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CPdfPgSelector::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A click on the dialog's empty area also ends an edit, just as a click inside the list
        // does.
        m_list->EndEdit(true);
    }
    QDialog::mousePressEvent(event);
}
