#pragma once
#include <QString>
#include <cstdint>

#include "common/Bytes.h"
#include "devices/App.h"

namespace capdesk {

// The verification queries: after data has been sent, each box of the send target is asked
// (90h 55h sub-code) for its checksum and count of what arrived, and the boxes whose figures
// differ from the PC's are listed. The family runs only while Check8 is checked; each member
// runs inside the operation of the sender that calls it.

// The sub-codes: what a query verifies.
enum VerifySubCode : uint8_t {
  kVerifyScrollText = 0x00,
  kVerifyScrollLines = 0x01,
  kVerifyDataBlock = 0x02,
  kVerifyScrollParams = 0x04,
  kVerifyAck = 0x05,
};

// What a box answers to the acknowledgement query, and nothing else does.
inline const Bytes kVerifyAckReply = {0x06, 0x55, 0xAA};

// The sum (modulo 256) and the count worked out on the PC for one query.
struct VerifyFigures {
  uint8_t subCode;
  int sum = 0;
  int count = 0;
};

// Runs one member of the family: the queries to the send target, the report, the closing 19h 10.
void RunVerification(App& app, const VerifyFigures& figures);
// Whether a reply (ReplyText) carries the figures; "Err" never does.
bool VerifyPasses(const QString& reply, const VerifyFigures& figures);
// The sum of bytes modulo 256.
int ByteSum(const Bytes& bytes);

// The members that need nothing but bytes; the scroll text's two are with the scroll captions.
void VerifyScrollParams(App& app, const Bytes& block);  // the 13-byte block of 20h
void VerifyDataBlock(App& app, const Bytes& SendBuffer);  // the send buffer of the last download
void VerifyAck(App& app);

// Waits for the reply to the query X just written: up to ten 301 ms waits, each time-out
// followed by X written again. The reply, or "Err".
QString JiaoYan6T(App& app, const Bytes& X);

// Command 19h 10h to the send target, sent after a verification.
void SendCaption19h10(App& app);

}  // namespace capdesk
