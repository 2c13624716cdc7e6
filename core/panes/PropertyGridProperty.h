#pragma once
// One row of a property grid: a group (caption only, data 0) or a value
// item with a caption, a value (text or double), a description shown under
// the list and a data word that names the value. A value item may offer a
// list of choices, choice-only or also typed. The grid owns its rows; a
// row keeps the value it started with, so a value the user changed is
// shown bold. Setting a value from code is never an edit.

#include "platform/WinTypes.h"

#include <QStringList>
#include <QTreeWidgetItem>
#include <QVariant>

class PropertyGridCtrl;
class QComboBox;
class QLineEdit;
class QPainter;
class QWidget;

class PropertyGridProperty : public QTreeWidgetItem {
public:
    // A group row.
    explicit PropertyGridProperty(const QString& groupName);
    // A value row; the value is a QString or a double.
    PropertyGridProperty(const QString& caption, const QVariant& value, const QString& description,
                         DWORD data = 0);
    ~PropertyGridProperty() override;

    // --- What the row shows ---
    bool IsGroup() const { return m_group; }
    const QString& GetName() const { return m_caption; }
    const QString& GetDescription() const { return m_description; }
    DWORD GetData() const { return m_data; }
    const QVariant& GetValue() const { return m_value; }
    // The value as shown: texts as they are, doubles in the grid's format.
    QString FormatProperty() const;
    // Sets the value from code: no edit is reported, the row is not marked.
    void SetValue(const QVariant& value);
    // The value the user left in the editor: the row counts as edited.
    void SetEditedValue(const QVariant& value);
    // TRUE when the user changed the value away from the one the row was made with.
    BOOL IsModified() const;
    // Enabled rows take edits; disabled rows are drawn grey.
    void Enable(BOOL enable) { m_enabled = enable != FALSE; }
    BOOL IsEnabled() const { return m_enabled ? TRUE : FALSE; }
    PropertyGridCtrl* Grid() const;

    // --- Choices ---
    // Adds a choice unless it is listed already.
    void AddOption(const QString& option);
    void RemoveAllOptions() { m_options.clear(); }
    const QStringList& Options() const { return m_options; }
    // FALSE: the value can only be chosen from the list.
    void AllowEdit(BOOL allow) { m_allowEdit = allow != FALSE; }
    BOOL IsAllowEdit() const { return m_allowEdit ? TRUE : FALSE; }

    // --- Drawing and editing hooks ---
    // Draws the value into its cell; the base draws the shown text, bold
    // when the row is modified and the grid marks modified values.
    virtual void OnDrawValue(QPainter& painter, const QRect& rect);
    // The editor of the value: a drop-down for rows with choices, else a
    // text field; null when none can be made.
    virtual QWidget* CreateEditor(QWidget* parent, const QRect& rect);
    // The drop-down editor; the base lists the choices, typed when allowed.
    virtual QComboBox* CreateCombo(QWidget* parent, const QRect& rect);
    // The text field of rows without choices.
    virtual QLineEdit* CreateInPlaceEdit(QWidget* parent, const QRect& rect);
    // Fills the editor with the value when editing starts; FALSE ends the edit.
    virtual BOOL OnEdit(QWidget* editor);
    // Reads the value the user left in the editor; FALSE when the text
    // gives no value (a double that does not parse).
    virtual BOOL OnEndEdit(QWidget* editor, QVariant& value);

protected:
    // The font the value is drawn in: the grid's, bold when modified.
    QFont ValueFont() const;

private:
    bool m_group = false;
    QString m_caption;
    QString m_description;
    DWORD m_data = 0;
    QVariant m_value;
    QVariant m_originalValue;
    QStringList m_options;
    bool m_allowEdit = true;
    bool m_enabled = true;
    bool m_edited = false;
};
