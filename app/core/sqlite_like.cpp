#include "sqlite_like.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>

namespace {

using Byte = unsigned char;

// The next code point of UTF-8 text; plain ASCII takes the first branch and nothing else. A malformed
// sequence gives its lead byte, so that every input moves forward.
inline std::uint32_t nextCodePoint(const Byte *&p, const Byte *end)
{
    const std::uint32_t lead = *p++;
    if (lead < 0x80)
        return lead;
    int more = 0;
    std::uint32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        c = lead & 0x07;
    } else {
        return lead;
    }
    const Byte *q = p;
    for (int i = 0; i < more; ++i) {
        if (q == end || (*q & 0xC0) != 0x80)
            return lead;
        c = (c << 6) | (*q++ & 0x3F);
    }
    p = q;
    return c;
}

// Lower case for ASCII and Latin-1 letters: A-Z and À-Þ (except ×) move by 0x20.
inline std::uint32_t foldCase(std::uint32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    return c;
}

bool matches(const Byte *p, const Byte *pEnd, const Byte *s, const Byte *sEnd, std::uint32_t escape)
{
    // Greedy matching with one point of return: the text position after the last "%" moves on by one
    // character each time what follows the "%" fails. Enough for LIKE, where "%" is the only repetition.
    const Byte *starPattern = nullptr;
    const Byte *starText = nullptr;
    while (true) {
        if (p != pEnd) {
            const Byte *next = p;
            std::uint32_t pc = nextCodePoint(next, pEnd);
            bool literal = false;
            if (escape != 0 && pc == escape) {
                if (next == pEnd)
                    return false; // an escape at the end matches nothing, as in SQLite
                pc = nextCodePoint(next, pEnd);
                literal = true;
            }
            if (!literal && pc == '%') {
                p = next;
                starPattern = p;
                starText = s;
                continue;
            }
            if (s != sEnd) {
                const Byte *afterText = s;
                const std::uint32_t sc = nextCodePoint(afterText, sEnd);
                if ((!literal && pc == '_') || pc == sc || foldCase(pc) == foldCase(sc)) {
                    p = next;
                    s = afterText;
                    continue;
                }
            }
        } else if (s == sEnd) {
            return true;
        }
        // A mismatch, or pattern done with text left: go back to the last "%" and let it take one more character.
        if (!starPattern || starText == sEnd)
            return false;
        nextCodePoint(starText, sEnd);
        p = starPattern;
        s = starText;
    }
}

inline Byte foldAscii(Byte c)
{
    return c >= 'A' && c <= 'Z' ? Byte(c + 0x20) : c;
}

// Lower case at the level of UTF-8 bytes: ASCII letters, and the second byte of À-Þ (except ×), whose
// first byte is 0xC3 in upper and lower case alike and whose second byte moves by 0x20.
inline Byte foldByte(Byte previous, Byte b)
{
    if (b < 0x80)
        return foldAscii(b);
    if (previous == 0xC3 && b <= 0x9E && b != 0x97)
        return Byte(b + 0x20);
    return b;
}

// Whether n bytes of text at t equal the n bytes of the literal at l, folded. The first byte of the literal
// starts a character, so it needs no byte before it to be folded; neither does the text's when they match.
bool equalFolded(const Byte *t, const Byte *l, std::ptrdiff_t n)
{
    Byte previousT = 0;
    Byte previousL = 0;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        if (foldByte(previousT, t[i]) != foldByte(previousL, l[i]))
            return false;
        previousT = t[i];
        previousL = l[i];
    }
    return true;
}

// The fast path of the usual patterns: a text without wildcards, with or without a "%" before and after it
// ("%rossi%", "%nicolò%", "%/03/2025", "2025-03-%", "marzo 2025"), compared byte by byte with the case of
// ASCII and Latin-1 letters folded. UTF-8 is self-synchronising: a literal that starts a character can only
// match where a character starts, so this gives the same answer as the general match. Answers -1 when the
// pattern has another shape.
int matchLiteral(const Byte *p, const Byte *pEnd, const Byte *s, const Byte *sEnd)
{
    const bool anyBefore = p != pEnd && *p == '%';
    const Byte *literal = anyBefore ? p + 1 : p;
    const bool anyAfter = pEnd - literal >= 1 && pEnd[-1] == '%';
    const Byte *literalEnd = anyAfter ? pEnd - 1 : pEnd;
    if (literal < literalEnd && (*literal & 0xC0) == 0x80)
        return -1; // not a character's first byte
    for (const Byte *q = literal; q < literalEnd; ++q) {
        if (*q == '%' || *q == '_')
            return -1;
    }
    const std::ptrdiff_t n = literalEnd - literal;
    const std::ptrdiff_t length = sEnd - s;
    if (length < n)
        return 0;
    if (!anyBefore && !anyAfter)
        return length == n && equalFolded(s, literal, n) ? 1 : 0;
    if (!anyBefore)
        return equalFolded(s, literal, n) ? 1 : 0;
    if (!anyAfter)
        return equalFolded(sEnd - n, literal, n) ? 1 : 0;
    if (n == 0)
        return 1;
    const Byte first = foldByte(0, *literal);
    for (const Byte *start = s; sEnd - start >= n; ++start) {
        if (foldByte(0, *start) == first && equalFolded(start, literal, n))
            return 1;
    }
    return 0;
}

// "text LIKE pattern" on UTF-8 bytes, with an escape character or 0 for none: the fast path when the pattern has
// its shape, else the general match.
bool likeMatchesBytes(const Byte *p, const Byte *pEnd, const Byte *s, const Byte *sEnd, std::uint32_t escape)
{
    if (escape == 0) {
        const int found = matchLiteral(p, pEnd, s, sEnd);
        if (found >= 0)
            return found == 1;
    }
    return matches(p, pEnd, s, sEnd, escape);
}

void likeFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // like(pattern, text [, escape]): the operands of "text LIKE pattern", in SQLite's order.
    const Byte *pattern = sqlite3_value_text(argv[0]);
    const int patternBytes = sqlite3_value_bytes(argv[0]);
    if (patternBytes > sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    std::uint32_t escape = 0;
    if (argc == 3) {
        const Byte *e = sqlite3_value_text(argv[2]);
        if (!e)
            return; // NULL
        const int eBytes = sqlite3_value_bytes(argv[2]);
        const Byte *end = e + eBytes;
        if (e == end || (escape = nextCodePoint(e, end), e != end)) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    const Byte *text = sqlite3_value_text(argv[1]);
    if (!pattern || !text)
        return; // NULL
    const int textBytes = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(
        context, likeMatchesBytes(pattern, pattern + patternBytes, text, text + textBytes, escape) ? 1 : 0);
}

} // namespace

bool likeMatches(std::string_view pattern, std::string_view text)
{
    const auto *p = reinterpret_cast<const Byte *>(pattern.data());
    const auto *s = reinterpret_cast<const Byte *>(text.data());
    return likeMatchesBytes(p, p + pattern.size(), s, s + text.size(), 0);
}

int registerLikeFunction(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    return rc;
}
