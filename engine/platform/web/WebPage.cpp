#include "engine/platform/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Widgets.h"

// The page's figures: viewport width and height in CSS pixels, 1 where the main pointer is a
// finger, the safe area's left, top, right and bottom margins in CSS pixels.
EM_JS(void, measure_page, (double* out), {
    var safe = Module['starhaulSafeArea'] ? Module['starhaulSafeArea']() : [0, 0, 0, 0];
    var figures = [innerWidth, innerHeight, matchMedia('(pointer: coarse)').matches ? 1 : 0].concat(safe);
    for (var i = 0; i < 7; ++i) HEAPF64[(out >> 3) + i] = figures[i] || 0;
});

namespace sh::web {

namespace {
Engine* watched = nullptr;
// What the page was last told to show, so the canvas's style is only touched when it changes.
Turn shownTurn = Turn::None;
int shownWidth = -1;
int shownHeight = -1;

void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

struct Shown {
    const char* kind = nullptr;  // null: a widget the tests do not look for
    std::string text;
    float value = 0.0f;
};

Shown Describe(const Widget& w) {
    if (auto* b = dynamic_cast<const Button*>(&w)) return {"button", b->text};
    if (auto* v = dynamic_cast<const VirtualButtonWidget*>(&w)) return {"pad", v->text};
    if (auto* t = dynamic_cast<const Toggle*>(&w)) return {"toggle", t->text, t->IsOn() ? 1.0f : 0.0f};
    if (auto* s = dynamic_cast<const Slider*>(&w)) return {"slider", "", s->Value()};
    if (auto* l = dynamic_cast<const Label*>(&w)) return {"label", l->text};
    return {};
}
}  // namespace

void Watch(Engine& engine) { watched = &engine; }

std::string DataFolder() { return emscripten_run_script_string("Module['starhaulDataFolder'] || ''"); }

PageView MeasurePage() {
    double measured[7] = {};
    measure_page(measured);
    PageView page;
    page.width = static_cast<int>(measured[0]);
    page.height = static_cast<int>(measured[1]);
    page.pixelRatio = emscripten_get_device_pixel_ratio();
    page.touchFirst = measured[2] != 0.0;
    page.cssPixelsPerMm = static_cast<float>((page.touchFirst ? 160.0 : 96.0) / 25.4);
    page.insetLeft = static_cast<float>(measured[3]);
    page.insetTop = static_cast<float>(measured[4]);
    page.insetRight = static_cast<float>(measured[5]);
    page.insetBottom = static_cast<float>(measured[6]);
    return page;
}

Presentation PresentOnPage(const PageView& page) {
    const Presentation presented = PresentPage(page);
    if (presented.turn != shownTurn || presented.cssWidth != shownWidth || presented.cssHeight != shownHeight) {
        shownTurn = presented.turn;
        shownWidth = presented.cssWidth;
        shownHeight = presented.cssHeight;
        EM_ASM({
            if (Module['starhaulPresent']) Module['starhaulPresent']($0 != 0, $1, $2);
        }, presented.turn == Turn::Clockwise ? 1 : 0, presented.cssWidth, presented.cssHeight);
    }
    int bufferWidth = 0, bufferHeight = 0;
    emscripten_get_canvas_element_size("#canvas", &bufferWidth, &bufferHeight);
    if (presented.screen.width > 0 && presented.screen.height > 0 &&
        (bufferWidth != presented.screen.width || bufferHeight != presented.screen.height))
        emscripten_set_canvas_element_size("#canvas", presented.screen.width, presented.screen.height);
    return presented;
}

void LeaveSizingToPage() { emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr); }

bool TouchFirst() {
    return EM_ASM_INT({ return matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0 ? 1 : 0; }) != 0;
}

bool FinePointer() { return EM_ASM_INT({ return matchMedia('(pointer: fine)').matches ? 1 : 0; }) != 0; }

void PersistDataFolder() {
    EM_ASM({
        if (Module['starhaulPersist']) Module['starhaulPersist']();
    });
}

namespace {
void Step(void* frame) {
    if ((*static_cast<std::function<bool()>*>(frame))()) return;
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module['starhaulEnded']) Module['starhaulEnded']();
    });
}
}  // namespace

void RunFrames(std::function<bool()> frame) {
    // Frames run from the browser's event loop long after this returns to it, so the step lives
    // on the heap; it is never freed because the page's life is the program's.
    auto* step = new std::function<bool()>(std::move(frame));
    emscripten_set_main_loop_arg(Step, step, 0, 1);
    std::abort();  // not reached: the call above unwinds to the browser
}

}  // namespace sh::web

// What is on the screen, for the page's tests (see the header).
extern "C" EMSCRIPTEN_KEEPALIVE const char* starhaul_widgets() {
    static std::string json;
    json = "[";
    const sh::Scene* scene = sh::web::watched ? sh::web::watched->CurrentScene() : nullptr;
    if (scene) {
        const sh::Screen& screen = sh::web::watched->GetScreen();
        for (const sh::Widget* w : sh::VisibleWidgets(*scene)) {
            const sh::web::Shown shown = sh::web::Describe(*w);
            if (!shown.kind) continue;
            const sh::Rect r = w->ScreenRect(screen);
            if (json.size() > 1) json += ',';
            char numbers[160];
            std::snprintf(numbers, sizeof numbers, "\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f,\"value\":%g", r.x, r.y,
                          r.width, r.height, shown.value);
            json += std::string("{\"kind\":\"") + shown.kind + "\",\"text\":";
            sh::web::AppendJsonString(json, shown.text);
            json += std::string(",") + numbers + "}";
        }
    }
    json += "]";
    return json.c_str();
}

// The page is being hidden or left: the game writes what it holds before the page writes the data
// folder back (DataFolder.js).
extern "C" EMSCRIPTEN_KEEPALIVE void starhaul_going_away() {
    if (sh::web::watched && sh::web::watched->beforeGoingAway) sh::web::watched->beforeGoingAway();
}

// A stored setting written and read as the game does (Save commits it and the page persists it).
extern "C" EMSCRIPTEN_KEEPALIVE int starhaul_save_setting(const char* key, int value) {
    if (!sh::web::watched) return 0;
    sh::Settings& settings = sh::web::watched->GetSettings();
    settings.SetInt(key, value);
    return settings.Save() ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE int starhaul_setting(const char* key, int fallback) {
    return sh::web::watched ? sh::web::watched->GetSettings().GetInt(key, fallback) : fallback;
}
