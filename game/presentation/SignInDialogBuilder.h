#pragma once

namespace engine {
class GameObject;
}
class SignInManager;

// The daily sign-in dialog's content, under its root "Sign":
//
//   Hint                 "turn a card"
//   Cards/Card1..Card3   face-down cards (buttons); each hides "GameObject" with a coin and
//                        its amount "CoinText", shown once the card is turned
//   Content              "Receive" and "Double" (an ad button), usable once a card is turned
//
// and the SignInManager that plays it, on `owner` (an object active from the start, so the day
// check runs when the game starts). Call inside the scene's creation.
class SignInDialogBuilder {
  public:
    static constexpr int kCards = 3;
    static constexpr const char* kCardBack = "sign_card_back";
    static constexpr const char* kCardFace = "sign_card_face";

    static SignInManager* Build(engine::GameObject& dialog, engine::GameObject& owner);
};
