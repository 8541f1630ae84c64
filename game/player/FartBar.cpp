/*
 * Drives a slider and its fill image, and turns changes of value into threshold events. SetValue
 * compares the slider before and after the write and hands the result to the grow or the fart
 * search. Both searches stop at the first match, so they depend on the order OnCreate gives the
 * lists, and they remember it by address.
 */
#include "game/player/FartBar.h"

#include <algorithm>
#include <cmath>

#include "game/player/RecordCodec.h"

namespace Brindle::Puffgrove {

void FartBar::OnCreate() {
    if (slider) slider->SetWholeNumbers(false);
    std::stable_sort(fartEvents.begin(), fartEvents.end(),
                     [](const FartEventSet& a, const FartEventSet& b) { return a.value < b.value; });
    std::stable_sort(growEvents.begin(), growEvents.end(),
                     [](const FartEventSet& a, const FartEventSet& b) { return a.value > b.value; });
}

float FartBar::MaxValue() const { return slider ? slider->MaxValue() : 0; }

void FartBar::SetMaxValue(float max) {
    if (slider) slider->SetMaxValue(max);
}

float FartBar::Value() const { return slider ? slider->Value() : 0; }

void FartBar::SetValue(float value) {
    if (!slider) return;
    const float previous = slider->Value();
    slider->SetValue(value);
    // Read back because the slider may have altered the value; direction, fill and thresholds all
    // use what it kept.
    const float current = slider->Value();
    if (sliderForeground) sliderForeground->SetFillAmount(current / MaxValue());
    if (!sendEvents_) return;
    if (current > previous) {
        onGrow.Invoke();
        FireGrowEvents(current);
        return;
    }
    // With a grow threshold of 0.5 raised, a drop to 0.4 forgets it and a drop to exactly 0.5 does
    // not.
    const float lastGrowLevel = lastGrowEvent_ ? lastGrowEvent_->value : 0;
    if (current < lastGrowLevel) lastGrowEvent_ = nullptr;
    FireFartEvents(current);
}

void FartBar::FireGrowEvents(float current) {
    for (FartEventSet& set : growEvents) {
        if (set.value > current) continue;
        // Returning, not continuing, keeps a lower threshold from being raised in its place.
        if (&set == lastGrowEvent_) return;
        // Remembered before the call, so a handler that sets the bar again does not raise the same
        // threshold.
        lastGrowEvent_ = &set;
        set.onAchieve.Invoke();
        return;
    }
}

void FartBar::FireFartEvents(float current) {
    if (current <= 0) onOverFart.Invoke();
    for (FartEventSet& set : fartEvents) {
        // With thresholds 0.2 and 0.5, a fall to 0.3 raises 0.5 and a fall to 0.1 raises 0.2.
        if (set.value < current) continue;
        if (&set == lastEvent_) return;
        lastEvent_ = &set;
        set.onAchieve.Invoke();
        return;
    }
}

void FartBar::UpdateColor() {
    if (!sliderForeground || gradient.empty()) return;
    const float max = MaxValue();
    float t = max != 0 ? Value() / max : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    if (gradient.size() == 1) {
        sliderForeground->color = gradient.front();
        return;
    }
    const float scaled = t * static_cast<float>(gradient.size() - 1);
    // The cap keeps i + 1 inside the list at a full bar: three colours give scaled 2, i 1 and f 1,
    // the last colour.
    const size_t i = std::min(static_cast<size_t>(std::floor(scaled)), gradient.size() - 2);
    const float f = scaled - static_cast<float>(i);
    const engine::Color& a = gradient[i];
    const engine::Color& b = gradient[i + 1];
    sliderForeground->color = engine::Color::Lerp(a, b, f);
}

}  // namespace Brindle::Puffgrove

void engine::FieldCodec<Brindle::Puffgrove::FartBar::FartEventSet>::Load(
    Brindle::Puffgrove::FartBar::FartEventSet& out, const nlohmann::json& j, LoadContext& ctx,
    const std::string& p) {
    using Set = Brindle::Puffgrove::FartBar::FartEventSet;
    using Brindle::Puffgrove::RecordMember;
    Brindle::Puffgrove::LoadRecord(out, j, ctx, p, "a bar threshold", RecordMember("value", &Set::value),
                                   RecordMember("onAchieve", &Set::onAchieve));
}
