/*
 * Gives lists and options a Click that also fires when the current choice is picked again. A
 * handler object parented to the widget runs the callback on the widget's change signal. ClickList
 * and ClickOption either change the choice and let that signal run the callback, or run every such
 * handler found among the widget's children.
 */
#include "common/ListClick.h"

#include <QVariant>

namespace capdesk {
namespace {

// The handler lives on the list itself, so a pick of the same item can raise it directly.
class ClickHandler : public QObject {
 public:
  ClickHandler(QComboBox* list, std::function<void(int)> handler) : QObject(list), handler_(std::move(handler)) {
    setObjectName("ListClickHandler");
    connect(list, &QComboBox::currentIndexChanged, this, [this](int i) { handler_(i); });
  }
  void Run(int index) { handler_(index); }

 private:
  std::function<void(int)> handler_;
};

}  // namespace

void OnListClick(QComboBox* list, std::function<void(int index)> handler) { new ClickHandler(list, std::move(handler)); }

void ClickList(QComboBox* list, int index) {
  // A changed index raises currentIndexChanged, so running the handler here as well would call it
  // twice.
  if (list->currentIndex() != index) {
    list->setCurrentIndex(index);
    return;
  }
  for (QObject* child : list->children())
    if (auto* h = dynamic_cast<ClickHandler*>(child)) h->Run(index);
}

}  // namespace capdesk

#include <QRadioButton>

namespace capdesk {
namespace {

class OptionHandler : public QObject {
 public:
  OptionHandler(QRadioButton* option, std::function<void()> handler) : QObject(option), handler_(std::move(handler)) {
    setObjectName("OptionClickHandler");
    // Only turning on counts, so the option that turns off on a switch stays silent.
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      if (on) handler_();
    });
  }
  void Run() { handler_(); }

 private:
  std::function<void()> handler_;
};

}  // namespace

void OnOptionClick(QRadioButton* option, std::function<void()> handler) { new OptionHandler(option, std::move(handler)); }

void ClickOption(QRadioButton* option) {
  if (!option->isChecked()) {
    option->setChecked(true);
    return;
  }
  for (QObject* child : option->children())
    if (auto* h = dynamic_cast<OptionHandler*>(child)) h->Run();
}

}  // namespace capdesk
