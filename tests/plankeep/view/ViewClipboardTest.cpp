/*
 * Copies and pastes drawing elements through the system clipboard and checks what arrives in a
 * second document. Copying turns the selection into one block under a private MIME type; pasting
 * reads that block back as elements with new IDs, or hands a clipboard image to the picture-insert
 * tool. Each Drawing joins a document, a view and a command layer, so edit commands can run by the
 * layer's route. The clipboard is shared by the whole process, which links the two drawings and
 * makes clearing it between tests necessary.
 */
#include "core/view/ViewClipboard.h"

#include "core/document/CVrdDoc.h"
#include "core/edit_tools/CDataInsert.h"
#include "core/edit_tools/CVrdPictInsert.h"
#include "core/view/CCadFunc.h"
#include "core/view/CVrdView.h"
#include "core/view/ViewCommandIds.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CCompFigure.h"
#include "figures/elements/CCompoundCurve.h"
#include "figures/elements/CDCline.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CHatchValue.h"
#include "platform/CException.h"
#include "platform/CommandLayer.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

namespace Id = ViewCommandIds;

// A horizontal line from x 0 to 50. Its height y marks the element so that it can be recognised
// after a paste: the group member is drawn at 30 and found again by StartPtY.
CDSline Line(double y)
{
    return CDSline(0, y, 50, y, 1, 1, 1, 1, 0);
}

CUIntArray Ids(std::initializer_list<UINT> ids)
{
    CUIntArray out;
    for (UINT id : ids) {
        out.Add(id);
    }
    return out;
}

// A drawing in a view whose commands the layer routes.
struct Drawing {
    // The document is set up before the view gets it, and the view has its resolution and size
    // before the initial update, since no window supplies them here. The route source keeps this,
    // so a Drawing must not be copied or moved: the layer would go on asking the old object's
    // view.
    Drawing()
    {
        EXPECT_TRUE(doc.OnNewDocument());
        view.SetResolution(96, 96);
        view.SetClientSize(400, 300);
        view.SetDocument(&doc);
        view.OnInitialUpdate();
        commands.SetRouteSource([this] { return CommandRoute{&view.Commands()}; });
    }
    ~Drawing() { view.InitializeMenuType(); }
    // Members are destroyed in reverse order: the command layer first, then the view, and last the
    // document, to which the view was given a pointer.
    CVrdDoc doc;
    CVrdView view;
    CommandLayer commands;
};

}  // namespace

class ViewClipboardTest : public ::testing::Test {
protected:
    ViewClipboardTest() { QGuiApplication::clipboard()->clear(); }
    ~ViewClipboardTest() override
    {
        QGuiApplication::clipboard()->clear();
        // An image paste leaves the cross cursor flag on in static tool state, which would
        // otherwise carry over into the next test.
        CCadFunc::ResetClassState();
    }

    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
};

// A line, a line hatching with its frame and a compound figure with its
// member cross from one drawing to another through the private type, under
// the target's new IDs, with their references re-pointed.
TEST_F(ViewClipboardTest, CopyAndPasteCarryElementsUnderNewIds)
{
    Drawing source;
    const UINT line = source.doc.AddDrawData(Line(7));
    CDPointArray corners;
    for (const CDPoint& corner : {CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 0)}) {
        corners.Add(corner);
    }
    CCompoundCurve outline;
    outline.SetCompoundCurve(CDCline(corners), 1);
    const UINT frame = source.doc.AddDrawData(outline);
    CDSlineArray baseLines;
    baseLines.Add(CDSline(0, 0, 10, 0, 1, 1, 1, 1, 0));
    CHatchSpaceArray spaces;
    spaces.Add(2.0);
    CHatchSpaceArray angles;
    angles.Add(45.0);
    const UINT hatching =
        source.doc.AddDrawData(CHatchValue(frame, 0, CUIntArray(), 1, 1, baseLines, spaces, angles, 0));
    const UINT member = source.doc.AddDrawData(Line(30));
    CCompFigure figure;
    figure.SetCompFigure(QStringLiteral("G"), Ids({member}), 1, 1, FALSE, CDPoint(0, 0), 0.0, 1.0, 1.0);
    const UINT group = source.doc.AddDrawData(figure);
    // The member is selected in its own right as well as through its group, so the paste must not
    // bring it in twice.
    for (UINT id : {line, frame, hatching, member, group}) {
        source.doc.SetSelectDataID(id);
    }
    EXPECT_EQ(source.commands.Execute(Id::kEditCopy), TRUE);
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(ViewClipboard::kPrivateMimeType));

    Drawing target;
    for (int i = 0; i < 10; ++i) {
        target.doc.AddDrawData(Line(100 + i));  // the pasted elements get IDs past these
    }
    CCmdUI paste;
    target.commands.Update(Id::kEditPaste, paste);
    EXPECT_EQ(paste.IsEnabled(), TRUE);
    const qsizetype undoSteps = target.doc.UndoCount();
    EXPECT_EQ(target.commands.Execute(Id::kEditPaste), TRUE);
    // Five elements arrive, yet the whole paste is one undo step.
    EXPECT_EQ(target.doc.UndoCount(), undoSteps + 1);
    EXPECT_TRUE(m_messages.Requests().isEmpty());

    // The target's ten lines, the free line and the group's member make 12; a member pasted twice
    // would give 13.
    EXPECT_EQ(target.doc.DrawDataMap<CDSline>().GetCount(), 12);
    ASSERT_EQ(target.doc.DrawDataMap<CHatchValue>().GetCount(), 1);
    ASSERT_EQ(target.doc.DrawDataMap<CCompoundCurve>().GetCount(), 1);
    ASSERT_EQ(target.doc.DrawDataMap<CCompFigure>().GetCount(), 1);
    UINT pastedFrame = 0;
    target.doc.DrawDataMap<CCompoundCurve>().ForEach([&](UINT id, const CCompoundCurve&) { pastedFrame = id; });
    EXPECT_GT(pastedFrame, 10u);
    target.doc.DrawDataMap<CHatchValue>().ForEach([&](UINT id, const CHatchValue& pasted) {
        EXPECT_GT(id, 10u);
        EXPECT_EQ(pasted.GetFrameShapeID(), pastedFrame);
    });
    target.doc.DrawDataMap<CCompFigure>().ForEach([&](UINT id, const CCompFigure& pasted) {
        EXPECT_GT(id, 10u);
        CUIntArray members;
        pasted.ElementDataID(members);
        // An ASSERT inside the lambda leaves only the lambda, but it keeps members[0] from being
        // read on an empty array.
        ASSERT_EQ(members.GetSize(), 1);
        CDSline pastedMember;
        ASSERT_TRUE(target.doc.GetDrawData(members[0], pastedMember));
        EXPECT_EQ(pastedMember.StartPtY(), 30);
        EXPECT_GT(members[0], 10u);
    });
}

// The clipboard comes from outside: a short block shows the read error and
// pastes nothing; the undo snapshot stays, as for every paste.
TEST_F(ViewClipboardTest, TruncatedBlockShowsTheReadErrorAndPastesNothing)
{
    Drawing source;
    for (int i = 0; i < 3; ++i) {
        source.doc.SetSelectDataID(source.doc.AddDrawData(Line(i)));
    }
    const QByteArray block = ViewClipboard::SelectionBlock(source.doc);
    // With at least 9 bytes the four cuts below differ and rise: for 9 they are 1, 3, 4 and 8.
    ASSERT_GT(block.size(), 8);

    Drawing target;
    for (const qsizetype cut : {qsizetype{1}, qsizetype{3}, block.size() / 2, block.size() - 1}) {
        SCOPED_TRACE(cut);
        m_messages.Clear();
        // The clipboard takes ownership of the data, so each pass makes a new object and nothing
        // here deletes it.
        auto* data = new QMimeData;
        data->setData(ViewClipboard::kPrivateMimeType, block.left(cut));
        QGuiApplication::clipboard()->setMimeData(data);
        const qsizetype undoSteps = target.doc.UndoCount();
        target.commands.Execute(Id::kEditPaste);
        // Even when just the last byte is missing, the elements ahead of the break must not stay
        // in the document.
        EXPECT_TRUE(target.doc.IsDocDataEmpty());
        EXPECT_EQ(target.doc.UndoCount(), undoSteps + 1);
        ASSERT_EQ(m_messages.Requests().size(), 1);
        EXPECT_EQ(m_messages.Requests().front().text,
                  CArchiveException(CArchiveException::endOfFile).GetErrorMessage());
    }
}

// An image on the clipboard starts the picture-insert tool, which holds it
// with the cross cursor on; other content pastes nothing but an undo step.
TEST_F(ViewClipboardTest, ImagePasteStartsThePictureInsertTool)
{
    Drawing target;
    CCmdUI paste;
    target.commands.Update(Id::kEditPaste, paste);
    EXPECT_EQ(paste.IsEnabled(), FALSE);

    auto* text = new QMimeData;
    text->setText(QStringLiteral("文字"));
    QGuiApplication::clipboard()->setMimeData(text);
    const qsizetype undoSteps = target.doc.UndoCount();
    // Called on the view itself, not through the command layer, so the paste handler meets text
    // whatever the command's enabled state.
    target.view.OnEditPaste();
    EXPECT_EQ(target.doc.UndoCount(), undoSteps + 1);
    EXPECT_TRUE(target.doc.IsDocDataEmpty());

    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(image);
    target.commands.Update(Id::kEditPaste, paste);
    EXPECT_EQ(paste.IsEnabled(), TRUE);
    EXPECT_EQ(target.commands.Execute(Id::kEditPaste), TRUE);
    EXPECT_EQ(CDataInsert::c_inType, 4);
    auto* tool = dynamic_cast<CVrdPictInsert*>(target.view.CurrentTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Step(), CDataInsert::kPlacingStep);
    EXPECT_EQ(tool->WorkingPicture().GetWidth(), image.width());
    // The sign of the height is left out of the check: 4 and -4 both pass.
    EXPECT_EQ(std::abs(tool->WorkingPicture().GetHeight()), image.height());
    EXPECT_TRUE(CCadFunc::c_bCrsCursor);
}
