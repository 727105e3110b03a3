#pragma once
#include <QString>
#include <array>

namespace capdesk {

// BaudIndex 0-7: the rate list's positions.
inline constexpr std::array<int, 8> kBaudRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
inline constexpr int kDefaultBaudIndex = 7;
QString BaudText(int baudIndex);                // "9600"
QString BaudSettings(int baudIndex);            // "9600,N,8,1"
inline QString SettingsForRate(const QString& rate) { return rate + ",N,8,1"; }

// PortIndex 0-12: 0 "关闭", then COM1 to COM12.
inline constexpr int kPortCount = 12;
QString PortName(int portIndex);

// SendTarget: the option group of the send target.
enum SendTarget { kBroadcast = 0, kSpecifiedAddress = 1, kAddressQueue = 2 };

}  // namespace capdesk
