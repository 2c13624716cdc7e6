// Saving as DXF: a save that fails leaves the previous file and the
// modified flag, a save that succeeds takes the path, and every ASCII
// sample saved and reopened has the same elements.

#include "core/document/CVrdDoc.h"
#include "core/document/DocArchive.h"
#include "core/document/DxfSaveSeam.h"
#include "tests/plankeep/document/StartupTablesTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

// Store indexes of DocArchive::CountsByKind whose elements come back as the
// same kind when their DXF records are read again.
// Lines are compared by their end points below.
const int kKeptKinds[] = {0 /*dot*/, 2 /*polyline*/, 3 /*circle*/, 4 /*arc*/, 5 /*ellipse*/,
                          6 /*elliptic arc*/, 8 /*text*/, 9 /*compound*/};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes through to the target until a number of bytes, then fails.
class BreakingDevice : public QIODevice {
public:
    BreakingDevice(QIODevice& target, qint64 limit) : m_target(target), m_limit(limit)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_written + size > m_limit) {
            return -1;
        }
        m_written += size;
        return m_target.write(data, size);
    }

private:
    QIODevice& m_target;
    qint64 m_limit;
    qint64 m_written = 0;
};

struct SeamReset {
    ~SeamReset() { DxfSaveSeam::SetDeviceWrapper({}); }
};

class DxfSaveTest : public StartupTablesTest {
protected:
    QTemporaryDir m_dir;
    QString PathOf(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(DxfSaveTest, SaveTakesThePathAndClearsTheModifiedFlag)
{
    CVrdDoc doc;
    doc.AddDrawData(MakeLine(0, 0, 100, 50));
    doc.SetModifiedFlag(TRUE);
    const QString path = PathOf("図面.dxf");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(m_messages.Texts().isEmpty());

    CVrdDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path));
    ASSERT_EQ(again.DrawDataMap<CDSline>().GetCount(), 1);
    again.DrawDataMap<CDSline>().ForEach([](UINT, const CDSline& line) {
        EXPECT_NEAR(line.StartPtX(), 0.0, 1e-4);
        EXPECT_NEAR(line.EndPtX(), 100.0, 1e-4);
        EXPECT_NEAR(line.EndPtY(), 50.0, 1e-4);
    });
}

// DXF has no line hatching: its lines reach the file as lines, with no
// view open, and the document keeps its hatching.
TEST_F(DxfSaveTest, LineHatchingIsSavedAsItsLines)
{
    CVrdDoc doc;
    doc.AddDrawData(MakeLine(50, 50, 60, 50));
    const UINT frame = doc.AddDrawData(MakeOutline(10));
    doc.AddDrawData(MakeLineHatching(frame));
    const QString path = PathOf("hatched.dxf");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(doc.DrawDataMap<CDSline>().GetCount(), 1);
    EXPECT_EQ(doc.DrawDataMap<CHatchValue>().GetCount(), 1);

    CVrdDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path));
    EXPECT_GT(again.DrawDataMap<CDSline>().GetCount(), 2);
    EXPECT_EQ(again.DrawDataMap<CHatchValue>().GetCount(), 0);
}

// A new drawing (A3 landscape, 1/100) saved as DXF equals the reviewed file
// byte for byte: header values, 17 line types with one dashless CONTINUOUS,
// the 257 layers, the standard blocks, an empty ENTITIES section, OBJECTS.
TEST_F(DxfSaveTest, NewDrawingEqualsTheReviewedFile)
{
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const QString path = PathOf("new.dxf");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const QByteArray golden = ReadAll(QStringLiteral(VRD_TEST_DATA_DIR "/dxf/new-drawing.dxf"));
    ASSERT_FALSE(golden.isEmpty()) << "golden file missing";
    EXPECT_TRUE(ReadAll(path) == golden) << "differs from tests/plankeep/data/dxf/new-drawing.dxf";
}

TEST_F(DxfSaveTest, FailedWriteLeavesThePreviousFileAndTheModifiedFlag)
{
    SeamReset reset;
    const QString path = PathOf("old.dxf");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous contents\r\n");
    }
    const QByteArray before = ReadAll(path);
    // The HEADER section of an export takes 561 bytes: the device breaks in the tables.
    DxfSaveSeam::SetDeviceWrapper([](QIODevice& target) { return std::make_unique<BreakingDevice>(target, 600); });
    CVrdDoc doc;
    doc.AddDrawData(MakeLine(0, 0, 100, 50));
    doc.SetModifiedFlag(TRUE);
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    EXPECT_EQ(ReadAll(path), before);
    ASSERT_EQ(m_messages.Texts().size(), 1);
    EXPECT_TRUE(m_messages.Texts().at(0).contains(QStringLiteral("old.dxf")));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.dxf")})
        << "no temporary file is left";

    DxfSaveSeam::SetDeviceWrapper({});
    m_messages.Clear();
    EXPECT_FALSE(doc.OnSaveDocument(m_dir.filePath(QStringLiteral("missing/folder/out.dxf"))));
    EXPECT_EQ(m_messages.Texts().size(), 1);
    EXPECT_TRUE(doc.IsModified());
}

// Texts saved as DXF and opened again keep string, height and rotation, and
// their laid-out box (the circumscribed rectangle, in drawing millimetres)
// lies within 0.01 of where it lay: for every base position and for turned
// texts, whose insertion corner turns with them.
TEST_F(DxfSaveTest, TextsKeepStringHeightRotationAndBox)
{
    struct Case {
        const char* text;
        UINT basePt;
        double angle;
    };
    const Case cases[] = {
        {"base1", 1, 0.0},   {"base2", 2, 0.0},   {"base3", 3, 30.0},  {"base4", 4, 90.0},
        {"base5", 5, 0.0},   {"base6", 6, 200.0}, {"base7", 7, 45.0},  {"base8", 8, 270.0},
        {"base9", 9, 0.0},   {"漢字テキスト", 5, 45.0},
    };
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    std::map<QString, UINT> ids;
    double x = 10.0;
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        ids[text] = doc.AddDrawData(CJChar(text, CDPoint(x, 50.0), 2.5, 2.5, 0.0, 0.0, c.angle, 0.0, c.basePt, 1,
                                           FALSE, FALSE, FALSE, 1, 1, 1, 0, 128, FALSE));
        x += 40.0;
    }
    const QString path = PathOf("texts.dxf");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CVrdDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path));
    std::map<QString, UINT> reopened;
    again.DrawDataMap<CJChar>().ForEach([&](UINT id, const CJChar& text) { reopened[text.CharData()] = id; });
    ASSERT_EQ(reopened.size(), ids.size());
    for (const auto& [string, id] : ids) {
        SCOPED_TRACE(string.toStdString());
        ASSERT_EQ(reopened.count(string), 1u);
        // A query lays the text out, which sets its circumscribed rectangle.
        const auto* before = dynamic_cast<const CJChar*>(doc.GetDrawData(id));
        const auto* after = dynamic_cast<const CJChar*>(again.GetDrawData(reopened[string]));
        ASSERT_TRUE(before != nullptr && after != nullptr);
        EXPECT_NEAR(after->Height(), before->Height(), 1e-4);
        EXPECT_NEAR(after->RotAngle(), before->RotAngle(), 1e-4);
        const CDRect& a = after->GetCircumRect();
        const CDRect& b = before->GetCircumRect();
        // Boxes are laid out in whole logical units of 0.01 mm.
        EXPECT_NEAR(std::min(a.Left(), a.Right()), std::min(b.Left(), b.Right()), 0.01 + 1e-9);
        EXPECT_NEAR(std::max(a.Left(), a.Right()), std::max(b.Left(), b.Right()), 0.01 + 1e-9);
        EXPECT_NEAR(std::min(a.Top(), a.Bottom()), std::min(b.Top(), b.Bottom()), 0.01 + 1e-9);
        EXPECT_NEAR(std::max(a.Top(), a.Bottom()), std::max(b.Top(), b.Bottom()), 0.01 + 1e-9);
    }
}

// Every ASCII sample: opened, saved as DXF and opened again, it has as many
// elements of each kept kind, and its lines lie where they lay. Lines shorter
// than the DXF reader's 0.0001 are left out of the comparison: a DXF file
// cannot carry them back.
TEST_F(DxfSaveTest, SamplesSavedAndReopenedKeepTheirElements)
{
    const QDir samples(QStringLiteral(VRD_SAMPLES_DIR "/dxf"));
    if (!samples.exists()) {
        GTEST_SKIP() << "sample folder missing: " << VRD_SAMPLES_DIR;
    }
    for (const QString& name : samples.entryList(QDir::Files)) {
        if (name.contains(QLatin1String("_bin_"))) {
            continue;
        }
        CVrdDoc original;
        ASSERT_TRUE(original.OnOpenDocument(samples.filePath(name))) << name.toStdString();
        const QString saved = m_dir.filePath(name + QStringLiteral(".out.dxf"));
        ASSERT_TRUE(original.OnSaveDocument(saved)) << name.toStdString();
        CVrdDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(saved)) << name.toStdString();
        const std::vector<qsizetype> before = DocArchive::CountsByKind(original.Stores());
        const std::vector<qsizetype> after = DocArchive::CountsByKind(reopened.Stores());
        for (const int kind : kKeptKinds) {
            EXPECT_EQ(after[kind], before[kind]) << name.toStdString() << " kind " << kind;
        }
        auto endpoints = [](const CVrdDoc& doc) {
            std::vector<std::array<double, 4>> lines;
            // Lines whose ends meet come back too.
            doc.DrawDataMap<CDSline>().ForEach([&lines](UINT, const CDSline& line) {
                lines.push_back({line.StartPtX(), line.StartPtY(), line.EndPtX(), line.EndPtY()});
            });
            // Sorted by end points rounded to 0.001, so that the last digits
            // a file drops cannot reorder lines that share a coordinate.
            const auto key = [](const std::array<double, 4>& line) {
                std::array<long long, 4> rounded{};
                for (size_t k = 0; k < 4; ++k) {
                    rounded[k] = std::llround(line[k] * 1000.0);
                }
                return rounded;
            };
            std::sort(lines.begin(), lines.end(),
                      [&key](const auto& left, const auto& right) { return key(left) < key(right); });
            return lines;
        };
        const auto linesBefore = endpoints(original);
        const auto linesAfter = endpoints(reopened);
        ASSERT_EQ(linesAfter.size(), linesBefore.size()) << name.toStdString();
        for (size_t i = 0; i < linesBefore.size(); ++i) {
            for (size_t k = 0; k < 4; ++k) {
                EXPECT_NEAR(linesAfter[i][k], linesBefore[i][k], 1e-4) << name.toStdString();
            }
        }
    }
}

}  // namespace
