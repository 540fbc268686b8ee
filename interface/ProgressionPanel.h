#pragma once
// What every progression screen (missions, mail, titles, redeem, weekly challenge, rankings,
// battle pass) is drawn with: the toolkit, the callback fields, the online overlay whose body
// they fill, and the few pieces they share (the back button, the scrolling list, the reward
// text). The screens never send requests; their buttons raise the actions below, which the
// online client binds.
#include "protocol/ProgressionRecords.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class ScrollRect;
} // namespace engine

class AccountScreen;
class HudToolkit;
struct HudCallbacks;

// The progression screens' buttons. An empty field does nothing.
struct ProgressionButtons {
    std::function<void(const std::string& metric)> OnRankMetric;
    std::function<void(const std::string& code)> OnRedeem; // trimmed, at least 5 characters
    std::function<void()> OnMissionClaimAll;
    std::function<void(const std::string& id)> OnMissionClaim;
    std::function<void()> OnMailClaimAll;
    std::function<void(const std::string& id)> OnMailClaim;
    std::function<void(const PassClaimBody& body)> OnPassClaim;
    // Equips a title; none takes the equipped one off.
    std::function<void(const std::optional<std::string>& id)> OnTitleEquip;
};

struct ProgressionPanel {
    HudToolkit& ui;
    HudCallbacks& on;
    AccountScreen& account;
    ProgressionButtons& buttons;

    // A clipped list that scrolls vertically only, taking pointer input anywhere on it.
    struct List {
        engine::GameObject* Viewport { nullptr };
        engine::GameObject* Content { nullptr };
        engine::ScrollRect* Scroll { nullptr };
    };

    // The overlay's body the screens are drawn into.
    engine::GameObject& Body() const;
    // "←  Voltar": closes the overlay when the screen was opened from the home screen (or
    // `closes` says so), else returns to the account hub.
    void Back(engine::GameObject& parent, bool closes = false) const;
    // Empties the overlay's body and draws a progression tab's title and back button; returns
    // the body.
    engine::GameObject& TabFrame(const std::string& title, bool closes = false) const;
    // The tab's scrolling list of rows (rows start at y 12).
    List RowList() const;
    // The text of a reward list, products named from the current snapshot.
    std::string RewardSummary(const std::vector<ProgressReward>& items) const;

    List ScrollList(engine::GameObject& parent, const std::string& name, const std::string& contentName, float x,
        float y, float w, float h, glm::vec4 color, float sensitivity) const;
    // Sets the content's height (never below the viewport's).
    static void SetContentHeight(const List& list, float height);
};
