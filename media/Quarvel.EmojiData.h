#pragma once
// The emoji picker's built-in table as one text: 8 category header lines ("#" name "|" icon) and
// 541 entry lines (emoji "|" name "|" keywords, "|t" for an emoji that takes a skin tone), joined
// by single LFs. Read by Quarvel.EmojiPicker.

class QString;

namespace Quarvel {

QString GetBuiltInEmojiText();

} // namespace Quarvel
