/*
 * Keeps one heap-allocated template per name, created by whichever of Add or Require comes first.
 * The added flag separates filled entries from those only referred to, and the queries and the
 * missing-name report rely on it.
 */
#include "engine/core/Template.h"

#include "engine/core/Log.h"

namespace sh {

TemplateRegistry::Entry& TemplateRegistry::Place(std::string_view name) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        it = templates_.emplace(std::string(name), Entry{}).first;
        it->second.what = std::make_unique<Template>();
        it->second.what->name = std::string(name);
    }
    return it->second;
}

const Template& TemplateRegistry::Add(Template t) {
    // The new content is moved into the existing object, not a new one, so references handed out
    // earlier by Require see it.
    Entry& entry = Place(t.name);
    *entry.what = std::move(t);
    entry.added = true;
    return *entry.what;
}

const Template& TemplateRegistry::Require(std::string_view name) { return *Place(name).what; }

const Template* TemplateRegistry::Find(std::string_view name) const {
    auto it = templates_.find(name);
    // A name that was only required has an entry but still counts as not found.
    return it != templates_.end() && it->second.added ? it->second.what.get() : nullptr;
}

std::vector<const Template*> TemplateRegistry::All() const {
    std::vector<const Template*> out;
    for (const auto& [name, entry] : templates_)
        if (entry.added) out.push_back(entry.what.get());
    return out;
}

bool TemplateRegistry::ReportMissing(Log& log) const {
    bool complete = true;
    for (const auto& [name, entry] : templates_) {
        if (entry.added) continue;
        log.Error("No template named \"" + name + "\" was registered, but content refers to it");
        complete = false;
    }
    return complete;
}

}  // namespace sh
