/*
 * Turns bytes into base64 text and back, three bytes against four characters at a time. Both
 * directions cut their input into groups and append each group's result to one string. Decoding
 * looks characters up in a table that is built from the encoding alphabet at compile time.
 */
#include "drawing/graphic/base64.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace SnapshotLib::Drawing {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kInvalid = 0xFF;

constexpr std::array<uint8_t, 256> kValues = [] {
  std::array<uint8_t, 256> values{};
  values.fill(kInvalid);
  for (uint8_t value = 0; value < kAlphabet.size(); ++value) values[kAlphabet[value]] = value;
  values['-'] = values['+'];
  values['_'] = values['/'];
  return values;
}();

unsigned valueOf(char character) {
  const uint8_t value = kValues[static_cast<unsigned char>(character)];
  if (value == kInvalid) throw std::runtime_error("Input is not valid base64-encoded data.");
  return value;
}

// Packs one to three bytes from the top of a 24-bit number. n bytes fill n + 1 characters and '='
// fills the rest: the single byte 0x4D gives the indexes 19 and 16, so "TQ==".
void encodeGroup(std::string_view bytes, std::string& text) {
  unsigned bits = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    bits |= static_cast<unsigned char>(bytes[i]) << (16 - 8 * i);
  }
  for (size_t i = 0; i < 4; ++i) {
    text += i <= bytes.size() ? kAlphabet[(bits >> (18 - 6 * i)) & 0x3F] : '=';
  }
}

void decodeGroup(std::string_view group, std::string& bytes) {
  // at(1) throws for a lone character, which holds too few bits for a byte. Two characters hold 12
  // bits, the upper 8 being the first byte: 19 and 16 give 1232, and 1232 >> 4 is 0x4D.
  unsigned bits = valueOf(group.at(1));
  bits |= valueOf(group[0]) << 6;
  bytes += static_cast<char>(bits >> 4);
  for (size_t i = 2; i < group.size() && group[i] != '=' && group[i] != '.'; ++i) {
    bits = bits << 6 | valueOf(group[i]);
    // The shift is 2 for the third character and 0 for the fourth; the cast drops the bits of
    // earlier bytes.
    bytes += static_cast<char>(bits >> (6 - 2 * i));
  }
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t at = 0; at < bytes.size(); at += 3) encodeGroup(bytes.substr(at, 3), text);
  return text;
}

std::string base64Decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t at = 0; at < text.size(); at += 4) decodeGroup(text.substr(at, 4), bytes);
  return bytes;
}

}  // namespace SnapshotLib::Drawing
