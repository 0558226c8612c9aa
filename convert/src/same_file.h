// Telling files apart by what they are (device and inode, links followed),
// not by their names: a conversion never reads or writes the store it works
// on by another name, and never reports records written to a file its name
// no longer leads to.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tessel32/itessel32.h"
#include "tessel32/whole_file.h"

namespace tessel_convert {

// Throws Failure naming the input when one of `files` is the file `store`
// has open.
void RefuseStoreAsInput(const tessel32::ITessel32& store, const std::vector<std::string>& files);

// Throws Failure naming `path` when it leads to the file `store` has open.
void RefuseStoreAsOutput(const tessel32::ITessel32& store, const std::string& path);

// What happened to `path` when it no longer leads to the file `written`
// (deleted, or replaced by another), in words that say where `records`
// records went; nullopt while it still does.
std::optional<std::string> StoreFileLost(const std::string& path,
                                         const tessel32::FileIdentity& written, int64_t records);

}  // namespace tessel_convert
