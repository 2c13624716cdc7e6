// The document the native-file and clipboard fuzz targets keep for their
// run: whatever an input committed into it, the restore gives back the
// drawing it was made with, byte for byte as written.

#include "fuzz/entries/FuzzKeptDocument.h"

#include "figures/elements/CDSline.h"
#include "tests/platform/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

QByteArray Written(CVrdDoc& doc)
{
    return ArchiveBytes::Stored([&doc](CArchive& ar) { doc.Serialize(ar); });
}

void AddLine(CVrdDoc& doc, double x) { doc.AddDrawData(CDSline(x, 0, x + 10, 0, 1, 1, 1, 1, 0)); }

}  // namespace

TEST(FuzzKeptDocument, PutBackGivesTheDrawingItWasMadeWith)
{
    FuzzKeptDocument kept([](CVrdDoc& doc) { AddLine(doc, 0); });
    const QByteArray made = Written(kept.Document());
    for (int input = 0; input < 3; ++input) {
        CVrdDoc& doc = kept.Document();
        kept.WillChange();
        AddLine(doc, 20 + input);
        AddLine(doc, 40 + input);
        ASSERT_NE(Written(doc), made);
        kept.PutBack();
        EXPECT_EQ(Written(kept.Document()), made) << "after input " << input;
    }
}
