/*
 * Checks how enumerated fonts are gathered into a list of faces. Entries for one face arrive in a
 * row, one for each character set, so a face is held back until a different name arrives or
 * Finish() is called. The mode chosen at construction decides whether plain faces or those with a
 * leading @ are listed, while a description is kept for every entry.
 */
#include "figures/codes/FontFaceCollector.h"

#include <gtest/gtest.h>

namespace {

EnumeratedFont Entry(const QString& face, BYTE charset)
{
    EnumeratedFont entry;
    entry.font.SetFaceName(face);
    entry.font.lfCharSet = charset;
    return entry;
}

}  // namespace

TEST(FontFaceCollectorTest, FaceIsListedWithAllItsCharacterSetsWhenTheNextArrives)
{
    FontFaceCollector collector(FontFaceCollector::kHorizontal);
    collector.Add(Entry(QStringLiteral("A"), 0));
    collector.Add(Entry(QStringLiteral("A"), 128));
    EXPECT_TRUE(collector.ListedNames().isEmpty());
    collector.Add(Entry(QStringLiteral("B"), 0));
    ASSERT_EQ(collector.ListedNames(), QStringList{QStringLiteral("A")});
    CCharsetMap charsets;
    // Faces are keyed from 1 in the order they are listed.
    ASSERT_TRUE(collector.Faces().PLookup(1)->FontCharsetMap(charsets));
    EXPECT_EQ(charsets.GetCount(), 2);
    // No further name follows B, so without this call the last face would be missing.
    collector.Finish();
    EXPECT_EQ(collector.ListedNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(collector.Faces().GetCount(), 2);
    EXPECT_EQ(collector.Descriptions().size(), 3u);
}

TEST(FontFaceCollectorTest, FacesOfTheOtherModeKeepOnlyTheirDescriptions)
{
    FontFaceCollector collector(FontFaceCollector::kVertical);
    // Only @A suits the vertical mode. It is listed without its @, and FaceOfShownName() leads
    // back to the real face name. Collect() also lists the last face, with no Finish() by the
    // caller.
    collector.Collect({Entry(QStringLiteral("A"), 0), Entry(QStringLiteral("@A"), 128)});
    EXPECT_EQ(collector.ListedNames(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(collector.Faces().PLookup(1)->FontFaceName(), QStringLiteral("@A"));
    EXPECT_EQ(collector.FaceOfShownName(QStringLiteral("A")), QStringLiteral("@A"));
    EXPECT_EQ(collector.Descriptions().size(), 2u);
}
