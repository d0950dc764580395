#include "platform/host/terminal/terminal_capabilities.h"

#include <curses.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <term.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zent::platform {
namespace {

// A terminfo string capability, empty when the terminal has none.
std::string StringCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

bool NameStartsWith(const char* term, const char* prefix) {
  return term != nullptr && std::strncmp(term, prefix, std::strlen(prefix)) == 0;
}

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// ESCDELAY as the terminal programs read it: a whole number of milliseconds.
int64_t ReadEscDelayMs() {
  const char* text = std::getenv("ESCDELAY");
  if (text != nullptr && text[0] != '\0') {
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text, &end, 10);
    if (errno == 0 && *end == '\0' && value >= 0) return std::min<long long>(value, 10000);
  }
  return EnvironmentSet("SSH_CONNECTION") || EnvironmentSet("SSH_TTY") ? kRemoteEscDelayMs : kEscDelayMs;
}

// The terminal shows its line-drawing set in a UTF-8 locale too (terminfo
// set up). NCURSES_NO_UTF8_ACS decides where it is set (a number other than
// 0: it does not), as in the terminal programs; else terminfo's U8 (nonzero:
// Unicode only, as the entries of mosh and the Linux console say). tmux and
// GNU screen take the set in UTF-8 and draw it themselves, as Unicode for a
// UTF-8 terminal, though their entries carry U8 all the same.
bool LineDrawingInUtf8(const char* term) {
  const char* text = std::getenv("NCURSES_NO_UTF8_ACS");
  if (text != nullptr && text[0] != '\0') {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return *end == '\0' && value == 0;
  }
  if (NameStartsWith(term, "tmux") || NameStartsWith(term, "screen")) return true;
  return tigetnum(const_cast<char*>("U8")) <= 0;
}

}  // namespace

TerminalCapabilities ReadTerminalCapabilities(int outFd) {
  TerminalCapabilities caps;
  const char* term = std::getenv("TERM");
  int kbType = 0;
  caps.linuxConsole = ioctl(outFd, KDGKBTYPE, &kbType) == 0 || NameStartsWith(term, "linux");

  int status = 0;
  bool haveTerminfo = setupterm(nullptr, outFd, &status) == OK;
  int colors = 0;
  bool mouseKey = false;
  if (haveTerminfo) {
    colors = tigetnum(const_cast<char*>("colors"));
    caps.keypadOn = StringCapability("smkx");
    caps.keypadOff = StringCapability("rmkx");
    mouseKey = !StringCapability("kmous").empty();
    caps.profile.cursorShapes = !StringCapability("Ss").empty();
    static constexpr struct {
      const char* name;
      KeyWord key;
    } kKeys[] = {
        {"kcuu1", keys::kUp},   {"kcud1", keys::kDown}, {"kcub1", keys::kLeft},    {"kcuf1", keys::kRight},
        {"khome", keys::kHome}, {"kend", keys::kEnd},   {"kpp", keys::kPgUp},      {"knp", keys::kPgDn},
        {"kich1", keys::kIns},  {"kdch1", keys::kDel},  {"kcbt", keys::kShiftTab}, {"kbs", keys::kBackspace},
        {"kent", keys::kEnter}, {"kf1", keys::F(1)},    {"kf2", keys::F(2)},       {"kf3", keys::F(3)},
        {"kf4", keys::F(4)},    {"kf5", keys::F(5)},    {"kf6", keys::F(6)},       {"kf7", keys::F(7)},
        {"kf8", keys::F(8)},    {"kf9", keys::F(9)},    {"kf10", keys::F(10)},     {"kf11", keys::F(11)},
        {"kf12", keys::F(12)},
    };
    for (const auto& k : kKeys) {
      std::string bytes = StringCapability(k.name);
      if (!bytes.empty()) caps.keySequences.push_back({bytes, k.key});
    }
    caps.profile.sequences = TerminalSequences::FromTerminfo();
    caps.usable = caps.profile.sequences.Usable();
    if (caps.profile.sequences.setaf.empty() || caps.profile.sequences.setab.empty()) colors = 0;
  }
  // The line-drawing set counts only where the terminal can switch to it and
  // back. A terminal that cannot repeat a character takes it in UTF-8 too
  // for the glyphs it shows alike (the desktop's shade: one byte a cell, not
  // three) where it shows the set there; never the Linux console.
  const TerminalSequences& seq = caps.profile.sequences;
  bool lineDrawing = !seq.smacs.empty() && !seq.rmacs.empty();
  bool linesInUtf8 = haveTerminfo && seq.rep.empty() && !caps.linuxConsole && LineDrawingInUtf8(term);
  caps.profile.charset = TerminalCharset::ForCodeset(LocaleCodeset(), lineDrawing ? seq.acsc : "", linesInUtf8);
  caps.profile.colors = colors >= 16 ? 16 : 8;
  if (!haveTerminfo) caps.profile.sequences = TerminalSequences{};
  const char* noColor = std::getenv("NO_COLOR");
  caps.color = colors >= 8 && (noColor == nullptr || noColor[0] == '\0');
  caps.profile.monochrome = !caps.color;
  caps.profile.brightBackgroundByBlink = caps.linuxConsole;
  // The Linux console reports no SGR mouse; xterm-like terminals announce a mouse key.
  caps.mouse = mouseKey && !caps.linuxConsole;
  caps.escDelayMs = ReadEscDelayMs();
  return caps;
}

}  // namespace zent::platform
