#pragma once
// The parts of the PulseAudio client library's interface this program uses,
// as the library's headers declare them (the library is reached at run
// time, so its headers are not needed to build).
#include <cstdint>

struct PaContext;
struct PaOperation;

struct PaSampleSpec {
  int format;
  std::uint32_t rate;
  std::uint8_t channels;
};
struct PaChannelMap {
  std::uint8_t channels;
  int map[32];
};
struct PaServerInfo {
  const char* userName;
  const char* hostName;
  const char* serverVersion;
  const char* serverName;
  PaSampleSpec sampleSpec;
  const char* defaultSinkName;    // nullptr when the server has no sink
  const char* defaultSourceName;  // nullptr when the server has no source
  std::uint32_t cookie;
  PaChannelMap channelMap;
};
using PaServerInfoCallback = void (*)(PaContext* context, const PaServerInfo* info, void* userdata);
using PaOperationCallback = void (*)(PaOperation* operation, void* userdata);
constexpr int paOperationRunning = 0;
