// The status bar's passing messages: a text shown over the panels for a few
// seconds, after which the panels come back.  End-to-end tests cannot read
// the status bar from outside the program, so each message is also added,
// as one line of UTF-8, to the file that the environment variable
// CLIPCASE_STATUS_LOG names, when it is set.
#pragma once

#include <QString>

class QStatusBar;

namespace clipcase {

inline constexpr int kStatusMessageMilliseconds = 8000;
inline constexpr char kStatusLogVariable[] = "CLIPCASE_STATUS_LOG";

void showPassingStatus(QStatusBar& bar, const QString& text);

}  // namespace clipcase
