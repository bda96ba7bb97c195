#pragma once

#include <string_view>

struct sqlite3;

// Replaces SQLite's LIKE on the connection (both "x LIKE p" and "x LIKE p ESCAPE e") by the program's own,
// which ignores the case of every letter of Latin-1 (à/À, è/È, ò/Ò, ç/Ç and the others) as SQLite's does
// for ASCII letters only. "%" matches any run of characters, "_" one character, the escape character makes
// the next one literal; NULL on either side gives NULL. Throws nothing; returns SQLite's result code.
int registerLikeFunction(sqlite3 *db);

// Whether UTF-8 `text` matches the LIKE `pattern` (no escape character): the same answer, from the same code, as
// "text LIKE pattern" on a connection set up by registerLikeFunction, for a pattern within the connection's limit
// of its length (a longer one is an error there).
bool likeMatches(std::string_view pattern, std::string_view text);
