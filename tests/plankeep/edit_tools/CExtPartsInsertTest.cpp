// The parts insert as a user runs it: the file chosen in the parts file
// dialog, the part following the cursor, Space to the next insertion
// point, two clicks, one undo step; and parts files that are bad.

#include "core/dialogs/CExtPartsRegDlg.h"
#include "core/dialogs/PartsFileDialog.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "core/edit_tools/CExtPartsInsert.h"
#include "figures/elements/CCompFigure.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CExternalParts.h"
#include "figures/elements/CHatchPaint.h"
#include "figures/elements/CJChar.h"
#include "platform/CArchive.h"
#include "tests/plankeep/document/DocumentTestSupport.h"
#include "tests/plankeep/document/PropertySamples.h"
#include "tests/plankeep/edit_tools/EditToolTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

using namespace edittest;

namespace {

constexpr UINT kInsertPartsCommand = 42213;
constexpr int kInsertSpace = 0x20;

// Owns the figures a part is built of.
struct PartFigures {
    ~PartFigures()
    {
        for (qsizetype i = 0; i < array.GetSize(); ++i) {
            delete array[i];
        }
    }
    template <class T>
    void Add(const T& figure)
    {
        array.Add(new T(figure));
    }
    CFigureDataArray array;
};

class PartsInsertTest : public EditToolTest {
protected:
    CExtPartsInsert* Tool() const { return dynamic_cast<CExtPartsInsert*>(CDataInsert::SelectInsertType(5)); }
    QString PathOf(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }
    // Writes a part to the file through the registration's own writer.
    QString Write(const char* name, const PartFigures& figures, std::initializer_list<CDPoint> points,
                  double registerScale = 100.0)
    {
        CExternalParts part;
        part.SetExternalParts(QString::fromLatin1(name).section(u'.', 0, 0), 0, property_samples::Points(points), figures.array, nullptr,
                              registerScale);
        const QString path = PathOf(name);
        EXPECT_TRUE(CExtPartsRegDlg::SavePartsFile(part, path));
        return path;
    }
    void Start(const QString& path)
    {
        m_dialogs.Answer<PartsFileDialog>(IDOK, [path](PartsFileDialog& open) {
            EXPECT_EQ(open.GetMode(), PartsFileDialog::Mode::open);
            open.SetPath(path);
        });
        Run(kInsertPartsCommand);
    }
    std::vector<UINT> CompoundIds() const
    {
        std::vector<UINT> ids;
        m_doc.DrawDataMap<CCompFigure>().ForEach([&ids](UINT id, const CCompFigure&) { ids.push_back(id); });
        return ids;
    }

    ScriptedDialogAnswerer m_dialogs;
    QTemporaryDir m_folder;
};

PartFigures LineOnly()
{
    PartFigures figures;
    figures.Add(CDSline(0, 0, 10, 0, 1, 1, 1, 1, 0));
    return figures;
}

}  // namespace

// A part is named after its file; saved, read and saved again it gives
// the same bytes.
TEST_F(PartsInsertTest, RoundTripKeepsEveryByte)
{
    const QString path = Write("valve.kpx", LineOnly(), {{0, 0}, {10, 0}});
    ASSERT_TRUE(Tool()->ReadPartsFile(path));
    EXPECT_EQ(Tool()->Parts().GetName(), QStringLiteral("valve"));
    const QString again = PathOf("again.kpx");
    ASSERT_TRUE(CExtPartsRegDlg::SavePartsFile(Tool()->Parts(), again));
    QFile first(path), second(again);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), second.readAll());
}

// Space brings the next insertion point under the cursor, wrapping to the
// first; a held Space does nothing.
TEST_F(PartsInsertTest, SpaceCyclesTheInsertionPoints)
{
    Start(Write("three.kpx", LineOnly(), {{0, 0}, {10, 0}, {0, 10}}));
    ASSERT_EQ(m_view->CurrentTool(), Tool());
    EXPECT_EQ(Tool()->Step(), CDataInsert::kPlacingStep);
    for (int expected : {1, 2, 0}) {
        Script({{Act::key, {}, kInsertSpace}});
        EXPECT_EQ(Tool()->PointIndex(), expected);
        EXPECT_EQ(Tool()->Parts().GetPoints()[expected], CDPoint(0, 0)) << expected;
    }
    ViewInputDriver(*m_view).Key(kInsertSpace, 1, 0x4000);
    EXPECT_EQ(Tool()->PointIndex(), 0);
}

// Texts follow the scale: registered at twice the drawing's denominator,
// they are twice as large; a register scale that cannot be divided by
// counts as 100 (nothing changes at 1/100).
TEST_F(PartsInsertTest, TextsAreScaledByRegisterScaleOverDenominator)
{
    struct Case {
        double registerScale;
        double height;
    };
    ASSERT_EQ(m_doc.DrawScale(), 100);
    for (const Case& c : {Case{200.0, 8.0}, Case{0.0, 4.0}, Case{std::numeric_limits<double>::quiet_NaN(), 4.0}}) {
        PartFigures figures;
        figures.Add(property_samples::MakeText(0, 1, 4.0));
        Start(Write("text.kpx", figures, {{0, 0}}, c.registerScale));
        const auto* text = dynamic_cast<const CJChar*>(Tool()->Parts().GetParts()[0]);
        ASSERT_NE(text, nullptr);
        EXPECT_DOUBLE_EQ(text->Height(), c.height) << c.registerScale;
        m_view->InitializeMenuType();
    }
}

// The outline is stored first, the fill names its new ID, the group holds
// the fill and the line but not the outline; a second click on the
// position inserts unturned; one undo takes it all back.
TEST_F(PartsInsertTest, InsertStoresOutlineFirstGroupsTheRestInOneUndoStep)
{
    PartFigures figures;
    figures.Add(MakeOutline(10));
    CHatchPaint fill;
    fill.SetHatchingPaint(1, 0, CUIntArray(), 1, 3, 0);
    figures.Add(fill);
    figures.Add(CDSline(0, 0, 10, 0, 1, 1, 1, 1, 0));
    Start(Write("valve.kpx", figures, {{0, 0}}));
    const UINT before = m_doc.GetDrawDataID() - 1;
    const qsizetype undoSteps = m_doc.UndoCount();
    Script({{Act::click, {1000, 2000}}, {Act::click, {1000, 2000}}});

    const std::vector<UINT> ids = IdsAbove(before);
    ASSERT_EQ(ids.size(), 4u);
    const UINT outline = ids[0], filled = ids[1], line = ids[2], group = ids[3];
    EXPECT_TRUE(m_doc.DrawDataMap<CCompoundCurve>().Contains(outline));
    CHatchPaint stored;
    ASSERT_TRUE(m_doc.GetDrawData(filled, stored));
    EXPECT_EQ(stored.GetFrameShapeID(), outline);
    CDSline placed;
    ASSERT_TRUE(m_doc.GetDrawData(line, placed));
    EXPECT_TRUE(LineIs(placed, {1000, 2000, 1010, 2000}));
    EXPECT_EQ(placed.LayerCode(), m_doc.LayerCode());
    CCompFigure made;
    ASSERT_TRUE(m_doc.GetDrawData(group, made));
    EXPECT_EQ(made.CompoundDataName(), QStringLiteral("valve_%1").arg(group));
    CUIntArray members;
    made.ElementDataID(members);
    EXPECT_EQ(members.GetSize(), 2);
    for (qsizetype i = 0; i < members.GetSize(); ++i) {
        EXPECT_NE(members[i], outline);
    }
    EXPECT_EQ(m_doc.UndoCount(), undoSteps + 1);
    EXPECT_EQ(Tool()->Step(), 0);
    EXPECT_EQ(m_view->CurrentTool(), Tool());

    m_doc.DataUndo();
    EXPECT_TRUE(IdsAbove(before).empty());
}

// The part follows the cursor on the screen; a right click while placing
// gives the screen back as it was and leaves the tool idle.
TEST_F(PartsInsertTest, PreviewFollowsTheCursorAndARightClickRestoresTheScreen)
{
    PartFigures figures;
    figures.Add(CDSline(0, 0, 5000, 3000, 1, 1, 1, 1, 0));
    Start(Write("line.kpx", figures, {{0, 0}}));
    // Without the cross cursor, which moves with the mouse as well.
    CCadFunc::CrossCursorOff();
    const QImage before = m_view->Screen().copy();
    Script({{Act::move, {2000, 2000}}, {Act::move, {3000, 2500}}});
    EXPECT_NE(m_view->Screen(), before);
    ViewInputDriver(*m_view).RightDown(CDPoint(3000, 2500));
    EXPECT_EQ(m_view->Screen(), before);
    ViewInputDriver(*m_view).RightUp(CDPoint(3000, 2500));
    EXPECT_EQ(Tool()->Step(), 0);
    EXPECT_EQ(m_view->CurrentTool(), Tool());
}

// Files that cannot be used end the tool with their message and insert
// nothing.
TEST_F(PartsInsertTest, BadFilesShowTheirMessageAndInsertNothing)
{
    QFile empty(PathOf("empty.kpx"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const QString good = Write("good.kpx", LineOnly(), {{0, 0}});
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(PathOf("cut.kpx"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() - 9));
    cut.close();
    QByteArray foreign = bytes;
    const qsizetype className = foreign.indexOf("CDSline");
    ASSERT_GT(className, 0);
    foreign.replace(className, 7, "CXyzzyy");
    QFile unknown(PathOf("unknown.kpx"));
    ASSERT_TRUE(unknown.open(QIODevice::WriteOnly));
    unknown.write(foreign);
    unknown.close();

    struct Case {
        QString path;
        QString text;
        bool errorBox;
    };
    const UINT before = m_doc.GetDrawDataID() - 1;
    for (const Case& c : {Case{PathOf("empty.kpx"), QStringLiteral("空の部品ファイルです。"), false},
                          Case{PathOf("missing.kpx"), QStringLiteral("エラーのためファイルをオープンできません: "), false},
                          Case{PathOf("cut.kpx"), QString(), true}, Case{PathOf("unknown.kpx"), QString(), true}}) {
        m_messages.Clear();
        Start(c.path);
        ASSERT_EQ(m_messages.Requests().size(), 1) << c.path.toStdString();
        const Messages::Request& shown = m_messages.Requests()[0];
        if (c.errorBox) {
            EXPECT_EQ(shown.caption, QStringLiteral("Error"));
            EXPECT_EQ(shown.icon, Messages::Icon::Information);
        } else {
            EXPECT_TRUE(shown.text.startsWith(c.text)) << shown.text.toStdString();
        }
        if (c.text.endsWith(u' ')) {
            EXPECT_GT(shown.text.size(), c.text.size());
        }
        EXPECT_EQ(m_view->CurrentTool(), nullptr);
        EXPECT_TRUE(Tool()->Parts().IsEmpty());
    }
    EXPECT_TRUE(IdsAbove(before).empty());
    EXPECT_TRUE(m_dialogs.Failures().isEmpty());
}

// A compound figure inside a part is skipped silently and the rest is
// inserted; a fill whose frame names no outline of the part is left out.
TEST_F(PartsInsertTest, FiguresThatCannotBeInsertedAreLeftOut)
{
    // Written by hand: a part copies no compound figure itself.
    CCompFigure inner;
    CUIntArray innerIds;
    innerIds.Add(1);
    inner.SetCompFigure(QStringLiteral("inner"), innerIds, 0, 1, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
    CHatchPaint stray;
    stray.SetHatchingPaint(7, 0, CUIntArray(), 1, 3, 0);
    CDSline line(0, 0, 10, 0, 1, 1, 1, 1, 0);
    CFigureDataArray figures;
    figures.Add(&inner);
    figures.Add(&stray);
    figures.Add(&line);
    CDPointArray points;
    points.Add(CDPoint(0, 0));
    QFile file(PathOf("mixed.kpx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    {
        CArchive ar(&file, CArchive::store);
        ar << QString::fromLatin1(CExternalParts::kMarker);
        ar << static_cast<std::uint32_t>(CExternalParts::kCurrentVersion);
        ar << QStringLiteral("mixed");
        ar << static_cast<std::int32_t>(0);
        ar << 100.0;
        CDRect(0, 0, 10, 0).Serialize(ar);
        points.Serialize(ar);
        figures.Serialize(ar);
        CFigureDataArray().Serialize(ar);
        ar.Close();
    }
    file.close();

    Start(PathOf("mixed.kpx"));
    ASSERT_EQ(Tool()->Parts().GetParts().GetSize(), 3);
    const UINT before = m_doc.GetDrawDataID() - 1;
    Script({{Act::click, {0, 0}}, {Act::click, {0, 0}}});
    const std::vector<UINT> ids = IdsAbove(before);
    ASSERT_EQ(ids.size(), 2u);
    CDSline placed;
    EXPECT_TRUE(m_doc.GetDrawData(ids[0], placed));
    EXPECT_TRUE(m_doc.DrawDataMap<CHatchPaint>().IsEmpty());
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}
