/*
 * Holds the installed public key, builds the message that a signature covers, and checks
 * signatures through OpenSSL's EVP interface. InstallPublicKey must have stored a key before
 * Verify can succeed; SignedBytes needs no key and only lays out the bytes.
 */
#include "update/UpdateSignature.h"

#include "update/AppInfoFile.h"

#include <openssl/evp.h>

#include <QtEndian>

#include <cctype>

#include <memory>

namespace {

QByteArray& InstalledKey()
{
    static QByteArray key;   // raw 32 bytes, or empty
    return key;
}

void AppendU32(QByteArray& bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

bool UpdateSignature::InstallPublicKey(const QByteArray& hexKey)
{
    // Cleared before any check, so a refused key never leaves an earlier one in force.
    InstalledKey().clear();
    if (hexKey.isEmpty()) {
        return true;
    }
    if (hexKey.size() != 2 * kPublicKeyBytes) {
        return false;
    }
    // fromHex skips characters that are not hex digits, so they are refused here; otherwise the
    // key could come out shorter than 32 bytes.
    for (const char c : hexKey) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    InstalledKey() = QByteArray::fromHex(hexKey);
    return true;
}

bool UpdateSignature::HasPublicKey()
{
    return InstalledKey().size() == kPublicKeyBytes;
}

QByteArray UpdateSignature::SignedBytes(const UpdateCabinetFacts& facts, DWORD productVersion, DWORD fileVersion)
{
    QByteArray bytes(kContext);
    AppendU32(bytes, facts.length);
    // Padded with NULs or cut to exactly the digest's length, so the versions after it keep fixed
    // positions.
    bytes += facts.sha256.leftJustified(AppInfoFile::kDigestBytes, '\0', true);
    AppendU32(bytes, productVersion);
    AppendU32(bytes, fileVersion);
    return bytes;
}

bool UpdateSignature::Verify(const QByteArray& message, const QByteArray& signature)
{
    const QByteArray& raw = InstalledKey();
    if (raw.size() != kPublicKeyBytes || signature.size() != kSignatureBytes) {
        return false;
    }
    const std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(raw.constData()), raw.size()));
    const std::unique_ptr<EVP_MD_CTX, MdCtxFree> context(EVP_MD_CTX_new());
    if (key == nullptr || context == nullptr) {
        return false;
    }
    // Ed25519 signs the message itself: no separate digest is named.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return false;
    }
    // The result is 1 for a match, 0 for a mismatch and can be negative for other errors, so only
    // 1 counts.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            static_cast<size_t>(signature.size()),
                            reinterpret_cast<const unsigned char*>(message.constData()),
                            static_cast<size_t>(message.size())) == 1;
}
