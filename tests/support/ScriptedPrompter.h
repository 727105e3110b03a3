#pragma once
#include <deque>
#include <functional>
#include <ostream>
#include <vector>

#include "common/Prompter.h"

namespace capdesk {

// A failed comparison names the icon, the button set or the answer.
void PrintTo(MsgIcon icon, std::ostream* os);
void PrintTo(MsgButtons buttons, std::ostream* os);
void PrintTo(MsgAnswer answer, std::ostream* os);
void PrintTo(MsgDefault button, std::ostream* os);

}  // namespace capdesk

namespace capdesk::test {

// Records every box, dialog and beep, and answers from a script. With no scripted answer an
// OK box is answered OK and a question with its default button.
class ScriptedPrompter : public Prompter {
 public:
  MsgAnswer Ask(const MessageBoxRequest& request) override;
  QString OpenFile(const FileDialogRequest& request) override;
  void Beep() override {
    ++beeps;
    if (onBeep) onBeep();
  }
  int PickFromList(const QStringList& items, int current, const QPoint& globalPos, int widthPx,
                   const QFont& font) override;

  std::vector<MessageBoxRequest> boxes;
  std::vector<FileDialogRequest> dialogs;
  std::deque<MsgAnswer> answers;
  std::deque<QString> files;
  struct Popup {
    QStringList items;
    int current;
    QPoint globalPos;
    int widthPx;
    QFont font;
  };
  std::vector<Popup> popups;  // every drop-down offered
  std::deque<int> picks;      // the operator's picks; none left: closed without a pick
  int beeps = 0;
  std::function<void(const MessageBoxRequest&)> onAsk;  // runs while the box is "shown"
  std::function<void()> onBeep;                          // runs after each beep

  QStringList Texts() const;
};

}  // namespace capdesk::test
