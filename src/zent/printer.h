// LPT1 as zent uses it: opened once at start for output in raw mode, probed
// before each job, written line by line. A spooler printer (ZENT_LPT1="|lp")
// takes each print run as one job.
#pragma once
#include <string_view>

namespace zent::app {

// Opens the printer device; a device that does not open is a printer that is not ready.
void OpenPrinter();
// Writes the bytes and flushes them; false when the printer is not ready.
bool PrinterWrite(std::string_view bytes);
// The check before a job. A printer device takes the two bytes ESC "<" and
// must take them; a spooler is asked only whether its command can be
// started, so that the bytes never end up in the job and a run that prints
// nothing makes no job.
bool PrinterCheck();
// Ends the print run's job: a spooler prints what it was given; a device
// has nothing to finish.
void PrinterEndJob();

}  // namespace zent::app
