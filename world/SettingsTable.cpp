/*
 * Pairs each setting's key with its default, so lookups, reads and writes share one definition.
 */
#include "world/SettingsTable.h"

#include "engine/storage/Settings.h"

namespace sh {

int StoredSetting::Read(const Settings& store) const { return store.GetInt(name, defaultValue); }

void StoredSetting::Write(Settings& store, int value) const {
    store.SetInt(name, value);
    // Runs on every write, so changing several settings saves repeatedly.
    store.Save();
}

const StoredSetting* setting::Find(std::string_view name) {
    for (const StoredSetting* s : All)
        if (s->name == name) return s;
    // Callers must handle null for unknown names.
    return nullptr;
}

}  // namespace sh
