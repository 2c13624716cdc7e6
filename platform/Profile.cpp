#include "platform/Profile.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <locale.h>
#include <map>
#include <memory>
#include <utility>

namespace Profile {

namespace {

// The profile's application name: the INI file's base name below "Tavrel Inc.".
QString& ApplicationNameValue()
{
    static QString name = QStringLiteral("Pondera");
    return name;
}

// The application profile in INI form. A QSettings object is made per call,
// so a path set with QSettings::setPath takes effect at once; Qt shares the
// parsed file between them. Each write is flushed, as registry writes were.
class SettingsBackend : public Backend {
public:
    QString Read(const QString& section, const QString& entry) const override
    {
        const QVariant value = Settings()->value(Key(section, entry));
        if (!value.isValid()) {
            return {};
        }
        // A hand-edited value with unquoted commas comes back as a list.
        QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", "))
                                                                 : value.toString();
        // Present but empty must differ from absent.
        return text.isNull() ? QStringLiteral("") : text;
    }

    void Write(const QString& section, const QString& entry, const QString& value) override
    {
        const std::unique_ptr<QSettings> settings = Settings();
        settings->setValue(Key(section, entry), value);
        settings->sync();
    }

    void Remove(const QString& section, const QString& entry) override
    {
        const std::unique_ptr<QSettings> settings = Settings();
        settings->remove(Key(section, entry));
        settings->sync();
    }

private:
    // Returned through a pointer: QSettings can be neither copied nor moved.
    static std::unique_ptr<QSettings> Settings()
    {
        auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                    QStringLiteral("Tavrel Inc."), ApplicationNameValue());
        // One file, like the one registry key: no organisation-wide or system files mixed in.
        settings->setFallbacksEnabled(false);
        return settings;
    }
    static QString Key(const QString& section, const QString& entry) { return section + QLatin1Char('/') + entry; }
};

SettingsBackend g_settingsBackend;
Backend* g_backend = &g_settingsBackend;

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The leading integer of `text`, like atoi but saturated instead of undefined
// on overflow; 0 when the text does not start with a number.
int LeadingInt(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const char* it = bytes.constData();
    const char* end = it + bytes.size();
    while (it != end && IsCSpace(*it)) {
        ++it;
    }
    bool negative = false;
    if (it != end && (*it == '+' || *it == '-')) {
        negative = *it == '-';
        ++it;
    }
    long long magnitude = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; it != end && *it >= '0' && *it <= '9'; ++it) {
        magnitude = std::min(magnitude * 10 + (*it - '0'), limit);
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// The leading decimal number of `text`, exactly as atof reads it but in the C
// locale whatever the process locale (Qt sets the user's locale at start-up).
double LeadingDouble(const QString& text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const QByteArray bytes = text.toUtf8();
    return strtod_l(bytes.constData(), nullptr, cLocale);
}

// printf's "%.6f" in the C locale; to_chars gives the same exactly rounded digits.
QString SixDecimals(double value)
{
    char buffer[400];   // the largest double has 309 integer digits
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

}  // namespace

void SetApplicationName(const QString& name)
{
    ApplicationNameValue() = name;
}

QString ApplicationName()
{
    return ApplicationNameValue();
}

Backend* Install(Backend* backend)
{
    Backend* previous = g_backend == &g_settingsBackend ? nullptr : g_backend;
    g_backend = backend != nullptr ? backend : &g_settingsBackend;
    return previous;
}

int GetProfileInt(const QString& section, const QString& entry, int defaultValue)
{
    const QString text = g_backend->Read(section, entry);
    return text.isNull() ? defaultValue : LeadingInt(text);
}

bool WriteProfileInt(const QString& section, const QString& entry, int value)
{
    g_backend->Write(section, entry, QString::number(value));
    return true;
}

QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue)
{
    const QString text = g_backend->Read(section, entry);
    return text.isNull() ? defaultValue : text;
}

bool WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    g_backend->Write(section, entry, value.isNull() ? QStringLiteral("") : value);
    return true;
}

double GetProfileDouble(const QString& section, const QString& entry, double defaultValue)
{
    const QString text = g_backend->Read(section, entry);
    return text.isNull() ? defaultValue : LeadingDouble(text);
}

bool WriteProfileDouble(const QString& section, const QString& entry, double value)
{
    g_backend->Write(section, entry, SixDecimals(value));
    return true;
}

bool GetProfileSwitch(const QString& section, const QString& entry, bool defaultValue)
{
    const QString text = g_backend->Read(section, entry);
    return defaultValue ? text != QLatin1String("OFF") : text == QLatin1String("ON");
}

bool WriteProfileSwitch(const QString& section, const QString& entry, bool value)
{
    g_backend->Write(section, entry, value ? QStringLiteral("ON") : QStringLiteral("OFF"));
    return true;
}

struct MemoryProfile::Impl {
    std::map<std::pair<QString, QString>, QString> entries;
};

MemoryProfile::MemoryProfile() : m_impl(new Impl)
{
    m_previous = Install(this);
}

MemoryProfile::~MemoryProfile()
{
    Install(m_previous);
    delete m_impl;
}

QString MemoryProfile::Read(const QString& section, const QString& entry) const
{
    const auto found = m_impl->entries.find({section, entry});
    return found == m_impl->entries.end() ? QString() : found->second;
}

void MemoryProfile::Write(const QString& section, const QString& entry, const QString& value)
{
    m_impl->entries[{section, entry}] = value.isNull() ? QStringLiteral("") : value;
}

void MemoryProfile::Remove(const QString& section, const QString& entry)
{
    m_impl->entries.erase({section, entry});
}

}  // namespace Profile
