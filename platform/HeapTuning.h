#pragma once

// How the process's heap takes memory from the system, set up in the
// process itself. Loading a large drawing allocates and frees large blocks
// again and again (the maps' tables, read buffers, the element maps of
// undo snapshots); with glibc's defaults each such block above 128 KiB is
// mapped afresh and unmapped when freed, and every first touch of its
// pages is a page fault, which on a virtual machine is a trap into the
// host. Tuned, large blocks come from the heap and their pages stay with
// the process for the next one. The element maps' large blocks are asked
// for huge pages where they are made (platform/BlockMemory.h).
// Nothing is put into the environment, so the programs this one starts
// (the downloader, the mail program) get the environment it was given.
namespace HeapTuning {

// Sets the heap's thresholds. Call it first in main(), before any thread
// starts; it does nothing where the build replaces malloc (sanitizers).
void TuneHeap();

// Blocks up to this size come from the heap instead of mappings of their own.
inline constexpr int kMmapThreshold = 32 << 20;
// Free memory at the top of the heap is given back to the system only
// beyond this much.
inline constexpr int kTrimThreshold = 64 << 20;

}  // namespace HeapTuning
