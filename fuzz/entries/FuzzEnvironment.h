#pragma once
// What the fuzz entries need around one input: the application object made
// once per process (on the offscreen platform); for each input a scope that
// records message boxes instead of showing them and answers profile reads
// from memory; and, for entries that read into a document, a scope that
// fills the code tables as start-up fills them and puts them back after,
// so that no input changes what the next one meets.

#include "figures/codes/CodeTablesGuard.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace FuzzEnvironment {

// Creates the application object when the process has none (the fuzz
// targets; the test programs bring their own). Later calls return at once.
void Prepare();

// The input as a byte array sharing the caller's memory (no copy).
QByteArray Bytes(const uint8_t* data, size_t size);

// Lives for one input of every entry.
class InputScope {
public:
    InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

private:
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
};

// Fills the process-wide code tables as start-up fills them (each table
// replaced): built once, then copied from what was built.
void FillStartupTables();

// For entries whose reader only looks the code tables up (the DXF import):
// fills them as start-up fills them the first time, and leaves them so for
// every later input, which pays nothing for them.
void KeepStartupTables();

// Lives for one input of an entry that reads into a document. Filling the
// tables costs about a millisecond under the sanitizers, so readers that
// use no code table go without.
class StartupTablesScope {
public:
    StartupTablesScope();
    StartupTablesScope(const StartupTablesScope&) = delete;
    StartupTablesScope& operator=(const StartupTablesScope&) = delete;

private:
    CodeTablesGuard m_tables;
};

}  // namespace FuzzEnvironment
