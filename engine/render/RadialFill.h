#pragma once

namespace engine {

// How much of a quad a radial fill keeps: the part swept around the quad's centre by
// `fraction` of a turn (0 nothing, 1 all of it), starting from the middle of one side and
// turning either way, as progress rings fill. The picture itself stays upright.
struct RadialFill {
    // In the order of an image's fill origins.
    enum class Start { Bottom, Right, Top, Left };

    // Not explicit: a bare fraction is the usual sweep, clockwise from 12 o'clock.
    RadialFill(float fraction = 1, Start start = Start::Top, bool clockwise = true)
        : fraction(fraction), start(start), clockwise(clockwise) {}

    float fraction;
    Start start;
    bool clockwise;
};

}  // namespace engine
