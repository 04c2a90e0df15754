#pragma once

namespace engine {
class GameObject;
}

// The content of the two blind-box dialogs, into the HUD's roots "BlindBox" and
// "BlindBoxResult":
//
//   BlindBox                  the offer
//     Box                     the box's picture
//     Message                 "Open it for" and, in "Content/Money", the price
//     Yes                     pays and opens: a coin and "Text", the price (white or red)
//     Close                   leaves the close-up without opening
//   BlindBoxResult            the prize
//     Prize                   a heap of coins
//     MessageContent/Content  "Money" ("$" and the price) and "AddMoney" ("$" and the prize),
//                             each under its caption
//     NoThanks                takes the prize and ends the visit
//     Yes                     a rewarded ad: the box opens once more for a new prize
//
// The buttons call BlindBoxManager and CameraManager. Call inside the scene's creation, after
// the HUD.
class BlindBoxDialogBuilder {
  public:
    static void Build(engine::GameObject& offer, engine::GameObject& result);
};
