#pragma once
// The progression screens of the game's interface as the online client sees them: the missions
// and progression tabs and the battle pass go to the interface's progression screens, the
// account calls to its account screen, the badges and the level chip to the home screen. The
// profile and the nickname editor belong to another screen: what the client tells them is
// handed to the fields below, which the composition root connects.
#include "online/ProgressionScreens.h"

#include <functional>
#include <string>

class GameHud;

class HudProgressionScreens final : public ProgressionScreens {
public:
    explicit HudProgressionScreens(GameHud& hud);

    void Connect(ProgressionActions actions) override;
    void ShowMissions(const MissionBoard* board, bool resetTab, const std::optional<std::string>& error) override;
    void ShowProgression(const std::string& tab, const PlayerProgress* player, const RankTable* ranking, bool premium,
        const std::string& metric) override;
    void ShowAccountScreen(const PlatformBootstrap* data) override;
    void PlatformMessage(const std::optional<std::string>& text) override;
    bool PlatformScreenOpen() const override;
    void SetMissionNotification(int pending) override;
    void SetMailNotification(int unclaimed) override;
    void SetPlayerProfile(const PlayerProgress* progress) override;
    void SetNicknameStatus(const std::string& message, bool busy) override;
    void CloseNicknameEditor() override;

    // Where the profile and the nickname editor are told; unset: nowhere.
    std::function<void(const PlayerProgress*)> ProfileChanged;
    std::function<void(const std::string& message, bool busy)> NicknameStatus;
    std::function<void()> NicknameClosed;
    // Whether the account is signed in: a progression shortcut of the home screen opens the
    // account gate first while it is not. Unset: signed in.
    std::function<bool()> SignedIn;

private:
    GameHud& hud;
};
