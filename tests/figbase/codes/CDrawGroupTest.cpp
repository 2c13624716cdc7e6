/*
 * Checks a group record: a name, show and lock flags, a list of member group codes and a list of
 * layer codes. Records are written with a marker and version 1, while a record without the marker
 * is read in the old layout as version 0. Equality compares the lists in order but not the
 * version. An empty layer list makes the whole group count as empty.
 */
#include "figures/codes/CDrawGroup.h"

#include "tests/figbase/codes/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace archive_bytes;

namespace {

CUIntArray Codes(std::initializer_list<UINT> codes)
{
    CUIntArray array;
    for (UINT code : codes) {
        array.Add(code);
    }
    return array;
}

// The old layout: the name first, no marker, no version, no member groups.
QByteArray OldLayout(const QString& name, quint32 show, quint32 lock, std::initializer_list<quint32> layers)
{
    QByteArray bytes = Str(name) + U32(show) + U32(lock) + Count16(static_cast<quint16>(layers.size()));
    for (quint32 code : layers) {
        bytes += U32(code);
    }
    return bytes;
}

}  // namespace

TEST(CDrawGroupArchive, ReadsBackWhatItWrote)
{
    // The second case has unsorted lists and a repeated code 3, so sorting or merging codes on the
    // way through the archive would show up.
    const CDrawGroup cases[] = {
        CDrawGroup(QStringLiteral("グループ1"), CUIntArray(), Codes({1}), TRUE, FALSE),
        CDrawGroup(QStringLiteral("外構"), Codes({3, 2, 3}), Codes({9, 4, 7}), FALSE, TRUE),
    };
    for (const CDrawGroup& group : cases) {
        CDrawGroup written(group);
        CDrawGroup loaded;
        Load(Store(written), loaded);
        EXPECT_TRUE(loaded == group) << group.GroupName().toStdString();
        // The version takes no part in equality and needs its own check.
        EXPECT_EQ(loaded.Version(), 1);
    }
}

TEST(CDrawGroupArchive, StoresMarkerVersionNameFlagsAndBothLists)
{
    CDrawGroup group(QStringLiteral("G"), Codes({2}), Codes({5, 6}), TRUE, FALSE);
    // After the marker and version come the name, show, lock, then the member groups {2} and the
    // layers {5, 6}, each list led by its count.
    const QByteArray expected = Str(QStringLiteral("START GROUP DATA")) + U32(1) + Str(QStringLiteral("G")) +
                                U32(1) + U32(0) + Count16(1) + U32(2) + Count16(2) + U32(5) + U32(6);
    EXPECT_EQ(Store(group), expected);
}

TEST(CDrawGroupArchive, OldLayoutLoadsAsVersionZeroAndATableEntryHoldsVersionOne)
{
    CDrawGroup loaded;
    // The first string is not the marker, so it is taken as the name, and the layers follow the
    // flags directly.
    Load(OldLayout(QStringLiteral("旧グループ"), 0, 1, {4, 8}), loaded);
    EXPECT_EQ(loaded.Version(), 0);
    EXPECT_EQ(loaded.GroupName(), QStringLiteral("旧グループ"));
    EXPECT_FALSE(loaded.IsGroupShow());
    EXPECT_TRUE(loaded.IsGroupLock());
    EXPECT_FALSE(loaded.IsContainGroup());
    EXPECT_TRUE(loaded == CDrawGroup(QStringLiteral("旧グループ"), CUIntArray(), Codes({4, 8}), FALSE, TRUE));

    CDrawGroupMap table;
    // Assignment copies the contents but not the version: the source has 0 and the table entry has
    // 1.
    table[1] = loaded;
    EXPECT_EQ(table[1].Version(), 1);
    EXPECT_TRUE(table[1] == loaded);
}

TEST(CDrawGroupArchive, OldLayoutRecordStoredDirectlyReadsBack)
{
    CDrawGroup oldGroup;
    Load(OldLayout(QStringLiteral("旧"), 1, 0, {2}), oldGroup);
    // The old layout has no place for member groups. Code 5 can come back only if the record is
    // stored in the current layout.
    oldGroup.AddInGroupCode(5);
    CDrawGroup loaded;
    Load(Store(oldGroup), loaded);
    EXPECT_TRUE(loaded == oldGroup);
}

TEST(CDrawGroupArchive, LayerCountBeyondTheBytesLeftIsRefused)
{
    // The count claims 0x40000000 codes; at four bytes each that would be 4 GiB, with nothing
    // following.
    QByteArray bytes = Str(QStringLiteral("G")) + U32(1) + U32(0) + QByteArray("\xFF\xFF", 2) + U32(0x40000000);
    CDrawGroup loaded;
    EXPECT_THROW(Load(bytes, loaded), CArchiveException);
}

TEST(CDrawGroupSet, EmptyLayerListIsStoredButReportedAndBlocksRenaming)
{
    CDrawGroup group;
    // False reports the missing layers, although the name, member groups and flags have been
    // stored. The group then counts as empty, which is why the rename below is refused.
    EXPECT_FALSE(group.SetDrawGroup(QStringLiteral("G"), Codes({2}), CUIntArray(), FALSE, TRUE));
    EXPECT_EQ(group.GroupName(), QStringLiteral("G"));
    EXPECT_TRUE(group.IsContainGroup());
    EXPECT_TRUE(group.IsDrawGroupEmpty());
    EXPECT_FALSE(group.RenameGroup(QStringLiteral("H")));
    EXPECT_EQ(group.GroupName(), QStringLiteral("G"));
    CUIntArray layers = Codes({99});
    EXPECT_FALSE(group.GroupElement(layers));
    // The read fails but still clears the caller's array: the 99 put in beforehand is gone.
    EXPECT_TRUE(layers.IsEmpty());
}

TEST(CDrawGroupLists, RemovalTakesOnlyTheFirstOccurrence)
{
    CDrawGroup group(QStringLiteral("G"), Codes({1, 2, 1}), Codes({3, 4, 3}), TRUE, FALSE);
    // Only the leading 3 goes, turning {3, 4, 3} into {4, 3}; likewise the member groups {1, 2, 1}
    // become {2, 1}.
    EXPECT_TRUE(group.RemoveGroupLayer(3));
    EXPECT_TRUE(group.RemoveInGroupCode(1));
    EXPECT_FALSE(group.RemoveGroupLayer(7));
    EXPECT_TRUE(group == CDrawGroup(QStringLiteral("G"), Codes({2, 1}), Codes({4, 3}), TRUE, FALSE));
    // The return value is the index of the new entry. Adding 3 again gives {4, 3, 3}, so
    // duplicates are accepted.
    EXPECT_EQ(group.AddGroupLayer(3), 2);
}

TEST(CDrawGroupEquality, OrderOfCodesMatters)
{
    const CDrawGroup a(QStringLiteral("G"), CUIntArray(), Codes({1, 2}), TRUE, FALSE);
    EXPECT_TRUE(a != CDrawGroup(QStringLiteral("G"), CUIntArray(), Codes({2, 1}), TRUE, FALSE));
    EXPECT_TRUE(a != CDrawGroup(QStringLiteral("G"), Codes({1}), Codes({1, 2}), TRUE, FALSE));
    EXPECT_TRUE(a == CDrawGroup(QStringLiteral("G"), CUIntArray(), Codes({1, 2}), TRUE, FALSE));
}
