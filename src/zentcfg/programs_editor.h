// The External Programs form (EXPDATA): the three Tools-menu entries of zent
// edited as nine fields, with a help line per field and an F1 help page.
#pragma once

namespace zent::cfg {

// Edits copies of the working values; when the form is completed they are
// stored back and entriesChanged is set, when it is abandoned nothing changes.
void ExternalProgramsEditor();
// The help line of the field being edited (by its toolkit field number).
void EditorFieldHelp();
// F1: the help page ZNExHlp over the whole screen until a key is pressed.
void ShowEditorHelp();

// The help texts of the program, help-line and menu-item fields.
constexpr char kProgramFieldHelp[] = "Program to execute, name+extension or full PATH name, PATH is searched";
constexpr char kHelpLineFieldHelp[] = "What you want displayed in the Help line when Menu item is highlighted.";
constexpr char kMenuItemFieldHelp[] = "The Menu Item to display on the Tools menu, b[r]acketed letter = HotKey";

}  // namespace zent::cfg
