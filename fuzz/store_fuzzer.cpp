// Fuzzes the store with arbitrary bytes as a store file and a sequence of
// operations chosen by the input.  Every operation must end in a result or
// a StoreError.
//
// Input: a 16-bit length, that many bytes of store file, then operations,
// each an opcode byte followed by its arguments.
#include <cstdint>
#include <string>

#include "input_reader.h"
#include "memory_file_system.h"
#include "tessel32.h"
#include "tessel32/store_error.h"
#include "values.h"

namespace {

using fuzz::InputReader;
using tessel32::FieldValue;
using tessel32::StoreError;
using tessel32::Tessel32;

// Caps the operations run for one input, so every run ends even when the input is long; the loop
// also stops once the input is used up.
constexpr int kMaxOperations = 48;
const char* const kStoreName = "fuzz.sdb";
// Holds the operators in the forms the store documents, plus aliases, lower case, blank-padded and
// empty texts and a word no comparison takes.
const char* const kOperators[] = {
    "=",      "<>",       "><",           "<",      ">",          "<=",     "=<",
    ">=",     "=>",       "HAS",          "has",    "HASLIKE",    "STARTS", "STARTSLIKE",
    "ENDS",   "ENDSLIKE", "STARTGREATER", "STARTG", "ENDGREATER", "ENDG",   "STARTLESS",
    "STARTL", "ENDLESS",  "ENDL",         " = ",    "",           "LIKE"};
// Holds names the store may or may not match: the deletion-flag descriptor, the empty name, a
// padded lower-case form and short names.
const char* const kNames[] = {"Name", "Clipling", "DELETEDFLAG", "", " name ", "N8", "T", "I"};

// A field name: one the schema holds (read back through FieldName), a
// common one, or bytes from the input.
std::string TakeName(InputReader& in, Tessel32& store) {
  // Values 0-95 read a schema name by index, 96-199 pick from kNames (130 % 8 = 2 gives
  // "DELETEDFLAG"), and 200-255 take up to 60 input bytes.
  const uint8_t how = in.Take<uint8_t>();
  if (how < 96) {
    try {
      return store.FieldName(static_cast<int16_t>(how % 101));
    } catch (const StoreError&) {
      // FieldName raises while no file is open, so a fixed name keeps the operation going.
      return "Name";
    }
  }
  if (how < 200) return kNames[how % std::size(kNames)];
  return in.Bytes(60);
}

void RunOperation(InputReader& in, Tessel32& store, int16_t& result) {
  // Choice(27) gives 0-26; 26 falls to the default, and past the end of the input every read is
  // zero, which picks MoveFirst.
  switch (in.Choice(27)) {
    case 0:
      store.MoveFirst();
      break;
    case 1:
      store.MoveLast();
      break;
    case 2:
      store.MoveNext();
      break;
    case 3:
      store.MovePrevious();
      break;
    case 4:
      // The remainder keeps its sign, so indexes from -4095 to 4095 reach the setter, which
      // ignores those out of range.
      store.Record(in.Take<int32_t>() % 4096);
      break;
    case 5:
      store.Record();
      break;
    case 6:
      store.RecordCount();
      break;
    case 7: {
      std::string name = TakeName(in, store);
      store.Field(name);
      break;
    }
    case 8: {
      std::string name = TakeName(in, store);
      store.Field(name, fuzz::TakeValue(in));
      break;
    }
    case 9:
      store.AddNew();
      break;
    case 10:
      store.Delete();
      break;
    case 11: {
      const std::string name = TakeName(in, store);
      store.FindFirst(name, kOperators[in.Choice(std::size(kOperators))], fuzz::TakeValue(in));
      break;
    }
    case 12:
      store.FindNext();
      break;
    case 13:
      store.FindPrevious();
      break;
    case 14:
      // The store reads RecordLength and DBOpen back, so these raw writes steer every later
      // operation into states that StartDb would not set up.
      store.RecordLength(in.Take<int32_t>());
      break;
    case 15:
      store.DBOpen(in.Take<int16_t>());
      break;
    case 16:
      store.FieldCount(in.Take<int16_t>());
      break;
    case 17:
      store.StopDb();
      break;
    case 18:
      store.StartDb(in.Choice(2) == 0 ? kStoreName : "other.sdb");
      break;
    case 19:
      store.StartCreate();
      break;
    case 20: {
      const FieldValue name = fuzz::TakeValue(in);
      const FieldValue type = fuzz::TakeValue(in);
      const FieldValue length = fuzz::TakeValue(in);
      // Sends the length or a null pointer, so both the text and non-text forms of AddField are
      // run.
      store.AddField(name, type, in.Choice(2) == 0 ? &length : nullptr);
      break;
    }
    case 21:
      // CreateDb neither truncates nor checks an existing file, so naming the loaded store leaves
      // its bytes as they were.
      store.CreateDb(in.Choice(2) == 0 ? "other.sdb" : kStoreName);
      break;
    case 22: {
      const auto n = in.Take<int16_t>();
      store.FieldName(n);
      store.FieldType(n);
      store.FieldLength(n);
      break;
    }
    case 23:
      // `result` lives across the whole run; each comparison writes into it.
      store.comparestring(in.Bytes(40), kOperators[in.Choice(std::size(kOperators))], in.Bytes(40),
                          result);
      break;
    case 24:
      store.CompareNumber(fuzz::TakeValue(in), kOperators[in.Choice(std::size(kOperators))],
                          fuzz::TakeValue(in), result);
      break;
    case 25:
      store.Deleted(in.Take<int16_t>());
      break;
    default:
      store.EOF_(in.Take<int16_t>());
      store.BOF(in.Take<int16_t>());
      store.NoMatch(in.Take<int16_t>());
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputReader in(data, size);
  tessel32::MemoryFileSystem fs;
  fs.maxFileSize = 8u << 20;  // a small disk: appends past it fail as a full disk does
  // The 16-bit length is taken modulo 8193, so the store file holds 0 to 8192 bytes, fewer when
  // the input ends sooner.
  fs.files[kStoreName] = in.Bytes(8192);
  Tessel32 store(&fs);
  int16_t result = 0;
  try {
    // A store file that fails to open leaves the object closed, and the operations then run
    // against the closed state.
    store.StartDb(kStoreName);
  } catch (const StoreError&) {
  }
  for (int i = 0; i < kMaxOperations && !in.empty(); ++i) {
    try {
      // Each StoreError ends only its own operation; the next one runs on whatever state the
      // failed one left.
      RunOperation(in, store, result);
    } catch (const StoreError&) {
    }
  }
  return 0;
}
