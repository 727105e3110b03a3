#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "devices/Form1Names.h"

namespace capdesk {

struct App;

// The largest pictures a box takes, in pixels: the static picture panel's and the earlier
// senders'. The dot size boxes of their text roads are bound by them too.
inline constexpr int64_t kPicturePixels = 265216;
inline constexpr int64_t kEarlierPicturePixels = 133120;

// The largest dot size whose square is within pixels.
constexpr int LargestDot(int64_t pixels) {
  int dot = 0;
  while (static_cast<int64_t>(dot + 1) * (dot + 1) <= pixels) ++dot;
  return dot;
}

// A number box whose value goes into a frame field, 0 up to its maximum, and what the operator is
// told of a text that gives no such value. The box's validator tells it while the text changes
// and puts the box back to its reset text; a sender tells it when it reads the box, and sends
// nothing.
struct NumberBox {
  struct Typed {
    const char* notNumber;
    const char* tooLarge;
    const char* reset;
  };
  struct Read {
    const char* notNumber;
    const char* outOfRange;  // negative or above the maximum
  };
  const char* name;
  int maximum;
  Typed typed;  // null: no validator bounds the box
  Read read;    // null: the sender that reads the box words its message itself
  // A dot size's validator bounds the square of the value, so a negative one is bounded as well.
  bool squareBound = false;
};

inline constexpr char kAddressMessage[] = "地址码必须为0-255的十进制数";
inline constexpr char kPalNtscVertical[] = "Pal制式时，垂直位置的取值范围最大值为590，Ntsc制式时，取值范围最大值为490";
inline constexpr char kPictureVertical[] = "Pal制式取值范围最大值为590，Ntsc制式取值范围最大值为490";
inline constexpr char kSecondsTooLarge[] = "定时时间不能大于60000秒(16.6小时)";
inline constexpr char kSecondsNotNumber[] = "定时时间必须为十进制数";
inline constexpr char kNotNumber[] = "输入应为数字";

// The send target's address "按指定地址".
inline constexpr NumberBox kAddressNumberBox = {
    form1::kAddressBox, 255, {kAddressMessage, "地址码不能大于255", "0"}, {kAddressMessage, kAddressMessage}};
// The address book's code box; the book checks a code it adds itself.
inline constexpr NumberBox kBookCodeBox = {"Text8(0)", 255, {"地址码必须为0-254的十进制数", "地址码不能大于255", "0"}, {}};

// The scroll parameters panel.
inline constexpr NumberBox kScrollVerticalBox = {
    "Text16", 590, {kNotNumber, kPalNtscVertical, "70"}, {"滚动垂直位置必须为0-590的整数", "滚动垂直位置必须为0-590的整数"}};
inline constexpr NumberBox kScrollPauseBox = {
    "Text17", 60000, {"循环间隔时间必须为0-60000的十进制数", "循环间隔时间不能大于60000秒(16.6小时)", "0"},
    {"循环间歇时间必须为0-60000的整数", "循环间歇时间必须为0-60000的整数"}};

// The static caption row: its vertical position and the auto-close seconds beside the send box.
inline constexpr NumberBox kStaticVerticalBox = {
    "Text21", 590, {kNotNumber, kPalNtscVertical, "70"}, {kNotNumber, kPalNtscVertical}};
inline constexpr NumberBox kStaticSecondsBox = {form1::kSecondsBox, 60000, {kSecondsNotNumber, kSecondsTooLarge, "0"},
                                                {kSecondsNotNumber, "定时时间必须为0-60000的十进制数"}};

// The static picture panel, and the dot sizes of the two text roads drawn as pictures.
inline constexpr NumberBox kPictureOffsetBox = {
    "Text22", 255, {}, {"水平偏移必须为0-255的十进制数", "水平偏移必须为0-255的十进制数"}};
inline constexpr NumberBox kPictureVerticalBox = {
    "Text9", 590, {kNotNumber, kPictureVertical, "70"}, {kNotNumber, kPictureVertical}};
inline constexpr NumberBox kPictureSecondsBox = {
    "Text15", 60000, {kSecondsNotNumber, kSecondsTooLarge, "0"}, {kSecondsNotNumber, kSecondsTooLarge}};
inline constexpr NumberBox kTextDotBox = {
    "Text12", LargestDot(kPicturePixels), {kNotNumber, "字符原形最大点阵不能超过512*512，最大像素不能超过265216", "32"}, {},
    true};
inline constexpr NumberBox kEarlierTextDotBox = {
    "Text19", LargestDot(kEarlierPicturePixels),
    {kNotNumber, "字符原形最大点阵不能超过360*360，最大像素不能超过133120", "32"}, {}, true};

// The grey adjustment of the static picture: steps of the ink bound, at most 650 either way.
inline constexpr char kGreyBox[] = "Text23";
inline constexpr int kGreyLimit = 650;
inline constexpr char kGreyNotNumber[] = "输入应为-650～650之间的十进制数字";
inline constexpr char kGreyOutOfRange[] = "数值应在-650～650之间";

// What a box's text gives: its value rounded as a frame takes it (a half to even), and whether
// that fits the box.
enum class BoxFit { kFits, kNotNumber, kNegative, kTooLarge };
struct BoxReading {
  BoxFit fit;
  double value;
};
BoxReading ReadNumber(const NumberBox& box, const QString& text);

// The box's value when it fits, without a message.
std::optional<int> NumberBoxValue(const App& app, const NumberBox& box);
// The box's value, or nullopt after the sender's message (title "错误", error icon).
std::optional<int> CheckedNumberBoxValue(App& app, const NumberBox& box);

}  // namespace capdesk
