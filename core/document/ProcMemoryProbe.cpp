/*
 * Reads a small /proc text whole, picks named lines out of it and turns their kibibyte values into
 * bytes or a percentage. Both public readings go through ReadProcFile and FindKibibytes and report
 * failure by returning false, with the caller's output left unchanged.
 */
#include "core/document/ProcMemoryProbe.h"

#include <QFile>

#include <cstring>
#include <limits>

namespace {

// The /proc files are a few kilobytes; more than this is not theirs.
constexpr qint64 kMaxProcFileBytes = 1 << 16;

bool ReadProcFile(const char* path, QByteArray& text)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // /proc files report size 0: read until the end.
    text = file.read(kMaxProcFileBytes);
    return !text.isEmpty();
}

}  // namespace

bool ProcMemoryProbe::FindKibibytes(const QByteArray& text, const char* name, quint64& kibibytes)
{
    // The colon belongs to the key, so a name that is merely the beginning of a longer one does
    // not match.
    const QByteArray key = QByteArray(name) + ':';
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0) {
            end = text.size();
        }
        const QByteArray line = text.mid(at, end - at);
        if (line.startsWith(key)) {
            // For "VmRSS:   1234 kB" the value becomes "1234 kB", loses its unit and is trimmed
            // again to "1234".
            QByteArray value = line.mid(key.size()).trimmed();
            if (value.endsWith("kB")) {
                value.chop(2);
            }
            bool ok = false;
            const quint64 parsed = value.trimmed().toULongLong(&ok);
            // The first line with the key decides: an unreadable number fails the search instead
            // of trying later lines.
            if (!ok) {
                return false;
            }
            kibibytes = parsed;
            return true;
        }
        at = end + 1;
    }
    return false;
}

bool ProcMemoryProbe::LoadFromMeminfo(const QByteArray& meminfo, unsigned& percent)
{
    quint64 total = 0;
    quint64 available = 0;
    if (!FindKibibytes(meminfo, "MemTotal", total) || !FindKibibytes(meminfo, "MemAvailable", available) ||
        total == 0) {
        return false;
    }
    // The comparison keeps the unsigned subtraction from wrapping. With 8000 in total and 2000
    // available, 6000 are used and the load is 75; fractions are cut off.
    const quint64 used = available >= total ? 0 : total - available;
    // used <= total < 2^54 (kibibytes), so used * 100 cannot overflow.
    percent = static_cast<unsigned>(used * 100 / total);
    return true;
}

bool ProcMemoryProbe::WorkingSetBytes(quint64& bytes) const
{
    QByteArray status;
    quint64 kibibytes = 0;
    if (!ReadProcFile("/proc/self/status", status) || !FindKibibytes(status, "VmRSS", kibibytes) ||
        kibibytes > std::numeric_limits<quint64>::max() / 1024) {
        // The limit on kibibytes keeps the multiplication by 1024 below within 64 bits.
        return false;
    }
    bytes = kibibytes * 1024;
    return true;
}

bool ProcMemoryProbe::MemoryLoadPercent(unsigned& percent) const
{
    QByteArray meminfo;
    return ReadProcFile("/proc/meminfo", meminfo) && LoadFromMeminfo(meminfo, percent);
}
