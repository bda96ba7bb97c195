/*
 * Produces a fresh random identifier through QUuid, written without braces.
 */
#include "uuid.h"

#include <QUuid>

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
