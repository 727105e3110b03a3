#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "devices/App.h"

namespace capdesk {

// Reads the address and version of channel ch (0-3) of the one box on the line, trying every
// rate from 1200 up: the success text names the rate the box answered at, which the port then
// keeps (and BTL records); with no answer the port's settings are put back and the failure text
// returned. An empty text, after its message, when no port is chosen. A port that cannot be
// opened throws its CommError, the settings put back.
QString ReadDevParam(App& app, uint8_t ch);
QString DevParamSuccessText(int version, const QString& rate, int address);

// The two views of the second window that the other-functions panel opens.
void OpenFactoryReset(App& app);
void OpenAddressEntry(App& app);

// The address write behind "写入地址": asks first, then sends the dialog's address to the box.
void WriteDevAddr(App& app);
// The dialog's address text as an address 0-62; nullopt for anything else.
std::optional<int> EnteredAddress(const QString& text);

void AttachDeviceDialogs(App& app);

}  // namespace capdesk
