#pragma once
// The fart cloud on the player object: plays the fart particle system with a start speed
// between two constants taken from a table of gas levels. While the shit particles play, no
// cloud starts.
//
// Table lookups take the first row, in table order, whose level equals the one asked for
// (negative levels count as 0); with no such row, the first row of the highest level above 0,
// or speeds 0..0 when no row is above 0.

#include <string>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace Brindle::Puffgrove {

class Fart : public engine::Behaviour {
public:
    struct FartLevel {
        int level = 0;  // the gas charge this row applies to
        float minStartSpeed = 0;
        float maxStartSpeed = 0;
        bool operator==(const FartLevel&) const = default;
    };

    // Level Config.
    std::vector<FartLevel> fartLevels;
    // Particles.
    engine::ParticleSystem* fartParticles = nullptr;
    engine::ParticleSystem* shitParticles = nullptr;

    // Starts the cloud with the speeds of `level`'s row, unless the shit particles play.
    void Farting(int level);
    // Both stop the cloud's emission; particles in the air finish their flight.
    void StopFart();
    void Shit();

    FartLevel GetFartLevel(int level) const;
    FartLevel GetMaxLevel() const;
};

}  // namespace Brindle::Puffgrove

template <>
struct engine::FieldCodec<Brindle::Puffgrove::Fart::FartLevel> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "fart level {level, minStartSpeed, maxStartSpeed}"; }
    static void Load(Brindle::Puffgrove::Fart::FartLevel& out, const nlohmann::json& j, LoadContext& ctx,
                     const std::string& p);
};
