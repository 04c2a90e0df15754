#pragma once

namespace engine {

// alsa-lib prints its own complaints straight to stderr ("ALSA lib confmisc.c:855:(parse_card)
// cannot find card '0'", about ten of them when there is no sound card) while SDL probes its
// audio drivers. Quiet() routes them to the game's log at debug level instead, so the player
// sees only the game's one line about playing silently.
namespace AlsaMessages {
void Quiet();
}

}  // namespace engine
