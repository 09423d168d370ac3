#include "devices/keytables.h"

#include "devices/keycodes.h"

namespace ostrel {

namespace {

// Keys whose scan code goes to the scan path whatever character they carry:
// keypad "*", "-" and "+".
constexpr bool scanonly(uint8_t scan) { return scan == 55 || scan == 74 || scan == 78; }

constexpr uint8_t kEnhancedPrefix = 224;  // the separate cursor keys and the keypad Enter/slash
constexpr uint8_t kPadSlash = 225;

}  // namespace

int translatekeystroke(const KeyTables& t, KeyStroke stroke) {
  uint8_t character = stroke.character;
  uint8_t scan = stroke.scan;
  // A typed character with no byte of its own is no key of the tables: not
  // the NUL that character 0 would type.
  if (scan == 0 && character == 0 && stroke.text != 0) return key::kText;
  // A character entered with Alt and the numeric keypad is taken as it is.
  if (scan == 0) return character;
  if (character == kEnhancedPrefix) character = 0;
  bool scanpath = character == 0 || scanonly(scan);
  if (scan == kEnhancedPrefix) {
    scanpath = true;
    if (character == '/') scan = kPadSlash;  // keypad "/" differs from keypad Enter
  }
  if (!scanpath) {
    const uint8_t function = t.chartofunction[character];
    return function != 0 ? key::kFunction + function : t.chartochar[character];
  }
  const uint8_t typed = t.scantochar[scan];
  return typed != 0 ? typed : key::kFunction + t.scantofunction[scan];
}

}  // namespace ostrel
