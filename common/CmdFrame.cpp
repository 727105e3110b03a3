/*
 * Builds each command frame as a byte vector. Every builder starts from CmdHead's four head bytes
 * and appends its fixed fields, and some also append the queue addresses of an AddrBlock.
 * Sixteen-bit values are split high byte first through HighByte and LowByte. The blocks that
 * follow a head, such as the 20h parameters or the 80h payload, are built separately and have no
 * head.
 */
#include "common/CmdFrame.h"

namespace capdesk {
namespace {

// Appends the fields in the order given after the head, so Frame(0xFF, 0x14, {3}) gives 5A 5B FF
// 14 03.
Bytes Frame(uint8_t address, uint8_t code, std::initializer_list<uint8_t> fields) {
  Bytes b = CmdHead(address, code);
  b.insert(b.end(), fields);
  return b;
}

// Takes the frame by value and returns it with the queue addresses appended in queue order; an
// empty queue adds nothing.
Bytes WithQueue(Bytes b, const AddrBlock& a) {
  b.insert(b.end(), a.queue.begin(), a.queue.end());
  return b;
}

// What both static picture headers of 88h begin with: the bitmap's size, its place and its look.
Bytes PictureHead(uint8_t address, uint8_t rowBytes, int height, uint8_t hoff, int v, uint8_t look) {
  // Height and vertical place take two bytes each, high byte first, so a height of 300 is sent as
  // 01 2C.
  return Frame(address, 0x88, {rowBytes, HighByte(height), LowByte(height), hoff, HighByte(v), LowByte(v), look});
}

}  // namespace

Bytes CmdHead(uint8_t address, uint8_t code) { return {0x5A, 0x5B, address, code}; }

Bytes Cmd10_ChannelVersion(uint8_t channel) { return Frame(0xFF, 0x10, {channel, 0x02}); }
Bytes Cmd11_WriteAddress(uint8_t address) { return Frame(0xFF, 0x11, {0x00, address}); }
Bytes Cmd12_ChannelAddress(uint8_t channel) { return Frame(0xFF, 0x12, {channel, 0x00}); }
Bytes Cmd12_Probe(uint8_t address) { return Frame(address, 0x12, {0x00, 0x00}); }
// Carries only the queue count; the queue itself is not appended here, so it goes in a write of
// its own.
Bytes Cmd13_StartupItems(const AddrBlock& a, uint8_t save, uint8_t which) {
  return Frame(a.address, 0x13, {save, which, a.Count()});
}
Bytes Cmd13_DisplaySwitch(const AddrBlock& a, uint8_t p) {
  return WithQueue(Frame(a.address, 0x13, {0x00, p, a.Count()}), a);
}
Bytes Cmd14_VideoSource(uint8_t source) { return Frame(0xFF, 0x14, {source}); }
Bytes Cmd15_Restart(const AddrBlock& a) { return Frame(a.address, 0x15, {0x05, a.Count()}); }
Bytes Cmd15_DeleteStartup() { return Frame(0xFF, 0x15, {0x06, 0x00}); }
Bytes Cmd16_Presence(uint8_t address) { return Frame(address, 0x16, {0x01, 0x02}); }
Bytes Cmd17_Baud(uint8_t baudIndex) { return Frame(0xFF, 0x17, {0x77, baudIndex}); }
Bytes Cmd19_CaptionOnOff(const AddrBlock& a, uint8_t p) { return Frame(a.address, 0x19, {p, a.Count()}); }
Bytes Cmd19_AfterVerify(const AddrBlock& a) { return Frame(a.address, 0x19, {0x10, a.Count()}); }
Bytes Cmd1A_Read4096(uint8_t address) { return Frame(address, 0x1A, {0x00, 0x3F, 0xE0, 0x00, 0x10, 0x00}); }
Bytes Cmd20_ScrollParamsHead(const AddrBlock& a) { return WithQueue(Frame(a.address, 0x20, {a.Count()}), a); }
Bytes Cmd20_ScrollParamsBlock(const ScrollParamValues& v) {
  // Has no head of its own. The count list position is sent plus 2, so position 0 sends 02. The
  // offset position is sent times 4, so position 5 sends 14h. Each uint8_t cast keeps only the low
  // byte of its value.
  return {static_cast<uint8_t>(v.countPos + 2), HighByte(v.vertical), LowByte(v.vertical),
          static_cast<uint8_t>(v.brightness), static_cast<uint8_t>(v.effect), static_cast<uint8_t>(v.barAbove),
          static_cast<uint8_t>(v.barBelow), static_cast<uint8_t>(v.speed), static_cast<uint8_t>(v.hoffsetPos * 4),
          0x00, static_cast<uint8_t>(v.save ? 1 : 0), HighByte(v.pauseSeconds), LowByte(v.pauseSeconds)};
}
Bytes Cmd22_ScrollHead(const AddrBlock& a, uint8_t append) {
  return WithQueue(Frame(a.address, 0x22, {a.Count(), append}), a);
}
Bytes Cmd22_ScrollSize(uint8_t charSize, int length) { return {charSize, HighByte(length), LowByte(length)}; }
// The count comes before the text fields and the queue comes last, all in one frame.
Bytes Cmd23_StaticTextHeader(const AddrBlock& a, const StaticTextValues& v) {
  return WithQueue(Frame(a.address, 0x23,
                         {a.Count(), v.charSize, v.spacing, v.hoffset, HighByte(v.vertical), LowByte(v.vertical), v.look,
                          HighByte(v.length), LowByte(v.length), v.startup, HighByte(v.seconds), LowByte(v.seconds)}),
                   a);
}
Bytes Cmd24_AutoClose(const AddrBlock& a, int seconds, uint8_t kind) {
  return WithQueue(Frame(a.address, 0x24, {a.Count(), HighByte(seconds), LowByte(seconds), kind}), a);
}
Bytes Cmd80_StartupScrollHead(const AddrBlock& a, uint8_t charSize, int payloadLength) {
  return Frame(a.address, 0x80, {0x00, charSize, HighByte(payloadLength), LowByte(payloadLength), a.Count(), 0x01});
}
Bytes Cmd80_StartupScrollPayload(const Bytes& codes) {
  const int length = static_cast<int>(codes.size());
  // The prefix is FE 00 and then the code count, high byte first, so three codes give FE 00 00 03
  // followed by the codes.
  Bytes b = {0xFE, 0x00, HighByte(length), LowByte(length)};
  b.insert(b.end(), codes.begin(), codes.end());
  return b;
}
Bytes Cmd48_ReplaceGlyph(uint8_t codeHi, uint8_t codeLo) { return Frame(0xFF, 0x48, {codeHi, codeLo}); }
// There is no count or queue here, only the one address and a two-byte length, so a length of 520
// gives 02 08.
Bytes Cmd30_LegacyScrollHead(uint8_t a, int mode, int length) {
  static constexpr uint8_t kCodes[] = {0x30, 0x31, 0xE0, 0xE1};
  return Frame(a, kCodes[mode], {HighByte(length), LowByte(length)});
}
// The length is a single byte here, so this head can announce at most 255 code bytes.
Bytes Cmd32_LegacyStaticHead(uint8_t a, int mode, uint8_t length) {
  static constexpr uint8_t kCodes[] = {0x32, 0x33};
  return Frame(a, kCodes[mode], {0x00, length});
}
// The cell count N is sent twice, once after 01 and again after the queue count. The queue is
// appended inline, the same way WithQueue does it.
Bytes Cmd81_Download(const AddrBlock& a, uint8_t cells, uint8_t charSize, uint8_t slot, uint8_t show) {
  Bytes b = Frame(a.address, 0x81, {0x01, cells, charSize, slot, show, a.Count(), cells});
  b.insert(b.end(), a.queue.begin(), a.queue.end());
  return b;
}
Bytes Cmd84_CaptionInfo(uint8_t address) { return Frame(address, 0x84, {0xFE}); }
Bytes Cmd84_CaptionText(uint8_t address, uint8_t p) { return Frame(address, 0x84, {p}); }
Bytes Cmd89_Read(uint8_t selector) { return Frame(0xFF, 0x89, {selector}); }
Bytes Cmd88_StaticPicHeader(const AddrBlock& a, uint8_t rowBytes, int height, uint8_t hoff, int v, uint8_t look,
                            int seconds) {
  // Both picture headers share every field up to the look. This one then adds 00, the count, 00
  // and the display seconds, where the earlier form adds 01, the count and 00, with no time.
  Bytes b = PictureHead(a.address, rowBytes, height, hoff, v, look);
  b.insert(b.end(), {0x00, a.Count(), 0x00, HighByte(seconds), LowByte(seconds)});
  return WithQueue(b, a);
}
Bytes Cmd88_LegacyPicHeader(const AddrBlock& a, uint8_t rowBytes, int height, uint8_t hoff, int v, uint8_t look) {
  Bytes b = PictureHead(a.address, rowBytes, height, hoff, v, look);
  b.insert(b.end(), {0x01, a.Count(), 0x00});
  return WithQueue(b, a);
}
// The parameters b and a are plain bytes that fill the fourth and fifth fields; a here is not an
// address block.
Bytes Cmd88_PicBlockHeader(int length, uint8_t b, uint8_t a, uint8_t index) {
  return Frame(0xFF, 0x88, {HighByte(length), LowByte(length), b, a, index});
}
Bytes Cmd8B_PictureParams(const AddrBlock& a, uint8_t hoff, int v, uint8_t look, uint8_t kind) {
  return Frame(a.address, 0x8B, {hoff, HighByte(v), LowByte(v), look, kind, 0x01, a.Count()});
}
Bytes Cmd90_StartFontLibrary() { return Frame(0xFF, 0x90, {0x00}); }
Bytes Cmd90_ReadStatic(uint8_t address) { return Frame(address, 0x90, {0x55, 0x09}); }
Bytes Cmd90_Verify(uint8_t address, uint8_t s) { return Frame(address, 0x90, {0x55, s}); }
Bytes Cmd91_FontBlock(uint8_t block) { return Frame(0xFF, 0x91, {block}); }
// Not built on CmdHead: F7 sits where the address would go, and the address comes last after two
// zero bytes.
Bytes CmdF7_Legacy(uint8_t address) { return {0x5A, 0x5B, 0xF7, 0x00, 0x00, address}; }

}  // namespace capdesk
