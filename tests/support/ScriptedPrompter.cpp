#include "tests/support/ScriptedPrompter.h"

namespace capdesk {

void PrintTo(MsgIcon icon, std::ostream* os) {
  switch (icon) {
    case MsgIcon::None: *os << "no icon"; return;
    case MsgIcon::Critical: *os << "critical"; return;
    case MsgIcon::Question: *os << "question"; return;
    case MsgIcon::Exclamation: *os << "exclamation"; return;
    case MsgIcon::Information: *os << "information"; return;
  }
  *os << "icon " << static_cast<int>(icon);
}

void PrintTo(MsgButtons buttons, std::ostream* os) {
  switch (buttons) {
    case MsgButtons::OkOnly: *os << "OK"; return;
    case MsgButtons::OkCancel: *os << "OK/Cancel"; return;
    case MsgButtons::YesNo: *os << "Yes/No"; return;
  }
  *os << "buttons " << static_cast<int>(buttons);
}

void PrintTo(MsgAnswer answer, std::ostream* os) {
  switch (answer) {
    case MsgAnswer::Ok: *os << "OK"; return;
    case MsgAnswer::Cancel: *os << "Cancel"; return;
    case MsgAnswer::Yes: *os << "Yes"; return;
    case MsgAnswer::No: *os << "No"; return;
  }
  *os << "answer " << static_cast<int>(answer);
}

void PrintTo(MsgDefault button, std::ostream* os) { *os << (button == MsgDefault::First ? "first" : "second"); }

}  // namespace capdesk

namespace capdesk::test {

MsgAnswer ScriptedPrompter::Ask(const MessageBoxRequest& request) {
  boxes.push_back(request);
  if (onAsk) onAsk(request);
  if (!answers.empty()) {
    const MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  if (request.buttons == MsgButtons::YesNo) return request.defaultButton == MsgDefault::Second ? MsgAnswer::No : MsgAnswer::Yes;
  if (request.buttons == MsgButtons::OkCancel) return request.defaultButton == MsgDefault::Second ? MsgAnswer::Cancel : MsgAnswer::Ok;
  return MsgAnswer::Ok;
}

QString ScriptedPrompter::OpenFile(const FileDialogRequest& request) {
  dialogs.push_back(request);
  if (files.empty()) return QString();
  QString f = files.front();
  files.pop_front();
  return f;
}

int ScriptedPrompter::PickFromList(const QStringList& items, int current, const QPoint& globalPos, int widthPx,
                                   const QFont& font) {
  popups.push_back({items, current, globalPos, widthPx, font});
  if (picks.empty()) return -1;
  const int p = picks.front();
  picks.pop_front();
  return p;
}

QStringList ScriptedPrompter::Texts() const {
  QStringList out;
  for (const auto& b : boxes) out << b.text;
  return out;
}

}  // namespace capdesk::test
