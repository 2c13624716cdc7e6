#include "tests/plankeep/document/StartupTablesTest.h"

// The process-wide tables are the dictionary that documents share: a
// document writes its fonts and pen types into them and takes them back.

namespace {

CDrawFont Font(const char* face)
{
    CUIntArray charsets;
    charsets.Add(128);
    return CDrawFont(QString::fromLatin1(face), charsets, 128);
}

QStringList SharedFaces()
{
    QStringList faces;
    CDrawFont font;
    for (UINT code = 1; CDrawCode::c_pCode->SearchFontsData(code, font); ++code) {
        faces << font.FontFaceName();
    }
    return faces;
}

QStringList DocumentFaces(const CVrdDoc& doc)
{
    QStringList faces;
    for (UINT code = 1; const CDrawFont* font = doc.FontTable().PLookup(code); ++code) {
        faces << font->FontFaceName();
    }
    return faces;
}

void AddSharedFonts(std::initializer_list<const char*> faces)
{
    for (const char* face : faces) {
        ASSERT_NE(CDrawCode::c_pCode->AddFontsData(Font(face)), 0u) << face;
    }
}

}  // namespace

TEST_F(StartupTablesTest, DocumentFontsReplaceSharedFontsByCodeAndAddTheRest)
{
    AddSharedFonts({"A", "B", "C", "D"});
    CVrdDoc doc;
    // The shared table has moved on: font 4 is gone, fonts 2 and 3 swapped.
    ASSERT_TRUE(CDrawCode::c_pCode->RemoveFontsData(4));
    ASSERT_TRUE(CDrawCode::c_pCode->ChangeFontsData(2, Font("C")));
    ASSERT_TRUE(CDrawCode::c_pCode->ChangeFontsData(3, Font("B")));

    EXPECT_TRUE(doc.UpdateFontsTableDocToGlobal());
    // Font 2 is replaced although the shared table held its face under 3;
    // fonts equal by code are not added again.
    EXPECT_EQ(SharedFaces(), QStringList({"A", "B", "C", "D"}));
}

TEST_F(StartupTablesTest, SharedFontsComeBackIntoTheDocumentByCode)
{
    AddSharedFonts({"A", "B"});
    CVrdDoc doc;
    ASSERT_TRUE(CDrawCode::c_pCode->ChangeFontsData(1, Font("E")));
    AddSharedFonts({"C"});
    EXPECT_TRUE(doc.UpdateFontsTableGlobalToDoc());
    EXPECT_EQ(DocumentFaces(doc), QStringList({"E", "B", "C"}));
}

TEST_F(DocumentTest, FontExchangeNeedsDocumentFonts)
{
    CVrdDoc doc;
    ASSERT_TRUE(doc.FontTable().IsEmpty());
    AddSharedFonts({"A"});
    EXPECT_FALSE(doc.UpdateFontsTableGlobalToDoc());
    EXPECT_FALSE(doc.UpdateFontsTableDocToGlobal());
    EXPECT_TRUE(doc.FontTable().IsEmpty());
}

TEST_F(StartupTablesTest, SharedPenTypesSeventeenToThirtyComeBackIntoTheDocument)
{
    CVrdDoc doc;
    CDrawPenType renamed = *doc.PenTypeTable().PLookup(18);
    renamed.RenamePenTypeShow(QStringLiteral("跳び破線（変更）"));
    ASSERT_TRUE(CDrawCode::c_pCode->ChangePnTypData(18, renamed));
    ASSERT_TRUE(CDrawCode::c_pCode->RemovePnTypData(30));

    EXPECT_TRUE(doc.UpdatePnTypData2());
    EXPECT_EQ(doc.PenTypeTable().PLookup(18)->PenTypeShowName(), QStringLiteral("跳び破線（変更）"));
    // A code the shared table lacks gives an empty record.
    EXPECT_EQ(doc.PenTypeTable().PLookup(30)->PenSegment(), 0u);
    EXPECT_EQ(doc.PenTypeTable().PLookup(17)->PenTypeShowName(), QStringLiteral("破線２"));
}

TEST_F(StartupTablesTest, DocumentPenTypesAreWrittenIntoTheSharedTable)
{
    CVrdDoc doc;
    CDrawPenType changed = *doc.PenTypeTable().PLookup(25);
    changed.RenamePenTypeShow(QStringLiteral("一点短鎖線（図面）"));
    ASSERT_TRUE(doc.ChangePnTypData(25, changed));
    // The shared table already follows the document's change.
    CDrawPenType shared;
    ASSERT_TRUE(CDrawCode::c_pCode->SearchPnTypData(25, shared));
    EXPECT_EQ(shared.PenTypeShowName(), QStringLiteral("一点短鎖線（図面）"));

    ASSERT_TRUE(CDrawCode::c_pCode->ChangePnTypData(25, *doc.PenTypeTable().PLookup(24)));
    EXPECT_TRUE(doc.UpdatePnTypData());
    ASSERT_TRUE(CDrawCode::c_pCode->SearchPnTypData(25, shared));
    EXPECT_EQ(shared.PenTypeShowName(), QStringLiteral("一点短鎖線（図面）"));
    EXPECT_TRUE(m_messages.Requests().isEmpty());
}
