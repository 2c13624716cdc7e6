/*
 * Turns a row's stored value into text, into an editor and back into a value. FormatProperty gives
 * the text used both for drawing and for starting the editor, and OnEndEdit parses numbers in the
 * same C locale, so display and input agree. An edit runs CreateEditor, OnEdit, then OnEndEdit;
 * SetEditedValue stores the result and marks the row, while SetValue alone leaves the mark
 * untouched.
 */
#include "core/panes/PropertyGridProperty.h"

#include "core/panes/PropertyGridCtrl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QTreeWidget>

namespace {

bool IsNumber(const QVariant& value)
{
    // Only a double counts: a variant holding an int or a float is handled as text, and an edit
    // turns it into a QString.
    return value.typeId() == QMetaType::Double;
}

}  // namespace

PropertyGridProperty::PropertyGridProperty(const QString& groupName) : m_group(true), m_caption(groupName)
{
    setText(0, groupName);
}

PropertyGridProperty::PropertyGridProperty(const QString& caption, const QVariant& value,
                                           const QString& description, DWORD data)
    : m_caption(caption), m_description(description), m_data(data), m_value(value), m_originalValue(value)
{
    setText(0, caption);
    setFlags(flags() | Qt::ItemIsEditable);
}

PropertyGridProperty::~PropertyGridProperty() = default;

QString PropertyGridProperty::FormatProperty() const
{
    if (IsNumber(m_value)) {
        // Fixed six decimals whatever the system locale: 2.5 shows as 2.500000 and 0.12345678 as
        // 0.123457.
        return QLocale::c().toString(m_value.toDouble(), 'f', 6);
    }
    return m_value.toString();
}

void PropertyGridProperty::SetValue(const QVariant& value)
{
    m_value = value;
    if (treeWidget() != nullptr) {
        treeWidget()->viewport()->update();
    }
}

void PropertyGridProperty::SetEditedValue(const QVariant& value)
{
    // Nothing clears this flag, so values set from code after an edit are still compared with the
    // original in IsModified.
    m_edited = true;
    SetValue(value);
}

BOOL PropertyGridProperty::IsModified() const
{
    // Both tests are needed: 10 edited to 12 and back to 10 is unmodified, and so is a value that
    // only code has changed.
    return m_edited && m_value != m_originalValue ? TRUE : FALSE;
}

PropertyGridCtrl* PropertyGridProperty::Grid() const
{
    for (QWidget* widget = treeWidget(); widget != nullptr; widget = widget->parentWidget()) {
        if (auto* grid = qobject_cast<PropertyGridCtrl*>(widget)) {
            return grid;
        }
    }
    return nullptr;
}

void PropertyGridProperty::AddOption(const QString& option)
{
    if (!m_options.contains(option)) {
        m_options.append(option);
    }
}

QFont PropertyGridProperty::ValueFont() const
{
    const PropertyGridCtrl* grid = Grid();
    if (grid == nullptr) {
        return QFont();
    }
    return IsModified() && grid->IsMarkModifiedProperties() ? grid->BoldFont() : grid->ListFont();
}

void PropertyGridProperty::OnDrawValue(QPainter& painter, const QRect& rect)
{
    // The font goes first because the eliding below measures with the painter's current font.
    painter.setFont(ValueFont());
    const QRect textRect = rect.adjusted(4, 0, -2, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(FormatProperty(), Qt::ElideRight, textRect.width()));
}

QWidget* PropertyGridProperty::CreateEditor(QWidget* parent, const QRect& rect)
{
    if (!m_options.isEmpty()) {
        return CreateCombo(parent, rect);
    }
    return CreateInPlaceEdit(parent, rect);
}

QComboBox* PropertyGridProperty::CreateCombo(QWidget* parent, const QRect& rect)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(m_allowEdit);
    combo->addItems(m_options);
    combo->setGeometry(rect);
    return combo;
}

QLineEdit* PropertyGridProperty::CreateInPlaceEdit(QWidget* parent, const QRect& rect)
{
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setGeometry(rect);
    return edit;
}

BOOL PropertyGridProperty::OnEdit(QWidget* editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int position = combo->findText(FormatProperty(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        combo->setCurrentIndex(position);
        if (combo->isEditable()) {
            // Must follow setCurrentIndex, which overwrites the edit text; a value missing from
            // the list gives index -1 and is shown only through this line.
            combo->setEditText(FormatProperty());
        }
        return TRUE;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(FormatProperty());
        edit->selectAll();
        return TRUE;
    }
    return FALSE;
}

BOOL PropertyGridProperty::OnEndEdit(QWidget* editor, QVariant& value)
{
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A choice-only list with nothing selected has no value to give.
        if (!combo->isEditable() && combo->currentIndex() < 0) {
            return FALSE;
        }
        text = combo->currentText();
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        text = edit->text();
    } else {
        return FALSE;
    }
    if (IsNumber(m_value)) {
        bool ok = false;
        // Outer blanks are ignored; empty text or "abc" fails and leaves the output value
        // untouched.
        const double number = QLocale::c().toDouble(text.trimmed(), &ok);
        if (!ok) {
            return FALSE;
        }
        value = number;
        return TRUE;
    }
    value = text;
    return TRUE;
}
