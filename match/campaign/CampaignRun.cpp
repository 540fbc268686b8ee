/*
 * Sets up one campaign attempt, advances its clocks and resolves ball contacts with the board. The
 * constructor derives the stage kind from the rules' layout, then builds the matching board, or
 * none for a boss or reactor stage. Tick runs the shared clocks, and on boss and ordinary brick
 * stages it also ages obstacles and launches waves. Contact keeps the earliest hit among bricks,
 * obstacles and pixel parts, then passes a vulnerable brick to DamageBrick. LoseLife empties the
 * court, and Continue puts an attempt with no lives back in play.
 */
#include "match/campaign/CampaignRun.h"

#include "match/CampaignLayout.h"
#include "match/CampaignProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>

namespace {

// Clocks advance by frame and substep times; float rounding would otherwise leave a residue of a
// few millionths of a second and make a threshold pass one frame late.
constexpr float Residue = 1e-5f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float FallTo0(float value, float by) { return std::max(0.0f, value - by); }

// A fresh random GUID in its standard text form (version 4).
std::string NewGuid()
{
    std::random_device device;
    std::array<std::uint8_t, 16> bytes {};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t word = device();
        for (size_t k = 0; k < 4; ++k)
            bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    // Forces the version nibble to 4 and the top two variant bits to binary 10: a byte of 0xff
    // becomes 0x4f here and 0xbf on the next line.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    // 32 hex digits, 4 hyphens and the terminator.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
        bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10], bytes[11],
        bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// FNV-1a: a stable 32-bit hash, so a run id always seeds the same board.
std::uint32_t Hash32(const std::string& text)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

} // namespace

CampaignRun::CampaignRun(int stageNumber, const std::optional<CampaignRules>& givenRules, PreparationBonus selected)
    : CampaignRun(stageNumber, givenRules, selected, NewGuid())
{
}

CampaignRun::CampaignRun(
    int stageNumber, const std::optional<CampaignRules>& givenRules, PreparationBonus selected, std::string id)
    : runId(std::move(id))
    , rules(givenRules.value_or(CampaignRules {}))
{
    int layout = rules.layoutVersion;
    // Rules with no playable stage would make the clamp's range empty; stage 1 always exists.
    stage = std::clamp(stageNumber, 1, std::max(1, rules.maxStages));
    bossRank = CampaignLayout::World(stage, layout);
    isBoss = CampaignLayout::IsBoss(stage, layout);
    preludeStep = CampaignLayout::PreludeStep(stage, layout);
    isNexusStage = UsesNexusSystem(stage, layout);
    isOrbitStage = UsesPlanets(stage, rules.bossEvery, layout);
    isReactorEscape = UsesReactorEscape(stage, rules.bossEvery, layout);
    isPixelCircuit = UsesPixelCircuit(stage, rules.bossEvery, layout);
    usesThemedBlocks = UsesThemedBlocksAt(stage, rules);
    // Must be set before the bonus filter below, which takes it as input. On these stages the
    // opening attack is not turned into an armed strike here.
    openingAttackUsesEnergy = isBoss || isReactorEscape || isPixelCircuit;
    // A fraction of the way to the last world: an integer division would give 0 below rank 9.
    bossDifficulty = 0.1f + (0.84f - 0.1f) * Clamp01(static_cast<float>(bossRank) / 9.0f);

    bonus = CampaignProgress::FilterStageBonuses(selected, isBoss, openingAttackUsesEnergy);
    if (isBoss) {
        themedBoss = &CollectionForStage(stage, rules.bossEvery, layout);
        isSolarSphinx = themedBoss == &CampaignBoss::SolarSphinx;
    }

    lives = std::max(0, rules.startingLives + (HasBonus(PreparationBonus::ExtraLife) ? 1 : 0));
    // Health never starts at or below the floor: a boss always takes at least one hit.
    bossMaxHealth = std::max(1, rules.bossHealth + std::min(bossRank / 3, 3));
    // Rank adds a third of itself, at most 3: with rules.bossHealth at 5, rank 4 starts with 6 and
    // rank 9 or higher with 8.
    bossHealth = bossMaxHealth;

    // Lists sized once so no physics step ever allocates.
    obstacles.reserve(16);
    usedGrants.reserve(4);

    // Both generators start from the same seed but advance separately; BuildBrickBoard seeds
    // another of its own. Adding a draw to one does not shift the others.
    std::uint32_t seed = Hash32(runId);
    nexusRandom.seed(seed);
    trafficRandom.seed(seed);

    if (isBoss)
        return;

    // The pending flag is kept apart from the armed power so that LoseLife can arm the strike
    // again after clearing the rest.
    if (!openingAttackUsesEnergy && HasBonus(PreparationBonus::OpeningAttack)) {
        openingStrikePending = true;
        armedPower = PhasePower::ImpactoRubro;
    }

    // This stage has no bricks; Remaining counts its exits instead.
    if (isReactorEscape)
        return;
    if (isNexusStage)
        CreateNexusSystem();
    else if (isOrbitStage) {
        CreatePlanets();
        StartCosmosTraffic();
    } else if (isPixelCircuit)
        CreatePixelCircuit();
    else
        BuildBrickBoard();
}

// Stage kinds --------------------------------------------------------------------------------

const CampaignBoss& CampaignRun::CollectionForStage(int stageNumber, int, int layout)
{
    int world = CampaignLayout::World(stageNumber, layout);
    // The double modulo keeps the index in 0 to 9 even for a negative world: -1 gives -1 + 10 = 9,
    // and world 12 wraps to 2.
    return *CampaignBoss::All()[static_cast<size_t>(((world % 10) + 10) % 10)];
}

bool CampaignRun::UsesNexusSystem(int stageNumber, int layout)
{
    return stageNumber + 1 == CampaignLayout::BossStage(0, layout);
}

bool CampaignRun::UsesPlanets(int stageNumber, int, int layout)
{
    return CampaignLayout::World(stageNumber, layout) == 1 && CampaignLayout::PreludeStep(stageNumber, layout) >= 0;
}

bool CampaignRun::UsesReactorEscape(int stageNumber, int, int layout)
{
    return CampaignLayout::World(stageNumber, layout) == 2 && CampaignLayout::PreludeStep(stageNumber, layout) >= 0;
}

bool CampaignRun::UsesPixelCircuit(int stageNumber, int, int layout)
{
    return CampaignLayout::World(stageNumber, layout) == 3 && CampaignLayout::PreludeStep(stageNumber, layout) >= 0;
}

bool CampaignRun::UsesThemedBlocksAt(int stageNumber, const CampaignRules& stageRules)
{
    int layout = CampaignLayout::Normalize(stageRules.layoutVersion);
    if (CampaignLayout::IsBoss(stageNumber, layout))
        return false;
    // Here the place within each ten decides: stages 1 to 8 are themed, while 9 and 10 (remainder
    // 0) are not.
    if (layout == CampaignLayout::Legacy || (layout == CampaignLayout::Expanded && stageNumber <= 10)) {
        int inWorld = ((stageNumber % 10) + 10) % 10;
        return inWorld >= 1 && inWorld <= 8;
    }
    return !UsesNexusSystem(stageNumber, layout) && !UsesPlanets(stageNumber, stageRules.bossEvery, layout)
        && !UsesReactorEscape(stageNumber, stageRules.bossEvery, layout)
        && !UsesPixelCircuit(stageNumber, stageRules.bossEvery, layout);
}

int CampaignRun::Remaining() const
{
    if (isReactorEscape)
        return ReactorSectorCount - reactorExits;
    return static_cast<int>(
        std::count_if(bricks.begin(), bricks.end(), [](const CampaignBrick& b) { return b.Alive(); }));
}

// Random draws -------------------------------------------------------------------------------

float CampaignRun::Random01(std::mt19937& generator) const
{
    // 24 random bits as a float in [0, 1): the same sequence on every standard library.
    return static_cast<float>(generator() >> 8) * (1.0f / 16777216.0f);
}

// An integer in [0, n). It avoids the standard distributions, whose results may differ between
// libraries, so a seed gives the same board everywhere.
int CampaignRun::RandomBelow(std::mt19937& generator, int n) const
{
    // Returns without consuming a draw, so callers must not count on one draw per call.
    if (n <= 1)
        return 0;
    // Scales the 32-bit draw by n and keeps the high word: a draw of 0x80000000 with n = 6 gives
    // 3. The product needs 64 bits, and the result stays below n.
    return static_cast<int>((static_cast<std::uint64_t>(generator()) * static_cast<std::uint64_t>(n)) >> 32);
}

// Brick board --------------------------------------------------------------------------------

void CampaignRun::BuildBrickBoard()
{
    std::mt19937 generator(Hash32(runId));
    // One more row every 15 stages, from 3 up to 7. The cap of 4 holds the grid to 42 cells, the
    // size of the order array below; raising one means raising the other.
    int step = std::min((stage - 1) / 15, 4);
    int cells = 6 * (3 + step);
    int pos = CampaignLayout::Normalize(rules.layoutVersion) == CampaignLayout::Current ? ((stage - 1) % 20) / 2
                                                                                        : (stage - 1) % 10;
    // Stage 30 in the current layout: step 1, 24 cells, pos 4, so 12 + 5 + 2 = 19 bricks. The cap
    // at cells keeps the shuffle from running out of free places.
    int count = std::min(12 + 5 * step + pos / 2, cells);
    int tierCount = stage > 6 ? 4 : stage >= 4 ? 3 : 2;

    std::array<int, 42> order {};
    for (int i = 0; i < cells; ++i)
        order[static_cast<size_t>(i)] = i;

    bricks.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // A partial shuffle: each brick takes a cell not yet taken.
        int pick = i + RandomBelow(generator, cells - i);
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(pick)]);
        int cell = order[static_cast<size_t>(i)];
        // The first bricks show every tier in use at least once.
        int health = i < tierCount ? i + 2 : RollBrickTier(generator, tierCount);
        CampaignBrick brick;
        brick.id = i;
        brick.health = health;
        brick.maxHealth = health;
        // Six columns 1.3 apart, rows going down by 0.67. Cell 8 is column 2, row 1, with its
        // lower-left corner at (-1.25, 4.58).
        brick.bounds = { static_cast<float>(cell % 6) * 1.3f - 3.85f, 5.25f - 0.67f * static_cast<float>(cell / 6),
            1.17f, 0.5f };
        bricks.push_back(brick);
    }
}

// Compares one draw from 0 to 99 with rising limits, so the order of the tests matters. At stage
// 30 with four tiers the limits are 7, 24 and 47, which gives chances of 7, 17, 23 and 53 percent.
// The limits stop growing at 15, 46 and 68.
int CampaignRun::RollBrickTier(std::mt19937& generator, int tierCount) const
{
    int a = RandomBelow(generator, 100);
    int s = stage;
    if (tierCount >= 4 && a < std::min(s / 7, 12) + 3)
        return static_cast<int>(BrickTier::Titanio);
    if (tierCount >= 3 && a < std::min(s / 3, 32) + 14)
        return static_cast<int>(BrickTier::Blindado);
    if (a < std::min(s / 3, 31) + 37)
        return static_cast<int>(BrickTier::Reforcado);
    return static_cast<int>(BrickTier::Comum);
}

// Per-step update ----------------------------------------------------------------------------

void CampaignRun::Tick(float dt)
{
    // A NaN, infinite or negative step counts as zero, so it cannot corrupt a clock or run it
    // backwards.
    if (!std::isfinite(dt) || dt < 0.0f)
        dt = 0.0f;
    TickPowers(dt);
    bossShield = FallTo0(bossShield, dt);
    bossPower = FallTo0(bossPower, dt);
    // A flash of 1 fades out in a quarter of a second.
    for (auto& brick : bricks)
        brick.flash = FallTo0(brick.flash, 4.0f * dt);

    if (isReactorEscape || isOrbitStage || isPixelCircuit)
        return; // the match advances these stages every substep
    if (isNexusStage) {
        TickNexusSystem(dt);
        return;
    }
    // Obstacles age before a wave is launched, so a new one starts its warning at age 0, and a
    // boss wave can follow in the same step that removes the last obstacle.
    TickObstacles(dt);
    TickWaves(dt);
}

void CampaignRun::TickObstacles(float dt)
{
    // The same end as the default window in CampaignObstacle::Active, so an obstacle goes when it
    // stops acting.
    float lifetime = rules.obstacleWarning + rules.obstacleDuration;
    // Newest first, by index, so removing one never skips or revisits another.
    for (size_t i = obstacles.size(); i-- > 0;) {
        CampaignObstacle& obstacle = obstacles[i];
        obstacle.age += dt;
        if (obstacle.age >= lifetime - Residue) {
            obstacles.erase(obstacles.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        UpdateHazard(obstacle);
    }
}

void CampaignRun::TickWaves(float dt)
{
    // Ordinary stages before the sixth have no waves.
    if (!isBoss && stage < 6)
        return;
    waveClock += dt;
    // Waves come faster with rank or stage, down to a floor. With obstacleInterval at 8, a rank 5
    // boss waits 6.1 s and stage 26 waits 9.1 s.
    float interval = isBoss ? std::max(3.5f, rules.obstacleInterval - 0.38f * static_cast<float>(bossRank))
                            : std::max(5.0f, rules.obstacleInterval + 2.0f - 0.045f * static_cast<float>(stage - 6));
    // A boss wave also waits for an empty court. The clock keeps running meanwhile, so an overdue
    // wave starts as soon as the last obstacle is gone. On other stages waves may overlap.
    if (waveClock < interval - Residue || (isBoss && !obstacles.empty()))
        return;
    waveClock = 0.0f;
    ++waveCount;
    // Sides alternate, starting with -1 for the first wave.
    int side = waveCount % 2 == 1 ? -1 : 1;
    int layout = CampaignLayout::Normalize(rules.layoutVersion);
    if (themedBoss) {
        StartBossHazard(themedBoss->Hazard, side);
    } else if (preludeStep >= 0 && layout != CampaignLayout::Legacy) {
        // Stages leading up to a boss use the hazard of that world's boss, except in the legacy
        // layout.
        StartBossHazard(CollectionForStage(stage, rules.bossEvery, layout).Hazard, side);
    } else {
        int count = stage >= 36 ? 2 : 1;
        for (int i = 0; i < count; ++i) {
            float fi = static_cast<float>(i);
            // The -0.75 is half the barrier's width, so its centre swings within 2.3 of the middle
            // and its edges stay within 3.05.
            float x = 2.3f * std::sin(2.6f * fi + 2.1f * static_cast<float>(waveCount)) - 0.75f;
            float y = (isBoss ? 1.6f : 1.05f) * fi - 1.6f;
            AddObstacle(CampaignHazard::Barrier, { x, y, 1.5f, 0.26f }, 0.0f);
        }
    }
}

void CampaignRun::AddObstacle(CampaignHazard hazard, CampaignRect bounds, float motion)
{
    CampaignObstacle obstacle;
    obstacle.bounds = bounds;
    obstacle.origin = bounds;
    obstacle.hazard = hazard;
    obstacle.motion = motion;
    // Starts equal to the current centre, so the first swept contact sees no movement.
    obstacle.previousCenter = bounds.Center();
    obstacles.push_back(obstacle);
}

// Boss, lives and continues ------------------------------------------------------------------

bool CampaignRun::OpponentReturned()
{
    if (!isBoss)
        return false;
    ++bossReturns;
    // Ranks 0 to 2 need four returns, 3 to 5 need three, and 6 or higher need two.
    int every = bossRank >= 6 ? 2 : 4 - bossRank / 3;
    if (bossReturns % every != 0)
        return false;
    bossPower = 1.5f;
    // Lasts from 1.6 s at rank 0 to 3.2 s at rank 9 and above.
    bossShield = 1.6f + 1.6f * Clamp01(static_cast<float>(bossRank) / 9.0f);
    return true;
}

bool CampaignRun::HitBoss()
{
    bossHealth = std::max(0, bossHealth - 1);
    if (bossHealth == 0)
        completed = true;
    return bossHealth == 0;
}

// Clears what was in play, while bricks, boss health, reactor exits and the wave clock carry over
// to the next life.
bool CampaignRun::LoseLife()
{
    lives = std::max(0, lives - 1);
    bossShield = 0.0f;
    bossPower = 0.0f;
    obstacles.clear();
    pickup = PhasePower::None;
    pickupAge = 0.0f;
    feedbackTime = 0.0f;
    hitEffectTime = 0.0f;
    wideTime = 0.0f;
    pickupClock = 4.0f;
    // A power armed during play is lost; a pending opening strike is armed again.
    armedPower = openingStrikePending ? PhasePower::ImpactoRubro : PhasePower::None;
    // Tick never launches waves on these two stages, so the cleared obstacles must be started
    // again here. With no life left this is skipped, and Continue does it instead.
    if (lives > 0) {
        if (isOrbitStage)
            StartCosmosTraffic();
        if (isNexusStage)
            StartNexusPaddles();
    }
    if (isReactorEscape) {
        reactorClock = 0.0f;
        reactorPreviousClock = 0.0f;
        reactorExitFlash = 0.0f;
    }
    if (isPixelCircuit) {
        // Frees the packet before it is placed again, since a carrier of 0 or more means a ball
        // holds it.
        pixelCarrier = -1;
        if (!completed) {
            pixelPacketAge = 0.0f;
            PlacePixelPacket();
            // Without this the jump to the new place would be recorded as movement.
            pixelPacketPreviousCenter = pixelPacketBounds.Center();
        }
    }
    return lives == 0;
}

bool CampaignRun::Continue(const std::string& verifiedGrant)
{
    if (completed || lives > 0 || continues >= rules.maxContinues || verifiedGrant.empty())
        return false;
    if (std::find(usedGrants.begin(), usedGrants.end(), verifiedGrant) != usedGrants.end())
        return false;
    // Recorded after every check has passed, so a refused continue does not use up the grant.
    usedGrants.push_back(verifiedGrant);
    lives = 1;
    ++continues;
    if (isOrbitStage)
        StartCosmosTraffic();
    if (isNexusStage)
        StartNexusPaddles();
    return true;
}

// Contacts -----------------------------------------------------------------------------------

bool CampaignRun::Contact(glm::vec2 previous, glm::vec2 position, float radius, bool toxic, glm::vec2& corrected,
    glm::vec2& normal, HitKind& kind, bool primary, int copyIndex)
{
    // The reactor stage has its own geometry and skips the brick and hazard tests below.
    if (isReactorEscape)
        return ContactReactor(previous, position, radius, corrected, normal, kind);

    normal = { 0.0f, 0.0f };
    kind = HitKind::Brick;
    corrected = position;
    // Times along the step run from 0 to 1, so 2 stands for no hit yet.
    float best = 2.0f;
    int target = -1;
    bool roof = false;
    // The main ball is 0 and echo balls are copyIndex + 1, the numbering pixelCarrier uses.
    int carrier = primary ? 0 : copyIndex + 1;

    for (size_t i = 0; i < bricks.size(); ++i) {
        const CampaignBrick& brick = bricks[i];
        if (!brick.Alive())
            continue;
        float t = 0.0f;
        glm::vec2 n { 0.0f, 0.0f };
        bool hitRoof = false;
        bool hit = false;
        // A planet moves during the step, so the ball is swept in the planet's frame: each end of
        // the path has the planet's position at that moment subtracted. A resting ball at (0, 0)
        // and a planet going from (0, 2) to (0, 1) become a path from (0, -2) to (0, -1).
        if (IsNexusDevice(brick))
            hit = SweepNexusDevice(brick, previous, position, radius, t, n, hitRoof);
        else if (brick.Orbit)
            hit = SweepCircle(previous - brick.Orbit->PreviousPosition, position - brick.Orbit->Position,
                { 0.0f, 0.0f }, brick.Orbit->Radius + radius, t, n);
        else
            hit = Sweep(previous, position, brick.bounds, radius, t, n);
        // The strict comparison gives a tie to the target tested first: lower brick indices, then
        // obstacles, then pixel parts.
        if (hit && t < best) {
            best = t;
            normal = n;
            target = static_cast<int>(i);
            roof = hitRoof;
            kind = HitKind::Brick;
        }
    }

    for (const CampaignObstacle& obstacle : obstacles) {
        if (!obstacle.Solid() || !obstacle.Active(rules))
            continue;
        // Only the start is shifted, because the bounds are already at the satellite's new place.
        // If it moved 0.2 to the right, a ball resting at x = 0 is swept from 0.2 to 0.
        glm::vec2 start = previous;
        if (obstacle.hazard == CampaignHazard::Satellite)
            start += obstacle.bounds.Center() - obstacle.previousCenter; // in the satellite's own frame
        float t = 0.0f;
        glm::vec2 n { 0.0f, 0.0f };
        if (Sweep(start, position, obstacle.bounds, radius, t, n) && t < best) {
            best = t;
            normal = n;
            target = -1;
            kind = HitKind::Obstacle;
        }
    }

    if (isPixelCircuit) {
        glm::vec2 n { 0.0f, 0.0f };
        // Passes the best time so far in and takes a nearer one out; the copy leaves best alone
        // unless the wall wins.
        float closest = best;
        if (SweepPixelWall(previous, position, radius, pixelCarrier == carrier, closest, n) && closest < best) {
            best = closest;
            normal = n;
            target = -1;
            kind = HitKind::Obstacle;
        }
        if (!completed && pixelCarrier < 0 && carrier >= 0 && carrier <= 2) {
            float t = 0.0f;
            if (SweepPixelPacket(previous, position, radius, t, n) && t < best) {
                best = t;
                normal = n;
                target = -1;
                kind = HitKind::Pickup;
                // The packet is tested last, so a hit that wins here is final and the ball can
                // take it at once. A target tested after this could win the contact with the
                // packet already taken.
                pixelCarrier = carrier;
            }
        }
    }

    if (best > 1.0f)
        return false;

    // Stops at the impact point and steps 0.002 off the surface. Sweep ignores a path that starts
    // inside, so rounding that left the ball slightly within the box would let the next step pass
    // through.
    corrected = previous + (position - previous) * std::max(best, 0.0f) + normal * 0.002f;
    if (target >= 0) {
        CampaignBrick& brick = bricks[static_cast<size_t>(target)];
        bool damages = !roof;
        if (damages && IsNexusDevice(brick)) {
            // A Nexus device takes damage from a rising ball that strikes its underside, and the
            // core also has to be exposed. Other contacts bounce and flash the armour.
            bool fromBelow = position.y > previous.y && normal.y < -0.25f;
            damages = fromBelow && (brick.id != NexusCoreId || NexusCoreExposed());
        }
        if (damages) {
            // A toxic ball deals 2, but 1 where themed blocks are used.
            DamageBrick(target, toxic && !usesThemedBlocks ? 2 : 1, primary);
        } else {
            brick.ArmorFlash = 1.0f;
            kind = HitKind::Obstacle;
        }
    }
    return true;
}

// Finds when the path enters and leaves the grown box on each axis; the latest entry is the hit
// and names the face. From (0, 0) to (0, 4) against a box spanning y 2 to 3 with radius 0.5, y is
// entered at 1.5 / 4 = 0.375 with normal (0, -1).
bool CampaignRun::Sweep(glm::vec2 a, glm::vec2 b, const CampaignRect& rect, float radius, float& t, glm::vec2& normal)
{
    t = 0.0f;
    normal = { 0.0f, 0.0f };
    float exit = 1.0f;
    const float lows[2] = { rect.Left() - radius, rect.Bottom() - radius };
    const float highs[2] = { rect.Right() + radius, rect.Top() + radius };
    for (int axis = 0; axis < 2; ++axis) {
        float from = axis == 0 ? a.x : a.y;
        float d = axis == 0 ? b.x - a.x : b.y - a.y;
        float lo = lows[axis];
        float hi = highs[axis];
        if (std::fabs(d) < 1e-6f) {
            // With almost no movement on this axis, the path must already lie between the two
            // faces. This also avoids dividing by nearly zero.
            if (from < lo || from > hi)
                return false;
            continue;
        }
        float t1 = (lo - from) / d;
        float t2 = (hi - from) / d;
        float nearer = std::min(t1, t2);
        float farther = std::max(t1, t2);
        // From inside, both entry times are negative, so the normal stays zero and the test after
        // the loop rejects the path. A start exactly on a face gives 0 and still counts.
        if (nearer >= t) {
            t = nearer;
            float sign = t1 <= t2 ? -1.0f : 1.0f; // entering through the low face, or the high one
            normal = axis == 0 ? glm::vec2 { sign, 0.0f } : glm::vec2 { 0.0f, sign };
        }
        exit = std::min(exit, farther);
        // Entering one axis after leaving the other, or after the step ends, is a miss.
        if (t > exit)
            return false;
    }
    if (t < 0.0f || t > 1.0f || (normal.x == 0.0f && normal.y == 0.0f))
        return false;
    return glm::dot(b - a, normal) < 0.0f;
}

// Solves for the moment the point is exactly radius from the centre. From (0, -3) to (0, 1) around
// the origin with radius 1: a = 16, b = -12, c = 8, disc = 16, so t = (12 - 4) / 16 = 0.5 and the
// normal is (0, -1).
bool CampaignRun::SweepCircle(
    glm::vec2 previous, glm::vec2 position, glm::vec2 center, float radius, float& time, glm::vec2& normal)
{
    glm::vec2 rel = previous - center;
    float c = glm::dot(rel, rel) - radius * radius;
    if (c <= 0.0f)
        return false; // starts inside
    glm::vec2 d = position - previous;
    float a = glm::dot(d, d);
    // The length is squared, so this skips steps shorter than 0.001 units and protects the
    // division by a.
    if (a < 1e-6f)
        return false;
    float b = glm::dot(d, rel);
    if (b >= 0.0f)
        return false; // moving away
    float disc = b * b - a * c;
    if (disc < 0.0f)
        return false;
    // The smaller root is the entry; the larger one would be the exit on the far side.
    float t = (-b - std::sqrt(disc)) / a;
    if (t < 0.0f || t > 1.0f)
        return false;
    glm::vec2 at = rel + d * t;
    float length = glm::length(at);
    // Written as a negation so that a NaN length is rejected too.
    if (!(length > 0.0f))
        return false;
    time = t;
    normal = at / length;
    return true;
}
