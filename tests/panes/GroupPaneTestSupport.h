/*
 * Lets a test state its groups as a list of GroupSpec, act on the tree by mouse and compare both
 * sides of the result. SetGroups and RenameLayer write to the document, while Layer, Group and
 * GroupLayers read it back by code. Item, Selected and RootTexts read the tree instead, so a test
 * can tell a change in the data from a change in what is displayed. The click helpers take an item
 * found by Item and ask the tree for the rectangle to hit.
 */
#pragma once
// A layer-group pane shown offscreen on a new drawing, with the process-wide
// code tables, the profile and message boxes kept from other tests, and
// helpers that find items by code and click their parts.

#include "core/document/CVrdDoc.h"
#include "core/panes/CVrdGroupWnd.h"
#include "core/panes/LayerTreeItems.h"
#include "figures/codes/CodeTablesGuard.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidgetItemIterator>

#include <vector>

// A group: its name, its layers and the codes of its sub-groups.
struct GroupSpec {
    // Sub-groups may be left out, so GroupSpec("A", {1, 2}) is a flat group with two layers.
    GroupSpec(const char* groupName, std::vector<UINT> layerCodes, std::vector<UINT> groupCodes = {})
        : name(QString::fromUtf8(groupName)), layers(std::move(layerCodes)), inGroups(std::move(groupCodes))
    {
    }
    QString name;
    std::vector<UINT> layers;
    std::vector<UINT> inGroups;
};

class GroupPaneTest : public ::testing::Test {
protected:
    GroupPaneTest()
    {
        m_doc.OnNewDocument();
        m_pane.resize(280, 600);
        m_pane.show();
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow. The window must be exposed so that rows have a geometry to click.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_pane));
        m_pane.SetActiveDocument(&m_doc);
    }

    // Replaces the document's groups by these, under the codes 1, 2, ...
    void SetGroups(const std::vector<GroupSpec>& specs)
    {
        CDrawGroupMap table;
        UINT code = 1;
        for (const GroupSpec& spec : specs) {
            CUIntArray layers;
            for (UINT layer : spec.layers) {
                layers.Add(layer);
            }
            CUIntArray inGroups;
            for (UINT group : spec.inGroups) {
                inGroups.Add(group);
            }
            // Codes follow the position in the list: three specs get 1, 2 and 3, and a sub-group
            // code of 2 means the second spec, even when it is named by the first.
            table[code++] = CDrawGroup(spec.name, inGroups, layers, TRUE, FALSE);
        }
        m_doc.SetGroupTable(table);
    }

    void RenameLayer(UINT code, const QString& name)
    {
        CDrawLayer layer;
        ASSERT_TRUE(m_doc.SearchLayerData(code, layer));
        // This changes a local copy; the document keeps the old name until ChangeLayerData stores
        // the copy.
        layer.RenameLayer(name);
        m_doc.ChangeLayerData(code, layer);
    }

    CDrawLayer Layer(UINT code) const
    {
        CDrawLayer layer;
        // The search result is dropped, so an unknown code raises no failure here.
        m_doc.SearchLayerData(code, layer);
        return layer;
    }

    CDrawGroup Group(UINT code) const
    {
        CDrawGroup group;
        m_doc.SearchGroupData(code, group);
        return group;
    }

    std::vector<UINT> GroupLayers(UINT code) const
    {
        CUIntArray layers;
        Group(code).GroupElement(layers);
        // Copied into a vector so that a test can compare it with a plain list.
        return std::vector<UINT>(layers.GetData(), layers.GetData() + layers.GetSize());
    }

    CVrdTreeCtrl& Tree() { return m_pane.Tree(); }

    QStringList RootTexts()
    {
        QStringList texts;
        for (int i = 0; i < Tree().topLevelItemCount(); ++i) {
            texts << Tree().topLevelItem(i)->text(0);
        }
        return texts;
    }

    // The nth item (from 0) of the kind and code, in the tree's order.
    QTreeWidgetItem* Item(TreeItemKind kind, UINT code, int nth = 0)
    {
        for (QTreeWidgetItemIterator it(&Tree()); *it; ++it) {
            // The count drops only on a match, because && stops earlier otherwise. With nth = 1
            // the first match tests 1 == 0 and leaves 0, and the second tests 0 == 0 and is
            // returned.
            if (LayerTreeItems::Kind(*it) == kind && LayerTreeItems::Code(*it) == code && nth-- == 0) {
                return *it;
            }
        }
        return nullptr;
    }
    QTreeWidgetItem* LayerItem(UINT code, int nth = 0) { return Item(TreeItemKind::layer, code, nth); }
    QTreeWidgetItem* GroupItem(UINT code, int nth = 0) { return Item(TreeItemKind::group, code, nth); }

    QTreeWidgetItem* Selected()
    {
        const QModelIndexList selected = Tree().Selection().selectedIndexes();
        return selected.isEmpty() ? nullptr : Tree().itemFromIndex(selected.first());
    }
    // Gives 0 when the selected item is no layer, for example a group.
    UINT SelectedLayer() { return LayerTreeItems::IsLayer(Selected()) ? LayerTreeItems::Code(Selected()) : 0; }

    int ItemCount()
    {
        int count = 0;
        // The iterator also visits items under closed parents, so this is not the number of
        // visible rows.
        for (QTreeWidgetItemIterator it(&Tree()); *it; ++it) {
            ++count;
        }
        return count;
    }

    void Click(const QPoint& point)
    {
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }
    void ClickCheckBox(QTreeWidgetItem* item)
    {
        // Scrolling moves the rows, so it has to come before the rectangle is read.
        Tree().scrollToItem(item);
        Click(Tree().CheckBoxRect(item).center());
    }
    void ClickImage(QTreeWidgetItem* item)
    {
        Tree().scrollToItem(item);
        Click(Tree().ImageRect(item).center());
    }
    void ClickLabel(QTreeWidgetItem* item)
    {
        Tree().scrollToItem(item);
        const QRect row = Tree().visualItemRect(item);
        // Aims 12 pixels right of the image, on the row's middle line: an image ending at x = 40
        // gives a click at x = 52.
        Click(QPoint(Tree().ImageRect(item).right() + 12, row.center().y()));
    }

    // Declared ahead of the document, so these are in place when it is built and still there when
    // it is destroyed.
    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
    // The pane goes first, so it leaves the document's listeners in time.
    CVrdDoc m_doc;
    CVrdGroupWnd m_pane;
};
