#pragma once

struct sqlite3;

// Replaces SQLite's LIKE on the connection (both "x LIKE p" and "x LIKE p ESCAPE e") by the program's own,
// which ignores the case of every letter of Latin-1 (à/À, è/È, ò/Ò, ç/Ç and the others) as SQLite's does
// for ASCII letters only. "%" matches any run of characters, "_" one character, the escape character makes
// the next one literal; NULL on either side gives NULL. Throws nothing; returns SQLite's result code.
int registerLikeFunction(sqlite3 *db);
