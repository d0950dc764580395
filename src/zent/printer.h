// LPT1 as zent uses it: opened once at start for output in raw mode, probed
// before each job, fed in blocks. A spooler printer (ZENT_LPT1="|lp") takes
// each print run as one job.
#pragma once
#include <string_view>

namespace zent::app {

// Opens the printer device; a device that does not open is a printer that is not ready.
void OpenPrinter();

enum class PrinterResult {
  kTaken,    // the printer took every byte
  kFailed,   // not ready, failed, or took nothing for the printer time-out
  kStopped,  // the printer took nothing when Esc was typed, or was busy: the rest is not sent
};
// Sends the bytes. Keys typed while the printer is busy are taken by the
// run: Esc gives up what the printer has not taken, other keys are dropped.
// Without `waitWhileBusy` a busy printer gives up the rest at once.
PrinterResult PrinterSend(std::string_view bytes, bool waitWhileBusy = true);
// Sends the bytes; false when the printer failed.
bool PrinterWrite(std::string_view bytes);
// The check before a job. A printer device takes the two bytes ESC "<" and
// must take them; a spooler is asked only whether its command can be
// started, so that the bytes never end up in the job and a run that prints
// nothing makes no job.
bool PrinterCheck();
// Ends the print run's job: a spooler prints what it was given (a command
// still running when the program ends is left to finish); a device has
// nothing to finish.
void PrinterEndJob();

}  // namespace zent::app
