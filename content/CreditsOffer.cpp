// The credits offer: the "+1000" wildcard button in the HUD's top-centre row, and its dialog, a
// modal layer (its dimmed backdrop is the offer's pauseImage) asking whether to watch a sponsor's
// message, with Continue and Cancel side by side (Continue first, so keys start on it; Escape, B
// and Start cancel) and the "Don't ask again" toggle under them. Targets are 64 reference pixels tall.
#include "content/Authoring.h"
#include "ui/AdCanvas.h"

namespace content {

sh::Entity& BuildCreditsOffer(sh::Scene& scene, sh::Entity& ship, sh::Entity& hudRoot) {
    sh::Entity& root = scene.CreateEntity("CreditsOffer");
    sh::AdCanvas& offer = root.Add<sh::AdCanvas>();
    offer.player = ship.Ref();
    offer.userInterface = hudRoot.Ref();
    const sh::Ref<sh::AdCanvas> target(&offer);

    // The free place of the HUD row, right of UPGRADES.
    sh::Button& wildcard = AddHudRowButton(hudRoot, "CreditsOfferButton", sh::AdCanvas::WildcardText(0), 242, 64);
    wildcard.color = sh::Color::Rgb(0x6b4a12, 0.92f);
    wildcard.onClick = [target] {
        if (target) target->WildcardBtnHandler();
    };

    const Question question = MakeQuestion(root, {640, 280}, "OfferQuestion",
                                           "Watch a short sponsor message for 1000 credits?", {580, 84}, 28);
    sh::Entity& p = question.panel;
    const sh::Vec2 top{0.5f, 0};
    AddAnswers(p, 118, {"ContinueButton", "Continue", [target] { if (target) target->ContinueBtnClick(); }},
               {"CancelButton", "Cancel", [target] { if (target) target->CancelBtnClick(); }});
    sh::Toggle& never = AddWidget<sh::Toggle>(p, "DontAskAgain", top, {0, 196}, {260, 64}, top);
    never.text = "Don't ask again";

    offer.continueDialog = {p.Ref()};
    offer.dontShowAgain = &never;
    offer.pauseImage = question.backdrop.GetEntity().Ref();
    offer.wildcardButton = &wildcard;
    return root;
}

}  // namespace content
