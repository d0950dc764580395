#include "filemgr/copy_engine.h"

#include "platform/machine.h"
#include "ui/message_dialog.h"

namespace zent::filemgr {

void StartupMemoryCheck() {
  if (platform::CurrentMachine().Heap().MaxAvail() < 10240)
    ui::MessageDialog("NOT ENOUGH MEMORY!", ui::DlgMode(ui::DlgAnyKeyScroll));
}

}  // namespace zent::filemgr
