// The pause, victory and defeat overlay: a modal layer over a dimmed screen with a centred panel, its
// title, the score lines, the match's account and the leaderboard's top ten (end screens only), and
// the resume (later "Restart Game") and exit buttons. Escape, B and Start press Resume while the
// match can go on. Above it, a layer of its own: the exit button's question "Leave this match?" with
// Leave and Stay (Leave first, as the exit button's press goes on; Escape, B and Start stay).
#include "content/Authoring.h"
#include "ui/PauseCanvas.h"

namespace content {

namespace {

std::vector<sh::EntityRef> BuildLeaveQuestion(sh::Scene& scene, const sh::Ref<sh::PauseCanvas>& target) {
    sh::Entity& root = scene.CreateEntity("LeaveQuestion");
    const Question question = MakeQuestion(root, {480, 180}, "LeaveText", "Leave this match?", {440, 56}, 30);
    sh::Entity& p = question.panel;
    AddAnswers(p, 96, {"LeaveButton", "Leave", [target] { if (target) target->ExitGame(); }},
               {"StayButton", "Stay", [target] { if (target) target->StayBtnHandler(); }});
    return {question.backdrop.GetEntity().Ref(), p.Ref()};
}

}  // namespace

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
        if (target) target->ExitBtnHandler();
    };
    root.Get<sh::ModalLayer>()->cancelButton = &resume;

    canvas.elements = {dim.GetEntity().Ref(), p.Ref()};
    canvas.leaveQuestion = BuildLeaveQuestion(scene, target);
    return root;
}

}  // namespace content
