#pragma once
// Reading the small value records of the player's tables (speed rows, range rows, bar
// thresholds) from content as JSON objects whose keys are the record's field names:
//
//   template <> struct engine::FieldCodec<Fart::FartLevel> {
//       static void Load(Fart::FartLevel& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
//           LoadRecord(out, j, ctx, p, "a fart level", RecordMember("level", &Fart::FartLevel::level), ...);
//       }
//   };
//
// A key the record does not have stops the load with a message naming it and the keys there
// are; a key left out keeps the record's default.

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"
#include "engine/content/FieldCodec.h"

namespace Brindle::Puffgrove {

template <class R, class V>
struct RecordField {
    const char* name;
    V R::*member;
};

template <class R, class V>
constexpr RecordField<R, V> RecordMember(const char* name, V R::*member) {
    return {name, member};
}

template <class R, class... V>
void LoadRecord(R& out, const nlohmann::json& j, engine::LoadContext& ctx, const std::string& p, const char* what,
                RecordField<R, V>... fields) {
    std::string names;
    ((names += (names.empty() ? "" : ", ") + std::string(fields.name)), ...);
    if (!j.is_object()) engine::ThrowExpected(p, std::string(what) + " {" + names + "}", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = ((it.key() == fields.name) || ...);
        if (!known)
            throw engine::FieldError(p + "/" + engine::JsonPointerToken(it.key()), "unknown field \"" + it.key() + "\" of " + what +
                                                             "; fields: " + names);
    }
    out = R{};
    auto loadOne = [&](auto field) {
        auto found = j.find(field.name);
        if (found == j.end()) return;
        using Value = std::remove_reference_t<decltype(out.*(field.member))>;
        engine::FieldCodec<Value>::Load(out.*(field.member), *found, ctx, p + "/" + field.name);
    };
    (loadOne(fields), ...);
}

}  // namespace Brindle::Puffgrove
