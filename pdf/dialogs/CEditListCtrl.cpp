/*
 * Shows the page table and edits layer and scale cells through a temporary QLineEdit laid over the
 * cell. BeginEdit creates the editor, the event filter watches its keys, and EndEdit checks the
 * text, writes it to the cell and drops the editor. m_editor, m_editRow and m_editColumn change
 * together, and a non-null editor means an edit is running. EndEdit can refuse a commit, so a
 * caller that relies on the cell contents must test its result.
 */
#include "pdf/dialogs/CEditListCtrl.h"

#include "pdf/reader/CPdfParse.h"
#include "platform/DesktopOpen.h"
#include "platform/Messages.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

constexpr int kLowestLayer = 1;
constexpr int kHighestLayer = 256;
constexpr int kLowestScale = 1;

bool IsEnterOrEscape(const QKeyEvent* event)
{
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// Each bound is dereferenced only for its own code. A null bound is therefore fine, because
// CheckNumberRange cannot return the code that belongs to it.
QString RefusalText(int check, const int* lowest, const int* highest)
{
    switch (check) {
    case -1:
        return QStringLiteral("半角数値以外の文字列が含まれています。");
    case -2:
        return QString::number(*lowest) + QStringLiteral(" 以上の数値を入力してください。");
    case -3:
        return QString::number(*highest) + QStringLiteral(" 以下の数値を入力してください。");
    default:
        return {};
    }
}

}  // namespace

CEditListCtrl::CEditListCtrl(QWidget* parent) : QTableWidget(parent)
{
    setColumnCount(4);
    setHorizontalHeaderLabels({QStringLiteral("ページ"), QStringLiteral("ページサイズ"),
                               QStringLiteral("レイヤ(1-256)"), QStringLiteral("縮尺(1/n：n>0)")});
    const int widths[] = {70, 145, 82, 88};
    for (int column = 0; column < 4; ++column) {
        setColumnWidth(column, widths[column]);
    }
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt's built-in item editor stays off; it would write to the cell without the range check in
    // EndEdit.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setMouseTracking(true);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // A click on a column header commits the edit in progress.
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this, [this] { EndEdit(true); });
}

CEditListCtrl::~CEditListCtrl() = default;

bool CEditListCtrl::BeginEdit(int row, int column)
{
    if (m_editor != nullptr || (column != kLayerColumn && column != kScaleColumn) || row < 0 ||
        row >= rowCount()) {
        return false;
    }
    const QTableWidgetItem* cell = item(row, column);
    // visualRect returns viewport coordinates, so the editor must be a child of the viewport to
    // land on its cell.
    m_editor = new QLineEdit(viewport());
    m_editor->setObjectName(QString::number(kEditorId));
    m_editor->setFrame(false);
    m_editor->setFont(font());
    m_editor->setText(cell != nullptr ? cell->text() : QString());
    m_editor->setGeometry(visualRect(model()->index(row, column)));
    m_editor->installEventFilter(this);
    m_editor->show();
    m_editor->setFocus();
    m_editRow = row;
    m_editColumn = column;
    return true;
}

// Returns 1 when no edit is running, so callers can call it without asking first. A refused commit
// leaves the editor and its cell position untouched, and the user can correct the text.
int CEditListCtrl::EndEdit(bool commit)
{
    if (m_editor == nullptr) {
        return 1;
    }
    if (commit) {
        const QString text = m_editor->text();
        const int lowest = m_editColumn == kLayerColumn ? kLowestLayer : kLowestScale;
        const int highest = kHighestLayer;
        // Scales have no upper limit: 300 is accepted as a scale but refused as a layer with code
        // -3.
        const int* upper = m_editColumn == kLayerColumn ? &highest : nullptr;
        const int check = CheckNumberRange(text, &lowest, upper);
        if (check != 0) {
            Messages::ShowMessage(RefusalText(check, &lowest, upper), Messages::Icon::Warning);
            // The pointer is tested again in case the edit ended while the message was on screen.
            if (m_editor != nullptr) {
                m_editor->setFocus();
            }
            return 0;
        }
        if (QTableWidgetItem* cell = item(m_editRow, m_editColumn)) {
            cell->setText(text);
        } else {
            Messages::ShowMessage(QStringLiteral("アイテムが更新されませんでした。"), Messages::Icon::Warning);
        }
    }
    // The editor may be ending from inside one of its own key events, so it
    // is hidden now and deleted once that event has returned.
    QLineEdit* editor = m_editor;
    // The members are reset before the editor is hidden, so code that runs in response to the
    // hiding finds no edit in progress.
    m_editor = nullptr;
    m_editRow = -1;
    m_editColumn = -1;
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    return 1;
}

// The number test comes first, since the bounds need a parsed value. Both bounds are inclusive and
// a null one is skipped: with 1 and 256, a value of 0 gives -2, 256 gives 0 and 257 gives -3.
int CEditListCtrl::CheckNumberRange(const QString& text, const int* lowest, const int* highest)
{
    int value = 0;
    if (!CPdfParse::TextToInteger(text.toUtf8().constData(), 10, value)) {
        return -1;
    }
    if (lowest != nullptr && value < *lowest) {
        return -2;
    }
    if (highest != nullptr && value > *highest) {
        return -3;
    }
    return 0;
}

bool CEditListCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Focus returns to the table only after a successful commit; a refused value leaves it
            // in the editor.
            if (EndEdit(true)) {
                setFocus();
            }
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            EndEdit(false);
            setFocus();
            return true;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

void CEditListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (IsEnterOrEscape(event)) {
        // An accepted key event is not passed on to the parent widget.
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void CEditListCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The commit runs before the base class handles the press and moves the selection.
        EndEdit(true);
    }
    QTableWidget::mousePressEvent(event);
}

void CEditListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // The first press of a double-click has already tried to commit through mousePressEvent. An
    // editor that still exists here means the value was refused, so neither a new edit nor the PDF
    // is opened.
    if (!index.isValid() || m_editor != nullptr) {
        return;
    }
    if (index.column() == kLayerColumn || index.column() == kScaleColumn) {
        BeginEdit(index.row(), index.column());
    } else {
        OpenPdfFile();
    }
}

void CEditListCtrl::OpenPdfFile()
{
    if (m_pdfPath.isEmpty()) {
        return;
    }
    if (!DesktopOpen::OpenLocalFile(m_pdfPath)) {
        Messages::ShowMessage(QStringLiteral("PDFファイルに関連付けられたアプリケーションを起動できませんした."),
                              Messages::Icon::Warning);
    }
}
