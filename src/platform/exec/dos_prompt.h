// A DOS PROMPT as the prompt of a host shell. The codes: $_ newline, $p the
// working directory, $g >, $l <, $n the drive, $$ $, $t time, $d date, $e
// escape, $h backspace, $b |, $q =; other codes show nothing, as in DOS.
#pragma once
#include <string>
#include <string_view>

namespace zent::platform {

// As a POSIX shell's PS1; characters that the shell would expand are quoted.
std::string PromptToPs1(std::string_view prompt, char drive);

// As a zsh prompt (prompt escapes, no PROMPT_SUBST needed); "%" is doubled.
std::string PromptToZsh(std::string_view prompt, char drive);

// As the body of a fish prompt function: commands, separated by "; ", that
// print the prompt.
std::string PromptToFish(std::string_view prompt, char drive);

// Its text alone: the values a shell would fill in (directory, time, date)
// left out.
std::string PromptToText(std::string_view prompt, char drive);

}  // namespace zent::platform
