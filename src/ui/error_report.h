// The report both programs' exit handlers show after a fatal run-time error.
#pragma once

namespace zent::ui {

// Clears the screen, writes the report with the error number and waits until
// a key is pressed; the key stays in the keyboard buffer.
void ShowRunErrorReport(int code);

}  // namespace zent::ui
