// The battle HUD, laid out on the 1280 x 720 reference frame so that it also fits a 4:3 tablet
// (960 reference pixels wide) and a phone in landscape:
//   top left     credits, kills and the hull, energy and shield bars
//   top centre   pause, store and upgrade buttons (MainLevel.cpp), the message line below them
//   top right    the mini-map (a camera inset; see MainLevel.cpp) with its caption
//   bottom left  weapon, mines, carried crate and position
//   bottom right throttle slider and the on-screen buttons, inside the right-hand 3/13 strip that
//                never steers
#include "content/Authoring.h"
#include "content/HudControls.h"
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
    sh::Slider& bar = AddWidget<sh::Slider>(parent, name, kTopLeft, offset, {130, 14}, kTopLeft);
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
    AddLabel(captionParent, caption + "Caption", caption, kTopLeft, {26, y - 3}, {70, 20}, 15, colors::kMuted);
    sh::Slider& bar = AddBar(barParent, caption + "Bar", {96, y}, color);
    sh::Label& text = AddLabel(captionParent, caption + "Text", full, kTopLeft, {234, y - 4}, {90, 22}, 16, color);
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
    AddPanel(root, "StatusPanel", kTopLeft, {12, 12}, {330, 150});
    AddLabel(root, "CreditsCaption", "CREDITS", kTopLeft, {26, 20}, {100, 18}, 14, colors::kMuted);
    sh::Image& coin = AddWidget<sh::Image>(root, "CoinIcon", kTopLeft, {26, 44}, {18, 18}, kTopLeft);
    coin.sprite = BoxSprite(colors::kGold);
    hud.coinCount = &AddLabel(root, "CoinCount", "0", kTopLeft, {52, 38}, {140, 30}, 26, colors::kGold);
    AddLabel(root, "KillsCaption", "KILLS", kTopLeft, {210, 20}, {100, 18}, 14, colors::kMuted);
    hud.destroyedText = &AddLabel(root, "DestroyedCount", "0", kTopLeft, {210, 38}, {110, 30}, 26, colors::kDanger);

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

    // Message line.
    hud.messageText = &AddLabel(root, "MessageText", "", kTop, {0, 86}, {760, 30}, 22, colors::kMessage,
                                sh::TextAlign::Center);

    // Mini-map caption (the inset itself is a camera viewport).
    AddLabel(root, "MiniMapCaption", "RADAR", kTopRight, {-16, 262}, {250, 18}, 14, colors::kMuted,
             sh::TextAlign::Right);

    // Arsenal and cargo panel.
    AddPanel(root, "CargoPanel", kBottomLeft, {12, -12}, {320, 124});
    hud.weaponText = &AddLabel(root, "WeaponText", "", kBottomLeft, {26, -96}, {294, 28}, 24, colors::kText);
    sh::Entity& mines = root.CreateChild("MineCounter");
    sh::Image& mineIcon = AddWidget<sh::Image>(mines, "MineIcon", kBottomLeft, {26, -74}, {16, 16}, kBottomLeft);
    mineIcon.sprite = BoxSprite(sh::Color::Rgb(0xff2a6d));
    AddLabel(mines, "MineCaption", "Mines:", kBottomLeft, {50, -70}, {70, 22}, 17, colors::kMuted);
    hud.mineText = &AddLabel(mines, "MineText", "0", kBottomLeft, {112, -70}, {80, 22}, 17, colors::kText);
    hud.mineImageObject = mines.Ref();
    hud.crateText = &AddLabel(root, "CrateText", "Crate: None", kBottomLeft, {26, -44}, {140, 22}, 17, colors::kText);
    sh::Image& crate = AddWidget<sh::Image>(root, "CrateImage", kBottomLeft, {94, -43}, {24, 24}, kBottomLeft);
    hud.crateImage = &crate;
    hud.crateImageObject = crate.GetEntity().Ref();
    hud.coordinatesText =
        &AddLabel(root, "CoordinatesText", "Position: 0.00 -- 0.00", kBottomLeft, {26, -18}, {294, 20}, 15, colors::kMuted);
    const TradeBoxes& boxes = TradeBoxSprites();
    hud.greenBox = boxes.green;
    hud.blueBox = boxes.blue;
    hud.redBox = boxes.red;
    hud.purpleBox = boxes.purple;

    // Throttle and on-screen buttons: every pad at least 64 tall, 8 apart, within 220 of the right edge
    // so that the block clears the keyboard help at 960 reference pixels of width.
    AddLabel(root, "ThrottleCaption", "THROTTLE", kBottomRight, {-16, -256}, {204, 18}, 14, colors::kMuted,
             sh::TextAlign::Right);
    sh::Slider& throttle = AddWidget<sh::Slider>(root, "ThrottleBar", kBottomRight, {-16, -234}, {204, 18}, kBottomRight);
    throttle.fillColor = colors::kEnergy;
    throttle.SetValue(0.5f);
    throttle.onValueChanged = [ui = sh::Ref<sh::UserInterface>(&hud)](float) {
        if (ui) ui->HandleThrottleChange();
    };
    hud.throttleBar = &throttle;
    AddPad(root, "Fire", "FIRE", {-16, -16}, {130, 136}, sh::Color::Rgb(0xb3262e, 0.8f));
    AddPad(root, "ChangeWeapon", "SWITCH", {-16, -160}, {130, 64}, sh::Color::Rgb(0x2a3b55, 0.8f));
    AddPad(root, "ThrottleUp", "+", {-156, -88}, {64, 64}, sh::Color::Rgb(0x2a5540, 0.8f));
    AddPad(root, "ThrottleDown", "-", {-156, -16}, {64, 64}, sh::Color::Rgb(0x553a2a, 0.8f));
    sh::Entity& mineButton = root.CreateChild("MineButtonGroup");
    AddPad(mineButton, "DropMines", "MINE", {-156, -160}, {64, 64}, sh::Color::Rgb(0x6b2a4a, 0.8f));
    hud.mineButtonObject = mineButton.Ref();
    AddControlsHelp(root);
    return root;
}

}  // namespace content
