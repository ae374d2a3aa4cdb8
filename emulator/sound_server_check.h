#pragma once
// What the PulseAudio server a client would reach has to offer, asked
// before SDL's audio starts: SDL 2's PulseAudio back end reads the server's
// default sink and default source as strings, and a server without either
// (no devices at all, or only sources, or only sinks) makes it fall over
// wherever pulse_server_info_guard.h does not reach it. Such a server is
// passed by at each start of SDL's audio, with a clear line where no other
// driver is left.
// The library is loaded at run time, as SDL loads it; without the library or
// without a server there is nothing to ask.
enum class SoundServerState { none, complete, lacksDevices };

SoundServerState pulseServerState();
