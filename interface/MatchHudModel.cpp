/*
 * Turns the state of a match into the texts, gauge fills and button flags the HUD displays,
 * without touching any widget or keeping anything between calls. Compute fills one view in layers:
 * a default score and rally line, then replacements from a campaign run, then a status message. At
 * the end the messages compete for the single line under the score, and later assignments win, so
 * the order of the blocks is the priority order. The small helpers supply the rounding, captions
 * and colour markup.
 */
#include "interface/MatchHudModel.h"

#include "match/CampaignBoss.h"
#include "match/MatchSimulation.h"
#include "presentation/ArenaPresentation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr glm::vec4 White { 0.9f, 0.95f, 1.0f, 1.0f };

// With the default rounding mode ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
int HalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

// Whether the carrier of the data packet is above the gate line.
bool CarrierAboveGate(const MatchSimulation& s, const CampaignRun& run)
{
    // The main ball is the default carrier. A positive carrier number n means copy n - 1, so
    // carrier 1 is the copy at index 0.
    glm::vec2 position = s.Ball();
    int carrier = run.PixelCarrier();
    // If the copy no longer exists the main ball is used again; reading it afresh discards
    // whatever the failed lookup may have written.
    if (carrier > 0 && !s.TryGetCopy(carrier - 1, position))
        position = s.Ball();
    return position.y > run.PixelGate().Height;
}

} // namespace

// Rounding up keeps a timer at 1 until it has fully run out: 0.2 seconds left still reads as 1.
int MatchHudModel::Ceil(float value) { return static_cast<int>(std::ceil(value)); }

// Picks the caption from the shield state. Missing energy is rounded up too, so being 3.2 short
// reads as 4 and the player is not told too small an amount.
std::string MatchHudModel::ShieldCaption(const MatchSimulation& s)
{
    switch (s.ShieldState()) {
    case ShieldAvailability::Active:
        return fmt::format("ATIVO  /  {}s", Ceil(s.ShieldTime()));
    case ShieldAvailability::CoolingDown:
        return fmt::format("RECARREGANDO  /  {}s", Ceil(s.ShieldCooldown()));
    case ShieldAvailability::MissingEnergy:
        return fmt::format("FALTAM {}", Ceil(static_cast<float>(MatchSimulation::ShieldCost) - s.Energy()));
    case ShieldAvailability::Ready:
        return fmt::format("PRONTO  ·  {}", MatchSimulation::ShieldCost);
    case ShieldAvailability::Waiting:
    default:
        return "AGUARDE O SAQUE";
    }
}

// Powers without a case, such as None, give empty text, which Compute treats as no status to show.
std::string MatchHudModel::PowerName(PhasePower power)
{
    switch (power) {
    case PhasePower::TrincaVexo:
        return "TRINCA VEXO";
    case PhasePower::ImpactoRubro:
        return "IMPACTO RUBRO";
    case PhasePower::RaioDeColuna:
        return "RAIO DE COLUNA";
    case PhasePower::RaqueteExpandida:
        return "RAQUETE EXPANDIDA";
    case PhasePower::BolaRelampago:
        return "BOLA RELÂMPAGO";
    case PhasePower::BolaExplosiva:
        return "BOLA EXPLOSIVA";
    default:
        return "";
    }
}

// Scores are padded to two digits, so 3 appears as 03. The player's colour code must match the one
// AccentScore searches for, or the accent would no longer be applied.
std::string MatchHudModel::ScoreMarkup(int player, int opponent)
{
    return fmt::format(
        "<color=#36EFFF>{:02}</color>   <color=#61778B>:</color>   <color=#FF7838>{:02}</color>", player, opponent);
}

// Channels are clamped before scaling, so each one fits two hex digits; 0.5 becomes 127.5, rounds
// to 128 and prints as 80. Alpha is dropped.
std::string MatchHudModel::HexColor(glm::vec4 color)
{
    auto byte = [](float c) { return HalfEven(std::clamp(c, 0.0f, 1.0f) * 255.0f); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
}

// Recolours only the first match of the player's default colour. Scores without it, such as the
// plain campaign and weekly texts, come back unchanged.
std::string MatchHudModel::AccentScore(const std::string& score, glm::vec4 accent)
{
    static const std::string player = "#36EFFF";
    size_t at = score.find(player);
    if (at == std::string::npos)
        return score;
    std::string out = score;
    out.replace(at, player.size(), "#" + HexColor(accent));
    return out;
}

// Rounds before formatting because formatting alone would settle an exact tie towards the even
// digit: 2.25 becomes 23 tenths and prints as 2,3, not 2,2.
std::string MatchHudModel::OneDecimal(float value)
{
    // Tenths rounded half away from zero, as a "0.0" pattern does; pt-BR writes a decimal comma.
    double tenths = std::round(static_cast<double>(value) * 10.0);
    // Negative zero compares equal to zero, so this assignment removes the sign that a value like
    // -0.04 would leave.
    if (tenths == 0.0)
        tenths = 0.0; // no "-0,0"
    std::string text = fmt::format("{:.1f}", tenths / 10.0);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// More than 6 means 7 or above, in line with the first-to-7 target shown in the rally line.
std::string MatchHudModel::ResultTitle(int playerScore) { return playerScore > 6 ? "VITÓRIA" : "BOA DISPUTA"; }

std::string MatchHudModel::ResultBody(int playerScore, int opponentScore, int bestRally)
{
    return fmt::format("VOCÊ {}  :  {} MÁQUINA\n\nMELHOR TROCA   {} REBATIDAS", playerScore, opponentScore, bestRally);
}

// Pure calculation from the match and the screen flags. Keep the order of the blocks: each may
// overwrite Score, Rally or Status set by an earlier one.
MatchHudView MatchHudModel::Compute(const MatchSimulation& s, const MatchHudInputs& in)
{
    MatchHudView v;
    const MatchPhase phase = s.Phase();
    const bool serving = phase == MatchPhase::Serving;
    const bool playing = phase == MatchPhase::Playing;
    // A negative time marks a match that is not weekly. Exactly zero still counts as weekly, so
    // the points stay up when time runs out.
    const bool weekly = in.WeeklySeconds >= 0.0f;
    v.Serving = serving;

    // Score and the base rally line.
    if (weekly)
        v.Score = fmt::format("{}  ·  {}s", in.WeeklyPoints, Ceil(in.WeeklySeconds));
    else
        v.Score = ScoreMarkup(s.PlayerScore(), s.OpponentScore());
    if (weekly)
        v.Rally = "PONTOS  /  TEMPO RESTANTE";
    else if (s.Rally() < 2)
        v.Rally = "PRIMEIRO A 7";
    else
        v.Rally = fmt::format("{} REBATIDAS  /  {} VELOCIDADE", s.Rally(), OneDecimal(glm::length(s.Velocity())));

    const CampaignRun* run = s.Campaign();
    std::optional<std::string> hazardWarning;
    std::optional<std::string> transitLine;
    if (run) {
        v.BossGauge = run->IsBoss();
        v.ReactorGauge = run->IsReactorEscape();
        v.DataSummaryShown = run->IsPixelCircuit();
        // The first matching stage type decides score and rally, replacing even the weekly texts.
        // For a boss, an active shield takes the line ahead of the boss's name.
        if (run->IsBoss()) {
            v.Score = fmt::format("{} / {}", run->BossHealth(), run->BossMaxHealth());
            if (run->BossShield() > 0.0f)
                v.Rally = fmt::format("ESCUDO DO CHEFE  ·  {}s", Ceil(run->BossShield()));
            else if (run->ThemedBoss())
                v.Rally = std::string(run->ThemedBoss()->Name);
            else
                v.Rally = "ENERGIA DO CHEFE";
            // A maximum of at least 1 avoids a division by zero. The gauge is an angle: 3 of 4
            // health gives 270 degrees.
            int maximum = std::max(run->BossMaxHealth(), 1);
            v.BossFill = 360.0f * static_cast<float>(run->BossHealth()) / static_cast<float>(maximum);
        } else if (run->IsReactorEscape()) {
            v.Score = fmt::format("{}/{}", run->ReactorExits(), 3);
            v.Rally = "SETORES CONCLUÍDOS";
        } else if (run->IsPixelCircuit()) {
            v.Score = fmt::format("{}", run->PixelPacketGoal() - run->PixelPacketsSaved());
            v.Rally = "DADOS A RESGATAR";
        } else {
            // While a nexus stage has generators left they are the number shown; once they are
            // gone the count falls back to what remains in the run.
            int remaining = run->IsNexusStage() && run->NexusGeneratorsRemaining() > 0 ? run->NexusGeneratorsRemaining()
                                                                                       : run->Remaining();
            v.Score = fmt::format("{}", remaining);
            v.Rally = run->IsNexusStage() ? run->NexusObjective()
                : run->IsOrbitStage()     ? "PLANETAS RESTANTES"
                                          : "BLOCOS RESTANTES";
        }
        if (run->IsPixelCircuit()) {
            float progress = run->PixelProgress();
            // The bar is 448 wide when full, so a progress of 0.25 gives 112; clamping keeps it
            // inside its frame.
            v.DataFill = 448.0f * std::clamp(progress, 0.0f, 1.0f);
            int missing = run->PixelPacketGoal() - run->PixelPacketsSaved();
            if (missing <= 0)
                v.DataSummary = "100%  /  MISSÃO COMPLETA";
            else
                v.DataSummary = fmt::format("{}%  /  ", HalfEven(progress * 100.0f))
                    + (missing == 1 ? std::string("FALTA 1 DADO") : fmt::format("FALTAM {} DADOS", missing));
            if (run->PixelPacketInTransit())
                transitLine = CarrierAboveGate(s, *run) ? "DADO EM TRÂNSITO  /  VOLTE PELA ABERTURA"
                                                        : "DADO EM TRÂNSITO  /  REBATA PARA SALVAR";
            else
                transitLine = std::string();
        }
        // Clamped to three exits, so two of them fill 157.3 of the 236 units.
        if (run->IsReactorEscape())
            v.ReactorFill = 236.0f * static_cast<float>(std::clamp(run->ReactorExits(), 0, 3)) / 3.0f;
        // Only the front obstacle is examined, and only until 0.8 seconds after its warning time.
        // Later the line returns to its usual text.
        if (playing && run->ThemedBoss() && !run->Obstacles().empty()) {
            const auto& first = run->Obstacles().front();
            if (first.age < run->Rules().obstacleWarning + 0.8f)
                hazardWarning = std::string(run->ThemedBoss()->PowerName) + "  /  "
                    + (first.Active(run->Rules()) ? "ATIVO" : "PREPARE-SE");
        }
        // The first test that holds names the stage, so a boss stage keeps the duel heading
        // whatever else is true of it.
        v.Header = run->IsBoss()     ? "CAMPANHA / DUELO COM CHEFE"
            : run->IsNexusStage()    ? "NEXUS / DESLIGAR O SISTEMA"
            : run->IsOrbitStage()    ? "COSMOS / MUNDOS DE COBRE"
            : run->IsReactorEscape() ? "REATOR / FUGA DO REATOR"
            : run->IsPixelCircuit()  ? "RERIV EZIDU / RESGATE DE DADOS"
                                     : "CAMPANHA / QUEBRA-BLOCOS";
    }

    // Rounded down so the number never claims energy the player lacks: 49.9 reads as 49.
    v.EnergyText = fmt::format("{} / 100", static_cast<int>(std::floor(s.Energy())));

    if (serving && !in.PreparationShown && !in.SlideShown)
        v.Countdown = fmt::format("{}", Ceil(s.Countdown()));

    // Status message.
    const bool burstPrimary = s.BurstEnabled() && !s.ExplosiveBallEnabled();
    if (!serving) {
        if (burstPrimary && s.CurveArmed())
            v.Status = "BURST PREPARADO  /  REBATA PARA LANÇAR";
        else if (burstPrimary && s.SpecialTime() > 0.0f)
            v.Status = "BURST ATIVO";
        else if (s.ShieldTime() > 0.0f)
            v.Status = "ESCUDO ATIVO";
        // In a campaign a power message replaces the burst or shield status above. An armed power
        // is named first, then the widened paddle, then the last power used.
        if (run && playing
            && (run->FeedbackTime() > 0.0f || run->ArmedPower() != PhasePower::None || run->WideTime() > 0.0f)) {
            PhasePower shown = run->ArmedPower() != PhasePower::None ? run->ArmedPower()
                : run->WideTime() > 0.0f                             ? PhasePower::RaqueteExpandida
                                                                     : run->LastPower();
            v.Status = PowerName(shown);
            if (run->WideTime() > 0.0f)
                v.Status += fmt::format(" / {}s", Ceil(run->WideTime()));
        }
    }
    v.StatusColor = s.CurveArmed() || s.CurveActive() ? ArenaPresentation::CurveColor : White;

    // Ability buttons.
    const bool screensClear = !in.Paused && !in.PauseOpen && !in.PreparationShown;
    v.AbilityButtons = s.MatchAbilitiesEnabled();
    v.BurstInteractable = screensClear && s.PrimaryAbilityReady();
    // Cooldown and energy are left out, so the button can stay pressable while the shield is
    // unavailable; ShieldCaption gives the reason.
    v.ShieldInteractable = s.MatchAbilitiesEnabled() && screensClear && playing;
    v.ShieldCaption = ShieldCaption(s);

    // The line under the score: the status message, then a hazard warning, then the transit line.
    if (!serving && !v.Status.empty()) {
        // The message moves to the rally line and is cleared so that it does not appear twice.
        v.Rally = v.Status;
        v.Status.clear();
    }
    if (hazardWarning)
        v.Rally = *hazardWarning;
    // Tests whether a line was set, not whether it has text. A pixel circuit run with no packet in
    // transit sets an empty one, which blanks the rally line.
    if (transitLine)
        v.Rally = *transitLine;
    return v;
}
