/*
 * Writes a store file with the editor's schema through a store object: StartCreate, then the Name
 * and Clipling text fields in that order, then CreateDb.
 */
#include "editor_schema.h"

namespace tessel32 {

void CreateEditorStore(ITessel32& store, const std::string& path) {
  store.StartCreate();
  store.AddField(FieldValue::Text("Name"), FieldValue::Int16(0),
                 FieldValue::Int16(kEditorNameLength));
  store.AddField(FieldValue::Text("Clipling"), FieldValue::Int16(0),
                 FieldValue::Int16(kEditorBodyLength));
  store.CreateDb(path);
}

}  // namespace tessel32
