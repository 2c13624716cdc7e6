/*
 * Checks the font and character-set combo boxes and the preview label of a font picker against a
 * fixed list of six fonts, so the results do not depend on what the machine has installed. The
 * fixture hands that list to the face combo. The tests of that combo call InitFontCombo first,
 * because it fills the list for one writing direction and the later queries answer for the face
 * selected there. A face or character set that is not found falls back to the first entry.
 */
#include "figures/widgets/CCharsetCombo.h"
#include "figures/widgets/CFontComboBox.h"
#include "figures/widgets/CPreviewStatic.h"

#include "figures/codes/CDrawCode.h"
#include "figures/codes/CodeTablesGuard.h"
#include "tests/figbase/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

EnumeratedFont Entry(const QString& face, BYTE charset, bool raster = false)
{
    EnumeratedFont entry;
    entry.font.SetFaceName(face);
    entry.font.lfCharSet = charset;
    entry.raster = raster;
    return entry;
}

// Mode 1 keeps two names of these six entries: Alpha, whose sets 0 and 128 merge into one line,
// and ＭＳ ゴシック. The two @ faces are left for mode 2.
std::vector<EnumeratedFont> Fonts()
{
    return {Entry(QStringLiteral("Alpha"), 0),        Entry(QStringLiteral("Alpha"), 128),
            Entry(QStringLiteral("@Alpha"), 128),     Entry(QStringLiteral("Fixedsys"), 0, true),
            Entry(QStringLiteral("ＭＳ ゴシック"), 128), Entry(QStringLiteral("@ＭＳ ゴシック"), 128)};
}

class FontPickerTest : public ::testing::Test {
protected:
    FontPickerTest() { m_faces.SetFontSource(&Fonts); }

    widgettest::ApplicationScope m_application;
    CodeTablesGuard m_guard;
    CFontComboBox m_faces;
};

}  // namespace

TEST_F(FontPickerTest, HorizontalModeListsEachFaceOnceAndSkipsRasterFonts)
{
    EXPECT_TRUE(m_faces.InitFontCombo(QStringLiteral("ＭＳ ゴシック"), 1));
    ASSERT_EQ(m_faces.count(), 2);
    EXPECT_EQ(m_faces.itemText(0), QStringLiteral("Alpha"));
    EXPECT_EQ(m_faces.currentIndex(), 1);
    // Fixedsys is in the source but raster, so it counts as not found and the selection falls back
    // to Alpha. The character-set and font checks below rely on that fallback.
    EXPECT_FALSE(m_faces.InitFontCombo(QStringLiteral("Fixedsys"), 1));
    EXPECT_EQ(m_faces.currentIndex(), 0);

    CCharsetMap charsets;
    ASSERT_TRUE(m_faces.GetCharsetMap(charsets));
    EXPECT_EQ(charsets.GetCount(), 2);
    QString face;
    CDrawFont font;
    ASSERT_TRUE(m_faces.GetFontData(face, font));
    EXPECT_EQ(face, QStringLiteral("Alpha"));
    // Alpha comes with sets 0 and 128; the expected pick is 128, although 0 stands first in the
    // source.
    EXPECT_EQ(font.FontCharset(), 128u);
}

TEST_F(FontPickerTest, VerticalModeShowsFacesWithoutTheAtSign)
{
    EXPECT_TRUE(m_faces.InitFontCombo(QStringLiteral("@ＭＳ ゴシック"), 2));
    ASSERT_EQ(m_faces.count(), 2);
    EXPECT_EQ(m_faces.currentText(), QStringLiteral("ＭＳ ゴシック"));
    LOGFONT font;
    // The list hides the @, but the LOGFONT must carry it again. Set 0 fails because this face is
    // listed with 128 only.
    ASSERT_TRUE(m_faces.GetLogFont(128, &font));
    EXPECT_EQ(font.FaceName(), QStringLiteral("@ＭＳ ゴシック"));
    EXPECT_FALSE(m_faces.GetLogFont(0, &font));
}

TEST_F(FontPickerTest, ChosenFaceIsAddedToTheFontTableOnce)
{
    m_faces.InitFontCombo(QStringLiteral("Alpha"), 1);
    EXPECT_EQ(m_faces.SelectFontCode(), 1u);
    EXPECT_EQ(m_faces.SelectFontCode(), 1u);
    CDrawFontMap fonts;
    ASSERT_TRUE(CDrawCode::c_pCode->FontsTable(fonts));
    EXPECT_EQ(fonts.GetCount(), 1);

    // The unsigned argument picks the overload that takes a font code, here the 1 given out above.
    EXPECT_TRUE(m_faces.InitFontCombo(1u));
    EXPECT_EQ(m_faces.currentText(), QStringLiteral("Alpha"));
    EXPECT_FALSE(m_faces.InitFontCombo(7u));
    EXPECT_EQ(m_faces.count(), 2);
}

TEST_F(FontPickerTest, CharsetListSelectsTheRequestedSetOrTheFirst)
{
    CCharsetMap charsets;
    charsets[0] = QStringLiteral("欧文");
    charsets[128] = QStringLiteral("日本語");
    CCharsetCombo combo;
    EXPECT_EQ(combo.InitCharsetCombo(charsets, 128), 1);
    EXPECT_EQ(combo.GetCharset(), 128);
    // The result is a status, not a count: 1 when the set was found, 2 when the first entry was
    // taken instead, 0 for an empty map, which leaves the earlier two entries in place.
    EXPECT_EQ(combo.InitCharsetCombo(charsets, 134), 2);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.InitCharsetCombo(CCharsetMap(), 0), 0);
    EXPECT_EQ(combo.count(), 2);
}

TEST_F(FontPickerTest, PreviewTextFollowsTheCharacterSet)
{
    CPreviewStatic preview;
    EXPECT_FALSE(preview.InitPreviewStatic(nullptr));
    struct Case {
        BYTE charset;
        QString text;
    };
    // One preview serves all the cases, so the empty text for 163 also shows that the sample of
    // the case before is cleared. Even then the call succeeds.
    const Case cases[] = {{128, QStringLiteral("Aaあぁアァ亜宇")}, {163, QString()},
                          {136, QStringLiteral("中文字型範例")}, {0, QStringLiteral("AaBbYyZz")},
                          {2, QStringLiteral("Symbol1")}};
    for (const Case& c : cases) {
        LOGFONT font;
        font.SetFaceName(QStringLiteral("ＭＳ 明朝"));
        font.lfCharSet = c.charset;
        ASSERT_TRUE(preview.InitPreviewStatic(&font));
        EXPECT_EQ(preview.text(), c.text) << int(c.charset);
        EXPECT_EQ(preview.font().pointSize(), 14);
    }
}
