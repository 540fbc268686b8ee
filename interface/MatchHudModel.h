#pragma once
// What the match HUD shows for one frame of a match: every text, colour, gauge width and button
// state, worked out from the MatchSimulation (and its campaign stage) alone. GameHud copies the
// result onto its widgets; keeping the rules here lets them be checked without a screen.
#include "match/ShieldAvailability.h"
#include "match/campaign/PhasePower.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

class MatchSimulation;

// Interface state the HUD rules depend on besides the match.
struct MatchHudInputs {
    bool Paused { false };
    bool PauseOpen { false };
    bool PreparationShown { false }; // the next-stage preparation overlay
    bool SlideShown { false }; // the stage slide
    int WeeklyPoints { 0 };
    float WeeklySeconds { -1.0f }; // < 0: no weekly challenge is being scored
};

struct MatchHudView {
    std::string Score; // with colour markup outside the campaign
    std::string Rally; // the line under the score, after the precedence rules
    std::string Status; // the status label (emptied when the message moved to the rally line)
    std::string Countdown;
    bool Serving { false }; // picks the status label's layout
    glm::vec4 StatusColor { 1.0f };
    std::optional<std::string> Header; // set in campaign stages only

    bool BossGauge { false };
    float BossFill { 0.0f }; // width in reference pixels (of 360)
    bool ReactorGauge { false };
    float ReactorFill { 0.0f }; // of 236
    bool DataSummaryShown { false };
    std::string DataSummary;
    float DataFill { 0.0f }; // of 448

    std::string EnergyText;
    bool AbilityButtons { false };
    bool BurstInteractable { false };
    bool ShieldInteractable { false };
    std::string ShieldCaption;
};

class MatchHudModel {
public:
    static MatchHudView Compute(const MatchSimulation& s, const MatchHudInputs& in);

    static std::string ShieldCaption(const MatchSimulation& s);
    static std::string PowerName(PhasePower power);
    // "<color=#36EFFF>07</color>   <color=#61778B>:</color>   <color=#FF7838>03</color>".
    static std::string ScoreMarkup(int player, int opponent);
    // The player's colour in the score markup replaced by `accent`.
    static std::string AccentScore(const std::string& score, glm::vec4 accent);
    // Six upper-case hex digits of a colour's RGB.
    static std::string HexColor(glm::vec4 color);
    // One decimal with a decimal comma ("5,3").
    static std::string OneDecimal(float value);
    // Ceiling of a non-negative time or amount as a whole number text.
    static int Ceil(float value);

    static std::string ResultTitle(int playerScore);
    static std::string ResultBody(int playerScore, int opponentScore, int bestRally);
};
