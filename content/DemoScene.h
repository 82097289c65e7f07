// "Demo": a scene that shows the renderer and the widget toolkit without the game's content, for
// looking at the desktop platform and timing it (`--scene Demo --frames 600 --stats`).
#pragma once

namespace sh {
class Engine;
}

namespace content {

// 2,000 mesh renderers of every procedural shape, a main camera circling them, a mini-map inset,
// one widget of each kind and a GUI draw-list bar.
void RegisterDemoScene(sh::Engine& engine);

}  // namespace content
