// The text windows with an empty profile and faces of a fixed list: what a
// new text offers, the text style as the document's command shows it, the
// vertical fallback face, a new face joining the font table at OK, a
// confirmed style written at once, and the re-edit window's change flags,
// set only by what the user does.

#include "core/dialogs/CJCharDlg.h"
#include "core/dialogs/CJCharEditDlg.h"
#include "core/dialogs/CJCharInfoDlg.h"
#include "core/dialogs/widgets/JCharEditWindow.h"
#include "core/dialogs/widgets/JCharInfoWindow.h"
#include "core/dialogs/widgets/JCharWindow.h"
#include "core/dialogs/widgets/ProgramDocumentDialogs.h"
#include "core/dialogs/widgets/ToolDialogWindows.h"
#include "core/document/CVrdDoc.h"
#include "figures/codes/CDrawCode.h"
#include "figures/codes/CodeTablesGuard.h"
#include "figures/widgets/CCharsetCombo.h"
#include "figures/widgets/CPenAttrCombo.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"
#include "tests/plankeep_dialogs_widgets/DialogWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace dialogtest;

namespace {

// Drives the text input, text style and re-edit windows by control id and checks what they leave
// in the dialog objects, the profile and the font table. The fixture registers the Gothic face
// before each test, and the code it gets back is the base for the later font checks. Windows
// opened from inside another window or a command take their faces from the installed window set,
// while those built in a test get the list through their constructor. A handler for a modal window
// has to be registered before the click or command that opens it.
const QString kSection = QStringLiteral("String Style");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// Fills in the face name and the character set; the other fields keep what EnumeratedFont starts
// with.
EnumeratedFont Face(const QString& name, BYTE charset)
{
    EnumeratedFont entry;
    entry.font.SetFaceName(name);
    entry.font.lfCharSet = charset;
    return entry;
}

// "Alpha" has no vertical form.
std::vector<EnumeratedFont> Faces()
{
    // "Alpha" stands twice, once for each character set it offers, while the Gothic face offers
    // 128 alone. The "@" entry is the vertical form that the fallback tests expect to find, so
    // removing it would leave the windows nothing to fall back to.
    return {Face(QStringLiteral("Alpha"), 0), Face(QStringLiteral("Alpha"), 128), Face(kGothic, 128),
            Face(QStringLiteral("@") + kGothic, 128)};
}

// Members are built in the order they are declared, and the constructor body runs after them. The
// application, the profile and the table guard therefore exist before the body changes the shared
// code tables, and they are destroyed in reverse order.
class TextWindowsTest : public ::testing::Test {
protected:
    TextWindowsTest()
    {
        CDrawCode::c_pCode->InitializeColorTable();
        CUIntArray charsets;
        charsets.Add(128);
        // The tests compare against the code returned here, not a fixed number, so they hold
        // wherever the table places the face.
        m_gothic = CDrawCode::c_pCode->AddFontsData(CDrawFont(kGothic, charsets, 128));
    }

    ApplicationScope m_application;
    Profile::MemoryProfile m_profile;
    CodeTablesGuard m_tables;
    MessageRecorder m_messages;
    ToolDialogWindows m_windows{&Faces};
    UINT m_gothic = 0;
};

// Asks the combo for its font data instead of its shown text and drops the CDrawFont that comes
// with it.
QString FaceOf(const CFontComboBox* fonts)
{
    QString face;
    CDrawFont font;
    fonts->GetFontData(face, font);
    return face;
}

}  // namespace

// The first OK meets an empty edit and must leave the window open without a message; the second,
// with text in place, closes it. A new text also carries the fixture's Gothic face, found through
// its code.
TEST_F(TextWindowsTest, ANewTextOffersTheDefaultsAndAnEmptyStringIsNotTaken)
{
    CJCharDlg dialog;
    JCharWindow window(dialog);
    ShowActive(&window);
    auto* edit = Find<QPlainTextEdit>(&window, 5008);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("ここに文字を入力してください。"));
    Grab(&window, "text-input");
    edit->clear();
    Click(&window, 1);
    // A result of 0 equals QDialog::Rejected, so the result alone can't tell an open window from a
    // cancelled one; visibility settles it.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.result(), 0);
    edit->setPlainText(QStringLiteral("図面名"));
    Click(&window, 1);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetCharDlg().CharData(), QStringLiteral("図面名"));
    EXPECT_EQ(dialog.GetCharDlg().FontCode(), m_gothic);
    EXPECT_TRUE(m_messages.Requests().isEmpty());
}

TEST_F(TextWindowsTest, TheTextStyleCommandShowsTheDefaultsOfAnEmptyProfile)
{
    ProgramDocumentDialogs dialogs;
    // Installing returns the dialogs that were active. They are put back after the command,
    // because this object is local and would otherwise stay installed past its lifetime.
    DocumentDialogs* previous = CVrdDoc::InstallDocumentDialogs(&dialogs);
    CVrdDoc doc;
    // The expectations inside the handler would be skipped silently if no window opened; this flag
    // turns that into a failure.
    bool shown = false;
    OnNextModal<JCharInfoWindow>([&shown, this](JCharInfoWindow* window) {
        shown = true;
        EXPECT_EQ(Find<QLineEdit>(window, 5010)->text(), QStringLiteral("5"));
        EXPECT_EQ(Find<QLineEdit>(window, 5011)->text(), QStringLiteral("3"));
        EXPECT_EQ(Find<QLineEdit>(window, 5012)->text(), QStringLiteral("0"));
        EXPECT_EQ(Find<QLineEdit>(window, 5013)->text(), QStringLiteral("0"));
        for (int check : {5014, 5015, 5016}) {
            EXPECT_FALSE(Find<QCheckBox>(window, check)->isChecked()) << check;
        }
        EXPECT_TRUE(Find<QRadioButton>(window, 5017)->isChecked());
        EXPECT_TRUE(Find<QRadioButton>(window, 5019)->isChecked());
        EXPECT_EQ(Find<CFontComboBox>(window, 5028)->currentText(), kGothic);
        EXPECT_EQ(Find<CCharsetCombo>(window, 5029)->GetCharset(), 128);
        EXPECT_EQ(Find<CPenAttrCombo>(window, 5031)->currentText(), QStringLiteral("黒"));
        Grab(window, "text-style");
        // Ticking this box and then clicking OK is what makes "Underline" read "ON" in the profile
        // below.
        Click(window, 5016);
        Click(window, 1);
    });
    doc.OnSetupCharacter();
    CVrdDoc::InstallDocumentDialogs(previous);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Profile::GetProfileString(kSection, QStringLiteral("Underline")), QStringLiteral("ON"));
    EXPECT_EQ(Profile::GetProfileString(kSection, QStringLiteral("FontFaceName")), kGothic);
}

// Picks "Alpha", switches to vertical writing and expects the "@" Gothic face, both in the combo
// at once and, after OK, behind the font code the dialog holds.
TEST_F(TextWindowsTest, VerticalWritingFallsBackToTheVerticalGothicFace)
{
    CJCharInfoDlg dialog;
    dialog.SetFontsCode(m_gothic);
    JCharInfoWindow window(dialog, &Faces);
    ShowActive(&window);
    auto* fonts = Find<CFontComboBox>(&window, 5028);
    fonts->setCurrentIndex(fonts->findText(QStringLiteral("Alpha")));
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the test emits
    // it to make the window treat the change as a user's pick.
    emit fonts->activated(fonts->currentIndex());
    Click(&window, 5018);
    EXPECT_EQ(FaceOf(fonts), QStringLiteral("@") + kGothic);
    Click(&window, 1);
    EXPECT_EQ(dialog.GetCharDirect(), 2u);
    CDrawFont font;
    ASSERT_TRUE(CDrawCode::c_pCode->SearchFontsData(dialog.GetFontsCode(), font));
    EXPECT_EQ(font.FontFaceName(), QStringLiteral("@") + kGothic);
}

// The fixture registers the Gothic face but not "Alpha", so OK has to add it. The new entry gets
// the code right after m_gothic, and a search by name finds that same code.
TEST_F(TextWindowsTest, OkAddsAFaceTheFontTableLacksUnderTheNextCode)
{
    CJCharInfoDlg dialog;
    dialog.SetFontsCode(m_gothic);
    JCharInfoWindow window(dialog, &Faces);
    ShowActive(&window);
    auto* fonts = Find<CFontComboBox>(&window, 5028);
    fonts->setCurrentIndex(fonts->findText(QStringLiteral("Alpha")));
    emit fonts->activated(fonts->currentIndex());
    // The new face offers 128, which stays chosen.
    EXPECT_EQ(Find<CCharsetCombo>(&window, 5029)->GetCharset(), 128);
    Click(&window, 1);
    EXPECT_EQ(dialog.GetFontsCode(), m_gothic + 1);
    EXPECT_EQ(CDrawCode::c_pCode->SearchFontsCode(QStringLiteral("Alpha")), m_gothic + 1);
}

// Nests two windows: the style window is confirmed, then the text window that opened it is
// cancelled. The profile is read before and after the cancel, so a rollback would be noticed.
TEST_F(TextWindowsTest, ItalicConfirmedIsWrittenAtOnceEvenWhenTheTextIsCancelled)
{
    CJCharDlg dialog;
    JCharWindow window(dialog);
    ShowActive(&window);
    OnNextModal<JCharInfoWindow>([](JCharInfoWindow* style) {
        Click(style, 5014);
        Click(style, 1);
    });
    Click(&window, 5009);
    EXPECT_EQ(Profile::GetProfileString(kSection, QStringLiteral("Italic")), QStringLiteral("ON"));
    // The style reaches the text's own data as soon as the style window closes, before the text
    // window is confirmed.
    EXPECT_TRUE(dialog.GetCharDlg().IsItalic());
    Click(&window, 2);
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(Profile::GetProfileString(kSection, QStringLiteral("Italic")), QStringLiteral("ON"));
}

namespace {

// A text in the Gothic face with character set 0, which that face does
// not offer.
CJChar ReeditSample(UINT font)
{
    return CJChar(QStringLiteral("ABC"), CDPoint(5, 6), 3.5, 2.5, 0.5, 1.0, 30.0, 5.0, 4, 1, TRUE, FALSE, FALSE, 2, 3,
                  font, 0, 0, FALSE);
}

// Adds up the flags of every Change value, each set flag counting 1. A total of 1 together with
// one named flag being 1 proves that no other flag is set.
int FlagCount(const CJCharEditDlg& dialog)
{
    int count = 0;
    for (int i = 0; i < CJCharEditDlg::changeCount; ++i) {
        count += dialog.IsChanged(CJCharEditDlg::Change(i));
    }
    return count;
}

}  // namespace

// OK untouched: no flag, and the text as loaded with the character set
// the face offers.
TEST_F(TextWindowsTest, TheReeditWindowUntouchedChangesNothing)
{
    CJCharEditDlg dialog;
    dialog.SetEdtChar(ReeditSample(m_gothic));
    JCharEditWindow window(dialog, &Faces);
    ShowActive(&window);
    EXPECT_EQ(Find<QPlainTextEdit>(&window, 5297)->toPlainText(), QStringLiteral("ABC"));
    EXPECT_EQ(Find<QLineEdit>(&window, 5010)->text(), QStringLiteral("3.5"));
    EXPECT_TRUE(Find<QRadioButton>(&window, 5022)->isChecked());
    Grab(&window, "text-reedit");
    Click(&window, 1);
    ASSERT_EQ(window.result(), QDialog::Accepted);
    // The character set goes from 0 in the sample to 128 in the result, yet no flag is set: a
    // correction made while loading doesn't count as a user's change.
    EXPECT_EQ(FlagCount(dialog), 0);
    // The font code is the first of the face's name; the character set the
    // one the face offers.
    CJChar expected;
    expected.SetChar(QStringLiteral("ABC"), CDPoint(5, 6), 3.5, 2.5, 0.5, 1.0, 30.0, 5.0, 4, 1, TRUE, FALSE, FALSE,
                     2, 3, CDrawCode::c_pCode->SearchFontsCode(kGothic), 0, 128, FALSE);
    EXPECT_EQ(dialog.GetEdtChar(), expected);
}

// A new colour sets the colour flag alone; typing a height sets its flag.
TEST_F(TextWindowsTest, TheReeditWindowFlagsOnlyWhatTheUserChanged)
{
    CJCharEditDlg dialog;
    dialog.SetEdtChar(ReeditSample(m_gothic));
    JCharEditWindow window(dialog, &Faces);
    ShowActive(&window);
    auto* color = Find<CPenAttrCombo>(&window, 5031);
    // Two entries further down the list must end at colour code 5.
    color->setCurrentIndex(color->currentIndex() + 2);
    emit color->activated(color->currentIndex());
    Click(&window, 1);
    EXPECT_EQ(FlagCount(dialog), 1);
    EXPECT_EQ(dialog.IsChangeColor(), 1);
    EXPECT_EQ(dialog.GetEdtChar().ColorCode(), 5u);

    CJCharEditDlg typed;
    typed.SetEdtChar(ReeditSample(m_gothic));
    JCharEditWindow typedWindow(typed, &Faces);
    ShowActive(&typedWindow);
    // Key clicks reach the field as typing, unlike setText, which doesn't emit textEdited. The
    // digit lands behind the loaded "3.5", giving "3.55" and so a height of 3.55.
    QTest::keyClicks(Find<QLineEdit>(&typedWindow, 5010), QStringLiteral("5"));
    Click(&typedWindow, 1);
    EXPECT_EQ(FlagCount(typed), 1);
    EXPECT_EQ(typed.IsChangeHeight(), 1);
    EXPECT_DOUBLE_EQ(typed.GetEdtChar().Height(), 3.55);
}

// "縦書き" with a face that has no vertical form takes "@ＭＳ ゴシック" and
// sets the direction, font and character-set flags.
TEST_F(TextWindowsTest, TheReeditWindowFallsBackToTheVerticalGothicFace)
{
    CUIntArray charsets;
    charsets.Add(128);
    // "Alpha" is registered first so that the sample can refer to it by code; the window then
    // starts on a face without a vertical form.
    const UINT alpha = CDrawCode::c_pCode->AddFontsData(CDrawFont(QStringLiteral("Alpha"), charsets, 128));
    CJCharEditDlg dialog;
    dialog.SetEdtChar(ReeditSample(alpha));
    JCharEditWindow window(dialog, &Faces);
    ShowActive(&window);
    Click(&window, 5018);
    EXPECT_EQ(FaceOf(Find<CFontComboBox>(&window, 5028)), QStringLiteral("@") + kGothic);
    Click(&window, 1);
    // The same step from character set 0 to 128 that went unflagged in the untouched window counts
    // here, since it comes with the user's switch to vertical writing.
    EXPECT_EQ(FlagCount(dialog), 3);
    EXPECT_EQ(dialog.IsChangeDirect(), 1);
    EXPECT_EQ(dialog.IsChangeFont(), 1);
    EXPECT_EQ(dialog.IsChangeCharset(), 1);
    EXPECT_EQ(dialog.GetEdtChar().Direct(), 2u);
    CDrawFont font;
    ASSERT_TRUE(CDrawCode::c_pCode->SearchFontsData(dialog.GetEdtChar().FontCode(), font));
    EXPECT_EQ(font.FontFaceName(), QStringLiteral("@") + kGothic);
}
