#pragma once
#include <QString>
#include <array>

#include "devices/App.h"

namespace capdesk {

// The report of the device scan: how many boxes were asked, who answered and who did not.
QString ScanReportText(int asked, const QString& connected, int connectedCount, const QString& unconnected,
                       int unconnectedCount);

// The older probes with command 12h and the F7h sender, which no control invokes.
// The silent addresses: entries 0..k-1 hold their codes, entry 255 holds k.
using FailedAddrList = std::array<QString, 256>;
bool PingAddr(App& app, const QString& address);
bool PingAddrNotFF(App& app, const QString& address);
void CollectFailedAddrs(App& app, FailedAddrList& failed);
void IsFailedAddr(const FailedAddrList& failed, const QString& address, bool& found);
void SendCmdF7Legacy(App& app);

// "扫描连接的设备", one operation on the line: every checked row asked with the presence query,
// then a report of who answered.
void AttachDeviceScan(App& app);

}  // namespace capdesk
