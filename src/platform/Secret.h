#pragma once
// Stored secrets (operator code, service login): salted hashes, never clear text,
// compared without early exit.
#include <QString>

namespace rux::platform {

// Prefix that marks a stored hash, so a clear value in an older file is recognised.
inline constexpr const char* kSecretPrefix = "$rux1$";

// "$rux1$<salt hex>$<sha-256 hex of salt + text>" with a fresh random salt.
QString HashSecret(const QString& clear);
bool IsHashedSecret(const QString& stored);
// True when entered matches stored; stored may be a hash or (older files) the clear text.
// Constant time in the length of the compared digests.
bool VerifySecret(const QString& stored, const QString& entered);

} // namespace rux::platform
