#pragma once
#include <cstdint>

#include "common/Bytes.h"

namespace capdesk {

// The address block of an addressed command: the frame's address byte (FFh for broadcast and for
// the queue) and the queue addresses, at most 255.
struct AddrBlock {
  uint8_t address = 0xFF;
  Bytes queue;
  uint8_t Count() const { return static_cast<uint8_t>(queue.size()); }
};

// Every command frame starts 5A 5B, address, code; no length, checksum or trailer.
// One builder per command of the command index; bulk data follows in writes of its own.
// Where a frame's queue goes in a write of its own, the caller writes block.queue when it is not empty.
Bytes CmdHead(uint8_t address, uint8_t code);

Bytes Cmd10_ChannelVersion(uint8_t channel);                          // FF 10 ch 02
Bytes Cmd11_WriteAddress(uint8_t address);                            // FF 11 00 a
Bytes Cmd12_ChannelAddress(uint8_t channel);                          // FF 12 ch 00
Bytes Cmd12_Probe(uint8_t address);                                   // a 12 00 00
Bytes Cmd13_StartupItems(const AddrBlock& a, uint8_t save, uint8_t which);  // A 13 s k n; q
Bytes Cmd13_DisplaySwitch(const AddrBlock& a, uint8_t p);             // A 13 00 p n q
Bytes Cmd14_VideoSource(uint8_t source);                              // FF 14 s
Bytes Cmd15_Restart(const AddrBlock& a);                              // A 15 05 n; q
Bytes Cmd15_DeleteStartup();                                          // FF 15 06 00
Bytes Cmd16_Presence(uint8_t address);                                // q 16 01 02
Bytes Cmd17_Baud(uint8_t baudIndex);                                  // FF 17 77 b
Bytes Cmd19_CaptionOnOff(const AddrBlock& a, uint8_t p);              // A 19 p n; q
Bytes Cmd19_AfterVerify(const AddrBlock& a);                          // A 19 10 n; q
Bytes Cmd1A_Read4096(uint8_t address);                                // T 1A 00 3F E0 00 10 00
Bytes Cmd20_ScrollParamsHead(const AddrBlock& a);                     // A 20 n q
// The 13-byte block of 20h, from the positions of the panel's lists and its number boxes.
struct ScrollParamValues {
  int countPos = 0;       // 0 "1次" ... 24 "不停滚动"; sent as position + 2
  int vertical = 0;       // 0-65535
  int brightness = 0;     // 0-3
  int effect = 0;         // 0-6
  int barAbove = 0;       // 0-45
  int barBelow = 0;       // 0-45
  int speed = 0;          // 0 fastest ... 15 slowest
  int hoffsetPos = 0;     // 0-63; sent as position x 4
  bool save = false;
  int pauseSeconds = 0;   // 0-65535
};
Bytes Cmd20_ScrollParamsBlock(const ScrollParamValues& v);
Bytes Cmd22_ScrollHead(const AddrBlock& a, uint8_t append);           // A 22 n m q
Bytes Cmd22_ScrollSize(uint8_t charSize, int length);                 // size L_hi L_lo
// The fields of the static text header 23h; the queue follows in the same write.
struct StaticTextValues {
  uint8_t charSize = 0;    // 0 large (48-dot), 1 small (32-dot)
  uint8_t spacing = 0;     // line spacing in scan lines, 0-16
  uint8_t hoffset = 0;     // horizontal offset, 0-72
  int vertical = 0;        // 0-65535
  uint8_t look = 0;        // LookByte
  int length = 0;          // code bytes that follow, 0-65535
  uint8_t startup = 0;     // 1: kept as the start-up caption
  int seconds = 0;         // auto-close seconds, 0-65535
};
Bytes Cmd23_StaticTextHeader(const AddrBlock& a, const StaticTextValues& v);  // A 23 n size sp hoff V_hi V_lo look L_hi L_lo st T_hi T_lo q
Bytes Cmd24_AutoClose(const AddrBlock& a, int seconds, uint8_t kind); // A 24 n T_hi T_lo kind q
Bytes Cmd80_StartupScrollHead(const AddrBlock& a, uint8_t charSize, int payloadLength);  // A 80 00 size P_hi P_lo n 01; q
Bytes Cmd80_StartupScrollPayload(const Bytes& codes);                 // FE 00 L_hi L_lo codes
Bytes Cmd48_ReplaceGlyph(uint8_t codeHi, uint8_t codeLo);             // FF 48 hi lo
// The earlier text senders' heads, to the one address a, without the address block.
Bytes Cmd30_LegacyScrollHead(uint8_t a, int mode, int length);        // a c L_hi L_lo; c 30 31 E0 E1 for mode 0-3
Bytes Cmd32_LegacyStaticHead(uint8_t a, int mode, uint8_t length);    // a c 00 L; c 32 33 for mode 0-1
Bytes Cmd81_Download(const AddrBlock& a, uint8_t cells, uint8_t charSize, uint8_t slot, uint8_t show);  // A 81 01 N size slot show n N q
Bytes Cmd84_CaptionInfo(uint8_t address);                             // T 84 FE
Bytes Cmd84_CaptionText(uint8_t address, uint8_t p);                  // T 84 p
Bytes Cmd89_Read(uint8_t selector);                                   // FF 89 sel
Bytes Cmd88_StaticPicHeader(const AddrBlock& a, uint8_t rowBytes, int height, uint8_t hoff, int v, uint8_t look,
                            int seconds);  // A 88 rb H_hi H_lo hoff V_hi V_lo look 00 n 00 D_hi D_lo q
// The earlier static picture header: the fields of StaticPicHeader up to the look, then 01 and no display time.
Bytes Cmd88_LegacyPicHeader(const AddrBlock& a, uint8_t rowBytes, int height, uint8_t hoff, int v,
                            uint8_t look);  // A 88 rb H_hi H_lo hoff V_hi V_lo look 01 n 00 q
// One block of a picture sent in blocks, always broadcast: its length, the size numbers B and A, its index.
Bytes Cmd88_PicBlockHeader(int length, uint8_t b, uint8_t a, uint8_t index);  // FF 88 L_hi L_lo B A k
Bytes Cmd8B_PictureParams(const AddrBlock& a, uint8_t hoff, int v, uint8_t look, uint8_t kind);  // A 8B hoff V_hi V_lo look kind 01 n; q
Bytes Cmd90_StartFontLibrary();                                       // FF 90 00
Bytes Cmd90_ReadStatic(uint8_t address);                              // T 90 55 09
Bytes Cmd90_Verify(uint8_t address, uint8_t s);                       // a 90 55 s
Bytes Cmd91_FontBlock(uint8_t block);                                 // FF 91 i
Bytes CmdF7_Legacy(uint8_t address);                                  // F7 00 00 T

}  // namespace capdesk
