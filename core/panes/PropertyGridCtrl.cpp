/*
 * Shows property rows in a two-column tree, edits their values in place and describes the current
 * row below it. The rows are themselves the tree items, so a model index leads straight to its
 * property. The delegate draws group rows as Qt does and the others through OnDrawProperty. For an
 * edit it lets the row create and fill the editor and read it back; a changed value is stored in
 * the row first and then announced through OnPropertyChanged. The delegate also records each new
 * editor in m_editor, from which EditItem learns whether one was opened.
 */
#include "core/panes/PropertyGridCtrl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kCaptionColumn = 0;
constexpr int kValueColumn = 1;
// Rows are high enough for a 12-pixel sample image with 2 pixels around it.
constexpr int kMinimumRowHeight = 20;
constexpr int kDescriptionHeight = 56;
// Set on a drop-down editor once a choice has ended its edit.
constexpr const char* kEndedProperty = "vrdEditEnded";

// The list: exposes the row of a model index to the delegate.
class PropertyGridTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    PropertyGridProperty* PropertyAt(const QModelIndex& index) const
    {
        // The cast is unchecked, so only PropertyGridProperty items may be put into this tree. An
        // invalid index gives null.
        return static_cast<PropertyGridProperty*>(itemFromIndex(index));
    }
};

}  // namespace

// Draws the rows through the grid and makes the rows' editors. A drop-down
// ends its edit as soon as a choice is made.
class PropertyGridDelegate : public QStyledItemDelegate {
public:
    PropertyGridDelegate(PropertyGridCtrl* grid, PropertyGridTree* tree)
        : QStyledItemDelegate(tree), m_grid(grid), m_tree(tree)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        PropertyGridProperty* property = m_tree->PropertyAt(index);
        if (property == nullptr) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem background(option);
        initStyleOption(&background, index);
        if (property->IsGroup()) {
            background.font = m_grid->BoldFont();
            background.palette.setColor(QPalette::Text, option.palette.color(QPalette::WindowText));
            QStyledItemDelegate::paint(painter, background, index);
            return;
        }
        // With the text removed, the style draws just the background and selection; the grid then
        // draws the caption or value on top. Leaving the text in would draw it twice.
        background.text.clear();
        QStyle* style = background.widget ? background.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, background.widget);

        PropertyCell cell;
        cell.rect = option.rect;
        cell.column = index.column() == kCaptionColumn ? PropertyCell::kCaption : PropertyCell::kValue;
        cell.selected = (option.state & QStyle::State_Selected) != 0;
        cell.palette = option.palette;
        // The same painter goes on to other cells, so the clip, font and pen set for this one must
        // be undone.
        painter->save();
        painter->setClipRect(option.rect);
        m_grid->OnDrawProperty(*painter, property, cell);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // A font that needs 17 pixels still gets a row of 20, while one that needs 24 keeps its
        // 24.
        size.setHeight(std::max(size.height(), kMinimumRowHeight));
        return size;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        PropertyGridProperty* property = m_tree->PropertyAt(index);
        // Without an editor the view starts no edit, so groups, captions and disabled rows stay
        // read-only however the edit was triggered.
        if (property == nullptr || property->IsGroup() || index.column() != kValueColumn ||
            !property->IsEnabled()) {
            return nullptr;
        }
        QWidget* editor = property->CreateEditor(parent, option.rect);
        if (editor == nullptr) {
            return nullptr;
        }
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // A choice from the list ends the edit at once.
            QObject::connect(combo, &QComboBox::activated, combo, [this, combo]() {
                if (combo->property(kEndedProperty).toBool()) {
                    return;
                }
                // Marked before the two signals: committing and closing can take the focus from
                // the combo box, and eventFilter must by then swallow the focus loss, or Qt's
                // handling would commit the value a second time.
                combo->setProperty(kEndedProperty, true);
                // createEditor is const, but the signals are not, hence the cast.
                auto* self = const_cast<PropertyGridDelegate*>(this);
                emit self->commitData(combo);
                emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
            });
        }
        m_grid->m_editor = editor;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Filled once: later model updates must not overwrite what the user typed.
        if (editor->property("vrdFilled").toBool()) {
            return;
        }
        editor->setProperty("vrdFilled", true);
        if (PropertyGridProperty* property = m_tree->PropertyAt(index)) {
            property->OnEdit(editor);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        (void)model;
        PropertyGridProperty* property = m_tree->PropertyAt(index);
        QVariant value;
        // An input the row rejects and a value equal to the present one both end here. With 5 in
        // the row, an edit that yields 5 announces nothing, while one that yields 6 stores 6 and
        // calls OnPropertyChanged.
        if (property == nullptr || !property->OnEndEdit(editor, value) || value == property->GetValue()) {
            return;
        }
        // Stored before the call, so an OnPropertyChanged handler can read the new value from the
        // row.
        property->SetEditedValue(value);
        m_grid->OnPropertyChanged(property);
    }

    // A typed text that an editable drop-down took with Enter has ended
    // the edit already; the key must not end it a second time.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // After the edit has ended, key presses and focus loss are consumed; other events still
        // reach the editor, but without Qt's usual handling by the delegate.
        if (object->property(kEndedProperty).toBool()) {
            return event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override
    {
        (void)index;
        // The editor covers the whole value cell, not just the text area that Qt's own version
        // would give it.
        editor->setGeometry(option.rect);
    }

private:
    PropertyGridCtrl* m_grid;
    PropertyGridTree* m_tree;
};

PropertyGridCtrl::PropertyGridCtrl(QWidget* parent) : QWidget(parent)
{
    auto* tree = new PropertyGridTree(this);
    m_tree = tree;
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    m_tree->setRootIsDecorated(true);
    // Qt measures one row and uses its height for the rest, so a row cannot ask for more height
    // than the others.
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // CurrentChanged opens the editor as soon as a row becomes current; the other triggers open
    // one on a row that is current already.
    m_tree->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // A view does not own its delegate; this one is deleted with the tree, its parent.
    m_tree->setItemDelegate(new PropertyGridDelegate(this, tree));
    m_tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setFixedHeight(kDescriptionHeight);
    m_description->setFrameShape(QFrame::StyledPanel);
    m_description->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tree);
    layout->addWidget(m_description);
    // Sets the font on both the tree and the description label, so it must come after both have
    // been created.
    SetListFont(font());
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { ShowDescription(static_cast<PropertyGridProperty*>(current)); });
}

PropertyGridCtrl::~PropertyGridCtrl() = default;

void PropertyGridCtrl::AddProperty(PropertyGridProperty* property)
{
    // The tree owns the row from here on. Inserting comes first because spanning and expanding
    // have no effect on an item that is in no tree.
    m_tree->addTopLevelItem(property);
    if (property->IsGroup()) {
        property->setFirstColumnSpanned(true);
        property->setExpanded(true);
    }
}

// Deletes all rows, so pointers obtained from GetProperty, ValueRows or FindItemByData must not be
// used afterwards.
void PropertyGridCtrl::RemoveAll()
{
    // An open editor goes with its row, without ending the edit.
    m_tree->clear();
    ShowDescription(nullptr);
}

int PropertyGridCtrl::GetPropertyCount() const
{
    return m_tree->topLevelItemCount();
}

// Counts top-level rows only, groups included; an index out of range gives null.
PropertyGridProperty* PropertyGridCtrl::GetProperty(int index) const
{
    return static_cast<PropertyGridProperty*>(m_tree->topLevelItem(index));
}

// Walks the tree from top to bottom, each group before its children, and includes rows inside
// collapsed groups.
std::vector<PropertyGridProperty*> PropertyGridCtrl::ValueRows() const
{
    std::vector<PropertyGridProperty*> rows;
    for (QTreeWidgetItemIterator it(m_tree); *it != nullptr; ++it) {
        auto* property = static_cast<PropertyGridProperty*>(*it);
        if (!property->IsGroup()) {
            rows.push_back(property);
        }
    }
    return rows;
}

// The first value row in tree order wins when several carry the same data; groups are not
// searched, whatever their data.
PropertyGridProperty* PropertyGridCtrl::FindItemByData(DWORD data) const
{
    for (PropertyGridProperty* property : ValueRows()) {
        if (property->GetData() == data) {
            return property;
        }
    }
    return nullptr;
}

void PropertyGridCtrl::EnableHeaderCtrl(BOOL enable)
{
    m_tree->setHeaderHidden(enable == FALSE);
}

void PropertyGridCtrl::EnableDescriptionArea(BOOL enable)
{
    // ShowDescription keeps the label's text current even while the area is hidden, so it is right
    // as soon as it is shown.
    m_descriptionShown = enable != FALSE;
    m_description->setVisible(m_descriptionShown);
}

// Reaches only the top-level groups present now. AddProperty spans each new group, so a call with
// FALSE has to follow the adding.
void PropertyGridCtrl::SetGroupNameFullWidth(BOOL full)
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        auto* property = static_cast<PropertyGridProperty*>(m_tree->topLevelItem(i));
        if (property->IsGroup()) {
            property->setFirstColumnSpanned(full != FALSE);
        }
    }
}

void PropertyGridCtrl::MarkModifiedProperties(BOOL mark)
{
    m_markModified = mark != FALSE;
    m_tree->viewport()->update();
}

void PropertyGridCtrl::SetListFont(const QFont& font)
{
    m_font = font;
    // The delegate draws group names in this bold copy. Captions and values are painted with
    // m_font, not with the tree's font, so the viewport is repainted as well.
    m_boldFont = font;
    m_boldFont.setBold(true);
    m_tree->setFont(font);
    m_description->setFont(font);
    m_tree->viewport()->update();
}

QString PropertyGridCtrl::DescriptionText() const
{
    return m_description->text();
}

void PropertyGridCtrl::ShowDescription(PropertyGridProperty* property)
{
    if (property == nullptr) {
        m_description->clear();
        return;
    }
    // The label shows rich text, so name and description are escaped; a less-than sign in them
    // would otherwise be read as the start of a tag.
    QString text = QStringLiteral("<b>%1</b>").arg(property->GetName().toHtmlEscaped());
    if (!property->GetDescription().isEmpty()) {
        text += QStringLiteral("<br>") + property->GetDescription().toHtmlEscaped();
    }
    m_description->setText(text);
}

BOOL PropertyGridCtrl::EditItem(PropertyGridProperty* property)
{
    if (property == nullptr || property->IsGroup() || !property->IsEnabled()) {
        return FALSE;
    }
    // Cleared so that the result tells of an editor made by this call and not of an earlier one.
    m_editor.clear();
    // Making the row current usually opens the editor by itself through the CurrentChanged
    // trigger. When the row was current already nothing changes, and editItem has to open it.
    m_tree->setCurrentItem(property, kValueColumn);
    if (!m_editor) {
        m_tree->editItem(property, kValueColumn);
    }
    return m_editor ? TRUE : FALSE;
}

QWidget* PropertyGridCtrl::ActiveEditor() const
{
    return m_editor.data();
}

QRect PropertyGridCtrl::ValueRect(PropertyGridProperty* property) const
{
    // A row inside a collapsed group has no place on screen and gives an empty rectangle;
    // otherwise the result is in viewport coordinates.
    return m_tree->visualItemRect(property).isEmpty()
               ? QRect()
               : m_tree->visualRect(m_tree->indexFromItem(property, kValueColumn));
}

// The row holds the new value by now, so the plain grid has nothing left to do.
void PropertyGridCtrl::OnPropertyChanged(PropertyGridProperty* property)
{
    (void)property;
}

BOOL PropertyGridCtrl::OnDrawProperty(QPainter& painter, PropertyGridProperty* property, const PropertyCell& cell)
{
    if (property == nullptr) {
        return FALSE;
    }
    painter.setFont(m_font);
    // Disabled comes before selected, so a disabled row keeps its grey text even under the
    // highlight.
    if (!property->IsEnabled()) {
        painter.setPen(cell.palette.color(QPalette::Disabled, QPalette::Text));
    } else {
        painter.setPen(cell.palette.color(cell.selected ? QPalette::HighlightedText : QPalette::Text));
    }
    if (cell.column == PropertyCell::kCaption) {
        // The margins of 4 pixels on the left and 2 on the right leave 94 pixels for the caption
        // in a cell 100 wide.
        painter.drawText(cell.rect.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         property->GetName());
    } else {
        // The row draws its own value, with font and pen already set, and gets the full cell
        // without these margins.
        property->OnDrawValue(painter, cell.rect);
    }
    return TRUE;
}
