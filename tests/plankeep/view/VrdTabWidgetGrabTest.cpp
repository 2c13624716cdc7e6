/*
 * Shows a document in the tabbed view window, grabs the window as a picture and judges it by the
 * colours of its pixels. The fixture prepares the process-wide tables and converters before a
 * document is made and puts the converters and the shared tool state back afterwards. Once the
 * sheet's own colours are taken out, what is left stands for drawn elements. One test draws its
 * elements itself, the other opens a JWW sample through the registered reader.
 */
#include "core/widgets/VrdTabWidget.h"

#include "core/document/BuiltInConverters.h"
#include "core/document/CVrdDoc.h"
#include "core/document/ExchangeConverters.h"
#include "core/document/StartupTables.h"
#include "core/view/CCadFunc.h"
#include "core/view/CSelectData.h"
#include "core/widgets/VrdViewWidget.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CJChar.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QSet>
#include <QTest>

namespace {

// The views put the process-wide selection prototype into point selection;
// other tests expect it inactive.
void ResetSelectionPrototype()
{
    if (CSelectData* selection = CSelectData::SelectClassType(1)) {
        selection->SetSelectDataType(SELECT_NONE);
    }
}

// COLORREF keeps red in the lowest byte and QRgb keeps blue there, so the channels are moved one
// by one: 0x000000FF, pure red, becomes 0xFFFF0000. The alpha is always 255.
QRgb Rgb(COLORREF color)
{
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

// A tab view window shown offscreen at 800 x 600 and grabbed; the picture
// is kept in the temporary folder for a look.
class TabWidgetGrabTest : public ::testing::Test {
protected:
    TabWidgetGrabTest()
    {
        CCadFunc::ResetClassState();
        StartupTables::Initialize();
        // The converters registered before are put back afterwards: other
        // tests count on formats without a converter.
        for (size_t i = 0; i < std::size(kFormats); ++i) {
            // Registering returns the maker held before, and the empty one passed here clears the
            // slot. Index i ties each saved maker to its format.
            m_readers[i] = ExchangeConverters::RegisterReader(kFormats[i], {});
            m_writers[i] = ExchangeConverters::RegisterWriter(kFormats[i], {});
        }
        // This must follow the loop; run earlier, the built-in makers would be saved as the former
        // ones and then cleared.
        BuiltInConverters::Register();
        Profile::WriteProfileInt(QStringLiteral("AutoSave"), QStringLiteral("SaveState"), 0);
    }
    ~TabWidgetGrabTest() override
    {
        for (size_t i = 0; i < std::size(kFormats); ++i) {
            ExchangeConverters::RegisterReader(kFormats[i], std::move(m_readers[i]));
            ExchangeConverters::RegisterWriter(kFormats[i], std::move(m_writers[i]));
        }
        ResetSelectionPrototype();
        CCadFunc::ResetClassState();
    }

    // A format that the built-in registration fills has to be listed here, or its converter would
    // stay registered after the test.
    static constexpr ExchangeFormat kFormats[] = {ExchangeFormat::jww, ExchangeFormat::p21, ExchangeFormat::sfc,
                                                  ExchangeFormat::pdf};
    ExchangeConverters::ReaderMaker m_readers[std::size(kFormats)];
    ExchangeConverters::WriterMaker m_writers[std::size(kFormats)];

    QImage Grab(CVrdDoc& doc, const QString& name)
    {
        VrdTabWidget widget(&doc, nullptr, nullptr);
        widget.resize(800, 600);
        widget.show();
        // The window must be exposed before the grab. EXPECT is used because ASSERT cannot stand
        // in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
        const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        image.save(QDir::temp().filePath(name));
        return image;
    }

    // The colours of the pixels inside the sheet other than paper and grid.
    static QSet<QRgb> ElementColours(const QImage& image, const CVrdDoc& doc)
    {
        QSet<QRgb> colours;
        // These five document colours do not count as elements. Any other colour counts once,
        // however many pixels have it.
        const QSet<QRgb> plain{Rgb(doc.PaperColor()), Rgb(doc.GridsColor()), Rgb(doc.BkGndColor()),
                               Rgb(doc.ShdowColor()), Rgb(doc.FrameColor())};
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Forcing the alpha to 255 makes the pixel comparable with the values from Rgb.
                const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
                if (!plain.contains(pixel)) {
                    colours.insert(pixel);
                }
            }
        }
        return colours;
    }

    // Members are built before the constructor's body and destroyed after the destructor's, so the
    // guard, the profile and the recorder cover the set-up and the clean-up too.
    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
};

}  // namespace

TEST_F(TabWidgetGrabTest, ShowsSheetShadowAndElementsInTheirColours)
{
    CVrdDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // The two lines and the circle carry different codes, 2, 4 and 5, and the text 3; the last
    // check wants at least three colours besides the plain ones.
    doc.AddDrawData(CDSline(2000, 2000, 40000, 27000, 1, 2, 1, 1, 0));
    doc.AddDrawData(CDSline(2000, 27000, 40000, 2000, 1, 4, 1, 1, 0));
    doc.AddDrawData(CDCircle(21000, 14850, 8000, 1, 5, 1, 1, 0));
    doc.AddDrawData(CJChar(QStringLiteral("平面図 縮尺1/100"), CDPoint(4000, 4000), 10.0, 10.0, 0.0, 0.0, 0.0, 0.0,
                           1, 1, FALSE, FALSE, FALSE, 1, 3, 1, 0, 128, FALSE));
    const QImage image = Grab(doc, QStringLiteral("wendmoor-view-elements.png"));
    int shadow = 0;
    int background = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
            shadow += pixel == Rgb(doc.ShdowColor()) ? 1 : 0;
            background += pixel == Rgb(doc.BkGndColor()) ? 1 : 0;
        }
    }
    // The grab has 800 x 600 = 480000 pixels, so 1000 is about 0.2 percent: enough to rule out a
    // few stray pixels.
    EXPECT_GT(shadow, 1000);
    EXPECT_GT(background, 1000);
    EXPECT_GE(ElementColours(image, doc).size(), 3);
}

TEST_F(TabWidgetGrabTest, ShowsAnOpenedJwwDrawing)
{
    CVrdDoc doc;
    // The path is joined at compile time from the samples folder macro. Opening depends on the JWW
    // reader that the fixture registered.
    ASSERT_TRUE(doc.OnOpenDocument(QStringLiteral(VRD_SAMPLES_DIR "/jww/ezjww_A_mansion_heimen_rei.jww")));
    const QImage image = Grab(doc, QStringLiteral("wendmoor-view-jww.png"));
    EXPECT_FALSE(ElementColours(image, doc).isEmpty());
}
