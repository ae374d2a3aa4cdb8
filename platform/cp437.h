#pragma once
// Code page 437, the character set of the programs' texts, files and
// screen, and its translation to and from UTF-8 for the host.
#include <cstdint>
#include <string>

// The UTF-8 form of one code page 437 byte (control codes as their glyphs,
// 0 as a blank).
std::string cp437ToUtf8(std::uint8_t byte);
// The code page 437 byte of one Unicode character; false when it has none.
bool unicodeToCp437(char32_t character, std::uint8_t& byte);
// Decodes one UTF-8 character from text at position; moves position past it.
// Returns false (position moved by one) for a byte that starts no valid form.
bool decodeUtf8(const std::string& text, std::size_t& position, char32_t& character);
