// MessageDialog: its text language (";" lines, "centertext", "timeout=",
// key lists, "BUTTONS=", mode characters), the box layout, and the key,
// mouse and timeout loops, on a scripted machine with fuzzed settings.
//
// Input: title row, frame style, colours, box row; then the title, the text
// and the companion, each ended by 0xFE; then the user's actions, one byte
// each (a key, a click, or a pause). Esc and Enter follow them so that a
// waiting dialog ends.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "fuzz_machine.h"
#include "platform/machine/key_codes.h"
#include "platform/machine/video_memory.h"
#include "runtime/exit_chain.h"
#include "ui/message_dialog.h"

namespace {

using namespace zent;

void ScriptActions(fuzz::FuzzInput& input, platform::ScriptedHost& script) {
  for (int count = 0; !input.Empty() && count < 64; ++count) {
    uint8_t action = input.Byte();
    if (action < 0x80) {
      script.Key(platform::MakeKey(input.Byte(), action));
    } else if (action < 0xC0) {
      script.Click(action % 80 + 1, input.Byte() % 25 + 1);
    } else {
      script.Wait((action - 0xC0) * 250);
    }
  }
  script.Key(platform::keys::kEsc).Key(platform::keys::kEnter).Key(platform::keys::kEsc);
}

// Colour codes 1-5 in a line without code 0 are drawn as they are but take
// no room, so such a line runs past its box; the programs' texts have none.
bool LinesFitTheirBox(std::string_view text) {
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find(';', start), text.size());
    std::string_view line = text.substr(start, std::min<size_t>(end - start, 76));  // a line shows 76 at most
    if (line.find('\0') == std::string_view::npos && line.find_first_of("\1\2\3\4\5") != std::string_view::npos)
      return false;
    start = end + 1;
  }
  return true;
}

std::vector<platform::Cell> ScreenCells(const platform::VideoMemory& video) {
  std::vector<platform::Cell> cells;
  for (int row = 1; row <= video.Rows(); ++row)
    for (int column = 1; column <= platform::kScreenColumns; ++column) cells.push_back(video.At(row, column));
  return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  fuzz::FuzzMachine machine;
  uint8_t titleRow = input.Byte(), style = input.Byte(), colors = input.Byte(), buttons = input.Byte();
  std::string title = input.Until('\xFE');
  std::string text = input.Until('\xFE');
  std::string companion = input.Until('\xFE');
  ScriptActions(input, machine.script());
  platform::VideoMemory& video = machine.machine().Video();
  try {
    ui::SetDialogTitle(titleRow, style, title);
    ui::SetDialogColors(colors & 15, colors >> 4, (colors + 7) & 15, (colors >> 4) ^ 1);
    ui::SetButtonColors(buttons & 15, buttons >> 4, (buttons + 3) & 15, (buttons >> 4) ^ 2);
    std::vector<platform::Cell> before = ScreenCells(video);
    ui::MessageDialog(text, companion);
    // A dialog that does not stay open gives back the screen it covered, and
    // CloseStayOnDialog one that stays.
    bool fits = LinesFitTheirBox(text);
    bool staysOpen = companion == ui::DlgMode(ui::DlgKeepOpen) || companion == ui::DlgMode(ui::DlgKeepOpenCursor);
    if (fits && !staysOpen && ScreenCells(video) != before) std::abort();
    ui::CloseStayOnDialog();
    if (fits && ScreenCells(video) != before) std::abort();
  } catch (const platform::ScriptExhausted&) {
    // The dialog still waited when the user's actions ran out.
  } catch (const runtime::RunError&) {
    // A fatal error the program reports (out of memory for the saved area).
  }
  return 0;
}
