#pragma once

class HeadlessDriver;

// Lets something outside the game give the driver's commands while the game plays in its
// window. The page of the browser build gets window.critterClinic.command(line), which runs the
// line between two frames and returns what it printed (tests drive and read the game through
// it). The desktop offers nothing: its driver reads scripts (--script).
class DriverPort {
  public:
    // `driver` must outlive the game's frames.
    static void Open(HeadlessDriver& driver);
};
