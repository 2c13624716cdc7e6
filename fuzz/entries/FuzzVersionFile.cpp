/*
 * Parses the bytes, writes the result out and parses that again, aborting if the second reading
 * fails or differs in the info or the cabinet facts.
 */
#include "fuzz/entries/FuzzVersionFile.h"

#include "fuzz/entries/FuzzEnvironment.h"
#include "update/AppInfoFile.h"

#include <cstdlib>

void FuzzVersionFile(const uint8_t* data, size_t size)
{
    FuzzEnvironment::InputScope scope;
    CVrdAppInfo info;
    UpdateCabinetFacts facts;
    if (AppInfoFile::Parse(FuzzEnvironment::Bytes(data, size), info, &facts) != AppInfoFile::Outcome::read) {
        return;   // a clean refusal
    }
    // Facts of length 0 count as absent and are not written.
    const QByteArray written = AppInfoFile::Write(info, facts.length != 0 ? &facts : nullptr);
    CVrdAppInfo reread;
    UpdateCabinetFacts rereadFacts;
    if (AppInfoFile::Parse(written, reread, &rereadFacts) != AppInfoFile::Outcome::read || !reread.Equals(info) ||
        !(rereadFacts == facts)) {
        std::abort();   // what the writer wrote the reader must take back unchanged
    }
}
