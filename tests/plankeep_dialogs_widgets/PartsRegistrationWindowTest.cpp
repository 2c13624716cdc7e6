// The registration window: the part's name and text turning as the tool
// set them, and the preview of the part with its insertion points.

#include "core/dialogs/CExtPartsRegDlg.h"
#include "core/dialogs/widgets/DcPreviewFrame.h"
#include "core/dialogs/widgets/ExtPartsRegWindow.h"
#include "figures/elements/CDCircle.h"
#include "figures/elements/CDSline.h"
#include "figures/elements/CExternalParts.h"
#include "platform/MessageRecorder.h"
#include "tests/plankeep_dialogs_widgets/DialogWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>

using namespace dialogtest;

namespace {

// A valve of a line and a circle with insertion points at both ends.
CExternalParts ValvePart()
{
    CDSline line(0, 0, 1000, 0);
    CDCircle circle(500, 0, 200);
    CFigureDataArray figures;
    figures.Add(&line);
    figures.Add(&circle);
    CDPointArray points;
    points.Add(CDPoint(0, 0));
    points.Add(CDPoint(1000, 0));
    CExternalParts part;
    part.SetExternalParts(QStringLiteral("新規部品"), 1, points, figures, nullptr, 100.0);
    return part;
}

int CountPixels(const QImage& image, QRgb colour)
{
    int pixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            pixels += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
        }
    }
    return pixels;
}

}  // namespace

TEST(PartsRegistrationWindowTest, ShowsNameTurningAndThePartWithItsPoints)
{
    ApplicationScope application;
    MessageRecorder messages;
    CExternalParts part = ValvePart();
    CExtPartsRegDlg dialog(&part);
    ExtPartsRegWindow window(dialog);
    ShowActive(&window);
    EXPECT_EQ(Find<QLineEdit>(&window, CExtPartsRegDlg::kNameEdit)->text(), QStringLiteral("新規部品"));
    EXPECT_TRUE(Find<QRadioButton>(&window, CExtPartsRegDlg::kRotateRadio)->isChecked());
    Click(&window, CExtPartsRegDlg::kHorizontalRadio);
    EXPECT_EQ(part.GetRotateFlag(), 0);

    const QImage grab = Grab(&window, "parts-registration");
    grab.save(QCoreApplication::applicationDirPath() + QStringLiteral("/parts-registration.png"));
    const QImage preview = Find<DcPreviewFrame>(&window, CExtPartsRegDlg::kPreview)->Render();
    EXPECT_GT(CountPixels(preview, qRgb(0, 0, 0)), 100);
    EXPECT_GT(CountPixels(preview, qRgb(255, 0, 0)), 20);
    EXPECT_GT(CountPixels(preview, qRgb(255, 255, 255)), preview.width() * preview.height() / 2);

    // An empty name keeps the window open with the message.
    Find<QLineEdit>(&window, CExtPartsRegDlg::kNameEdit)->clear();
    Click(&window, 1);
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("部品名を入力して下さい。")});
    EXPECT_TRUE(window.isVisible());
}
