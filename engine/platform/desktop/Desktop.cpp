// The desktop frame loop. The game advances in fixed steps of 1/60 s of real time whatever the
// display's rate, so rules counted per frame mean the same on every screen and a windowed run of a
// script agrees with a headless one. Each pass: SDL events into Input (they gather until a step
// takes them), then every step that has fallen due (at most 8, engine/core/FramePacing.h): the
// script's input, the widget input (pointers, focus keys, bindings), the simulation, the end of the
// frame. A pass that stepped draws the 3D view, the widgets and the GUI draw list and swaps; one
// that did not sleeps until the next step is due, so a display that ignores vsync does not make
// the loop spin.
// Screenshot and --stats runs take one step per drawn frame, as fast as they can.
//
// --frames N stops after N steps; with --screenshot the last frame is read back before the swap.
// --stats reports the CPU time of a frame up to the swap, split into the engine's own work (input,
// simulation, batching, building the widgets) and the time inside GL calls, which on a software
// rasteriser (llvmpipe under Xvfb) includes shading every vertex on the CPU.
#include "engine/platform/Desktop.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <chrono>
#include <cfloat>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "engine/core/FramePacing.h"
#include "engine/input/Input.h"
#include "engine/platform/desktop/DesktopSound.h"
#include "engine/platform/desktop/Gl.h"
#include "engine/platform/desktop/Screenshot.h"
#include "engine/platform/desktop/SceneRenderer.h"
#include "engine/platform/desktop/SdlInput.h"
#include "engine/platform/desktop/VirtualGamepads.h"
#include "engine/platform/desktop/WidgetPainter.h"
#include "engine/storage/WriteNotice.h"
#include "engine/ui/WidgetInput.h"
#include "engine/ui/Widgets.h"
#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>

#include "engine/core/RenderScale.h"
#include "engine/platform/web/WebPage.h"
#include "engine/storage/Settings.h"
#endif

namespace sh::desktop {

namespace {

#if defined(__EMSCRIPTEN__)
constexpr const char* kFont = "/fonts/DejaVuSans.ttf";  // packed with the page
#else
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
#endif
constexpr float kFontPixels = 36.0f;  // the atlas size; text is drawn scaled from it
constexpr float kStep = static_cast<float>(kGameStep);
constexpr auto kCatchUpSlice = std::chrono::milliseconds(30);  // a resumed match's replay per drawn pass
#if !defined(__EMSCRIPTEN__)
constexpr int kMinWidth = 640;          // the HUD's reference layout fits from here on
constexpr int kMinHeight = 360;
#endif

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The window, its GL context and ImGui, made and torn down together.
class Window {
public:
    explicit Window(const RunOptions& options) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
            Fail("no display to open a window on (" + std::string(SDL_GetError()) + "); use --headless to run without one");
            return;
        }
        // SDL falls back to drivers that show nothing; a window there would never be seen or closed.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
            SDL_GetNumVideoDisplays() < 1) {
            error_ = "no display to open a window on; use --headless to run without one";
            return;
        }
#if defined(__EMSCRIPTEN__)
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);  // WebGL2
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
#if defined(__EMSCRIPTEN__)
        // The page sizes the drawing buffer itself, at the render scale (FollowPage), so SDL keeps
        // the window at one pixel per CSS pixel and never resizes the buffer behind the page's back.
        constexpr Uint32 kDensity = 0;
#else
        constexpr Uint32 kDensity = SDL_WINDOW_ALLOW_HIGHDPI;
#endif
        window_ = SDL_CreateWindow("Starhaul", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | kDensity);
        if (!window_) {
            Fail("the window could not be made");
            return;
        }
#if defined(__EMSCRIPTEN__)
        web::LeaveSizingToPage();  // the page's size is whatever the phone gives
#else
        SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
#endif
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            Fail("no OpenGL 3.3 or WebGL2 context");
            return;
        }
        SDL_GL_MakeCurrent(window_, context_);
        // Timed and recorded runs go as fast as they can; play waits for the display.
        const bool unthrottled = options.stats || !options.screenshot.empty();
        SDL_GL_SetSwapInterval(unthrottled ? 0 : 1);

        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        std::error_code ec;
        if (!std::filesystem::exists(kFont, ec) || !io.Fonts->AddFontFromFileTTF(kFont, kFontPixels))
            io.Fonts->AddFontDefault();
        imgui_ = ImGui_ImplSDL2_InitForOpenGL(window_, context_) && ImGui_ImplOpenGL3_Init(kGlslVersion);
        if (!imgui_) {
            Fail("the GUI could not start");
            return;
        }
    }

    ~Window() {
        if (imgui_) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
        }
        if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    const std::string& Error() const { return error_; }
    SDL_Window* Get() const { return window_; }

    Vec2 Size() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
#if defined(__EMSCRIPTEN__)
    // The window takes the size the page presents, and the drawing buffer the render scale for
    // it: the stored RenderQuality, and under Auto the passes' lengths (`lastPass` seconds).
    void FollowPage(RenderQuality quality, double lastPass) {
        PageView page = web::MeasurePage();
        page.pixelRatio = scaler_.Next(page.width, page.height, page.pixelRatio, quality, lastPass);
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const Presentation next = PresentPage(page);
        if ((w != next.cssWidth || h != next.cssHeight) && next.cssWidth > 0 && next.cssHeight > 0)
            SDL_SetWindowSize(window_, next.cssWidth, next.cssHeight);  // SDL sets the buffer to CSS pixels...
        presented_ = web::PresentOnPage(page);                           // ...and the page then to the scale
    }
    Turn PageTurn() const { return presented_.turn; }
#else
    Turn PageTurn() const { return Turn::None; }
#endif

    Screen Drawable() const {
        Screen s;
#if defined(__EMSCRIPTEN__)
        s = presented_.screen;
        emscripten_get_canvas_element_size("#canvas", &s.width, &s.height);
#else
        SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
        float dpi = 0.0f;  // of the display, per window pixel
        const Vec2 window = Size();
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && window.x > 0)
            s.pixelsPerMm = dpi / 25.4f * static_cast<float>(s.width) / window.x;
#endif
        return s;
    }
    // ImGui's SDL backend reads the pointer only while the window has keyboard focus, which a
    // window without a window manager (Xvfb) never gets; the pointer being over it is enough.
    void PointerToImGui() const {
        if (SDL_GetMouseFocus() != window_) return;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        ImGui::GetIO().MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
    }
    void ToggleFullscreen() {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

private:
    void Fail(const std::string& what) { error_ = what + ": " + SDL_GetError(); }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
#if defined(__EMSCRIPTEN__)
    Presentation presented_;
    RenderScaler scaler_;
#endif
    bool imgui_ = false;
    std::string error_;
};

struct FrameStats {
    std::vector<double> engineMs;  // per frame: input, simulation, batching, widgets
    std::vector<double> glMs;      // per frame: inside GL calls, up to the swap
    std::vector<double> swapMs;
    SceneRenderer::Stats lastDraw;

    static void Line(std::ostream& out, const char* what, std::vector<double> ms) {
        // The first frames upload meshes and fonts; they say nothing of a running game.
        const size_t skip = ms.size() > 20 ? 10 : 0;
        ms.erase(ms.begin(), ms.begin() + static_cast<long>(skip));
        if (ms.empty()) return;
        std::sort(ms.begin(), ms.end());
        double sum = 0.0;
        for (double v : ms) sum += v;
        char line[256];
        std::snprintf(line, sizeof line, "%s ms: mean %.3f, 95th %.3f, max %.3f (%zu frames)\n", what,
                      sum / static_cast<double>(ms.size()), ms[std::min(ms.size() - 1, ms.size() * 95 / 100)],
                      ms.back(), ms.size());
        out << line;
    }

    void Print(std::ostream& out) const {
        Line(out, "cpu frame (engine)", engineMs);
        Line(out, "gl calls", glMs);
        Line(out, "swap", swapMs);
        out << "draw calls: " << lastDraw.drawCalls << ", mesh instances: " << lastDraw.instances << "\n";
    }
};

// A pass of a catch-up: the scene as it stands, dimmed, under a bar filled to `share`.
void DrawProgress(const Window& window, SceneRenderer& renderer, Engine& engine, const Screen& drawable, float share) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    renderer.Draw(engine.CurrentScene(), drawable);
    const Vec2 size = window.Size();
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    draw->AddRectFilled(ImVec2(0, 0), ImVec2(size.x, size.y), IM_COL32(5, 6, 13, 200));
    const float width = std::min(size.x * 0.6f, 600.0f);
    const float height = std::max(12.0f, size.y * 0.03f);
    const ImVec2 from((size.x - width) / 2, size.y / 2);
    const ImVec2 to(from.x + width, from.y + height);
    const float textSize = std::max(18.0f, size.y * 0.04f);
    const char* caption = "Resuming match";
    const ImVec2 captionSize = ImGui::GetFont()->CalcTextSizeA(textSize, FLT_MAX, 0.0f, caption);
    draw->AddText(ImGui::GetFont(), textSize, ImVec2((size.x - captionSize.x) / 2, from.y - captionSize.y - 12),
                  IM_COL32(223, 230, 245, 255), caption);
    draw->AddRect(from, to, IM_COL32(111, 134, 201, 255), height / 2, 0, 2.0f);
    draw->AddRectFilled(from, ImVec2(from.x + width * std::clamp(share, 0.0f, 1.0f), to.y), IM_COL32(111, 134, 201, 255),
                        height / 2);
    ImGui::Render();
    glViewport(0, 0, drawable.width, drawable.height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    SDL_GL_SwapWindow(window.Get());
}

}  // namespace

std::string PreferencePath() {
#if defined(__EMSCRIPTEN__)
    return web::DataFolder();
#else
    // No organisation folder: the data lives in <per-user data>/Starhaul/.
    char* path = SDL_GetPrefPath("", "Starhaul");
    if (!path) return {};
    std::string result(path);
    SDL_free(path);
    return result;
#endif
}

int Run(Engine& engine, const RunOptions& options, const std::function<void(Input&, long long)>& script,
        InputScript* scriptedPads, const std::function<void(const Input&, long long)>& observe,
        const std::function<std::optional<float>(Input&)>& catchUp) {
    Window window(options);
    if (!window.Error().empty()) {
        std::cerr << "starhaul: " << window.Error() << "\n";
        return 1;
    }
    SceneRenderer renderer;
    if (const std::string error = renderer.Error(); !error.empty()) {
        std::cerr << "starhaul: the renderer could not start: " << error << "\n";
        return 1;
    }
    WidgetPainter painter;
    DesktopSound sound(engine);
#if defined(__EMSCRIPTEN__)
    SdlInput sdlInput(engine.GetInput(), options.touch, web::TouchFirst(), web::FinePointer());
#else
    // SDL 2 lists no mice; a video driver that has a system cursor has a pointer to move it.
    SdlInput sdlInput(engine.GetInput(), options.touch, false, SDL_GetDefaultCursor() != nullptr);
#endif
    Input& input = engine.GetInput();
    WidgetInput widgetInput;
    VirtualGamepads virtualPads;
    if (scriptedPads) scriptedPads->SendGamepadsTo(&virtualPads);
    Gui gui;
    FrameStats stats;
    const bool unthrottled = options.stats || !options.screenshot.empty();

#if defined(__EMSCRIPTEN__)
    SetDataWrittenListener(web::PersistDataFolder);
    web::Watch(engine);
#endif
    long long steps = 0;
    bool screenshotFailed = false;
    double due = kGameStep;  // real time owed to the game; the first pass steps at once
    auto last = Clock::now();
    bool quit = false;
    bool catchingUp = false;  // the last pass only drew a catch-up's progress
#if defined(__EMSCRIPTEN__)
    const auto quality = [&engine] { return StoredRenderQuality(engine.GetSettings().GetInt(kRenderQualityKey)); };
    window.FollowPage(quality(), 0.0);
#endif
    sdlInput.BeginFrame(window.Size(), Vec2(window.Drawable().width, window.Drawable().height), window.PageTurn());
    const auto pass = [&] {  // one pass; false when the run is over
        const auto passStart = Clock::now();
        const double sinceLastPass = Milliseconds(passStart - last) / 1000.0;
        const Pace pace = PaceSteps(due, sinceLastPass);
        last = passStart;

        for (SDL_Event event; SDL_PollEvent(&event);) {
            ImGui_ImplSDL2_ProcessEvent(&event);
            sound.Handle(event);
            if (event.type == SDL_QUIT) quit = true;
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
                window.ToggleFullscreen();
            if (!script && !catchingUp) sdlInput.Handle(event);  // a scripted run takes no input from the devices
        }
#if defined(__EMSCRIPTEN__)
        window.FollowPage(quality(), sinceLastPass);
#endif
        Screen drawable = window.Drawable();
        if (options.pixelsPerMm > 0.0f) drawable.pixelsPerMm = options.pixelsPerMm;
        engine.GetScreen() = drawable;

        std::optional<float> share;
        for (const auto until = Clock::now() + kCatchUpSlice; catchUp && Clock::now() < until;) {
            share = catchUp(input);
            if (!share) break;
            widgetInput.Route(engine.CurrentScene(), engine.GetScreen(), input);
            engine.SimulateUnseen(kStep);
            input.BeginFrame();
            engine.EndFrame();
        }
        if (share) {
            catchingUp = true;
            DrawProgress(window, renderer, engine, drawable, *share);
            due = 0.0;
            return !quit && !engine.QuitRequested();
        }
        if (catchingUp) {  // the game is the player's again, from what the devices hold now
            catchingUp = false;
            sdlInput.BeginFrame(window.Size(), Vec2(drawable.width, drawable.height), window.PageTurn());
        }

        const int stepsNow = unthrottled ? 1 : pace.steps;
        due = unthrottled ? 0.0 : pace.owed;
        if (stepsNow == 0) {
#if !defined(__EMSCRIPTEN__)
            SDL_Delay(static_cast<Uint32>(std::ceil((kGameStep - due) * 1000.0)));  // the browser calls back itself
#endif
            return !quit && !engine.QuitRequested();
        }
        bool lastStep = false;
        for (int i = 0; i < stepsNow && !lastStep; ++i) {
            // A new scene begins in a pass of its own (a resumed match's replay goes first).
            if (i > 0 && engine.SceneChangePending()) break;
            if (i > 0) engine.EndFrame();
            if (!script) sdlInput.EndFrame();
            else {
                script(input, steps);
                virtualPads.Deliver(sdlInput);
            }
            if (observe) observe(input, steps);
            widgetInput.Route(engine.CurrentScene(), drawable, input);
            engine.Simulate(kStep, gui);
            input.BeginFrame();  // this step took the presses; later ones see only what is held
            sdlInput.BeginFrame(window.Size(), Vec2(drawable.width, drawable.height), window.PageTurn());
            ++steps;
            lastStep = (options.frames >= 0 && steps >= options.frames) ||
                       (options.seconds >= 0 && static_cast<double>(steps) * kStep >= options.seconds - 1e-9) ||
                       engine.QuitRequested();
        }
        const auto simulated = Clock::now();

        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
#if defined(__EMSCRIPTEN__)  // SDL knows the window at one pixel per CSS pixel; the buffer is at the render scale
        if (window.Size().x > 0 && window.Size().y > 0)
            ImGui::GetIO().DisplayFramebufferScale = ImVec2(drawable.width / window.Size().x, drawable.height / window.Size().y);
#endif
        window.PointerToImGui();
        ImGui::NewFrame();
        renderer.Draw(engine.CurrentScene(), drawable);
        const auto widgetsStart = Clock::now();
        const float toImGui = drawable.width > 0 ? window.Size().x / static_cast<float>(drawable.width) : 1.0f;
        painter.Draw(engine.CurrentScene(), drawable, input, gui, toImGui);
        ImGui::Render();
        const auto widgetsEnd = Clock::now();
        glViewport(0, 0, drawable.width, drawable.height);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        const auto drawn = Clock::now();
        if (options.stats) {
            const double engineMs = Milliseconds(simulated - passStart) + renderer.LastStats().batchingMs +
                                    Milliseconds(widgetsEnd - widgetsStart);
            stats.engineMs.push_back(engineMs);
            stats.glMs.push_back(Milliseconds(drawn - passStart) - engineMs);
            stats.lastDraw = renderer.LastStats();
        }
        if (lastStep && !options.screenshot.empty() &&
            !WriteScreenshot(options.screenshot, drawable.width, drawable.height)) {
            std::cerr << "starhaul: could not write the screenshot " << options.screenshot << "\n";
            screenshotFailed = true;
        }
        SDL_GL_SwapWindow(window.Get());
        if (options.stats) stats.swapMs.push_back(Milliseconds(Clock::now() - drawn));
        engine.EndFrame();
        return !lastStep && !quit && !engine.QuitRequested();
    };
#if defined(__EMSCRIPTEN__)
    web::RunFrames(pass);  // the browser runs the passes from here on, one per display frame
#else
    while (pass()) {
    }
#endif
    if (options.stats) {
        std::cout << "frames: " << steps << "\n";
        stats.Print(std::cout);
    }
    return screenshotFailed ? 1 : 0;
}

}  // namespace sh::desktop
