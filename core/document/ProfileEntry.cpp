/*
 * Forwards each typed setting to the Profile function for its form, so a constant's section, entry
 * and fallback are used alike wherever it is read or written. The fallback goes along with reads;
 * writes pass just the value.
 */
#include "core/document/ProfileEntry.h"

#include "platform/Profile.h"

namespace {

// Decodes as UTF-8, so keys and fallbacks may hold characters outside ASCII.
QString Name(const char* text)
{
    return QString::fromUtf8(text);
}

}  // namespace

int ProfileInt::Read() const
{
    return Profile::GetProfileInt(Name(section), Name(entry), fallback);
}

void ProfileInt::Write(int value) const
{
    Profile::WriteProfileInt(Name(section), Name(entry), value);
}

double ProfileDecimal::Read() const
{
    return Profile::GetProfileDouble(Name(section), Name(entry), fallback);
}

void ProfileDecimal::Write(double value) const
{
    Profile::WriteProfileDouble(Name(section), Name(entry), value);
}

bool ProfileSwitch::Read() const
{
    return Profile::GetProfileSwitch(Name(section), Name(entry), fallback);
}

void ProfileSwitch::Write(bool on) const
{
    Profile::WriteProfileSwitch(Name(section), Name(entry), on);
}

QString ProfileText::Read() const
{
    return Profile::GetProfileString(Name(section), Name(entry), Name(fallback));
}

void ProfileText::Write(const QString& text) const
{
    Profile::WriteProfileString(Name(section), Name(entry), text);
}
