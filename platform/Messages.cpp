#include "platform/Messages.h"

#include <cstdio>
#include <utility>

namespace Messages {

namespace {

// The presenter the GUI or a test installed; null means standard error.
Presenter* g_presenter = nullptr;

void WriteToStandardError(const Request& request)
{
    // Without a window there is nobody to answer; the text still reaches the
    // person who started the program, and the default button is taken.
    const QString line = request.caption.isEmpty() ? request.text : request.caption + QStringLiteral(": ") + request.text;
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

QString WithCause(QString text, const QString& cause)
{
    if (!cause.isEmpty()) {
        text += QLatin1Char('\n') + cause;
    }
    return text;
}

}  // namespace

Presenter* Install(Presenter* presenter)
{
    Presenter* previous = g_presenter;
    g_presenter = presenter;
    return previous;
}

Presenter* Installed()
{
    return g_presenter;
}

namespace {

// The caption of the innermost CaptionScope; empty outside any.
QString& ScopedCaption()
{
    static QString caption;
    return caption;
}

}  // namespace

CaptionScope::CaptionScope(QString caption) : m_previous(std::exchange(ScopedCaption(), std::move(caption))) {}

CaptionScope::~CaptionScope()
{
    ScopedCaption() = std::move(m_previous);
}

Answer ShowMessage(const Request& request)
{
    Request shown = request;
    if (shown.caption.isEmpty()) {
        shown.caption = ScopedCaption();
    }
    if (g_presenter != nullptr) {
        return g_presenter->Show(shown);
    }
    WriteToStandardError(shown);
    return DefaultAnswer(shown.buttons);
}

Answer ShowMessage(const QString& text, Icon icon, Buttons buttons, const QString& caption)
{
    return ShowMessage(Request{text, caption, icon, buttons});
}

Answer DefaultAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    case Buttons::RetryCancel:
        return Answer::Retry;
    }
    return Answer::Ok;
}

QString OpenFailedText(const QString& fileName, const QString& cause)
{
    return WithCause(QStringLiteral("ファイル「%1」を開けませんでした。").arg(fileName), cause);
}

QString SaveFailedText(const QString& fileName, const QString& cause)
{
    return WithCause(QStringLiteral("ファイル「%1」を保存できませんでした。").arg(fileName), cause);
}

QString InvalidFileNameText(const QString& fileName, const QString& cause)
{
    return WithCause(QStringLiteral("ファイル「%1」を作成できませんでした。ファイル名が正しくありません。").arg(fileName),
                     cause);
}

}  // namespace Messages
