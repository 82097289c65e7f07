// Modal layers: the dialogs and overlays that sit above the rest of the screen.
//
// A `ModalLayer` on an entity makes that entity's tree one layer. The layer is shown while its entity
// is in play and at least one widget of its tree is visible, so screens keep showing and hiding their
// parts by the active flag. Shown layers draw above every widget outside a layer, in the order the
// layers were created; the last shown layer is the top one, and while there is a top layer only the
// widgets of its tree take input (pointers, focus keys, on-screen buttons), and the key bindings are
// held up. Hidden widgets never take input. The GUI pass's drawings (status bars, popups, flashes)
// go under every shown layer, so a dialog is never drawn over.
//
// `WidgetStack` is that rule computed once for a frame: the draw order, the top layer and the hit
// test that the platforms, the scripted input and the flight steering share.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Types.h"
#include "engine/ui/Widgets.h"

namespace sh {

class Scene;
struct Screen;

class ModalLayer : public Component {
public:
    Ref<Button> cancelButton;  // pressed by Escape, gamepad B and Start; none: those keys do nothing
    bool padNavigates = true;  // false: the gamepad's buttons and stick are left to the screen itself

    // The widget that Enter, Space and gamepad A press (kept by the focus navigation).
    Widget* Focus() const { return focus_.Get(); }
    void SetFocus(Widget* widget) { focus_ = Ref<Widget>(widget); }

    void OnAttach() override;
    void OnDetach() override;

private:
    Ref<Widget> focus_;
};

struct WidgetStack {
    std::vector<Widget*> drawOrder;  // visible widgets, bottom first
    ModalLayer* top = nullptr;       // the top shown layer, if any
    std::vector<Widget*> topWidgets; // the visible widgets of the top layer, in draw order
    size_t guiAt = 0;                // the GUI draw list (bars, popups) goes before drawOrder[guiAt]:
                                     // above the widgets outside a layer, under every shown layer

    static WidgetStack Of(const Scene& scene);
    // Whether any layer is shown (Of(scene).top is set), found without building the stack: for a
    // check made every frame.
    static bool AnyLayerShown(const Scene& scene);
    // Visible and, while a layer is shown, inside the top layer.
    bool TakesInput(const Widget& widget) const;
    // The uppermost widget that takes input under `point` (screen pixels, bottom-left origin), or
    // null: nothing that catches the pointer is there, or it is covered by the top layer. Widgets
    // that take no input (labels, images, panels) are looked through.
    Widget* At(const Screen& screen, Vec2 point) const;
};

// The layer whose tree holds `entity` (the nearest one up its parent chain), or null.
ModalLayer* LayerOf(const Entity& entity);

}  // namespace sh
