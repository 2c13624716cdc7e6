#pragma once
// What the pane tests share: the process-wide tables as the program starts
// them (put back afterwards), an empty in-memory profile, a recorder for
// message boxes, a new drawing, a shown property pane, and helpers that
// read the grid's rows and end an edit as the user does.

#include "core/document/CVrdDoc.h"
#include "core/document/StartupTables.h"
#include "core/panes/CVrdPropCtrl.h"
#include "core/panes/CVrdPropWnd.h"
#include "core/view/CCadFunc.h"
#include "core/view/CSelectData.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CJChar.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

class PaneTest : public ::testing::Test {
protected:
    PaneTest()
    {
        CCadFunc::ResetClassState();
        StartupTables::Initialize();
        Profile::WriteProfileInt(QStringLiteral("AutoSave"), QStringLiteral("SaveState"), 0);
        m_doc.OnNewDocument();
    }
    ~PaneTest() override
    {
        // Views put the process-wide selection prototype into point selection.
        if (CSelectData* selection = CSelectData::SelectClassType(1)) {
            selection->SetSelectDataType(SELECT_NONE);
        }
        CCadFunc::ResetClassState();
    }

    CVrdPropCtrl& Grid() { return *m_pane.GetPropertyGridCtrl(); }

    // Shows the pane with the document's selection on its grid.
    void ShowPane()
    {
        m_doc.SetPropertyPane(&m_pane);
        m_doc.UpdateProperty();
        m_pane.resize(320, 480);
        m_pane.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_pane));
        m_pane.activateWindow();
        QApplication::processEvents();
    }

    // "group:id,id | group:id" for the rows of the grid, in order.
    QString Layout()
    {
        QStringList groups;
        for (int i = 0; i < Grid().GetPropertyCount(); ++i) {
            PropertyGridProperty* group = Grid().GetProperty(i);
            QStringList ids;
            for (int j = 0; j < group->childCount(); ++j) {
                ids << QString::number(static_cast<PropertyGridProperty*>(group->child(j))->GetData());
            }
            groups << group->GetName() + QLatin1Char(':') + ids.join(QLatin1Char(','));
        }
        return groups.join(QStringLiteral(" | "));
    }

    PropertyGridProperty* Row(DWORD id) { return Grid().FindItemByData(id); }

    // Opens the row's editor, replaces its text with `text` as typed and
    // ends the edit with Enter.
    void Type(DWORD id, const QString& text)
    {
        PropertyGridProperty* row = Row(id);
        ASSERT_NE(row, nullptr) << id;
        ASSERT_TRUE(Grid().EditItem(row)) << id;
        QWidget* editor = Grid().ActiveEditor();
        ASSERT_NE(editor, nullptr);
        QLineEdit* field = qobject_cast<QLineEdit*>(editor);
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            field = combo->lineEdit();
        }
        ASSERT_NE(field, nullptr) << id;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Opens the row's drop-down and chooses the entry with the text.
    void Choose(DWORD id, const QString& text)
    {
        PropertyGridProperty* row = Row(id);
        ASSERT_NE(row, nullptr) << id;
        ASSERT_TRUE(Grid().EditItem(row)) << id;
        auto* combo = qobject_cast<QComboBox*>(Grid().ActiveEditor());
        ASSERT_NE(combo, nullptr) << id;
        const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        QApplication::processEvents();
    }

    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
    CVrdDoc m_doc;
    CVrdPropWnd m_pane;
};

template <class T>
UINT AddAndSelect(CVrdDoc& doc, const T& element)
{
    const UINT id = doc.AddDrawData(element);
    doc.SetSelectDataID(id);
    return id;
}
