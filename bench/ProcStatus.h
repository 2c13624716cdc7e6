#pragma once
// Memory figures of the running process for the benchmarks, read from
// /proc/self/status.

// The value in KiB of one field ("VmRSS:" the resident size, "VmHWM:" its
// peak), or -1 when the field cannot be read.
long StatusKb(const char* key);
