/*
 * Each call writes the line's UTF-8 bytes and a newline to stdout, then flushes.
 */
#include "debug_log.h"

#include <cstdio>

void debugLog(const QString &line)
{
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
