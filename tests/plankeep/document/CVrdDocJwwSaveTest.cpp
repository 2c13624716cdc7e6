// Saving drawings as JWW through the document's save path: the file opens
// again with the same content, the members of blocks where they were.

#include "core/document/CVrdDoc.h"
#include "core/document/DocArchive.h"
#include "core/document/ExchangeConverters.h"
#include "core/document/JwwContentConverter.h"
#include "core/document/JwwContentExporter.h"
#include "figures/codes/InstalledFaces.h"
#include "tests/plankeep/document/StartupTablesTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

// An empty list keeps the installed faces of the machine out of the result, since this function
// stands in as the font source for each test.
std::vector<EnumeratedFont> NoFonts() { return {}; }

// The writer registry and the face source outlive a document, so the fixture swaps both in its
// constructor and puts them back in its destructor.
class JwwSaveTest : public StartupTablesTest {
protected:
    JwwSaveTest()
    {
        InstalledFaces::SetSource(&NoFonts);
        // RegisterWriter hands back the maker it replaces; keeping it is what makes the restore
        // possible.
        m_before = ExchangeConverters::RegisterWriter(ExchangeFormat::jww,
                                                      [] { return std::make_unique<JwwContentExporter>(); });
    }
    ~JwwSaveTest() override
    {
        ExchangeConverters::RegisterWriter(ExchangeFormat::jww, m_before);
        InstalledFaces::SetSource(nullptr);
    }

    void SetUp() override
    {
        // A skip raised in SetUp keeps the test body from running, while the destructor still
        // restores the registry.
        if (!QDir(QStringLiteral(VRD_SAMPLES_DIR "/jww")).exists()) {
            GTEST_SKIP() << "sample folder missing: " << VRD_SAMPLES_DIR;
        }
    }

    static BOOL Open(CVrdDoc& doc, const QString& path)
    {
        // The converter is passed in directly, so opening does not depend on a reader being
        // registered for the extension.
        JwwContentConverter converter;
        return doc.OpenWithConverter(path, converter);
    }

    ExchangeConverters::WriterMaker m_before;
};

// Every line and circle end point, sorted, so that two opens compare
// whatever the IDs.
std::vector<std::pair<double, double>> Points(const CVrdDoc& doc)
{
    std::vector<std::pair<double, double>> points;
    doc.Stores().Map<CDSline>().ForEach([&](UINT, const CDSline& line) {
        points.emplace_back(line.StartPtX(), line.StartPtY());
        points.emplace_back(line.EndPtX(), line.EndPtY());
    });
    doc.Stores().Map<CDCircle>().ForEach([&](UINT, const CDCircle& circle) {
        points.emplace_back(circle.CenterPtX(), circle.CenterPtY());
        // The radius takes the place of an x value with 0.0 beside it, so a changed radius shows
        // up in the same sorted list.
        points.emplace_back(circle.Radius(), 0.0);
    });
    std::sort(points.begin(), points.end());
    return points;
}

}  // namespace

TEST_F(JwwSaveTest, BlockSamplesReopenWithTheirMembersInPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each sample is saved under its own name in the temporary folder, so the copies cannot
    // overwrite each other.
    for (const char* name : {"ezjww_blk_2blocks", "ezjww_blk_sqr-circle-blocks", "ezjww_blk_3blocks",
                             "ezjww_blk_copy-block", "ezjww_blk_out1_in2", "ezjww_A_mansion_heimen_rei"}) {
        SCOPED_TRACE(name);
        CVrdDoc first;
        ASSERT_TRUE(Open(first, QStringLiteral(VRD_SAMPLES_DIR "/jww/") + QLatin1String(name) +
                                    QStringLiteral(".jww")));
        const QString saved = dir.filePath(QLatin1String(name) + QStringLiteral(".jww"));
        ASSERT_TRUE(first.OnSaveDocument(saved));
        EXPECT_TRUE(m_messages.Texts().isEmpty());
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Twelve bytes are compared as hex text, which makes a wrong header readable in the
        // failure output.
        EXPECT_EQ(file.read(12).toHex(' '), QByteArray("4a 77 77 44 61 74 61 2e bc 02 00 00"));
        file.close();

        CVrdDoc second;
        ASSERT_TRUE(Open(second, saved));
        EXPECT_EQ(DocArchive::CountsByKind(second.Stores()), DocArchive::CountsByKind(first.Stores()));
        const auto before = Points(first);
        const auto after = Points(second);
        // The loop below indexes both lists by the first one's size, so unequal sizes must end the
        // test here.
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(before[i].first, after[i].first, 1e-6) << i;
            EXPECT_NEAR(before[i].second, after[i].second, 1e-6) << i;
        }
        // The layer names read are written back.
        first.LayerTable().ForEach([&](UINT code, const CDrawLayer& layer) {
            // The lookup goes by layer code. A failed ASSERT inside the lambda leaves only that
            // call, which is enough to keep the null pointer from being read.
            const CDrawLayer* back = second.LayerTable().PLookup(code);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->LayerName(), layer.LayerName()) << code;
        });
    }
}
