#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "common/Bytes.h"
#include "devices/App.h"

namespace capdesk {

// The box's own font library, replaced from a file in two steps: Command20 prepares the box
// (90h) and leaves the port open on its go-ahead; Command18 sends the 51 blocks (91h).
// Every frame goes to the broadcast address.
void Command20Click(App& app);
void Command18Click(App& app);

// Command13: one 48 x 48 glyph (48h) for the code of Text6's first character, from gai.txt
// ("修改", index 0) or backup_char.txt ("恢复", index 1).
void Command13Click(App& app, int index);

// The 288 bytes of a glyph listing's lines: gai.txt is an assembler listing, backup_char.txt
// plain hex digits. nullopt when the lines give no 576 hex digits.
std::optional<Bytes> GlyphCellOf(const QStringList& lines, bool fromListing);

inline constexpr int kFontBlocks = 51;
inline constexpr int kFontBlockBytes = 4096;
inline constexpr int kFontLibraryBytes = kFontBlocks * kFontBlockBytes;  // 208896
inline constexpr int kGlyphBytes = 288;

void AttachFontLibrary(App& app);

}  // namespace capdesk
