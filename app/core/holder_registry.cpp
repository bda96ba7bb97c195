/*
 * A file-level pointer tracks the newest registry: each constructor makes itself current and
 * remembers the one before.
 */
#include "holder_registry.h"

#include <algorithm>

namespace {
HolderRegistry *g_current = nullptr;
}

HolderRegistry::HolderRegistry()
    : m_previous(g_current)
{
    g_current = this;
}

HolderRegistry::~HolderRegistry()
{
    // Holders go in the reverse order of their registration.
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
        m_entries[*it].instance.reset();
    // The previous registry is restored only while this one is still current.
    if (g_current == this)
        g_current = m_previous;
}

HolderRegistry *HolderRegistry::current()
{
    return g_current;
}
