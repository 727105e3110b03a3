#pragma once
#include <QEvent>

namespace capdesk {

// What the operator does to a window: a click, a key, the wheel, a move of the pointer or a
// touch, a drag and drop. A close, a paint or a timer is none of it.
bool IsOperatorInput(QEvent::Type type);

// Keeps every window of the program from taking the operator's input for as long as it lives:
// what comes meanwhile is dropped, as a modal box drops what is meant for the windows it blocks.
class ProgramInputHold {
 public:
  ProgramInputHold();
  ~ProgramInputHold();
  ProgramInputHold(const ProgramInputHold&) = delete;
  ProgramInputHold& operator=(const ProgramInputHold&) = delete;

 private:
  class Filter;
  Filter* filter_;
};

}  // namespace capdesk
