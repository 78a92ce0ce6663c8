#pragma once
// Users' passwords as salted PBKDF2-SHA256 hashes, kept in the text column
// that once held them in clear:
//   pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>
// A stored value without that prefix is a clear password of an older file; it
// is compared as it is and then replaced by its hash (the caller writes it).
// Clear passwords are never kept, shown or logged by these routines.

#include <QString>

inline constexpr int kPwHashIterations = 100000;

// Whether a stored value is a hash of this form (and not a clear password).
bool pwIsHash(const QString& stored);
// A new hash of the password with a fresh random salt.
QString pwMakeHash(const QString& password, int iterations = kPwHashIterations);
// Whether the entered password matches the stored value (a hash, or a clear
// legacy value). A blank stored value matches nothing; a damaged hash matches
// nothing.
bool pwMatches(const QString& stored, const QString& entered);
