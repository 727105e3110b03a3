#pragma once
#include <QWidget>
#include <functional>

namespace capdesk {

// A control's Click for controls without a clicked signal of their own (labels, shapes):
// a left-button release inside it.
void OnClick(QWidget* w, std::function<void()> handler);
// A control's MouseMove: every move of the pointer over the control itself, buttons up or down.
void OnMouseMove(QWidget* w, std::function<void()> handler);

}  // namespace capdesk
