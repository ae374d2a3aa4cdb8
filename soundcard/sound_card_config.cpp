/*
 * Defines the one shared card record, all zeros until filled.
 */
#include "soundcard/sound_card_config.h"

SoundCardConfig soundCard;
