// The transparency window: the slider opens at the picture's alpha and
// sets the alpha of the picture it was given; the preview shows that
// picture blended on the paper, over the grid, without selection marks.

#include "core/dialogs/widgets/CTransparencyDlg.h"
#include "core/edit_tools/PictureImage.h"
#include "figures/elements/CVrdPicture.h"
#include "tests/plankeep_dialogs_widgets/DialogWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QSlider>

#include <cstdlib>

using namespace dialogtest;

namespace {

// Puts a plain black picture into the transparency window and checks the slider, the picture's
// alpha and the preview's pixels. The window works on the caller's picture through a pointer, so
// moving the slider changes that picture at once. Open does the setup that the tests share, and
// Preview turns the drawn widget into an image whose pixels can be counted or compared.
constexpr COLORREF kWhitePaper = 0xFFFFFF;
// Blue, as COLORREF keeps it (0x00BBGGRR).
constexpr COLORREF kBlueGrid = 0xFF0000;

// The image format has no alpha of its own, so the picture's transparency comes from SetAlpha
// alone. The conversion is checked with EXPECT because ASSERT can't be used in a function that
// returns a value.
CVrdPicture OpaquePicture(QColor color, BYTE alpha)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(color);
    CVrdPicture picture;
    EXPECT_TRUE(PictureImage::ToPicture(image, picture));
    picture.SetAlpha(alpha);
    return picture;
}

class TransparencyWindowTest : public ::testing::Test {
protected:
    // The window as the command opens it, shown without its own loop.
    void Open(CTransparencyDlg& window, CVrdPicture& picture)
    {
        // The window keeps this pointer and writes the alpha through it later, so the picture must
        // outlive the window; the tests declare the picture first. The picture and colours are set
        // before OnInitDialog, ahead of the first showing.
        window.SetPicture(&picture);
        window.SetPaperColor(kWhitePaper);
        window.SetGridsColor(kBlueGrid);
        window.OnInitDialog();
        ShowActive(&window);
    }
    QImage Preview(const CTransparencyDlg& window)
    {
        QWidget* preview = Find(&window, CTransparencyDlg::kPreview);
        // Converting to one fixed format lets images from two windows be compared directly.
        return preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    ApplicationScope m_application;
};

}  // namespace

TEST_F(TransparencyWindowTest, SliderOpensAtTheAlphaAndMovesTheAlphaOfThePictureGiven)
{
    struct Case {
        BYTE alpha;
        int position;
    };
    // The slider counts in percent of 255: 255 gives 100, and 128 gives 50.2, shown as 50.
    for (const Case& c : {Case{255, 100}, Case{128, 50}}) {
        CVrdPicture picture = OpaquePicture(Qt::black, c.alpha);
        CTransparencyDlg window;
        Open(window, picture);
        auto* slider = Find<QSlider>(&window, CTransparencyDlg::kSlider);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->value(), c.position);
        // Position 50 stands for 127.5, so writing the slider's value back on opening could alter
        // an alpha of 128.
        EXPECT_EQ(picture.GetAlpha(), c.alpha) << "opening moves nothing";
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), 100);
        EXPECT_EQ(slider->tickInterval(), 10);
        EXPECT_EQ(slider->pageStep(), 5);
        EXPECT_EQ(slider->singleStep(), 20);
        slider->setValue(40);
        // 40 % of 255 is 102.
        EXPECT_EQ(picture.GetAlpha(), 102);
    }
}

// Black at 40 % over white is grey 153; the grid shows in its colour
// around the picture and through it.
TEST_F(TransparencyWindowTest, PreviewBlendsThePictureOnThePaperOverTheGrid)
{
    CVrdPicture picture = OpaquePicture(Qt::black, 255);
    CTransparencyDlg window;
    Open(window, picture);
    Find<QSlider>(&window, CTransparencyDlg::kSlider)->setValue(40);
    QCoreApplication::processEvents();
    const QImage preview = Preview(window);
    const QPoint centre(preview.width() / 2, preview.height() / 2);
    int greys = 0;
    int gridPixels = 0;
    for (int y = 1; y < preview.height() - 1; ++y) {
        for (int x = 1; x < preview.width() - 1; ++x) {
            const QRgb pixel = preview.pixel(x, y);
            // Alpha 102 leaves 153 of the white paper's 255 under black, as 255 - 102 = 153. The
            // tolerance of 2 allows for rounding in the blend.
            if (std::abs(qRed(pixel) - 153) <= 2 && std::abs(qGreen(pixel) - 153) <= 2 && std::abs(qBlue(pixel) - 153) <= 2) {
                ++greys;
            }
            // The same blue as kBlueGrid, whose bytes stand in the opposite order, matched
            // exactly.
            if (pixel == qRgb(0, 0, 255)) {
                ++gridPixels;
            }
        }
    }
    const QRgb middle = preview.pixel(centre.x() + 1, centre.y() + 1);
    EXPECT_NEAR(qRed(middle), 153, 2);
    EXPECT_NEAR(qBlue(middle), 153, 2);
    EXPECT_GT(greys, 1000);
    EXPECT_GT(gridPixels, 100);

    const QImage grabbed = Grab(&window, "transparency-dialog");
    EXPECT_TRUE(grabbed.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("transparency-dialog.png"))));
}

// Both pictures have the same colour and alpha and differ in selection alone, so any mark drawn
// would make the previews unequal. The last check shows that the picture's selection survives
// being previewed.
TEST_F(TransparencyWindowTest, SelectedPictureShowsNoMarksAndStaysSelected)
{
    CVrdPicture plain = OpaquePicture(Qt::black, 128);
    CVrdPicture selected = OpaquePicture(Qt::black, 128);
    selected.ChangeSelectState(1);
    CTransparencyDlg plainWindow;
    Open(plainWindow, plain);
    CTransparencyDlg selectedWindow;
    Open(selectedWindow, selected);
    EXPECT_EQ(Preview(selectedWindow), Preview(plainWindow));
    EXPECT_EQ(selected.IsDataSelect(), 1);
}
