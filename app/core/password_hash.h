#pragma once

#include <QString>

// Account passwords are stored only in this form:
//   "pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>"
// PBKDF2-HMAC-SHA256 with a random 16-byte salt and a 32-byte key. A value is taken to be in this form
// only when every piece is well formed (the salt and key decode to exactly 16 and 32 bytes), so a password
// typed in an older version and stored in the clear is never mistaken for a hash.
QString hashPassword(const QString &password);
bool verifyPassword(const QString &password, const QString &stored);
bool isPasswordHash(const QString &stored);

// Work factor of new hashes. Verification always uses the factor stored in the hash itself.
int passwordHashIterations();
// Lowers the work factor for test runs, where many databases are created; a value below 1 restores the default.
void setPasswordHashIterations(int iterations);
