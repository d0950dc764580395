/*
 * Builds the table of terminal control strings, either from fixed ANSI text or from the terminfo
 * entry loaded by setupterm, which must have run before FromTerminfo. Parameterless strings lose
 * their padding while the table is built. Those with parameters stay templates, and ExpandSequence
 * fills them in and strips padding at each use. An absent capability becomes an empty string
 * throughout.
 */
#include "platform/host/terminal/terminal_sequences.h"

#include <curses.h>
#include <term.h>

namespace zent::platform {
namespace {

// Drops each "$<...>" group, so "\x1b[K$<5>" gives "\x1b[K"; a "$<" with no closing ">" is kept as
// text.
std::string WithoutPadding(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = p + 2;
      while (*end != '\0' && *end != '>') ++end;
      if (*end == '>') {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

std::string Capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  // tigetstr returns null for an absent capability and -1 for a name that is not a string
  // capability; neither may be read as text.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

}  // namespace

TerminalSequences TerminalSequences::Ansi() {
  TerminalSequences s;
  s.cup = "\x1b[%i%p1%d;%p2%dH";
  s.clear = "\x1b[H\x1b[2J";
  s.home = "\x1b[H";
  s.el = "\x1b[K";
  s.cuf = "\x1b[%p1%dC";
  // The count includes the character itself, hence the minus one: 'x' and 5 give "x\x1b[4b".
  s.rep = "%p1%c\x1b[%p2%{1}%-%db";
  s.sgr0 = "\x1b[0m";
  s.bold = "\x1b[1m";
  s.rev = "\x1b[7m";
  s.smul = "\x1b[4m";
  s.blink = "\x1b[5m";
  // Three ranges: 3 gives "\x1b[33m", 11 gives "\x1b[93m", 200 gives "\x1b[38;5;200m".
  s.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  s.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  s.civis = "\x1b[?25l";
  s.cnorm = "\x1b[?25h";
  s.backColorErase = true;
  return s;
}

TerminalSequences TerminalSequences::FromTerminfo() {
  TerminalSequences s;
  s.cup = Capability("cup");
  s.clear = Capability("clear");
  s.home = Capability("home");
  s.el = Capability("el");
  s.cuf = Capability("cuf");
  s.rep = Capability("rep");
  // Only the common form, the character then the count, can repeat a glyph of several bytes.
  if (s.rep.rfind("%p1%c", 0) != 0) s.rep.clear();
  s.sgr0 = Capability("sgr0");
  s.bold = Capability("bold");
  s.rev = Capability("rev");
  s.smul = Capability("smul");
  s.blink = Capability("blink");
  s.setaf = Capability("setaf");
  s.setab = Capability("setab");
  s.civis = Capability("civis");
  s.cnorm = Capability("cnorm");
  s.smacs = Capability("smacs");
  s.rmacs = Capability("rmacs");
  s.enacs = Capability("enacs");
  s.acsc = Capability("acsc");
  // tigetflag gives -1 for a name that is not a boolean capability, so a plain truth test would
  // not do.
  s.backColorErase = tigetflag(const_cast<char*>("bce")) > 0;
  // Parameterless capabilities go out as they are, less their padding.
  for (std::string* text : {&s.clear, &s.home, &s.el, &s.sgr0, &s.bold, &s.rev, &s.smul, &s.blink, &s.civis, &s.cnorm,
                            &s.smacs, &s.rmacs, &s.enacs})
    *text = WithoutPadding(text->c_str());
  return s;
}

std::string ExpandSequence(const std::string& capability, int first, int second) {
  if (capability.empty()) return {};
  const char* expanded = tiparm(capability.c_str(), first, second);
  return expanded == nullptr ? std::string() : WithoutPadding(expanded);
}

}  // namespace zent::platform
