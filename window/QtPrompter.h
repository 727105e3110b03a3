#pragma once
#include "common/Prompter.h"

namespace capdesk {

// Message boxes, the file dialog and the beep on the real desktop.
class QtPrompter : public Prompter {
 public:
  int Ask(const MessageBoxRequest& request) override;
  QString OpenFile(const FileDialogRequest& request) override;
  void Beep() override;
  int PickFromList(const QStringList& items, int current, const QPoint& globalPos, int widthPx) override;
};

}  // namespace capdesk
