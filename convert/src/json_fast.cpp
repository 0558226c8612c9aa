// The quick JSON reader: simdjson's on-demand parser walks the document in
// place and feeds the record builder the same calls the event reader makes.
// It reads a document only where the outcome cannot differ from the event
// reader's: every value is parsed and checked (skipped members too), and
// anything it does not take as the event reader would (an error of any
// kind, a problem the builder raises) sends the document back to the event
// reader, whose messages and acceptance stay the ones users see.
#include "json_fast.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>


namespace tessel_convert {

namespace {

namespace od = simdjson::ondemand;
using nlohmann::json;

static_assert(kJsonPadding >= simdjson::SIMDJSON_PADDING);

// Deeper nesting goes to the event reader, which has no limit; the bound
// keeps the walk's recursion off the end of the stack.
constexpr int kMaxDepth = 1024;

// Thrown for anything the quick reader leaves to the event reader.
struct PassOn {};

template <typename T>
T Take(simdjson::simdjson_result<T>&& result) {
  T value{};
  if (std::move(result).get(value) != simdjson::SUCCESS) throw PassOn{};
  return value;
}

std::string_view Key(od::field& field) {
  return Take(field.unescaped_key());
}

// A string unescaped; the parser refuses a \u escape that is half a
// surrogate pair, as the event reader does.
std::string_view Text(od::value& value) {
  return Take(value.get_string());
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// A number as written, without the blanks the parser leaves after it.
std::string_view NumberToken(od::value& value) {
  std::string_view token = value.raw_json_token();
  while (!token.empty() && std::strchr(" \t\r\n", token.back()) != nullptr) token.remove_suffix(1);
  return token;
}

// The event reader takes a number without a fraction or an exponent as an
// integer; the parser may make a double of one ("-0", or more than 64 bits).
bool WrittenAsInteger(std::string_view token) {
  return token.find_first_of(".eE") == std::string_view::npos;
}

class Reader {
 public:
  Reader(std::string_view text, JsonTarget& target) : text_(text), target_(target) {}

  void Read() {
    const simdjson::padded_string_view padded(text_.data(), text_.size(),
                                              text_.size() + kJsonPadding);
    od::document document = Take(parser_.iterate(padded));
    // This parser does not look past the root value by itself: a first pass
    // over its tokens finds where the value ends, and only blanks may follow.
    const std::string_view whole = Take(document.raw_json());
    const size_t end = static_cast<size_t>(whole.data() + whole.size() - text_.data());
    if (end < text_.size() && !IsBlank(text_.substr(end))) throw PassOn{};
    document.rewind();
    od::object root = Take(document.get_object());
    bool sawRecords = false;
    for (auto member : root) {
      od::field field = Take(std::move(member));
      const std::string_view key = Key(field);
      if (key == "records") {
        if (sawRecords) throw PassOn{};
        sawRecords = true;
        Records(field.value());
      } else if (key == "fields") {
        Fields(field.value());
      } else {
        Skip(field.value(), 1);
      }
    }
    if (!sawRecords) throw PassOn{};
  }

 private:
  void Fields(od::value& value) {
    // Only a store still to be made reads them; otherwise they are checked
    // and passed over.
    if (target_.layout() != nullptr) {
      Skip(value, 1);
      return;
    }
    target_.FieldsRead(Tree(value, 1));
  }

  void Records(od::value& value) {
    od::array records = Take(value.get_array());
    if (target_.layout() == nullptr) throw PassOn{};
    RecordBuilder& builder = target_.builder();
    builder.ReserveFor(text_.size());
    for (auto element : records) {
      od::object record = Take(Take(std::move(element)).get_object());
      builder.Begin();
      for (auto member : record) {
        od::field field = Take(std::move(member));
        const std::string_view key = Key(field);
        if (key == "deleted") {
          if (!builder.NameDeletionFlagOnce()) throw PassOn{};
          builder.SetDeleted(Take(field.value().get_bool()));
          continue;
        }
        const Column* column = target_.layout()->Find(key);
        if (column == nullptr || !builder.NameOnce(*column)) throw PassOn{};
        Value(*column, field.value());
      }
    }
  }

  void Value(const Column& column, od::value& value) {
    RecordBuilder& builder = target_.builder();
    switch (Take(value.type())) {
      case od::json_type::null:
        if (!Take(value.is_null())) throw PassOn{};
        return;
      case od::json_type::string:
        builder.SetText(column, RecordText(value));
        return;
      case od::json_type::number:
        break;
      default:
        throw PassOn{};
    }
    const std::string_view token = NumberToken(value);
    od::number number = Take(value.get_number());
    switch (number.get_number_type()) {
      case od::number_type::signed_integer:
        builder.SetInteger(column, number.get_int64(), false);
        return;
      case od::number_type::unsigned_integer: {
        const uint64_t unsignedValue = number.get_uint64();
        builder.SetInteger(column, static_cast<int64_t>(unsignedValue), unsignedValue > INT64_MAX);
        return;
      }
      case od::number_type::floating_point_number:
        break;
    }
    if (WrittenAsInteger(token)) {
      if (token != "-0") throw PassOn{};
      builder.SetInteger(column, 0, false);
    } else if (column.type == tessel32::kTypeText) {
      builder.SetReal(column, number.get_double());
    } else {
      // A single or a currency amount is read from the digits as written,
      // not from the double nearest to them.
      builder.SetFromText(column, token);
    }
  }

  // The value as the event reader's tree holds it: a later duplicate key
  // replaces an earlier one.
  json Tree(od::value& value, int depth) {
    if (depth > kMaxDepth) throw PassOn{};
    switch (Take(value.type())) {
      case od::json_type::object: {
        json object = json::object();
        for (auto member : Take(value.get_object())) {
          od::field field = Take(std::move(member));
          const std::string key(Key(field));
          object[key] = Tree(field.value(), depth + 1);
        }
        return object;
      }
      case od::json_type::array: {
        json array = json::array();
        for (auto element : Take(value.get_array())) {
          od::value item = Take(std::move(element));
          array.push_back(Tree(item, depth + 1));
        }
        return array;
      }
      case od::json_type::string:
        return json(std::string(Text(value)));
      case od::json_type::boolean:
        return json(Take(value.get_bool()));
      case od::json_type::null:
        if (!Take(value.is_null())) throw PassOn{};
        return json();
      case od::json_type::number:
        break;
    }
    const std::string_view token = NumberToken(value);
    od::number number = Take(value.get_number());
    switch (number.get_number_type()) {
      case od::number_type::signed_integer:
        return json(number.get_int64());
      case od::number_type::unsigned_integer:
        return json(number.get_uint64());
      case od::number_type::floating_point_number:
        break;
    }
    if (WrittenAsInteger(token)) {
      if (token != "-0") throw PassOn{};
      return json(int64_t{0});
    }
    return json(number.get_double());
  }

  // Checks a value no one reads, as the event reader would parse it.
  void Skip(od::value& value, int depth) {
    if (depth > kMaxDepth) throw PassOn{};
    switch (Take(value.type())) {
      case od::json_type::object:
        for (auto member : Take(value.get_object())) {
          od::field field = Take(std::move(member));
          Key(field);
          Skip(field.value(), depth + 1);
        }
        return;
      case od::json_type::array:
        for (auto element : Take(value.get_array())) {
          od::value item = Take(std::move(element));
          Skip(item, depth + 1);
        }
        return;
      case od::json_type::string:
        Text(value);
        return;
      case od::json_type::boolean:
        Take(value.get_bool());
        return;
      case od::json_type::null:
        if (!Take(value.is_null())) throw PassOn{};
        return;
      case od::json_type::number: {
        // More than 64 bits without a fraction (a double to the event
        // reader) is left to the event reader.
        const std::string_view token = NumberToken(value);
        if (Take(value.get_number()).get_number_type() == od::number_type::floating_point_number &&
            WrittenAsInteger(token) && token != "-0") {
          throw PassOn{};
        }
        return;
      }
    }
  }

  // A text of a record, unescaped into memory used again for each: the
  // parser's own string buffer keeps every string of the document, which
  // for a large import is as many fresh pages as the document's texts, and
  // the page faults cost more than the unescaping.
  std::string_view RecordText(od::value& value) {
    // The string with its quotes, and the blanks up to the next token: no
    // shorter than the string unescaped.
    const size_t room = value.raw_json_token().size() + simdjson::SIMDJSON_PADDING;
    if (unescaped_.size() < room) unescaped_.resize(std::max(room, 2 * unescaped_.size()));
    const od::raw_json_string raw = Take(value.get_raw_json_string());
    uint8_t* out = unescaped_.data();
    return Take(parser_.unescape(raw, out));
  }

  std::string_view text_;
  JsonTarget& target_;
  od::parser parser_;
  std::vector<uint8_t> unescaped_;
};

}  // namespace

bool ReadJsonQuickly(std::string_view text, JsonTarget& target) {
  try {
    Reader(text, target).Read();
    return true;
  } catch (const PassOn&) {
    return false;
  }
}

}  // namespace tessel_convert
