// LPT1 handed to a spooler command (ZENT_LPT1="|lp -d office"): each job is
// one run of the command through /bin/sh, fed on its standard input.
#pragma once
#include <string>
#include <string_view>

namespace zent::platform {

// True for a printer setting that names a spooler command (a leading "|").
bool IsSpoolerSetting(std::string_view setting);
// The command of such a setting, without the "|" and surrounding blanks.
std::string SpoolerCommand(std::string_view setting);

// True when the command can be started: /bin/sh is there and the command's
// program (its first word after any NAME=value words) is a shell built-in
// the check knows, a path to an executable, or an executable on PATH.
bool SpoolerCanStart(const std::string& command);

// Starts one job: /bin/sh -c command in a process group of its own, with its
// standard input the pipe returned (write end, close-on-exec) and its output
// discarded, so that nothing reaches the screen. The job is not waited for:
// it prints on its own once its input is closed, while the program goes on.
// -1 when it could not be started.
int StartSpoolerJob(const std::string& command);

// Writes to a job's pipe; a job that has ended (a closed pipe) fails with
// EPIPE, never with a signal, whatever SIGPIPE's disposition.
long WriteSpoolerJob(int fd, const void* bytes, size_t count);

}  // namespace zent::platform
