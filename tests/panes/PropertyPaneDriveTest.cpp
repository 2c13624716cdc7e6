// Who rebuilds the pane and what reaches it: the document's request, the
// first point of an input and the tab view's cursor read-outs.

#include "tests/panes/PaneTestSupport.h"

#include "core/view/CVrdView.h"
#include "core/widgets/VrdTabWidget.h"

#include <QDir>

namespace {

// Repaints the grid's rows now, as a paint of the pane does.
void Repaint(CVrdPropWnd& pane)
{
    pane.GetPropertyGridCtrl()->Tree()->viewport()->repaint();
}

class PaneWithTabs : public PaneTest {
protected:
    void Open()
    {
        m_window = std::make_unique<VrdTabWidget>(&m_doc, &m_pane, nullptr);
        m_window->resize(800, 600);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        ShowPane();
    }
    ~PaneWithTabs() override { m_window.reset(); }

    std::unique_ptr<VrdTabWidget> m_window;
};

}  // namespace

TEST_F(PaneTest, TheDocumentsRequestRebuildsThePageForItsSelection)
{
    m_doc.SetPropertyPane(&m_pane);
    m_doc.UpdateProperty();
    EXPECT_NE(Row(21), nullptr);
    AddAndSelect(m_doc, CDSline(0, 0, 10, 0, 1, 1, 1, 1, 0));
    m_doc.UpdateProperty();
    EXPECT_EQ(Row(21), nullptr);
    ASSERT_NE(Row(33), nullptr);
    EXPECT_EQ(Row(33)->GetValue(), QVariant(10.0));
    EXPECT_EQ(Grid().GetActiveDocument(), &m_doc);
}

TEST_F(PaneWithTabs, LengthAndAngleAreEnabledOnlyWhileAFirstPointIsPicked)
{
    Open();
    CVrdTabView& tabs = m_window->TabView();
    auto enabled = [&](DWORD id) {
        Repaint(m_pane);
        return Row(id)->IsEnabled() != FALSE;
    };
    EXPECT_FALSE(enabled(23));
    EXPECT_FALSE(enabled(24));
    EXPECT_TRUE(enabled(21));
    EXPECT_TRUE(enabled(22));

    tabs.OnLButtonDown(0, CPoint(300, 200));
    EXPECT_TRUE(enabled(23));
    EXPECT_TRUE(enabled(24));
    EXPECT_FALSE(Grid().EditItem(nullptr));

    tabs.OnRButtonDown(0, CPoint(300, 200));
    EXPECT_FALSE(enabled(23));
    EXPECT_FALSE(enabled(24));
    EXPECT_FALSE(Grid().EditItem(Row(23)));
    EXPECT_TRUE(enabled(21));
}

TEST_F(PaneWithTabs, ReadOutsReachOnlyTheNothingSelectedPage)
{
    Open();
    CVrdTabView& tabs = m_window->TabView();
    tabs.OnMouseMove(0, CPoint(400, 300));
    const QVariant x = Row(21)->GetValue();
    tabs.OnMouseMove(0, CPoint(450, 250));
    EXPECT_NE(Row(21)->GetValue(), x);
    EXPECT_NE(Row(22)->GetValue(), QVariant(0.0));
    EXPECT_FALSE(Row(21)->IsModified());

    AddAndSelect(m_doc, CDSline(1, 2, 10, 0, 1, 1, 1, 1, 0));
    m_doc.UpdateProperty();
    std::vector<QVariant> before;
    for (PropertyGridProperty* row : Grid().ValueRows()) {
        before.push_back(row->GetValue());
    }
    tabs.OnMouseMove(0, CPoint(200, 100));
    std::vector<QVariant> after;
    for (PropertyGridProperty* row : Grid().ValueRows()) {
        after.push_back(row->GetValue());
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(Row(21), nullptr);
}

TEST_F(PaneWithTabs, AClickOnAValueOpensItsEditorUnlessTheRowIsDisabled)
{
    Open();
    QWidget* viewport = Grid().Tree()->viewport();
    Repaint(m_pane);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, Grid().ValueRect(Row(23)).center());
    QApplication::processEvents();
    EXPECT_EQ(Grid().ActiveEditor(), nullptr);

    QTest::mouseClick(viewport, Qt::LeftButton, {}, Grid().ValueRect(Row(21)).center());
    QApplication::processEvents();
    auto* field = qobject_cast<QLineEdit*>(Grid().ActiveEditor());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), Row(21)->FormatProperty());

    QTest::mouseClick(viewport, Qt::LeftButton, {}, Grid().ValueRect(Row(3)).center());
    QApplication::processEvents();
    auto* picker = qobject_cast<QComboBox*>(Grid().ActiveEditor());
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->isEditable());
    EXPECT_EQ(picker->currentText(), Row(3)->GetValue().toString());
}

// The pane follows the selection after every change: Delete and undo leave
// nothing selected, and the pane shows that page, not the gone element.
TEST_F(PaneWithTabs, AfterDeleteAndUndoThePaneShowsTheSelectionOfNow)
{
    Open();
    const UINT id = AddAndSelect(m_doc, CDSline(0, 0, 10, 0, 1, 1, 1, 1, 0));
    m_doc.UpdateProperty();
    ASSERT_NE(Row(33), nullptr);
    CVrdView* view = m_window->TabView().GetActiveView();
    ASSERT_NE(view, nullptr);

    view->OnEditDelete();
    EXPECT_EQ(m_doc.DrawDataMap<CDSline>().GetCount(), 0);
    EXPECT_EQ(Layout(), QStringLiteral("属性:2,3,4,6,7 | 幾何要素:21,22,23,24"));
    const QImage afterDelete = m_pane.grab().toImage();
    afterDelete.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pane-after-delete.png")));

    m_doc.SetSelectDataID(m_doc.AddDrawData(CDCircle(CDPoint(5, 5), 3, 1, 1, 1, 1, 0)));
    m_doc.UpdateProperty();
    ASSERT_NE(Row(35), nullptr);
    view->OnEditDrawUndo();
    // Back to before the delete: the line again, the circle not yet.
    EXPECT_TRUE(m_doc.DrawDataMap<CDSline>().Contains(id));
    EXPECT_TRUE(m_doc.DrawDataMap<CDCircle>().IsEmpty());
    EXPECT_EQ(m_doc.SelectDataNumber(), 0);
    EXPECT_EQ(Layout(), QStringLiteral("属性:2,3,4,6,7 | 幾何要素:21,22,23,24"));
    m_pane.grab().toImage().save(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pane-after-undo.png")));
}

// A page built for an earlier selection takes no element value: the edit is
// refused (nothing changes, no undo step) and the page is built again for
// the selection of now.
TEST_F(PaneTest, AnEditOnAPageOfAnEarlierSelectionIsRefused)
{
    const UINT first = AddAndSelect(m_doc, CDSline(0, 0, 10, 0, 1, 1, 1, 1, 0));
    const UINT second = m_doc.AddDrawData(CDSline(0, 5, 20, 5, 1, 1, 1, 1, 0));
    ShowPane();
    ASSERT_NE(Row(33), nullptr);
    // The selection moves on without the pane hearing of it.
    m_doc.DelSelectDataID(first);
    m_doc.SetSelectDataID(second);
    const qsizetype undoSteps = m_doc.UndoCount();
    m_doc.SetModifiedFlag(FALSE);
    Type(33, QStringLiteral("50"));
    QApplication::processEvents();
    CDSline line;
    ASSERT_TRUE(m_doc.GetDrawData(first, line));
    EXPECT_EQ(line.EndPt().X(), 10.0);
    ASSERT_TRUE(m_doc.GetDrawData(second, line));
    EXPECT_EQ(line.EndPt().X(), 20.0);
    EXPECT_EQ(m_doc.UndoCount(), undoSteps);
    EXPECT_FALSE(m_doc.IsModified());
    ASSERT_NE(Row(33), nullptr);
    EXPECT_EQ(Row(33)->GetValue(), QVariant(20.0));

    // The element it was built for gone: the page of nothing selected.
    m_doc.DelDrawData(second);
    m_doc.SetModifiedFlag(FALSE);
    Type(33, QStringLiteral("70"));
    QApplication::processEvents();
    EXPECT_EQ(Row(33), nullptr);
    EXPECT_NE(Row(21), nullptr);
    EXPECT_FALSE(m_doc.IsModified());
}
