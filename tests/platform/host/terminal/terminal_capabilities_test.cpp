/*
 * Reads the capabilities of named terminal types under a controlled environment and checks
 * colours, keys, delays and drawing sequences. The reading goes through one helper that sets TERM
 * and NO_COLOR, reads once and puts both back; tests that need more variables wrap further guards
 * around it. Two tests pass the resulting key strings on to a KeyDecoder, to show that the two
 * work together. Environment and locale belong to the whole process, so these tests must not run
 * on parallel threads. The results also depend on the machine's terminfo entries.
 */
#include "platform/host/terminal/terminal_capabilities.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace zent::platform {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // A null value removes the variable, while "" sets it to empty. The old value is copied because
  // setenv may invalidate the pointer getenv returned.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the callers pass literals.
  const char* name_;
  // Empty when the variable was not set before, which the destructor must tell from a variable set
  // to "".
  std::optional<std::string> old_;
};

// A null noColor removes NO_COLOR, so a value in the tester's own shell cannot change the result.
// The guards put both variables back on return, after the reading is done.
TerminalCapabilities CapabilitiesOf(const char* term, const char* noColor = nullptr) {
  ScopedEnv termVar("TERM", term);
  ScopedEnv noColorVar("NO_COLOR", noColor);
  int fd = open("/dev/null", O_WRONLY);  // not a console: only TERM and terminfo speak
  TerminalCapabilities caps = ReadTerminalCapabilities(fd);
  close(fd);
  return caps;
}

// Returns the key of the first entry with exactly these bytes, or 0 if there is none, which then
// differs from the key a test expects.
KeyWord KeyFor(const TerminalCapabilities& caps, const std::string& bytes) {
  for (const KeySequence& s : caps.keySequences)
    if (s.bytes == bytes) return s.key;
  return 0;
}

TEST(TerminalCapabilities, XtermWithManyColoursShowsSixteenWithMouseAndKeypad) {
  TerminalCapabilities caps = CapabilitiesOf("xterm-256color");
  EXPECT_TRUE(caps.color);
  EXPECT_EQ(caps.profile.colors, 16);
  EXPECT_FALSE(caps.profile.monochrome);
  EXPECT_TRUE(caps.mouse);
  EXPECT_FALSE(caps.linuxConsole);
  // These bytes switch the cursor keys to application mode, which is why Up is looked up below as
  // Esc O A and not Esc [ A.
  EXPECT_EQ(caps.keypadOn, "\x1b[?1h\x1b=");
  EXPECT_EQ(KeyFor(caps, "\x1bOP"), keys::F(1));
  EXPECT_EQ(KeyFor(caps, "\x1bOA"), keys::kUp);
}

TEST(TerminalCapabilities, NoColorOrFewColoursMeansMonochrome) {
  // The first has colours but NO_COLOR set; the second has NO_COLOR unset and a type without
  // colours.
  for (TerminalCapabilities caps : {CapabilitiesOf("xterm-256color", "1"), CapabilitiesOf("vt100")}) {
    EXPECT_FALSE(caps.color);
    EXPECT_TRUE(caps.profile.monochrome);
  }
  // An empty NO_COLOR does not count.
  EXPECT_TRUE(CapabilitiesOf("xterm-256color", "").color);
}

TEST(TerminalCapabilities, LinuxConsoleHasEightColoursBrightBackgroundByBlinkAndItsOwnKeys) {
  TerminalCapabilities caps = CapabilitiesOf("linux");
  EXPECT_TRUE(caps.color);
  EXPECT_EQ(caps.profile.colors, 8);
  EXPECT_TRUE(caps.profile.brightBackgroundByBlink);
  EXPECT_FALSE(caps.mouse);
  EXPECT_EQ(KeyFor(caps, "\x1b[[A"), keys::F(1));
  // The decoder built from them reads the console's F-keys.
  KeyDecoder decoder(caps.keySequences);
  DecodeResult r = decoder.Decode("\x1b[[E\x1b[3~", 0);
  ASSERT_EQ(r.inputs.size(), 2u);
  EXPECT_EQ(r.inputs[0].key, keys::F(5));
  EXPECT_EQ(r.inputs[1].key, keys::kDel);
}

// The 30 ms lie just above the decoder's usual 25 ms. Locally, or with ESCDELAY=10, the Esc is
// therefore decided before the rest comes; ESCDELAY=100 or an ssh session keeps it waiting.
TEST(TerminalCapabilities, AnArrowKeySplitThirtyMillisecondsApartStaysOneKeyWhereTheDelayIsLonger) {
  struct Row {
    const char* what;
    const char* escDelay;
    const char* sshTty;
    const char* sshConnection;
    bool oneKey;  // the arrow (else Esc, and "[A" typed after it)
  };
  const Row rows[] = {
      {"a local terminal", nullptr, nullptr, nullptr, false},
      {"ESCDELAY=100", "100", nullptr, nullptr, true},
      {"SSH_TTY set", nullptr, "/dev/pts/3", nullptr, true},
      {"SSH_CONNECTION set", nullptr, nullptr, "10.0.0.1 50000 10.0.0.2 22", true},
      {"ESCDELAY=10 over ssh: ESCDELAY wins", "10", "/dev/pts/3", nullptr, false},
  };
  for (const Row& row : rows) {
    // Null entries unset the variable, so running the tests over ssh does not turn the local row
    // into an ssh row.
    ScopedEnv escDelay("ESCDELAY", row.escDelay);
    ScopedEnv sshTty("SSH_TTY", row.sshTty);
    ScopedEnv sshConnection("SSH_CONNECTION", row.sshConnection);
    TerminalCapabilities caps = CapabilitiesOf("xterm-256color");
    KeyDecoder decoder(caps.keySequences, caps.escDelayMs);
    // Esc arrives; 30 ms later the rest of the sequence.
    DecodeResult first = decoder.Decode("\x1b", 30);
    // Only unconsumed bytes stay: if Esc waited, this is Esc [ A and decodes as Up; if it was
    // taken, "[A" is left as two typed characters.
    std::string pending = std::string("\x1b").substr(first.consumed) + "[A";
    DecodeResult second = decoder.Decode(pending, 0);
    std::vector<KeyWord> keys;
    for (const DecodeResult* r : {&first, &second})
      for (const HostInput& in : r->inputs) keys.push_back(in.key);
    if (row.oneKey) {
      EXPECT_EQ(keys, std::vector<KeyWord>{keys::kUp}) << row.what;
    } else {
      ASSERT_FALSE(keys.empty()) << row.what;
      EXPECT_EQ(keys.front(), keys::kEsc) << row.what;
    }
  }
}

TEST(TerminalCapabilities, TerminalsWithoutCursorAddressingOrUnknownAreNotUsable) {
  EXPECT_TRUE(CapabilitiesOf("xterm-256color").usable);
  EXPECT_TRUE(CapabilitiesOf("vt100").usable);
  EXPECT_FALSE(CapabilitiesOf("dumb").usable);
  EXPECT_FALSE(CapabilitiesOf("no-such-terminal-type").usable);
}

TEST(TerminalCapabilities, DrawingSequencesComeFromTerminfoWithoutPadding) {
  TerminalCapabilities vt100 = CapabilitiesOf("vt100");
  // The vt100 entry has padding marks such as $<50> in its strings; sent as they are, they would
  // appear as text.
  EXPECT_EQ(vt100.profile.sequences.clear, "\x1b[H\x1b[J");
  // Row and column count from 0 here and from 1 in the sequence, so 2, 9 becomes 3;10.
  EXPECT_EQ(ExpandSequence(vt100.profile.sequences.cup, 2, 9), "\x1b[3;10H");
  EXPECT_TRUE(vt100.profile.sequences.civis.empty());  // the cursor cannot be hidden there
  TerminalCapabilities console = CapabilitiesOf("linux");
  EXPECT_EQ(ExpandSequence(console.profile.sequences.setab, 4), "\x1b[44m");
}

TEST(TerminalCapabilities, InUtf8OnlyATerminalThatCannotRepeatTakesTheLineDrawingSet) {
  // A VT100 whose entry says (U8) that it shows no line-drawing set in UTF-8.
  char dir[] = "/tmp/zent-terminfo-XXXXXX";
  // mkdtemp writes the final name over the X's, so dir has to be a writable array.
  ASSERT_NE(mkdtemp(dir), nullptr);
  // A destructor also cleans up when an ASSERT leaves the test early.
  struct RemoveAtEnd {
    const char* path;
    ~RemoveAtEnd() { std::filesystem::remove_all(path); }
  } removeAtEnd{dir};
  std::string source = std::string(dir) + "/u8.src";
  {
    // The inner block closes the file, so its text is on disk before tic reads it.
    std::ofstream out(source);
    out << "zent-u8|a VT100 without line drawing in UTF-8,\n\tU8#1,\n\tuse=vt100,\n";
  }
  // Without -x, tic would not keep U8, which is an extended capability and not a standard one.
  ASSERT_EQ(std::system(("tic -x -o " + std::string(dir) + " " + source).c_str()), 0);
  struct Row {
    const char* term;
    const char* noUtf8Acs;  // NCURSES_NO_UTF8_ACS
    bool lines;
  };
  const Row rows[] = {
      {"xterm-256color", nullptr, false},  // repeats a character: UTF-8 as it is
      {"vt100", nullptr, true},
      {"zent-u8", nullptr, false},
      {"zent-u8", "0", true},
      // tmux and GNU screen draw the set themselves, whatever their U8 says.
      {"tmux-256color", nullptr, true},
      {"screen-256color", nullptr, true},
      {"tmux-256color", "1", false},
      {"linux", "0", false},  // its UTF-8 mode mishandles the set
  };
  const char* before = std::setlocale(LC_CTYPE, nullptr);
  // Copied, since the next setlocale call may overwrite the string. The loop uses EXPECT, which
  // carries on after a failure, so the locale is put back at the end.
  std::string saved = before == nullptr ? "C" : before;
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (const Row& row : rows) {
    ScopedEnv terminfo("TERMINFO", dir);
    ScopedEnv noUtf8Acs("NCURSES_NO_UTF8_ACS", row.noUtf8Acs);
    TerminalCapabilities caps = CapabilitiesOf(row.term);
    const TerminalCharset& charset = caps.profile.charset;
    std::string what = std::string(row.term) + " " + (row.noUtf8Acs ? row.noUtf8Acs : "-");
    EXPECT_TRUE(charset.Utf8()) << what;
    EXPECT_EQ(charset.UsesLineDrawing(), row.lines) << what;
    EXPECT_EQ(charset.Bytes(0xB1), row.lines ? "a" : "\xE2\x96\x92") << what;
  }
  // tmux's type makes its line-drawing set the one Shift Out selects.
  EXPECT_EQ(CapabilitiesOf("tmux-256color").profile.sequences.enacs, "\x1b(B\x1b)0");
  std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
}  // namespace zent::platform
