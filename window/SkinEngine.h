#pragma once
#include <cstdint>
#include <vector>

namespace capdesk {

// The skin layer: one property and two methods, reached by their dispatch numbers as the
// program's start-up calls them. The property picks the skin, the first method loads it and
// the second applies it to the application (one Qt style).
class SkinEngine {
 public:
  static constexpr uint32_t kSkinNumber = 0x6803000A;
  static constexpr uint32_t kLoadSkin = 0x6003000C;
  static constexpr uint32_t kApplySkin = 0x6003000B;

  void SetProperty(uint32_t dispatchNumber, int32_t value);
  void Invoke(uint32_t dispatchNumber);

  struct Call {
    uint32_t dispatchNumber;
    int32_t value;
  };
  const std::vector<Call>& Calls() const { return calls_; }

 private:
  int32_t skin_ = 0;
  bool loaded_ = false;
  std::vector<Call> calls_;
};

}  // namespace capdesk
