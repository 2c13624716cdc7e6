#pragma once
// Memory figures of a Linux system read from /proc: the resident set of this
// process (VmRSS of /proc/self/status) as the working set, and the memory
// load as the share of MemTotal that is not MemAvailable (/proc/meminfo).

#include "core/document/MemoryProbe.h"

#include <QByteArray>

class ProcMemoryProbe : public MemoryProbe {
public:
    bool WorkingSetBytes(quint64& bytes) const override;
    bool MemoryLoadPercent(unsigned& percent) const override;

    // --- Parsing, open to tests ---
    // The value of a "Name:   1234 kB" line in kibibytes; false when absent.
    static bool FindKibibytes(const QByteArray& text, const char* name, quint64& kibibytes);
    static bool LoadFromMeminfo(const QByteArray& meminfo, unsigned& percent);
};
