#pragma once
#include "common/Prompter.h"

class QFileDialog;

namespace capdesk {

// The filters of a file request ("名称|*.a;*.b|…") on an open dialog, each shown as written.
void SetFileFilters(QFileDialog& dialog, const QString& filter);

// Message boxes, the file dialog and the beep on the real desktop.
class QtPrompter : public Prompter {
 public:
  MsgAnswer Ask(const MessageBoxRequest& request) override;
  QString OpenFile(const FileDialogRequest& request) override;
  void Beep() override;
  int PickFromList(const QStringList& items, int current, const QPoint& globalPos, int widthPx,
                   const QFont& font) override;
};

}  // namespace capdesk
