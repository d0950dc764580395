// The control sequences a terminal takes for drawing, as terminfo names
// them: cursor addressing, clearing, colours, attributes, the cursor's
// visibility and the line-drawing set. The renderer writes nothing else.
#pragma once
#include <string>

namespace zent::platform {

struct TerminalSequences {
  std::string cup;    // move the cursor: row and column (0-based parameters)
  std::string clear;  // clear the screen, cursor home
  std::string home;   // cursor to the top left (may be empty)
  std::string el;     // erase to the end of the line (may be empty)
  std::string cuf;    // move right by a count (may be empty)
  std::string rep;    // repeat a character a number of times (may be empty)
  std::string sgr0;   // all attributes off
  std::string bold, rev, smul, blink;
  std::string setaf, setab;  // colour by number (may be empty: no colours)
  std::string civis, cnorm;  // hide and show the cursor (may be empty)
  std::string smacs, rmacs;  // line-drawing set on and off (may be empty)
  std::string enacs;         // makes the line-drawing set the one smacs selects (may be empty)
  std::string acsc;          // pairs of line-drawing character and the byte for it
  // Erasing fills with the current background colour.
  bool backColorErase = false;

  // An ANSI terminal of the xterm kind, for tests and benchmarks.
  static TerminalSequences Ansi();
  // The terminal set up through setupterm (terminfo).
  static TerminalSequences FromTerminfo();

  // The terminal can be drawn on: it positions the cursor and clears.
  bool Usable() const { return !cup.empty() && !clear.empty(); }
};

// A capability with its numeric parameters filled in and its padding
// ("$<5>") taken out: a terminal emulator needs none.
std::string ExpandSequence(const std::string& capability, int first = 0, int second = 0);

}  // namespace zent::platform
