#include "platform/host/terminal/terminal_capabilities.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace zent::platform {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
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
  const char* name_;
  std::optional<std::string> old_;
};

TerminalCapabilities CapabilitiesOf(const char* term, const char* noColor = nullptr) {
  ScopedEnv termVar("TERM", term);
  ScopedEnv noColorVar("NO_COLOR", noColor);
  int fd = open("/dev/null", O_WRONLY);  // not a console: only TERM and terminfo speak
  TerminalCapabilities caps = ReadTerminalCapabilities(fd);
  close(fd);
  return caps;
}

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
  EXPECT_EQ(caps.keypadOn, "\x1b[?1h\x1b=");
  EXPECT_EQ(KeyFor(caps, "\x1bOP"), keys::F(1));
  EXPECT_EQ(KeyFor(caps, "\x1bOA"), keys::kUp);
}

TEST(TerminalCapabilities, NoColorOrFewColoursMeansMonochrome) {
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

}  // namespace
}  // namespace zent::platform
