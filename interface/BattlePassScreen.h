#pragma once
// The battle pass, "Cofre Dourado": a golden vault over full-screen artwork with the plaque (pass
// level, XP, days left), the free and premium track headers, and a scrolling list with one row
// per tier holding both rewards and the tier's XP mark. Only a reward that may be claimed has a
// claim button; a premium reward without the pass shows a padlock, and accounts without it see
// the button that opens the shop. A preview season read from a text resource is shown the same
// way, without claims.
#include "interface/ProgressionPanel.h"
#include "interface/ProgressionRules.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class RawImage;
class ScrollRect;
class Text;
class Texture;
class Texture2D;
} // namespace engine

class BattlePassScreen {
public:
    // Pixel areas (x, y, width, height from the texture's top-left corner) of the vault art.
    static constexpr glm::vec4 FreeCabinet { 18, 109, 592, 458 };
    static constexpr glm::vec4 PremiumCabinet { 645, 109, 592, 458 };
    static constexpr glm::vec4 VaultPlaque { 18, 848, 592, 171 };
    static constexpr glm::vec4 VaultButton { 645, 843, 592, 176 };
    static constexpr glm::vec4 VaultCoins { 93, 133, 490, 376 };
    static constexpr glm::vec4 VaultDiamonds { 670, 148, 538, 358 };
    static constexpr glm::vec4 VaultFreeBoost { 78, 730, 506, 405 };
    static constexpr glm::vec4 VaultPremiumBoost { 682, 730, 507, 405 };

    static constexpr const char* BackgroundTexture = "Brand/GoldenVault/Background";
    static constexpr const char* PanelsTexture = "Brand/GoldenVault/Panels";
    static constexpr const char* RewardsTexture = "Brand/GoldenVault/Rewards";
    static constexpr const char* PreviewResource = "Brand/GoldenVault/SeasonPreview";
    static constexpr const char* PreviewSeason = "cofre-dourado-previa";
    static constexpr int PreviewPassXp = 1040;
    static constexpr float TierPitch = 328.0f;

    explicit BattlePassScreen(ProgressionPanel& panel);

    // The current UTC instant (the season's days); defaults to the system clock.
    std::function<ProgressionRules::TimePoint()> UtcNow;

    // No player shows the loading state; previewDays above 0 marks a preview (no claims).
    void ShowBattlePass(const PlayerProgress* player, bool premium, int previewDays);
    // The preview season of the text resource, or the loading state with "Prévia indisponível."
    // when the resource is missing or unreadable.
    void ShowBattlePassPreview();
    // The preview season of a resource's text; none when it does not hold one.
    static std::optional<PlayerProgress> ReadPreview(const std::string& text, int& durationDays);

    // Art that shows only `area` of the texture (its pixel rectangle turned into bottom-left
    // texture coordinates); a missing texture leaves the art empty.
    static engine::RawImage& VaultArt(HudToolkit& ui, engine::GameObject& parent, const std::string& name,
        const std::shared_ptr<engine::Texture>& texture, glm::vec4 area, float x, float y, float w, float h);

    // ---- Read by tests -------------------------------------------------------------------------
    engine::ScrollRect* Scroll() const { return Live() ? battlePassScroll : nullptr; }
    engine::GameObject* Content() const { return Live() ? content : nullptr; }
    engine::GameObject* List() const { return Live() ? list : nullptr; }
    engine::Button* PremiumButton() const { return Live() ? premiumButton : nullptr; }
    engine::Text* Banner() const { return Live() ? banner : nullptr; }
    const std::string& ShowingPassSeason() const { return showingPassSeason; }
    // Whether the vault's background, panel and reward sheets were all found.
    bool VaultArtLoaded() const { return vaultBackground && vaultPanels && vaultRewards; }

private:
    bool Live() const;
    void LoadTextures();
    void DrawVaultTrack(float x, const std::string& label, bool paid);
    void DrawVaultReward(engine::GameObject& parent, float x, float y, const PlayerProgress& player,
        const PassTier& tier, bool paid, bool premium, bool preview, bool expired);
    std::shared_ptr<engine::Texture> CosmeticArtwork(const std::vector<ProgressReward>& rewards) const;
    engine::Text& BoldLabel(engine::GameObject& parent, const std::string& text, float x, float y, float w, float h,
        int size, glm::vec4 color, int alignment);

    ProgressionPanel& panel;
    std::shared_ptr<engine::Texture2D> vaultBackground, vaultPanels, vaultRewards;
    engine::ScrollRect* battlePassScroll { nullptr };
    engine::GameObject* list { nullptr };
    engine::GameObject* content { nullptr };
    engine::Button* premiumButton { nullptr };
    engine::Text* banner { nullptr };
    std::string showingPassSeason;
    int drawnGeneration { -1 }; // the overlay body's generation the list was drawn under
};
