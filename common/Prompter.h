#pragma once
#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace capdesk {

// The button sets, icons and answers of a message box.
enum class MsgButtons { OkOnly, OkCancel, YesNo };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Cancel, Yes, No };
enum class MsgDefault { First, Second };  // the button a box offers first

struct MessageBoxRequest {
  QString text;
  MsgButtons buttons = MsgButtons::OkOnly;
  MsgIcon icon = MsgIcon::None;
  QString title;
  MsgDefault defaultButton = MsgDefault::First;
  bool systemModal = false;
};

struct FileDialogRequest {
  QString title;
  QString filter;  // "图片文件|*.bmp;*.jpg" style pairs separated by '|'
  QString initialDir;
};

// Every box, file dialog and beep goes through here, so tests can script the operator.
class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual MsgAnswer Ask(const MessageBoxRequest& request) = 0;
  virtual QString OpenFile(const FileDialogRequest& request) = 0;  // empty: cancelled
  virtual void Beep() = 0;
  // A hidden list offered as a drop-down at a place on the screen (global pixels), as wide as
  // the list and in its font: the index picked, or -1 when it was closed without a pick.
  virtual int PickFromList(const QStringList& items, int current, const QPoint& globalPos, int widthPx,
                           const QFont& font) = 0;

  void Tell(const QString& text, MsgIcon icon, const QString& title) { Ask({text, MsgButtons::OkOnly, icon, title}); }
  // The house style of a refused input: error icon, title "错误".
  void TellError(const QString& text) { Tell(text, MsgIcon::Critical, QString::fromUtf8("错误")); }
  // The house style of a confirmation: question icon, default No, empty title.
  bool Confirm(const QString& text) {
    return Ask({text, MsgButtons::YesNo, MsgIcon::Question, QString(), MsgDefault::Second, false}) == MsgAnswer::Yes;
  }
};

}  // namespace capdesk
