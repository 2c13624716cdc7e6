#pragma once
// The one service for modal message boxes. Libraries call ShowMessage; the
// GUI installs a Qt implementation, tests install a recorder with scripted
// answers. With neither installed, the text goes to standard error and the
// default button is returned.

#include <QString>

namespace Messages {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct Request {
    QString text;
    QString caption;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};

class Presenter {
public:
    virtual ~Presenter() = default;
    virtual Answer Show(const Request& request) = 0;
};

// Installs the presenter (not owned); null restores the standard-error default.
// Returns the previously installed presenter.
Presenter* Install(Presenter* presenter);
Presenter* Installed();

Answer ShowMessage(const Request& request);
Answer ShowMessage(const QString& text, Icon icon = Icon::Warning, Buttons buttons = Buttons::Ok,
                   const QString& caption = {});

// For its lifetime, a message shown without a caption of its own takes this
// one: a reader's own messages (which know no file) then name the file being
// read in their title. Scopes nest; the innermost wins.
class CaptionScope {
public:
    explicit CaptionScope(QString caption);
    ~CaptionScope();
    CaptionScope(const CaptionScope&) = delete;
    CaptionScope& operator=(const CaptionScope&) = delete;

private:
    QString m_previous;
};

// The default button of a button set (Ok, Ok, Yes, Yes, Retry).
Answer DefaultAnswer(Buttons buttons);

// The program's own prompts for a failed open or save; they name the file and the cause.
QString OpenFailedText(const QString& fileName, const QString& cause);
QString SaveFailedText(const QString& fileName, const QString& cause);
// The prompt for a save target that cannot be created (an invalid file name).
QString InvalidFileNameText(const QString& fileName, const QString& cause);

}  // namespace Messages
