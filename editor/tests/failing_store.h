// A store object that forwards to a real one, but whose writes (Field let,
// AddNew, Delete) fail as a full disk does while `faults->writes` is set (or
// once `faults->fieldWritesLeft` field writes are used up),
// and whose reads (Field, the finds) fail as a bad disk does while
// `faults->reads` is.  An append raises `faults->appends` while it is set,
// and opening the file named `faults->unopenable` fails as a file taken
// away does.  It keeps the arguments of every FindFirst.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "tessel32/factory.h"
#include "tessel32/store_error.h"

struct StoreFaults {
  bool writes = false;
  bool reads = false;
  // Sets `reads` at the next field written: a disk that fails right after
  // a save.
  bool readsAfterWrite = false;
  std::exception_ptr appends;      // an out-of-memory, a busy file...
  std::exception_ptr fieldWrites;  // raised by every field written
  // How many field writes succeed before the rest fail as a full disk does;
  // -1 for no limit.  1 fails a record's second field after its first.
  int fieldWritesLeft = -1;
  std::string unopenable;  // a store name
};

struct FindFirstCall {
  std::string fieldName;
  std::string comparison;
  tessel32::FieldValue searchfor;
};

class FailingStore : public tessel32::ITessel32 {
 public:
  explicit FailingStore(StoreFaults* faults)
      : real_(tessel32::CreateObject(tessel32::kClassId)), faults_(faults) {}

  int16_t FieldCount() const override { return real_->FieldCount(); }
  void FieldCount(int16_t v) override { real_->FieldCount(v); }
  int16_t NoMatch() const override { return real_->NoMatch(); }
  void NoMatch(int16_t v) override { real_->NoMatch(v); }
  int16_t DBOpen() const override { return real_->DBOpen(); }
  void DBOpen(int16_t v) override { real_->DBOpen(v); }
  int32_t RecordLength() const override { return real_->RecordLength(); }
  void RecordLength(int32_t v) override { real_->RecordLength(v); }
  int16_t Deleted() const override { return real_->Deleted(); }
  void Deleted(int16_t v) override { real_->Deleted(v); }
  int16_t EOF_() const override { return real_->EOF_(); }
  void EOF_(int16_t v) override { real_->EOF_(v); }
  int16_t BOF() const override { return real_->BOF(); }
  void BOF(int16_t v) override { real_->BOF(v); }
  using ITessel32::AddField;
  void AddField(const tessel32::FieldValue& n, const tessel32::FieldValue& t,
                const tessel32::FieldValue* l) override {
    real_->AddField(n, t, l);
  }
  void AddNew() override {
    if (faults_->appends) std::rethrow_exception(faults_->appends);
    FailIfArmed();
    real_->AddNew();
  }
  void CompareNumber(const tessel32::FieldValue& a, const std::string& op,
                     const tessel32::FieldValue& b, int16_t& result) const override {
    real_->CompareNumber(a, op, b, result);
  }
  std::string DatabaseName() const override { return real_->DatabaseName(); }
  int16_t CreateDb(const std::string& name) override { return real_->CreateDb(name); }
  void Delete() override {
    FailIfArmed();
    real_->Delete();
  }
  void comparestring(const std::string& a, const std::string& op, const std::string& b,
                     int16_t& result) const override {
    real_->comparestring(a, op, b, result);
  }
  int16_t FieldLength(int16_t n) const override { return real_->FieldLength(n); }
  std::string FieldName(int16_t n) const override { return real_->FieldName(n); }
  int16_t FieldType(int16_t n) const override { return real_->FieldType(n); }
  void FindFirst(const std::string& f, const std::string& op,
                 const tessel32::FieldValue& v) override {
    findFirstCalls.push_back({f, op, v});
    FailIfReadsArmed();
    real_->FindFirst(f, op, v);
  }
  void FindNext() override {
    FailIfReadsArmed();
    real_->FindNext();
  }
  void FindPrevious() override {
    FailIfReadsArmed();
    real_->FindPrevious();
  }
  void MoveFirst() override { real_->MoveFirst(); }
  void MoveLast() override { real_->MoveLast(); }
  void MoveNext() override { real_->MoveNext(); }
  void MovePrevious() override { real_->MovePrevious(); }
  void Record(int32_t i) override { real_->Record(i); }
  int32_t Record() const override { return real_->Record(); }
  int32_t RecordCount() const override { return real_->RecordCount(); }
  void StartDb(const std::string& name) override {
    if (!faults_->unopenable.empty() && name == faults_->unopenable)
      throw tessel32::StoreError::Standard(tessel32::err::kFileNotFound);
    real_->StartDb(name);
  }
  using ITessel32::Field;
  tessel32::FieldValue Field(std::string& name) override {
    FailIfReadsArmed();
    return real_->Field(name);
  }
  void Field(std::string& name, const tessel32::FieldValue& v) override {
    if (faults_->fieldWrites) std::rethrow_exception(faults_->fieldWrites);
    if (faults_->fieldWritesLeft == 0)
      throw tessel32::StoreError::Standard(tessel32::err::kDiskFull);
    if (faults_->fieldWritesLeft > 0) --faults_->fieldWritesLeft;
    FailIfArmed();
    real_->Field(name, v);
    if (faults_->readsAfterWrite) faults_->reads = true;
  }
  void StartCreate() override { real_->StartCreate(); }
  void StopDb() override { real_->StopDb(); }

  std::vector<FindFirstCall> findFirstCalls;

 private:
  void FailIfReadsArmed() const {
    if (faults_->reads) throw tessel32::StoreError::Standard(tessel32::err::kDeviceIo);
  }
  void FailIfArmed() const {
    if (faults_->writes) throw tessel32::StoreError::Standard(tessel32::err::kDiskFull);
  }

  std::unique_ptr<tessel32::ITessel32> real_;
  StoreFaults* faults_;
};
