/*
 * Fills the "Demo" scene in three passes: the field of pieces, the two cameras, then the widgets.
 * The scene runs itself afterwards through the orbit behaviour, which moves its own camera on each
 * update and projects a world point back through it to place GUI drawing. The widgets talk to each
 * other and to the engine's clock only through callbacks holding references into the scene, so
 * what they refer to must live as long as they do.
 */
#include "content/DemoScene.h"

#include <cmath>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Screen.h"
#include "engine/math/Math.h"
#include "engine/render/Layers.h"
#include "engine/render/Render.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Widgets.h"

namespace content {

namespace {

using namespace sh;

// 50 x 40 gives the 2,000 pieces named in the title's text, which is a literal and has to be
// changed along with these.
constexpr int kColumns = 50;
constexpr int kRows = 40;
constexpr float kSpacing = 6.0f;

// Circles the camera around the field, always looking at its middle, and draws a bar over the
// field's middle through the GUI draw list.
class DemoOrbit : public Behaviour {
public:
    float radius = 160.0f;
    float height = 70.0f;
    // 6 degrees a second makes one full turn every 60 seconds.
    float degreesPerSecond = 6.0f;

    void Update() override {
        // The angle comes from the clock's total time, not from summed steps, so the path doesn't
        // depend on the frame rate. Time 0 gives (0, 70, -160); 15 seconds gives 90 degrees and
        // (160, 70, 0).
        const float angle = glm::radians(degreesPerSecond * Time().Time());
        const Vec3 at(std::sin(angle) * radius, height, -std::cos(angle) * radius);
        GetEntity().SetPosition(at);
        GetEntity().SetRotation(math::FacePoint(at, Vec3(0.0f)));
    }

    void OnGui(Gui& gui) override {
        // Dereferenced unchecked below: this behaviour needs a Camera on its own entity, which
        // BuildCameras adds first.
        Camera* camera = GetEntity().Get<Camera>();
        const Vec3 p = camera->WorldToScreenPoint(Vec3(0.0f, 12.0f, 0.0f), GetScreen());
        if (p.z <= 0.0f) return;
        // Screen points count y from the bottom, the GUI from the top: on a screen 720 high, p.y =
        // 500 becomes 220.
        const float top = static_cast<float>(GetScreen().height) - p.y;
        gui.DrawTexture({p.x - 60.0f, top - 8.0f, 120.0f, 10.0f}, bar_, Color{1, 1, 1, 0.9f});
        gui.Label({p.x - 60.0f, top - 34.0f, 160.0f, 22.0f}, "field centre", Color::Rgb(0xffe08a));
    }

private:
    std::shared_ptr<Texture> bar_ = [] {
        auto t = std::make_shared<Texture>(16, 2);
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 2; ++y) t->SetPixel(x, y, x < 11 ? Color::Rgb(0x4cd964) : Color::Rgb(0x802020));
        t->Apply();
        return t;
    }();
};

void BuildField(Scene& scene) {
    const std::shared_ptr<const Mesh> shapes[] = {Meshes::Box(), Meshes::Sphere(), Meshes::Cone(), Meshes::Cylinder(),
                                                  Meshes::Torus()};
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const int i = row * kColumns + column;
            Entity& e = scene.CreateEntity("Piece");
            // The halves are integers, 25 and 20, so x runs from -150 to 144 and z from -120 to
            // 114; the sine keeps y within 3 of zero.
            e.SetPosition({(column - kColumns / 2) * kSpacing, std::sin(i * 0.37f) * 3.0f, (row - kRows / 2) * kSpacing});
            e.SetRotation(math::Euler(i * 17.0f, i * 31.0f, 0.0f));
            const Color color{0.35f + 0.6f * (column / float(kColumns)), 0.4f + 0.3f * std::sin(i * 0.1f),
                              0.35f + 0.6f * (row / float(kRows)), i % 23 == 0 ? 0.5f : 1.0f};
            // As 50 columns divide evenly by 5 shapes, i % 5 equals column % 5: each column
            // repeats one shape and each shape gets 400 pieces.
            MeshRenderer& r = MeshRenderer::Add(e, shapes[i % 5], color, Vec3(3.0f));
            if (i % 41 == 0) r.material.emissive = Color{0.8f, 0.4f, 0.1f, 1.0f};
        }
    Entity& planet = scene.CreateEntity("Planet");
    planet.SetPosition({0.0f, -40.0f, 260.0f});
    MeshRenderer::Add(planet, Meshes::Sphere(), Color::Rgb(0x4a7bd0), Vec3(120.0f));

    Entity& station = scene.CreateEntity("Station");
    station.SetLayer(Layers::SpaceStation);
    station.SetPosition({0.0f, 12.0f, 0.0f});
    MeshRenderer::Add(station, Meshes::Torus(), Color::Rgb(0xc0c8d8), Vec3(30.0f));
    // A second renderer on the same entity, so ring and hub share one position.
    MeshRenderer& hub = MeshRenderer::Add(station, Meshes::Cylinder(), Color::Rgb(0x8890a0), Vec3(4.0f, 10.0f, 4.0f));
    hub.material.emissive = Color{0.1f, 0.3f, 0.1f, 1.0f};
}

void BuildCameras(Scene& scene) {
    Entity& main = scene.CreateEntity("Main Camera");
    main.SetTag("MainCamera");
    main.Add<Camera>();
    main.Add<DemoOrbit>();

    Entity& map = scene.CreateEntity("MiniMap");
    map.SetTag("MiniMap");
    map.SetPosition({0.0f, 400.0f, 0.0f});
    map.SetRotation(math::Euler(90.0f, 0.0f, 0.0f));
    Camera& mini = map.Add<Camera>();
    mini.orthographic = true;
    // Half the view's height: 340 units, enough for the field's 234 along z.
    mini.orthographicSize = 170.0f;
    mini.viewport = {0.76f, 0.66f, 0.22f, 0.32f};
    mini.depth = 1;
    mini.clearColor = Color::Rgb(0x0b1420);
    mini.AddLayer(Layers::SpaceStation);
}

void BuildWidgets(Scene& scene) {
    Entity& title = scene.CreateEntity("Title");
    title.Add<Label>().Place({0, 0}, {20, 16}, {520, 40}, {0, 0});
    title.Get<Label>()->text = "Starhaul renderer demo: 2,000 mesh renderers";
    title.Get<Label>()->fontSize = 24.0f;

    Entity& status = scene.CreateEntity("Status");
    Label& statusLabel = status.Add<Label>();
    statusLabel.Place({0, 0}, {20, 60}, {420, 28}, {0, 0});
    statusLabel.text = "Throttle 5";

    Entity& slider = scene.CreateEntity("Throttle");
    Slider& s = slider.Add<Slider>();
    s.Place({0, 0}, {20, 96}, {260, 22}, {0, 0});
    s.minValue = 0;
    s.maxValue = 10;
    s.wholeNumbers = true;
    s.SetValue(5);
    // Attached after SetValue, so the starting 5 doesn't pass through here; the label's first text
    // is written by hand to match.
    s.onValueChanged = [&statusLabel](float v) { statusLabel.text = "Throttle " + std::to_string(static_cast<int>(v)); };

    Entity& toggle = scene.CreateEntity("Radar");
    Toggle& t = toggle.Add<Toggle>();
    t.Place({0, 0}, {20, 132}, {260, 30}, {0, 0});
    t.text = "Radar";

    Entity& button = scene.CreateEntity("Pause");
    Button& b = button.Add<Button>();
    b.Place({0, 0}, {20, 176}, {160, 40}, {0, 0});
    b.text = "Pause";
    // Any running scale becomes 0 and a stopped clock restarts at 1, so a scale of 0.5 would not
    // be restored.
    b.onClick = [&scene] {
        Clock& clock = scene.GetEngine().GetClock();
        clock.SetTimeScale(clock.TimeScale() > 0.0f ? 0.0f : 1.0f);
    };
    Entity& disabled = scene.CreateEntity("Store");
    Button& d = disabled.Add<Button>();
    d.Place({0, 0}, {190, 176}, {160, 40}, {0, 0});
    d.text = "Store";
    d.interactable = false;

    Entity& image = scene.CreateEntity("Crate");
    Image& img = image.Add<Image>();
    img.Place({0, 0}, {20, 230}, {48, 48}, {0, 0});
    auto checker = std::make_shared<Texture>(8, 8);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) checker->SetPixel(x, y, (x + y) % 2 ? Color::Rgb(0x3060ff) : Color::Rgb(0xffffff));
    img.sprite.texture = checker;

    Entity& fire = scene.CreateEntity("Fire");
    VirtualButtonWidget& v = fire.Add<VirtualButtonWidget>();
    // Anchor and pivot are both the bottom-right corner, so negative offsets move the button
    // inwards.
    v.Place({1, 1}, {-20, -20}, {140, 90}, {1, 1});
    v.buttonName = "Fire";
    v.text = "FIRE";
}

}  // namespace

void RegisterDemoScene(sh::Engine& engine) {
    engine.RegisterScene("Demo", [](Scene& scene) {
        BuildField(scene);
        BuildCameras(scene);
        BuildWidgets(scene);
    });
}

}  // namespace content
