#pragma once
// The memory figures that decide when the oldest undo snapshot is dropped:
// the working set of this process and the memory load of the system. The
// document asks the installed probe; tests install one with fixed figures.
// A figure the probe cannot obtain makes its check skip.

#include <QtGlobal>

class MemoryProbe {
public:
    virtual ~MemoryProbe() = default;

    // Resident memory of this process in bytes; false when unknown.
    virtual bool WorkingSetBytes(quint64& bytes) const = 0;
    // Share of the system memory in use, 0 to 100; false when unknown.
    virtual bool MemoryLoadPercent(unsigned& percent) const = 0;

    // The probe documents use: the one installed, else the system's figures.
    static const MemoryProbe& Current();
    // Installs a probe (not owned); null restores the system's figures.
    // Returns the probe installed before.
    static const MemoryProbe* Install(const MemoryProbe* probe);
};
