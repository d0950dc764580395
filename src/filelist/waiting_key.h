// A watch for a waiting key during a walk over a long list (End, the
// first-letter search): the keyboard is looked at before the first step and
// then once every kStepsPerLook steps, so a walk over a million entries makes
// a few hundred key checks instead of one, with its system call, per step.
#pragma once
#include "toolkit/keyboard.h"

namespace zent::filelist {

class WaitingKeyWatch {
 public:
  static constexpr int kStepsPerLook = 4096;

  // Called once per step; true when a key was found waiting at a look.
  bool KeyWaiting() {
    if (steps_++ % kStepsPerLook != 0) return false;
    return toolkit::KeyPressed();
  }

 private:
  long steps_ = 0;
};

}  // namespace zent::filelist
