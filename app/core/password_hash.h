#pragma once

#include <QString>

// Account passwords are stored only in this form:
//   "pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>"
// PBKDF2-HMAC-SHA256 with a random 16-byte salt and a 32-byte key. A value is taken to be in this form
// only when every piece is well formed (the salt and key decode to exactly 16 and 32 bytes), so a password
// typed in an older version and stored in the clear is never mistaken for a hash. A hash whose work factor lies
// outside 1,000 … 10,000,000 is malformed: it matches no password.
// Every verification costs one key derivation at the current work factor, whatever the stored form, so that
// the time of an answer does not tell a wrong password from an unknown account.
QString hashPassword(const QString &password);
bool verifyPassword(const QString &password, const QString &stored);
bool isPasswordHash(const QString &stored);
// Spends the work of one verification and keeps nothing: the check of a user name that has no account.
void spendPasswordCheck(const QString &password);

// Work factor of new hashes. Verification always uses the factor stored in the hash itself.
int passwordHashIterations();
// Lowers the work factor for test runs, where many databases are created (not below 1,000); a value below 1,000
// restores the default.
void setPasswordHashIterations(int iterations);
// How many key derivations the process has run: what a check of the sign-in's cost can count.
int passwordDerivationCount();
