#pragma once
// Reading the framework's small value records (a sound entry, an A/B value) from content as JSON
// objects keyed by the record's field names. A key the record does not have stops the load with
// a message naming it and the keys there are; a key left out keeps the record's default.

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace Brindle {

// Throws engine::FieldError (or the codec's "expected" error) unless `j` is an object whose keys
// are all among `fields`. `what` names the record in messages ("a sound").
void CheckContentRecord(const nlohmann::json& j, const std::string& pointer, const char* what,
                        std::initializer_list<const char*> fields);

}  // namespace Brindle
