#pragma once

// What the shortcut buttons do, for the scene parts that trigger them. Before ButtonManager is
// in the game, each action does the little that can be done without it.
class ButtonActions {
  public:
    // The put-down button: the keeper drops every customer it carries.
    static void Drop();
    // The keeper walked onto shop `shopId`'s service desk: the hiring dialog opens or closes.
    // Without the hiring panel, nothing happens.
    static void ServiceDesk(int shopId);
};
