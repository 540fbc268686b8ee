#pragma once
// The account's screens: the online overlay every online screen is drawn in (its body, notice
// and busy form), the account gate with its sign-in and registration forms, the access-recovery
// card, the account hub, the coin and diamond pills (on the home screen and on online screens)
// and the keyboard-aware scrolling of the account forms. Each screen is drawn anew into the
// overlay's body when shown; the fields and notice belong to the card currently drawn.
#include "presentation/ResponsiveLayout.h"
#include "protocol/BootstrapRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class InputField;
class ScrollRect;
class Text;
class Texture2D;
} // namespace engine

class HomeScreen;
class HudToolkit;
struct HudCallbacks;

class AccountScreen {
public:
    // The addresses the account screens open outside the game. Each is a setting; these are the
    // built-in values.
    struct Addresses {
        std::string MakerSite { "https://orvikhq.com" };
        std::string GoogleRecovery { "https://accounts.google.com/signin/recovery" };
        std::string SupportMail { "suporte@orvikhq.com" };
    };
    static constexpr const char* DeletionPath = "/orvik-account/privacy#exclusao";
    static constexpr const char* RecoverySubject = "Recuperação de acesso à conta Orvik";
    static constexpr const char* BusyText = "Conectando à orvik…";
    static constexpr float MinimumViewport = 420.0f;

    AccountScreen(HudToolkit& ui, HudCallbacks& on, HomeScreen& home);

    // The home pills and the hidden overlay (after the home screen was built).
    void Construct();
    engine::GameObject* Root() const { return platformScreen; }
    bool PlatformScreenOpen() const;

    // ---- Told ----------------------------------------------------------------------------------
    void ClearPlatformBody(bool showLogo);
    void ClosePlatformScreen();
    void PlatformMessage(const std::optional<std::string>& text);
    void RequireAccount(bool value);
    // None shows the gate, an account snapshot the hub.
    void ShowAccountScreen(const PlatformBootstrap* data);
    void DrawAccountGate(bool registration, const std::string& email);
    void DrawAccountRecovery(const std::string& email);
    void SetPasswordFormBusy(bool pending);
    // The current card's notice (nothing when the card has none).
    void ShowFormNotice(const std::string& text);
    void SetPlatformSummary(const PlatformBootstrap* data);
    // Every safe-area pass: fits the account card's viewport above the on-screen keyboard.
    void LayoutAccountViewport(const ResponsiveLayout::Fit& fit);
    // As above with the keyboard's top edge given (screen pixels, 0: no keyboard).
    void LayoutAccountViewport(const ResponsiveLayout::Fit& fit, float keyboardTop);

    // The current screen's coin and diamond pills, filled from `shown`.
    void AddScreenBalances(engine::GameObject& root, float x, float y, float width, float height,
        const std::optional<PlatformWallet>& shown);
    // Counts the clearings of the overlay's body: a screen drawn under one value is gone once
    // it moved.
    int BodyGeneration() const { return bodyGeneration; }

    // Whole numbers with the pt-BR group separator: 1234567 -> "1.234.567".
    static std::string FormatWhole(std::int64_t value);

    // ---- Raised --------------------------------------------------------------------------------
    // "AJUSTES" of the hub, after the overlay closed.
    std::function<void()> OpenSettings;
    // An address to open in the system browser or mail program (none set: nothing opens).
    std::function<void(const std::string& address)> OpenAddress;
    // The gate's submit with the texts as typed; whoever checks the form's rules answers a
    // refused form with ShowFormNotice.
    struct GateForm {
        bool Registration { false };
        std::string Email, Password, Name, Confirm;
    };
    std::function<void(const GateForm&)> SubmitForm;
    // The body is about to be cleared for another online screen.
    std::function<void()> BodyCleared;
    Addresses addresses;

    // ---- Read by tests -------------------------------------------------------------------------
    engine::GameObject* Body() const { return platformBody; }
    engine::Text* Notice() const { return accountNotice; }
    engine::Text* OverlayNotice() const { return platformNotice; }
    engine::InputField* EmailField() const { return accountEmail; }
    engine::InputField* PasswordField() const { return accountPassword; }
    engine::InputField* NameField() const { return accountName; }
    engine::InputField* ConfirmField() const { return accountConfirm; }
    const std::vector<engine::Button*>& Actions() const { return accountActions; }
    engine::ScrollRect* Scroll() const { return accountScroll; }
    engine::GameObject* Viewport() const { return accountViewport; }
    engine::GameObject* HomeWallet() const { return homeWallet; }
    const std::array<engine::Text*, 2>& HomeBalances() const { return homeBalances; }
    const std::array<engine::Text*, 2>& ScreenBalances() const { return screenBalances; }
    const std::vector<PlatformProduct>& RewardProducts() const { return rewardProducts; }
    bool AccountRequired() const;
    // "hub", "gate", "registration", "recovery" or "" (the body holds another screen).
    const std::string& Drawn() const { return drawn; }

private:
    engine::GameObject& AccountCard(const std::string& title, const std::string& hint, float height);
    engine::Button& AccountAction(engine::GameObject& parent, const std::string& label, float y, float height,
        std::function<void()> action, bool primary, bool availableWhileBusy = false);
    engine::InputField& AccountField(engine::GameObject& parent, const std::string& title, float y, int content,
        int limit, const std::string& hint, bool showPassword);
    std::array<engine::Text*, 2> BalancePills(engine::GameObject& root, float x, float y, float width, float height);
    static void WriteBalances(const std::array<engine::Text*, 2>& fields, const std::optional<PlatformWallet>& wallet);
    void SubmitGate(bool registration);
    void ForgetFields();
    void Open(const std::string& address);
    std::string FieldText(engine::InputField* field) const;

    HudToolkit& ui;
    HudCallbacks& on;
    HomeScreen& home;

    engine::GameObject* platformScreen { nullptr };
    engine::GameObject* platformBody { nullptr };
    engine::Text* platformNotice { nullptr };
    engine::GameObject* homeWallet { nullptr };
    std::array<engine::Text*, 2> homeBalances {};
    std::array<engine::Text*, 2> screenBalances {};
    std::shared_ptr<engine::Texture2D> coinIcon, diamondIcon;
    std::vector<PlatformProduct> rewardProducts;
    std::optional<PlatformWallet> wallet;

    engine::InputField *accountEmail {}, *accountPassword {}, *accountName {}, *accountConfirm {};
    std::vector<engine::Button*> accountActions;
    engine::Text* accountNotice { nullptr };
    engine::ScrollRect* accountScroll { nullptr };
    engine::GameObject* accountViewport { nullptr };
    engine::GameObject* accountContent { nullptr };
    std::string drawn;
    int bodyGeneration { 0 };
};
