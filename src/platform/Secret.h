#pragma once
// Stored secrets (operator code, service login): slow salted hashes, never clear text,
// compared without early exit.
//
// New secrets are stored as Argon2id hashes in libsodium's text form, which carries its
// salt and its cost parameters:
//
//   $argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$<hash>
//
// so a hash verifies whatever the cost was when it was made. Hashes of the older form
// "$rux1$<salt hex>$<sha-256 hex>" (one round of salted SHA-256: far too fast against a
// stolen file) still verify; they are replaced as soon as the clear text is at hand.
#include <QString>
#include <cstddef>

namespace rux::platform {

// Prefix of the older, fast hashes.
inline constexpr const char* kSecretPrefix = "$rux1$";
// Prefix of the current hashes.
inline constexpr const char* kSecretArgon2Prefix = "$argon2id$";

// Cost of the key derivation for new hashes. Interactive: what the lane uses, 8 MiB and
// sixteen passes: the work of libsodium's interactive limits (64 MiB, two passes; memory
// times passes) with an eighth of their memory, so that checking the operator code adds
// little to the lane's memory. Hashes made at an earlier, larger memory (64 MiB, 32 MiB)
// verify at their own cost and are stored anew where the lane keeps the code itself.
// Minimum: the smallest the derivation accepts, for tests only, so that a hash takes no
// time.
enum class SecretHashCost { Interactive, Minimum };
inline constexpr unsigned long long kSecretInteractivePasses = 16;
inline constexpr std::size_t kSecretInteractiveMemory = 8u * 1024u * 1024u;
void SetSecretHashCost(SecretHashCost cost);

// The stored form of a new secret (Argon2id, fresh random salt). Empty when the hash
// could not be made (out of memory): the caller must then store nothing.
QString HashSecret(const QString& clear);
// True for a stored hash of either form.
bool IsHashedSecret(const QString& stored);
// True when a stored value is not in the current form (clear text, the older hash, or an
// Argon2id hash that needs more memory than the lane's cost, as made before it was
// lowered): once the clear text has been verified against it, it should be stored anew.
bool SecretNeedsRehash(const QString& stored);
// True when entered matches stored; stored may be a hash of either form or (older files)
// the clear text. The comparison takes the same time wherever the first difference is.
bool VerifySecret(const QString& stored, const QString& entered);

} // namespace rux::platform
