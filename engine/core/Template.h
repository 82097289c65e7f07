// A named recipe that builds an entity tree and sets its authored values.
//
// Spawning runs the recipe on a fresh root entity each time, so references a recipe takes to its
// own children are always right. Templates are registered once at start-up and live for the
// whole program; behaviours refer to them by plain pointer.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Types.h"

namespace sh {

class Entity;

struct Template {
    std::string name;
    Vec3 position{0.0f};                   // default pose, used by a spawn without a pose
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::function<void(Entity& root)> build;
};

class TemplateRegistry {
public:
    // Adds or replaces the template under its name; the reference stays valid for the program.
    const Template& Add(Template t);
    const Template* Find(std::string_view name) const;

private:
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
};

}  // namespace sh
