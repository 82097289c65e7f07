#include "content/Content.h"

#include "engine/core/Engine.h"

namespace content {

void Register(sh::Engine& engine) {
    engine.RegisterScene("MainMenu", [](sh::Scene&) {});
    engine.RegisterScene("MainLevel", [](sh::Scene&) {});
}

std::string DescribeMatch(sh::Engine&) { return {}; }

}  // namespace content

namespace content {
void SignIn(sh::Engine&, const std::string&) {}
}  // namespace content
