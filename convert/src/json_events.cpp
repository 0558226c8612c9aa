#include "json_events.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "byte_count.h"
#include "json_schema.h"

namespace tessel_convert {

namespace {

using nlohmann::json;

// Line (from 1) of byte `offset` in `text`.
int64_t LineOf(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<int64_t>(CountByte(text.substr(0, offset), '\n'));
}

// The number's text as the document spells it.  The lexer puts the C
// library locale's decimal point into the text it hands on (a comma where a
// desktop session in Germany set the locale), though the value it gives is
// right; every other character of a number is one of JSON's own.
std::string JsonNumberText(std::string text) {
  for (char& c : text) {
    const bool own = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!own) c = '.';
  }
  return text;
}

// The handler nlohmann's SAX parser calls: "fields" is kept as a small tree,
// for a store still to be made; every record of "records" goes straight into
// the record builder.  Other members are passed over.
class JsonReader {
 public:
  JsonReader(JsonTarget& target, std::string_view text) : target_(target), text_(text) {}

  void Read() {
    json::sax_parse(text_, this);
    // The parser takes a NUL byte for the end of the text; one inside the
    // document fails there, so one here follows a whole document.
    if (const size_t nul = text_.find('\0'); nul != std::string_view::npos) {
      throw Failure{{.record = "line " + std::to_string(LineOf(text_, nul)),
                     .reason = "malformed JSON: a NUL byte after the document"}};
    }
    if (!sawRecords_) throw Failure{{.reason = "there is no \"records\" array"}};
    if (target_.layout() == nullptr) target_.FieldsRead(fields_);
  }

  bool null() {
    return Scalar(
        Kind::kNull, [] {}, [] { return json(); });
  }
  bool boolean(bool value) {
    return Scalar(
        Kind::kBoolean,
        [&] {
          if (!deletedKey_) Fail("the value is not a text or a number");
          target_.builder().SetDeleted(value);
        },
        [&] { return json(value); });
  }
  bool number_integer(json::number_integer_t value) {
    return Scalar(
        Kind::kOther, [&] { target_.builder().SetInteger(*column_, value, false); },
        [&] { return json(value); });
  }
  bool number_unsigned(json::number_unsigned_t value) {
    return Scalar(
        Kind::kOther,
        [&] {
          target_.builder().SetInteger(*column_, static_cast<int64_t>(value), value > INT64_MAX);
        },
        [&] { return json(value); });
  }
  bool number_float(json::number_float_t value, const std::string& text) {
    return Scalar(
        Kind::kOther,
        [&] {
          // The number as written: a single or a currency amount read from
          // the digits themselves, not from the double nearest to them.
          if (column_->type == tessel32::kTypeText) {
            target_.builder().SetReal(*column_, value);
          } else {
            target_.builder().SetFromText(*column_, JsonNumberText(text));
          }
        },
        [&] { return json(value); });
  }
  bool string(std::string& value) {
    return Scalar(
        Kind::kOther, [&] { target_.builder().SetText(*column_, value); },
        [&] { return json(value); });
  }
  bool binary(json::binary_t&) {
    return Scalar(
        Kind::kOther, [] {}, [] { return json(); });
  }

  bool start_object(std::size_t) { return Open(true); }
  bool start_array(std::size_t) { return Open(false); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(std::string& name) {
    if (where_ == Where::kRoot) {
      rootKey_ = name;
    } else if (where_ == Where::kFields) {
      fieldKey_ = name;
    } else if (where_ == Where::kRecord) {
      deletedKey_ = name == "deleted";
      key_ = name;
      column_ = deletedKey_ ? nullptr : target_.layout()->Find(name);
      if (!deletedKey_ && column_ == nullptr) Fail("the store has no field of this name");
      RecordBuilder& builder = target_.builder();
      if (deletedKey_ ? !builder.NameDeletionFlagOnce() : !builder.NameOnce(*column_)) {
        Fail(deletedKey_ ? "the record gives the deletion flag twice"
                         : "the record names this field twice");
      }
    }
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    std::string reason = e.what();
    reason.erase(0, std::min(reason.size(), reason.find("] ") + 2));
    throw Failure{
        {.record = "line " + std::to_string(LineOf(text_, position > 0 ? position - 1 : 0)),
         .reason = "malformed JSON: " + reason}};
  }

 private:
  enum class Where { kTop, kRoot, kFields, kRecords, kRecord, kSkip, kDone };

  [[noreturn]] void Fail(std::string reason) {
    throw Failure{{.record = "record " + std::to_string(index_),
                   .field = where_ == Where::kRecord ? key_ : std::string(),
                   .reason = std::move(reason)}};
  }

  enum class Kind { kNull, kBoolean, kOther };

  // A value that holds no other: `apply` stores it in a record, `make`
  // makes it a tree node where the document is kept.
  template <typename Apply, typename Make>
  bool Scalar(Kind kind, Apply&& apply, Make&& make) {
    switch (where_) {
      case Where::kTop:
        throw Failure{{.reason = "the document is not a JSON object"}};
      case Where::kRoot:
        if (rootKey_ == "records") throw Failure{{.reason = "there is no \"records\" array"}};
        if (rootKey_ == "fields") {
          fields_ = make();
          FieldsRead();
        }
        return true;
      case Where::kFields:
        AddToFields(make());
        return true;
      case Where::kRecords:
        ++index_;
        Fail("a record is not a JSON object");
      case Where::kRecord:
        if (deletedKey_ && kind != Kind::kBoolean) {
          Fail("the deletion flag is not true or false");
        }
        try {
          if (kind != Kind::kNull) apply();
        } catch (Failure& failure) {
          failure.problem.record = "record " + std::to_string(index_);
          throw;
        }
        return true;
      default:
        return true;
    }
  }

  // An object or an array begins; only where the document is kept does it
  // become a tree node.
  bool Open(bool isObject) {
    const auto container = [isObject] { return isObject ? json::object() : json::array(); };
    switch (where_) {
      case Where::kTop:
        if (!isObject) throw Failure{{.reason = "the document is not a JSON object"}};
        where_ = Where::kRoot;
        return true;
      case Where::kRoot:
        if (rootKey_ == "records") {
          if (isObject) throw Failure{{.reason = "there is no \"records\" array"}};
          StartRecords();
        } else if (rootKey_ == "fields") {
          fields_ = container();
          stack_.assign(1, &fields_);
          where_ = Where::kFields;
        } else {
          where_ = Where::kSkip;
          skipDepth_ = 1;
        }
        return true;
      case Where::kFields:
        AddToFields(container());
        return true;
      case Where::kRecords:
        ++index_;
        if (!isObject) Fail("a record is not a JSON object");
        target_.builder().Begin();
        where_ = Where::kRecord;
        return true;
      case Where::kRecord:
        Fail("the value is not a text or a number");
      case Where::kSkip:
        ++skipDepth_;
        return true;
      default:
        return true;
    }
  }

  bool Close() {
    switch (where_) {
      case Where::kRoot:
        where_ = Where::kDone;
        break;
      case Where::kFields:
        stack_.pop_back();
        if (stack_.empty()) FieldsRead();
        break;
      case Where::kRecords:
        where_ = Where::kRoot;
        break;
      case Where::kRecord:
        where_ = Where::kRecords;
        break;
      case Where::kSkip:
        if (--skipDepth_ == 0) where_ = Where::kRoot;
        break;
      default:
        break;
    }
    return true;
  }

  void AddToFields(json value) {
    json& parent = *stack_.back();
    json* child;
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      child = &parent.back();
    } else {
      child = &(parent[fieldKey_] = std::move(value));
    }
    if (child->is_structured()) stack_.push_back(child);
  }

  void FieldsRead() {
    where_ = Where::kRoot;
    // A store still to be made takes its schema from here.
    if (target_.layout() == nullptr) target_.FieldsRead(fields_);
  }

  void StartRecords() {
    if (sawRecords_) throw Failure{{.reason = "the document has two \"records\" arrays"}};
    sawRecords_ = true;
    if (target_.layout() == nullptr) {
      throw Failure{{.reason = "\"fields\" must come before \"records\" for a store to be made "
                               "from them"}};
    }
    target_.builder().ReserveFor(text_.size());
    where_ = Where::kRecords;
  }

  JsonTarget& target_;
  std::string_view text_;
  Where where_ = Where::kTop;
  int64_t skipDepth_ = 0;
  std::string rootKey_;
  bool sawRecords_ = false;
  // The "fields" tree and the path to where it grows.
  json fields_;
  std::vector<json*> stack_;
  std::string fieldKey_;
  // The record being read.
  int64_t index_ = -1;
  std::string key_;
  bool deletedKey_ = false;
  const Column* column_ = nullptr;
};

}  // namespace

void ReadJsonEvents(std::string_view text, JsonTarget& target) {
  JsonReader(target, text).Read();
}

}  // namespace tessel_convert
