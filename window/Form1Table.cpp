/*
 * Assembles the main window's control table. Fixed ControlDef arrays for the toolbar, send screen,
 * address book, bottom bar and status box are joined with OtherPanel, EditorPanels, OutsideWindow
 * and NeverShown into one vector, in the order that decides which control lies in front. Every
 * table uses the two helpers: Counted spells out a numeric range as a '|'-separated item list, and
 * Keep holds the built string for good so that a ControlDef can point at it. Form1Table builds the
 * vector on its first call and returns that same vector ever after.
 */
#include "window/Form1Table.h"

#include <deque>

#include "window/Form1TableParts.h"

namespace capdesk {
namespace form1 {

// Writes every integer from from to to, both ends included, as prefix + number + suffix, joined by
// '|'. When from is greater than to it counts down. For example, Counted(1, 20, "", "次") gives
// "1次|2次|…|20次", and Counted(5, 3, "", "") gives "5|4|3".
std::string Counted(int from, int to, const char* prefix, const char* suffix) {
  std::string out;
  // The step points from from toward to, so the loop always lands exactly on to. When from equals
  // to, step is 1 and the loop ends after one item.
  const int step = from <= to ? 1 : -1;
  // There is no loop condition. The test sits at the end of the body, so the final value is
  // written before the loop stops, whichever way it counts.
  for (int n = from;; n += step) {
    // A separator precedes each item but the first, so the result never starts or ends with '|'.
    if (!out.empty()) out += '|';
    out += prefix + std::to_string(n) + suffix;
    // Breaking after the append keeps to inside the range. A header test of n != to would stop
    // Counted(1, 20, …) at 19.
    if (n == to) break;
  }
  // Never empty: at least the from item is always written.
  return out;
}

// Takes a built item string and returns a C-string pointer into the stored copy, so a ControlDef
// can carry a list made at run time. Each call stores a fresh entry, so identical lists are kept
// twice; Combo4 and Combo5 each pass Keep(Counted(0, 16)). Nothing is ever removed, so every
// returned pointer stays usable until the program exits.
const char* Keep(std::string items) {
  // A function-local static is constructed on the first call. Tables in any file may therefore
  // call Keep during their own static initialisation, whichever file is initialised first.
  static std::deque<std::string> kept;
  kept.push_back(std::move(items));
  // std::deque never relocates existing elements on push_back, so earlier strings keep their
  // buffers and earlier pointers stay valid. A growing vector would move them, and a short string
  // held inline would then change address.
  return kept.back().c_str();
}

namespace {

// Item 0 closes the port and item n names COMn, for n from 1 to 12, so a selected index is the
// port number. Combo1 uses this list.
constexpr const char* kPortItems = "关闭|COM1|COM2|COM3|COM4|COM5|COM6|COM7|COM8|COM9|COM10|COM11|COM12";
// The four brightness entries of the send screen's static row, shown by Combo26.
constexpr const char* kRowBrightness = "⒈字符最亮|⒉字符较亮|⒊字符较暗|⒋字符最暗";
// The seven background entries of the static row, shown by Combo21.
constexpr const char* kRowBackground =
    "⒈灰透明背景A|⒉灰透明背景B|⒊灰透明背景C|⒋灰透明背景D|⒌黑背景覆盖|⒍灰背景覆盖|⒎无背景全透明";

// Toolbar and the send-target row.
const ControlDef kToolbar[] = {
    {.name = "Command11(0)", .kind = Kind::Button, .caption = "选择串口", .left = 120, .top = 120, .width = 1455, .height = 495},
    {.name = "Command11(1)", .kind = Kind::Button, .caption = "关闭字幕", .left = 1800, .top = 120, .width = 1575, .height = 495},
    {.name = "Command11(2)", .kind = Kind::Button, .caption = "恢复字幕", .left = 3600, .top = 120, .width = 1695, .height = 495},
    {.name = "Command5", .kind = Kind::Button, .caption = "滚动参数设置", .left = 5520, .top = 120, .width = 1815, .height = 495},
    {.name = "Command8", .kind = Kind::Button, .caption = "发送模式选择", .left = 7560, .top = 120, .width = 1785, .height = 495},
    {.name = "Combo1", .kind = Kind::List, .left = 120, .top = 280, .width = 1455, .height = 300, .visible = false, .enabled = false,
     .font = {"宋体", 10.5, false}, .items = kPortItems, .tip = "选择或关闭串口"},
    // Inside Frame2 the three options and the address box stand in one row.
    {.name = "Frame2", .kind = Kind::PlainFrame, .left = 4460, .top = 785, .width = 4100, .height = 495},
    {.name = "Option2(0)", .kind = Kind::Option, .parent = "Frame2", .caption = "按广播", .left = 60, .top = 120, .width = 900, .height = 255, .checked = true},
    {.name = "Option2(1)", .kind = Kind::Option, .parent = "Frame2", .caption = "按指定地址", .left = 960, .top = 120, .width = 1200, .height = 255},
    {.name = "Text1", .kind = Kind::Text, .parent = "Frame2", .caption = "0", .left = 2220, .top = 105, .width = 495, .height = 285, .centred = true},
    {.name = "Option2(2)", .kind = Kind::Option, .parent = "Frame2", .caption = "按地址队列", .left = 2790, .top = 120, .width = 1310, .height = 255},
    {.name = "Command4", .kind = Kind::Button, .caption = "帮助", .left = 8640, .top = 900, .width = 615, .height = 375},
    {.name = "Combo9", .kind = Kind::List, .left = 5520, .top = 3360, .width = 1455, .height = 300, .enabled = false,
     .items = "开机滚动|快捷1|快捷2|快捷3|快捷4|快捷5|快捷6|快捷7|快捷8|快捷9|快捷10|快捷11|快捷12|快捷13|快捷14|快捷15|快捷16"},
};

// The send screen. Inside Frame4 the check box, the auto-close box, the hidden dot-size box and
// the connector lines stand right of the send box, the static row under it.
const ControlDef kSendScreen[] = {
    {.name = "Frame4", .kind = Kind::Frame, .caption = "当前发送模式 → 滚动—大号字", .left = 120, .top = 1020, .width = 9255, .height = 2415},
    {.name = "RichTextBox1(0)", .kind = Kind::RichText, .parent = "Frame4", .left = 120, .top = 360, .width = 6855, .height = 1920},
    {.name = "Check5", .kind = Kind::Check, .parent = "Frame4", .caption = "并保存为开机信息", .left = 7140, .top = 240, .width = 2000, .height = 255},
    {.name = "Text18", .kind = Kind::Text, .parent = "Frame4", .caption = "0", .left = 7140, .top = 510, .width = 615, .height = 270, .centred = true},
    {.name = "Label7", .kind = Kind::Label, .parent = "Frame4", .caption = "秒后自动关闭", .left = 7800, .top = 540, .width = 1335, .height = 255},
    {.name = "Text19", .kind = Kind::Text, .parent = "Frame4", .caption = "32", .left = 7140, .top = 840, .width = 495, .height = 270, .visible = false},
    {.name = "Line7", .kind = Kind::Line, .parent = "Frame4", .left = 6975, .top = 1320, .width = 7280, .height = 1320},
    {.name = "Line8", .kind = Kind::Line, .parent = "Frame4", .left = 7280, .top = 1020, .width = 7280, .height = 1620},
    {.name = "Line9", .kind = Kind::Line, .parent = "Frame4", .left = 6975, .top = 1620, .width = 7280, .height = 1620},
    // The static row: each list has a label above it for its caption.
    {.name = "Frame7", .kind = Kind::PlainFrame, .parent = "Frame4", .left = 120, .top = 1770, .width = 6855, .height = 555},
    {.name = "Frame7Caption(0)", .kind = Kind::Label, .parent = "Frame7", .caption = "行距", .left = 120, .top = 0, .width = 615, .height = 240},
    {.name = "Combo5", .kind = Kind::List, .parent = "Frame7", .left = 120, .top = 240, .width = 615, .height = 300, .items = Keep(Counted(0, 16))},
    {.name = "Frame7Caption(1)", .kind = Kind::Label, .parent = "Frame7", .caption = "水平偏移", .left = 900, .top = 0, .width = 735, .height = 240},
    {.name = "Combo25", .kind = Kind::List, .parent = "Frame7", .left = 900, .top = 240, .width = 615, .height = 300, .items = Keep(Counted(0, 72))},
    {.name = "Frame7Caption(2)", .kind = Kind::Label, .parent = "Frame7", .caption = "垂直位置", .left = 1680, .top = 0, .width = 735, .height = 240},
    {.name = "Text21", .kind = Kind::Text, .parent = "Frame7", .caption = "150", .left = 1680, .top = 240, .width = 615, .height = 285, .centred = true},
    {.name = "Frame7Caption(3)", .kind = Kind::Label, .parent = "Frame7", .caption = "亮度", .left = 2460, .top = 0, .width = 1575, .height = 240},
    {.name = "Combo26", .kind = Kind::List, .parent = "Frame7", .left = 2460, .top = 240, .width = 1575, .height = 300, .items = kRowBrightness},
    {.name = "Frame7Caption(4)", .kind = Kind::Label, .parent = "Frame7", .caption = "背景", .left = 4140, .top = 0, .width = 1815, .height = 240},
    {.name = "Combo21", .kind = Kind::List, .parent = "Frame7", .left = 4140, .top = 240, .width = 1815, .height = 300, .items = kRowBackground},
    {.name = "Check2", .kind = Kind::Check, .parent = "Frame7", .caption = "粗体", .left = 6060, .top = 270, .width = 735, .height = 255},
    // The send buttons stand in front of the send screen; the screens move them.
    {.name = "Command25(1)", .kind = Kind::Button, .caption = "追加发送", .left = 7400, .top = 1800, .width = 1600, .height = 500},
    {.name = "Command25(0)", .kind = Kind::Button, .caption = "刷新发送", .left = 7400, .top = 2400, .width = 1600, .height = 600},
    {.name = "Text10", .kind = Kind::Text, .caption = "Text10", .left = 120, .top = 3480, .width = 8295, .height = 270},
    {.name = "Combo8", .kind = Kind::List, .caption = "Combo8", .left = 720, .top = 3600, .width = 2020, .height = 300, .visible = false,
     .items = "滚动—大号字|滚动—小号字|静止—大号字|静止—小号字"},
};

// The address book: the edit row above the list, the buttons in the right column under the port
// and baud label.
const ControlDef kAddressBook[] = {
    {.name = "Frame13", .kind = Kind::Frame, .caption = "", .left = 120, .top = 4035, .width = 9255, .height = 2775, .font = kSong9Bold},
    {.name = "Label4", .kind = Kind::Label, .parent = "Frame13", .caption = "地址码", .left = 2400, .top = 300, .width = 615, .height = 255},
    {.name = "Text8(0)", .kind = Kind::Text, .parent = "Frame13", .caption = "0", .left = 3060, .top = 255, .width = 615, .height = 285, .centred = true},
    {.name = "Label6", .kind = Kind::Label, .parent = "Frame13", .caption = "地址说明", .left = 3780, .top = 300, .width = 855, .height = 255},
    {.name = "Text8(1)", .kind = Kind::Text, .parent = "Frame13", .caption = "一号演播厅", .left = 4680, .top = 255, .width = 2400, .height = 285},
    {.name = "ListView1", .kind = Kind::ListView, .parent = "Frame13", .left = 120, .top = 600, .width = 6960, .height = 2055, .items = "地址码|设备地址说明"},
    {.name = "Command19", .kind = Kind::Button, .parent = "Frame13", .caption = "添加", .left = 7200, .top = 1320, .width = 915, .height = 375},
    {.name = "Command22", .kind = Kind::Button, .parent = "Frame13", .caption = "修改", .left = 8220, .top = 1320, .width = 915, .height = 375},
    {.name = "Command28", .kind = Kind::Button, .parent = "Frame13", .caption = "扫描连接的设备", .left = 7200, .top = 1800, .width = 1935, .height = 375},
    {.name = "Command23", .kind = Kind::Button, .parent = "Frame13", .caption = "帮助", .left = 8400, .top = 2280, .width = 735, .height = 375},
    // The port and baud label lies in front of the address book.
    {.name = "Frame9", .kind = Kind::PlainFrame, .left = 7320, .top = 4200, .width = 2000, .height = 1035},
    {.name = "Label25", .kind = Kind::Label, .parent = "Frame9", .caption = "", .left = 0, .top = 0, .width = 2000, .height = 1035,
     .foreColor = 0x000080},
};

// The bottom bar. Line5 joins Shape4 and Shape3 (start-up lays it again), Line6 runs along the
// top of the bar, Line3 is laid by the other-functions panel.
const ControlDef kBottomBar[] = {
    {.name = "Shape2", .kind = Kind::Shape, .left = -50, .top = 6850, .width = 1695, .height = 375},
    {.name = "Label8", .kind = Kind::Label, .caption = "打开其它功能", .left = 240, .top = 6940, .width = 1335, .height = 255},
    {.name = "Shape4", .kind = Kind::Shape, .left = 3960, .top = 6840, .width = 1935, .height = 495},
    {.name = "Label19", .kind = Kind::Label, .caption = "其它功能", .left = 4500, .top = 6960, .width = 1335, .height = 255},
    {.name = "Shape3", .kind = Kind::Shape, .left = 8160, .top = 6855, .width = 1215, .height = 375},
    {.name = "Label2(20)", .kind = Kind::Label, .caption = "使用帮助", .left = 8160, .top = 6960, .width = 1215, .height = 255},
    {.name = "Line5", .kind = Kind::Line, .left = 5895, .top = 7087, .width = 8160, .height = 7087},
    {.name = "Line6", .kind = Kind::Line, .left = 0, .top = 6825, .width = 9600, .height = 6825},
    {.name = "Line3", .kind = Kind::Line, .left = 0, .top = 6825, .width = 8330, .height = 6825, .visible = false},
};

// The status box lies in front of every other control, so it comes last.
const ControlDef kStatus[] = {
    {.name = "Text11", .kind = Kind::RichText, .left = 4080, .top = 4080, .width = 2175, .height = 735, .visible = false,
     .font = {"宋体", 12, true}, .foreColor = 0x0000FF, .backColor = 0x00FFFF, .centred = true, .multiLine = true},
};

}  // namespace

// Each accessor returns a span over its static array. The arrays live for the whole program, so
// the spans stay valid, and Form1Table reads them to build the combined table.
std::span<const ControlDef> Toolbar() { return kToolbar; }
std::span<const ControlDef> SendScreen() { return kSendScreen; }
std::span<const ControlDef> AddressBook() { return kAddressBook; }
std::span<const ControlDef> BottomBar() { return kBottomBar; }
// A span of one entry. Form1Table appends it last, so the status box lies in front of every other
// control.
std::span<const ControlDef> StatusBox() { return kStatus; }

}  // namespace form1

// Joins all the parts into one vector in a fixed order. A later entry lies in front of an earlier
// one, which is why the send screen leads and the status box closes the list.
const std::vector<ControlDef>& Form1Table() {
  // The immediately invoked lambda runs on the first call only. The language guarantees this
  // static is initialised once even if first calls race, and later calls see the finished vector.
  static const std::vector<ControlDef> table = [] {
    using namespace form1;
    std::vector<ControlDef> all;
    // The send-target row and the help button reach down over the send screen's top: they lie
    // in front of it, so the send screen comes first.
    for (auto part : {SendScreen(), Toolbar(), AddressBook(), BottomBar(), OtherPanel(), EditorPanels(), OutsideWindow(),
                      NeverShown(), StatusBox()}) {
      // Appends each part's entries in turn and keeps their order within the part, so the in-front
      // order inside a part survives the merge.
      all.insert(all.end(), part.begin(), part.end());
    }
    return all;
  }();
  // Every call returns a reference to the same vector, valid until the program ends.
  return table;
}

}  // namespace capdesk
