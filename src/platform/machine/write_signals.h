// Writes that fail report an error instead of ending the process: a closed
// pipe (SIGPIPE) and a file-size limit (SIGXFSZ) are ignored while the
// machine runs, so the write comes back short and the DOS layer reports it
// (a printer that failed, a full disk). Children get both as the program
// found them.
#pragma once

namespace zent::platform {

// Ignores SIGPIPE and SIGXFSZ; what they were before is remembered the first time.
void IgnoreWriteSignals();

// Puts both back as the program found them; called in a child before exec
// (an ignored signal would pass through exec to the child).
void RestoreWriteSignals();

}  // namespace zent::platform
