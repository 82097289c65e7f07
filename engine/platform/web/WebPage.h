// What the browser page gives the platform: the data folder it keeps in IndexedDB, writing that
// folder back after a save, and the per-frame step the browser drives. Built only for the web.
//
// The page can also read what is on the screen: `Module._starhaul_widgets()` returns a JSON list
// of the visible widgets (kind, text, rectangle in drawable pixels from the top-left, value), which
// the browser tests use to find and check their targets; `Module.ccall('starhaul_save_setting',
// ...)` and `starhaul_setting` write and read a stored setting through the engine's store.
#pragma once
#include <functional>
#include <string>

#include "engine/core/PagePresentation.h"

namespace sh {
class Engine;
}

namespace sh::web {

// The engine whose screen the page's tests read (starhaul_widgets below). Set once by the platform.
void Watch(Engine& engine);

// The folder the page mounted and filled from the browser's store before the game started.
std::string DataFolder();
// Measures the page: viewport, device pixel ratio, safe area, whether the main pointer is a
// finger. A CSS pixel is taken as 1/160 inch where the main pointer is a finger (phones, tablets)
// and 1/96 inch elsewhere.
PageView MeasurePage();
// Presents the game on the measured page, whose pixelRatio is then the render scale (drawing-
// buffer pixels per CSS pixel, engine/core/RenderScale.h): the canvas is laid out at the presented
// size and, on a phone held upright, turned a quarter turn by CSS (see PagePresentation.h), and
// its drawing buffer is sized to the presented screen. Called every frame, so a resized page, a
// turned phone or a new scale is followed at the next frame.
Presentation PresentOnPage(const PageView& page);
// Stops SDL sizing the window from the canvas's box on the page, which is the turned box when the
// canvas is turned; the window follows PresentOnPage instead.
void LeaveSizingToPage();
// Whether the device is touch first: its main pointer is coarse (a finger) or it has touch
// points. The game then starts with the touch screen as the input in use.
bool TouchFirst();
// Whether the page's main pointer is fine (a mouse or trackpad): a mouse is there from the start.
bool FinePointer();
// Writes the data folder back to the browser's store; returns at once, the write finishes later.
void PersistDataFolder();
// Has the browser call `frame` once per animation frame until it returns false, then tells the
// page the game has ended. Never returns: the caller's stack stays as it is while the frames run.
[[noreturn]] void RunFrames(std::function<bool()> frame);

}  // namespace sh::web
