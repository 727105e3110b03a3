/*
 * Implements the scripted prompter's prompts and the printers that name its enums in test output.
 * Each prompt first records its request, then takes the next scripted reply from the front of its
 * queue, so replies are used in the order given and each only once. An empty queue falls back to a
 * default reply.
 */
#include "tests/support/ScriptedPrompter.h"

namespace capdesk {

// The names in the order the enumerators are declared.
void PrintTo(MsgIcon icon, std::ostream* os) {
  // Indexed by the enumerator's integer value, so each of these arrays must list its names in the
  // enum's declaration order.
  static const char* const kNames[] = {"no icon", "critical", "question", "exclamation", "information"};
  *os << kNames[static_cast<int>(icon)];
}

void PrintTo(MsgButtons buttons, std::ostream* os) {
  static const char* const kNames[] = {"OK", "OK/Cancel", "Yes/No"};
  *os << kNames[static_cast<int>(buttons)];
}

void PrintTo(MsgAnswer answer, std::ostream* os) {
  static const char* const kNames[] = {"OK", "Cancel", "Yes", "No"};
  *os << kNames[static_cast<int>(answer)];
}

void PrintTo(MsgDefault button, std::ostream* os) { *os << (button == MsgDefault::First ? "first" : "second"); }

}  // namespace capdesk

namespace capdesk::test {

MsgAnswer ScriptedPrompter::Ask(const MessageBoxRequest& request) {
  boxes.push_back(request);
  // onAsk runs after the box is recorded and before an answer is chosen, so it sees the box in
  // boxes and can still push onto answers to decide this very box.
  if (onAsk) onAsk(request);
  if (!answers.empty()) {
    const MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  // Default reply: a Yes/No box whose default is Second answers No, any other default Yes; the
  // OK/Cancel line below does the same with Cancel and OK.
  if (request.buttons == MsgButtons::YesNo) return request.defaultButton == MsgDefault::Second ? MsgAnswer::No : MsgAnswer::Yes;
  if (request.buttons == MsgButtons::OkCancel) return request.defaultButton == MsgDefault::Second ? MsgAnswer::Cancel : MsgAnswer::Ok;
  return MsgAnswer::Ok;
}

QString ScriptedPrompter::OpenFile(const FileDialogRequest& request) {
  dialogs.push_back(request);
  // No scripted file left: an empty QString, and the dialog is still recorded.
  if (files.empty()) return QString();
  QString f = files.front();
  files.pop_front();
  return f;
}

int ScriptedPrompter::PickFromList(const QStringList& items, int current, const QPoint& globalPos, int widthPx,
                                   const QFont& font) {
  popups.push_back({items, current, globalPos, widthPx, font});
  // Returns -1 when no pick is left; a scripted pick is returned as it is, without checking it
  // against items.
  if (picks.empty()) return -1;
  const int p = picks.front();
  picks.pop_front();
  return p;
}

QStringList ScriptedPrompter::Texts() const {
  QStringList out;
  // Box texts in the order the boxes were asked.
  for (const auto& b : boxes) out << b.text;
  return out;
}

}  // namespace capdesk::test
