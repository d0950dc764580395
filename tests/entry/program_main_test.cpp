// What both programs answer before a terminal is needed, when standard
// output cannot take it (the options themselves are checked on the real
// programs in tests/e2e).
#include "entry/program_main.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace zent::entry {
namespace {

// Runs ProgramMain in a child with standard output on /dev/full; returns
// its exit status and what it wrote to standard error.
std::pair<int, std::string> RunWithFullOutput(const char* option) {
  int errPipe[2];
  if (pipe(errPipe) != 0) return {-1, ""};
  pid_t pid = fork();
  if (pid == 0) {
    int full = open("/dev/full", O_WRONLY);
    dup2(full, STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    close(errPipe[0]);
    const ProgramInfo program{"zent", "3.0", "Joins files.", "Invalid Directory or Command!", {"TERM"}};
    char name[] = "zent";
    std::string arg = option;
    char* argv[] = {name, arg.data(), nullptr};
    _exit(ProgramMain(program, 2, argv, [](const std::vector<std::string>&) { return 0; }));
  }
  close(errPipe[1]);
  std::string err;
  char buffer[256];
  for (ssize_t n; (n = read(errPipe[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<size_t>(n));
  close(errPipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST(ProgramMain, HelpOrVersionThatCannotBeWrittenFails) {
  for (const char* option : {"--help", "--version"}) {
    auto [status, err] = RunWithFullOutput(option);
    EXPECT_EQ(status, 1) << option;
    EXPECT_NE(err.find("zent: cannot write the "), std::string::npos) << option << ": " << err;
    EXPECT_NE(err.find("No space left on device"), std::string::npos) << option << ": " << err;
  }
}

}  // namespace
}  // namespace zent::entry
