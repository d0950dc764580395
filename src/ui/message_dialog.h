// Message dialogs: framed boxes driven by a small text language (";" lines,
// "centertext", "timeout=", key lists, "BUTTONS=", mode characters), and the
// dialog settings they share with string menus.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/frames.h"

namespace zent::ui {

// Companion mode characters: a companion of exactly one of these selects a mode.
constexpr char DlgKeepOpenCursor = '\x00';
constexpr char DlgKeepOpen = '\x01';
constexpr char DlgAnyKey = '\x02';
constexpr char DlgAnyKeyScroll = '\x03';
constexpr char DlgAnyKeyFrame = '\x04';
// A companion text of one mode character.
inline std::string DlgMode(char mode) { return std::string(1, mode); }

// Shows a dialog and returns its answer: the upper-case accepted key (128 +
// scan code for an extended key), a button's hot letter, 27 for Esc or a
// timeout with buttons, 0 for a timeout without, for the keep-open modes and
// for a text of nothing but option words.
uint8_t MessageDialog(std::string_view text, std::string_view companion);

// The frame styles of the programs' message boxes (double sides, a shadow):
// questions and errors open exploding with light shading, information and the
// current action are shaded and open at once, a few open exploding unshaded.
namespace boxstyle {
namespace fs = toolkit::framestyle;
constexpr uint8_t kQuestion = fs::Style(fs::kDoubleSides, fs::kShadeLight | fs::kExplode | fs::kShadow);  // 228
constexpr uint8_t kInformation = fs::Style(fs::kDoubleSides, fs::kShadeLight | fs::kShadow);              // 164
constexpr uint8_t kPlain = fs::Style(fs::kDoubleSides, fs::kExplode | fs::kShadow);                       // 196
}  // namespace boxstyle

void SetDialogTitle(uint8_t row, uint8_t style, std::string_view title);
void SetDialogColors(uint8_t frameFg, uint8_t frameBg, uint8_t textFg, uint8_t textBg);
void SetButtonColors(uint8_t normalFg, uint8_t normalBg, uint8_t selectedFg, uint8_t selectedBg);
// Removes the most recent kept box (if any) and restores the saved cursor shape.
void CloseStayOnDialog();
// Left frame column and top frame row of the box drawn last.
uint8_t DialogBoxLeft();
uint8_t DialogBoxTop();

void SaveCursorShape();
void RestoreCursorShape();
void HideCursor();
// The display is of the colour class and not in monochrome mode 7.
bool isColorDisplay();

}  // namespace zent::ui
