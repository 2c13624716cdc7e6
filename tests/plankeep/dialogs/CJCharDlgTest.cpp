// The text input dialog builds a new text from the default style of the
// profile, keeps a given text's attributes, refuses an empty string, and
// writes a confirmed attribute change to the profile at once.

#include "core/dialogs/CJCharDlg.h"
#include "core/dialogs/CJCharInfoDlg.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/CodeTablesGuard.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

namespace {

// Each test runs the text dialog without a window: the handlers are called directly, and the
// resulting CJChar and the profile section named here are read back. The fixture supplies an
// in-memory profile and registers an upright and a vertical font, so that face names can be
// resolved to codes. OnInitDialog comes before the other handlers, after a given text or a profile
// value has been set. The attribute dialog opened from the text dialog is answered by a script.
const QString kSection = QStringLiteral("String Style");

class CJCharDlgTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the profile and the table guard are in
    // place when the tables are filled.
    CJCharDlgTest()
    {
        CDrawCode::c_pCode->InitializeColorTable();
        CUIntArray charsets;
        charsets.Add(128);
        m_gothic = CDrawCode::c_pCode->AddFontsData(CDrawFont(QStringLiteral("ＭＳ ゴシック"), charsets, 128));
        // The vertical face has the same name with a leading "@" and gets a code of its own, which
        // lets a test tell which of the two was looked up.
        m_verticalGothic =
            CDrawCode::c_pCode->AddFontsData(CDrawFont(QStringLiteral("@ＭＳ ゴシック"), charsets, 128));
    }

    Profile::MemoryProfile m_profile;
    CodeTablesGuard m_tables;
    UINT m_gothic = 0;
    UINT m_verticalGothic = 0;
};

}  // namespace

TEST_F(CJCharDlgTest, ANewTextTakesTheDefaultStyleOfAnEmptyProfile)
{
    // SetCharDlg is not called, so the dialog makes its own text from the style.
    CJCharDlg dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.EditText(), QStringLiteral("ここに文字を入力してください。"));
    const CJChar& text = dialog.GetCharDlg();
    EXPECT_EQ(text.Height(), 5.0);
    EXPECT_EQ(text.Width(), 3.0);
    EXPECT_EQ(text.Space(), 0.0);
    EXPECT_EQ(text.LineSpace(), 0.0);
    EXPECT_EQ(text.Direct(), 1u);
    EXPECT_EQ(text.BasePt(), 1u);
    EXPECT_EQ(text.FontCode(), m_gothic);
    EXPECT_EQ(text.Charset(), 128u);
    // The colour is looked up by its name, so the test does not depend on its number in the table.
    EXPECT_EQ(text.ColorCode(), CDrawCode::c_pCode->SearchColorCode(QStringLiteral("黒")));
    EXPECT_EQ(text.LayerCode(), 1u);
    EXPECT_EQ(text.RotAngle(), 0.0);
    EXPECT_FALSE(text.IsItalic());
}

TEST_F(CJCharDlgTest, AVerticalStyleLooksItsFaceUpWithTheAtSign)
{
    // The direction must be in the profile before OnInitDialog reads the style.
    Profile::WriteProfileInt(kSection, QStringLiteral("Direct"), 2);
    CJCharDlg dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetCharDlg().FontCode(), m_verticalGothic);
    EXPECT_EQ(dialog.GetCharDlg().Direct(), 2u);
}

TEST_F(CJCharDlgTest, AGivenTextKeepsItsAttributesAndOnlyItsStringChanges)
{
    // Height 7, angle 30 and layer 3 differ from the defaults 5, 0 and 1, so an attribute replaced
    // by the default style would show.
    CJChar given(QStringLiteral("既存"), CDPoint(10.0, 20.0), 7.0, 4.0, 1.0, 2.0, 30.0, 0.0, 5, 1, FALSE, TRUE,
                 FALSE, 3, 2, m_gothic, 0, 128, FALSE);
    CJCharDlg dialog;
    dialog.SetCharDlg(given);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.EditText(), QStringLiteral("既存"));
    // An empty string returns 0, which is neither IDOK nor IDCANCEL, and the old string stays.
    EXPECT_EQ(dialog.OnBnClickedOk(QString()), 0);
    EXPECT_EQ(dialog.GetCharDlg().CharData(), QStringLiteral("既存"));
    EXPECT_EQ(dialog.OnBnClickedOk(QStringLiteral("新しい")), IDOK);
    EXPECT_EQ(dialog.GetCharDlg().CharData(), QStringLiteral("新しい"));
    EXPECT_EQ(dialog.GetCharDlg().Height(), 7.0);
    EXPECT_EQ(dialog.GetCharDlg().LayerCode(), 3u);
    EXPECT_EQ(dialog.GetCharDlg().RotAngle(), 30.0);
}

TEST_F(CJCharDlgTest, ConfirmedAttributesGoToTheProfileAtOnceAndIntoTheText)
{
    ScriptedDialogAnswerer answerer;
    TextStyleValues seen;
    // Answers are used up in order: the first showing is confirmed, the second cancelled.
    answerer.Answer<CJCharInfoDlg>(IDOK, [&seen](CJCharInfoDlg& info) {
        // The values are copied before the edits, so seen holds what the text dialog passed in.
        seen = info.Values();
        info.SetStateItalic(TRUE);
        info.SetCharHeight(8.0);
    });
    // The 99 is entered and then cancelled, so it must reach neither the text nor the profile.
    answerer.Answer<CJCharInfoDlg>(IDCANCEL, [](CJCharInfoDlg& info) { info.SetCharHeight(99.0); });

    CJChar given(QStringLiteral("既存"), CDPoint(10.0, 20.0), 7.0, 4.0, 1.0, 2.0, 30.0, 0.0, 5, 1, FALSE, FALSE,
                 FALSE, 3, 2, m_gothic, 0, 128, FALSE);
    CJCharDlg dialog;
    dialog.SetCharDlg(given);
    dialog.OnInitDialog();
    // The string being edited is passed along and ends up in the text, so typing is not lost when
    // the attributes are confirmed.
    EXPECT_TRUE(dialog.OnBnClickedBtnCharInfo(QStringLiteral("編集中")));
    EXPECT_EQ(seen.height, 7.0);
    EXPECT_EQ(seen.basePoint, 5);
    EXPECT_EQ(seen.fontCode, m_gothic);
    // Written before the text dialog itself is answered.
    EXPECT_EQ(Profile::GetProfileString(kSection, QStringLiteral("Italic")), QStringLiteral("ON"));
    // Numbers are stored as text with six decimals, and the font by face name instead of by its
    // code.
    EXPECT_EQ(Profile::GetProfileString(kSection, QStringLiteral("Height")), QStringLiteral("8.000000"));
    EXPECT_EQ(Profile::GetProfileString(kSection, QStringLiteral("FontFaceName")), QStringLiteral("ＭＳ ゴシック"));
    const CJChar& text = dialog.GetCharDlg();
    EXPECT_EQ(text.CharData(), QStringLiteral("編集中"));
    EXPECT_TRUE(text.IsItalic());
    EXPECT_EQ(text.Height(), 8.0);
    // Position, angle and layer are left as given when the style is applied.
    EXPECT_EQ(text.PtText(), CDPoint(10.0, 20.0));
    EXPECT_EQ(text.RotAngle(), 30.0);
    EXPECT_EQ(text.LayerCode(), 3u);

    EXPECT_FALSE(dialog.OnBnClickedBtnCharInfo(QStringLiteral("別")));
    // The height is still the 8 confirmed before, in the text as well as in the profile.
    EXPECT_EQ(dialog.GetCharDlg().Height(), 8.0);
    EXPECT_EQ(Profile::GetProfileString(kSection, QStringLiteral("Height")), QStringLiteral("8.000000"));
    // No failures means that both scripted answers were used and no other dialog appeared.
    EXPECT_TRUE(answerer.Failures().isEmpty());
}
