#pragma once
#include <QString>

#include "devices/App.h"

namespace capdesk {

// Label25: "  串 口：<port>", an empty line, "  波特率：<rate>BPS".
QString PortBaudLabelText(const QString& portText, const QString& rateText);
void SetPortBaudLabel(App& app, const QString& portText, const QString& rateText);

// The toolbar's "选择串口": the port list dropped open under the button.
void DropPortList(App& app);

// The Click handlers of the port list, the rate list and the port list's hidden copy.
void Combo1Click(App& app, int index);
void Combo2Click(App& app, int index);
void Combo29Click(App& app, int index);

void AttachPortChoice(App& app);

}  // namespace capdesk
