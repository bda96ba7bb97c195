#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

// The long-lived state holders of the program, registered by type with a creation routine. A holder is
// created the first time it is looked up and kept until the registry goes; the registry owns it.
class HolderRegistry
{
public:
    HolderRegistry();
    ~HolderRegistry();
    HolderRegistry(const HolderRegistry &) = delete;
    HolderRegistry &operator=(const HolderRegistry &) = delete;

    // The registry of the running program (the newest one alive).
    static HolderRegistry *current();

    template<class T> void registerHolder(std::function<T *()> create)
    {
        m_entries[std::type_index(typeid(T))] = Entry {[create] { return static_cast<QObject *>(create()); }, nullptr};
        m_order.push_back(std::type_index(typeid(T)));
    }
    template<class T> void registerHolder()
    {
        registerHolder<T>([] { return new T; });
    }

    // The holder of type T, created now when this is its first lookup; nullptr when T is not registered.
    template<class T> T *get()
    {
        auto it = m_entries.find(std::type_index(typeid(T)));
        if (it == m_entries.end())
            return nullptr;
        if (!it->second.instance)
            it->second.instance.reset(it->second.create());
        return static_cast<T *>(it->second.instance.get());
    }
    // True once the holder of type T exists (a lookup creates it; this does not).
    template<class T> bool isCreated() const
    {
        auto it = m_entries.find(std::type_index(typeid(T)));
        return it != m_entries.end() && it->second.instance;
    }

private:
    struct Entry
    {
        std::function<QObject *()> create;
        std::unique_ptr<QObject> instance;
    };
    std::unordered_map<std::type_index, Entry> m_entries;
    std::vector<std::type_index> m_order;
    HolderRegistry *m_previous = nullptr;
};

// The holder of type T of the running program.
template<class T> T *holder()
{
    HolderRegistry *registry = HolderRegistry::current();
    return registry ? registry->get<T>() : nullptr;
}
