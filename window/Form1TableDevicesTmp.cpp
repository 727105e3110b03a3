/*
 * Builds a fixed table of control definitions for the address-code row inside Frame13 (a code box,
 * a description box, three buttons), a scan button lower in the same frame, and two hidden lists,
 * and hands it out as a span. Entries are listed in the order the table is meant to be read, which
 * is the order the span returns them.
 */
#include "window/Form1TableDevicesTmp.h"

namespace capdesk {
namespace {

// Stand-ins for the address-book row and the rate lists until the main window's table holds them.
const ControlDef kDevicesTmp[] = {
    {.name = "Label4", .kind = Kind::Label, .parent = "Frame13", .caption = "地址码", .left = 120, .top = 300, .width = 600, .height = 255},
    {.name = "Text8(0)", .kind = Kind::Text, .parent = "Frame13", .caption = "0", .left = 720, .top = 240, .width = 615, .height = 285, .centred = true},
    {.name = "Label6", .kind = Kind::Label, .parent = "Frame13", .caption = "地址说明", .left = 1440, .top = 300, .width = 855, .height = 255},
    {.name = "Text8(1)", .kind = Kind::Text, .parent = "Frame13", .caption = "一号演播室", .left = 2280, .top = 240, .width = 2655, .height = 285},
    {.name = "Command19", .kind = Kind::Button, .parent = "Frame13", .caption = "添加", .left = 5040, .top = 210, .width = 615, .height = 345},
    {.name = "Command22", .kind = Kind::Button, .parent = "Frame13", .caption = "修改", .left = 5760, .top = 210, .width = 615, .height = 345},
    {.name = "Command23", .kind = Kind::Button, .parent = "Frame13", .caption = "帮助", .left = 6480, .top = 210, .width = 615, .height = 345},
    {.name = "Command28", .kind = Kind::Button, .parent = "Frame13", .caption = "扫描连接的设备", .left = 7200, .top = 2160, .width = 1935, .height = 465},
    {.name = "Combo2", .kind = Kind::List, .left = 120, .top = 7300, .width = 1455, .height = 300, .visible = false,
     .items = "1200|2400|4800|9600|19200|38400|57600|115200"},
    {.name = "Combo29", .kind = Kind::List, .left = 9700, .top = 300, .width = 1455, .height = 300, .visible = false,
     .items = "关闭|COM1|COM2|COM3|COM4|COM5|COM6|COM7|COM8|COM9|COM10|COM11|COM12"},
};

}  // namespace

// The span views the static array, so it stays valid for the whole program and never copies the
// entries.
std::span<const ControlDef> Form1TableDevicesTmp() { return kDevicesTmp; }

}  // namespace capdesk
