#pragma once
// A stored skin: the asset that identifies one look of the player character. Its identity
// number (GetHashCode) is a hash of the asset's name, the file name without folder or
// extension ("resources/Skins/Classic" is "Classic"). That number is what the game stores as
// the chosen skin, so the hash is fixed here and gives the same number on every run and
// device; renaming a skin's file changes its number and a selection stored under the old name
// then matches no skin. 0 is the stored "no skin chosen", so a name hashing to 0 counts as none.
//
// The look itself lives in the player's skin objects (CharacterSkin). Optionally the asset
// recolours that model: `partColors` maps a part name (an object under the skin object) to the
// "_BaseColor" of every renderer in that part, and `hiddenParts` names parts that the skin does
// not wear. Several skins may so share one primitive-built model.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Vector.h"

namespace Brindle::Puffgrove {

class CharacterSkinData : public engine::Asset {
public:
    // Editor defaults for a new skin asset.
    static constexpr const char* kMenuName = "Puffgrove/CharacterSkin";
    static constexpr const char* kDefaultFileName = "CharacterSkin";
    // Folder of the skin assets (content/resources/Skins).
    static constexpr const char* kFolder = "Skins";

    std::map<std::string, engine::Color> partColors;
    std::vector<std::string> hiddenParts;

    // The last component of the asset path (asset paths carry no extension).
    std::string Name() const;
    // The identity number: StringHash of Name().
    int GetHashCode() const { return StringHash(Name()); }

    // Over the UTF-16 code units of `utf8` (invalid bytes count as U+FFFD), stopping at a unit
    // 0: two 5381-seeded "times 33, xor" chains over the even and the odd units, combined as
    // even + odd * 1566083941 in wrapping 32-bit arithmetic and read as signed.
    static int StringHash(std::string_view utf8);
};

}  // namespace Brindle::Puffgrove
