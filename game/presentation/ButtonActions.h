#pragma once

// What the shortcut buttons do, for the scene parts that trigger them: the put-down button, the
// middle door and the service desks. ButtonManager answers them through a Handler it
// installs; with none installed, the put-down button still makes the keeper put its animals
// down (after the "Click") and a service desk does nothing.
class ButtonActions {
  public:
    class Handler {
      public:
        virtual ~Handler() = default;
        // The keeper puts down every animal it carries.
        virtual void Drop() = 0;
        // The keeper walked onto shop `shopId`'s service desk: its hiring dialog opens or closes.
        virtual void ServiceDesk(int shopId) = 0;
    };

    // Makes `handler` the one that answers, until it is uninstalled. Its owner uninstalls it
    // before it goes away.
    static void Install(Handler* handler);
    // Uninstalls `handler` if it is the one installed (a newer one stays).
    static void Uninstall(Handler* handler);

    static void Drop();
    static void ServiceDesk(int shopId);

  private:
    static inline Handler* handler_ = nullptr;
};
