#pragma once
// The texts of the program by numeric ID, in place of string resources.
// Each library registers its own table while it loads (a Registration
// object at namespace scope) and withdraws it when it unloads. A text may
// carry the placeholders "%1" and "%2", which Format fills in. Used on the
// user-interface thread only.

#include "platform/WinTypes.h"

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

class StringTable {
public:
    using Entry = std::pair<UINT, const char16_t*>;

    // Adds the texts for the object's lifetime; an ID registered twice keeps
    // the later text until that registration ends.
    class Registration {
    public:
        Registration(std::initializer_list<Entry> entries);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        std::vector<Entry> m_entries;
    };

    // The text of the ID; empty when no loaded library has it.
    static QString Text(UINT id);
    // The text with "%1" and "%2" replaced by the arguments (each
    // placeholder as often as it occurs; the arguments are not scanned).
    static QString Format(UINT id, const QString& first, const QString& second = QString());
    static bool Contains(UINT id);
};
