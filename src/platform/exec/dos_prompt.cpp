/*
 * Translates a DOS prompt for host shells. PiecesOf reads the "$" codes once into text and value
 * pieces, and each public function then writes those pieces in its own shell's syntax. "$p$g"
 * becomes a directory piece and the text ">", which gives "${PWD}>" as PS1, "%/>" for zsh, two
 * printf commands for fish and ">" as plain text.
 */
#include "platform/exec/dos_prompt.h"

#include <vector>

namespace zent::platform {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// One piece of a prompt: text shown as it is, or a value the shell fills in.
struct Piece {
  // Only kText uses the text member; the other kinds leave it empty.
  enum class Kind { kText, kDirectory, kTime, kDate } kind = Kind::kText;
  std::string text;
};

// The prompt in pieces; neighbouring text goes into one piece.
std::vector<Piece> PiecesOf(std::string_view prompt, char drive) {
  std::vector<Piece> pieces;
  auto text = [&](std::string_view more) {
    // Text is added to the last piece when that is text, so two text pieces never stand side by
    // side; PromptToPs1 relies on this. A skipped code does not split them: "a$xb" gives one
    // piece, "ab".
    if (pieces.empty() || pieces.back().kind != Piece::Kind::kText) pieces.push_back({});
    pieces.back().text += more;
  };
  for (size_t i = 0; i < prompt.size(); ++i) {
    if (prompt[i] != '$') {
      text(prompt.substr(i, 1));
      continue;
    }
    // A "$" at the very end has no code letter and shows nothing.
    if (++i >= prompt.size()) break;
    switch (Lower(prompt[i])) {
      case '_': text("\n"); break;
      case 'p': pieces.push_back({Piece::Kind::kDirectory, {}}); break;
      case 'g': text(">"); break;
      case 'l': text("<"); break;
      case 'n': text(std::string_view(&drive, 1)); break;
      case '$': text("$"); break;
      case 't': pieces.push_back({Piece::Kind::kTime, {}}); break;
      case 'd': pieces.push_back({Piece::Kind::kDate, {}}); break;
      case 'e': text("\x1b"); break;
      case 'h': text("\b"); break;
      case 'b': text("|"); break;
      case 'q': text("="); break;
      default: break;
    }
  }
  return pieces;
}

// Text for a POSIX shell's PS1: it expands $, ` and \ there.
std::string PosixText(const std::string& text, bool beforeExpansion) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\' || c == '`') out.push_back('\\');
    if (c == '$') {
      // A bare "$" stays itself unless what follows would make it an expansion.
      char next = i + 1 < text.size() ? text[i + 1] : (beforeExpansion ? '{' : ' ');
      if (IsNameCharacter(next) || next == '{' || next == '(') out.push_back('\\');
    }
    out.push_back(c);
  }
  return out;
}

// Text in fish's single quotes.
std::string FishQuoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    // In fish's single quotes a backslash escapes just these two characters, so the others go in
    // unchanged: it's becomes 'it\'s'.
    if (c == '\'' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "'";
}

}  // namespace

std::string PromptToPs1(std::string_view prompt, char drive) {
  std::vector<Piece> pieces = PiecesOf(prompt, drive);
  std::string ps1;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    switch (piece.kind) {
      case Piece::Kind::kText: ps1 += PosixText(piece.text, i + 1 < pieces.size()); break;
      // The expansions stay unevaluated in the string; the shell works them out each time it shows
      // the prompt, which keeps directory and time current.
      case Piece::Kind::kDirectory: ps1 += "${PWD}"; break;
      case Piece::Kind::kTime: ps1 += "$(date +%H:%M:%S)"; break;
      case Piece::Kind::kDate: ps1 += "$(date \"+%a %m-%d-%Y\")"; break;
    }
  }
  return ps1;
}

std::string PromptToZsh(std::string_view prompt, char drive) {
  std::string out;
  for (const Piece& piece : PiecesOf(prompt, drive)) {
    switch (piece.kind) {
      case Piece::Kind::kText:
        for (char c : piece.text) out += c == '%' ? std::string("%%") : std::string(1, c);
        break;
      case Piece::Kind::kDirectory: out += "%/"; break;
      case Piece::Kind::kTime: out += "%D{%H:%M:%S}"; break;
      case Piece::Kind::kDate: out += "%D{%a %m-%d-%Y}"; break;
    }
  }
  return out;
}

std::string PromptToFish(std::string_view prompt, char drive) {
  std::string out;
  for (const Piece& piece : PiecesOf(prompt, drive)) {
    if (!out.empty()) out += "; ";
    switch (piece.kind) {
      // The piece is an argument and not the format, so a "%" in it prints as itself, and printf
      // adds no newline between pieces.
      case Piece::Kind::kText: out += "printf '%s' " + FishQuoted(piece.text); break;
      case Piece::Kind::kDirectory: out += "printf '%s' \"$PWD\""; break;
      case Piece::Kind::kTime: out += "printf '%s' (date +%H:%M:%S)"; break;
      case Piece::Kind::kDate: out += "printf '%s' (date '+%a %m-%d-%Y')"; break;
    }
  }
  return out;
}

std::string PromptToText(std::string_view prompt, char drive) {
  std::string out;
  for (const Piece& piece : PiecesOf(prompt, drive))
    if (piece.kind == Piece::Kind::kText) out += piece.text;
  return out;
}

}  // namespace zent::platform
