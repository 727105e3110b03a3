#pragma once
#include <cstdint>
#include <optional>

namespace capdesk {

// The send mode, a position of the send-mode list: whether the send button sends the send box's
// text as a scroll caption or as a static one, and in which of the box's two built-in fonts.
class SendMode {
 public:
  enum Value : uint8_t { ScrollLarge, ScrollSmall, StaticLarge, StaticSmall };
  constexpr SendMode(Value value) : value_(value) {}
  // The mode at a list position; none outside 0-3.
  static constexpr std::optional<SendMode> AtIndex(int index) {
    if (index < ScrollLarge || index > StaticSmall) return std::nullopt;
    return SendMode(static_cast<Value>(index));
  }

  constexpr int Index() const { return value_; }
  constexpr bool IsScroll() const { return value_ == ScrollLarge || value_ == ScrollSmall; }
  constexpr bool IsStatic() const { return !IsScroll(); }
  // CharSize of the mode's font: 0 large (48-dot), 1 small (32-dot).
  constexpr uint8_t CharSize() const { return value_ == ScrollSmall || value_ == StaticSmall ? 1 : 0; }
  // The kind byte of the auto-close time (24h): 1 for scroll captions, 0 for static ones.
  constexpr uint8_t CloseKind() const { return IsScroll() ? 1 : 0; }

  friend constexpr bool operator==(SendMode, SendMode) = default;

 private:
  Value value_;
};

inline constexpr SendMode kSendModes[] = {SendMode::ScrollLarge, SendMode::ScrollSmall, SendMode::StaticLarge,
                                          SendMode::StaticSmall};

}  // namespace capdesk
