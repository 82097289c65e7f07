// The battle HUD, laid out on the 1280 x 720 reference frame so that it also fits the compact
// frame of a phone in landscape (Widget::kCompactWidth x kCompactHeight), text at least 18 and
// targets at least 64 reference pixels:
//   top left     credits, kills and the hull, energy and shield bars
//   top          pause, store and upgrade buttons (MainLevel.cpp), the objective line and the message
//                line below them, centred between the status panel and the mini-map (kHudRow); the
//                boundary warning above the middle
//   over all     the edge markers and target bracket (ui/BattleOverlay), clear of every widget
//   top right    the mini-map (a camera inset; see MainLevel.cpp) with its caption under it
//   bottom left  weapon, mines, carried crate and position
//   bottom right for the right thumb: FIRE and SWITCH, the "+" / "-" / MINE column and the upright
//                throttle slider; the left thumb steers anywhere else
#include "content/Authoring.h"
#include "content/HudControls.h"
#include "ui/BattleOverlay.h"
#include "ui/Tips.h"
#include "ui/UserInterface.h"

namespace content {

namespace {

using sh::Vec2;

constexpr Vec2 kTopLeft{0, 0};
constexpr Vec2 kTop{0.5f, 0};
constexpr Vec2 kTopRight{1, 0};
constexpr Vec2 kBottomLeft{0, 1};
constexpr Vec2 kBottomRight{1, 1};

sh::Image& AddPanel(sh::Entity& parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size) {
    sh::Image& panel = AddWidget<sh::Image>(parent, name, anchor, offset, size, anchor);
    panel.color = colors::kPanel;
    return panel;
}

sh::Slider& AddBar(sh::Entity& parent, const std::string& name, Vec2 offset, sh::Color fill) {
    sh::Slider& bar = AddWidget<sh::Slider>(parent, name, kTopLeft, offset, {72, 14}, kTopLeft);
    bar.fillColor = fill;
    bar.interactable = false;
    bar.SetValue(1.0f);
    return bar;
}

// One row of the status panel: caption, bar and "current/maximum" label, authored full.
struct BarRow {
    sh::Slider* bar;
    sh::Label* text;
};
BarRow AddBarRow(sh::Entity& captionParent, sh::Entity& barParent, const std::string& caption, float y,
                 sh::Color color, const std::string& full) {
    AddLabel(captionParent, caption + "Caption", caption, kTopLeft, {26, y - 4}, {80, 22}, 18, colors::kMuted);
    sh::Slider& bar = AddBar(barParent, caption + "Bar", {108, y}, color);
    sh::Label& text = AddLabel(captionParent, caption + "Text", full, kTopLeft, {186, y - 4}, {88, 22}, 18, color);
    return {&bar, &text};
}

sh::VirtualButtonWidget& AddPad(sh::Entity& parent, const std::string& buttonName, const std::string& text,
                                Vec2 offset, Vec2 size, sh::Color color) {
    auto& pad = AddWidget<sh::VirtualButtonWidget>(parent, buttonName + "Button", kBottomRight, offset, size,
                                                   kBottomRight);
    pad.buttonName = buttonName;
    pad.text = text;
    pad.color = color;
    return pad;
}

}  // namespace

sh::Entity& BuildHud(sh::Scene& scene) {
    sh::Entity& root = scene.CreateEntity("Hud");
    sh::UserInterface& hud = root.Add<sh::UserInterface>();

    // Status panel.
    AddPanel(root, "StatusPanel", kTopLeft, {12, 12}, {266, 150});
    AddLabel(root, "CreditsCaption", "CREDITS", kTopLeft, {26, 16}, {110, 22}, 18, colors::kMuted);
    sh::Image& coin = AddWidget<sh::Image>(root, "CoinIcon", kTopLeft, {26, 46}, {18, 18}, kTopLeft);
    coin.sprite = BoxSprite(colors::kGold);
    hud.coinCount = &AddLabel(root, "CoinCount", "0", kTopLeft, {52, 40}, {130, 30}, 26, colors::kGold);
    AddLabel(root, "KillsCaption", "KILLS", kTopLeft, {190, 16}, {84, 22}, 18, colors::kMuted);
    hud.destroyedText = &AddLabel(root, "DestroyedCount", "0", kTopLeft, {190, 40}, {84, 30}, 26, colors::kDanger);

    const BarRow hull = AddBarRow(root, root, "HULL", 84, colors::kHull, "300/300");
    hud.healthBar = hull.bar;
    hud.healthText = hull.text;
    const BarRow energy = AddBarRow(root, root, "ENERGY", 108, colors::kEnergy, "1000/1000");
    hud.energyBar = energy.bar;
    hud.energyText = energy.text;
    sh::Entity& shieldTexts = root.CreateChild("ShieldTexts");
    sh::Entity& shieldBar = root.CreateChild("ShieldBarGroup");
    const BarRow shield = AddBarRow(shieldTexts, shieldBar, "SHIELD", 132, colors::kShield, "300/300");
    hud.shieldBar = shield.bar;
    hud.shieldText = shield.text;
    hud.shieldBarObject = shieldBar.Ref();
    hud.shieldTextObject = shieldTexts.Ref();

    // The objective under the button row, then the message line.
    sh::BattleOverlay& overlay = root.Add<sh::BattleOverlay>();
    overlay.objectiveText = &AddLabel(root, "Objective", "", kHudRow, {kHudRowLeft, 82}, {kHudRowWidth, 24}, 18,
                                      colors::kText, sh::TextAlign::Center);
    overlay.objectiveText->pivot = kTopLeft;
    hud.messageText = &AddLabel(root, "MessageText", "", kHudRow, {kHudRowLeft, 108}, {kHudRowWidth, 50}, 20,
                                colors::kMessage, sh::TextAlign::Center);
    hud.messageText->pivot = kTopLeft;
    overlay.boundaryText = &AddLabel(root, "BoundaryText", "Return to the battlefield", {0.5f, 0.3f}, {0, 0},
                                     {420, 34}, 24, colors::kDanger, sh::TextAlign::Center);
    overlay.boundaryText->GetEntity().SetActive(false);

    // Mini-map caption, right under the inset (a camera viewport reaching 0.36 of the safe area down
    // and ending 0.985 across, so just above the throttle's caption on the compact frame),
    // right-aligned with it and wide enough for the radar hint on one line.
    overlay.miniMapCaption = &AddLabel(root, "MiniMapCaption", "RADAR: stations in UPGRADES", {0.985f, 0.36f}, {0, 0},
                                       {300, 22}, 18, colors::kMuted, sh::TextAlign::Right);
    overlay.miniMapCaption->pivot = kTopRight;

    // Arsenal and cargo panel.
    AddPanel(root, "CargoPanel", kBottomLeft, {12, -12}, {320, 124});
    hud.weaponText = &AddLabel(root, "WeaponText", "", kBottomLeft, {26, -96}, {294, 28}, 24, colors::kText);
    sh::Entity& mines = root.CreateChild("MineCounter");
    sh::Image& mineIcon = AddWidget<sh::Image>(mines, "MineIcon", kBottomLeft, {26, -73}, {16, 16}, kBottomLeft);
    mineIcon.sprite = BoxSprite(sh::Color::Rgb(0xff2a6d));
    AddLabel(mines, "MineCaption", "Mines:", kBottomLeft, {50, -70}, {70, 22}, 18, colors::kMuted);
    hud.mineText = &AddLabel(mines, "MineText", "0", kBottomLeft, {122, -70}, {80, 22}, 18, colors::kText);
    hud.mineImageObject = mines.Ref();
    hud.crateText = &AddLabel(root, "CrateText", "Crate: None", kBottomLeft, {26, -44}, {150, 22}, 18, colors::kText);
    sh::Image& crate = AddWidget<sh::Image>(root, "CrateImage", kBottomLeft, {92, -43}, {24, 24}, kBottomLeft);
    hud.crateImage = &crate;
    hud.crateImageObject = crate.GetEntity().Ref();
    hud.coordinatesText =
        &AddLabel(root, "CoordinatesText", "Position: 0.00 -- 0.00", kBottomLeft, {26, -16}, {294, 22}, 18, colors::kMuted);
    const TradeBoxes& boxes = TradeBoxSprites();
    hud.greenBox = boxes.green;
    hud.blueBox = boxes.blue;
    hud.redBox = boxes.red;
    hud.purpleBox = boxes.purple;

    // The right thumb's block, 282 x 216 from the bottom-right corner, every target at least 64 on both
    // sides and 6 apart, clear of the mini-map on the compact frame.
    AddLabel(root, "ThrottleCaption", "THROTTLE", kBottomRight, {-218, -222}, {100, 22}, 18, colors::kMuted,
             sh::TextAlign::Right);
    sh::Slider& throttle = AddWidget<sh::Slider>(root, "ThrottleBar", kBottomRight, {-218, -12}, {64, 204}, kBottomRight);
    throttle.fillColor = colors::kEnergy;
    throttle.SetValue(0.5f);
    throttle.onValueChanged = [ui = sh::Ref<sh::UserInterface>(&hud)](float) {
        if (ui) ui->HandleThrottleChange();
    };
    hud.throttleBar = &throttle;
    AddPad(root, "Fire", "FIRE", {-12, -12}, {130, 136}, sh::Color::Rgb(0xb3262e, 0.8f));
    AddPad(root, "ChangeWeapon", "SWITCH", {-12, -154}, {130, 64}, sh::Color::Rgb(0x2a3b55, 0.8f));
    AddPad(root, "ThrottleUp", "+", {-148, -82}, {64, 64}, sh::Color::Rgb(0x2a5540, 0.8f));
    AddPad(root, "ThrottleDown", "-", {-148, -12}, {64, 64}, sh::Color::Rgb(0x553a2a, 0.8f));
    sh::Entity& mineButton = root.CreateChild("MineButtonGroup");
    AddPad(mineButton, "DropMines", "MINE", {-148, -152}, {64, 64}, sh::Color::Rgb(0x6b2a4a, 0.8f));
    hud.mineButtonObject = mineButton.Ref();
    AddControlsHelp(root);

    // The tip line, left of the middle: clear of the status panel, the cargo panel and the right
    // thumb's block down to the compact frame, so it never covers a target, and off the screen's
    // edge, where the edge markers go.
    sh::TipCoach& tips = root.CreateChild("Tips").Add<sh::TipCoach>();
    sh::Image& tipPanel = AddPanel(root, "TipPanel", {0, 0.5f}, {84, 16}, {370, 64});
    tipPanel.pivot = {0, 0.5f};
    tips.tipPanel = tipPanel.GetEntity().Ref();
    tips.tipText = &AddLabel(tipPanel.GetEntity(), "TipText", "", {0.5f, 0.5f}, {0, 0}, {354, 58}, 20, colors::kGold,
                             sh::TextAlign::Center);
    return root;
}

}  // namespace content
