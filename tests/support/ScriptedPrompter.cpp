#include "tests/support/ScriptedPrompter.h"

namespace capdesk::test {

int ScriptedPrompter::Ask(const MessageBoxRequest& request) {
  boxes.push_back(request);
  if (onAsk) onAsk(request);
  if (!answers.empty()) {
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  if (request.buttons == kYesNo) return request.defaultButton == 2 ? kAnswerNo : kAnswerYes;
  if (request.buttons == kOkCancel) return request.defaultButton == 2 ? kAnswerCancel : kAnswerOk;
  return kAnswerOk;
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
