/*
 * Fills object records through their setters, writes them through a Writer and compares the groups
 * exactly, so order, padding and number of digits all count. Equality is tested by changing one
 * entry or element at a time.
 */
#include "dxf/CDxfDictionary.h"
#include "dxf/CDxfMlineStyle.h"

#include "DxfTestSupport.h"

#include <gtest/gtest.h>

using DxfTest::Groups;
using DxfTest::Writer;

TEST(DxfObjectRecords, DictionaryWritesEntriesAfterTheCommonPart)
{
    CDxfDictionary dictionary;
    EXPECT_TRUE(dictionary.IsDataEmpty());
    dictionary.SetDxfDictionary("C", QString());
    dictionary.SetAtEntry("2", "WRONG");
    // Setting an existing key replaces its value, so "WRONG" must neither be counted nor written.
    dictionary.SetAtEntry("2", "ACAD_MLINESTYLE");
    EXPECT_EQ(dictionary.GetEntries().GetCount(), 1);
    Writer writer;
    ASSERT_EQ(dictionary.WriteDxfData(writer.file.get()), 1);
    EXPECT_EQ(writer.Written(), (Groups{{0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {100, "AcDbDictionary"},
                                        {3, "ACAD_MLINESTYLE"}, {350, "2"}}));
    CDxfDictionary copy(dictionary);
    EXPECT_TRUE(copy == dictionary);
    // The copy needs entries of its own; if they were shared, both would still be equal after
    // this.
    copy.SetAtEntry("3", "X");
    EXPECT_FALSE(copy == dictionary);
}

TEST(DxfObjectRecords, MlineStyleWritesItsElements)
{
    CDxfMlineStyle style;
    style.SetDxfMlineStyle("1C", "1B", "Standard", 0, QString(), 0, 90, 90);
    // The return value is the index of the new element.
    EXPECT_EQ(style.AddMlineStyleElement(0.5, 256, "ByLayer"), 0);
    EXPECT_EQ(style.AddMlineStyleElement(-0.5, 256, "ByLayer"), 1);
    Writer writer;
    ASSERT_EQ(style.WriteDxfData(writer.file.get()), 1);
    // Group 49 fills 16 characters, so the minus sign costs -0.5 one decimal. The element count
    // (71) precedes the elements.
    EXPECT_EQ(writer.Written(),
              (Groups{{0, "MLINESTYLE"}, {5, "1C"}, {102, "{ACAD_REACTORS"}, {330, "1B"}, {102, "}"},
                      {330, "1B"}, {100, "AcDbMlineStyle"}, {2, "Standard"}, {70, "     0"}, {3, ""}, {62, "     0"},
                      {51, "90.0000000000"}, {52, "90.0000000000"}, {71, "     2"}, {49, "0.50000000000000"},
                      {62, "   256"}, {6, "ByLayer"}, {49, "-0.5000000000000"}, {62, "   256"}, {6, "ByLayer"}}));
}

TEST(DxfObjectRecords, MlineStyleEqualityComparesEveryElement)
{
    CDxfMlineStyle left;
    CDxfMlineStyle right;
    left.SetDxfMlineStyle("1", QString(), "S", 0, QString(), 0, 90, 90);
    right.SetDxfMlineStyle("1", QString(), "S", 0, QString(), 0, 90, 90);
    EXPECT_TRUE(left == right);
    left.AddMlineStyleElement(0.5, 256, "ByLayer");
    // Only the line type name differs.
    right.AddMlineStyleElement(0.5, 256, "DASHED");
    EXPECT_FALSE(left == right);
    Writer writer;
    CDxfMlineStyle bare;
    ASSERT_EQ(bare.WriteDxfData(writer.file.get()), 1);
    EXPECT_EQ(writer.Codes().back(), 71);
    // A style with an owner writes 14 groups before its elements; without the three reactor groups
    // 11 remain.
    EXPECT_EQ(writer.Codes().size(), 11u);   // no owner: no reactor group, owner "0"
}
