/*
 * Declares, as constant ControlDef arrays, the layout of the other-functions panel and of the four
 * editor panels (Frame15, Frame12, Frame14 and Frame10), and hands each array out as a span for
 * Form1Table to splice into the full control list. Sizes and places are in twips, and an entry
 * with a .parent is placed inside that parent. Lists whose items are generated are spelt out by
 * Counted and stored by Keep while these arrays are initialised, so their .items point into Keep's
 * store rather than at a literal. As in the assembled table, a later entry lies in front of an
 * earlier one, so each frame precedes its contents.
 */
#include "window/Form1TableParts.h"

namespace capdesk::form1 {
namespace {


// The other-functions panel, laid over the address book when it opens. Inside it the four
// item groups stand side by side, the items of each group top to bottom in the order of their
// enclosed numbers.
const ControlDef kOtherPanel[] = {
    {.name = "Frame1", .kind = Kind::Frame, .caption = "其它", .left = 0, .top = 7210, .width = 9600, .height = 2550, .visible = false},
    {.name = "Line4", .kind = Kind::Line, .parent = "Frame1", .left = 0, .top = 2500, .width = 9500, .height = 2500},
    {.name = "Frame3(0)", .kind = Kind::PlainFrame, .parent = "Frame1", .left = 120, .top = 100, .width = 2385, .height = 2300},
    {.name = "Frame3(1)", .kind = Kind::PlainFrame, .parent = "Frame1", .left = 2460, .top = 100, .width = 2385, .height = 2300},
    {.name = "Frame3(2)", .kind = Kind::PlainFrame, .parent = "Frame1", .left = 4800, .top = 100, .width = 2385, .height = 2300},
    {.name = "Frame3(3)", .kind = Kind::PlainFrame, .parent = "Frame1", .left = 7140, .top = 100, .width = 2385, .height = 2300},
    {.name = "Shape1(0)", .kind = Kind::Shape, .parent = "Frame3(0)", .left = 60, .top = 180, .width = 2200, .height = 2040},
    {.name = "Shape1(1)", .kind = Kind::Shape, .parent = "Frame3(1)", .left = 60, .top = 180, .width = 2200, .height = 2040},
    {.name = "Shape1(2)", .kind = Kind::Shape, .parent = "Frame3(2)", .left = 60, .top = 180, .width = 2200, .height = 2040},
    {.name = "Shape1(3)", .kind = Kind::Shape, .parent = "Frame3(3)", .left = 60, .top = 180, .width = 2200, .height = 2040},
    // Group 0: ⒈-⒌.
    {.name = "Label2(10)", .kind = Kind::Label, .parent = "Frame3(0)", .caption = "⒈ 修改设备地址", .left = 60, .top = 300, .width = 2180, .height = 300},
    {.name = "Label2(5)", .kind = Kind::Label, .parent = "Frame3(0)", .caption = "⒉ 修改波特率", .left = 60, .top = 700, .width = 2180, .height = 300},
    {.name = "Label2(6)", .kind = Kind::Label, .parent = "Frame3(0)", .caption = "⒊ 指定地址静止字幕", .left = 60, .top = 1100, .width = 2180, .height = 300},
    {.name = "Label2(7)", .kind = Kind::Label, .parent = "Frame3(0)", .caption = "⒋ 读出设备4路参数", .left = 60, .top = 1500, .width = 2180, .height = 300},
    {.name = "Label2(9)", .kind = Kind::Label, .parent = "Frame3(0)", .caption = "⒌ 恢复出厂", .left = 60, .top = 1900, .width = 2180, .height = 300},
    // Group 1: ⒍-⒑.
    {.name = "Label2(11)", .kind = Kind::Label, .parent = "Frame3(1)", .caption = "⒍ 设置开机字幕显示项目", .left = 60, .top = 300, .width = 2180, .height = 300},
    {.name = "Label2(8)", .kind = Kind::Label, .parent = "Frame3(1)", .caption = "⒎ 指定地址当前字幕信息", .left = 60, .top = 700, .width = 2180, .height = 300},
    {.name = "Label2(2)", .kind = Kind::Label, .parent = "Frame3(1)", .caption = "⒏ 关闭字幕", .left = 60, .top = 1100, .width = 2180, .height = 300},
    {.name = "Label2(3)", .kind = Kind::Label, .parent = "Frame3(1)", .caption = "⒐ 恢复字幕", .left = 60, .top = 1500, .width = 2180, .height = 300},
    {.name = "Label2(4)", .kind = Kind::Label, .parent = "Frame3(1)", .caption = "⒑ 设备重启", .left = 60, .top = 1900, .width = 2180, .height = 300},
    // Group 2: ⒒-⒖.
    {.name = "Label2(0)", .kind = Kind::Label, .parent = "Frame3(2)", .caption = "⒒ 取消间歇滚动", .left = 60, .top = 300, .width = 2180, .height = 300},
    {.name = "Label2(1)", .kind = Kind::Label, .parent = "Frame3(2)", .caption = "⒓ 恢复间歇滚动", .left = 60, .top = 700, .width = 2180, .height = 300},
    {.name = "Label2(12)", .kind = Kind::Label, .parent = "Frame3(2)", .caption = "⒔ 关闭静止字幕", .left = 60, .top = 1100, .width = 2180, .height = 300},
    {.name = "Label2(13)", .kind = Kind::Label, .parent = "Frame3(2)", .caption = "⒕ 打开静止字幕", .left = 60, .top = 1500, .width = 2180, .height = 300},
    {.name = "Label2(14)", .kind = Kind::Label, .parent = "Frame3(2)", .caption = "⒖ 打开滚动", .left = 60, .top = 1900, .width = 2180, .height = 300},
    // Group 3: ⒗-⒛; the two logo items are disabled.
    {.name = "Label2(15)", .kind = Kind::Label, .parent = "Frame3(3)", .caption = "⒗ 关闭台标/角标", .left = 60, .top = 300, .width = 2180, .height = 300, .enabled = false},
    {.name = "Label2(16)", .kind = Kind::Label, .parent = "Frame3(3)", .caption = "⒘ 打开台标/角标", .left = 60, .top = 700, .width = 2180, .height = 300, .enabled = false},
    {.name = "Label2(17)", .kind = Kind::Label, .parent = "Frame3(3)", .caption = "⒙ 关滚动及其间歇功能", .left = 60, .top = 1100, .width = 2180, .height = 300},
    {.name = "Label2(18)", .kind = Kind::Label, .parent = "Frame3(3)", .caption = "⒚ 开滚动及其间歇功能", .left = 60, .top = 1500, .width = 2180, .height = 300},
    {.name = "Label2(19)", .kind = Kind::Label, .parent = "Frame3(3)", .caption = "⒛ 不停滚动", .left = 60, .top = 1900, .width = 2180, .height = 300},
    // The two hidden lists that drop open at their items.
    {.name = "Combo2", .kind = Kind::List, .parent = "Frame1", .left = 270, .top = 730, .width = 1455, .height = 300, .visible = false,
     .items = "1200|2400|4800|9600|19200|38400|57600|115200"},
    {.name = "Combo20", .kind = Kind::List, .parent = "Frame1", .left = 2610, .top = 250, .width = 3255, .height = 300, .visible = false,
     .enabled = false},
};

// The editor panels lie in front of the send screen. Frame10, Frame12 and Frame15 are designed
// right of the window; their openers move them in. Inside a panel the controls follow what
// the panel's opener lays out.
const ControlDef kEditorPanels[] = {
    // Scroll parameters: two rows of captions over their inputs, the buttons at the bottom right.
    {.name = "Frame15", .kind = Kind::Frame, .caption = "滚动参数设置", .left = 9840, .top = 1260, .width = 9255, .height = 2430, .visible = false,
     .font = kSong9Bold},
    {.name = "Label12(0)", .kind = Kind::Label, .parent = "Frame15", .caption = "Label12", .left = 240, .top = 360, .width = 1335, .height = 240},
    {.name = "Combo7(0)", .kind = Kind::List, .parent = "Frame15", .left = 240, .top = 600, .width = 1335, .height = 300,
     .items = Keep(Counted(1, 20, "", "次") + "|30次|40次|50次|100次|不停滚动")},
    {.name = "Label12(1)", .kind = Kind::Label, .parent = "Frame15", .caption = "滚动垂直位置", .left = 1800, .top = 360, .width = 1215, .height = 240},
    {.name = "Text16", .kind = Kind::Text, .parent = "Frame15", .caption = "555", .left = 1800, .top = 600, .width = 1095, .height = 300, .centred = true},
    {.name = "Label12(2)", .kind = Kind::Label, .parent = "Frame15", .caption = "Label12", .left = 3120, .top = 360, .width = 1335, .height = 240},
    {.name = "Combo7(1)", .kind = Kind::List, .parent = "Frame15", .left = 3120, .top = 600, .width = 1335, .height = 300,
     .items = "字符最亮|字符较亮|字符较暗|字符最暗"},
    {.name = "Label12(3)", .kind = Kind::Label, .parent = "Frame15", .caption = "Label12", .left = 4680, .top = 360, .width = 1815, .height = 240},
    {.name = "Combo7(2)", .kind = Kind::List, .parent = "Frame15", .left = 4680, .top = 600, .width = 1815, .height = 300,
     .items = "⒈灰透明背景A|⒉灰透明背景B|⒊灰透明背景C|⒋灰透明背景D|⒌黑背景覆盖|⒍灰背景覆盖|⒎无背景全透明"},
    {.name = "Label12(4)", .kind = Kind::Label, .parent = "Frame15", .caption = "Label12", .left = 6720, .top = 360, .width = 1455, .height = 240},
    {.name = "Combo7(3)", .kind = Kind::List, .parent = "Frame15", .left = 6720, .top = 600, .width = 1095, .height = 300, .items = Keep(Counted(0, 45))},
    {.name = "Label12(5)", .kind = Kind::Label, .parent = "Frame15", .caption = "Label12", .left = 240, .top = 1200, .width = 1455, .height = 240},
    {.name = "Combo7(4)", .kind = Kind::List, .parent = "Frame15", .left = 240, .top = 1440, .width = 1095, .height = 300, .items = Keep(Counted(0, 45))},
    {.name = "Label12(6)", .kind = Kind::Label, .parent = "Frame15", .caption = "Label12", .left = 1800, .top = 1200, .width = 1215, .height = 240},
    {.name = "Combo7(5)", .kind = Kind::List, .parent = "Frame15", .left = 1800, .top = 1440, .width = 1215, .height = 300,
     .items = Keep("最快|" + Counted(1, 7) + "|8(默认)|" + Counted(9, 14) + "|最慢")},
    {.name = "Label12(7)", .kind = Kind::Label, .parent = "Frame15", .caption = "Label12", .left = 3120, .top = 1200, .width = 1095, .height = 240},
    {.name = "Combo7(6)", .kind = Kind::List, .parent = "Frame15", .left = 3120, .top = 1440, .width = 1095, .height = 300, .items = Keep(Counted(0, 63))},
    {.name = "Label12(9)", .kind = Kind::Label, .parent = "Frame15", .caption = "Label12", .left = 4680, .top = 1200, .width = 1815, .height = 240},
    {.name = "Text17", .kind = Kind::Text, .parent = "Frame15", .caption = "30", .left = 4680, .top = 1440, .width = 1095, .height = 300, .centred = true},
    {.name = "Check6", .kind = Kind::Check, .parent = "Frame15", .caption = "保存", .left = 6000, .top = 1470, .width = 855, .height = 255, .checked = true},
    {.name = "Label12(8)", .kind = Kind::Label, .parent = "Frame15", .caption = "Label12", .left = 240, .top = 1800, .width = 1455, .height = 240, .visible = false},
    {.name = "Combo7(7)", .kind = Kind::List, .parent = "Frame15", .left = 240, .top = 2040, .width = 1815, .height = 300, .visible = false,
     .items = "外部视频输入|内部视频黑屏|内部视频蓝屏|内部视频红屏|内部视频紫屏|内部视频绿屏|内部视频青屏|内部视频黄屏"},
    {.name = "Label12(10)", .kind = Kind::Label, .parent = "Frame15", .caption = "Label12", .left = 2280, .top = 1800, .width = 1455, .height = 240, .visible = false},
    {.name = "Combo7(8)", .kind = Kind::List, .parent = "Frame15", .left = 2280, .top = 2040, .width = 1815, .height = 300, .visible = false,
     .items = Keep("内部视频黑屏|内部视频蓝屏|内部视频红屏|内部视频紫屏|内部视频绿屏|内部视频青屏|内部视频黄屏|" +
                   [] {
                     // Builds the tail of Combo7(8)'s list once, while kEditorPanels is
                     // initialised. The loop takes n = 5, 10, …, 60, so twelve cycling entries
                     // follow the seven fixed screen entries, 19 items in all. Keep then stores
                     // the joined string so the pointer placed in .items stays valid.
                     std::string s;
                     // A separator goes before every entry but the first, so s runs from "循环切换5秒"
                     // to "…|循环切换60秒" with no trailing '|'. The fixed part before the lambda
                     // already ends in '|', so the join has one separator. The outer + compiles
                     // only because its right-hand operand is already a std::string.
                     for (int n = 5; n <= 60; n += 5) s += (s.empty() ? "" : "|") + ("循环切换" + std::to_string(n) + "秒");
                     // Returned by value; the + in the .items initialiser then yields the single
                     // std::string that Keep takes.
                     return s;
                   }())},
    {.name = "Command45", .kind = Kind::Button, .parent = "Frame15", .caption = "设置", .left = 6960, .top = 1800, .width = 975, .height = 495},
    {.name = "Command10", .kind = Kind::Button, .parent = "Frame15", .caption = "返回", .left = 8040, .top = 1800, .width = 975, .height = 495},

    // Static picture-text and logo editor. Captions stand 240 twips above their inputs.
    {.name = "Frame12", .kind = Kind::Frame, .caption = "编辑静止图文台标", .left = 9840, .top = 3840, .width = 9255, .height = 2415, .visible = false,
     .font = kSong9Bold},
    {.name = "Line2", .kind = Kind::Line, .parent = "Frame12", .left = 3600, .top = 1320, .width = 3600, .height = 2280, .dotted = true},
    {.name = "RichTextBox4", .kind = Kind::RichText, .parent = "Frame12", .caption = "欢迎使用多功能彩色滚动字幕机。", .left = 240, .top = 360,
     .width = 7575, .height = 735, .font = {"宋体", 9, false}},
    {.name = "Label15", .kind = Kind::Label, .parent = "Frame12", .caption = "<< 清除", .left = 8040, .top = 360, .width = 735, .height = 240},
    {.name = "Option5(0)", .kind = Kind::Option, .parent = "Frame12", .caption = "文字横排", .left = 7920, .top = 600, .width = 1215, .height = 240, .checked = true},
    {.name = "Option5(1)", .kind = Kind::Option, .parent = "Frame12", .caption = "文字纵排", .left = 7920, .top = 840, .width = 1215, .height = 240},
    {.name = "Label5(4)", .kind = Kind::Label, .parent = "Frame12", .caption = "字符点阵", .left = 120, .top = 1200, .width = 855, .height = 240},
    {.name = "Text12", .kind = Kind::Text, .parent = "Frame12", .caption = "32", .left = 120, .top = 1440, .width = 735, .height = 285, .centred = true},
    {.name = "Label16", .kind = Kind::Label, .parent = "Frame12", .caption = "行距", .left = 960, .top = 1200, .width = 735, .height = 240},
    {.name = "Combo4", .kind = Kind::List, .parent = "Frame12", .left = 960, .top = 1440, .width = 735, .height = 300, .items = Keep(Counted(0, 16))},
    {.name = "Label5(5)", .kind = Kind::Label, .parent = "Frame12", .caption = "字体", .left = 1800, .top = 1200, .width = 1695, .height = 240},
    {.name = "Combo16", .kind = Kind::List, .parent = "Frame12", .left = 1800, .top = 1440, .width = 1695, .height = 300},
    {.name = "Label5(0)", .kind = Kind::Label, .parent = "Frame12", .caption = "水平偏移", .left = 3720, .top = 1200, .width = 855, .height = 240},
    {.name = "Text22", .kind = Kind::Text, .parent = "Frame12", .caption = "8", .left = 3720, .top = 1440, .width = 855, .height = 285, .centred = true},
    {.name = "Label5(1)", .kind = Kind::Label, .parent = "Frame12", .caption = "垂直位移", .left = 4680, .top = 1200, .width = 735, .height = 240},
    {.name = "Text9", .kind = Kind::Text, .parent = "Frame12", .caption = "150", .left = 4680, .top = 1440, .width = 735, .height = 285, .centred = true},
    {.name = "Label5(2)", .kind = Kind::Label, .parent = "Frame12", .caption = "背景", .left = 5520, .top = 1200, .width = 1695, .height = 240},
    {.name = "Combo13", .kind = Kind::List, .parent = "Frame12", .left = 5520, .top = 1440, .width = 1695, .height = 300,
     .items = "⒈蓝透明背景A|⒉蓝透明背景B|⒊蓝透明背景C|⒋蓝透明背景D|⒌绿透明背景A|⒍绿透明背景B|⒎绿透明背景C|⒏绿透明背景D|"
              "⒐灰透明背景A|⒑灰透明背景B|⒒灰透明背景C|⒓灰透明背景D|⒔蓝背景覆盖|⒕绿背景覆盖|⒖灰背景覆盖|⒗黑背景覆盖|⒘无背景全透明"},
    {.name = "Label22", .kind = Kind::Label, .parent = "Frame12", .caption = "灰度调整", .left = 7320, .top = 1200, .width = 855, .height = 240},
    {.name = "Text23", .kind = Kind::Text, .parent = "Frame12", .caption = "50", .left = 7320, .top = 1440, .width = 735, .height = 285, .centred = true},
    {.name = "Label23", .kind = Kind::Label, .parent = "Frame12", .caption = "显示时间", .left = 8160, .top = 1200, .width = 855, .height = 240},
    {.name = "Text15", .kind = Kind::Text, .parent = "Frame12", .caption = "0", .left = 8160, .top = 1440, .width = 615, .height = 285, .centred = true},
    {.name = "Label24", .kind = Kind::Label, .parent = "Frame12", .caption = "秒", .left = 8820, .top = 1470, .width = 255, .height = 240},
    {.name = "Label5(6)", .kind = Kind::Label, .parent = "Frame12", .caption = "字符垂直调整", .left = 120, .top = 1800, .width = 1335, .height = 240},
    {.name = "Combo15", .kind = Kind::List, .parent = "Frame12", .left = 120, .top = 2040, .width = 1335, .height = 300},
    {.name = "Label5(7)", .kind = Kind::Label, .parent = "Frame12", .caption = "增高", .left = 1560, .top = 1800, .width = 1095, .height = 240},
    {.name = "Combo17", .kind = Kind::List, .parent = "Frame12", .left = 1560, .top = 2040, .width = 1095, .height = 300},
    {.name = "Check4", .kind = Kind::Check, .parent = "Frame12", .caption = "粗体", .left = 2760, .top = 2040, .width = 735, .height = 255, .checked = true},
    {.name = "Label5(8)", .kind = Kind::Label, .parent = "Frame12", .caption = "亮度", .left = 3720, .top = 1800, .width = 1575, .height = 240},
    {.name = "Combo27", .kind = Kind::List, .parent = "Frame12", .left = 3720, .top = 2040, .width = 1575, .height = 300,
     .items = "⒈字符最亮|⒉字符较亮|⒊字符较暗|⒋字符最暗|⒌浅黄黑背景|⒍深黄黑背景|⒎浅黄绿背景|⒏深黄绿背景|⒐浅黄无背景|⒑深黄无背景"},
    {.name = "Command14", .kind = Kind::Button, .parent = "Frame12", .caption = "修改显示参数", .left = 5400, .top = 1920, .width = 1335, .height = 375},
    {.name = "Command31", .kind = Kind::Button, .parent = "Frame12", .caption = "字符下载", .left = 6840, .top = 1920, .width = 1095, .height = 375},
    {.name = "Command30", .kind = Kind::Button, .parent = "Frame12", .caption = "图片下载", .left = 8040, .top = 1920, .width = 1095, .height = 375},
    // Never shown, and nothing reads them.
    {.name = "Check7", .kind = Kind::Check, .parent = "Frame12", .caption = "并设为开机", .left = 7920, .top = 1080, .width = 1215, .height = 255, .visible = false},
    {.name = "Label5(3)", .kind = Kind::Label, .parent = "Frame12", .caption = "保存位置", .left = 5520, .top = 2160, .width = 855, .height = 240, .visible = false},
    {.name = "Combo14", .kind = Kind::List, .parent = "Frame12", .left = 6360, .top = 2160, .width = 1215, .height = 300, .visible = false,
     .items = Keep("台标/角标|临时显示|" + Counted(1, 12, "图文"))},
    {.name = "Combo12", .kind = Kind::List, .parent = "Frame12", .left = 7680, .top = 2160, .width = 735, .height = 300, .visible = false,
     .items = Keep(Counted(0, 62))},

    // Start-up scroll editor; laid over the send screen when it opens.
    {.name = "Frame14", .kind = Kind::Frame, .caption = "编辑开机滚动信息", .left = 120, .top = 1260, .width = 9255, .height = 2775, .visible = false,
     .font = kSong9Bold},
    {.name = "Label18", .kind = Kind::Label, .parent = "Frame14", .caption = "输入开机滚动信息", .left = 240, .top = 600, .width = 1695, .height = 240},
    {.name = "RichTextBox5", .kind = Kind::RichText, .parent = "Frame14", .left = 240, .top = 840, .width = 8895, .height = 1695},
    {.name = "Command42", .kind = Kind::Button, .parent = "Frame14", .caption = "清除输入", .left = 6000, .top = 240, .width = 1215, .height = 495},
    {.name = "Command41", .kind = Kind::Button, .parent = "Frame14", .caption = "保存为开机滚动", .left = 7560, .top = 240, .width = 1575, .height = 495},
    {.name = "Label17(0)", .kind = Kind::Label, .parent = "Frame14", .caption = "字符尺寸", .left = 4080, .top = 420, .width = 855, .height = 240},
    {.name = "Combo18", .kind = Kind::List, .parent = "Frame14", .left = 4920, .top = 360, .width = 855, .height = 300, .items = "大号|小号"},
    {.name = "Label17(1)", .kind = Kind::Label, .parent = "Frame14", .caption = "组合滚动编号", .left = 1920, .top = 420, .width = 1215, .height = 240, .visible = false},
    {.name = "Combo19", .kind = Kind::List, .parent = "Frame14", .left = 3120, .top = 360, .width = 855, .height = 300, .visible = false,
     .items = Keep(Counted(1, 16))},

    // Scroll picture-text messages: the places are those its opener lays out.
    {.name = "Frame10", .kind = Kind::Frame, .caption = "编辑滚动图文短信", .left = 9840, .top = 6360, .width = 9255, .height = 2430, .visible = false,
     .font = kSong9Bold},
    {.name = "Text7", .kind = Kind::MultiText, .parent = "Frame10", .caption = "编辑滚动图文短信\r\n", .left = 120, .top = 360, .width = 6755, .height = 1230},
    {.name = "Label13", .kind = Kind::Label, .parent = "Frame10", .caption = "字体", .left = 6975, .top = 560, .width = 375, .height = 240},
    {.name = "Combo11", .kind = Kind::List, .parent = "Frame10", .left = 7375, .top = 560, .width = 1755, .height = 300, .sorted = true},
    {.name = "Check3", .kind = Kind::Check, .parent = "Frame10", .caption = "下载完毕立即显示", .left = 6975, .top = 1160, .width = 2055, .height = 255, .checked = true},
    {.name = "Command2", .kind = Kind::Button, .parent = "Frame10", .caption = "下载字符", .left = 6975, .top = 1560, .width = 950, .height = 375},
    {.name = "Command24", .kind = Kind::Button, .parent = "Frame10", .caption = "下载图片", .left = 8075, .top = 1560, .width = 950, .height = 375},
    {.name = "Label14(0)", .kind = Kind::Label, .parent = "Frame10", .caption = "字符大小", .left = 120, .top = 1840, .width = 1095, .height = 220},
    {.name = "Combo10(0)", .kind = Kind::List, .parent = "Frame10", .left = 120, .top = 2060, .width = 1095, .height = 300, .items = "大号|小号"},
    {.name = "Label14(1)", .kind = Kind::Label, .parent = "Frame10", .caption = "字符垂直调整", .left = 1320, .top = 1840, .width = 1455, .height = 220},
    {.name = "Combo10(1)", .kind = Kind::List, .parent = "Frame10", .left = 1320, .top = 2060, .width = 1455, .height = 300, .items = Keep(Counted(-10, 10))},
    {.name = "Label14(2)", .kind = Kind::Label, .parent = "Frame10", .caption = "缩放", .left = 2920, .top = 1840, .width = 1095, .height = 220},
    {.name = "Combo10(2)", .kind = Kind::List, .parent = "Frame10", .left = 2920, .top = 2060, .width = 1095, .height = 300, .items = Keep(Counted(1, 30))},
    {.name = "Label14(3)", .kind = Kind::Label, .parent = "Frame10", .caption = "保存位置", .left = 4120, .top = 1840, .width = 855, .height = 220},
    {.name = "Combo10(3)", .kind = Kind::List, .parent = "Frame10", .left = 4120, .top = 2060, .width = 795, .height = 300, .items = Keep(Counted(1, 30))},
    {.name = "Check1", .kind = Kind::Check, .parent = "Frame10", .caption = "粗体", .left = 5020, .top = 2060, .width = 735, .height = 255},
};

}  // namespace

// Returns a view of the whole static array, which lives for the whole program, so the span never
// dangles. Frame1 starts hidden, with the four group frames, their shapes, the twenty numbered
// labels and two lists inside it. Both lists also start hidden: Combo2 holds eight baud rates from
// 1200 to 115200, and Combo20 holds none.
std::span<const ControlDef> OtherPanel() { return kOtherPanel; }
// Same as OtherPanel, for kEditorPanels. Form1Table appends this span right after OtherPanel, so
// the editor panels lie in front of the other-functions panel. The generated lists in it are fixed
// at start-up. Combo7(0) holds 1次 to 20次, then 30次, 40次, 50次, 100次 and 不停滚动, 25 items. Combo7(5)
// holds 最快, 1 to 7, 8(默认), 9 to 14 and 最慢, 16 items. Combo14 holds two fixed entries followed by
// Counted(1, 12, "图文").
std::span<const ControlDef> EditorPanels() { return kEditorPanels; }

}  // namespace capdesk::form1
