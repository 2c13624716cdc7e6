/*
 * Holds one process-wide pointer to the installed probe; while it is null, Current answers with a
 * system probe built on first use.
 */
#include "core/document/MemoryProbe.h"

#include "core/document/ProcMemoryProbe.h"

namespace {

const MemoryProbe* g_installed = nullptr;

}  // namespace

const MemoryProbe& MemoryProbe::Current()
{
    static const ProcMemoryProbe systemProbe;
    return g_installed ? *g_installed : systemProbe;
}

const MemoryProbe* MemoryProbe::Install(const MemoryProbe* probe)
{
    const MemoryProbe* previous = g_installed;
    g_installed = probe;
    return previous;
}
