// ITessel32: the store class's interface, its members in interface order.
//
// The interface is known by the name _Tessel32; a leading underscore before a
// capital is reserved in C++, so it is spelled ITessel32 here.  Likewise the
// flag EOF is a C macro and is spelled EOF_.
//
// Kinds: Integer int16_t, Long int32_t, Flag int16_t (-1 true, 0 false).
// Every member reports failure by throwing StoreError.  Members that need an
// open file raise 52 when DBOpen is not -1, before changing anything.
#pragma once

#include <cstdint>
#include <string>

#include "tessel32/export.h"
#include "tessel32/field_value.h"

namespace tessel32 {

class TESSEL32_API ITessel32 {
 public:
  virtual ~ITessel32() = default;

  // 1-14: public data members.  A write stores the value without any check;
  // the store reads DBOpen and RecordLength back, so writing those two
  // changes every later operation.
  virtual int16_t FieldCount() const = 0;
  virtual void FieldCount(int16_t value) = 0;
  virtual int16_t NoMatch() const = 0;
  virtual void NoMatch(int16_t value) = 0;
  virtual int16_t DBOpen() const = 0;
  virtual void DBOpen(int16_t value) = 0;
  virtual int32_t RecordLength() const = 0;
  virtual void RecordLength(int32_t value) = 0;
  virtual int16_t Deleted() const = 0;
  virtual void Deleted(int16_t value) = 0;
  virtual int16_t EOF_() const = 0;
  virtual void EOF_(int16_t value) = 0;
  virtual int16_t BOF() const = 0;
  virtual void BOF(int16_t value) = 0;

  // 15. Appends a user field to the schema begun by StartCreate: name `fname`
  // (its text, trimmed, cut to 50), type `ftype` (0-9), and for a text field
  // the length `flength`.  After StartDb it counts on from the file's field
  // count.  Raises 60001 without StartCreate, 9 for a 101st field or after a
  // negative field count (both change nothing), 24 for a type outside 0-9
  // (the field stays counted), and the conversion's error when `ftype` or a
  // text field's `flength` is no Integer.
  virtual void AddField(const FieldValue& fname, const FieldValue& ftype,
                        const FieldValue* flength) = 0;
  // 16. Appends one blank record (flag byte 0, RecordLength - 1 blanks) after
  // the file's whole records and makes it current; a torn last record, left
  // by a writer that died, is first completed with blanks.  Appends from
  // other objects and processes wait for each other (see the README), for
  // 5 seconds at most: then 70, source "Tessel", says the file is busy.  A
  // file shorter than its header and field descriptors raises 62, source
  // "Tessel".  Either writes nothing.  EOF becomes -1; Deleted is kept.
  virtual void AddNew() = 0;
  // 17. Compares `mynumber` with `searchfor` under the operator `f2`, taken
  // as it is (not trimmed, not upper-cased), with `searchfor` on the left:
  // "<" gives -1 when searchfor < mynumber.  Numbers compare as numbers,
  // texts as texts; a number sorts before a text, and the empty value counts
  // as 0 or as the empty text.  Only =, <>, ><, <, >, <=, =<, >= and => give
  // -1; any other operator gives 0.  Needs no open file; raises nothing.
  virtual void CompareNumber(const FieldValue& mynumber, const std::string& f2,
                             const FieldValue& searchfor, int16_t& result) const = 0;
  // 18. The store name last given to CreateDb or StartDb, trimmed.
  virtual std::string DatabaseName() const = 0;
  // 19. Writes a store file from the schema begun by StartCreate; does not
  // open it.  Existing files are neither truncated nor checked; a new file
  // (also one a symbolic link to no file names) is made whole or not at
  // all, and nothing of it stays when the process is killed.  Returns -1.
  virtual int16_t CreateDb(const std::string& DBNAME) = 0;
  // 20. Marks the current record deleted (flag byte 1); nothing else changes.
  virtual void Delete() = 0;
  // 21. Compares the texts `mystring` and `searchfor`, each upper-cased and
  // trimmed, under the operator `f2` taken as it is, with `searchfor` on the
  // left for the ordering operators (see FindFirst for the words).  Sets
  // `result` to -1 when the comparison holds, else 0.  Needs no open file.
  virtual void comparestring(const std::string& mystring, const std::string& f2,
                             const std::string& searchfor, int16_t& result) const = 0;
  // 22-24. Describe descriptor `fieldnumber` (0 is DELETEDFLAG) while a file
  // is open; 9 for an index outside 0-100.  FieldLength derives the length
  // from the type, except for text.
  virtual int16_t FieldLength(int16_t fieldnumber) const = 0;
  virtual std::string FieldName(int16_t fieldnumber) const = 0;
  virtual int16_t FieldType(int16_t fieldnumber) const = 0;
  // 25. Saves the criteria (the field name and operator trimmed and
  // upper-cased, the value as given) and scans forward from record 0 for the
  // first record whose field compares true with the value.  A match becomes
  // current (BOF, EOF and Deleted refreshed); no match sets NoMatch -1 and
  // leaves the cursor.  Operators: = <> >< < > <= =< >= => and, for text
  // fields only, HAS STARTS ENDS STARTGREATER ENDGREATER STARTLESS ENDLESS
  // (aliases HASLIKE STARTSLIKE ENDSLIKE STARTG ENDG STARTL ENDL).  Text
  // fields compare upper-cased and trimmed; numeric fields convert the value
  // to their kind.  Raises 12 for a missing field; 12 for an operator the
  // field does not take and the conversion's error for a value that does
  // not convert, both only when a record is examined.
  virtual void FindFirst(const std::string& FieldName, const std::string& Comparison,
                         const FieldValue& searchfor) = 0;
  // 26. The next match after the current record, with the saved criteria.
  // A saved field name that no field has returns at once, NoMatch 0.
  virtual void FindNext() = 0;
  // 27. The nearest match before the current record, scanning backward.
  virtual void FindPrevious() = 0;
  // 28-31. Cursor moves.  MoveNext raises 22 when no following record exists,
  // MovePrevious 23 when no preceding one does; both leave everything as it was.
  // Only whole records count: MoveLast, MoveNext and EOF pass over a record
  // another writer is still appending.
  virtual void MoveFirst() = 0;
  virtual void MoveLast() = 0;
  virtual void MoveNext() = 0;
  virtual void MovePrevious() = 0;
  // 32-33. The 0-based index of the current record.  An index out of range is
  // ignored without error; the let does not read the deletion flag.
  virtual void Record(int32_t index) = 0;
  virtual int32_t Record() const = 0;
  // 34. The number of whole records in the file.
  virtual int32_t RecordCount() const = 0;
  // 35. Opens a store file (creating an empty one when missing) and reads its
  // schema.  Every failure is raised again with the source "Tessel" and the
  // standard description of its number; 55 while a file is open.
  virtual void StartDb(const std::string& DBNAME) = 0;
  // 36. The value of field `name` of the current record, or the empty value
  // when no field has that name.  `name` is written back trimmed and
  // upper-cased.
  virtual FieldValue Field(std::string& name) = 0;
  // 37. Writes field `name` of the current record: a text cut to the field's
  // length, then trimmed and blank-padded; a number converted to the field's
  // kind.  Raises 93 when no field of type 0-7 has that name.
  virtual void Field(std::string& name, const FieldValue& value) = 0;
  // 38. Begins a new schema: DELETEDFLAG and 100 empty entries.  55 while open.
  virtual void StartCreate() = 0;
  // 39. Closes the open file; 52 when none is open.
  virtual void StopDb() = 0;

  // Conveniences for callers that do not need the written-back name.
  FieldValue Field(const char* name) {
    std::string n(name);
    return Field(n);
  }
  void Field(const char* name, const FieldValue& value) {
    std::string n(name);
    Field(n, value);
  }
  void AddField(const FieldValue& fname, const FieldValue& ftype) {
    AddField(fname, ftype, nullptr);
  }
  void AddField(const FieldValue& fname, const FieldValue& ftype, const FieldValue& flength) {
    AddField(fname, ftype, &flength);
  }
};

}  // namespace tessel32
