// The pause, victory and defeat overlay: a modal layer over a dimmed screen with a centred panel, its
// title, the score lines, the match's account and the leaderboard's top ten (end screens only), and
// the resume (later "Restart Game") and exit buttons. Escape, B and Start press Resume while the match can go on.
#include "content/Authoring.h"
#include "ui/PauseCanvas.h"

namespace content {

sh::Entity& BuildPauseOverlay(sh::Scene& scene) {
    sh::Entity& root = scene.CreateEntity("PauseOverlay");
    sh::PauseCanvas& canvas = root.Add<sh::PauseCanvas>();
    const sh::Vec2 centre{0.5f, 0.5f};

    sh::Image& dim = MakeDialog(root);
    sh::Image& panel = AddWidget<sh::Image>(root, "Panel", centre, {0, 0}, {736, 170}, centre);
    panel.color = colors::kDialog;
    sh::Entity& p = panel.GetEntity();

    canvas.titleText = &AddLabel(p, "Title", "Paused", {0.5f, 0}, {0, 14}, {696, 46}, 36, colors::kText,
                                 sh::TextAlign::Center);
    canvas.subText = &AddLabel(p, "SubText", "", {0.5f, 0}, {0, 60}, {696, 48}, 20, colors::kMessage,
                               sh::TextAlign::Center);
    // A plain pause shows the title and the buttons; the end screens add the score lines and the top
    // ten (its heading and ten lines), the compact frame's height in all.
    canvas.panel = &panel;
    canvas.pauseHeight = 170;
    canvas.endScreenHeight = 416;
    // Under them, the match's account on the left and the top ten on the right.
    canvas.accountText = &AddLabel(p, "Account", "", {0.5f, 0}, {-180, 108}, {340, 230}, 18, colors::kText,
                                   sh::TextAlign::Center);
    canvas.topTenText = &AddLabel(p, "TopTen", "", {0.5f, 0}, {180, 108}, {320, 230}, 18, colors::kText,
                                  sh::TextAlign::Center);

    sh::Ref<sh::PauseCanvas> target(&canvas);
    sh::Button& resume = AddButton(p, "ResumeButton", "", {0.5f, 1}, {-120, -10}, {220, 64});
    resume.onClick = [target] {
        if (target) target->ResumeGame();
    };
    canvas.resumeBtnText = &AddLabel(resume.GetEntity(), "ResumeCaption", "Resume", centre, {0, 0}, {220, 64}, 22,
                                     colors::kText, sh::TextAlign::Center);
    sh::Button& exit = AddButton(p, "ExitButton", "Exit to Menu", {0.5f, 1}, {120, -10}, {220, 64});
    exit.onClick = [target] {
        if (target) target->ExitGame();
    };
    root.Get<sh::ModalLayer>()->cancelButton = &resume;

    canvas.elements = {dim.GetEntity().Ref(), p.Ref()};
    return root;
}

}  // namespace content
