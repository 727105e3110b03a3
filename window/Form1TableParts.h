#pragma once
#include <span>
#include <string>

#include "common/Controls.h"

// The pieces of the main window's control table, one per area of the window; Form1Table()
// puts them together in the order that gives each control its place in front or behind.
namespace capdesk::form1 {

// Item lists made by counting: prefix + n + suffix for n = from .. to (or down to), "|" between.
std::string Counted(int from, int to, const char* prefix = "", const char* suffix = "");
const char* Keep(std::string items);  // a generated list that lives as long as the program

std::span<const ControlDef> Toolbar();
std::span<const ControlDef> SendScreen();
std::span<const ControlDef> AddressBook();
std::span<const ControlDef> BottomBar();
std::span<const ControlDef> OtherPanel();
std::span<const ControlDef> EditorPanels();
std::span<const ControlDef> OutsideWindow();
std::span<const ControlDef> NeverShown();
std::span<const ControlDef> StatusBox();

}  // namespace capdesk::form1
