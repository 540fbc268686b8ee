/*
 * Picks the lesson text and the preferences key for a mode, and holds back the play callback until
 * the player has answered the card. PlayWithLesson stores the callback and key as the pending
 * pair, and Open hands the card to the Show callback. The answer comes back through Accept, which
 * writes the marker and plays, or through Close, which drops both. Replay goes through the same
 * card with nothing pending.
 */
#include "controller/VexoLessons.h"

#include "engine/core/Preferences.h"
#include "match/campaign/CampaignRun.h"

#include <utility>

VexoLessons::Text VexoLessons::TextOf(VexoLesson lesson)
{
    switch (lesson) {
    case VexoLesson::Campaign:
        return { "Campanha",
            "Quebre os blocos e derrote os chefes. A bola cai reta no saque. Rebata com as pontas da raquete para "
            "escolher o ângulo." };
    case VexoLesson::Duel:
        return { "Duelo online", "Jogue contra outro jogador. Quem fizer 7 pontos primeiro vence." };
    case VexoLesson::Weekly:
        return { "Desafio semanal",
            "Marque pontos antes de o tempo acabar. Cada rebatida vale 1 ponto e cada ponto contra a máquina vale 5." };
    case VexoLesson::Nexus:
        return { "Nexus", "Acerte os dois braços por baixo para abrir o núcleo. Depois, acerte o núcleo por baixo." };
    case VexoLesson::Cosmos:
        return { "Cosmos", "Rebata a bola para destruir os planetas. Desvie dos satélites." };
    case VexoLesson::Reactor:
        return { "Fuga do Reator", "Guie a bola pela saída no alto. Cada fuga libera o próximo setor do reator." };
    case VexoLesson::Pixel:
        return { "Resgate de Dados",
            "Passe pela abertura, toque no dado e rebata a bola na raquete para entregar o pacote." };
    case VexoLesson::Training:
    default:
        return { "Treino", "Jogue contra a máquina. Quem fizer 7 pontos primeiro vence." };
    }
}

// These names end up inside the stored keys, so changing one makes its lesson count as unseen for
// players who already accepted it.
std::string_view VexoLessons::Name(VexoLesson lesson)
{
    switch (lesson) {
    case VexoLesson::Campaign:
        return "Campaign";
    case VexoLesson::Duel:
        return "Duel";
    case VexoLesson::Weekly:
        return "Weekly";
    case VexoLesson::Nexus:
        return "Nexus";
    case VexoLesson::Cosmos:
        return "Cosmos";
    case VexoLesson::Reactor:
        return "Reactor";
    case VexoLesson::Pixel:
        return "Pixel";
    case VexoLesson::Training:
    default:
        return "Training";
    }
}

// For example, an empty account with Training gives "vexo.tutorial.local.Training".
std::string VexoLessons::Key(std::string_view accountId, VexoLesson lesson)
{
    std::string account = accountId.empty() ? std::string("local") : std::string(accountId);
    return "vexo.tutorial." + account + "." + std::string(Name(lesson));
}

// The tests run in order and the first match wins, so a stage that met two of them would get the
// earlier lesson.
VexoLesson VexoLessons::ForCampaignStage(int stage, int layoutVersion, int bossEvery)
{
    if (CampaignRun::UsesNexusSystem(stage, layoutVersion))
        return VexoLesson::Nexus;
    if (CampaignRun::UsesPlanets(stage, bossEvery, layoutVersion))
        return VexoLesson::Cosmos;
    if (CampaignRun::UsesReactorEscape(stage, bossEvery, layoutVersion))
        return VexoLesson::Reactor;
    if (CampaignRun::UsesPixelCircuit(stage, bossEvery, layoutVersion))
        return VexoLesson::Pixel;
    return VexoLesson::Campaign;
}

void VexoLessons::PlayWithLesson(std::string_view accountId, VexoLesson lesson, std::function<void()> play,
    bool abilitiesEnabled, bool explosiveBall, bool skip)
{
    std::string key = Key(accountId, lesson);
    // A key that was never stored reads as 0, which opens the card. Skipping plays without writing
    // a marker, so the lesson is still due later.
    if (skip || store.GetInt(key, 0) == 1) {
        if (play)
            play();
        return;
    }
    // There is one pending slot: a second request before the card is answered replaces the first
    // callback and key.
    tutorialNext = std::move(play);
    tutorialKey = std::move(key);
    Open(lesson, true, abilitiesEnabled, explosiveBall);
}

void VexoLessons::Replay(VexoLesson lesson, bool abilitiesEnabled, bool explosiveBall)
{
    // Both are cleared so that accepting a replayed card neither writes a marker nor starts a
    // match left over from an earlier request.
    tutorialNext = nullptr;
    tutorialKey.reset();
    Open(lesson, false, abilitiesEnabled, explosiveBall);
}

void VexoLessons::Open(VexoLesson lesson, bool beforePlay, bool abilitiesEnabled, bool explosiveBall)
{
    // The views point at string literals, so the card's text stays valid after this call returns.
    Text text = TextOf(lesson);
    if (Show)
        Show({ text.Title, text.Body, beforePlay, abilitiesEnabled, explosiveBall });
}

void VexoLessons::Accept()
{
    if (tutorialKey) {
        store.SetInt(*tutorialKey, 1);
        store.Save();
    }
    // Taken before closing, which forgets it.
    auto next = std::move(tutorialNext);
    // Closing before playing matters: the callback may open another lesson, and a later Close
    // would wipe that one's pending state.
    Close();
    if (next)
        next();
}

void VexoLessons::Close()
{
    tutorialNext = nullptr;
    tutorialKey.reset();
    if (Hide)
        Hide();
}
