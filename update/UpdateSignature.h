#pragma once
// The proof that an update comes from its publisher: an Ed25519 signature,
// made with the publisher's private key (scripts/sign-update), over the
// update cabinet's length and SHA-256 digest and the offered version
// numbers. The public key is built into each program (the CMake cache entry
// VRD_UPDATE_PUBLIC_KEY) and installed once at start; without one, updates
// are not configured and nothing is fetched. OpenSSL does the arithmetic.

#include "platform/WinTypes.h"

#include <QByteArray>

struct UpdateCabinetFacts;

class UpdateSignature {
public:
    static constexpr qsizetype kPublicKeyBytes = 32;
    static constexpr qsizetype kSignatureBytes = 64;
    // The first bytes of every signed message, so a signature made for
    // anything else never verifies here.
    static constexpr char kContext[] = "VRDUPD01";

    // --- The key of this program ---
    // Installs the key given as 64 hexadecimal digits; an empty or malformed
    // text installs none (and a malformed one gives false).
    static bool InstallPublicKey(const QByteArray& hexKey);
    static bool HasPublicKey();

    // --- Messages and checks ---
    // The bytes signed: the context, the cabinet's length (u32), its digest
    // (32 bytes), the product and the file version (u32), little-endian.
    static QByteArray SignedBytes(const UpdateCabinetFacts& facts, DWORD productVersion, DWORD fileVersion);
    // True only when a key is installed and `signature` is its signature of
    // `message`.
    static bool Verify(const QByteArray& message, const QByteArray& signature);
};
