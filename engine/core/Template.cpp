#include "engine/core/Template.h"

namespace sh {

const Template& TemplateRegistry::Add(Template t) {
    auto& slot = templates_[t.name];
    if (slot) {
        *slot = std::move(t);
    } else {
        slot = std::make_unique<Template>(std::move(t));
    }
    return *slot;
}

const Template* TemplateRegistry::Find(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

}  // namespace sh
