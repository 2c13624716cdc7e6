/*
 * Shows a table of 256 layers sixteen at a time through a single set of cell widgets that moves to
 * whichever tab page is selected. A cell's layer code is 16 * tab + cell + 1, so the click
 * handlers take only a cell index and derive the code from the current tab. They read a record
 * from the document, change their copy and write it back, while the choice of current layer stays
 * in the dialog's own flags. The document and the current layer must be set before the first show,
 * when the table is kept for Cancel and the opening tab is chosen.
 */
#include "core/dialogs/widgets/CLayerViewDlg.h"

#include "core/dialogs/LayerPreviewPainter.h"
#include "core/dialogs/widgets/CJLayerName.h"
#include "core/dialogs/widgets/DialogControls.h"
#include "core/document/CVrdDoc.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kTabControl = 5112;
// The five bases lie sixteen apart, so base + cell with cell 0 to 15 never collides: previews take
// 5032 to 5047, frames start at 5048, and the locks end at 5111, just below the tab control.
constexpr int kFirstPreview = 5032;
constexpr int kFirstFrame = 5048;
constexpr int kFirstDraw = 5064;
constexpr int kFirstView = 5080;
constexpr int kFirstLock = 5096;
const QColor kCaptionBlue(0, 0, 255);

QPushButton* PushLike(QWidget* parent, const QString& text, int id)
{
    QPushButton* button = DialogControls::Button(parent, text, id);
    button->setCheckable(true);
    // On the dialog's white ground a pressed button must read as pressed at
    // a glance: which layer is current, shown or locked.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #a0a0a0; border-radius: 2px; padding: 2px 8px; background: #f4f4f4; }"
        " QPushButton:checked { border-color: #2060c0; background: #c4d8f6; font-weight: bold; }"));
    return button;
}

// The frame text of a cell: the name and the layer scale, truncated.
QString CellCaption(const CDrawLayer& layer)
{
    const double scale = layer.LayerScale();
    // The range is tested before the cast because converting NaN, an infinity or a value too large
    // for long long is undefined; such scales show as 0. A scale of 99.9 shows as "S=1/99".
    const long long shown = std::isfinite(scale) && std::fabs(scale) < 1e15 ? static_cast<long long>(scale) : 0;
    return layer.LayerName() + QStringLiteral(" S=1/%1").arg(shown);
}

}  // namespace

CLayerViewDlg::CLayerViewDlg(QWidget* parent) : QDialog(parent)
{
    DialogControls::SetUpWindow(this, QStringLiteral("レイヤ"));
    // White behind everything; the frames' and tabs' texts blue.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QString::number(kTabControl));
    m_tabs->setFixedSize(847, 684);
    // Sixteen tabs of at least 51 pixels fit the width without scrolling.
    m_tabs->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { min-width: 51px; padding: 3px 0px; color: blue; background: white;"
        " border: 1px solid #a0a0a0; }"
        " QTabBar::tab:selected { border-bottom-color: white; font-weight: bold; }"));
    m_tabs->tabBar()->setUsesScrollButtons(false);
    m_tabs->tabBar()->setExpanding(true);
    // The cell count serves as the tab count too, since 16 tabs of 16 cells make the 256 layers.
    // Tab 0 reads "1-16" and tab 15 reads "241-256".
    for (int tab = 0; tab < kCellCount; ++tab) {
        m_tabs->addTab(new QWidget(m_tabs), QStringLiteral("%1-%2").arg(16 * tab + 1).arg(16 * tab + 16));
        m_tabs->tabBar()->setTabTextColor(tab, kCaptionBlue);
    }
    m_cellPanel = MakeCells();
    auto* firstPage = new QVBoxLayout(m_tabs->widget(0));
    firstPage->setContentsMargins(4, 4, 4, 4);
    firstPage->addWidget(m_cellPanel);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(7, 7, 7, 7);
    layout->addWidget(m_tabs, 0, Qt::AlignTop);
    layout->addWidget(MakeButtons(), 0, Qt::AlignTop);
    // Connected last: adding the first tab already changes the current index, and the handler
    // would then use m_cellPanel while it is still null.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) { OnTcnSelchangeTabLayerselect(tab); });
}

QWidget* CLayerViewDlg::MakeCells()
{
    // Created without a parent; the layout of the tab page that receives it makes that page its
    // parent and owner.
    auto* panel = new QWidget;
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    panel->setAutoFillBackground(true);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    m_drawButtons = new QButtonGroup(panel);
    QPalette blueCaption = palette();
    blueCaption.setColor(QPalette::WindowText, kCaptionBlue);
    blueCaption.setColor(QPalette::Window, Qt::white);
    for (int cell = 0; cell < kCellCount; ++cell) {
        Cell& parts = m_cells[static_cast<size_t>(cell)];
        parts.frame = new QGroupBox(QStringLiteral("レイヤ"), panel);
        parts.frame->setObjectName(QString::number(kFirstFrame + cell));
        parts.frame->setPalette(blueCaption);
        parts.preview = DialogControls::Label(parts.frame, QString(), kFirstPreview + cell);
        parts.preview->setFrameStyle(QFrame::Box | QFrame::Plain);
        parts.preview->setLineWidth(1);
        // Two extra pixels each way hold the one-pixel frame on both sides, so the 188 x 102 label
        // leaves exactly 186 x 100 for the image.
        parts.preview->setFixedSize(kPreviewWidth + 2, kPreviewHeight + 2);
        parts.draw = PushLike(parts.frame, QStringLiteral("作図"), kFirstDraw + cell);
        parts.view = PushLike(parts.frame, QStringLiteral("表示"), kFirstView + cell);
        parts.lock = PushLike(parts.frame, QStringLiteral("ロック"), kFirstLock + cell);
        // A button group is exclusive by default, so pressing one of these releases the other
        // fifteen. The view and lock buttons stay outside it and toggle independently.
        m_drawButtons->addButton(parts.draw, cell);
        auto* buttons = new QHBoxLayout;
        for (QPushButton* button : {parts.draw, parts.view, parts.lock}) {
            buttons->addWidget(button);
        }
        auto* inside = new QVBoxLayout(parts.frame);
        inside->setContentsMargins(6, 4, 6, 4);
        inside->addWidget(parts.preview, 0, Qt::AlignHCenter);
        inside->addLayout(buttons);
        // Four cells to a row: cell 6 goes to row 1, column 2.
        grid->addWidget(parts.frame, cell / 4, cell % 4);
        // The clicked signal comes from user clicks and not from setChecked, so refreshing the
        // buttons from the document does not write back to it.
        connect(parts.draw, &QPushButton::clicked, this, [this, cell] { OnBnClickedRadioDraw(cell); });
        connect(parts.view, &QPushButton::clicked, this, [this, cell] { OnBnClickedCheckView(cell); });
        connect(parts.lock, &QPushButton::clicked, this, [this, cell] { OnBnClickedCheckLock(cell); });
    }
    return panel;
}

QWidget* CLayerViewDlg::MakeButtons()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bulk = new QGroupBox(QStringLiteral("一括設定"), column);
    auto* bulkLayout = new QVBoxLayout(bulk);
    const struct {
        const char16_t* text;
        int id;
        Bulk bulk;
    } bulkButtons[] = {{u"表示ON", 5113, Bulk::showAll},
                       {u"表示OFF", 5114, Bulk::hideOthers},
                       {u"ロックON", 5115, Bulk::lockOthers},
                       {u"ロックOFF", 5116, Bulk::unlockAll}};
    for (const auto& entry : bulkButtons) {
        QPushButton* button = DialogControls::Button(bulk, QString::fromUtf16(entry.text), entry.id);
        bulkLayout->addWidget(button);
        // Copied by value because the table of entries is local and gone by the time the button is
        // clicked.
        const Bulk which = entry.bulk;
        connect(button, &QPushButton::clicked, this, [this, which] { OnBulkButton(which); });
    }
    layout->addWidget(bulk);
    QPushButton* rename = DialogControls::Button(column, QStringLiteral("レイヤ名変更"), 5117);
    connect(rename, &QPushButton::clicked, this, [this] { OnBnClickedButtonLayername(); });
    layout->addWidget(rename);
    layout->addSpacing(24);
    // OK has nothing to store, since each change went to the document when it was made.
    QDialogButtonBox* box = DialogControls::OkCancel(this, [this] { accept(); });
    box->setOrientation(Qt::Vertical);
    layout->addWidget(box);
    return column;
}

void CLayerViewDlg::SetCurrentLayer(UINT code)
{
    // Code 1 maps to index 0. The mark is added without clearing earlier ones: with 9 and then 5
    // marked, CurrentLayer returns 5 until a draw button resets the flags.
    if (code >= 1 && code <= kLayerCount) {
        m_bCurLayer[code - 1] = true;
    }
}

UINT CLayerViewDlg::CurrentLayer() const
{
    for (UINT code = 1; code <= kLayerCount; ++code) {
        if (m_bCurLayer[code - 1]) {
            return code;
        }
    }
    return kLayerCount;
}

int CLayerViewDlg::CurrentTab() const
{
    // The tab widget reports -1 when it has no current page; using 0 instead keeps CodeOfCell from
    // yielding a code below 1.
    return m_tabs->currentIndex() < 0 ? 0 : m_tabs->currentIndex();
}

void CLayerViewDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once. Taking the table again would replace the state that
    // Cancel has to return to.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
}

void CLayerViewDlg::OnInitDialog()
{
    if (m_pDoc) {
        m_pDoc->GetLayerTable(m_openedLayers);
        m_openedModified = m_pDoc->IsModified();
    }
    UINT lowest = 0;
    // The loop stops at the first marked layer; with none marked, lowest stays 0 and the first tab
    // opens. Layer 40 gives (40 - 1) / 16 = 2, the tab "33-48".
    for (UINT code = 1; code <= kLayerCount && lowest == 0; ++code) {
        lowest = m_bCurLayer[code - 1] ? code : 0;
    }
    const int tab = lowest != 0 ? static_cast<int>((lowest - 1) / 16) : 0;
    // Setting the index emits currentChanged only if it differs. When the wanted tab is already
    // selected, the handler has to be called directly or the cells would keep their placeholder
    // captions.
    if (m_tabs->currentIndex() != tab) {
        m_tabs->setCurrentIndex(tab);
    } else {
        OnTcnSelchangeTabLayerselect(tab);
    }
}

void CLayerViewDlg::OnTcnSelchangeTabLayerselect(int tab)
{
    // The one set of cells moves to the page shown.
    QWidget* page = m_tabs->widget(tab);
    if (page && m_cellPanel->parentWidget() != page) {
        // Only the first page got a layout in the constructor; the others receive theirs when they
        // are first selected.
        if (page->layout() == nullptr) {
            auto* pageLayout = new QVBoxLayout(page);
            pageLayout->setContentsMargins(4, 4, 4, 4);
        }
        page->layout()->addWidget(m_cellPanel);
        // Changing a widget's parent hides it, so the panel must be shown again after the move.
        m_cellPanel->show();
    }
    // An exclusive group does not let its checked button be released. Without this switch, the
    // button pressed on the previous tab would stay pressed on a page that does not hold the
    // current layer.
    m_drawButtons->setExclusive(false);
    for (Cell& cell : m_cells) {
        cell.draw->setChecked(false);
    }
    for (int cell = 0; cell < kCellCount; ++cell) {
        // At most one cell matches after a draw click. With layer 40 current and tab 2 shown it is
        // cell 7, as 16 * 2 + 7 + 1 = 40.
        if (IsCurrent(static_cast<UINT>(16 * tab + cell + 1))) {
            m_cells[static_cast<size_t>(cell)].draw->setChecked(true);
        }
    }
    m_drawButtons->setExclusive(true);
    SetLayerState(tab);
    DrawLayer();
}

void CLayerViewDlg::SetLayerState(int tab)
{
    CDrawLayerMap layers;
    // Without a document or a readable table the cells keep what they show.
    if (!m_pDoc || !m_pDoc->GetLayerTable(layers)) {
        return;
    }
    const UINT first = static_cast<UINT>(16 * tab + 1);
    layers.ForEach([&](UINT code, const CDrawLayer& layer) {
        // The table covers all tabs, so records outside this page are skipped. For tab 2 the codes
        // 33 to 48 pass and map to cells 0 to 15.
        if (code < first || code >= first + kCellCount) {
            return;
        }
        const auto cell = static_cast<size_t>(code - first);
        m_strLayerName[cell] = layer.LayerName();
        m_cells[cell].frame->setTitle(CellCaption(layer));
        m_cells[cell].view->setChecked(layer.IsLayerShow() != 0);
        m_cells[cell].lock->setChecked(layer.IsLayerLock() != 0);
    });
}

void CLayerViewDlg::DrawLayer()
{
    if (!m_pDoc) {
        return;
    }
    // Each preview is painted into its own image from the document's state at this moment. In this
    // class only the tab change calls for it; the show, lock and rename handlers refresh captions
    // and buttons without repainting.
    for (int cell = 0; cell < kCellCount; ++cell) {
        QImage image(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
        LayerPreviewPainter::Paint(*m_pDoc, CodeOfCell(cell), m_sizePaper, image);
        m_cells[static_cast<size_t>(cell)].preview->setPixmap(QPixmap::fromImage(image));
    }
}

void CLayerViewDlg::OnBnClickedRadioDraw(int cell)
{
    // The new mark must be set before the two handlers below run, because they ask IsCurrent to
    // decide whether the layer has to stay shown and unlocked. The layer that was current before
    // keeps its own switches.
    m_bCurLayer.fill(false);
    m_bCurLayer[CodeOfCell(cell) - 1] = true;
    Cell& parts = m_cells[static_cast<size_t>(cell)];
    parts.draw->setChecked(true);
    parts.view->setChecked(true);
    parts.lock->setChecked(false);
    // setChecked emits no click, so the handlers are called by hand to write the shown and
    // unlocked state to the document.
    OnBnClickedCheckView(cell);
    OnBnClickedCheckLock(cell);
}

void CLayerViewDlg::OnBnClickedCheckView(int cell)
{
    const UINT code = CodeOfCell(cell);
    CDrawLayer layer;
    // A code without a record leaves the document untouched.
    if (!m_pDoc || !m_pDoc->SearchLayerData(code, layer)) {
        return;
    }
    QPushButton* check = m_cells[static_cast<size_t>(cell)].view;
    // The click has already toggled the button when this runs. For the current layer the button is
    // pressed again, so an attempt to hide it ends up writing "shown".
    if (IsCurrent(code)) {
        check->setChecked(true);
    }
    layer.ChangeShowState(check->isChecked() ? TRUE : FALSE);
    m_pDoc->ChangeLayerData(code, layer);
}

void CLayerViewDlg::OnBnClickedCheckLock(int cell)
{
    const UINT code = CodeOfCell(cell);
    CDrawLayer layer;
    if (!m_pDoc || !m_pDoc->SearchLayerData(code, layer)) {
        return;
    }
    QPushButton* check = m_cells[static_cast<size_t>(cell)].lock;
    // The mirror of the view rule: a click that would lock the current layer is undone on the
    // button before its state is read.
    if (IsCurrent(code)) {
        check->setChecked(false);
    }
    layer.ChangeLockState(check->isChecked() ? TRUE : FALSE);
    m_pDoc->ChangeLayerData(code, layer);
}

void CLayerViewDlg::OnBulkButton(Bulk bulk)
{
    CDrawLayerMap layers;
    if (!m_pDoc || !m_pDoc->GetLayerTable(layers)) {
        return;
    }
    // Read once before the loop. With no layer marked it is 256, so that layer is then the one
    // spared by the hide and lock cases.
    const UINT current = CurrentLayer();
    // The loop walks the local table and sends each changed record to the document, so writing
    // does not disturb the iteration.
    layers.ForEach([&](UINT code, CDrawLayer& layer) {
        switch (bulk) {
        case Bulk::showAll: layer.ChangeShowState(TRUE); break;
        case Bulk::hideOthers: layer.ChangeShowState(code == current ? TRUE : FALSE); break;
        case Bulk::lockOthers: layer.ChangeLockState(code == current ? FALSE : TRUE); break;
        case Bulk::unlockAll: layer.ChangeLockState(FALSE); break;
        }
        m_pDoc->ChangeLayerData(code, layer);
    });
    // The loop touches layers of all tabs, but only the visible page has widgets to bring up to
    // date.
    SetLayerState(CurrentTab());
}

void CLayerViewDlg::OnBnClickedButtonLayername()
{
    if (!m_pDoc) {
        return;
    }
    const UINT current = CurrentLayer();
    CDrawLayer layer;
    // The current layer may lie on another tab than the one shown, so its record is fetched by
    // code and not from the cells. With no record, the entry starts blank and its result is
    // dropped.
    const bool found = m_pDoc->SearchLayerData(current, layer) != 0;
    CJLayerName entry(this);
    if (found) {
        entry.SetLayerName(layer.LayerName());
    }
    if (entry.exec() == QDialog::Accepted && found) {
        layer.RenameLayer(entry.LayerName());
        m_pDoc->ChangeLayerData(current, layer);
    }
    SetLayerState(CurrentTab());
}

// Escape and the window's close button end in reject as well, so they undo the changes just as
// Cancel does.
void CLayerViewDlg::reject()
{
    RestoreLayerTable();
    QDialog::reject();
}

void CLayerViewDlg::RestoreLayerTable()
{
    // Before the first show no table has been kept, so there is nothing to write back.
    if (!m_pDoc || !m_initialised) {
        return;
    }
    m_openedLayers.ForEach([&](UINT code, const CDrawLayer& layer) { m_pDoc->ChangeLayerData(code, layer); });
    // Only the dialog's own writes marked the drawing while it was open: the
    // table as it was comes back with the modified flag it had.
    if (!m_openedModified) {
        // This follows the writes, which would otherwise set the flag again. A drawing that was
        // already modified at opening stays marked.
        m_pDoc->SetModifiedFlag(FALSE);
    }
}
