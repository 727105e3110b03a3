#pragma once
#include <QColor>
#include <QHash>
#include <QRect>
#include <QString>
#include <QWidget>
#include <span>
#include <stdexcept>
#include <string>

#include "common/Twips.h"

class QTimer;

namespace capdesk {

enum class Kind {
  Button,     // QPushButton
  Label,      // QLabel, word-wrapped
  Text,       // QLineEdit (single-line text box)
  MultiText,  // QPlainTextEdit (multi-line text box)
  RichText,   // QTextEdit in plain-text use
  List,       // QComboBox, pick-only drop-down list
  EditList,   // QComboBox, editable
  Option,     // QRadioButton; one group per parent
  Check,      // QCheckBox
  Frame,      // QGroupBox with its caption
  PlainFrame, // QFrame without border or caption
  ListView,   // QTreeWidget, report view; items are the column headers, "|" between them
  Picture,    // PictureBox (drawing surface)
  Shape,      // ShapeWidget, a filled rectangle
  Line,       // LineWidget; left/top/width/height hold x1, y1, x2, y2 in the parent's twips
  Image,      // QLabel showing a picture
  Timer,      // QTimer; width holds the interval in ms
};

struct FontSpec {
  const char* family = nullptr;  // nullptr: the window's font
  double points = 0;             // 0: the family's default size
  bool bold = false;
};

// The frames' own font: their captions in 宋体 9 pt bold.
inline constexpr FontSpec kSong9Bold{"宋体", 9, true};

inline constexpr uint32_t kNoColor = 0xFFFFFFFFu;

// One control of a window's table. Text in UTF-8; colours &HBBGGRR (system colours &H800000xx).
struct ControlDef {
  const char* name;
  Kind kind;
  const char* parent = nullptr;  // the frame it sits in; nullptr: the window
  const char* caption = "";
  int left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  bool enabled = true;
  FontSpec font = {};
  const char* items = nullptr;  // list items or column headers, "|" between them
  uint32_t foreColor = kNoColor;
  uint32_t backColor = kNoColor;
  const char* tip = nullptr;
  bool centred = false;
  bool multiLine = false;
  bool checked = false;  // options and check boxes chosen at design
  bool sorted = false;   // lists that keep their items in order as they are added
  bool dotted = false;   // lines drawn dotted
};

QColor VbColor(uint32_t value);
// Colours set by the program, kept on the control so that the program can read them back.
void SetForeColor(QWidget* w, uint32_t color);
void SetBackColor(QWidget* w, uint32_t color);
uint32_t ForeColorOf(const QWidget* w);  // kNoColor when never set
uint32_t BackColorOf(const QWidget* w);
inline constexpr uint32_t kButtonTextColor = 0x80000012u;
inline constexpr uint32_t kWindowBackColor = 0x80000005u;
inline constexpr uint32_t kInactiveTitleColor = 0x80000003u;
inline constexpr uint32_t kInactiveBorderColor = 0x8000000Bu;
inline constexpr uint32_t kButtonFaceColor = 0x8000000Fu;

// A control name the window's table does not declare, or a control asked for as a kind it is
// not. It is a fault in the program (a misspelt name, a table out of step with the code), never
// a consequence of input, so it stops the operation at once instead of letting it act on nothing.
class ControlError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A window built from its table: every control found by its name, places kept in twips.
// Every lookup and setter throws ControlError for a name the table does not hold.
class Form {
 public:
  explicit Form(QWidget* host) : host_(host) {}
  void Build(std::span<const ControlDef> table);

  QWidget* Host() const { return host_; }
  QWidget* Widget(const QString& name) const;
  // The control as the Qt class it is used as; throws when it is another kind.
  template <class W>
  W* Get(const QString& name) const {
    QWidget* w = Widget(name);
    if (auto* typed = qobject_cast<W*>(w)) return typed;
    throw ControlError(WrongKind(name, W::staticMetaObject.className(), w));
  }
  QTimer* Timer(const QString& name) const;
  bool Has(const QString& name) const { return widgets_.contains(name) || timers_.contains(name); }

  // Place and size in twips, exact even where twips are not whole pixels.
  QRect Twips(const QString& name) const;
  void SetTwips(const QString& name, const QRect& twips);
  void SetLeft(const QString& name, int v);
  void SetTop(const QString& name, int v);
  void SetWidth(const QString& name, int v);
  void SetHeight(const QString& name, int v);

  void SetVisible(const QString& name, bool visible);
  bool IsVisible(const QString& name) const;  // the control's own Visible, whatever its parents
  void SetEnabled(const QString& name, bool enabled);

 private:
  static std::string WrongKind(const QString& name, const char* wanted, const QWidget* w);

  QWidget* host_;
  QHash<QString, QWidget*> widgets_;
  QHash<QString, QTimer*> timers_;
};

void SetTwipsGeometry(QWidget* w, const QRect& twips);
QRect TwipsGeometry(const QWidget* w);

// Text of a box or caption with CR LF line breaks; the one place Qt's line breaks are converted.
// Both throw ControlError for a control that has no text (a picture, a shape, a list view).
QString BoxText(const QWidget* w);
void SetBoxText(QWidget* w, const QString& text);
QString ToQtBreaks(const QString& text);
QString FromQtBreaks(const QString& text);

}  // namespace capdesk

namespace capdesk {

// A window's outer size in twips, as the program counts it; the client area is what is left
// inside the border and title bar.
inline constexpr int kBorderPx = 3;
inline constexpr int kTitlePx = 24;
void SetWindowTwips(QWidget* window, int width, int height);
QSize WindowTwips(const QWidget* window);
void SetWindowPosTwips(QWidget* window, int left, int top);
QPoint WindowPosTwips(const QWidget* window);

}  // namespace capdesk
