/*
 * Reads the send-mode list's chosen index as a SendMode. SendingMode uses ScrollLarge when AtIndex
 * gives none.
 */
#include "captions/CurrentSendMode.h"

#include <QComboBox>

namespace capdesk {

std::optional<SendMode> CurrentSendMode(const App& app) {
  return SendMode::AtIndex(app.form1.Get<QComboBox>("Combo8")->currentIndex());
}

SendMode SendingMode(const App& app) { return CurrentSendMode(app).value_or(SendMode::ScrollLarge); }

}  // namespace capdesk
