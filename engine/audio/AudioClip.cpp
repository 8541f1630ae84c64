/*
 * Turns a content path into mono float samples, either by having the synthesiser make them or by
 * decoding a WAV file through SDL. The loader picks the source from the start of the path, and
 * both ways end in a finished clip or a ContentError. Decoding keeps the file's own sample rate,
 * since the mixer resamples during playback.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Synth.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentPaths.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

namespace engine {

// Length() and AudioSource::Time() divide by the rate, so it is held at 1 or more here.
AudioClip::AudioClip(std::vector<float> samples, int frequency)
    : samples_(std::move(samples)), frequency_(frequency < 1 ? 1 : frequency) {}

std::unique_ptr<AudioClip> AudioClip::FromWavFile(const std::string& file) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &length))
        throw ContentError(file, 0, 0, std::string("not a WAV file SDL can read: ") + SDL_GetError());

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, spec.freq) < 0) {
        SDL_FreeWAV(data);
        throw ContentError(file, 0, 0, std::string("cannot convert the samples: ") + SDL_GetError());
    }
    // SDL converts in place, so the buffer must have room for the data at its largest: 1000 bytes
    // of 16-bit mono need 2000 as floats.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
        throw ContentError(file, 0, 0, std::string("cannot convert the samples: ") + SDL_GetError());
    // A file that is already mono float in native byte order is not converted, so its size is the
    // loaded length and len_cvt is not used.
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    std::vector<float> samples(static_cast<size_t>(bytes) / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    return std::make_unique<AudioClip>(std::move(samples), spec.freq);
}

std::unique_ptr<AudioClip> AudioClip::LoadFromContent(const std::string& path) {
    const std::string synthPrefix = "sounds/synth/";
    if (path.rfind(synthPrefix, 0) == 0) {
        std::string name = path.substr(synthPrefix.size());
        std::unique_ptr<AudioClip> clip = Synth::MakeClip(name);
        if (!clip) {
            std::string names;
            for (const std::string& n : Synth::Names()) names += (names.empty() ? "" : ", ") + n;
            throw ContentError(ContentPaths::Display(path, ""), 0, 0,
                               "unknown synthesised sound \"" + name + "\"; expected one of " + names);
        }
        return clip;
    }
    const std::string file = ContentPaths::File(path, ".wav");
    std::error_code error;  // a name the file system refuses (too long) is just a missing clip
    if (!std::filesystem::is_regular_file(file, error))
        throw ContentError(ContentPaths::Display(path, ".wav"), 0, 0,
                           "no such sound file (sounds are WAV files, or sounds/synth/<name> for a made one)");
    try {
        return FromWavFile(file);
    } catch (const ContentError& e) {
        // The message is kept, but the file system path gives way to the content path, so a bad
        // file is reported under the same name as a missing one.
        throw ContentError(ContentPaths::Display(path, ".wav"), 0, 0, e.Message());
    }
}

}  // namespace engine
