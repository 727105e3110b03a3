/*
 * Simulates a serial line on a virtual clock. Writes are recorded and counted in written_, and the
 * lineTakes rule says how many bytes the line has taken by now (taken_). The difference is held
 * output, and movedAt_ marks the last progress, so Stalled and SendHeld can tell a line that
 * stopped taking. Arriving bytes wait in a time-ordered map until a read delivers the ones that
 * are due into in_.
 */
#include "tests/support/SimLine.h"

#include <algorithm>

namespace capdesk::test {

std::vector<Bytes> SimLine::WrittenFrames() const {
  std::vector<Bytes> out;
  for (const auto& w : writes) out.push_back(w.bytes);
  return out;
}

Bytes SimLine::AllWritten() const {
  Bytes out;
  for (const auto& w : writes) out.insert(out.end(), w.bytes.begin(), w.bytes.end());
  return out;
}

void SimLine::Arrive(const Bytes& bytes, int64_t atMs) { arriving_.emplace(atMs, bytes); }

OpenResult SimLine::Open(const QString& path, int baud) {
  const OpenResult r = openRule ? openRule(path) : OpenResult::Ok;
  if (r != OpenResult::Ok) return r;
  opens.push_back({path, baud, clock_.NowMs()});
  open_ = true;
  baud_ = baud;
  return r;
}

bool SimLine::Close() {
  if (!open_) return true;
  SendAllHeld(*this, kLineWaitStepMs);
  // After SendAllHeld, the close reports whether nothing was still held; whatever is held is then
  // cut from writes.
  const bool handedOver = HeldBytes() == 0;
  DiscardOutput();
  Shut();
  return handedOver;
}

void SimLine::DiscardOutput() {
  // Held bytes are the tail of what was written, so they are cut from the last writes backwards:
  // writes of 4 and 3 bytes with 5 held leave a single write of 2 bytes.
  for (size_t held = HeldBytes(); held > 0 && !writes.empty();) {
    Bytes& last = writes.back().bytes;
    const size_t cut = std::min(held, last.size());
    last.resize(last.size() - cut);
    held -= cut;
    if (last.empty()) writes.pop_back();
  }
  // written_ drops to taken_, so HeldBytes is 0 afterwards.
  written_ = taken_;
}

void SimLine::Shut() {
  open_ = false;
  ++closes;
  in_.clear();
  arriving_.clear();
}

bool SimLine::Write(const Bytes& bytes) {
  if (!open_ || goneOnWrite) return false;
  writes.push_back({clock_.NowMs(), bytes, baud_});
  // Held output that starts from nothing starts the stall timer at this write, not at the last
  // progress.
  if (HeldBytes() == 0) movedAt_ = clock_.NowMs();
  written_ += bytes.size();
  LineTakes();
  // onWrite runs after the write is recorded and counted, so a box can schedule its answer from
  // there.
  if (onWrite) onWrite(*this, bytes);
  return true;
}

void SimLine::LineTakes() {
  // lineTakes gives a running total, capped at written_; taken_ never goes back, and movedAt_
  // moves only on progress.
  const size_t can = lineTakes ? std::min(written_, lineTakes(clock_.NowMs())) : written_;
  if (can <= taken_) return;
  taken_ = can;
  movedAt_ = clock_.NowMs();
}

size_t SimLine::TakenBytes() {
  LineTakes();
  return taken_;
}

void SimLine::StopTakingAfter(size_t more) {
  const size_t limit = TakenBytes() + more;
  // The limit is fixed now: with 10 bytes taken and more = 3, the line reports 13 at any time.
  lineTakes = [limit](int64_t) { return limit; };
}

size_t SimLine::HeldBytes() { return written_ - TakenBytes(); }

bool SimLine::SendHeld(int ms) {
  // Advances 1 ms at a time until ms have passed, nothing is held, or there has been no progress
  // for StallLimitMs; it returns whether the line is open, not whether it emptied.
  for (int waited = 0; waited < ms && HeldBytes() > 0 && clock_.NowMs() - movedAt_ < StallLimitMs(); ++waited)
    clock_.Advance(1);
  return open_;
}

bool SimLine::Stalled() { return HeldBytes() > 0 && clock_.NowMs() - movedAt_ >= StallLimitMs(); }

void SimLine::Deliver() {
  // Bytes due at or before now join in_ in time order; arrivals at the same time keep the order in
  // which they were scheduled.
  while (!arriving_.empty() && arriving_.begin()->first <= clock_.NowMs()) {
    const Bytes& b = arriving_.begin()->second;
    in_.insert(in_.end(), b.begin(), b.end());
    arriving_.erase(arriving_.begin());
  }
}

bool SimLine::InCount(long* count) {
  Deliver();
  *count = static_cast<long>(in_.size());
  return open_;
}

Bytes SimLine::TakeAll() {
  Deliver();
  Bytes out;
  out.swap(in_);
  return out;
}

Bytes SimLine::Take(size_t n) {
  Deliver();
  return TakeFront(in_, n);
}

void SimLine::DiscardInput() {
  Deliver();
  in_.clear();
}

bool SimLine::OutCount(long* count) {
  *count = (outputWaiting ? outputWaiting() : stuckOutput) + static_cast<long>(HeldBytes());
  return open_;
}

void SimLine::WaitForInput(int ms) {
  // Jumps to the first arrival if it falls within ms, so the wait ends as soon as a byte is due;
  // otherwise the whole ms passes.
  if (!arriving_.empty() && arriving_.begin()->first <= clock_.NowMs() + ms) {
    clock_.AdvanceTo(arriving_.begin()->first);
  } else {
    clock_.Advance(ms);
  }
}

}  // namespace capdesk::test
