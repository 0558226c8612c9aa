/*
 * Drives one store object from lines of text. RunLine tokenizes a line, handles ".quit", "help"
 * and ".new" itself, and looks up any other name, in any letter case, in a static table of Command
 * rows. It then checks the argument count against that row's bounds, calls the row's run function
 * and prints each returned value on its own line. Most rows come from FlagProperty or Method,
 * which wrap member pointers; the rest are written out by hand. Syntax and store errors are
 * caught, printed and reported as distinct Outcome values.
 */
#include "shell.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "arguments.h"
#include "tessel32/factory.h"
#include "tessel32/store_error.h"

namespace tessel {

using tessel32::FieldValue;
using tessel32::ITessel32;

namespace {

using Args = std::vector<Token>;
// A member's printed results; most give one value or none.
using Results = std::vector<FieldValue>;

// One row of the member table; RunLine rejects a line whose argument count lies outside
// minArgs..maxArgs (inclusive) before run is called, so run indexes arguments below minArgs
// without checking.
struct Command {
  const char* name;
  int minArgs;
  int maxArgs;
  const char* usage;
  // Takes the store and the arguments after the name, and returns the values to print, or none for
  // a let or a plain call.
  std::function<Results(ITessel32&, const Args&)> run;
};

FieldValue I16(int16_t v) {
  return FieldValue::Int16(v);
}
FieldValue I32(int32_t v) {
  return FieldValue::Int32(v);
}
int16_t ArgInt16(const Args& a, size_t i) {
  return ParseValue(a[i]).ToInt16();
}
int32_t ArgInt32(const Args& a, size_t i) {
  return ParseValue(a[i]).ToInt32();
}
// A name or text argument: the text of the value the token stands for, the
// same in every member (1E3 is "1000").
std::string ArgText(const Args& a, size_t i) {
  return ParseValue(a[i]).ToText();
}

// A public Integer member: a get with no argument, a let with one.
Command FlagProperty(const char* name, int16_t (ITessel32::*get)() const,
                     void (ITessel32::*let)(int16_t)) {
  // The argument count chooses get or let; a let prints nothing.
  return {name, 0, 1, "[VALUE]", [get, let](ITessel32& s, const Args& a) -> Results {
            if (a.empty()) return {I16((s.*get)())};
            (s.*let)(ArgInt16(a, 0));
            return {};
          }};
}

Command Method(const char* name, void (ITessel32::*method)()) {
  return {name, 0, 0, "", [method](ITessel32& s, const Args&) -> Results {
            (s.*method)();
            return {};
          }};
}

// Built once on first use; this order is the order Usage lists, and FindCommand takes the first
// row whose name matches in any case.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      FlagProperty("FieldCount", &ITessel32::FieldCount, &ITessel32::FieldCount),
      FlagProperty("NoMatch", &ITessel32::NoMatch, &ITessel32::NoMatch),
      FlagProperty("DBOpen", &ITessel32::DBOpen, &ITessel32::DBOpen),
      {"RecordLength", 0, 1, "[VALUE]",
       [](ITessel32& s, const Args& a) -> Results {
         // Written by hand because RecordLength is an Int32 property, while FlagProperty only
         // wraps Int16 ones.
         if (a.empty()) return {I32(s.RecordLength())};
         s.RecordLength(ArgInt32(a, 0));
         return {};
       }},
      FlagProperty("Deleted", &ITessel32::Deleted, &ITessel32::Deleted),
      FlagProperty("EOF", &ITessel32::EOF_, &ITessel32::EOF_),
      FlagProperty("BOF", &ITessel32::BOF, &ITessel32::BOF),
      {"AddField", 2, 3, "NAME TYPE [LENGTH]",
       [](ITessel32& s, const Args& a) -> Results {
         // The length lives in a named local so the pointer passed to AddField stays valid for the
         // call; without a third argument AddField gets a null pointer.
         const FieldValue length = a.size() > 2 ? ParseValue(a[2]) : FieldValue();
         s.AddField(ParseValue(a[0]), ParseValue(a[1]), a.size() > 2 ? &length : nullptr);
         return {};
       }},
      Method("AddNew", &ITessel32::AddNew),
      {"CompareNumber", 3, 3, "SUBJECT OPERATOR VALUE",
       [](ITessel32& s, const Args& a) -> Results {
         // Starts at 0 and is printed as whatever CompareNumber leaves in it.
         int16_t result = 0;
         // The operator is taken as written by TokenText, while both operands are parsed as
         // values.
         s.CompareNumber(ParseValue(a[0]), TokenText(a[1]), ParseValue(a[2]), result);
         return {I16(result)};
       }},
      {"DatabaseName", 0, 0, "",
       [](ITessel32& s, const Args&) -> Results { return {FieldValue::Text(s.DatabaseName())}; }},
      {"CreateDb", 1, 1, "FILE",
       [](ITessel32& s, const Args& a) -> Results { return {I16(s.CreateDb(TokenText(a[0])))}; }},
      Method("Delete", &ITessel32::Delete),
      {"comparestring", 3, 3, "SUBJECT OPERATOR VALUE",
       [](ITessel32& s, const Args& a) -> Results {
         int16_t result = 0;
         // Both operands are the texts of their values, so 1E3 is compared as "1000".
         s.comparestring(ArgText(a, 0), TokenText(a[1]), ArgText(a, 2), result);
         return {I16(result)};
       }},
      {"FieldLength", 1, 1, "NUMBER",
       [](ITessel32& s, const Args& a) -> Results { return {I16(s.FieldLength(ArgInt16(a, 0)))}; }},
      {"FieldName", 1, 1, "NUMBER",
       [](ITessel32& s, const Args& a) -> Results {
         return {FieldValue::Text(s.FieldName(ArgInt16(a, 0)))};
       }},
      {"FieldType", 1, 1, "NUMBER",
       [](ITessel32& s, const Args& a) -> Results { return {I16(s.FieldType(ArgInt16(a, 0)))}; }},
      {"FindFirst", 3, 3, "FIELD OPERATOR VALUE",
       [](ITessel32& s, const Args& a) -> Results {
         s.FindFirst(ArgText(a, 0), TokenText(a[1]), ParseValue(a[2]));
         return {};
       }},
      Method("FindNext", &ITessel32::FindNext),
      Method("FindPrevious", &ITessel32::FindPrevious),
      Method("MoveFirst", &ITessel32::MoveFirst),
      Method("MoveLast", &ITessel32::MoveLast),
      Method("MoveNext", &ITessel32::MoveNext),
      Method("MovePrevious", &ITessel32::MovePrevious),
      {"Record", 0, 1, "[INDEX]",
       [](ITessel32& s, const Args& a) -> Results {
         if (a.empty()) return {I32(s.Record())};
         s.Record(ArgInt32(a, 0));
         return {};
       }},
      {"RecordCount", 0, 0, "",
       [](ITessel32& s, const Args&) -> Results { return {I32(s.RecordCount())}; }},
      {"StartDb", 1, 1, "FILE",
       [](ITessel32& s, const Args& a) -> Results {
         s.StartDb(TokenText(a[0]));
         return {};
       }},
      {"Field", 1, 2, "NAME [VALUE]",
       [](ITessel32& s, const Args& a) -> Results {
         // One argument reads the field, two set it; the name is the text of its value.
         std::string name = ArgText(a, 0);
         if (a.size() == 1) return {s.Field(name)};
         s.Field(name, ParseValue(a[1]));
         return {};
       }},
      Method("StartCreate", &ITessel32::StartCreate),
      Method("StopDb", &ITessel32::StopDb),
  };
  return commands;
}

// Compares bytes case-insensitively; the cast to unsigned char keeps std::tolower from getting
// negative values, and the size check comes first so std::equal never reads past b.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

const Command* FindCommand(std::string_view name) {
  for (const Command& c : Commands()) {
    if (SameName(c.name, name)) return &c;
  }
  return nullptr;
}

// Default factory, used when the shell is given an empty one.
std::unique_ptr<ITessel32> NewStore() {
  return tessel32::CreateObject(tessel32::kClassId);
}

}  // namespace

// factory_ is declared before store_, so it is already set, defaulted to NewStore, when store_
// calls it.
Shell::Shell(std::ostream& out, StoreFactory factory)
    : out_(out), factory_(factory ? std::move(factory) : NewStore), store_(factory_()) {}

const char* Shell::Usage() {
  // Built once and kept in a static, so the returned c_str pointer stays valid for the rest of the
  // program.
  static const std::string usage = [] {
    std::string text =
        "usage: tessel [--help | --version]  (reads commands from standard input)\n"
        "       tessel export STORE [--format json|csv|markdown] [--output PATH]\n"
        "       tessel import STORE INPUT... [--format json|csv|markdown|text] [--truncate]\n"
        "                     [--replace-unmappable]\n"
        "Each line is a store member and its arguments; a property with one more\n"
        "argument is set.  Values: \"text\" (escapes \\\\ \\\" \\r \\n \\t \\xHH), 12, 1.5,\n"
        "empty, int16:N int32:N byte:N single:X double:X currency:X date:DAYS text:\"...\",\n"
        "any other word a text.  Every argument is such a value (a NAME is its text),\n"
        "except FILE and OPERATOR, which are taken as written (a word or \"...\").\n"
        "Members:\n";
    for (const Command& c : Commands()) {
      // Rows with an empty usage get no trailing space, e.g. "  AddNew".
      text += "  " + std::string(c.name) + (*c.usage ? " " : "") + c.usage + "\n";
    }
    text += "  .new   a new store object (its file is closed first)\n";
    text += "  .quit  end\n";
    text += "  help   this list\n";
    return text;
  }();
  return usage.c_str();
}

Shell::Outcome Shell::RunLine(std::string_view line) {
  // Lines that are blank or whose first non-blank character is '#' return kOk without being
  // tokenized.
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos || line[start] == '#') return Outcome::kOk;
  std::vector<Token> tokens;
  std::string name;
  // Errors from Tokenize and from TokenText are both reported as "not a command".
  try {
    tokens = Tokenize(line);
    name = TokenText(tokens[0]);
  } catch (const SyntaxError& e) {
    out_ << "not a command: " << e.what() << "\n";
    return Outcome::kNotACommand;
  }
  const Args args(tokens.begin() + 1, tokens.end());
  // The built-in commands match exactly, in case and with no arguments; ".quit x" falls through to
  // the table lookup and fails there.
  if (name == ".quit" && args.empty()) return Outcome::kQuit;
  // A quoted "help" is not the built-in, and since quoted names are never looked up it ends as
  // "not a command".
  if (name == "help" && args.empty() && !tokens[0].quoted) {
    out_ << Usage();
    return Outcome::kOk;
  }
  // The old object is released before the factory runs, so two store objects never exist at once.
  if (name == ".new" && args.empty()) {
    store_.reset();  // destroying the object closes a file it still holds
    store_ = factory_();
    return Outcome::kOk;
  }
  // A quoted first token never names a member.
  const Command* command = tokens[0].quoted ? nullptr : FindCommand(name);
  if (command == nullptr) {
    out_ << "not a command: " << name << " (try --help)\n";
    return Outcome::kNotACommand;
  }
  const int count = static_cast<int>(args.size());
  // For example, "AddField x" has count 1, below minArgs 2, and prints "not a command: usage:
  // AddField NAME TYPE [LENGTH]".
  if (count < command->minArgs || count > command->maxArgs) {
    out_ << "not a command: usage: " << command->name << (*command->usage ? " " : "")
         << command->usage << "\n";
    return Outcome::kNotACommand;
  }
  try {
    // run returns all its values before any is printed, so a throw inside run prints only the
    // error line.
    for (const FieldValue& value : command->run(*store_, args)) out_ << FormatValue(value) << "\n";
    return Outcome::kOk;
  } catch (const SyntaxError& e) {
    out_ << "not a command: " << e.what() << "\n";
    return Outcome::kNotACommand;
  } catch (const tessel32::StoreError& e) {
    // A store error prints its number, source and description, and the shell keeps the same store
    // object.
    out_ << "error " << e.number() << " " << e.source() << ": " << e.description() << "\n";
    return Outcome::kStoreError;
  }
}

}  // namespace tessel
