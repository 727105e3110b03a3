#pragma once
#include <QString>
#include <optional>

#include "devices/App.h"

class QTreeWidget;

namespace capdesk {

// The codes of the checked rows, in list order, three digits each, nothing between.
QString GetCheckedAddrs(const QTreeWidget* list);

// Fills app.sendAddr from the send target; false (after its message) for an empty queue.
bool GetSendAddr(App& app);

// The value of the specified-address box as an address byte; nullopt when it holds none
// (empty, a negative number, above 255).
std::optional<uint8_t> SpecifiedAddress(App& app);
// The same for an operation that asks the one box named there: when the box holds no address,
// the operator is told so ("错误", error icon) and nothing is to be sent.
std::optional<uint8_t> CheckedSpecifiedAddress(App& app);

// Writes a query whose reply is awaited, with the receive queue emptied first: a late answer to
// an earlier query, or stray bytes on the line, would otherwise be read as this query's reply.
void SendQuery(App& app, const Bytes& query);

// Command 19h: p 0 closes, p 1 restores the captions of the send target. True when it was sent.
bool SendCaptionOnOff(App& app, uint8_t p);

}  // namespace capdesk
