// How far Copy all's paste into the target window went.
#pragma once

namespace clipcase {

enum class PasteOutcome {
  // The paste keys were typed, the target fetched the code, and Enter
  // followed where it is wanted.
  kPasted,
  // Nothing was typed:
  kNoTargetSet,  // the settings name no window (an empty title)
  kTitleIsList,  // the title in the settings reads as a list
  kCannotType,   // this desktop lets no program type into others
  kNoWindow,     // no open window has a matching title
  kKeyHeld,      // a key stayed held down all the while
  kNotActive,    // the window did not take the keyboard
  kKeysNotSent,  // the paste keys could not be sent
  // The paste keys were typed, Enter was not:
  kNotFetched,     // the target did not fetch the code in time
  kFetchUnknown,   // the desktop cannot tell when the target fetched it
  kEnterHeldBack,  // the target lost the keyboard, or a key was pressed
  kEnterNotSent,   // Enter could not be sent
};

}  // namespace clipcase
