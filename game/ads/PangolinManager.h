#pragma once

#include "engine/core/Component.h"

// Stands for the second ad network in the scene; nothing is loaded or shown for it.
class PangolinManager : public engine::Component {};
