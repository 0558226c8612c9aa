// The Help menu: the help file's topics window, the technical support topic
// and the About box.
#pragma once

#include <QString>

#include "commands/command.h"

namespace clipcase {

// The help file, a bare name: the viewer finds it beside the program.
inline const QString kHelpFileName = QStringLiteral("pagehoard.hlp");
// The context number of the topic "Obtaining technical support".
inline constexpr int kTechnicalSupportContext = 10;

// Contents, Search for help on... and the toolbar's "help" button: opens the
// help file's topics window (contents, index and search).
void helpTopics(CommandContext& context, CommandOrigin origin);

// Obtaining technical support: shows the topic with context number 10.
void technicalSupport(CommandContext& context, CommandOrigin origin);

// The About box: the program's name and version, information icon, one OK
// button.
void aboutBox(CommandContext& context, CommandOrigin origin);

// The About box's one-line notice.
QString aboutNotice();

}  // namespace clipcase
