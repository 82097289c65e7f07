// The table of named layers. An entity is on one layer (Entity::SetLayer) and a camera draws a set
// of them (Camera::layers); these are the names the game uses, so content and cameras agree.
#pragma once

namespace sh::Layers {

inline constexpr const char* Default = "Default";
inline constexpr const char* SpaceStation = "SpaceStation";  // stations: the mini-map draws them after the radar upgrade
inline constexpr const char* MiniMap = "MiniMap";            // markers only the mini-map camera draws
inline constexpr const char* Effects = "Effects";            // particles: the main camera draws them

}  // namespace sh::Layers
