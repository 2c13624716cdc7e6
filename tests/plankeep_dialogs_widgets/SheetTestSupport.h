#pragma once
// What the property-sheet tests share: a tab shown as the user would
// choose it, and a profile whose entries live in memory and whose every
// write is logged in order ("section/entry=value"), so a test sees which
// keys a sheet wrote, in what form and in what order.

#include "core/dialogs/widgets/PropertySheet.h"
#include "platform/Profile.h"

#include <QHash>
#include <QTabWidget>
#include <QRegularExpression>
#include <QStringList>

namespace dialogtest {

// Shows the tab (made first) and returns its window.
inline QWidget* OpenPage(PropertySheet& sheet, int tab)
{
    sheet.SetActivePage(tab);
    return sheet.findChild<QTabWidget*>(QStringLiteral("tabs"))->widget(tab);
}

// Installs itself for its lifetime.
class SheetProfileLog : public Profile::Backend {
public:
    SheetProfileLog() : m_previous(Profile::Install(this)) {}
    ~SheetProfileLog() override { Profile::Install(m_previous); }
    SheetProfileLog(const SheetProfileLog&) = delete;
    SheetProfileLog& operator=(const SheetProfileLog&) = delete;

    QString Read(const QString& section, const QString& entry) const override
    {
        return m_entries.value(section + u'/' + entry);
    }
    void Write(const QString& section, const QString& entry, const QString& value) override
    {
        m_entries.insert(section + u'/' + entry, value);
        m_writes.append(section + u'/' + entry + u'=' + value);
    }
    void Remove(const QString& section, const QString& entry) override { m_entries.remove(section + u'/' + entry); }

    // The writes so far, in order.
    const QStringList& Writes() const { return m_writes; }
    // The writes to one section, in order.
    QStringList WritesTo(const QString& section) const
    {
        return m_writes.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(section) + u'/'));
    }
    void ClearWrites() { m_writes.clear(); }

private:
    Profile::Backend* m_previous;
    QHash<QString, QString> m_entries;
    QStringList m_writes;
};

}  // namespace dialogtest
