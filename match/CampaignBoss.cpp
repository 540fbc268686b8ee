/*
 * Defines the ten bosses as constants and finds them by world order or by stage. Each boss links
 * by index to an arena and a ball, and CampaignGear::RewardFor turns those links into its gear
 * set, so editing a boss can also change what unlocks that gear. Comparison uses Stage alone, so
 * two bosses must not share a stage.
 */
#include "match/CampaignBoss.h"

#include "match/ArenaCatalog.h"

namespace {
constexpr glm::vec4 Rgb(float r, float g, float b) { return { r, g, b, 1.0f }; }
using H = CampaignHazard;
using L = BossLaugh;
using C = ArenaCatalog;
} // namespace

// Warning colours are the arena accents, except the Ruin Colossus's own red. The Solar Sphinx's
// active colour is over-bright on purpose (red above 1) so the bloom catches it.
const CampaignBoss CampaignBoss::NexusSentinel { 10, 0, 0, "SENTINELA NEXUS", "SentinelaNexus", Rgb(0.12f, 0.94f, 1.0f),
    Rgb(0.25f, 0.73f, 0.86f), H::Containment, "PLACA DE CONTENÇÃO", L::Mechanical };
// Ball and arena rows cross over here: this boss has arena 1 with ball 2 and the next has arena 2
// with ball 1, so neither index can be derived from the other.
const CampaignBoss CampaignBoss::CosmicVortex { 20, 1, 2, "VÓRTICE CÓSMICO", "VorticeCosmico", Rgb(0.62f, 0.4f, 1.0f),
    Rgb(0.62f, 0.37f, 0.95f), H::Vortex, "ÓRBITA INSTÁVEL", L::Organic };
const CampaignBoss CampaignBoss::ReactorTitan { 30, 2, 1, "TITÃ DO REATOR", "TitaDoReator", Rgb(1.0f, 0.53f, 0.12f),
    Rgb(0.94f, 0.38f, 0.11f), H::Steam, "VÁLVULA DE VAPOR", L::Mechanical };
const CampaignBoss CampaignBoss::PixelPrime { 40, 3, 3, "PIXEL PRIME", "PixelPrime", Rgb(0.65f, 1.0f, 0.025f),
    Rgb(0.55f, 0.86f, 0.12f), H::Pixel, "PIXEL SÓLIDO", L::Mechanical };
const CampaignBoss CampaignBoss::RootGuardian { 50, 4, 4, "GUARDIÃO DAS RAÍZES", "GuardiaoDasRaizes",
    Rgb(0.2f, 1.0f, 0.7f), Rgb(0.32f, 0.61f, 0.4f), H::Root, "RAIZ CRESCENTE", L::Organic };
const CampaignBoss CampaignBoss::SolarSphinx { 60, 5, 5, "ESFINGE SOLAR", "EsfingeSolar", C::SolarAccent,
    Rgb(1.3f, 0.72f, 0.23f), H::Portal, "PORTAIS DE RÁ", L::Organic };
const CampaignBoss CampaignBoss::RuinColossus { 70, 6, 6, "COLOSSO DA RUÍNA", "ColossoDaRuina", Rgb(1.0f, 0.28f, 0.22f),
    Rgb(0.73f, 0.58f, 0.55f), H::Shockwave, "ONDA DE CHOQUE", L::Organic };
const CampaignBoss CampaignBoss::AbyssalKraken { 80, 7, 7, "KRAKEN ABISSAL", "KrakenAbissal", C::TideAccent,
    Rgb(0.23f, 0.78f, 0.75f), H::Current, "CORRENTE DE MARÉ", L::Organic };
const CampaignBoss CampaignBoss::RuneArchon { 90, 8, 8, "ARCONTE DAS RUNAS", "ArconteDasRunas", C::RuneAccent,
    Rgb(0.76f, 0.83f, 1.0f), H::Inversion, "SELO DE INVERSÃO", L::Organic };
const CampaignBoss CampaignBoss::Undefeated { 100, 9, 9, "O INVICTO", "OInvicto", C::BronzeAccent,
    Rgb(0.95f, 0.55f, 0.21f), H::Siege, "CERCO DO COLISEU", L::Organic };

// A boss's position must equal its world, because CampaignGear::LatestReward pairs all[world] with
// CampaignLayout::BossStage(world, layout).
const std::array<const CampaignBoss*, 10>& CampaignBoss::All()
{
    static const std::array<const CampaignBoss*, 10> all { &NexusSentinel, &CosmicVortex, &ReactorTitan, &PixelPrime,
        &RootGuardian, &SolarSphinx, &RuinColossus, &AbyssalKraken, &RuneArchon, &Undefeated };
    return all;
}

// Takes the 10-per-world numbering: 20 finds CosmicVortex and 25 gives null. In the current
// numbering 20 ends the first world, so such a stage would match another world's boss.
const CampaignBoss* CampaignBoss::ForStage(int stage)
{
    for (const CampaignBoss* boss : All())
        if (boss->Stage == stage)
            return boss;
    return nullptr;
}
