// A dialog a tool runs is answered by the presenter installed for its ID;
// with none it is cancelled, never taken for OK. The scripted answerer
// fills values, answers in order and reports every dialog it did not expect.

#include "core/dialogs/COneElement.h"
#include "core/dialogs/CTwoElement.h"
#include "core/dialogs/ScriptedDialogAnswerer.h"

#include <gtest/gtest.h>

TEST(DialogSeamTest, WithoutAPresenterADialogIsCancelled)
{
    COneElement dialog;
    dialog.SetOneElData(3.0);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.OneElementData(), 3.0);
}

TEST(DialogSeamTest, TheScriptedAnswererSeesWhatTheToolSetAndFillsTheValues)
{
    ScriptedDialogAnswerer answerer;
    QString titleSeen;
    answerer.Answer<COneElement>(IDOK, [&titleSeen](COneElement& dialog) {
        titleSeen = dialog.Title();
        dialog.SetOneElData(7.0);
    });
    answerer.Answer<COneElement>(IDCANCEL);

    COneElement dialog;
    dialog.SetOneElTitle(QStringLiteral("分割点"));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.OneElementData(), 7.0);
    EXPECT_EQ(titleSeen, QStringLiteral("分割点"));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(answerer.Shown(), (QList<UINT>{2002, 2002}));
    EXPECT_TRUE(answerer.Failures().isEmpty());
}

TEST(DialogSeamTest, AnUnexpectedDialogIsCancelledAndReported)
{
    ScriptedDialogAnswerer answerer;
    answerer.Answer<COneElement>(IDOK);
    CTwoElement wrongKind;
    EXPECT_EQ(wrongKind.DoModal(), IDCANCEL);
    COneElement oneTooMany;
    EXPECT_EQ(oneTooMany.DoModal(), IDCANCEL);
    EXPECT_EQ(answerer.Failures().size(), 2);

    ScriptedDialogAnswerer waiting;
    waiting.Answer<CTwoElement>(IDOK);
    EXPECT_EQ(waiting.Failures(), QStringList{QStringLiteral("dialog 2201 was expected but not shown")});
}

TEST(DialogSeamTest, TheAnswererGivesThePreviousPresentersBack)
{
    {
        ScriptedDialogAnswerer outer;
        {
            ScriptedDialogAnswerer inner;
            EXPECT_EQ(ModalDialog::InstalledPresenter(COneElement::IDD), &inner);
        }
        EXPECT_EQ(ModalDialog::InstalledPresenter(COneElement::IDD), &outer);
    }
    EXPECT_EQ(ModalDialog::InstalledPresenter(COneElement::IDD), nullptr);
}
