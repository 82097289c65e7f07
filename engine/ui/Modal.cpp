#include "engine/ui/Modal.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"

namespace sh {

ModalLayer* LayerOf(const Entity& entity) {
    for (const Entity* e = &entity; e; e = e->Parent())
        if (ModalLayer* layer = e->Get<ModalLayer>()) return layer;
    return nullptr;
}

void ModalLayer::OnAttach() { GetScene().layers_.Add(*this); }
void ModalLayer::OnDetach() { GetScene().layers_.Remove(*this); }

namespace {

// A visible widget on `entity` or below it. A subtree that is not active holds none.
bool HoldsVisibleWidget(const Entity& entity) {
    if (!entity.ActiveInHierarchy()) return false;
    for (const auto& c : entity.Components())
        if (const auto* widget = dynamic_cast<const Widget*>(c.get()); widget && widget->Visible()) return true;
    for (const Entity* child : entity.Children())
        if (HoldsVisibleWidget(*child)) return true;
    return false;
}

}  // namespace

// A layer is shown when a visible widget has it as its nearest layer; some layer is, exactly when
// a visible widget lies anywhere in some layer's tree (its nearest layer is that one or one nested
// in it). Hidden dialogs are inactive trees, so this costs a look at each layer's root.
bool WidgetStack::AnyLayerShown(const Scene& scene) {
    for (const ModalLayer* layer : scene.Layers())
        if (HoldsVisibleWidget(layer->GetEntity())) return true;
    return false;
}

WidgetStack WidgetStack::Of(const Scene& scene) {
    // Layers in creation order, each with its visible widgets; widgets come in their entities'
    // creation order.
    struct Layer {
        ModalLayer* layer;
        std::vector<Widget*> widgets;
    };
    std::vector<Layer> layers;
    WidgetStack stack;
    for (Widget* w : scene.Widgets()) {
        if (!w->Visible()) continue;
        ModalLayer* layer = LayerOf(w->GetEntity());
        if (!layer) {
            stack.drawOrder.push_back(w);
            continue;
        }
        auto it = std::find_if(layers.begin(), layers.end(), [layer](const Layer& l) { return l.layer == layer; });
        if (it == layers.end()) it = layers.insert(layers.end(), Layer{layer, {}});
        it->widgets.push_back(w);
    }
    std::sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return a.layer->GetEntity().CreationIndex() < b.layer->GetEntity().CreationIndex();
    });
    stack.guiAt = stack.drawOrder.size();
    for (const Layer& l : layers) stack.drawOrder.insert(stack.drawOrder.end(), l.widgets.begin(), l.widgets.end());
    if (!layers.empty()) {
        stack.top = layers.back().layer;
        stack.topWidgets = layers.back().widgets;
    }
    return stack;
}

bool WidgetStack::TakesInput(const Widget& widget) const {
    if (!widget.Visible()) return false;
    return !top || std::find(topWidgets.begin(), topWidgets.end(), &widget) != topWidgets.end();
}

Widget* WidgetStack::At(const Screen& screen, Vec2 point) const {
    const Vec2 topLeft(point.x, static_cast<float>(screen.height) - point.y);
    const std::vector<Widget*>& candidates = top ? topWidgets : drawOrder;
    // Walks from the last drawn to the first, so the uppermost match wins.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
        if ((*it)->CatchesPointer() && (*it)->Visible() && (*it)->ScreenRect(screen).Contains(topLeft)) return *it;
    return nullptr;
}

}  // namespace sh
