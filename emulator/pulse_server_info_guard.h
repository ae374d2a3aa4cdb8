#pragma once
// SDL 2's PulseAudio driver copies the server's default sink and default
// source names as strings each time a sink or source changes, and falls
// over (a null pointer copied) when the server has none of either: the last
// sink gone while a source stays, or every device gone. The library's call
// that tells those names is answered here first, where SDL reaches the
// library as a linked one: a missing name is told as an empty one, which
// SDL takes as a default device matching none, and a failed answer is not
// passed on. Where SDL loads the library by itself, the call goes past.
//
// Finds the library's own call; done once before SDL's audio starts.
void guardPulseServerInfo();
