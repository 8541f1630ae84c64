/*
 * Makes the game's sounds from short lists of notes instead of recorded files. A table built on
 * first use maps each sound's name to its notes; MakeClip looks a name up, Render sizes a buffer
 * to the latest note end, and each note is then added into it and the sum clamped. One random
 * generator runs through all the notes of a render, so the same notes in the same order with the
 * same rate and seed give the same samples, while reordering notes can change the noise.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// A xorshift generator. Its state must not be 0, because shifts and exclusive-ors of 0 stay 0 and
// each result would then be -1; Render swaps a seed of 0 for 1.
struct Random {
    std::uint32_t state;
    float Next() {  // -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Phase counts cycles and must lie in 0..1. The triangle starts at -1, crosses 0 at a phase of
// 0.25, peaks at 0.5 and falls back. Noise needs memory between samples, so RenderNote makes it
// and the case here is only a filler.
float Oscillator(Waveform wave, float phase) {
    switch (wave) {
        case Waveform::Sine: return std::sin(kTwoPi * phase);
        case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Waveform::Saw: return 2.0f * phase - 1.0f;
        case Waveform::Noise: return 0.0f;
    }
    return 0.0f;
}

void RenderNote(const SynthNote& n, int rate, Random& random, std::vector<float>& out) {
    // A note running past the buffer is cut at its end, while one that starts before time 0 is
    // dropped whole.
    const int first = static_cast<int>(std::lround(n.start * rate));
    const int count = std::min(static_cast<int>(std::lround(n.length * rate)), static_cast<int>(out.size()) - first);
    if (count <= 0 || first < 0) return;
    // The floor of 1 Hz keeps the logarithm below finite when a pitch is given as 0.
    const float from = std::max(n.fromHz, 1.0f), to = std::max(n.toHz, 1.0f);
    // Pitch glides by equal ratios in equal times, which the ear hears as even: from 420 to 900 Hz
    // the halfway point is about 615 Hz, not 660.
    const float glide = std::log(to / from);
    float phase = 0;
    // Both levels are drawn for tonal notes too, so each rendered note moves the shared generator
    // on.
    float noiseA = random.Next(), noiseB = random.Next();
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float along = static_cast<float>(i) / count;
        float hz = from * std::exp(glide * along);
        if (n.vibratoDepth > 0) hz *= 1.0f + n.vibratoDepth * std::sin(kTwoPi * n.vibratoHz * t);
        // Phase is summed step by step rather than worked out as hz times t, so a glide or vibrato
        // bends the pitch without making the wave jump.
        phase += hz / rate;
        float sample;
        if (n.wave == Waveform::Noise) {
            // Value noise: a new random level every cycle, eased between levels.
            while (phase >= 1.0f) {
                phase -= 1.0f;
                noiseA = noiseB;
                noiseB = random.Next();
            }
            // The easing curve is flat at both ends, so the noise has no corners where one level
            // hands over to the next; a phase of 0.25 gives about 0.16.
            const float s = phase * phase * (3.0f - 2.0f * phase);
            sample = noiseA + (noiseB - noiseA) * s;
        } else {
            phase -= std::floor(phase);
            sample = Oscillator(n.wave, phase);
        }
        float envelope = 1.0f;
        // Attack and release each cap the level and the lower one wins, so a note too short for
        // both peaks where the ramps cross. Decay then scales the result: at a decay of 30 the
        // factor is down to about 0.37 after 1/30 of a second.
        if (n.attack > 0) envelope = std::min(envelope, t / n.attack);
        if (n.release > 0) envelope = std::min(envelope, (n.length - t) / n.release);
        if (n.decay > 0) envelope *= std::exp(-n.decay * t);
        out[static_cast<size_t>(first + i)] += sample * n.volume * std::max(envelope, 0.0f);
    }
}

using W = Waveform;

// The music loop: eight bars of a bouncy tune over C, A minor, F and G, 16 beats to a loop so
// that it ends where it starts. Built from a few lists rather than written out note by note.
std::vector<SynthNote> MusicLoop() {
    // At 112 beats a minute a beat lasts about 0.536 s, so the 32 beats of the loop take about
    // 17.1 s.
    constexpr float kBeat = 60.0f / 112.0f;
    static const float kRoots[] = {130.81f, 110.0f, 87.31f, 98.0f};  // C3 A2 F2 G2
    // Steps above each bar's root, in semitones, for the eight eighth notes of a bar.
    static const int kTune[2][8] = {{12, 16, 19, 16, 24, 19, 16, 19}, {12, 19, 16, 12, 19, 24, 21, 19}};
    std::vector<SynthNote> notes;
    for (int bar = 0; bar < 8; ++bar) {
        const float root = kRoots[bar % 4];
        const float barStart = bar * 4 * kBeat;
        for (int beat = 0; beat < 4; ++beat) {
            const float t = barStart + beat * kBeat;
            notes.push_back({W::Triangle, t, kBeat * 0.9f, root, root, 0.22f, 0.01f, 0.08f, 2.5f});
            notes.push_back({W::Noise, t + kBeat * 0.5f, 0.05f, 6000, 6000, 0.04f, 0.002f, 0.03f, 40});
        }
        for (int step = 0; step < 8; ++step) {
            // The rest moves one step earlier with each bar: bar 0 skips step 4, bar 1 skips step
            // 3, and bar 2 skips steps 2 and 7.
            if ((bar + step) % 5 == 4) continue;  // a breath now and then
            // Twelve semitones double the frequency, so step value 12 over a root of 110 Hz gives
            // 220 Hz. The first row of the tune serves bars 0 to 3, the second bars 4 to 7.
            const float hz = root * std::pow(2.0f, kTune[bar / 4][step] / 12.0f);
            notes.push_back({W::Square, barStart + step * kBeat * 0.5f, kBeat * 0.45f, hz, hz, 0.06f, 0.004f, 0.05f, 5});
        }
    }
    // The loop lasts exactly 32 beats, whatever its last note.
    notes.push_back({W::Sine, 32 * kBeat - 0.01f, 0.01f, 1, 1, 0});
    return notes;
}

// Background loops, one per kind of place; quiet, so the game's own sounds stay on top.
std::vector<SynthNote> Ambience(const std::string& place) {
    // A place with no branch of its own is not an error: "town" reaches the last branch this way.
    std::vector<SynthNote> notes;
    constexpr float kLength = 8.0f;
    // The first layer fades to nothing at both ends of the loop, so the other two cover the join.
    // They run from 0 to 5.5 s and from 2.5 to 8 s: the later one has risen fully by 4 s, just as
    // the earlier one starts its 1.5 s fall.
    auto bed = [&](float rate, float volume) {
        // Two overlapping halves, so the loop point has no silent gap.
        notes.push_back({W::Noise, 0, kLength, rate, rate, volume, 1.5f, 1.5f});
        notes.push_back({W::Noise, 0, kLength * 0.5f + 1.5f, rate * 1.1f, rate, volume * 0.7f, 0.01f, 1.5f});
        notes.push_back({W::Noise, kLength * 0.5f - 1.5f, kLength * 0.5f + 1.5f, rate, rate * 1.1f, volume * 0.7f, 1.5f, 0.01f});
    };
    if (place == "park") {
        bed(300, 0.05f);
        for (float t : {0.4f, 0.55f, 2.9f, 3.05f, 3.2f, 5.6f, 6.7f, 6.85f})
            notes.push_back({W::Sine, t, 0.09f, 2600, 3600, 0.07f, 0.005f, 0.03f, 10, 30, 0.03f});
    } else if (place == "harbour") {
        // Each swell rises for 1.2 s, holds for 0.2 s and falls for 1.2 s. Starts 2.7 s apart
        // leave a short lull between them, and the last swell ends right at 8 s.
        for (float t : {0.0f, 2.7f, 5.4f}) notes.push_back({W::Noise, t, 2.6f, 500, 250, 0.09f, 1.2f, 1.2f});
        notes.push_back({W::Triangle, 1.5f, 0.5f, 1300, 900, 0.04f, 0.05f, 0.2f, 0, 9, 0.03f});
        notes.push_back({W::Triangle, 6.1f, 0.4f, 1400, 1000, 0.035f, 0.05f, 0.2f, 0, 9, 0.03f});
    } else if (place == "office") {
        bed(1500, 0.015f);
        notes.push_back({W::Sine, 0, kLength, 110, 110, 0.02f, 0.5f, 0.5f});
        for (float t : {1.2f, 1.35f, 4.8f}) notes.push_back({W::Square, t, 0.02f, 2400, 2400, 0.015f, 0.001f, 0.01f});
    } else if (place == "station") {
        bed(90, 0.08f);
        notes.push_back({W::Sine, 3.0f, 0.6f, 659, 659, 0.04f, 0.01f, 0.3f, 3});
        notes.push_back({W::Sine, 3.5f, 0.9f, 523, 523, 0.04f, 0.01f, 0.4f, 3});
    } else if (place == "museum") {
        bed(700, 0.012f);
        for (float t : {0.8f, 1.5f, 4.4f, 5.1f}) notes.push_back({W::Noise, t, 0.05f, 900, 300, 0.03f, 0.002f, 0.04f, 30});
    } else {  // a busy square or market: a murmur of voices
        bed(220, 0.05f);
        for (float t : {0.7f, 2.2f, 4.1f, 6.3f})
            notes.push_back({W::Triangle, t, 0.25f, 240, 200, 0.015f, 0.05f, 0.1f, 0, 6, 0.05f});
    }
    // Every loop lasts exactly kLength, whatever its last sound.
    notes.push_back({W::Sine, kLength - 0.01f, 0.01f, 1, 1, 0});
    return notes;
}

// The notes are built once, on the first call, and later calls share the same map, so the
// iterators MakeClip compares belong to one container.
const std::map<std::string, std::vector<SynthNote>>& Presets() {
    static const std::map<std::string, std::vector<SynthNote>> presets = {
        {"music", MusicLoop()},
        {"ambiencePark", Ambience("park")},
        {"ambienceHarbour", Ambience("harbour")},
        {"ambienceOffice", Ambience("office")},
        {"ambienceStation", Ambience("station")},
        {"ambienceMuseum", Ambience("museum")},
        {"ambienceTown", Ambience("town")},
        {"pop", {{W::Sine, 0, 0.09f, 420, 900, 0.6f, 0.002f, 0.02f, 30}}},
        {"click", {{W::Sine, 0, 0.035f, 1800, 1200, 0.45f, 0.001f, 0.01f, 70},
                   {W::Noise, 0, 0.012f, 6000, 6000, 0.15f, 0.001f, 0.005f}}},
        {"eat", {{W::Sine, 0, 0.06f, 300, 620, 0.5f, 0.002f, 0.02f, 25},
                 {W::Sine, 0.07f, 0.08f, 480, 1000, 0.5f, 0.002f, 0.03f, 25}}},
        {"fart", {{W::Square, 0, 0.7f, 88, 58, 0.22f, 0.02f, 0.12f, 0, 9, 0.18f},
                  {W::Noise, 0, 0.7f, 190, 110, 0.35f, 0.03f, 0.15f}}},
        {"fartShort", {{W::Square, 0, 0.28f, 96, 70, 0.22f, 0.01f, 0.08f, 0, 12, 0.2f},
                       {W::Noise, 0, 0.28f, 210, 140, 0.35f, 0.01f, 0.1f}}},
        {"coin", {{W::Square, 0, 0.07f, 988, 988, 0.18f, 0.002f, 0.01f},
                  {W::Square, 0.07f, 0.28f, 1319, 1319, 0.18f, 0.002f, 0.05f, 8}}},
        {"win", {{W::Triangle, 0.00f, 0.13f, 523, 523, 0.4f, 0.005f, 0.03f},
                 {W::Triangle, 0.11f, 0.13f, 659, 659, 0.4f, 0.005f, 0.03f},
                 {W::Triangle, 0.22f, 0.13f, 784, 784, 0.4f, 0.005f, 0.03f},
                 {W::Triangle, 0.33f, 0.45f, 1047, 1047, 0.45f, 0.005f, 0.2f, 2, 6, 0.01f}}},
        {"lose", {{W::Triangle, 0.0f, 0.2f, 392, 370, 0.4f, 0.005f, 0.04f},
                  {W::Triangle, 0.2f, 0.2f, 330, 311, 0.4f, 0.005f, 0.04f},
                  {W::Triangle, 0.4f, 0.55f, 262, 196, 0.4f, 0.005f, 0.25f, 0, 5, 0.02f}}},
        {"alert", {{W::Square, 0, 0.1f, 880, 880, 0.2f, 0.003f, 0.02f},
                   {W::Square, 0.14f, 0.16f, 1175, 1175, 0.2f, 0.003f, 0.05f}}},
        {"whoosh", {{W::Noise, 0, 0.35f, 700, 3200, 0.35f, 0.12f, 0.2f}}},
        {"infect", {{W::Sine, 0, 0.26f, 300, 720, 0.4f, 0.01f, 0.08f, 0, 14, 0.08f}}},
        {"door", {{W::Noise, 0, 0.4f, 130, 60, 0.35f, 0.01f, 0.2f, 3},
                  {W::Sine, 0, 0.3f, 95, 60, 0.45f, 0.005f, 0.1f, 6}}},
        {"star", {{W::Sine, 0, 0.16f, 1568, 1568, 0.35f, 0.002f, 0.05f, 12},
                  {W::Sine, 0.08f, 0.3f, 2093, 2093, 0.3f, 0.002f, 0.1f, 9}}},
    };
    return presets;
}

}  // namespace

std::vector<float> Synth::Render(std::span<const SynthNote> notes, int frequency, std::uint32_t seed) {
    const int rate = std::max(frequency, 1);
    float end = 0;
    for (const SynthNote& n : notes) end = std::max(end, n.start + n.length);
    // The extra sample means that even an empty list of notes gives a buffer with one silent
    // sample. A note of 0.09 s at 44100 Hz gives 3969 + 1 samples.
    std::vector<float> out(static_cast<size_t>(std::max(0L, std::lround(end * rate))) + 1, 0.0f);
    Random random{seed ? seed : 1u};
    for (const SynthNote& n : notes) RenderNote(n, rate, random, out);
    // Overlapping notes add up and can pass full scale, so the clamp waits until all of them are
    // in.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

// An unknown name gives null rather than an error; AudioClip::LoadFromContent turns that into a
// ContentError listing the valid names.
std::unique_ptr<AudioClip> Synth::MakeClip(const std::string& name) {
    auto it = Presets().find(name);
    if (it == Presets().end()) return nullptr;
    auto clip = std::make_unique<AudioClip>(Render(it->second), kFrequency);
    clip->SetAssetPath("sounds/synth/" + name);
    return clip;
}

// Names come out in the map's sorted order, not the order of the table.
std::vector<std::string> Synth::Names() {
    std::vector<std::string> names;
    for (auto& [name, notes] : Presets()) names.push_back(name);
    return names;
}

}  // namespace engine
