#pragma once

namespace testsupport {

// A disk whose writes fail on demand, as a full or failing one does. While one exists it is
// SQLite's default file system, so every store opened after it was made goes through it; make
// it before the stores and let it go after them. Fail() makes every later write, truncation
// and sync of any SQLite file fail (with an I/O error, or "disk full") until Recover().
class FailingDisk {
  public:
    enum class Fault { IoError, Full };

    FailingDisk();
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    void Fail(Fault fault = Fault::IoError);
    void Recover();
    // Calls refused since this disk was made.
    int Refused() const;
};

// A fixture's first base, so that its disk is made before the fixture's stores and goes after
// them.
struct WithFailingDisk {
    FailingDisk disk;
};

}  // namespace testsupport
