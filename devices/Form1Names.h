#pragma once

// Main-window controls that several areas use, named for what they are. Each stays the
// control's own name in the window's table (window/Form1Table), where tests find it too.
namespace capdesk::form1 {

inline constexpr char kAddressBox[] = "Text1";      // the address of the send target "按指定地址"
inline constexpr char kSecondsBox[] = "Text18";     // beside the send box: its length, or the auto-close seconds
inline constexpr char kStatusBox[] = "Text11";      // the busy and done text in front of every control
inline constexpr char kAutoCloseTimer[] = "Timer4"; // counts the auto-close seconds down

}  // namespace capdesk::form1
