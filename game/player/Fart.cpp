/*
 * Turns a gas level into the start speed range of a particle system and plays it. Farting takes
 * its row from GetFartLevel, which falls back on GetMaxLevel, and writes the speeds before Play.
 * Both stopping methods act on that same system; shitParticles is only asked whether it is
 * playing.
 */
#include "game/player/Fart.h"

#include <algorithm>

#include "game/player/RecordCodec.h"

namespace Brindle::Puffgrove {

void Fart::Farting(int level) {
    if (shitParticles && shitParticles->IsPlaying()) return;
    if (!fartParticles) return;
    FartLevel entry = GetFartLevel(level);
    fartParticles->startSpeed = engine::ParticleRange(entry.minStartSpeed, entry.maxStartSpeed);
    fartParticles->Play();
}

void Fart::StopFart() {
    if (fartParticles) fartParticles->Stop();
}

void Fart::Shit() {
    if (fartParticles) fartParticles->Stop();
}

Fart::FartLevel Fart::GetFartLevel(int level) const {
    level = std::max(level, 0);
    for (const FartLevel& row : fartLevels)
        if (row.level == level) return row;
    return GetMaxLevel();
}

Fart::FartLevel Fart::GetMaxLevel() const {
    // The strict comparison with a blank level 0 row keeps the first of equal rows: with levels 1,
    // 3, 3, asking for 2 or 5 gives the first 3.
    FartLevel best;
    for (const FartLevel& row : fartLevels)
        if (row.level > best.level) best = row;
    return best;
}

}  // namespace Brindle::Puffgrove

void engine::FieldCodec<Brindle::Puffgrove::Fart::FartLevel>::Load(Brindle::Puffgrove::Fart::FartLevel& out,
                                                                   const nlohmann::json& j, LoadContext& ctx,
                                                                   const std::string& p) {
    using Row = Brindle::Puffgrove::Fart::FartLevel;
    using Brindle::Puffgrove::RecordMember;
    Brindle::Puffgrove::LoadRecord(out, j, ctx, p, "a fart level", RecordMember("level", &Row::level),
                                   RecordMember("minStartSpeed", &Row::minStartSpeed),
                                   RecordMember("maxStartSpeed", &Row::maxStartSpeed));
}
