/*
 * Turns rate and port list positions into the texts that are shown and used for the serial link.
 */
#include "common/Tables.h"

namespace capdesk {

QString BaudText(int baudIndex) {
  if (baudIndex < 0 || baudIndex >= static_cast<int>(kBaudRates.size())) return QString();
  return QString::number(kBaudRates[static_cast<size_t>(baudIndex)]);
}

QString BaudSettings(int baudIndex) { return SettingsForRate(BaudText(baudIndex)); }

QString PortName(int portIndex) {
  // Zero or any negative index means closed.
  if (portIndex <= 0) return QString::fromUtf8("关闭");
  return QStringLiteral("COM%1").arg(portIndex);
}

}  // namespace capdesk
