#pragma once
#include <QString>
#include <array>
#include <optional>

#include "devices/App.h"

namespace capdesk {

// What GDCS.txt keeps of the scroll-parameter panel: the positions of Combo7(0) ... (8) and
// the vertical position of Text16.
struct GdcsRecord {
  std::array<int, 9> listPos{};
  int vertical = 0;
};
inline constexpr int kGdcsDigits = 22;
inline constexpr std::array<int, 9> kGdcsDefaultPositions = {24, 2, 4, 10, 25, 11, 1, 0, 7};

// 22 upper-case hex digits: Combo7(0), Text16 high and low, Combo7(1) ... (8).
QString GdcsText(const GdcsRecord& record);
// The record of a file's text; nullopt when it is shorter than 22 digits or not hex.
std::optional<GdcsRecord> ParseGdcs(const QString& text);

// The last steps of opening the panel (Command5 "滚动参数设置"): its lists, and Text16, from
// GDCS.txt; the defaults when the file is missing or not usable.
void LoadScrollParams(App& app);
// Command45 "设置": stores the panel's choices (when "保存" is ticked) and sends them (20h).
void Command45Click(App& app);
// Command10 "返回": back to the send screen.
void Command10Click(App& app);

// Connect after the panel opener: Command5's fill runs after the opener on the same click.
void AttachScrollParams(App& app);

}  // namespace capdesk
