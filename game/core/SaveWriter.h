#pragma once

#include <cstdint>

namespace engine {
class Scene;
}

// Writes the player's money and progress to the save store, all or nothing.
//
// What the game holds in memory is the truth: the balance (GameManager), the gold on the money
// tables and the clinic's progress arrays (Save). A change is made in memory first and then
// written, with everything else the same change touched, in one transaction. When that
// transaction fails (a full disk, an I/O error) the store keeps the whole state it had before,
// and the writer is behind: from then on every write, and one more at every frame (Retry),
// writes the whole state in one transaction, until one commits. So the store always holds a
// state the game really had, never half of one (a balance without the plot payment it paid
// for), and once the disk takes writes again it holds the current one. While the writer is
// behind, the HUD says that progress cannot be saved.
//
// In a frame of a scene it is installed in (Install), the changes made from the frame's start
// to the end of its tween pass (Update, the routines, the tweens' callbacks) are written
// together when that pass ends, in one transaction: coins that land in the same frame are one
// write, not one each. Later in the frame, and between frames, a change is written at once.
class SaveWriter {
  public:
    // What a change touched.
    enum Part : uint8_t {
        Balance = 1,  // GoldCoinNum
        Tables = 2,   // the gold on the money tables
        Arrays = 4,   // the progress arrays
        Everything = Balance | Tables | Arrays,
    };

    // Groups every change made while it lives into one transaction, written when the outermost
    // group ends. Groups nest.
    class Change {
      public:
        Change();
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;
    };

    // `parts` have changed in memory: written at the end of the current Change, or at once.
    static void Changed(uint8_t parts);
    // True while the store lacks changes the game holds: their write failed.
    static bool Behind();
    // Behind and the store can take writes: writes the whole state again. Once per frame.
    static void Retry();
    // A game starts on what the store holds: nothing is waiting to be written.
    static void Reset();
    // Holds the writes of each frame of `scene` from its start to the end of its tween pass.
    static void Install(engine::Scene& scene);

  private:
    static bool Holding();
    static void Write();
};
