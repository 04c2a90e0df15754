#include "engine/audio/AlsaMessages.h"

namespace engine {

// The browser plays through Web Audio: there is no alsa-lib to quiet.
void AlsaMessages::Quiet() {}

}  // namespace engine
