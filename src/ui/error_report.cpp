/*
 * Clears the screen, prints a fixed notice with the error code in decimal, then blocks until a key
 * is pressed so the text can be read; ending the program is left to the caller.
 */
#include "ui/error_report.h"

#include <string>

#include "toolkit/console.h"
#include "toolkit/keyboard.h"

namespace zent::ui {

void ShowRunErrorReport(int code) {
  toolkit::ClrScr();
  toolkit::WriteLn("An ERROR has occured!");
  toolkit::WriteLn("Please write down the number shown, and notify the Author.");
  toolkit::WriteLn("Also, please note what the program was doing");
  toolkit::WriteLn("when the error occured. Thanks!");
  toolkit::WriteLn("Error: " + std::to_string(code));
  toolkit::WriteLn();
  toolkit::WriteLn("Press any key to Exit...");
  toolkit::WaitForKey();
}

}  // namespace zent::ui
