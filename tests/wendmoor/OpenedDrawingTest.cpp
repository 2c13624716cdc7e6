// A drawing opened in the program's window and saved keeps what it held:
// the same layer and group names, element counts and texts as the same file
// opened and saved without a window. Looking at it (selecting, zooming)
// leaves it unmodified; hiding a layer is a change that closing offers to
// save.

#include "AppTestSupport.h"
#include "app/CMainFrame.h"
#include "app/CVrdDocManager.h"
#include "core/document/CVrdDoc.h"
#include "core/document/DocArchive.h"
#include "core/document/StartupTables.h"
#include "core/panes/CVrdGroupWnd.h"
#include "core/panes/LayerTreeItems.h"
#include "core/view/CVrdView.h"
#include "core/view/ViewCommandIds.h"
#include "figures/elements/CJChar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

const QString kSamples = QStringLiteral(VRD_SAMPLES_DIR);

// What a saved drawing gives back when it is opened again.
struct DrawingFacts {
    QStringList layers;   // "code=name", every layer
    QStringList groups;   // "code=name", every group
    std::vector<qsizetype> counts;
    QStringList texts;    // sorted
    bool operator==(const DrawingFacts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DrawingFacts& facts)
{
    out << "layers " << facts.layers.join(QLatin1Char(',')).toStdString() << "\ngroups "
        << facts.groups.join(QLatin1Char(',')).toStdString() << "\ncounts";
    for (qsizetype count : facts.counts) {
        out << ' ' << count;
    }
    return out << "\ntexts " << facts.texts.join(QLatin1Char('|')).toStdString();
}

DrawingFacts FactsOf(const CVrdDoc& doc)
{
    DrawingFacts facts;
    for (UINT code = 1; code <= 256; ++code) {
        if (const CDrawLayer* layer = doc.LayerTable().PLookup(code)) {
            facts.layers << QStringLiteral("%1=%2").arg(code).arg(layer->LayerName());
        }
        if (const CDrawGroup* group = doc.GroupTable().PLookup(code)) {
            facts.groups << QStringLiteral("%1=%2").arg(code).arg(group->GroupName());
        }
    }
    facts.counts = DocArchive::CountsByKind(doc.Stores());
    facts.counts.push_back(doc.Pictures().GetCount());
    facts.counts.push_back(doc.OleDataIds().GetSize());
    doc.DrawDataMap<CJChar>().ForEach([&facts](UINT, const CJChar& text) { facts.texts << text.CharData(); });
    facts.texts.sort();
    return facts;
}

// Every open starts from the tables a new process has, as drawing-probe
// does: an open takes the file's layers over the process-wide table.
DrawingFacts Reopened(const QString& path)
{
    StartupTables::Initialize();
    CVrdDoc doc;
    EXPECT_TRUE(doc.OnOpenDocument(path)) << path.toStdString();
    return FactsOf(doc);
}

const QStringList kSavedForms = {QStringLiteral("dxf"), QStringLiteral("jww"), QStringLiteral("vrd")};

// The file saved in each form as drawing-probe FILE --save does.
std::vector<DrawingFacts> SavedWithoutWindow(const QString& sample, const QString& folder)
{
    StartupTables::Initialize();
    std::vector<DrawingFacts> facts;
    CVrdDoc doc;
    if (!doc.OnOpenDocument(sample)) {
        ADD_FAILURE() << sample.toStdString();
        return facts;
    }
    for (const QString& form : kSavedForms) {
        const QString path = folder + QStringLiteral("/probe.") + form;
        EXPECT_TRUE(doc.OnSaveDocument(path)) << path.toStdString();
        facts.push_back(Reopened(path));
    }
    return facts;
}

QString Sample(const char* name)
{
    return kSamples + QLatin1Char('/') + QString::fromUtf8(name);
}

}  // namespace

// The program started without a drawing; samples are opened from copies,
// and a question at closing is answered No unless a test says otherwise,
// so that no sample is ever written.
class OpenedDrawing : public ::testing::Test {
protected:
    OpenedDrawing() : m_started({})
    {
        EXPECT_TRUE(m_started.App().InitInstance());
        Frame().resize(1280, 900);
        m_started.Recorder().Clear();
    }

    CMainFrame& Frame() { return m_started.Frame(); }

    // Opens a copy of the sample in a window of the program, as File > Open
    // does.
    CVrdDoc* Open(const char* sample)
    {
        const QString copy = m_folder.path() + QLatin1Char('/') + QFileInfo(QString::fromUtf8(sample)).fileName();
        QFile::remove(copy);
        if (!QFile::copy(Sample(sample), copy)) {
            ADD_FAILURE() << sample;
            return nullptr;
        }
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        StartupTables::Initialize();
        CVrdDoc* doc = m_started.App().DocManager()->OpenDocumentFile(copy);
        SettleEvents();
        return doc;
    }

    void CloseActiveWindow(Messages::Answer answer = Messages::Answer::No)
    {
        m_started.Recorder().Script({answer});
        if (QMdiSubWindow* window = Frame().ActiveDrawingWindow()) {
            window->close();
        }
        SettleEvents();
    }

    StartedApp m_started;
    QTemporaryDir m_folder;
};

// Every DXF and JWW sample (about a minute under the sanitizers), each
// selected whole before it is saved in the three forms.
TEST_F(OpenedDrawing, SavedFromTheWindowItKeepsWhatSavedWithoutOneKeeps)
{
    QStringList samples;
    for (const char* folder : {"dxf", "jww"}) {
        for (const QString& file : QDir(kSamples + QLatin1Char('/') + QLatin1String(folder)).entryList(QDir::Files)) {
            if (!file.contains(QLatin1String("_bin_"))) {
                samples << QLatin1String(folder) + QLatin1Char('/') + file;
            }
        }
    }
    ASSERT_FALSE(samples.isEmpty());
    for (const QString& sampleName : samples) {
        const QByteArray name = sampleName.toUtf8();
        SCOPED_TRACE(name.constData());
        const QString sample = Sample(name.constData());
        const std::vector<DrawingFacts> expected = SavedWithoutWindow(sample, m_folder.path());
        ASSERT_EQ(expected.size(), static_cast<size_t>(kSavedForms.size()));

        CVrdDoc* doc = Open(name.constData());
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(Frame().Commands().Execute(ViewCommandIds::kEditSelectAll));
        EXPECT_FALSE(doc->IsModified());
        for (qsizetype form = 0; form < kSavedForms.size(); ++form) {
            SCOPED_TRACE(kSavedForms[form].toStdString());
            const QString path = m_folder.path() + QStringLiteral("/window.") + kSavedForms[form];
            ASSERT_TRUE(doc->OnSaveDocument(path));
            EXPECT_EQ(Reopened(path), expected[static_cast<size_t>(form)]);
        }
        CloseActiveWindow();
        EXPECT_TRUE(m_started.Recorder().Requests().isEmpty())
            << m_started.Recorder().Texts().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(OpenedDrawing, TabsShowTheLayersOwnNames)
{
    CVrdDoc* doc = Open("jww/ezjww_A_mansion_heimen_rei.jww");
    ASSERT_NE(doc, nullptr);
    auto* tabs = Frame().ActiveDrawingWindow()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 6);
    for (int index = 0; index < tabs->count(); ++index) {
        CDrawLayer layer;
        ASSERT_TRUE(doc->SearchLayerData(static_cast<UINT>(index + 1), layer));
        const QString expected =
            layer.LayerName().isEmpty() ? QStringLiteral("レイヤ%1").arg(index + 1) : layer.LayerName();
        EXPECT_EQ(tabs->tabText(index), expected) << index;
    }
}

TEST_F(OpenedDrawing, LookingAtItAsksNothingOnClose)
{
    CVrdDoc* doc = Open("dxf/generated_ezdxf_jp_ansi932_R12.dxf");
    ASSERT_NE(doc, nullptr);
    using namespace ViewCommandIds;
    for (UINT command : {kEditSelectAll, kViewZoomUp, kViewZoomBack, kViewZoomAll}) {
        Frame().Commands().Execute(command);
    }
    CVrdView* view = Frame().ActiveView();
    ASSERT_NE(view, nullptr);
    QTest::keyClick(Frame().ActiveDrawingWindow()->widget()->focusWidget(), Qt::Key_Left);
    EXPECT_FALSE(doc->IsModified());
    CloseActiveWindow();
    EXPECT_TRUE(m_started.Recorder().Requests().isEmpty())
        << m_started.Recorder().Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_started.App().DocManager()->Documents().size() == 1u);
}

TEST_F(OpenedDrawing, AHiddenLayerIsOfferedForSavingAndSavedHidden)
{
    CVrdDoc* doc = Open("jww/ezjww_A_mansion_heimen_rei.jww");
    ASSERT_NE(doc, nullptr);
    const QString copy = doc->GetPathName();
    auto* pane = dynamic_cast<CVrdGroupWnd*>(Frame().GroupPane());
    ASSERT_NE(pane, nullptr);
    // The check box of a shown layer's item, clicked. Not layer 1: a JWW
    // file's first layer is its write layer, which the format always shows.
    QTreeWidgetItem* shown = nullptr;
    for (QTreeWidgetItemIterator it(&pane->Tree()); *it && !shown; ++it) {
        if (LayerTreeItems::IsLayer(*it) && LayerTreeItems::IsChecked(*it) && LayerTreeItems::Code(*it) > 1) {
            shown = *it;
        }
    }
    ASSERT_NE(shown, nullptr);
    const UINT code = LayerTreeItems::Code(shown);
    if (shown->parent()) {
        shown->parent()->setExpanded(true);
    }
    pane->Tree().scrollToItem(shown);
    QTest::mouseClick(pane->Tree().viewport(), Qt::LeftButton, Qt::NoModifier,
                      pane->Tree().CheckBoxRect(shown).center());
    CDrawLayer layer;
    ASSERT_TRUE(doc->SearchLayerData(code, layer));
    ASSERT_FALSE(layer.IsLayerShow());
    EXPECT_TRUE(doc->IsModified());

    CloseActiveWindow(Messages::Answer::Yes);
    ASSERT_EQ(m_started.Recorder().Requests().size(), 1);
    EXPECT_EQ(m_started.Recorder().Requests()[0].text,
              QStringLiteral("ezjww_A_mansion_heimen_rei.jww への変更を保存しますか?"));
    StartupTables::Initialize();
    CVrdDoc again;
    ASSERT_TRUE(again.OnOpenDocument(copy));
    ASSERT_TRUE(again.SearchLayerData(code, layer));
    EXPECT_FALSE(layer.IsLayerShow());
}
