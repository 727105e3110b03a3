/*
 * Holds two design tables of main-form controls that the operator never sees on the window.
 * kOutsideWindow places controls at a left of 9720 or more, past the window's 9600-twip width,
 * where they stay out of sight yet take Tab focus. Children with a parent, such as Frame16's
 * options and lists, give their left and top inside that frame: Option1(0) at 120, 240 lies at
 * 12480, 3480 on the form. kNeverShown holds frames, lists and buttons marked not visible and
 * placed below or beside the visible layout.
 */
#include "window/Form1TableParts.h"

namespace capdesk::form1 {
namespace {

// Right of the window (x >= 9600): never seen, but reached with the Tab key.
const ControlDef kOutsideWindow[] = {
    {.name = "Command36", .kind = Kind::Button, .caption = "Command36", .left = 9720, .top = 120, .width = 375, .height = 495},
    {.name = "Command33", .kind = Kind::Button, .caption = "Command33", .left = 9720, .top = 840, .width = 375, .height = 375},
    {.name = "Command43", .kind = Kind::Button, .caption = "编辑开机滚动信息", .left = 11040, .top = 120, .width = 1575, .height = 495},
    {.name = "Command26", .kind = Kind::Button, .caption = "编辑开机静止信息", .left = 11040, .top = 720, .width = 1575, .height = 495},
    {.name = "Command15", .kind = Kind::Button, .caption = "编辑滚动图文短信", .left = 11040, .top = 1320, .width = 1575, .height = 495},
    {.name = "Command32", .kind = Kind::Button, .caption = "字幕发送界面", .left = 12360, .top = 2640, .width = 1335, .height = 495,
     .backColor = 0xC0FFC0},
    {.name = "Command9", .kind = Kind::Button, .caption = "Command9", .left = 9720, .top = 1440, .width = 1095, .height = 375},
    // Pick-only: a typed text would give Command9 no code to send.
    {.name = "Combo28", .kind = Kind::List, .left = 9720, .top = 1920, .width = 1095, .height = 300,
     .items = "外屏|内黑|内蓝|内红|内品红|内绿|内青|内黄|内白|不描边|描边"},
    {.name = "Command16", .kind = Kind::Button, .caption = "Command16", .left = 9720, .top = 2400, .width = 1095, .height = 375},
    // Pick-only: a typed text would give the diagnostic read no selector.
    {.name = "Combo6", .kind = Kind::List, .left = 9720, .top = 2880, .width = 1095, .height = 300, .items = "0|1|2|3|4"},
    {.name = "Text6", .kind = Kind::Text, .caption = "湾", .left = 9720, .top = 3360, .width = 495, .height = 285},
    {.name = "Command20", .kind = Kind::Button, .caption = "下载字库", .left = 10440, .top = 3360, .width = 1215, .height = 375},
    {.name = "Command18", .kind = Kind::Button, .caption = "下载字库", .left = 10440, .top = 3840, .width = 1215, .height = 375},
    {.name = "Command21", .kind = Kind::Button, .caption = "选择模式", .left = 12840, .top = 120, .width = 1215, .height = 375},
    {.name = "Command7(3)", .kind = Kind::Button, .caption = "速率选择", .left = 12840, .top = 600, .width = 1215, .height = 375},
    {.name = "Command7(4)", .kind = Kind::Button, .caption = "选择模式", .left = 12840, .top = 1080, .width = 1215, .height = 375},
    {.name = "Command6", .kind = Kind::Button, .caption = "联网地址", .left = 12840, .top = 1560, .width = 1215, .height = 375},
    {.name = "Text2", .kind = Kind::Text, .caption = "Text2", .left = 9720, .top = 4320, .width = 1095, .height = 285},
    {.name = "Text5", .kind = Kind::Text, .caption = "F8A0", .left = 9720, .top = 4800, .width = 1095, .height = 285},
    {.name = "RichTextBox33", .kind = Kind::RichText, .left = 9720, .top = 5280, .width = 1095, .height = 495},
    {.name = "Combo3", .kind = Kind::List, .left = 9720, .top = 5880, .width = 1095, .height = 300},
    {.name = "Picture2", .kind = Kind::Picture, .left = 11040, .top = 4320, .width = 735, .height = 735},
    {.name = "Picture3", .kind = Kind::Picture, .left = 11040, .top = 5160, .width = 735, .height = 735},
    {.name = "Label11", .kind = Kind::Label, .caption = "Label11", .left = 9720, .top = 6360, .width = 1095, .height = 255},
    {.name = "Label3", .kind = Kind::Label, .caption = "Label3", .left = 9720, .top = 6720, .width = 1095, .height = 255},
    {.name = "Image1", .kind = Kind::Image, .left = 11040, .top = 6360, .width = 480, .height = 480},
    {.name = "Command37", .kind = Kind::Button, .caption = "备用", .left = 10800, .top = 8880, .width = 855, .height = 255},
    // The static screen shows this frame, which changes nothing that can be seen.
    {.name = "Frame16", .kind = Kind::Frame, .caption = "", .left = 12360, .top = 3240, .width = 2415, .height = 1935},
    {.name = "Option1(0)", .kind = Kind::Option, .parent = "Frame16", .caption = "文字横排", .left = 120, .top = 240, .width = 1215, .height = 255, .checked = true},
    {.name = "Option1(1)", .kind = Kind::Option, .parent = "Frame16", .caption = "文字纵排", .left = 120, .top = 540, .width = 1215, .height = 255},
    {.name = "Combo24", .kind = Kind::List, .parent = "Frame16", .left = 120, .top = 840, .width = 2175, .height = 300, .sorted = true},
    {.name = "Combo22", .kind = Kind::List, .parent = "Frame16", .left = 120, .top = 1260, .width = 975, .height = 300, .items = "0"},
    {.name = "Combo23", .kind = Kind::List, .parent = "Frame16", .left = 1200, .top = 1260, .width = 975, .height = 300, .items = "0"},
};

// Controls that are never shown, placed out of the way of the visible ones.
const ControlDef kNeverShown[] = {
    {.name = "Frame6", .kind = Kind::Frame, .caption = "静止字幕", .left = 120, .top = 7800, .width = 9255, .height = 1455, .visible = false},
    {.name = "RichTextBox1(1)", .kind = Kind::RichText, .parent = "Frame6", .left = 120, .top = 240, .width = 7095, .height = 1095},
    {.name = "Text4", .kind = Kind::Text, .parent = "Frame6", .caption = "10", .left = 7440, .top = 240, .width = 615, .height = 285, .centred = true},
    {.name = "Frame11", .kind = Kind::Frame, .caption = "产品型号", .left = 120, .top = 9360, .width = 3855, .height = 615, .visible = false},
    {.name = "Option4(0)", .kind = Kind::Option, .parent = "Frame11", .caption = "RN7100", .left = 120, .top = 240, .width = 1095, .height = 255},
    {.name = "Option4(1)", .kind = Kind::Option, .parent = "Frame11", .caption = "RN7200", .left = 1320, .top = 240, .width = 1095, .height = 255, .checked = true},
    {.name = "Option4(2)", .kind = Kind::Option, .parent = "Frame11", .caption = "RN7300", .left = 2520, .top = 240, .width = 1095, .height = 255},
    {.name = "Frame5", .kind = Kind::Frame, .caption = "操作提示", .left = 4080, .top = 9360, .width = 2415, .height = 855, .visible = false},
    {.name = "RichTextBox2", .kind = Kind::RichText, .parent = "Frame5", .left = 120, .top = 240, .width = 2175, .height = 495},
    {.name = "Frame8", .kind = Kind::Frame, .caption = "▲", .left = 6600, .top = 9360, .width = 735, .height = 615, .visible = false},
    {.name = "ListView2", .kind = Kind::ListView, .left = 240, .top = 2180, .width = 6955, .height = 2000, .visible = false},
    {.name = "Label26", .kind = Kind::Label, .caption = "关于字幕机", .left = 7320, .top = 6360, .width = 1095, .height = 255, .visible = false},
    {.name = "Label1", .kind = Kind::Label, .caption = "Label1", .left = 7440, .top = 9360, .width = 1095, .height = 255, .visible = false},
    {.name = "Command1", .kind = Kind::Button, .caption = "Command1", .left = 8640, .top = 9360, .width = 855, .height = 375, .visible = false},
    {.name = "Command13(0)", .kind = Kind::Button, .caption = "修改", .left = 9720, .top = 9360, .width = 735, .height = 375, .visible = false},
    {.name = "Command13(1)", .kind = Kind::Button, .caption = "恢复", .left = 10560, .top = 9360, .width = 735, .height = 375, .visible = false},
    {.name = "Check8", .kind = Kind::Check, .caption = "校验发送是否正确", .left = 11400, .top = 9360, .width = 2055, .height = 255, .visible = false},
    {.name = "Combo29", .kind = Kind::List, .left = 12600, .top = 9360, .width = 1455, .height = 300, .visible = false,
     .items = "关闭|COM1|COM2|COM3|COM4|COM5|COM6|COM7|COM8|COM9|COM10|COM11|COM12"},
    {.name = "Picture1", .kind = Kind::Picture, .left = 9720, .top = 9840, .width = 735, .height = 735, .visible = false},
    {.name = "Text13", .kind = Kind::MultiText, .caption = "直接输入字符转换为图片", .left = 10560, .top = 9840, .width = 375, .height = 855, .visible = false},
    {.name = "Text14", .kind = Kind::Text, .caption = "Text14", .left = 11040, .top = 9840, .width = 735, .height = 285, .visible = false},
    {.name = "Timer2", .kind = Kind::Timer, .width = 1000},
    {.name = "Timer4", .kind = Kind::Timer, .width = 1000},
};

}  // namespace

// Both functions return spans over static arrays, so the spans stay valid for the program's life.
// Command43, Command26, Command15 and Command32 from this table are the buttons the editor-panel
// openers enable and disable, and Command43 and Command15 are also openers themselves. Option1(0)
// is checked at design but, with Frame16 hidden on the scroll screen, it is no Tab stop there.
std::span<const ControlDef> OutsideWindow() { return kOutsideWindow; }
// Frame6 in this table is never shown, yet its 9255-twip design width is the width every editor
// panel takes. Text4's design text "10" is what the box returns to after a refused entry.
// ListView2 is hidden at design and hidden again whenever the download panel opens.
std::span<const ControlDef> NeverShown() { return kNeverShown; }

}  // namespace capdesk::form1
