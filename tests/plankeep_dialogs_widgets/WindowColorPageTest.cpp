// The window colour page on an in-memory profile: the theme read at the
// start, picks that stay on the page until applied, the automatic entry
// standing for each part's default, and the sample sheet.

#include "core/dialogs/WindowColorProfile.h"
#include "core/dialogs/widgets/CWndDesignDlg.h"
#include "core/dialogs/widgets/ColorPickButton.h"
#include "core/dialogs/widgets/DcPreviewFrame.h"
#include "platform/Profile.h"
#include "tests/plankeep_dialogs_widgets/DialogWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalSpy>

using namespace dialogtest;

namespace {

class WindowColorPageTest : public ::testing::Test {
protected:
    QComboBox* Parts() const { return Find<QComboBox>(&m_page, CWndDesignDlg::kPartList); }
    QComboBox* Themes() const { return Find<QComboBox>(&m_page, CWndDesignDlg::kThemeList); }
    ColorPickButton* Button() const { return Find<ColorPickButton>(&m_page, CWndDesignDlg::kColorButton); }
    int Stored(const char* key) const
    {
        return Profile::GetProfileInt(QStringLiteral("WindowColor"), QString::fromLatin1(key), -1);
    }

    ApplicationScope m_application;
    Profile::MemoryProfile m_profile;
    CWndDesignDlg m_page;
};

// Saves a grab beside the test program as well, for a person to look at.
QImage GrabBesideProgram(QWidget* widget, const char* name)
{
    const QImage image = Grab(widget, name);
    image.save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name) +
               QStringLiteral(".png"));
    return image;
}

}  // namespace

TEST_F(WindowColorPageTest, EmptyProfileShowsStandardThemeAndAutomaticBackground)
{
    EXPECT_EQ(Themes()->currentText(), QStringLiteral("標準"));
    EXPECT_EQ(Parts()->currentText(), QStringLiteral("画面背景"));
    EXPECT_EQ(Parts()->count(), 8);
    EXPECT_TRUE(Button()->IsAutomatic());
    EXPECT_EQ(Button()->AutomaticColor(), RGB(191, 191, 191));
    EXPECT_EQ(Button()->size(), QSize(100, 28));
}

// Picking the default colour itself, or the automatic entry, stores the
// default and shows the automatic entry.
TEST_F(WindowColorPageTest, DefaultColoursShowTheAutomaticEntry)
{
    QSignalSpy changed(&m_page, &CWndDesignDlg::Changed);
    Parts()->setCurrentIndex(WindowColorProfile::selection);
    Button()->PickColor(RGB(255, 0, 0));
    EXPECT_TRUE(Button()->IsAutomatic());
    EXPECT_EQ(changed.count(), 0);

    Parts()->setCurrentIndex(WindowColorProfile::paper);
    EXPECT_EQ(Button()->AutomaticColor(), RGB(255, 255, 255));
    Button()->PickColor(RGB(10, 20, 30));
    EXPECT_FALSE(Button()->IsAutomatic());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(m_page.IsModified());
    Button()->PickAutomatic();
    EXPECT_TRUE(Button()->IsAutomatic());
    EXPECT_EQ(changed.count(), 2);

    m_page.Apply();
    EXPECT_EQ(Stored("Selection0"), 255);
    EXPECT_EQ(Stored("Paper0"), 16777215);
    EXPECT_FALSE(m_page.IsModified());
}

// Switching themes reads each theme's stored colours; picks not applied
// are gone.
TEST_F(WindowColorPageTest, ThemeSwitchShowsStoredColoursNotPicks)
{
    Profile::WriteProfileInt(QStringLiteral("WindowColor"), QStringLiteral("Background2"), RGB(0, 64, 0));
    CWndDesignDlg page;
    auto* themes = Find<QComboBox>(&page, CWndDesignDlg::kThemeList);
    auto* button = Find<ColorPickButton>(&page, CWndDesignDlg::kColorButton);
    button->PickColor(RGB(1, 2, 3));
    EXPECT_EQ(page.PartColor(WindowColorProfile::background), RGB(1, 2, 3));

    themes->setCurrentIndex(2);
    EXPECT_EQ(page.PartColor(WindowColorProfile::background), RGB(0, 64, 0));
    EXPECT_EQ(button->Color(), RGB(0, 64, 0));
    EXPECT_FALSE(button->IsAutomatic());
    themes->setCurrentIndex(0);
    EXPECT_EQ(page.PartColor(WindowColorProfile::background), RGB(191, 191, 191));
    EXPECT_TRUE(button->IsAutomatic());
    EXPECT_EQ(page.Part(), 0);
}

// Apply writes "ThemeNumber" and the theme's eight keys; after a theme
// change a pick changes the background, the part the list then shows.
TEST_F(WindowColorPageTest, ApplyWritesTheThemeNumberAndItsEightKeys)
{
    Parts()->setCurrentIndex(WindowColorProfile::gridLine);
    Themes()->setCurrentIndex(1);
    EXPECT_EQ(Parts()->currentIndex(), 0);
    Button()->PickColor(RGB(0, 0, 0));
    m_page.Apply();
    EXPECT_EQ(Stored("ThemeNumber"), 1);
    EXPECT_EQ(Stored("Background1"), 0);
    const char* const keys[] = {"Paper1",    "PaperShdow1",  "PaperFrame1", "GridLine1",
                                "CrossCursor1", "RubberBand1", "Selection1"};
    const int defaults[] = {0xFFFFFF, 0x7F7F7F, 0xFF0000, 0xBFBFBF, 0xFF0000, 0xFF00FF, 0x0000FF};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Stored(keys[i]), defaults[i]) << keys[i];
    }
    EXPECT_EQ(Stored("Background0"), -1);
}

// The sample sheet: the white paper inside its blue frame, over the grey
// shadow, on the grey background.
TEST_F(WindowColorPageTest, SampleSheetShowsPaperFrameAndShadow)
{
    ShowActive(&m_page);
    GrabBesideProgram(&m_page, "window-colour-page");
    const QImage sample = Find<DcPreviewFrame>(&m_page, CWndDesignDlg::kPreviewFrame)->Render();
    const auto count = [&sample](QRgb colour) {
        int pixels = 0;
        for (int y = 0; y < sample.height(); ++y) {
            for (int x = 0; x < sample.width(); ++x) {
                pixels += (sample.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
            }
        }
        return pixels;
    };
    const int area = sample.width() * sample.height();
    EXPECT_GT(count(qRgb(255, 255, 255)), area / 6);   // paper
    EXPECT_GT(count(qRgb(0, 0, 255)), 100);            // frame
    EXPECT_GT(count(qRgb(127, 127, 127)), 200);        // shadow
    EXPECT_GT(count(qRgb(191, 191, 191)), area / 20);  // background and grid
    // The centre of the sheet is paper (or a grid line), never the background.
    const QRgb centre = sample.pixel(sample.width() / 2, sample.height() / 2) & 0xFFFFFF;
    EXPECT_NE(centre, qRgb(127, 127, 127) & 0xFFFFFF);
}
