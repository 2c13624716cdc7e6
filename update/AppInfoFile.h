#pragma once
// The version-information file "appZrInfo2.dat" that the update server
// offers: an archive of the magic wide string "#CREATE_INFORMATION_EDITOR#",
// then a CVrdAppInfo (three wide strings, product and file version), then
// an optional tail for the downloader of exactly kTailBytes: the update
// cabinet's length (u32, little-endian) and its SHA-256 digest, optionally
// followed by the publisher's Ed25519 signature (kSignatureBytes, see
// UpdateSignature). Readers that stop after the file version never see the
// tail.

#include "update/CVrdAppInfo.h"

#include <QByteArray>
#include <QString>

// What the downloader needs to accept a fetched cabinet.
struct UpdateCabinetFacts {
    quint32 length = 0;
    QByteArray sha256;      // 32 bytes
    QByteArray signature;   // 64 bytes, or empty when the file carries none
    bool operator==(const UpdateCabinetFacts&) const = default;
};

namespace AppInfoFile {

inline constexpr char kFileName[] = "appZrInfo2.dat";
inline constexpr char kMagic[] = "#CREATE_INFORMATION_EDITOR#";
// The server's file is small; anything longer is not one.
inline constexpr qsizetype kMaxFileBytes = 64 * 1024;
inline constexpr qsizetype kDigestBytes = 32;
inline constexpr qsizetype kTailBytes = 4 + kDigestBytes;
inline constexpr qsizetype kSignatureBytes = 64;

enum class Outcome {
    read,
    wrongMagic,   // the first string is something else
    malformed,    // cut short, too long, a bad string, a tail of the wrong size
};

// Reads a whole file. On anything but `read` both outputs are untouched;
// `facts` is cleared when the file has no tail. Never throws.
Outcome Parse(const QByteArray& bytes, CVrdAppInfo& info, UpdateCabinetFacts* facts = nullptr);
// The file for `info`, with the tail when `facts` is given (the maker's
// tool and the tests); the signature follows when `facts` carries one.
QByteArray Write(const CVrdAppInfo& info, const UpdateCabinetFacts* facts = nullptr);

}  // namespace AppInfoFile
