// Who rebuilds the pane and what reaches it: the document's request, the
// first point of an input and the tab view's cursor read-outs.

#include "tests/panes/PaneTestSupport.h"

#include "core/widgets/VrdTabWidget.h"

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
