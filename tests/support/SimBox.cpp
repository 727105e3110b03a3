/*
 * Answers the simulated line's writes for the present addresses by scheduling a one-byte reply
 * delayMs later.
 */
#include "tests/support/SimBox.h"

namespace capdesk::test {

SimBox::SimBox(SimLine& line, std::set<int> addresses) : present(std::move(addresses)) {
  // Captures this, so the SimBox must outlive the line's writes; it replaces any earlier onWrite.
  line.onWrite = [this](SimLine& l, const Bytes& w) { OnWrite(l, w); };
}

void SimBox::OnWrite(SimLine& line, const Bytes& w) {
  // Only six-byte frames starting 5Ah 5Bh are looked at; byte 2 is the address.
  if (w.size() != 6 || w[0] != 0x5A || w[1] != 0x5B) return;
  const bool presence = w[3] == 0x16 && w[4] == 0x01 && w[5] == 0x02;
  const bool probe = w[3] == 0x12 && w[4] == 0x00 && w[5] == 0x00;
  // Presence queries are counted even for absent addresses, which get no reply.
  if (presence) ++presenceQueries;
  if (!(presence || probe) || !present.contains(w[2])) return;
  const auto other = answersWith.find(w[2]);
  const int answer = other == answersWith.end() ? w[2] : other->second;
  line.ArriveAfter(Bytes{static_cast<uint8_t>(answer)}, delayMs);
}

}  // namespace capdesk::test
