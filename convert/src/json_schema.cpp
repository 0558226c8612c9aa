/*
 * Checks a document's "fields" array entry by entry and turns it into the FieldSpec list a store
 * is made from. The first entry that fails throws a Failure naming it as "fields[i]", with the
 * field's name once that is known. A name must encode wholly to Windows-1252. The type must be 0
 * to 9, and only a text field reads a "length".
 */
#include "json_schema.h"

#include <nlohmann/json.hpp>
#include <string>

#include "code_page.h"

namespace tessel_convert {

using nlohmann::json;

std::vector<FieldSpec> SpecsOfJson(const json& fieldsValue) {
  const json* fields = &fieldsValue;
  if (!fields->is_array()) {
    throw Failure{{.reason = "there is no \"fields\" array to make the store from"}};
  }
  // More than 100 entries fails before any entry is checked.
  if (fields->size() > 100) throw Failure{{.reason = "a store has at most 100 fields"}};
  std::vector<FieldSpec> specs;
  for (size_t i = 0; i < fields->size(); ++i) {
    const json& field = (*fields)[i];
    const std::string where = "fields[" + std::to_string(i) + "]";
    // A non-object gets end() for both lookups, so the single check below covers it too.
    const auto name = field.is_object() ? field.find("name") : field.end();
    const auto type = field.is_object() ? field.find("type") : field.end();
    if (!field.is_object() || name == field.end() || !name->is_string() || type == field.end() ||
        !type->is_number_integer()) {
      throw Failure{
          {.record = where, .reason = "a field needs a \"name\" text and a \"type\" number"}};
    }
    const std::string utf8Name = name->get<std::string>();
    const Encoded encoded = EncodeTo1252(utf8Name);
    // The limit is on Windows-1252 bytes, one per character: "Größe" is 7 bytes of UTF-8 but 5
    // here.
    if (encoded.invalidAt || encoded.unmappable > 0 || encoded.bytes.size() > 50) {
      throw Failure{{.record = where,
                     .field = utf8Name,
                     .reason = "a field name is at most 50 characters of Windows-1252"}};
    }
    FieldSpec spec{encoded.bytes, 0, 0};
    const int64_t typeCode = type->get<int64_t>();
    if (typeCode < 0 || typeCode > 9) {
      throw Failure{{.record = where, .field = utf8Name, .reason = "the type is not 0 to 9"}};
    }
    spec.type = static_cast<int16_t>(typeCode);
    // For other types any "length" member is ignored.
    if (spec.type == tessel32::kTypeText) {
      const auto length = field.find("length");
      // For example, 40000 or -1 fails, and so does 10.5, because it is not an integer.
      if (length == field.end() || !length->is_number_integer() || length->get<int64_t>() < 0 ||
          length->get<int64_t>() > INT16_MAX) {
        throw Failure{{.record = where,
                       .field = utf8Name,
                       .reason = "a text field needs a \"length\" of 0 to 32767"}};
      }
      spec.length = static_cast<int16_t>(length->get<int64_t>());
    }
    specs.push_back(std::move(spec));
  }
  return specs;
}

}  // namespace tessel_convert
