#pragma once
#include <map>
#include <set>

#include "tests/support/SimLine.h"

namespace capdesk::test {

// Boxes on a simulated line: each present address answers its presence query (16h) and its
// address probe (12h) with its own address, after a few milliseconds. A box can be made to
// answer with another byte.
class SimBox {
 public:
  explicit SimBox(SimLine& line, std::set<int> present = {});
  std::set<int> present;
  std::map<int, int> answersWith;  // address -> the byte it answers instead of its own
  int delayMs = 5;
  int presenceQueries = 0;

 private:
  void OnWrite(SimLine& line, const Bytes& write);
};

}  // namespace capdesk::test
