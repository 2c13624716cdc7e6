#pragma once
// One key of the application profile together with the form its value is
// kept in and the value a reader takes when the key is absent. The settings
// pages that write a section and the code that reads it use the same
// constant, so key name, form and default cannot drift apart.

#include <QString>

// An integer ("SaveState", "PenColor", ...).
struct ProfileInt {
    const char* section;
    const char* entry;
    int fallback;

    int Read() const;
    void Write(int value) const;
};

// A decimal kept as text written with "%.6f"; read like atof.
struct ProfileDecimal {
    const char* section;
    const char* entry;
    double fallback;

    double Read() const;
    void Write(double value) const;
};

// A switch kept as the text "ON" or "OFF": one that is off by default is
// on only for exactly "ON", one that is on by default off only for "OFF".
struct ProfileSwitch {
    const char* section;
    const char* entry;
    bool fallback;

    bool Read() const;
    void Write(bool on) const;
};

// A text; section, entry and fallback are UTF-8.
struct ProfileText {
    const char* section;
    const char* entry;
    const char* fallback;

    QString Read() const;
    void Write(const QString& text) const;
};
