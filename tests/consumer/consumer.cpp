// A library user's program: makes a store file with one text field, appends
// a record, writes and reads it back, and prints what it read.
#include <tessel32/factory.h>
#include <tessel32/store_error.h>

#include <iostream>
#include <memory>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: consumer FILE\n";
    return 2;
  }
  using tessel32::FieldValue;
  try {
    std::unique_ptr<tessel32::ITessel32> store = tessel32::CreateObject(tessel32::kClassId);
    store->StartCreate();
    store->AddField(FieldValue::Text("Word"), FieldValue::Int16(0), FieldValue::Int16(10));
    store->CreateDb(argv[1]);
    store->StartDb(argv[1]);
    store->AddNew();
    store->Field("Word", FieldValue::Text("hello"));
    std::cout << store->RecordCount() << " " << store->Field("Word").ToText() << "\n";
    store->StopDb();
  } catch (const tessel32::StoreError& error) {
    std::cerr << "error " << error.number() << ": " << error.description() << "\n";
    return 1;
  }
  return 0;
}
