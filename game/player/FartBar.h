#pragma once
// The gas gauge: a slider whose filled foreground image shows value / max. While SendEvents is
// on, setting Value raises threshold events: growing sets raise onGrow and the highest grow
// threshold reached; falling or unchanged sets raise the lowest fart threshold at or above the
// new value, and onOverFart whenever the value is 0 or below.
//
// A threshold is not raised twice in a row. A grow threshold becomes eligible again once the
// bar falls below it; a fart threshold only once another fart threshold has been raised in
// between, so a single fart threshold is raised once in the life of the bar.
//
// The threshold lists are sorted on creation (grow thresholds highest first, fart thresholds
// lowest first, equal levels in scene order) and must not be changed afterwards.

#include <string>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/math/Vector.h"
#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Brindle::Puffgrove {

class FartBar : public engine::Behaviour {
public:
    struct FartEventSet {
        float value = 0;  // bar level, in the bar's units
        engine::BindableEvent<> onAchieve;
        bool operator==(const FartEventSet&) const = default;
    };

    // View.
    engine::Slider* slider = nullptr;
    engine::Image* sliderForeground = nullptr;
    // Colours from empty to full, evenly spaced; empty: UpdateColor leaves the image as it is.
    std::vector<engine::Color> gradient;
    // Events.
    engine::BindableEvent<> onOverFart;
    engine::BindableEvent<> onGrow;
    std::vector<FartEventSet> growEvents;
    std::vector<FartEventSet> fartEvents;

    bool SendEvents() const { return sendEvents_; }
    void SetSendEvents(bool send) { sendEvents_ = send; }
    float MaxValue() const;
    void SetMaxValue(float max);
    float Value() const;
    // Sets the slider (which clamps to its range) and the fill, then raises the thresholds.
    void SetValue(float value);

    // Colours the foreground with the gradient at value / max.
    void UpdateColor();

    // The last threshold raised in each direction; null while none is remembered.
    const FartEventSet* LastEvent() const { return lastEvent_; }
    const FartEventSet* LastGrowEvent() const { return lastGrowEvent_; }

    void OnCreate() override;

private:
    void FireGrowEvents(float current);
    void FireFartEvents(float current);

    bool sendEvents_ = false;
    // Point into the sorted lists; null is the empty set (level 0, no event).
    FartEventSet* lastEvent_ = nullptr;
    FartEventSet* lastGrowEvent_ = nullptr;
};

}  // namespace Brindle::Puffgrove

template <>
struct engine::FieldCodec<Brindle::Puffgrove::FartBar::FartEventSet> {
    static constexpr bool kHasReferences = true;
    static std::string TypeName() { return "bar threshold {value, onAchieve}"; }
    static void Load(Brindle::Puffgrove::FartBar::FartEventSet& out, const nlohmann::json& j, LoadContext& ctx,
                     const std::string& p);
    static void Remap(Brindle::Puffgrove::FartBar::FartEventSet& set, const ReferenceMap& map) {
        set.onAchieve.RemapTargets(map);
    }
};
