/*
 * Builds labels, buttons and question dialogs as child entities, and draws the trade colours'
 * letters at run time. A dialog grows in order: MakeQuestion calls MakeDialog for the modal layer
 * and backdrop and adds the panel, then AddAnswers puts two buttons on that panel and looks up the
 * layer to name its cancel button. The letters come from one glyph table that ForEachCell walks,
 * once to paint pixels for the sprites and once to place cubes for the meshes. Both sets are built
 * on first request and then shared.
 */
#include "content/Authoring.h"

#include <array>
#include <memory>

namespace content {

// The anchor serves as the pivot too, so a label anchored at {0.5, 0} hangs from its own top
// centre.
sh::Label& AddLabel(sh::Entity& parent, const std::string& name, const std::string& text, sh::Vec2 anchor,
                    sh::Vec2 offset, sh::Vec2 size, float fontSize, sh::Color color, sh::TextAlign align) {
    sh::Label& label = AddWidget<sh::Label>(parent, name, anchor, offset, size, anchor);
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.align = align;
    return label;
}

// Pivots on its anchor as AddLabel does. The button comes back without a click handler, which the
// caller sets through the reference.
sh::Button& AddButton(sh::Entity& parent, const std::string& name, const std::string& text, sh::Vec2 anchor,
                      sh::Vec2 offset, sh::Vec2 size) {
    sh::Button& button = AddWidget<sh::Button>(parent, name, anchor, offset, size, anchor);
    button.text = text;
    button.color = colors::kButton;
    button.pressCue = "UiPress";
    return button;
}

sh::Button& AddHudRowButton(sh::Entity& hudRoot, const std::string& name, const std::string& text, float x, float width) {
    sh::Button& button = AddButton(hudRoot, name, text, kHudRow, {kHudRowLeft + x, 12}, {width, 64});
    // AddButton has used the row's anchor as pivot, which would shift a 100-wide button left by
    // about 40. A zero pivot makes `x` the button's left edge.
    button.pivot = {0, 0};
    return button;
}

void AddAnswers(sh::Entity& panel, float y, Answer first, Answer second) {
    const sh::Vec2 top{0.5f, 0};
    // Centres at -106 and 106 with half-widths of 100 leave edges at -6 and 6, the 12-wide gap.
    // Changing the width means changing the offsets as well.
    AddButton(panel, first.name, first.text, top, {-106, y}, {200, 64}).onClick = std::move(first.onClick);
    sh::Button& cancel = AddButton(panel, second.name, second.text, top, {106, y}, {200, 64});
    cancel.onClick = std::move(second.onClick);
    // The layer is found from the panel, so the panel must already belong to a dialog. Without a
    // layer both buttons still get their handlers, but there is no cancel button.
    if (sh::ModalLayer* layer = sh::LayerOf(panel)) layer->cancelButton = &cancel;
}

sh::Image& MakeDialog(sh::Entity& root) {
    root.Add<sh::ModalLayer>();
    const sh::Vec2 centre{0.5f, 0.5f};
    // Far larger than the 1280 x 720 reference frame, so the backdrop still covers the view when
    // its shape differs.
    sh::Image& dim = AddWidget<sh::Image>(root, "Dim", centre, {0, 0}, {8000, 8000}, centre);
    dim.color = colors::kDim;
    return dim;
}

// `name` goes to the question's label; the panel's entity is called "Panel" in every such dialog.
Question MakeQuestion(sh::Entity& root, sh::Vec2 size, const std::string& name, const std::string& text,
                      sh::Vec2 textSize, float fontSize) {
    sh::Image& dim = MakeDialog(root);
    const sh::Vec2 centre{0.5f, 0.5f};
    const sh::Vec2 top{0.5f, 0};
    sh::Image& panel = AddWidget<sh::Image>(root, "Panel", centre, {0, 0}, size, centre);
    panel.color = colors::kDialog;
    sh::Entity& p = panel.GetEntity();
    AddLabel(p, name, text, top, {0, 20}, textSize, fontSize, colors::kText, sh::TextAlign::Center);
    return {dim, p};
}

namespace {
// A square of `color` with a darker rim, ready for more marks before Apply.
std::shared_ptr<sh::Texture> RimmedBox(sh::Color color, int side, sh::Color rim) {
    auto texture = std::make_shared<sh::Texture>(side, side, color);
    // One pass draws all four edges, which works because the box is square; the corners are simply
    // written twice.
    for (int i = 0; i < side; ++i) {
        texture->SetPixel(i, 0, rim);
        texture->SetPixel(i, side - 1, rim);
        texture->SetPixel(0, i, rim);
        texture->SetPixel(side - 1, i, rim);
    }
    return texture;
}

using Glyph = std::array<const char*, 7>;  // 5 x 7, top row first

// The trade colours and their letters, by station type 1 to 4: the one table of both.
struct TradeSign {
    sh::Color color;
    // Each row must hold at least five characters, because ForEachCell reads five columns without
    // checking the length.
    Glyph letter;
};
// Station type 1 sits at index 0. TradeBoxSprites fills its fields by position, so reordering the
// rows would give the wrong box to a colour.
const std::array<TradeSign, 4> kTradeSigns = {{
    {colors::kTradeGreen, {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ### "}},   // G
    {colors::kTradeBlue, {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},    // B
    {colors::kTradeRed, {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},     // R
    {colors::kTradePurple, {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},  // P
}};

// Calls `cell` with column and row for each '#', counting rows downwards from the top; callers
// turn that into their own upward axis.
template <class Cell>
void ForEachCell(const Glyph& glyph, Cell cell) {
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
            if (glyph[static_cast<size_t>(row)][col] == '#') cell(col, row);
}

// A box of the sign's colour carrying its letter at twice its size in the box's dark rim colour.
sh::Sprite LetteredBoxSprite(const TradeSign& sign) {
    constexpr int kSide = 24;
    const sh::Color& color = sign.color;
    const sh::Color rim{color.r * 0.3f, color.g * 0.3f, color.b * 0.3f, 1.0f};
    auto texture = RimmedBox(color, kSide, rim);
    ForEachCell(sign.letter, [&](int col, int row) {
        // The four steps fill a 2 x 2 block: d % 2 moves right and d / 2 moves down. Cell (0, 0)
        // covers x 7 to 8 and y 18 to 17, cell (4, 6) ends at x 16 and y 5, so the letter is
        // centred with margins of 7 and 5.
        for (int d = 0; d < 4; ++d)  // texture rows run bottom-up
            texture->SetPixel(7 + col * 2 + d % 2, kSide - 6 - row * 2 - d / 2, rim);
    });
    texture->Apply();
    return {texture, {0, 0, 1, 1}, {}};
}

// `glyph` as one mesh: a cube of side 1/7 per cell, centred on the origin, the top row at +z.
std::shared_ptr<const sh::Mesh> LetterMesh(const Glyph& glyph) {
    const sh::Mesh& cube = *sh::Meshes::Box();
    auto letter = std::make_shared<sh::Mesh>();
    constexpr float kCell = 1.0f / 7.0f;
    ForEachCell(glyph, [&](int col, int row) {
        // Column 2 and row 3 land on the origin. Row 0 is centred at z = 3/7 and its cube reaches
        // 1/2, so the letter is 1 long and 5/7 wide.
        const sh::Vec3 centre{(static_cast<float>(col) - 2.0f) * kCell, 0.0f, (3.0f - static_cast<float>(row)) * kCell};
        // Taken before this cube's vertices are appended: the cube's indices count from 0 and must
        // be shifted past those already in the mesh.
        const auto first = static_cast<uint32_t>(letter->positions.size());
        for (const sh::Vec3& p : cube.positions) letter->positions.push_back(centre + p * kCell);
        letter->normals.insert(letter->normals.end(), cube.normals.begin(), cube.normals.end());
        for (uint32_t i : cube.indices) letter->indices.push_back(first + i);
    });
    return letter;
}
}  // namespace

// Makes a new texture on every call, unlike TradeBoxSprites, so a caller should keep the result
// instead of asking again each frame.
sh::Sprite BoxSprite(sh::Color color) {
    auto texture = RimmedBox(color, 16, {color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, 1.0f});
    texture->Apply();
    return {texture, {0, 0, 1, 1}, {}};
}

const TradeBoxes& TradeBoxSprites() {
    // A function-local static: built on the first call, then the same sprites are returned until
    // the program ends.
    static const TradeBoxes boxes{LetteredBoxSprite(kTradeSigns[0]), LetteredBoxSprite(kTradeSigns[1]),
                                  LetteredBoxSprite(kTradeSigns[2]), LetteredBoxSprite(kTradeSigns[3])};
    return boxes;
}

const sh::TradeLetters& TradeLetterMeshes() {
    static const sh::TradeLetters letters{LetterMesh(kTradeSigns[0].letter), LetterMesh(kTradeSigns[1].letter),
                                          LetterMesh(kTradeSigns[2].letter), LetterMesh(kTradeSigns[3].letter)};
    return letters;
}

}  // namespace content
