// The menu scene "MainMenu", for now a title screen: the game's name over the starfield, a button
// that starts a battle and one that quits. The match settings and the gamepad configuration will
// join it; until then the battle runs on the settings' defaults.
#include "content/Authoring.h"
#include "ui/AudioControls.h"

namespace content {

void RegisterMainMenu(sh::Engine& engine) {
    engine.RegisterScene("MainMenu", [&engine](sh::Scene& scene) {
        sh::Entity& camera = scene.CreateEntity("MenuCamera");
        camera.SetTag("MainCamera");
        camera.Add<sh::Camera>();
        scene.CreateEntity("Sound").Add<sh::AudioControls>().music = "MenuMusic";

        // A modal layer without a cancel button: keys and the gamepad move between its buttons.
        sh::Entity& root = scene.CreateEntity("MenuScreen");
        root.Add<sh::ModalLayer>();
        const sh::Vec2 centre{0.5f, 0.5f};
        sh::Image& panel = AddWidget<sh::Image>(root, "Panel", centre, {0, 0}, {520, 380}, centre);
        panel.color = colors::kPanel;
        sh::Entity& p = panel.GetEntity();
        AddLabel(p, "Title", "STARHAUL", {0.5f, 0}, {0, 40}, {480, 70}, 56, colors::kGold, sh::TextAlign::Center);
        AddLabel(p, "Tagline", "Trade crates. Fight every fleet. Stay alive.", {0.5f, 0}, {0, 120}, {480, 30}, 18,
                 colors::kMuted, sh::TextAlign::Center);
        sh::Button& play = AddButton(p, "PlayButton", "Play", {0.5f, 1}, {0, -140}, {260, 60});
        play.onClick = [&engine] {
            engine.GetClock().SetTimeScale(1.0f);
            engine.LoadScene("MainLevel");
        };
        sh::Button& quit = AddButton(p, "QuitButton", "Quit", {0.5f, 1}, {0, -60}, {260, 50});
        quit.onClick = [&engine] { engine.Quit(); };
        BuildSoundSettings(root);
    });
}

}  // namespace content
