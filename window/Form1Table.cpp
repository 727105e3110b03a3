#include "window/Form1Table.h"

#include "window/Form1TableDevicesTmp.h"

namespace capdesk {
namespace {

constexpr FontSpec kSong9Bold{"宋体", 9, true};

// Toolbar, send target and the status box.
const ControlDef kToolbar[] = {
    {.name = "Command11(0)", .kind = Kind::Button, .caption = "选择串口", .left = 120, .top = 120, .width = 1455, .height = 495},
    {.name = "Command11(1)", .kind = Kind::Button, .caption = "关闭字幕", .left = 1800, .top = 120, .width = 1575, .height = 495},
    {.name = "Command11(2)", .kind = Kind::Button, .caption = "恢复字幕", .left = 3600, .top = 120, .width = 1695, .height = 495},
    {.name = "Combo1", .kind = Kind::List, .left = 120, .top = 280, .width = 1455, .height = 300, .visible = false, .enabled = false,
     .font = {"宋体", 10.5, false},
     .items = "关闭|COM1|COM2|COM3|COM4|COM5|COM6|COM7|COM8|COM9|COM10|COM11|COM12", .tip = "选择或关闭串口"},
    // The option places inside Frame2 are ours: the three options and the address box in one row.
    {.name = "Frame2", .kind = Kind::PlainFrame, .left = 4460, .top = 785, .width = 4100, .height = 495},
    {.name = "Option2(0)", .kind = Kind::Option, .parent = "Frame2", .caption = "按广播", .left = 60, .top = 120, .width = 1000, .height = 255},
    {.name = "Option2(1)", .kind = Kind::Option, .parent = "Frame2", .caption = "按指定地址", .left = 1080, .top = 120, .width = 1320, .height = 255},
    {.name = "Text1", .kind = Kind::Text, .parent = "Frame2", .caption = "0", .left = 2400, .top = 105, .width = 495, .height = 285, .centred = true},
    {.name = "Option2(2)", .kind = Kind::Option, .parent = "Frame2", .caption = "按地址队列", .left = 2960, .top = 120, .width = 1140, .height = 255},
};

// The send screen and the address book with the port and baud label beside it.
const ControlDef kScreens[] = {
    {.name = "Frame4", .kind = Kind::Frame, .caption = "当前发送模式 → 滚动—大号字", .left = 120, .top = 1020, .width = 9255, .height = 2415},
    {.name = "Frame13", .kind = Kind::Frame, .caption = "", .left = 120, .top = 4035, .width = 9255, .height = 2775, .font = kSong9Bold},
    // The list's place inside the address book is ours: the left part of the frame, under the edit row.
    {.name = "ListView1", .kind = Kind::ListView, .parent = "Frame13", .left = 120, .top = 600, .width = 6960, .height = 2055, .items = "地址码|设备地址说明"},
    {.name = "Frame9", .kind = Kind::PlainFrame, .left = 7320, .top = 4200, .width = 2000, .height = 1035},
    {.name = "Label25", .kind = Kind::Label, .parent = "Frame9", .caption = "", .left = 0, .top = 0, .width = 2000, .height = 1035,
     .foreColor = 0x000080},
};

// The status box lies in front of every other control, so it comes last.
const ControlDef kStatus[] = {
    {.name = "Text11", .kind = Kind::RichText, .left = 4080, .top = 4080, .width = 2175, .height = 735, .visible = false,
     .font = {"宋体", 12, true}, .foreColor = 0x0000FF, .backColor = 0x00FFFF, .centred = true, .multiLine = true},
};

template <size_t N>
void Append(std::vector<ControlDef>& all, const ControlDef (&part)[N]) {
  all.insert(all.end(), part, part + N);
}

}  // namespace

const std::vector<ControlDef>& Form1Table() {
  static const std::vector<ControlDef> table = [] {
    std::vector<ControlDef> all;
    Append(all, kToolbar);
    Append(all, kScreens);
    for (const ControlDef& d : Form1TableDevicesTmp()) all.push_back(d);
    Append(all, kStatus);
    return all;
  }();
  return table;
}

}  // namespace capdesk
