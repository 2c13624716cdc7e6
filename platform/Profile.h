#pragma once
// The application profile: sections and entries, as the original kept them in
// its registry key. The backend is QSettings in INI form under the
// organisation "Tavrel Inc."; tests install an in-memory backend.
//
// Integers are integers, decimals are text written with "%.6f", switches are
// integers or "ON"/"OFF" text, as each caller chooses. The default backend's
// file is "Tavrel Inc./<application name>.ini" in the user's configuration
// folder (QSettings::setPath moves it); sections are its groups, text is
// UTF-8. The application name is "Pondera" unless the program sets its own.

#include <QString>

namespace Profile {

class Backend {
public:
    virtual ~Backend() = default;
    // Null QString when the entry is absent.
    virtual QString Read(const QString& section, const QString& entry) const = 0;
    virtual void Write(const QString& section, const QString& entry, const QString& value) = 0;
    virtual void Remove(const QString& section, const QString& entry) = 0;
};

// The application name of the default backend's file. A program sets it
// before anything reads the profile; it does not move entries already written.
void SetApplicationName(const QString& name);
QString ApplicationName();

// Installs a backend (not owned); null restores the QSettings backend.
Backend* Install(Backend* backend);

// Integers: an entry that holds other text reads like atoi, from its leading
// number ("249.5" is 249, "abc" is 0), saturated to the int range.
int GetProfileInt(const QString& section, const QString& entry, int defaultValue);
bool WriteProfileInt(const QString& section, const QString& entry, int value);
QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue = {});
bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
// Decimals: read as text and parsed in the C locale (a leading number, like
// atof: "249.5" is 249.5, "abc" is 0); written with "%.6f".
double GetProfileDouble(const QString& section, const QString& entry, double defaultValue);
bool WriteProfileDouble(const QString& section, const QString& entry, double value);
// "ON"/"OFF" switches; anything else reads as the default (a switch that is
// off by default is on only for exactly "ON", one that is on by default is
// off only for exactly "OFF").
bool GetProfileSwitch(const QString& section, const QString& entry, bool defaultValue);
bool WriteProfileSwitch(const QString& section, const QString& entry, bool value);

// In-memory backend for tests; installs itself for its lifetime.
class MemoryProfile : public Backend {
public:
    MemoryProfile();
    ~MemoryProfile() override;
    MemoryProfile(const MemoryProfile&) = delete;
    MemoryProfile& operator=(const MemoryProfile&) = delete;
    QString Read(const QString& section, const QString& entry) const override;
    void Write(const QString& section, const QString& entry, const QString& value) override;
    void Remove(const QString& section, const QString& entry) override;

private:
    Backend* m_previous = nullptr;
    struct Impl;
    Impl* m_impl;
};

}  // namespace Profile
