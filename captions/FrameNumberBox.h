#pragma once
#include <optional>

#include "devices/App.h"

namespace capdesk {

// A number box whose value goes into a frame field, with the messages for a text that gives
// no value the field can carry (not a number; negative or above the field's maximum).
struct FrameNumberBox {
  const char* name;
  int maximum;
  const char* notNumber;
  const char* outOfRange;
};

// The box's value, or nullopt after its message (title "错误", error icon).
std::optional<int> FrameNumberValue(App& app, const FrameNumberBox& box);

}  // namespace capdesk
