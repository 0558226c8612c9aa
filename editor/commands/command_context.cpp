#include "commands/command_context.h"

#include "window/form1.h"

namespace clipcase {

CommonDialog1 CommandContext::commonDialog() {
  return CommonDialog1(environment.commonDialog, *environment.dialogs, &window);
}

}  // namespace clipcase
