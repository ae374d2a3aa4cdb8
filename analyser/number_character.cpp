/*
 * Maps one key without any state; signs and exponent letters give 0.
 */
#include "analyser/number_character.h"

std::uint8_t numberCharacter(std::uint8_t key) {
  if (key == ',') return '.';
  return (key >= '0' && key <= '9') || key == '.' ? key : 0;
}
