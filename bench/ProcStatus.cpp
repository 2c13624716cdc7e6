/*
 * Scans the process status text line by line for the key as a prefix and parses the number behind
 * it; no file or no match gives -1.
 */
#include "bench/ProcStatus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

long StatusKb(const char* key)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return -1;
    }
    char line[256];
    long kb = -1;
    const size_t length = std::strlen(key);
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, key, length) == 0) {
            // strtol skips the blanks before the number and stops at the unit behind it.
            kb = std::strtol(line + length, nullptr, 10);
        }
    }
    std::fclose(status);
    return kb;
}
