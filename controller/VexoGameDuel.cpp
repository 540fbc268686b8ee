// The duel client on the controller: made once the interface and the online client exist, asked
// for the account, the equipment and the paddle target, and telling the interface, the court and
// the audio what the server-run match does. Every way into other play cancels it first.
#include "controller/VexoGame.h"

#include "controller/CampaignFlow.h"
#include "controller/CollisionHaptics.h"
#include "controller/DuelClient.h"
#include "interface/AccountScreen.h"
#include "interface/GameHud.h"
#include "interface/MatchHud.h"
#include "match/GearSlot.h"
#include "match/MatchSimulation.h"
#include "online/HudAccountScreens.h"
#include "online/VexoPlatform.h"
#include "presentation/ArenaPresentation.h"

// Fills every hook of the duel client with a lambda on this object, then puts cancelling a duel in
// front of two existing callbacks. The match and the campaign must already exist, since both are
// dereferenced here. Without a constructed online client the api pointer is null, yet the duel
// client is still made.
void VexoGame::ConstructDuel()
{
    VexoApi* api = platform && platform->Constructed() ? &platform->Api() : nullptr;
    duelClient = std::make_unique<DuelClient>(
        *match, api, [this](engine::Routine r) { StartRoutine(std::move(r)); },
        [this] { return double(unscaledElapsed); });
    DuelClient& duel = *duelClient;
    duel.PvpEnabled = PvpEnabled;

    // Evaluated at each call, so a sign-in or a lost connection after this wiring is seen.
    duel.Online = [this] { return platform && platform->Online(); };
    duel.MatchRunning = [this] { return playing; };
    duel.EquippedBall = [this] { return CurrentLoadout().Ball; };
    duel.OwnsBall = [this](int ball) { return campaign->State().CanEquip(GearSlot::Ball, ball); };
    // In self-test mode the paddle simply follows the ball's x; otherwise ReadInput refreshes
    // playerTarget just before it is returned, so the duel gets the current input.
    duel.PaddleTarget = [this] {
        if (smoke)
            playerTarget = match->Ball().x;
        else
            ReadInput();
        return playerTarget;
    };
    duel.PlayWithLesson = [this](VexoLesson lesson, std::function<void()> play, bool abilities, bool explosive) {
        PlayWithLesson(lesson, std::move(play), abilities, explosive);
    };

    duel.ShowDuelChoices = [this] { hud->ShowDuelChoices(); };
    duel.SignInRequired = [this] { hud->Account().ShowAccountScreen(nullptr); };
    duel.Notice = [this](const std::string& text) { hud->Account().PlatformMessage(text); };
    duel.Waiting = [this](const std::string& text) { hud->QueueNotice(text); };
    duel.Stopped = [this] {
        playing = false;
        paused = false;
        hud->Match().ShowPause(false, false);
    };
    // The equipped gear goes on the court first, replacing whatever a stage or preview left there.
    // Clearing playerTarget and touchId keeps a finger or target from earlier play from steering
    // the new match.
    duel.Started = [this](const std::string&, bool) {
        const Loadout gear = CurrentLoadout();
        SetEncounterEquipment(gear.Ball, gear.Paddle);
        SetCourtArena(gear.Arena);
        arena->ResetFeedback();
        playerTarget = 0.0f;
        touchId = -1;
        playing = true;
        paused = false;
        hud->ShowGame();
    };
    duel.WeeklyScore = [this](int score, float remaining) { hud->Match().SetWeeklyScore(score, remaining); };
    duel.OpponentShown = [this](const std::string& opponent) { hud->Match().SetDuelOpponent(opponent); };
    duel.Hit = [this](glm::vec2 at, bool player, bool special) { DuelHit(at, player, special); };
    duel.Ended = [this](const DuelClient::Outcome& outcome) {
        playing = false;
        paused = false;
        hud->Match().ShowResult(*match);
        if (outcome.Challenge) {
            hud->Match().SetWeeklyResult(outcome.ChallengeScore);
            hud->Match().SetMatchReward("", false, false, 2);
        } else {
            hud->Match().SetDuelResult(outcome.Won, outcome.Reason, outcome.Opponent);
        }
    };
    // DuelCompleted is looked up when a match settles, so it may be assigned after this wiring has
    // run.
    duel.Settle = [this](const std::string& matchId) {
        if (DuelCompleted)
            DuelCompleted(matchId);
    };
    duel.WeeklyScoreCleared = [this] { hud->Match().ClearWeeklyScore(); };
    // Shows or hides the card only; the paused flag is left as it is.
    duel.PauseCard = [this](bool open) { hud->Match().ShowPause(open, true); };

    hud->OnDuel = [this] { BeginDuel(false); };
    hud->OnWeeklyPlay = [this] { BeginDuel(true); };
    // Leaving an online screen (the waiting screen's back button among them) ends the search
    // before the screen goes.
    auto platformClose = hud->OnPlatformClose;
    // The earlier handler is held by copy, because calling the field itself from here would
    // recurse. A later plain assignment to this field would drop the cancel.
    hud->OnPlatformClose = [this, platformClose] {
        CancelDuel();
        if (platformClose)
            platformClose();
    };
    CampaignLaunch& launch = campaign->Launch();
    auto leaving = launch.LeavingOtherPlay;
    // WireCampaignEconomy wraps this same callback but runs the earlier one first, so in either
    // wiring order the duel is cancelled before LeaveOnlineMatch.
    launch.LeavingOtherPlay = [this, leaving] {
        CancelDuel();
        if (leaving)
            leaving();
    };
}

void VexoGame::BeginDuel(bool challenge)
{
    if (duelClient)
        duelClient->BeginDuel(challenge);
}

bool VexoGame::BeginFriendDuel(const std::string& invitation)
{
    // Returns false until ConstructDuel has made the client.
    return duelClient && duelClient->BeginFriendDuel(invitation);
}

void VexoGame::CancelDuel()
{
    if (duelClient)
        duelClient->CancelDuel();
}

bool VexoGame::DuelPlaying() const { return duelClient && duelClient->Duel(); }

// Hits by either side give the same haptic pulse; only the court effect is told who struck, and
// special reaches the court and the sound.
void VexoGame::DuelHit(glm::vec2 at, bool player, bool special)
{
    CollisionHaptics::Play(HitKind::Paddle);
    arena->Hit(HitKind::Paddle, at, player, settings.reduced, special);
    audio->PlayImpact(HitKind::Paddle, special);
}
