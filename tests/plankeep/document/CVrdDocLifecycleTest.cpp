/*
 * Follows a document from its creation through settings, opening, saving and closing. RecordingDoc
 * replaces the native layout with counters, so the dispatch tests can tell whether the native
 * reader or writer was chosen without needing real file contents. The settings tests write the
 * profile before they construct a document, because the values are taken up during construction.
 * Other tests watch state shared by documents, namely the title numbering and the process-wide
 * layer table, and the notices sent to listeners.
 */
#include "tests/plankeep/document/DocumentTestSupport.h"

#include "platform/CArchive.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A document whose native layout reads and writes nothing, so that the
// choice of reader and writer can be seen.
class RecordingDoc : public CVrdDoc {
public:
    // One call handles both directions, and the archive's own mode tells which counter to raise.
    void Serialize(CArchive& ar) override { (ar.IsLoading() ? loads : stores)++; }
    int loads = 0;
    int stores = 0;
};

}  // namespace

TEST_F(DocumentTest, NewDrawingIsA3LandscapeAtOneToHundred)
{
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Only the form of the title is fixed, since its number depends on how many drawings were
    // created before.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^新規図面\\d+$")).match(doc.GetTitle()).hasMatch())
        << doc.GetTitle().toStdString();
    EXPECT_EQ(doc.DrawingPaper().DrawingName(), doc.GetTitle());
    EXPECT_EQ(doc.DrawingPaper().PaperType(), 3u);
    EXPECT_EQ(doc.DrawingPaper().PaperOrient(), 1u);
    EXPECT_EQ(doc.ScaleIndex(), 8u);
    EXPECT_EQ(doc.DrawScale(), 100);
    // IDs start at 1, which leaves 0 free to mean no element.
    EXPECT_EQ(doc.GetDrawDataID(), 1u);
    EXPECT_EQ(doc.FileVersion(), 2u);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentTest, NewDrawingsAreNumberedOnward)
{
    CVrdDoc first;
    CVrdDoc second;
    ASSERT_TRUE(first.OnNewDocument());
    ASSERT_TRUE(second.OnNewDocument());
    // Skips the four characters of the title's fixed part, leaving the digits.
    const int n1 = first.GetTitle().mid(4).toInt();
    const int n2 = second.GetTitle().mid(4).toInt();
    // Only the step between the two is checked, so the test holds wherever the numbering stands
    // when it starts.
    EXPECT_EQ(n2, n1 + 1);
}

TEST_F(DocumentTest, EmptyProfileGivesTheDefaultSettings)
{
    // Construction alone must supply these values; OnNewDocument is not called.
    const CVrdDoc doc;
    EXPECT_TRUE(doc.IsGridShow());
    EXPECT_FALSE(doc.IsGridLinked());
    EXPECT_EQ(doc.GridPitchX(), 1000);
    EXPECT_EQ(doc.GridPitchY(), 1000);
    EXPECT_EQ(doc.GridDivNumX(), 1u);
    EXPECT_EQ(doc.GridDivNumY(), 1u);
    EXPECT_EQ(doc.SrtArCode(), 14u);
    EXPECT_EQ(doc.EndArCode(), 14u);
    EXPECT_DOUBLE_EQ(doc.ArrowMagnification(), 50.0);
    EXPECT_DOUBLE_EQ(doc.DotMkScale(), 1.0);
    EXPECT_EQ(doc.BkGndColor(), 0xBFBFBFu);
    EXPECT_EQ(doc.PaperColor(), 0xFFFFFFu);
    EXPECT_EQ(doc.SelectElemColor(), 0x0000FFu);
    EXPECT_EQ(doc.RubberBandColor(), 0xFF00FFu);
}

// One profile entry and the value a document should make of it. The reader is a plain function
// pointer, so only lambdas without captures fit.
struct ProfileCase {
    const char* section;
    const char* entry;
    const char* text;
    int (*read)(const CVrdDoc&);
    int expected;
};

class ProfileReadTest : public DocumentTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileReadTest, ProfileTextIsReadAsTheDocumentExpects)
{
    const ProfileCase& c = GetParam();
    // Must come before the document is constructed, or the document would not see the entry.
    m_profile.Write(QString::fromLatin1(c.section), QString::fromLatin1(c.entry), QString::fromLatin1(c.text));
    const CVrdDoc doc;
    EXPECT_EQ(c.read(doc), c.expected);
}

// The pitch is rounded, 249.5 to 250 and 249.4 to 249, and text that is no number gives 0, not the
// default of 1000. Switches tell case apart: "on" turns the grid off although it is shown by
// default, while "ON" turns linking on. The number 7 counts as TRUE.
INSTANTIATE_TEST_SUITE_P(
    Settings, ProfileReadTest,
    ::testing::Values(
        ProfileCase{"Grid Style", "PitchX", "249.5", [](const CVrdDoc& d) { return d.GridPitchX(); }, 250},
        ProfileCase{"Grid Style", "PitchX", "abc", [](const CVrdDoc& d) { return d.GridPitchX(); }, 0},
        ProfileCase{"Grid Style", "PitchY", "249.4", [](const CVrdDoc& d) { return d.GridPitchY(); }, 249},
        ProfileCase{"Grid Style", "GridView", "on", [](const CVrdDoc& d) { return d.IsGridShow(); }, FALSE},
        ProfileCase{"Grid Style", "XyLinked", "ON", [](const CVrdDoc& d) { return d.IsGridLinked(); }, TRUE},
        ProfileCase{"PenDefaultStyle", "AlwaysOnePixel", "7",
                    [](const CVrdDoc& d) { return d.IsAlwaysOnePixel(); }, TRUE},
        ProfileCase{"PenDefaultStyle", "StartArrow", "3", [](const CVrdDoc& d) { return int(d.SrtArCode()); }, 3}));

TEST_F(DocumentTest, ThemeNumberChoosesTheColourKeys)
{
    // Theme 3 makes the document read Background3, giving 1234, and pass over Background0. The
    // paper colour has no entry written for it and keeps its default.
    m_profile.Write(QStringLiteral("WindowColor"), QStringLiteral("ThemeNumber"), QStringLiteral("3"));
    m_profile.Write(QStringLiteral("WindowColor"), QStringLiteral("Background3"), QStringLiteral("1234"));
    m_profile.Write(QStringLiteral("WindowColor"), QStringLiteral("Background0"), QStringLiteral("99"));
    const CVrdDoc doc;
    EXPECT_EQ(doc.BkGndColor(), 1234u);
    EXPECT_EQ(doc.PaperColor(), 0xFFFFFFu);
}

struct OpenCase {
    const char* fileName;
    BOOL opened;
    // How often the native layout must have been loaded; 0 with a successful open means another
    // reader took the file.
    int nativeReads;
    int messages;
};

class OpenDispatchTest : public DocumentTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenDispatchTest, ExtensionChoosesTheReader)
{
    const OpenCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(c.fileName));
    QFile file(path);
    // An empty file is created first, so a refusal comes from the extension and not from a missing
    // file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    RecordingDoc doc;
    EXPECT_EQ(doc.OnOpenDocument(path), c.opened);
    EXPECT_EQ(doc.loads, c.nativeReads);
    EXPECT_EQ(m_messages.Requests().size(), c.messages);
    // The path is adopted only when the open succeeds; a refused file leaves it empty.
    EXPECT_EQ(doc.GetPathName(), c.opened ? path : QString());
}

// Extensions match in any case, and only the part after the last dot counts, so d.vrd.bak is
// refused. The refused names give no message.
INSTANTIATE_TEST_SUITE_P(Paths, OpenDispatchTest,
                         ::testing::Values(OpenCase{"A.VRD", TRUE, 1, 0}, OpenCase{"a.$RD", TRUE, 1, 0},
                                           // The DXF reader, not the native one: an empty DXF file
                                           // opens as an empty drawing.
                                           OpenCase{"b.DxF", TRUE, 0, 0}, OpenCase{"c.pdf", FALSE, 0, 0},
                                           OpenCase{"noextension", FALSE, 0, 0},
                                           OpenCase{"d.vrd.bak", FALSE, 0, 0}));

TEST_F(DocumentTest, AutoSaveWritesNativeWhateverTheExtension)
{
    QTemporaryDir dir;
    RecordingDoc doc;
    // The JWW save is refused with one message, and the native layout must not be written in its
    // place.
    EXPECT_FALSE(doc.OnSaveDocument(dir.filePath(QStringLiteral("x.jww"))));
    EXPECT_EQ(m_messages.Requests().size(), 1);
    EXPECT_EQ(doc.stores, 0);
    EXPECT_FALSE(doc.OnSaveDocument(dir.filePath(QStringLiteral("x.txt"))));
    EXPECT_EQ(doc.stores, 0);

    const QString own = dir.filePath(QStringLiteral("own.vrd"));
    // The first native write; it also gives the document a path, which the auto-save below must
    // leave alone.
    ASSERT_TRUE(doc.OnSaveDocument(own));
    EXPECT_EQ(doc.GetPathName(), own);
    doc.SetModifiedFlag();
    // The same kind of foreign extension is accepted here, and the second store shows that the
    // native layout was written under it.
    EXPECT_TRUE(doc.OnAutoSaveDocument(dir.filePath(QStringLiteral("x.dxf"))));
    EXPECT_EQ(doc.stores, 2);
    EXPECT_FALSE(doc.IsModified());
    // The backup never becomes the document's file.
    EXPECT_EQ(doc.GetPathName(), own);
}

TEST_F(DocumentTest, UnreadableNativeFileFailsWithThePrompt)
{
    QTemporaryDir dir;
    CVrdDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(dir.filePath(QStringLiteral("missing.vrd"))));
    // Exactly one prompt is expected, and it must name the file that could not be read.
    ASSERT_EQ(m_messages.Requests().size(), 1);
    EXPECT_TRUE(m_messages.Texts().front().contains(QStringLiteral("missing.vrd")));
    EXPECT_TRUE(doc.GetPathName().isEmpty());
}

TEST_F(DocumentTest, EveryNewDocumentResetsTheSharedGroupsAndLayers)
{
    // Constructed before the renaming, so the reset seen later is the work of the second document.
    const CVrdDoc first;
    CDrawLayer renamed(QStringLiteral("壁"), TRUE, FALSE, 100.0);
    ASSERT_TRUE(CDrawCode::c_pCode->ChangeLayerData(1, renamed));
    const CVrdDoc second;
    CDrawLayer layer;
    // Both places are looked at: the process-wide table must be back to its default name, and the
    // new document must answer with that name as well.
    ASSERT_TRUE(CDrawCode::c_pCode->SearchLayerData(1, layer));
    EXPECT_EQ(layer.LayerName(), QStringLiteral("レイヤ1"));
    ASSERT_TRUE(second.SearchLayerData(1, layer));
    EXPECT_EQ(layer.LayerName(), QStringLiteral("レイヤ1"));
}

namespace {

// Keeps each hint in order of arrival and counts the closing notices.
class CountingListener : public DocumentListener {
public:
    void OnDocumentUpdate(COleDocument&, DocumentListener*, INT_PTR hint, CObject*) override { hints.push_back(hint); }
    void OnDocumentClosing(COleDocument&) override { ++closings; }
    std::vector<INT_PTR> hints;
    int closings = 0;
};

}  // namespace

TEST_F(DocumentTest, ViewsHearOfChangesButNotTheSender)
{
    CVrdDoc doc;
    CountingListener sender;
    CountingListener other;
    doc.AddListener(&sender);
    doc.AddListener(&other);
    // The view that caused the change is passed as sender and skipped, so only the other one
    // receives the hint 7.
    doc.UpdateAllViews(&sender, 7);
    EXPECT_TRUE(sender.hints.empty());
    EXPECT_EQ(other.hints, std::vector<INT_PTR>{7});
    // Closing has no sender to leave out, so both listeners are told.
    doc.OnCloseDocument();
    EXPECT_EQ(sender.closings + other.closings, 2);
}
