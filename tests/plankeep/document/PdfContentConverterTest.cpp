#include "core/document/PdfContentConverter.h"

#include "core/document/DrawingContent.h"
#include "core/document/ExchangeConverters.h"
#include "platform/MessageRecorder.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

QString Sample(const char* name)
{
    return QStringLiteral(VRD_SAMPLES_DIR "/pdf/") + QLatin1String(name);
}

// Installs a page selection for one test and restores the one before.
class SelectionScope {
public:
    explicit SelectionScope(ExchangeConverters::PdfPageSelector selector)
        : m_previous(ExchangeConverters::InstallPdfPageSelector(std::move(selector)))
    {
    }
    ~SelectionScope() { ExchangeConverters::InstallPdfPageSelector(m_previous); }

private:
    ExchangeConverters::PdfPageSelector m_previous;
};

TEST(PdfContentConverter, ImportsTheChosenPageWithItsPaperLayerAndRotation)
{
    QFile file(Sample("pdfjs_AutoCad_Simple.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SelectionScope scope([](const QString&, const QStringList& names, std::vector<PdfPageChoice>& pages) {
        EXPECT_EQ(names.size(), 1);
        pages.at(0).layer = 7;
        pages.at(0).scale = 50;
        return true;
    });
    DrawingContent content;
    for (UINT code = 1; code <= 256; ++code) {
        content.layers.SetAt(code, CDrawLayer());
    }
    MessageRecorder messages;
    PdfContentConverter converter;
    EXPECT_EQ(converter.ReadContent(file, content), ReadOutcome::read);
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(content.layerCode, 7u);
    EXPECT_EQ(content.pageRotation, 270);
    EXPECT_EQ(content.stores.Map<CDSline>().GetCount(), 4);
    EXPECT_EQ(content.stores.Map<CJChar>().GetCount(), 1);
    EXPECT_EQ(content.nextId, 6u);
    content.stores.Map<CDSline>().ForEach([](UINT, const CDSline& line) { EXPECT_EQ(line.LayerCode(), 7u); });
    CJChar text;
    ASSERT_TRUE(content.stores.Map<CJChar>().Lookup(5, text));
    EXPECT_EQ(text.CharData(), QStringLiteral("EXAMPLE"));
}

TEST(PdfContentConverter, ACancelOrNoPageChosenEndsWithoutAMessage)
{
    const ExchangeConverters::PdfPageSelector selectors[] = {
        [](const QString&, const QStringList&, std::vector<PdfPageChoice>&) { return false; },
        [](const QString&, const QStringList&, std::vector<PdfPageChoice>& pages) {
            for (PdfPageChoice& page : pages) {
                page.chosen = false;
            }
            return true;
        },
    };
    for (const auto& selector : selectors) {
        QFile file(Sample("generated_librecad_dim_sample.pdf"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        SelectionScope scope(selector);
        DrawingContent content;
        MessageRecorder messages;
        PdfContentConverter converter;
        EXPECT_EQ(converter.ReadContent(file, content), ReadOutcome::failedShown);
        EXPECT_TRUE(messages.Texts().isEmpty());
        EXPECT_TRUE(content.stores.Map<CDSline>().IsEmpty());
    }
}

}  // namespace
