/*
 * Clicks in the layer-group pane with a real mouse event and checks the outcome both in the
 * document's data and in grabbed pixels. The fixture prepares the process-wide state, the groups
 * and one line; the test then builds the pane and a tab view on that same document. It compares
 * the view's colours before and after a group is hidden, then locks a layer and looks for the
 * padlock's colour in a grab of the pane. The widgets point at the fixture's document, so they are
 * deleted in the test body, before the fixture goes.
 */
#include "core/panes/CVrdGroupWnd.h"

#include "core/document/CVrdDoc.h"
#include "core/document/StartupTables.h"
#include "core/panes/LayerTreeImages.h"
#include "core/panes/LayerTreeItems.h"
#include "core/view/CCadFunc.h"
#include "core/view/CSelectData.h"
#include "core/widgets/VrdTabWidget.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CDSline.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QTest>
#include <QTreeWidgetItemIterator>

namespace {

// COLORREF keeps red in its low byte and QRgb in bits 16 to 23, so 0x000000FF becomes 0xFFFF0000.
// qRgb also sets alpha to 255, which ElementColours relies on when it compares.
QRgb Rgb(COLORREF color)
{
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

// A drawing with a red line on layer 3, which group 2 ("設備") lists and
// group 1 ("1階") holds as its sub-group, shown in a tab view beside the
// pane in one offscreen window.
class GroupPaneViewTest : public ::testing::Test {
protected:
    GroupPaneViewTest()
    {
        CCadFunc::ResetClassState();
        StartupTables::Initialize();
        // Members are built before this body runs, so the value goes to m_profile, and it is set
        // before the document is made.
        Profile::WriteProfileInt(QStringLiteral("AutoSave"), QStringLiteral("SaveState"), 0);
        m_doc = std::make_unique<CVrdDoc>();
        m_doc->OnNewDocument();
        CDrawGroupMap groups;
        CUIntArray inGroups;
        // Group 1 lists layers 1 and 2 itself and reaches layer 3 only through sub-group 2, so
        // hiding the line by a click on group 1 needs the change to pass down to sub-groups.
        inGroups.Add(2);
        groups[1] = CDrawGroup(QStringLiteral("1階"), inGroups, Codes({1, 2}), TRUE, FALSE);
        groups[2] = CDrawGroup(QStringLiteral("設備"), CUIntArray(), Codes({3, 4}), TRUE, FALSE);
        groups[3] = CDrawGroup(QStringLiteral("屋根"), CUIntArray(), Codes({5}), TRUE, FALSE);
        m_doc->SetGroupTable(groups);
        m_doc->AddDrawData(CDSline(2000, 2000, 40000, 27000, 3, 2, 1, 1, 0));
    }
    ~GroupPaneViewTest() override
    {
        // The selection prototype is process-wide and outlives this fixture, so its type is put
        // back for the next test.
        if (CSelectData* selection = CSelectData::SelectClassType(1)) {
            selection->SetSelectDataType(SELECT_NONE);
        }
        CCadFunc::ResetClassState();
    }

    static CUIntArray Codes(std::initializer_list<UINT> codes)
    {
        CUIntArray out;
        for (UINT code : codes) {
            out.Add(code);
        }
        return out;
    }

    // The colours inside the window other than the sheet's own.
    QSet<QRgb> ElementColours(const QImage& image) const
    {
        QSet<QRgb> colours;
        const QSet<QRgb> plain{Rgb(m_doc->PaperColor()), Rgb(m_doc->GridsColor()), Rgb(m_doc->BkGndColor()),
                               Rgb(m_doc->ShdowColor()), Rgb(m_doc->FrameColor())};
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The set compares all four bytes, so alpha is forced to 255 to match the colours
                // made by Rgb.
                const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
                if (!plain.contains(pixel)) {
                    colours.insert(pixel);
                }
            }
        }
        return colours;
    }

    // Returns the first match in tree order, or null when the tree has none.
    QTreeWidgetItem* Item(TreeItemKind kind, UINT code)
    {
        for (QTreeWidgetItemIterator it(&m_pane->Tree()); *it; ++it) {
            if (LayerTreeItems::Kind(*it) == kind && LayerTreeItems::Code(*it) == code) {
                return *it;
            }
        }
        return nullptr;
    }

    // Destruction runs in reverse, so the document goes before the recorder, the profile and the
    // tables it was made with.
    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
    std::unique_ptr<CVrdDoc> m_doc;
    // Made and destroyed by each test, before the document goes.
    CVrdGroupWnd* m_pane = nullptr;
};

}  // namespace

TEST_F(GroupPaneViewTest, AGroupsCheckBoxClickRedrawsTheViewWithoutItsLayers)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    m_pane = new CVrdGroupWnd;
    auto* tabs = new VrdTabWidget(m_doc.get(), nullptr, m_pane);
    layout->addWidget(m_pane);
    layout->addWidget(tabs, 1);
    window.resize(900, 560);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    m_pane->FillLayerGroup();
    QWidget* view = tabs->ViewWidget(tabs->currentIndex());
    ASSERT_NE(view, nullptr);
    // Proves that the line is visible at first; without this, the empty set after the click would
    // show nothing.
    EXPECT_FALSE(ElementColours(view->grab().toImage()).isEmpty());

    CVrdTreeCtrl& tree = m_pane->Tree();
    QTreeWidgetItem* floor = Item(TreeItemKind::group, 1);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.CheckBoxRect(floor).center());
    CDrawLayer layer;
    m_doc->SearchLayerData(3, layer);
    EXPECT_FALSE(layer.IsLayerShow());
    // grab() paints the widget at once, so the check does not wait for a queued paint event.
    const QImage hidden = view->grab().toImage();
    EXPECT_TRUE(ElementColours(hidden).isEmpty());

    // The pane as the user sees it, with a locked layer beside the hidden group.
    m_pane->FillLayerGroup();
    QTreeWidgetItem* roof = Item(TreeItemKind::layer, 5);
    // A row under a closed parent is not laid out, so the branches are opened before ImageRect is
    // asked for a point to click.
    tree.expandAll();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.ImageRect(roof).center());
    const QImage pane = m_pane->grab().toImage();
    pane.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("wendmoor-group-pane.png")));
    QSet<QRgb> lockColours;
    const QImage rgb = pane.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            lockColours.insert(rgb.pixel(x, y) | 0xFF000000u);
        }
    }
    // The locked padlock's body colour appears once a layer is locked.
    EXPECT_TRUE(lockColours.contains(qRgb(0xE8, 0xB8, 0x20)));

    // Deleting a child removes it from its parent, so the window does not delete it again. The tab
    // widget holds the pane's pointer from its constructor and therefore goes first.
    delete tabs;
    delete m_pane;
}
