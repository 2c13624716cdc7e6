/*
 * Moves numbers between line edits and variables, leaving format and parsing to NumberExchange and
 * adding the prompt and focus for a refused entry.
 */
#include "core/dialogs/widgets/FieldExchange.h"

#include "core/dialogs/NumberExchange.h"
#include "platform/Messages.h"

#include <QLineEdit>

namespace {

// The result is false in all cases, so a Take function can write "parsed or refused" as one
// expression: Refuse runs only when parsing failed, and its false becomes the answer.
bool Refuse(QLineEdit* edit, const QString& prompt)
{
    Messages::ShowMessage(prompt, Messages::Icon::Warning, Messages::Buttons::Ok);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return false;
}

}  // namespace

void FieldExchange::ShowDecimal(QLineEdit* edit, double value)
{
    edit->setText(NumberExchange::FormatDecimal(value));
}

void FieldExchange::ShowUnsigned(QLineEdit* edit, UINT value)
{
    edit->setText(NumberExchange::FormatUnsigned(value));
}

bool FieldExchange::TakeDecimal(QLineEdit* edit, double& value)
{
    return NumberExchange::ParseDecimal(edit->text(), value) || Refuse(edit, NumberExchange::DecimalPrompt());
}

bool FieldExchange::TakeUnsigned(QLineEdit* edit, UINT& value)
{
    return NumberExchange::ParseUnsigned(edit->text(), value) || Refuse(edit, NumberExchange::UnsignedPrompt());
}
