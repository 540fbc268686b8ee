#pragma once
// The one-time lesson card shown before each mode the first time a player enters it: the lesson
// texts, the seen-markers kept per account in the preferences store, and the pending play that
// runs once the card is accepted. Cancelling never marks a lesson as seen and never plays.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
}

enum class VexoLesson {
    Training = 0,
    Campaign = 1,
    Duel = 2,
    Weekly = 3,
    Nexus = 4,
    Cosmos = 5,
    Reactor = 6,
    Pixel = 7
};

class VexoLessons {
public:
    struct Text {
        std::string_view Title;
        std::string_view Body;
    };
    // What the lesson card is asked to show.
    struct Card {
        std::string_view Title;
        std::string_view Body;
        bool BeforePlay { false };
        bool AbilitiesEnabled { false };
        bool ExplosiveBall { false };
    };

    static Text TextOf(VexoLesson lesson);
    // The member's name ("Training").
    static std::string_view Name(VexoLesson lesson);
    // "vexo.tutorial." + account + "." + name; an empty account id counts as "local".
    static std::string Key(std::string_view accountId, VexoLesson lesson);
    // The lesson of a campaign stage under the given rules: its special kind, else the campaign.
    static VexoLesson ForCampaignStage(int stage, int layoutVersion, int bossEvery);

    // Shows and hides the card (the interface's tutorial card); accept and cancel come back
    // through Accept and Close.
    std::function<void(const Card&)> Show;
    std::function<void()> Hide;

    explicit VexoLessons(engine::Preferences& store)
        : store(store)
    {
    }

    // Runs `play` at once when the lesson was seen by `accountId` (or `skip`, the self-test);
    // otherwise opens the card and keeps `play` until it is accepted.
    void PlayWithLesson(std::string_view accountId, VexoLesson lesson, std::function<void()> play,
        bool abilitiesEnabled, bool explosiveBall, bool skip);
    // Opens the card with nothing to run afterwards (the "?" of the pause card).
    void Replay(VexoLesson lesson, bool abilitiesEnabled, bool explosiveBall);
    // The card's accept: marks the lesson as seen, closes the card, then plays.
    void Accept();
    // The card's cancel and Escape: forgets the pending play.
    void Close();

    bool Pending() const { return tutorialNext != nullptr; }
    const std::optional<std::string>& PendingKey() const { return tutorialKey; }

private:
    void Open(VexoLesson lesson, bool beforePlay, bool abilitiesEnabled, bool explosiveBall);

    engine::Preferences& store;
    std::function<void()> tutorialNext;
    std::optional<std::string> tutorialKey;
};
