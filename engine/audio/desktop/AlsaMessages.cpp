/*
 * Gives alsa-lib an error handler that formats each message and passes it to the log at debug
 * level.
 */
#include "engine/audio/AlsaMessages.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

namespace {

void ToLog(const char* file, int line, const char* function, int err, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // Text beyond 511 characters is cut off, and the result still ends in a zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log::Debug("ALSA lib %s:%d:(%s) %s", file ? file : "?", line, function ? function : "?", text);
}

}  // namespace

void AlsaMessages::Quiet() {
    snd_lib_error_set_handler(&ToLog);
}

}  // namespace engine
