// A named recipe that builds an entity tree and sets its authored values.
//
// Spawning runs the recipe on a fresh root entity each time, so references a recipe takes to its
// own children are always right. Templates are registered once at start-up and live for the
// whole program; behaviours refer to them by plain pointer.
//
// Content that refers to another template takes the reference with Require, which does not depend
// on the order in which content files register: it hands out the template's one lasting place,
// which Add fills whenever it comes. Once everything is registered, ReportMissing logs every name
// that was required and never added, so a slip shows at start-up instead of as a null in play.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"

namespace sh {

class Entity;
class Log;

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
    // The template under `name`, whether it is registered yet or not (until it is, spawning it makes
    // a bare entity of that name).
    const Template& Require(std::string_view name);
    // A registered template, or null.
    const Template* Find(std::string_view name) const;
    // Every registered template, in name order.
    std::vector<const Template*> All() const;
    // Logs an error for every required name that was never added; true when there was none.
    bool ReportMissing(Log& log) const;

private:
    struct Entry {
        std::unique_ptr<Template> what;
        bool added = false;  // false: only required so far
    };
    Entry& Place(std::string_view name);
    std::map<std::string, Entry, std::less<>> templates_;
};

}  // namespace sh
