#pragma once
#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace capdesk {

// Button sets, icons and answers of a message box, numbered as the program's own platform numbers them.
enum MsgButtons { kOkOnly = 0, kOkCancel = 1, kYesNo = 4 };
enum MsgIcon { kNoIcon = 0, kCritical = 16, kQuestion = 32, kExclamation = 48, kInformation = 64 };
enum MsgAnswer { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

struct MessageBoxRequest {
  QString text;
  int buttons = kOkOnly;
  int icon = kNoIcon;
  QString title;
  int defaultButton = 1;  // 1 the first button, 2 the second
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
  virtual int Ask(const MessageBoxRequest& request) = 0;
  virtual QString OpenFile(const FileDialogRequest& request) = 0;  // empty: cancelled
  virtual void Beep() = 0;
  // A hidden list offered as a drop-down at a place on the screen (global pixels), as wide as
  // the list and in its font: the index picked, or -1 when it was closed without a pick.
  virtual int PickFromList(const QStringList& items, int current, const QPoint& globalPos, int widthPx,
                           const QFont& font) = 0;

  void Tell(const QString& text, int icon, const QString& title) { Ask({text, kOkOnly, icon, title}); }
  // The house style of a refused input: error icon, title "错误".
  void TellError(const QString& text) { Tell(text, kCritical, QString::fromUtf8("错误")); }
  // The house style of a confirmation: question icon, default No, empty title.
  bool Confirm(const QString& text) {
    return Ask({text, kYesNo, kQuestion, QString(), 2, false}) == kAnswerYes;
  }
};

}  // namespace capdesk
