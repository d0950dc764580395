// The narrow interface between the emulated machine and whatever hosts it:
// the terminal back end for real use, the scripted back end for tests.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/machine/key_codes.h"
#include "platform/machine/mouse.h"
#include "platform/machine/video_memory.h"

namespace zent::platform {

struct HostInput {
  enum class Kind { kKey, kMouse } kind = Kind::kKey;
  KeyWord key = 0;
  MouseEvent mouse;
};

// Thrown by the scripted back end when the program waits for input and the
// script has none left: the test fails with this message instead of hanging.
class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Host {
 public:
  virtual ~Host() = default;

  // Shows the video memory; only what changed since the last call is sent.
  virtual void Present(const VideoMemory& video) = 0;
  // Takes the next input event without waiting; false when there is none.
  virtual bool TakeInput(HostInput& input) = 0;
  // True when keys typed ahead may all be taken at once (a real keyboard);
  // false when the next input is handed over only once the program has taken
  // the previous one (a script, which types one key at a time).
  virtual bool DeliversTypeAhead() const = 0;
  // Waits until input may be there or `ms` milliseconds have passed.
  // `forInput`: the program cannot go on without input (the scripted back end
  // fails the test when its script is empty).
  virtual void Wait(int64_t ms, bool forInput) = 0;
  // Milliseconds since the local midnight of the day the run started; keeps
  // counting past midnight (the machine folds it into the BIOS day).
  virtual int64_t NowMs() = 0;

  virtual void Sound(unsigned hz) = 0;
  virtual void NoSound() = 0;
  virtual void Bell() = 0;

  virtual bool MousePresent() const = 0;
  virtual bool ColorDisplay() const = 0;
  // Screen rows the program should use (25 unless a test or the terminal says otherwise).
  virtual int Rows() const = 0;

  // Hands the terminal to a child program (showing the screen as it stands)
  // and takes it back afterwards, redrawing everything.
  virtual void SuspendForChild(const VideoMemory& video) = 0;
  virtual void ResumeAfterChild() = 0;
  // The suspend key (Ctrl-Z): the terminal goes back as at exit, the program
  // stops until the shell continues it, and then the whole screen is drawn
  // again. SIGTSTP and SIGCONT from outside take the same way.
  virtual void Suspend() = 0;
  // Leaves full-screen mode for good, keeping the last frame on the terminal.
  virtual void Shutdown(const VideoMemory& video) = 0;
};

}  // namespace zent::platform
