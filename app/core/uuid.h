#pragma once

#include <QString>

// A new random identifier (UUID version 4) in its text form without braces.
QString newUuid();
