/*
 * Validates a record's shape before its codec reads any field. It stops at the first unknown key
 * and does not report missing ones.
 */
#include "framework/services/ContentRecord.h"

#include "engine/content/JsonText.h"
#include "engine/content/FieldCodec.h"

namespace Brindle {

void CheckContentRecord(const nlohmann::json& j, const std::string& pointer, const char* what,
                        std::initializer_list<const char*> fields) {
    std::string names;
    for (const char* f : fields) names += (names.empty() ? "" : ", ") + std::string(f);
    // For an A/B value the expected form reads "an A/B value {name, value}".
    if (!j.is_object()) engine::ThrowExpected(pointer, std::string(what) + " {" + names + "}", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        // The key is a std::string, so == compares the text and not the pointers.
        for (const char* f : fields) known = known || it.key() == f;
        if (!known)
            throw engine::FieldError(pointer + "/" + engine::JsonPointerToken(it.key()),
                                     "unknown field \"" + it.key() + "\" of " + what + "; fields: " + names);
    }
}

}  // namespace Brindle
