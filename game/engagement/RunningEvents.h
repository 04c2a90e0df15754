#pragma once

// Whether a random event's effect is on right now, for the subsystems that change their
// behaviour while it runs (the keeper's, customers' and waiters' speed, the coins' value).
// The random events report through a Source that installs itself; with none installed, no
// event ever runs.
class RunningEvents {
  public:
    class Source {
      public:
        virtual ~Source() = default;
        // The speed-up event runs.
        virtual bool SpeedUp() const = 0;
        // The double-income event runs.
        virtual bool DoubleIncome() const = 0;
    };

    // Makes `source` the one asked, until it is uninstalled. Its owner uninstalls it before it
    // goes away.
    static void Install(const Source* source);
    // Uninstalls `source` if it is the one installed (a newer one stays).
    static void Uninstall(const Source* source);

    // Faster walking for the keeper, customers and waiters.
    static bool SpeedUp();
    // Coins dropped on the money tables count twice.
    static bool DoubleIncome();

  private:
    static inline const Source* source_ = nullptr;
};
