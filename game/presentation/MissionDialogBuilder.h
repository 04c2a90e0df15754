#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The daily mission dialog's content, under its root "Mission": a column "List" of four rows
// "1" to "4", each with a MissionManager and
//
//   Icon, Task           the mission's picture and text
//   Bar/Fill, Progress   the progress bar and "progress/goal"
//   Reward/Text          the coin reward, "x" and the amount
//   Skip                 completes the mission for an ad (in progress)
//   Get                  takes the reward (done)
//   Mask                 covers the row once claimed
//
// Rows stand in the column in the order of their siblings (PlaceRows). Call inside the scene's
// creation.
class MissionDialogBuilder {
  public:
    static void Build(engine::GameObject& dialog);
    // Puts the rows of `list` one under the other, in sibling order.
    static void PlaceRows(engine::Transform* list);
};
