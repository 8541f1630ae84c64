/*
 * Fills the tables that tie the words used in content to TextAnchor and TextAlignment values.
 */
#include "engine/render/TextAnchor.h"

#include "engine/content/FieldCodec.h"
#include "engine/render/Font.h"

namespace engine {

// Each word is paired with its enumerator explicitly, so the order of the entries here carries no
// meaning. The order inside TextAnchor does: TextMesh::Draw computes its pivot from the numeric
// value. Renaming a word here means changing the content that uses it.
void RegisterTextEnumNames() {
    EnumNames<TextAnchor>::Set("text anchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                               {"UpperCenter", TextAnchor::UpperCenter},
                                               {"UpperRight", TextAnchor::UpperRight},
                                               {"MiddleLeft", TextAnchor::MiddleLeft},
                                               {"MiddleCenter", TextAnchor::MiddleCenter},
                                               {"MiddleRight", TextAnchor::MiddleRight},
                                               {"LowerLeft", TextAnchor::LowerLeft},
                                               {"LowerCenter", TextAnchor::LowerCenter},
                                               {"LowerRight", TextAnchor::LowerRight}});
    EnumNames<TextAlignment>::Set("text alignment", {{"Left", TextAlignment::Left},
                                                     {"Center", TextAlignment::Center},
                                                     {"Right", TextAlignment::Right}});
}

}  // namespace engine
