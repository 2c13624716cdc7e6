/*
 * Sends messages through ShowMessage and checks where they go and which answer comes back. An
 * installed presenter, here a MessageRecorder, takes the message; with none installed the text
 * goes to standard error and the default button answers. A recorder installs itself when built and
 * hands back to the one before it when destroyed, so tests keep recorders in scopes. The prompts
 * for failed files are built separately, as plain strings.
 */
#include "platform/MessageRecorder.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

using Messages::Answer;
using Messages::Buttons;
using Messages::Icon;

namespace {

struct DefaultCase {
    Buttons buttons;
    Answer expected;
};

// The default is the first, affirmative button of each set, so YesNoCancel gives Yes and not
// Cancel. Both ways of answering are checked against this one table.
const DefaultCase kDefaults[] = {
    {Buttons::Ok, Answer::Ok},   {Buttons::OkCancel, Answer::Ok},       {Buttons::YesNo, Answer::Yes},
    {Buttons::YesNoCancel, Answer::Yes}, {Buttons::RetryCancel, Answer::Retry},
};

}  // namespace

TEST(Messages, WithoutPresenterTheTextGoesToStandardErrorAndTheDefaultButtonAnswers)
{
    // A recorder still installed would take the messages, and nothing would reach standard error.
    ASSERT_EQ(Messages::Installed(), nullptr);
    for (const DefaultCase& c : kDefaults) {
        testing::internal::CaptureStderr();
        const Answer answer = Messages::ShowMessage(QStringLiteral("図面を保存しますか？"), Icon::Question, c.buttons,
                                                    QStringLiteral("Pondera"));
        // Ends the capture before the checks, so that their own failure output is not swallowed.
        const std::string written = testing::internal::GetCapturedStderr();
        EXPECT_EQ(answer, c.expected);
        EXPECT_NE(written.find("図面を保存しますか？"), std::string::npos) << written;
        EXPECT_NE(written.find("Pondera"), std::string::npos) << written;
    }
}

TEST(Messages, RecorderAnswersFromItsScriptThenWithTheDefaultButton)
{
    MessageRecorder recorder;
    // Answers are used up in order, one for each message. After the two calls below the script is
    // empty and the default buttons take over.
    recorder.Script({Answer::No, Answer::Cancel});
    EXPECT_EQ(Messages::ShowMessage(QStringLiteral("一"), Icon::Question, Buttons::YesNo), Answer::No);
    EXPECT_EQ(Messages::ShowMessage(QStringLiteral("二"), Icon::Question, Buttons::YesNoCancel), Answer::Cancel);
    for (const DefaultCase& c : kDefaults) {
        EXPECT_EQ(Messages::ShowMessage(QStringLiteral("既定"), Icon::Warning, c.buttons), c.expected);
    }
    // Two scripted messages and five from the table make seven. This is an ASSERT because at(1)
    // below needs the entries to exist.
    ASSERT_EQ(recorder.Requests().size(), 2 + static_cast<qsizetype>(std::size(kDefaults)));
    EXPECT_EQ(recorder.Texts().mid(0, 3), (QStringList{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("既定")}));
    EXPECT_EQ(recorder.Requests().at(1).buttons, Buttons::YesNoCancel);
    EXPECT_EQ(recorder.Requests().at(1).icon, Icon::Question);
}

TEST(Messages, NestedRecorderHandsBackToTheOuterOneAndTheLastRestoresStandardError)
{
    {
        MessageRecorder outer;
        {
            MessageRecorder inner;
            Messages::ShowMessage(QStringLiteral("内"));
            EXPECT_EQ(inner.Texts(), QStringList{QStringLiteral("内")});
        }
        Messages::ShowMessage(QStringLiteral("外"));
        // Exactly one text: the message shown while `inner` lived did not reach `outer` as well.
        EXPECT_EQ(outer.Texts(), QStringList{QStringLiteral("外")});
    }
    EXPECT_EQ(Messages::Installed(), nullptr);
}

TEST(Messages, FailedOpenAndSavePromptsNameTheFileAndTheCause)
{
    struct Case {
        // The prompt builders share this signature, so one table can hold them all.
        QString (*make)(const QString&, const QString&);
        QString fileName;
        QString cause;
        QString expected;
    };
    const QString drawing = QStringLiteral("/home/user/図面/valve.vrd");
    // With an empty cause the prompt ends after its first sentence, with no line break left
    // hanging.
    const Case cases[] = {
        {Messages::OpenFailedText, drawing, QStringLiteral("ファイルが見つかりません。"),
         QStringLiteral("ファイル「/home/user/図面/valve.vrd」を開けませんでした。\nファイルが見つかりません。")},
        {Messages::SaveFailedText, drawing, QStringLiteral("ディスクに空きがありません。"),
         QStringLiteral("ファイル「/home/user/図面/valve.vrd」を保存できませんでした。\nディスクに空きがありません。")},
        {Messages::OpenFailedText, drawing, QString(),
         QStringLiteral("ファイル「/home/user/図面/valve.vrd」を開けませんでした。")},
        // A file name holding "%2" is shown as it is, not filled with the cause.
        {Messages::SaveFailedText, QStringLiteral("a%2.vrd"), QStringLiteral("原因"),
         QStringLiteral("ファイル「a%2.vrd」を保存できませんでした。\n原因")},
        {Messages::InvalidFileNameText, QStringLiteral("a.jww"), QStringLiteral("アクセスが拒否されました。"),
         QStringLiteral("ファイル「a.jww」を作成できませんでした。ファイル名が正しくありません。\nアクセスが拒否されました。")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.make(c.fileName, c.cause), c.expected);
    }
}
