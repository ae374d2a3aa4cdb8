#pragma once
// SDL's audio subsystem, started and stopped in pairs by the devices that
// use it. The sound library under SDL writes its own complaints to standard
// error (a dozen lines when there is no sound card); they are turned off, as
// every failure reaches the user through SDL's error text in our own words.
bool startHostAudio();  // false when SDL's audio cannot start
void stopHostAudio();
