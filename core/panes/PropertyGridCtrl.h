#pragma once
// A property grid: a two-column list of group rows and value rows (caption,
// value) with a description area under it. A click on a value opens its
// editor (a text field or a drop-down); the grid reports an edit through
// OnPropertyChanged once the user has ended it with a new value (Enter,
// leaving the field, or choosing from the drop-down). Values set from code
// are never reported. The grid owns its rows. Every repaint of a value
// goes through OnDrawProperty, which subclasses extend.

#include "core/panes/PropertyGridProperty.h"

#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QWidget>

class QLabel;
class QTreeWidget;

// A cell of a row being painted.
struct PropertyCell {
    enum Column { kCaption = 0, kValue = 1 };
    QRect rect;
    Column column = kValue;
    bool selected = false;
    QPalette palette;
};

class PropertyGridCtrl : public QWidget {
    Q_OBJECT
public:
    // Pixels of a drop-down editor with its list, as the pickers want it.
    static constexpr int kDropDownHeight = 105;

    explicit PropertyGridCtrl(QWidget* parent = nullptr);
    ~PropertyGridCtrl() override;

    // --- Rows ---
    // Adds a top-level row (a group with its rows, or a single value row)
    // and takes it over; groups are shown open.
    void AddProperty(PropertyGridProperty* property);
    // Deletes every row.
    void RemoveAll();
    int GetPropertyCount() const;
    PropertyGridProperty* GetProperty(int index) const;
    // The first row whose data word is `data`, searching rows inside
    // groups too; null when none has it. Groups (data 0) are never found.
    PropertyGridProperty* FindItemByData(DWORD data) const;
    // Every value row in display order.
    std::vector<PropertyGridProperty*> ValueRows() const;

    // --- Look ---
    void EnableHeaderCtrl(BOOL enable);
    void EnableDescriptionArea(BOOL enable);
    BOOL IsDescriptionArea() const { return m_descriptionShown ? TRUE : FALSE; }
    void SetVSDotNetLook(BOOL set) { m_dotNetLook = set != FALSE; }
    void SetGroupNameFullWidth(BOOL full);
    // Values the user changed are drawn in the bold font.
    void MarkModifiedProperties(BOOL mark);
    BOOL IsMarkModifiedProperties() const { return m_markModified ? TRUE : FALSE; }
    // The list font; the bold font follows it.
    void SetListFont(const QFont& font);
    const QFont& ListFont() const { return m_font; }
    const QFont& BoldFont() const { return m_boldFont; }
    // The text of the description area (the current row's caption and description).
    QString DescriptionText() const;

    // --- Editing ---
    // Makes the row current and opens the editor of its value; FALSE for a
    // group, a disabled row or a row whose editor cannot be made.
    BOOL EditItem(PropertyGridProperty* property);
    // The open editor, or null.
    QWidget* ActiveEditor() const;
    // The value cell of a row in the list's viewport coordinates.
    QRect ValueRect(PropertyGridProperty* property) const;
    QTreeWidget* Tree() const { return m_tree; }

    // --- Hooks ---
    // The user ended an edit with a new value (already in the row).
    virtual void OnPropertyChanged(PropertyGridProperty* property);
    // Draws one cell of a row (caption or value) at every repaint, in the
    // colour of the row's enabled state; FALSE when nothing was drawn.
    virtual BOOL OnDrawProperty(QPainter& painter, PropertyGridProperty* property, const PropertyCell& cell);

private:
    friend class PropertyGridDelegate;
    void ShowDescription(PropertyGridProperty* property);

    QTreeWidget* m_tree = nullptr;
    QLabel* m_description = nullptr;
    QFont m_font;
    QFont m_boldFont;
    bool m_descriptionShown = false;
    bool m_dotNetLook = false;
    bool m_markModified = false;
    QPointer<QWidget> m_editor;
};
