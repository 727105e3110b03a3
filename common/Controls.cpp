/*
 * Builds a window's controls from a declarative table and gives access to them by name, keeping
 * their places in twips. Form::Build makes each widget through MakeWidget, or a QTimer for a timer
 * entry. It then places the widget with SetTwipsGeometry, applies its font and colours through
 * ApplyLook, and registers it by name. After that, lookups throw ControlError for an unknown name
 * or a wrong kind. Helpers translate the table's conventions, CR LF breaks and &HBBGGRR colours,
 * to Qt's. The exact twips rectangles and raw colour values are kept as widget properties, so they
 * read back without pixel rounding.
 */
#include "common/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <vector>

#include "common/Widgets.h"

namespace capdesk {

// System indexes not listed here fall back to the button face grey.
QColor VbColor(uint32_t value) {
  if (value & 0x80000000u) {
    // A value with the top bit set names a system colour by its index in the low byte.
    switch (value & 0xFF) {
      case 0x0F: return QColor(240, 240, 240);  // button face
      case 0x12: return QColor(0, 0, 0);        // button text
      case 0x03: return QColor(191, 205, 219);  // inactive title bar
      case 0x05: return QColor(255, 255, 255);  // window background
      case 0x0B: return QColor(244, 247, 252);  // inactive border
      case 0x08: return QColor(0, 0, 0);        // window text
      default: return QColor(240, 240, 240);
    }
  }
  // Without the top bit the value is &HBBGGRR, so red is the low byte: 0x00FF8000 gives red 0,
  // green 128 and blue 255.
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// CR LF pairs are replaced first so each becomes one newline; replacing lone CRs first would turn
// a CR LF into two newlines.
QString ToQtBreaks(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace('\r', '\n');
  return t;
}

// Paragraph separators become LF, and existing CR LF pairs collapse to LF so they are not doubled.
// Every LF then becomes CR LF, so "a\r\nb\nc" ends as "a\r\nb\r\nc".
QString FromQtBreaks(const QString& text) {
  QString t = text;
  t.replace(QChar(0x2029), '\n');
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return t;
}

// The exact twips rectangle is stored as a property so TwipsGeometry returns it unchanged after
// conversion to pixels. A negative pixel width or height is clamped to zero.
void SetTwipsGeometry(QWidget* w, const QRect& twips) {
  w->setProperty("twips", twips);
  w->setGeometry(TwipsToPx(twips.x()), TwipsToPx(twips.y()), std::max(0, TwipsToPx(twips.width())),
                 std::max(0, TwipsToPx(twips.height())));
}

// Returns a null QRect for a widget that was never placed through SetTwipsGeometry, such as a
// line.
QRect TwipsGeometry(const QWidget* w) { return w->property("twips").toRect(); }

namespace {

std::string Quoted(const QString& name) { return '"' + name.toStdString() + '"'; }

// Declared noreturn so that BoxText and SetBoxText need nothing after their last call to it.
[[noreturn]] void ThrowNoText(const QWidget* w) {
  throw ControlError("control " + Quoted(w ? w->objectName() : QStringLiteral("(none)")) + " has no text");
}

}  // namespace

// The first cast that matches decides. Multi-line kinds and labels are converted to CR LF breaks;
// single-line edits, combos, buttons and frame titles are returned as they are.
QString BoxText(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return FromQtBreaks(e->toPlainText());
  if (auto* e = qobject_cast<const QTextEdit*>(w)) return FromQtBreaks(e->toPlainText());
  if (auto* e = qobject_cast<const QComboBox*>(w)) return e->currentText();
  if (auto* e = qobject_cast<const QLabel*>(w)) return FromQtBreaks(e->text());
  if (auto* e = qobject_cast<const QAbstractButton*>(w)) return e->text();
  if (auto* e = qobject_cast<const QGroupBox*>(w)) return e->title();
  ThrowNoText(w);
}

// Merges a centred alignment into every block of the document and leaves the blocks' other formats
// as they are.
static void CentreAll(QTextEdit* e) {
  QTextCursor c(e->document());
  c.select(QTextCursor::Document);
  QTextBlockFormat f;
  f.setAlignment(Qt::AlignHCenter);
  c.mergeBlockFormat(f);
}

void SetBoxText(QWidget* w, const QString& text) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->setText(text);
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->setPlainText(ToQtBreaks(text));
  if (auto* e = qobject_cast<QTextEdit*>(w)) {
    e->setPlainText(ToQtBreaks(text));
    // The centring is applied again after each new text, so a box marked centred stays centred
    // whenever its text is set.
    if (e->property("centred").toBool()) CentreAll(e);
    return;
  }
  if (auto* e = qobject_cast<QComboBox*>(w)) {
    // An editable combo takes any text. A pick-only combo changes its choice only when the text
    // matches an item, and otherwise keeps its current one.
    if (e->isEditable()) return e->setEditText(text);
    const int i = e->findText(text);
    if (i >= 0) e->setCurrentIndex(i);
    return;
  }
  if (auto* e = qobject_cast<QLabel*>(w)) return e->setText(ToQtBreaks(text));
  if (auto* e = qobject_cast<QAbstractButton*>(w)) return e->setText(text);
  if (auto* e = qobject_cast<QGroupBox*>(w)) return e->setTitle(text);
  ThrowNoText(w);
}

// Sets all three text roles so the colour shows on labels, edits and buttons alike. It stores the
// raw value, so ForeColorOf gives back system-colour codes unchanged.
void SetForeColor(QWidget* w, uint32_t color) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, VbColor(color));
  pal.setColor(QPalette::Text, VbColor(color));
  pal.setColor(QPalette::ButtonText, VbColor(color));
  w->setPalette(pal);
  w->setProperty("foreColor", color);
}

void SetBackColor(QWidget* w, uint32_t color) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, VbColor(color));
  pal.setColor(QPalette::Base, VbColor(color));
  pal.setColor(QPalette::Button, VbColor(color));
  w->setPalette(pal);
  // Without auto-fill the Window role is not painted behind the widget, so the new back colour
  // would not show.
  w->setAutoFillBackground(true);
  w->setProperty("backColor", color);
  // ShapeWidget paints with its own fill field, so the field is updated and the shape repainted.
  if (auto* s = qobject_cast<ShapeWidget*>(w)) {
    s->fill = VbColor(color);
    s->update();
  }
}

uint32_t ForeColorOf(const QWidget* w) {
  const QVariant v = w->property("foreColor");
  return v.isValid() ? v.toUInt() : kNoColor;
}

uint32_t BackColorOf(const QWidget* w) {
  const QVariant v = w->property("backColor");
  return v.isValid() ? v.toUInt() : kNoColor;
}

namespace {

QWidget* Opaque(QWidget* w) {
  w->setAutoFillBackground(true);
  return w;
}

// Splitting on "|" gives list entries for combos and column headers for list views. Timers get no
// widget because Build handles them before it calls here.
QWidget* MakeWidget(const ControlDef& d, QWidget* parent) {
  const QString caption = QString::fromUtf8(d.caption);
  QStringList items = d.items ? QString::fromUtf8(d.items).split('|') : QStringList();
  switch (d.kind) {
    case Kind::Button: return new QPushButton(caption, parent);
    case Kind::Label: {
      auto* l = new QLabel(ToQtBreaks(caption), parent);
      l->setWordWrap(true);
      l->setAlignment((d.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
      return l;
    }
    case Kind::Text: {
      auto* e = new QLineEdit(caption, parent);
      if (d.centred) e->setAlignment(Qt::AlignCenter);
      return e;
    }
    case Kind::MultiText: {
      auto* e = new QPlainTextEdit(ToQtBreaks(caption), parent);
      return e;
    }
    case Kind::RichText: {
      auto* e = new QTextEdit(parent);
      e->setAcceptRichText(false);
      e->setProperty("centred", d.centred);
      // The centred property is set before the text, so SetBoxText centres a centred box from the
      // start.
      SetBoxText(e, QString::fromUtf8(d.caption));
      return e;
    }
    case Kind::List:
    case Kind::EditList: {
      auto* c = new QComboBox(parent);
      c->setEditable(d.kind == Kind::EditList);
      c->setProperty("sorted", d.sorted);
      // Sorted lists sort their design-time items before adding them, and the flag is also kept on
      // the combo.
      if (d.sorted) items.sort();
      c->addItems(items);
      // No item is chosen at first; an editable list then shows the caption as its text.
      c->setCurrentIndex(-1);
      if (c->isEditable()) c->setEditText(caption);
      return c;
    }
    case Kind::Option: {
      auto* o = new QRadioButton(caption, parent);
      o->setChecked(d.checked);
      return o;
    }
    case Kind::Check: {
      auto* c = new QCheckBox(caption, parent);
      c->setChecked(d.checked);
      return c;
    }
    // Frames are opaque: what lies behind a frame (a send button behind an editor panel) is hidden.
    case Kind::Frame: return Opaque(new QGroupBox(caption, parent));
    case Kind::PlainFrame: return Opaque(new QFrame(parent));
    case Kind::ListView: {
      auto* t = new QTreeWidget(parent);
      t->setRootIsDecorated(false);
      t->setColumnCount(static_cast<int>(items.size()));
      t->setHeaderLabels(items);
      t->header()->setStretchLastSection(true);
      return t;
    }
    case Kind::Picture: return new PictureBox(parent);
    case Kind::Shape: return new ShapeWidget(parent);
    case Kind::Line: return new LineWidget(parent);
    case Kind::Image: return new QLabel(parent);
    case Kind::Timer: return nullptr;
  }
  return nullptr;
}

void ApplyLook(const ControlDef& d, QWidget* w, const QWidget* host) {
  // A font is set when the definition gives any font field or the control sits in a frame. Fields
  // left unset keep the host's family and size, but bold always comes from the definition.
  const bool ownFont = d.font.family || d.font.points > 0 || d.font.bold;
  // A control in a frame takes the window's font, not the frame's: a bold frame has a bold
  // caption only.
  if (ownFont || d.parent) {
    QFont f = host->font();
    f.setFamily(d.font.family ? QString::fromUtf8(d.font.family) : f.family());
    f.setPointSizeF(d.font.points > 0 ? d.font.points : f.pointSizeF());
    f.setBold(d.font.bold);
    w->setFont(f);
  }
  // A colour equal to kNoColor is left at the palette default and not stored, so ForeColorOf and
  // BackColorOf keep reporting kNoColor.
  if (d.foreColor != kNoColor) SetForeColor(w, d.foreColor);
  if (d.backColor != kNoColor) SetBackColor(w, d.backColor);
  if (d.tip) w->setToolTip(QString::fromUtf8(d.tip));
}

}  // namespace

// Names must be unique across widgets and timers alike. A frame must come earlier in the table
// than the controls inside it, because Widget throws for a name not yet registered.
void Form::Build(std::span<const ControlDef> table) {
  std::vector<QWidget*> windowless;
  for (const ControlDef& d : table) {
    const QString name = QString::fromUtf8(d.name);
    if (Has(name)) throw ControlError("control " + Quoted(name) + " declared twice");
    if (d.kind == Kind::Timer) {
      // Timers are parented to the host even when the entry names a frame, and they get no
      // geometry.
      auto* t = new QTimer(host_);
      t->setObjectName(name);
      t->setInterval(d.width);
      timers_.insert(name, t);
      continue;
    }
    QWidget* parent = d.parent ? Widget(QString::fromUtf8(d.parent)) : host_;
    QWidget* w = MakeWidget(d, parent);
    w->setObjectName(name);
    if (d.kind == Kind::Line) {
      auto* line = static_cast<LineWidget*>(w);
      // Lines take their two ends from the four position fields, not a rectangle, so no twips
      // property is stored for them.
      line->SetEnds(d.left, d.top, d.width, d.height);
      if (d.dotted) line->style = Qt::DotLine;
    } else {
      SetTwipsGeometry(w, QRect(d.left, d.top, d.width, d.height));
    }
    ApplyLook(d, w, host_);
    w->setEnabled(d.enabled);
    w->setVisible(d.visible);
    // Shapes and lines take no mouse events: what lies under them gets the clicks and moves.
    if (d.kind == Kind::Shape || d.kind == Kind::Line) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (d.kind == Kind::Shape || d.kind == Kind::Line || d.kind == Kind::Label || d.kind == Kind::Image)
      windowless.push_back(w);
    widgets_.insert(name, w);
  }
  // Windowless controls lie behind every control with a window of its own, and among
  // themselves keep the table's order (a label declared after its shape stands on it).
  for (auto it = windowless.rbegin(); it != windowless.rend(); ++it) (*it)->lower();
}

QWidget* Form::Widget(const QString& name) const {
  if (QWidget* w = widgets_.value(name)) return w;
  // Timers live only in timers_, so a timer name gets its own message instead of "no control".
  if (timers_.contains(name)) throw ControlError("control " + Quoted(name) + " is a timer, not a widget");
  const QString window = host_->objectName();
  throw ControlError("no control " + Quoted(name) + " in the window" + (window.isEmpty() ? "" : " " + Quoted(window)));
}

QTimer* Form::Timer(const QString& name) const {
  if (QTimer* t = timers_.value(name)) return t;
  // For a widget name, WrongKind names the widget's class. For a name that is neither a widget nor
  // a timer, Widget throws its "no control" error first.
  throw ControlError(WrongKind(name, "QTimer", Widget(name)));
}

std::string Form::WrongKind(const QString& name, const char* wanted, const QWidget* w) {
  return "control " + Quoted(name) + " is a " + w->metaObject()->className() + ", not a " + wanted;
}

QRect Form::Twips(const QString& name) const { return TwipsGeometry(Widget(name)); }

void Form::SetTwips(const QString& name, const QRect& twips) { SetTwipsGeometry(Widget(name), twips); }
// Each setter reads the stored twips rectangle, changes one value and writes it back. moveLeft and
// moveTop keep the size, while setWidth and setHeight keep the position.
void Form::SetLeft(const QString& name, int v) {
  QRect r = Twips(name);
  r.moveLeft(v);
  SetTwips(name, r);
}
void Form::SetTop(const QString& name, int v) {
  QRect r = Twips(name);
  r.moveTop(v);
  SetTwips(name, r);
}
void Form::SetWidth(const QString& name, int v) {
  QRect r = Twips(name);
  r.setWidth(v);
  SetTwips(name, r);
}
void Form::SetHeight(const QString& name, int v) {
  QRect r = Twips(name);
  r.setHeight(v);
  SetTwips(name, r);
}

void Form::SetVisible(const QString& name, bool visible) { Widget(name)->setVisible(visible); }
// isHidden reads the control's own flag, whereas isVisible would be false whenever a parent frame
// is hidden.
bool Form::IsVisible(const QString& name) const { return !Widget(name)->isHidden(); }
void Form::SetEnabled(const QString& name, bool enabled) { Widget(name)->setEnabled(enabled); }

}  // namespace capdesk

namespace capdesk {

void SetWindowTwips(QWidget* window, int width, int height) {
  window->setProperty("windowTwips", QSize(width, height));
  // The stored size is the outer size. The client area is W − 6 px wide for an outer width of W px
  // and H − 27 px high for an outer height of H px, each at least 1.
  window->resize(std::max(1, TwipsToPx(width) - 2 * kBorderPx), std::max(1, TwipsToPx(height) - kTitlePx - kBorderPx));
}

QSize WindowTwips(const QWidget* window) { return window->property("windowTwips").toSize(); }

void SetWindowPosTwips(QWidget* window, int left, int top) {
  window->setProperty("windowPosTwips", QPoint(left, top));
  window->move(TwipsToPx(left), TwipsToPx(top));
}

QPoint WindowPosTwips(const QWidget* window) {
  const QVariant v = window->property("windowPosTwips");
  if (v.isValid()) return v.toPoint();
  // When no twips position was stored, the widget's pixel position is scaled by kTwipsPerPixel.
  return QPoint(window->x() * kTwipsPerPixel, window->y() * kTwipsPerPixel);
}

}  // namespace capdesk
