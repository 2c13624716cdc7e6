/*
 * Reads and writes the update information file: a magic string, the serialized CVrdAppInfo, then
 * optionally the cabinet's length and SHA-256 digest, and after those optionally a signature.
 * Parse and Write must keep the same field order, since Parse tells the optional parts apart only
 * by the number of bytes left.
 */
#include "update/AppInfoFile.h"

#include "platform/CArchive.h"
#include "platform/CException.h"

#include <QBuffer>

#include <cassert>

namespace AppInfoFile {

// Works on local copies and assigns the outputs only at the end, so on any outcome but read the
// caller's objects stay unchanged. A file without the tail resets facts to its defaults.
Outcome Parse(const QByteArray& bytes, CVrdAppInfo& info, UpdateCabinetFacts* facts)
{
    if (bytes.size() > kMaxFileBytes) {
        return Outcome::malformed;
    }
    QByteArray data = bytes;
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    CVrdAppInfo read;
    UpdateCabinetFacts tail;
    try {
        CArchive ar(&device, CArchive::load);
        QString magic;
        ar >> magic;
        if (magic != QLatin1String(kMagic)) {
            return Outcome::wrongMagic;
        }
        read.Serialize(ar);
        const qint64 left = ar.BytesLeft();
        // Only three remainders are valid: nothing, the tail, or the tail with a signature. A
        // single stray byte makes the file malformed.
        if (left != 0 && left != kTailBytes && left != kTailBytes + kSignatureBytes) {
            return Outcome::malformed;
        }
        if (left >= kTailBytes) {
            std::uint32_t length = 0;
            ar >> length;
            tail.length = length;
            tail.sha256.resize(kDigestBytes);
            ar.Read(tail.sha256.data(), kDigestBytes);
            if (tail.length == 0) {
                return Outcome::malformed;   // no cabinet is empty
            }
            if (left == kTailBytes + kSignatureBytes) {
                tail.signature.resize(kSignatureBytes);
                ar.Read(tail.signature.data(), kSignatureBytes);
            }
        }
        ar.Close();
    } catch (const CException&) {
        return Outcome::malformed;
    }
    info = read;
    if (facts) {
        *facts = tail;
    }
    return Outcome::read;
}

QByteArray Write(const CVrdAppInfo& info, const UpdateCabinetFacts* facts)
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    CArchive ar(&device, CArchive::store);
    ar << QString::fromLatin1(kMagic);
    CVrdAppInfo stored(info);   // Serialize serves both directions and is not const
    stored.Serialize(ar);
    if (facts) {
        // The write below takes kDigestBytes from this buffer whatever its size, so the caller
        // must supply exactly that many.
        assert(facts->sha256.size() == kDigestBytes);
        ar << std::uint32_t{facts->length};
        ar.Write(facts->sha256.constData(), kDigestBytes);
        if (!facts->signature.isEmpty()) {
            assert(facts->signature.size() == kSignatureBytes);
            ar.Write(facts->signature.constData(), kSignatureBytes);
        }
    }
    ar.Close();
    return bytes;
}

}  // namespace AppInfoFile
