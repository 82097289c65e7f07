// The menu's sound and motion settings: a slider for each of the three volumes (whole numbers 0
// to 100, its percent shown beside it) and the reduce-motion toggle. Each change is stored at once
// and a volume is heard at once. The widgets show the stored values when the menu starts, under the
// `loading` guard so that showing them stores nothing.
// Random draws: none.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Widgets.h"

namespace sh {

struct StoredSetting;
enum class Volume;

class SoundSettings : public Behaviour {
public:
    Ref<Slider> masterSlider;
    Ref<Slider> musicSlider;
    Ref<Slider> effectsSlider;
    Ref<Toggle> reduceMotionToggle;
    Ref<Label> masterText;   // each volume as a percent, beside its slider
    Ref<Label> musicText;
    Ref<Label> effectsText;

    void Start() override;

    void SetMasterVolume(float value);
    void SetMusicVolume(float value);
    void SetEffectsVolume(float value);
    void SetReduceMotion(bool on);

private:
    void StoreVolume(const StoredSetting& key, Volume which, float value, const Ref<Label>& text);

    bool loading = false;  // raised while Start shows the stored values
};

}  // namespace sh
