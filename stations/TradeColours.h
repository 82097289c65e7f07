// The one mapping from a station type to its colour and its letter, shared by stations and crates:
// 1 green (G), 2 blue (B), 3 red (R), and purple (P) for 4 and every other value. The letter goes
// wherever the colour does, so that colour is never the only sign of a crate's kind.
#pragma once
#include <memory>

#include "engine/core/Entity.h"
#include "engine/render/Render.h"

namespace sh {

template <class T>
const T& ByStationType(int type, const T& green, const T& blue, const T& red, const T& purple) {
    return type == 1 ? green : type == 2 ? blue : type == 3 ? red : purple;
}

// The letter of a station type: "G", "B", "R" or "P".
inline const char* StationLetter(int type) { return type == 1 ? "G" : type == 2 ? "B" : type == 3 ? "R" : "P"; }

// The letters as meshes, lying in the x-z plane and reading with +z up, the way the battle camera
// looks down on them.
struct TradeLetters {
    std::shared_ptr<const Mesh> green;   // station type 1
    std::shared_ptr<const Mesh> blue;    // station type 2
    std::shared_ptr<const Mesh> red;     // station type 3
    std::shared_ptr<const Mesh> purple;  // station type 4 and any other value

    const std::shared_ptr<const Mesh>& Of(int type) const { return ByStationType(type, green, blue, red, purple); }
};

// Sets `material` on the renderer of `part`; a part that is gone or has no renderer is skipped.
inline void Paint(const EntityRef& part, const Material& material) {
    if (MeshRenderer* renderer = part ? part->Get<MeshRenderer>() : nullptr) renderer->material = material;
}

// Gives the renderer of `part` the mesh of `letter`; its material stays as authored. A part that is
// gone or has no renderer is skipped.
inline void ShowLetter(const EntityRef& part, const std::shared_ptr<const Mesh>& letter) {
    if (MeshRenderer* renderer = part ? part->Get<MeshRenderer>() : nullptr) renderer->mesh = letter;
}

}  // namespace sh
